#pragma once
#include "core/db/Database.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"

#include <QString>

namespace domv::test {

// A report database of the test's own in `ordner`, upgraded, with the shipped layouts
// unless a test brings its own.
inline void berichtsdatenbankOeffnen(Database& berichte, const QString& ordner, bool mitLayouts = true)
{
    const QString datei = ordner + QStringLiteral("/berichte.fdb");
    Database::create(datei);
    berichte.open(datei);
    schema::upgradeReportDatabase(berichte);
    if (mitLayouts)
        report::ReportStore(berichte).installShipped();
}

}
