#pragma once

#include "core/report/ReportDocument.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace domv::test {

// A document's words as pdftotext reads them; the PDF stays in the test output under datei.
inline QString dokumentText(const report::ReportDocument& doc, const QString& datei)
{
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + u'/' + datei;
    EXPECT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

}
