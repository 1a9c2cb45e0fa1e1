/*
 * Pins down calendar arithmetic on day numbers and German text dates, then the period choices that
 * turn an index into a from/to pair and remember it per list in an ini file. Most tests walk a
 * table of inputs and expected results, and the day-number tests also run each value back through
 * the inverse function. Where a result depends on the current day, that day is passed in, so the
 * expectations don't move with the clock. The tests that store choices share one ini file and
 * delete it first, and one of them also swaps the global Vars pointer for its duration.
 */
#include "core/DateProc.h"
#include "core/IniFile.h"
#include "core/TVars.h"

#include <QFile>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>

using namespace domv;
using namespace domv::DateProc;

TEST(DateProc, JulianDayNumbers)
{
    struct Case { int d, m, y; qint64 jdn; };
    const Case cases[] = {
        { 1, 1, 2000, 2451545 },
        { 15, 10, 1582, 2299161 }, // first day of the reformed calendar
        { 4, 10, 1582, 2299160 },  // last Julian day
        { 1, 1, -4713, 0 },        // 4713 BC, counted without a year 0
        { 31, 12, 9999, 5373482 }, // two days of the 4000-year correction
        { 28, 2, 4000, 3182088 },
        { 1, 3, 4000, 3182089 },
        { 1, 3, 1900, 2415080 },
    };
    for (const Case& c : cases) {
        // Both directions are compared with literals, because a shift by the same amount in both
        // functions would survive a pure round trip. The rows for 4.10.1582 and 15.10.1582 differ
        // by one although ten calendar dates lie between them. 28.2.4000 and 1.3.4000 are
        // neighbours too, so that year has no 29 February.
        EXPECT_EQ(DatumZuJulianischerTag(c.d, c.m, c.y), c.jdn) << c.d << "." << c.m << "." << c.y;
        int d, m, y;
        JulianischerTagZuDatum(c.jdn, d, m, y);
        EXPECT_EQ(std::make_tuple(d, m, y), std::make_tuple(c.d, c.m, c.y)) << c.jdn;
    }
}

TEST(DateProc, DayNumbersRoundTripAcrossCenturies)
{
    // Every day from 1583 to 2400 (and a window around the far years with the
    // 4000-year correction) goes to its number and back; neighbours differ by one.
    const auto check = [](qint64 from, qint64 to) {
        // The upper bound is exclusive. ASSERT_EQ returns from the lambda alone, so a failure ends
        // this range at its first bad day while the other range still runs.
        for (qint64 n = from; n < to; ++n) {
            int d, m, y;
            JulianischerTagZuDatum(n, d, m, y);
            ASSERT_EQ(DatumZuJulianischerTag(d, m, y), n) << d << "." << m << "." << y;
        }
    };
    check(DatumZuJulianischerTag(1, 1, 1583), DatumZuJulianischerTag(1, 1, 2400));
    check(DatumZuJulianischerTag(1, 1, 3999), DatumZuJulianischerTag(1, 1, 4001));
}

