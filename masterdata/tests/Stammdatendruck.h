#pragma once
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

// A caught print on the shipped layout of its type: the PDF in the test output
// under name, and its words as pdftotext reads them.
inline QString gedruckterText(const QString& typ, const report::ReportBinder& binder, const QString& name)
{
    QByteArray layout;
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            layout = s.text;
    EXPECT_FALSE(layout.isEmpty()) << typ.toStdString();
    return dokumentText(report::prepareReport(layout, binder, report::Berichtstexte, {}), name);
}

}
