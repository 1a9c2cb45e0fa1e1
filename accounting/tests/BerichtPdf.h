#pragma once
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/Dokumenttext.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace domv::test {

// The text of the shipped layout of a type (empty when none is shipped).
inline QByteArray mitgelieferteVorlage(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    return {};
}

// The text of a shipped layout of the type printed with the binder, through a PDF.
inline QString pdfText(const QString& typ, const report::ReportBinder& binder, const QString& name)
{
    const QByteArray vorlage = mitgelieferteVorlage(typ);
    EXPECT_FALSE(vorlage.isEmpty()) << typ.toStdString();
    return dokumentText(report::prepareReport(vorlage, binder, report::Berichtstexte, {}), name + QStringLiteral(".pdf"));
}

}