TEST(DateProc, DayArithmetic)
{
    struct Case { const char* date; int n; const char* expected; };
    // The results keep the year width of the input and step over the gap of 1582. 31.12.2011 plus
    // 366 lands on 31.12.2012 because 2012 has a 29 February.
    const Case cases[] = {
        { "28.02.2012", 1, "29.02.2012" },
        { "28.02.12", 1, "29.02.12" },     // two-digit year stays two-digit
        { "28.02.2013", 1, "01.03.2013" },
        { "1.1.2000", -1, "31.12.1999" },  // one-digit parts are normalised
        { "01.01.45", -1, "31.12.44" },    // 45 means 1945
        { "15.10.1582", -1, "04.10.1582" },
        { "31.12.2011", 366, "31.12.2012" },
        { "7.3.2011", 0, "7.3.2011" },      // n = 0 returns the input unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(IncDatumStr(QString::fromLatin1(c.date), c.n), QString::fromLatin1(c.expected)) << c.date << " " << c.n;
}

TEST(DateProc, MonthAndYearSteps)
{
    struct Case { const char* date; int n; const char* expected; };
    // The day is cut to the length of the target month, and the month carries into the year in
    // both directions. For 02.2011 and -14, counting months from zero gives 2011 * 12 + 1 - 14 =
    // 24119, which is 2009 with remainder 11, so December 2009.
    const Case months[] = {
        { "31.01.2011", 1, "28.02.2011" },
        { "31.01.2012", 1, "29.02.2012" },
        { "15.03.2011", -5, "15.10.2010" },
        { "15.01.2011", -1, "15.12.2010" },
        { "31.03.2011", -1, "28.02.2011" },
        { "15.11.2011", 2, "15.01.2012" },
        { "15.11.2011", 26, "15.01.2014" },
        { "15.02.2011", -24, "15.02.2009" },
        { "15.02.2011", -14, "15.12.2009" },
        { "31.12.2011", 0, "31.12.2011" },
    };
    for (const Case& c : months)
        EXPECT_EQ(IncMonatStr(QString::fromLatin1(c.date), c.n), QString::fromLatin1(c.expected)) << c.date << " " << c.n;
    EXPECT_EQ(IncJahrStr(QStringLiteral("15.06.2011"), -3), QStringLiteral("15.06.2008"));
}

TEST(DateProc, LeapYearsAndMonthLengths)
{
    EXPECT_EQ(TageImMonatStr(QStringLiteral("01.02.1900")), 28);
    EXPECT_EQ(TageImMonatStr(QStringLiteral("01.02.2000")), 29);
    EXPECT_EQ(TageImMonatStr(QStringLiteral("10.02.2011")), 28);
    EXPECT_EQ(TageImMonatStr(QStringLiteral("10.04.2011")), 30);
    EXPECT_EQ(TageImMonatStr(QStringLiteral("10.12.2011")), 31);
    EXPECT_TRUE(IstSchaltjahr(2012));
    EXPECT_FALSE(IstSchaltjahr(2013));
    EXPECT_TRUE(IstSchaltjahr(1996));
    EXPECT_FALSE(IstSchaltjahr(1900));
    EXPECT_TRUE(IstSchaltjahr(2400));
    EXPECT_FALSE(IstSchaltjahr(4000)); // the calendar of the day numbers
    EXPECT_EQ(TageImMonatStr(QStringLiteral("01.02.4000")), 28);
    // The two leap-year functions must agree over this range. It ends well before 4000, so it says
    // nothing about whether they agree there.
    for (int y = 1583; y < 3000; ++y)
        ASSERT_EQ(IstSchaltjahr(y), IstSchaltjahrZahl(y)) << y;
    EXPECT_TRUE(IstSchaltjahrZahl(2000));
    EXPECT_FALSE(IstSchaltjahrZahl(2100));
}

TEST(DateProc, DistancesAndParts)
{
    // The later date goes first: the result is first minus second, and swapped arguments give a
    // negative count.
    EXPECT_EQ(TageZwischenStr(QStringLiteral("01.03.2012"), QStringLiteral("01.02.2012")), 29);
    EXPECT_EQ(TageZwischenStr(QStringLiteral("01.01.2011"), QStringLiteral("01.01.2012")), -365);
    // Both end months count, however few of their days are covered. February 2013 against November
    // 2012 gives 12 + 2 - 11 + 1 = 4.
    EXPECT_EQ(MonateImZeitraum(QStringLiteral("31.12.2012"), QStringLiteral("01.01.2012")), 12);
    EXPECT_EQ(MonateImZeitraum(QStringLiteral("28.02.2013"), QStringLiteral("01.11.2012")), 4);
    EXPECT_EQ(TagImJahrStr(QStringLiteral("01.01.2012")), 1);
    EXPECT_EQ(TagImJahrStr(QStringLiteral("31.12.2012")), 366);
    EXPECT_EQ(TagImJahrStr(QStringLiteral("01.03.2011")), 60);
    int d, m, y;
    DatumZerlegen(QStringLiteral("07.03.2011"), d, m, y);
    EXPECT_EQ(QDate(y, m, d), QDate(2011, 3, 7));
    EXPECT_EQ(DatumZusammensetzen(7, 3, 2011), QStringLiteral("07.03.2011"));
    // The two-digit pivot: 40 belongs to the 1900s, 39 to the 2000s. The year functions below must
    // follow the same split.
    EXPECT_EQ(Jahrhundert(40), 1900);
    EXPECT_EQ(Jahrhundert(39), 2000);
    EXPECT_EQ(JahrAusDatumStr(QStringLiteral("1.2.39")), 2039);
    EXPECT_EQ(JahrTextAusDatumStr(QStringLiteral("1.2.40")), QStringLiteral("1940"));
    EXPECT_EQ(TagAusDatumStr(QStringLiteral("1.2.40")), 1);
    EXPECT_EQ(MonatAusDatumStr(QStringLiteral("1.2.40")), 2);
}

TEST(DateProc, ShortDateFormat)
{
    EXPECT_EQ(DateToStr(QDate(2011, 3, 7)), QStringLiteral("07.03.2011"));
    EXPECT_EQ(StrToDate(QStringLiteral("1.1.1753")), QDate(1753, 1, 1));
    EXPECT_EQ(StrToDate(QStringLiteral("07.03.11")), QDate(2011, 3, 7));
    // A day the month doesn't have makes the date invalid; it isn't carried over into March.
    EXPECT_FALSE(StrToDate(QStringLiteral("31.02.2011")).isValid());
    EXPECT_FALSE(StrToDate(QStringLiteral("gestern")).isValid());
    EXPECT_FALSE(StrToDate(QString()).isValid());
}

// ---- Period choices ------------------------------------------------------

namespace {

struct PeriodResult {
    QString von, bis;
    QDate datumVon, datumBis;
};

PeriodResult period(int choice, const QDate& today, int whole = 8)
{
    // The marker text shows whether PeriodToDates wrote to the strings at all. Choice 12 must
    // leave it standing unless the caller names 12 as its whole-period index.
    PeriodResult r{ QStringLiteral("unverändert"), QStringLiteral("unverändert"), {}, {} };
    // May 2010 stands for the dates entered by the user. It lies far from every today in the
    // table, so a result in that month can only come from choice 7.
    TVars::PeriodToDates(choice, whole, 1, r.von, r.bis, r.datumVon, r.datumBis, QDate(2010, 5, 1),
                         QDate(2010, 5, 31), nullptr, today);
    return r;
}

}

TEST(Periods, ChoicesGiveTheirRanges)
{
    struct Case { int choice; QDate today; const char* von; const char* bis; };
    // Choices 0 and -1 both mean the current month. Choice 5 goes back 30 days, so 01.03.2012
    // starts at 31.01.2012, and choice 11 goes 14 days ahead, from 20.02. to 05.03. across the
    // leap day. Choice 2 in January must also step back a year, and choice 6 on 29.02. has to
    // settle for 28.02. of the year before.
    const Case cases[] = {
        { 0, QDate(2012, 2, 15), "01.02.2012", "29.02.2012" },
        { -1, QDate(2012, 2, 15), "01.02.2012", "29.02.2012" },
        { 0, QDate(2011, 12, 31), "01.12.2011", "31.12.2011" },
        { 1, QDate(2012, 2, 15), "01.01.2012", "31.12.2012" },
        { 2, QDate(2012, 1, 15), "01.12.2011", "31.12.2011" },
        { 2, QDate(2012, 3, 31), "01.02.2012", "29.02.2012" },
        { 3, QDate(2012, 1, 15), "01.01.2011", "31.12.2011" },
        { 5, QDate(2012, 3, 1), "31.01.2012", "01.03.2012" },
        { 6, QDate(2012, 2, 29), "28.02.2011", "29.02.2012" },
        { 7, QDate(2012, 2, 15), "01.05.2010", "31.05.2010" },
        { 8, QDate(2012, 2, 15), "1.1.1753", "31.12.9999" },
        { 9, QDate(2012, 2, 15), "15.02.2012", "15.02.2012" },
        { 10, QDate(2012, 2, 29), "01.03.2012", "01.03.2012" },
        { 11, QDate(2012, 2, 20), "20.02.2012", "05.03.2012" },
        { 12, QDate(2012, 2, 20), "unverändert", "unverändert" },
    };
    for (const Case& c : cases) {
        const PeriodResult r = period(c.choice, c.today);
        // The marker holds an umlaut, so the expected text must be read as UTF-8; as Latin-1 the
        // row for choice 12 would not match.
        EXPECT_EQ(r.von, QString::fromUtf8(c.von)) << c.choice;
        EXPECT_EQ(r.bis, QString::fromUtf8(c.bis)) << c.choice;
    }
    const PeriodResult whole = period(8, QDate(2012, 2, 15));
    EXPECT_EQ(whole.datumVon, QDate(1753, 1, 1));
    EXPECT_EQ(whole.datumBis, QDate(9999, 12, 31));
    EXPECT_FALSE(TVars::PeriodEditsVisible(8));
    EXPECT_TRUE(TVars::PeriodEditsVisible(7));
    // The caller's own whole-period index.
    EXPECT_EQ(period(12, QDate(2012, 2, 20), 12).bis, QStringLiteral("31.12.9999"));
}

TEST(Periods, ChoiceIsRememberedPerList)
{
    QFile::remove(TVars::DomvIniFileName());
    QDate von, bis, freiVon, freiBis;
    // A list that was never saved loads as choice 1.
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("NieGeschrieben"), von, bis, freiVon, freiBis), 1);

    TVars::SavePeriodChoice(QStringLiteral("Journal"), 3, {}, {});
    // A stored -1 comes back as 0, which gives the same range. Both lists are loaded after both
    // saves, so the second save can't have overwritten the first unnoticed.
    TVars::SavePeriodChoice(QStringLiteral("Saldenliste"), -1, {}, {});
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("Journal"), von, bis, freiVon, freiBis), 3);
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("Saldenliste"), von, bis, freiVon, freiBis), 0);
    EXPECT_FALSE(freiVon.isValid()); // only choice 7 touches the entered dates

    TVars::SavePeriodChoice(QStringLiteral("OP"), 7, QDate(2011, 4, 1), QDate(2011, 9, 30));
    // The list name must match as a whole, so Journal2 doesn't pick up the entry of Journal, but
    // its case is ignored, so op finds OP.
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("Journal2"), von, bis, freiVon, freiBis), 1);
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("op"), von, bis, freiVon, freiBis), 7);
    EXPECT_EQ(von, QDate(2011, 4, 1));
    EXPECT_EQ(bis, QDate(2011, 9, 30));
    EXPECT_EQ(freiVon, von);
    EXPECT_EQ(freiBis, bis);
}

