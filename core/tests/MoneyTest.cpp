#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace domv;

namespace {

// What is printed is what was booked: the money rounding, the money display of
// the program and the amount a report prints (on the page and in a spreadsheet)
// agree at the values whose binary form lies just beside the half cent.
TEST(Money, RoundingDisplayAndReportAgree)
{
    struct Case {
        double value;
        double booked;
        const char* text;
        const char* cell; // the spreadsheet's number
    };
    const Case cases[] = {
        {2.675, 2.67, "2,67 €", "2.67"},     // stored below the half
        {1.005, 1.0, "1,00 €", "1"},         // stored below the half
        {0.285, 0.28, "0,28 €", "0.28"},     // stored below the half
        {-2.675, -2.67, "-2,67 €", "-2.67"}, // the same below zero
        {0.125, 0.13, "0,13 €", "0.13"},     // an exact half: away from zero
        {-0.125, -0.13, "-0,13 €", "-0.13"},
    };

    TVars vars;
    vars.Geldsymbol = QStringLiteral("€");
    TVars* const before = Vars;
    Vars = &vars;
    struct Restore {
        TVars* v;
        ~Restore() { Vars = v; }
    } restore{before};

    report::ReportRows rows({QStringLiteral("BETRAG")});
    for (const Case& c : cases)
        rows.append({c.value});
    report::ReportLayout layout;
    layout.dataSource = QStringLiteral("BUCHUNG");
    report::ReportBand detail;
    detail.type = report::BandType::Detail;
    detail.name = QStringLiteral("Detail");
    report::ReportElement amount;
    amount.type = report::ElementType::Field;
    amount.name = QStringLiteral("Betrag");
    amount.field = QStringLiteral("BETRAG");
    amount.format = QStringLiteral("#,##0.00 €");
    amount.rect = QRectF(0, 0, 40, 5);
    detail.elements.push_back(amount);
    layout.bands.push_back(detail);
    report::Report rep(layout);
    rep.setDataSource(layout.dataSource, &rows);
    const report::ReportDocument doc = rep.prepare();
    QStringList printed;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (item.kind == report::DrawItem::Text)
                printed << item.text;
    ASSERT_EQ(printed.size(), int(std::size(cases)));

    QDir().mkpath(test::outputDir());
    const QString xlsx = QDir(test::outputDir()).filePath(QStringLiteral("money-rounding.xlsx"));
    ASSERT_TRUE(doc.writeXlsx(xlsx));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::Round2(c.value), c.booked);
        EXPECT_EQ(TVars::Round2(c.value), c.booked);
        EXPECT_EQ(TMain_DM::FormatMoney(c.value), QString::fromUtf8(c.text));
        EXPECT_EQ(TMain_DM::FormatMoney(Money::Round2(c.value)), QString::fromUtf8(c.text));
        EXPECT_EQ(printed[int(i)], QString::fromUtf8(c.text));
        EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(QString::fromLatin1(c.cell))))
            << sheet.left(600).toStdString();
    }
}

// New advances of a settlement are rounded up to the chosen step; a negative
// amount with a fraction goes towards 0, step 0 changes nothing.
TEST(Money, RoundUpToGoesToTheNextMultipleOfTheStep)
{
    struct Case {
        double schritt, betrag, ergebnis;
    };
    const Case cases[] = {
        {5, 12.01, 15},
        {5, 15, 15},
        {0, 12.01, 12.01},
        {10, -12.5, -10},
        {1, 83.333333, 84},
        {5, 1000.0 / 365 * 365 / 12, 85}, // 83.33 of a yearly 1,000
        {10, 0, 0},
        {1, 0.1 + 0.2 + 0.7, 1},           // binary noise above a whole step stays there
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Money::RoundUpTo(c.schritt, c.betrag), c.ergebnis) << c.schritt << " " << c.betrag;
}

