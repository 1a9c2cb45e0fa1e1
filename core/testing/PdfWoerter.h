#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace domv::test {

// A word of a PDF with its top left corner in mm from the page's top left.
struct PdfWort {
    int seite = 0;
    double x = 0, y = 0;
    QString text;
};

// The words of every page of a PDF, as pdftotext places them.
inline std::vector<PdfWort> pdfWoerter(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<PdfWort> out;
    int seite = 0;
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    constexpr double mm = 25.4 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++seite;
            continue;
        }
        out.push_back({seite, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3)});
    }
    return out;
}

// The first word of this text on this page (from 1), or null.
inline const PdfWort* pdfWortFinden(const std::vector<PdfWort>& w, const QString& text, int seite = 1)
{
    for (const PdfWort& x : w)
        if (x.text == text && x.seite == seite)
            return &x;
    return nullptr;
}

}