TEST(Periods, EnteredDatesFallBackToToday)
{
    QFile::remove(TVars::DomvIniFileName());
    QDate von, bis, freiVon, freiBis;
    // One missing date discards the pair: the valid start of 01.04.2011 is dropped as well, and
    // both ends become the given today.
    TVars::SavePeriodChoice(QStringLiteral("Liste"), 7, QDate(2011, 4, 1), QDate());
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("Liste"), von, bis, freiVon, freiBis, QDate(2012, 6, 1)), 7);
    EXPECT_EQ(von, QDate(2012, 6, 1));
    EXPECT_EQ(bis, QDate(2012, 6, 1));
    EXPECT_EQ(freiVon, von);

    // Nothing stored for the dates yet: the defaults of 1999.
    QFile::remove(TVars::DomvIniFileName());
    TVars::SavePeriodChoice(QStringLiteral("Liste"), 1, {}, {});
    {
        // Writing the index directly produces a stored choice 7 without going through a save with
        // that choice. The block ends the IniFile object before LoadPeriodChoice reads the file.
        domv::IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("Liste"), 7);
    }
    TVars::LoadPeriodChoice(QStringLiteral("Liste"), von, bis, freiVon, freiBis);
    EXPECT_EQ(von, QDate(1999, 1, 1));
    EXPECT_EQ(bis, QDate(1999, 12, 31));
}

