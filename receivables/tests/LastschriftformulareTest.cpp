#include "receivables/tests/LastschriftFixture.h"
#include "core/report/ReportData.h"
#include "core/report/ReportStore.h"
#include "receivables/Lastschriftformulare.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace domv::test {

namespace {

constexpr double kMmProPunkt = 25.4 / 72.0;

// The words of the first page of a PDF with their left, top and right edges in mm.
struct Wort {
    double x = 0, y = 0, rechts = 0;
    QString text;
};
std::vector<Wort> woerter(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    std::vector<Wort> out;
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(4);
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.push_back({m.captured(1).toDouble() * kMmProPunkt, m.captured(2).toDouble() * kMmProPunkt,
                       m.captured(3).toDouble() * kMmProPunkt, text});
    }
    return out;
}
const Wort* finden(const std::vector<Wort>& w, const QString& text)
{
    for (const Wort& x : w)
        if (x.text == text)
            return &x;
    return nullptr;
}

}

TEST_F(LastschriftTest, SwissSlipCodingLineEndsBeforeTheRightEdge)
{
    const auto rows = Lastschriftformulare::slipZeilen({schweizerLastschrift(3949.75), schweizerLastschrift(0.0)}, {});
    const int code = rows->fieldIndex(QStringLiteral("CODEUNTEN"));
    ASSERT_GE(code, 0);
    const report::ReportDocument doc =
        report::prepareReport(layout(Lastschriftformulare::kBESRForm), Lastschriftformulare::slipBinder(rows), {}, {});
    EXPECT_EQ(doc.pageCount(), 2) << "one slip per page";
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + QStringLiteral("/besr_zahlschein.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    const auto w = woerter(pdf);
    // "0100003949753>120000000000234478943216899+ 010001628>" as two words.
    const Wort* ende = finden(w, QStringLiteral("010001628>"));
    ASSERT_TRUE(ende);
    EXPECT_NEAR(ende->rechts, 210.0 - 7.6, 0.8);
    EXPECT_NEAR(ende->y, 275.2, 1.5);
    EXPECT_TRUE(finden(w, QStringLiteral("0100003949753>120000000000234478943216899+")));
    EXPECT_TRUE(finden(w, QStringLiteral("3949")));
    EXPECT_TRUE(finden(w, QStringLiteral("75")));
    const Wort* referenz = finden(w, QStringLiteral("16899"));
    ASSERT_TRUE(referenz);

    // Without amount: "042>" and no francs; the red slip has no coding line.
    const auto ohne = Lastschriftformulare::slipZeilen({schweizerLastschrift(0.0)}, {});
    Lastschriftformulare::Zahlschein rot;
    rot.orange = false;
    rot.loc = true;
    const auto rote = Lastschriftformulare::slipZeilen({schweizerLastschrift(12.5)}, rot);
    const report::ReportDocument rotDoc =
        report::prepareReport(layout(Lastschriftformulare::kBESRForm), Lastschriftformulare::slipBinder(rote), {}, {});
    const QString rotPdf = outputDir() + QStringLiteral("/besr_roter_zahlschein.pdf");
    ASSERT_TRUE(rotDoc.writePdf(rotPdf));
    const auto r = woerter(rotPdf);
    EXPECT_TRUE(finden(r, QStringLiteral("010001628>")));
    EXPECT_TRUE(finden(r, QStringLiteral("105")));
    EXPECT_FALSE(finden(r, QStringLiteral("16899")));
    const report::ReportDocument ohneDoc =
        report::prepareReport(layout(Lastschriftformulare::kBESRForm), Lastschriftformulare::slipBinder(ohne), {}, {});
    const QString ohnePdf = outputDir() + QStringLiteral("/besr_ohne_betrag.pdf");
    ASSERT_TRUE(ohneDoc.writePdf(ohnePdf));
    const auto o = woerter(ohnePdf);
    EXPECT_TRUE(finden(o, QStringLiteral("042>120000000000234478943216899+")));
    EXPECT_FALSE(finden(o, QStringLiteral("0")));

    // A reference base with letters cannot be checked.
    Lastschriften::Lastschrift falsch = schweizerLastschrift(1.0);
    falsch.ageberKonto = QStringLiteral("CH12-3");
    EXPECT_THROW(Lastschriftformulare::slipZeilen({falsch}, {}), std::invalid_argument);
}

TEST_F(LastschriftTest, DirectDebitFormAtItsPositions)
{
    Lastschriften::Lastschrift l = schweizerLastschrift(123.4);
    l.empf = QStringLiteral("Maier");
    l.empfKonto = QStringLiteral("9876543210");
    l.ageberKonto = QStringLiteral("532013000");
    const auto rows = Lastschriftformulare::zeilen({l});
    const report::ReportDocument doc = report::prepareReport(
        layout(Lastschriftformulare::kLastForm), Lastschriftformulare::lastFormBinder(rows, 5.0, 2.0, QStringLiteral("05")), {}, {});
    const QString pdf = outputDir() + QStringLiteral("/lastschrift_formular.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    const auto w = woerter(pdf);
    const Wort* maier = finden(w, QStringLiteral("Maier"));
    ASSERT_TRUE(maier);
    // Page margin 10 + 2 mm, header 105 + 5 mm below the top margin of 10 mm.
    EXPECT_NEAR(maier->x, 12.0 + 62.4, 0.5);
    EXPECT_NEAR(maier->y, 10.0 + 110.0 + 12.7, 0.8);
    EXPECT_TRUE(finden(w, QStringLiteral("123.40")) || finden(w, QStringLiteral("123,40")));
    EXPECT_TRUE(finden(w, QStringLiteral("O12W1")));
    const Wort* schluessel = finden(w, QStringLiteral("05"));
    ASSERT_TRUE(schluessel);
    EXPECT_NEAR(schluessel->rechts, 12.0 + 160.3 + 10, 0.8);
}

}