// Cents with ties to even beside the booking rule, on the same value as stored:
// an exact tie goes to the even cent, a value stored below or above a written
// half is no tie.
TEST(Money, CentRundenRoundsTiesToEvenOnTheValueAsStored)
{
    struct Case {
        double value;
        double cent;  // ties to even
        double round2; // half away from zero
    } cases[] = {
        {0.125, 0.12, 0.13},
        {0.375, 0.38, 0.38},
        {-0.125, -0.12, -0.13},
        {-0.375, -0.38, -0.38},
        {2.5, 2.5, 2.5},
        {0.005, 0.01, 0.01},     // stored above the half
        {2.675, 2.67, 2.67},     // stored below the half
        {1.015, 1.01, 1.01},     // stored below the half
        {12.345, 12.35, 12.35},  // stored above the half
        {93.3333333, 93.33, 93.33},
        {12.0986, 12.10, 12.10},
        {0.0, 0.0, 0.0},
        {-0.004, 0.0, 0.0},
        {1234567.125, 1234567.12, 1234567.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::CentRunden(c.value), c.cent);
        EXPECT_EQ(Money::Round2(c.value), c.round2);
    }
}

// The one number mask of display formats, number edits and report layouts.
TEST(NumberMask, DisplayEditsAndReportsShareOneMask)
{
    struct Case {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        // display formats of datasets
        {"#,##0.00 €", 1234.56, "1.234,56 €"},
        {"#,##0.00 EUR", -1234567.891, "-1.234.567,89 EUR"},
        {"#,##0.00", 0.0, "0,00"},
        {"#,##0.00 ", 2.675, "2,67 "},
        {"#,##0.00", -0.001, "0,00"},
        {"#.##%", 19.0, "19%"},
        {"#.##%", 7.25, "7,25%"},
        {"000", 7, "007"},
        {"000", 1234, "1234"},
        {"00", 3, "03"},
        {"#.##", 5.5, "5,5"},
        // number edits: a leading "," is the grouping mark; ";" gives the negative section
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", -0.004, "0,00"},
        {"0;-0", -42, "-42"},
        {"0;-0", 42, "42"},
        {"#,##0.00 €", 12345.678, "12.345,68 €"},
        // report masks
        {"#,##0.00 €", -1234.5, "-1.234,50 €"},
        {"#,##0.000", 1234567.891, "1.234.567,891"},
        {"#,##0.00", 0.005, "0,01"}, // stored above the half
        {"0.00", 2.675, "2,67"},
        {"#,##0.0%", 12.5, "12,5%"},
        {"#,##0", 1000, "1.000"},
        {"0.##", 42.1, "42,1"},
        {"#,##0.00 H;#,##0.00 S", -5, "5,00 S"},
        {"#,##0.00 H;#,##0.00 S", 5, "5,00 H"},
        // edge cases
        {"#.##%", 0.0, ""},           // no digit left: no text around it either
        {"#.##", 0.001, ""},
        {"0.00;", -5, "-5,00"},       // an empty negative section: the first one with its sign
        {".00", 0.5, ",50"},          // a leading "." is the decimal comma
        {"Nr. 000", 7, "Nr. 007"},    // a dot in the text in front stays text
        {"Summe", 12.5, "Summe"},     // no digit placeholder
        {"", 12.5, ""},
        {"0.#0", 1.5, "1,50"},        // decimals up to the last "0" are always shown
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.text))
            << c.format << " " << c.value;
    EXPECT_EQ(maskDecimals(QStringLiteral("#,##0.00 €")), 2);
    EXPECT_EQ(maskDecimals(QStringLiteral("#,##0")), 0);
    EXPECT_EQ(maskDecimals(QStringLiteral("0.0##;-0.0")), 3);
    EXPECT_EQ(formatValue(QStringLiteral("dd.mm.yy"), QDate(2011, 3, 4)), "04.03.11");
    EXPECT_EQ(formatValue(QStringLiteral("#,##0.00"), QVariant()), "");
}

}