TEST(Periods, OverloadsWithoutDatesUseTheGlobalState)
{
    QFile::remove(TVars::DomvIniFileName());
    // Vars points to a local object from here on and must be put back before that object goes out
    // of scope. The checks in between use EXPECT, since a failing ASSERT would return early and
    // leave the pointer dangling.
    TVars* const saved = Vars;
    TVars vars;
    Vars = &vars;
    vars.DatumVon = QDate(2011, 4, 1);
    vars.DatumBis = QDate(2011, 9, 30);
    TVars::SavePeriodChoice(QStringLiteral("Liste"), 7);
    // Cleared so that the dates found after loading must have come from the ini file.
    vars.DatumVon = vars.DatumBis = QDate();
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("Liste")), 7);
    EXPECT_EQ(vars.DatumVon, QDate(2011, 4, 1));
    EXPECT_EQ(vars.FreiBis, QDate(2011, 9, 30));

    // The entered dates (choice 7) come from the global state as well.
    vars.DatumVon = vars.DatumBis = QDate();
    QString von, bis;
    // DatumVon and DatumBis are empty again, while FreiVon and FreiBis still hold what the load
    // put there. The given today lies outside that period, so a fallback to it would show.
    TVars::PeriodToDates(7, 8, 1, von, bis, nullptr, QDate(2012, 6, 1));
    Vars = saved;
    EXPECT_EQ(von, QStringLiteral("01.04.2011"));
    EXPECT_EQ(bis, QStringLiteral("30.09.2011"));
    EXPECT_EQ(vars.DatumVon, QDate(2011, 4, 1));
    EXPECT_EQ(vars.DatumBis, QDate(2011, 9, 30));
}

TEST(Periods, DayMonthToDate)
{
    // The first argument is a number of years added to the given date. 29.02. becomes 28.02. in
    // 2013 but survives in 2016.
    EXPECT_EQ(TVars::DayMonthToDate(1, QDate(2012, 2, 29)), QStringLiteral("28.02.2013"));
    EXPECT_EQ(TVars::DayMonthToDate(4, QDate(2012, 2, 29)), QStringLiteral("29.02.2016"));
    EXPECT_EQ(TVars::DayMonthToDate(-1, QDate(2012, 3, 5)), QStringLiteral("05.03.2011"));
    // 30.12.1899 counts as no date and gives an empty text, just like an invalid QDate.
    EXPECT_EQ(TVars::DayMonthToDate(1, QDate(1899, 12, 30)), QString());
    EXPECT_EQ(TVars::DayMonthToDate(1, QDate()), QString());
}

// Far dates (a typo in a year, a stored 31.12.9999 against a year far off) are
// counted without overflow: the result stays in range and keeps its sign.
TEST(DateProc, FarDatesDoNotOverflow)
{
    EXPECT_EQ(MonateImZeitraum(QStringLiteral("31.12.9999"), QStringLiteral("01.01.1753")), 12 * (9999 - 1753) + 12);
    EXPECT_EQ(MonateImZeitraum(QStringLiteral("01.01.99999999"), QStringLiteral("01.01.0001")), 12 * 99999998 + 1);
    // 12 * 999999998 + 1 is about 12 billion and doesn't fit an int, so the result stops at the
    // limit; the swapped call stops at the lower one. The case before it, about 1.2 billion, still
    // fits and must be exact.
    EXPECT_EQ(MonateImZeitraum(QStringLiteral("01.01.999999999"), QStringLiteral("01.01.0001")), std::numeric_limits<int>::max());
    EXPECT_EQ(MonateImZeitraum(QStringLiteral("01.01.0001"), QStringLiteral("01.01.999999999")), std::numeric_limits<int>::min());
    // 1200001 months are 100000 years and one month. 102012 is a leap year, so the 31st is cut to
    // 29.
    EXPECT_EQ(IncMonatStr(QStringLiteral("31.01.2012"), 1 + 12 * 100000), QStringLiteral("29.02.102012"));
    EXPECT_EQ(IncMonatStr(QStringLiteral("15.03.2012"), -15), QStringLiteral("15.12.2010"));
    // Just a non-empty text is required here, so the date produced for such steps is left open.
    // For the year step, 2012 plus the largest int is itself beyond the int range.
    EXPECT_FALSE(IncMonatStr(QStringLiteral("15.03.2012"), std::numeric_limits<int>::max()).isEmpty());
    EXPECT_FALSE(IncJahrStr(QStringLiteral("15.03.2012"), std::numeric_limits<int>::max()).isEmpty());
}
