/*
 * Pins down the static text and number conversions of TVars with tables of inputs and expected
 * results: account numbers, typed amounts, amounts for SQL, rounding and small text helpers. The
 * tests call the functions without a TVars object or a database and share no data, so their order
 * doesn't matter. Where a conversion has an inverse, the result of one call is fed to the other
 * and must give back the input. Input that yields no number shows up as -1 or as
 * std::invalid_argument, depending on the function.
 */
#include "core/TVars.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace domv;

TEST(AccountNumbers, DisplayForm)
{
    struct Case { int knr; const char* text; };
    // From 100000 on, the first digit turns into a letter, 1 into B, 2 into E and 3 into S, and
    // the other five are grouped as three and two: 200512 splits into 2, 005 and 12 and gives
    // E.005.12. Smaller numbers stay plain digits.
    const Case cases[] = {
        { 99999, "99999" }, { 1200, "1200" }, { 100000, "B.000.00" }, { 100100, "B.001.00" },
        { 200512, "E.005.12" }, { 299999, "E.999.99" }, { 300100, "S.001.00" }, { 0, "0" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TVars::KNRToStr(c.knr), QString::fromLatin1(c.text)) << c.knr;
        if (c.knr >= 100000) {
            EXPECT_EQ(TVars::KNRStrToDigits(TVars::KNRToStr(c.knr)).toInt(), c.knr) << c.knr;
        }
    }
    EXPECT_EQ(TVars::KNRStrToDigits(QStringLiteral("E.005.12")), QStringLiteral("200512"));
    // A blank and an apostrophe are dropped like the dots.
    EXPECT_EQ(TVars::KNRStrToDigits(QStringLiteral("B 001'00")), QStringLiteral("100100"));
}

TEST(AccountNumbers, ComboEntryParsing)
{
    struct Case { const char* text; int knr; const char* number; const char* name; };
    // An accepted lettered entry returns its number with the letter replaced by the digit but the
    // dots kept, so B.001.00 gives 1.001.00 beside the value 100100. The S form is refused here
    // although KNRToStr produces it.
    const Case cases[] = {
        { " B.001.00 Müller", 100100, "1.001.00", "Müller" },
        { "E.005.12 Meier, Anna", 200512, "2.005.12", "Meier, Anna" },
        { "B.001.00", 100100, "1.001.00", "" },
        { "4000 Mieteinnahmen Wohnung", 4000, "4000", "Mieteinnahmen Wohnung" },
        { "1200", -1, nullptr, nullptr },          // no blank after the digits
        { "12a0 Bank", -1, nullptr, nullptr },     // letters in the number
        { "S.001.00 Sondereigentum", -1, nullptr, nullptr },
        { "B.0x1.00 Müller", -1, nullptr, nullptr },
        { "", -1, nullptr, nullptr },
        { "Müller", -1, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        QString number, name;
        EXPECT_EQ(TVars::ParseKNRInput(QString::fromUtf8(c.text), number, name), c.knr) << c.text;
        if (c.number) {
            EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.text;
            EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
        }
    }
}

TEST(AccountNumbers, SplitPersonKNR)
{
    struct Case { int knr; int unit; bool former; };
    // The last two digits tell former from current and the three before them are the unit: 112300
    // splits into 1, 123 and 00, so unit 123 and not former; 200512 splits into 2, 005 and 12, so
    // unit 5 and former.
    const Case cases[] = {
        { 100101, 1, true }, { 100100, 1, false }, { 200512, 5, true }, { 112300, 123, false }, { 100000, 0, false },
    };
    for (const Case& c : cases) {
        // Both outputs start with a value that differs from the expected one, so a call that
        // doesn't write them fails.
        bool former = !c.former;
        int unit = -99;
        TVars::SplitPersonKNR(c.knr, former, unit);
        EXPECT_EQ(unit, c.unit) << c.knr;
        EXPECT_EQ(former, c.former) << c.knr;
    }
    bool former = true;
    int unit = 0;
    TVars::SplitPersonKNR(99999, former, unit);
    EXPECT_EQ(unit, -1);
    EXPECT_TRUE(former); // left as it was
}

TEST(Amounts, TypedAmounts)
{
    struct Case { const char* text; double value; };
    // The comma is the decimal sign; dots, blanks and currency text are skipped. A minus counts
    // only in front of the digits.
    const Case cases[] = {
        { "1.234,56 EUR", 1234.56 }, { "  -12,5 ", -12.5 }, { "€ 3", 3.0 }, { "1 000", 1000.0 },
        { "5-3", 53.0 },           // a minus inside the text is dropped
        { ",75", 0.75 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TVars::StrToAmount(QString::fromUtf8(c.text)), c.value) << c.text;
    // Text without a digit and text with a second comma must throw, so that a typing error doesn't
    // turn into an amount of 0.
    for (const char* bad : { "", "EUR", "-", "1,2,3" })
        EXPECT_THROW(TVars::StrToAmount(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

TEST(Amounts, SqlTextOnlyTakesNumbers)
{
    // StrToAmount skips foreign characters, this conversion refuses them: 12 EUR throws here. The
    // decimal comma comes out as a point.
    EXPECT_EQ(TVars::AmountStrToSQL(QStringLiteral("1.234,56")), QStringLiteral("1234.56"));
    EXPECT_EQ(TVars::AmountStrToSQL(QStringLiteral("-0,5")), QStringLiteral("-0.5"));
    EXPECT_EQ(TVars::AmountStrToSQL(QStringLiteral("12")), QStringLiteral("12"));
    for (const char* bad : { "", "1,0 or 1=1", "1,5,3", "12 EUR", "1;delete from konten" })
        EXPECT_THROW(TVars::AmountStrToSQL(QString::fromLatin1(bad)), std::invalid_argument) << bad;
}

TEST(Amounts, Stripping)
{
    // The two functions differ in sign and decimal mark: the first drops the minus and writes a
    // point, the second keeps a leading minus and the comma.
    EXPECT_EQ(TVars::StripToNumber(QStringLiteral("-1.234,56 €")), QStringLiteral("1234.56"));
    EXPECT_EQ(TVars::StripToNumber(QString()), QString());
    EXPECT_EQ(TVars::StripToSignedNumber(QStringLiteral("-1.234,56 €")), QStringLiteral("-1234,56"));
    EXPECT_EQ(TVars::StripToSignedNumber(QStringLiteral("12-3")), QStringLiteral("123"));
}

TEST(Rounding, HalvesAwayFromZeroOnTheStoredValue)
{
    struct Case { double x; double expected; };
    // The binary value decides, not its decimal spelling. 0.125 is held exactly, so it is a true
    // half and goes to 0.13; 2.675 is held slightly lower and goes to 2.67.
    const Case round2[] = {
        { 0.125, 0.13 }, { -0.125, -0.13 },
        { 2.675, 2.67 },  // stored below the half
        { 0.015, 0.01 },  // stored below the half, although x * 100 in double gives exactly 1.5
        { 0.025, 0.03 },  // stored above the half
        { 1.005, 1.0 }, { 1234.5649, 1234.56 }, { -1234.565, -1234.57 }, { 0.0, 0.0 }, { 10.0, 10.0 },
        { 1e12 + 0.125, 1e12 + 0.13 },
    };
    // Compared without tolerance: the result must be the very double that the decimal literal
    // gives, even near 1e12, where neighbouring doubles lie about 0.0001 apart.
    for (const Case& c : round2)
        EXPECT_EQ(TVars::Round2(c.x), c.expected) << c.x;
    struct Whole { double x; double expected; };
    const Whole halfUp[] = { { 2.5, 3 }, { -2.5, -3 }, { -2.4, -2 }, { 2.4999, 2 }, { 0.5, 1 }, { -0.5, -1 } };
    for (const Whole& c : halfUp)
        EXPECT_EQ(TVars::RoundHalfUp(c.x), c.expected) << c.x;
    // The first argument is the number of decimal places.
    EXPECT_EQ(TVars::RoundTo(0, 7.5), 8.0);
    EXPECT_EQ(TVars::RoundTo(3, 1.0005), 1.0); // 1.0005 is stored below the half
    EXPECT_EQ(TVars::RoundTo(1, -0.25), -0.3);
}

TEST(TextConversions, SmallConversions)
{
    EXPECT_EQ(TVars::RemoveBlanks(QStringLiteral(" DE89 3704 ")), QStringLiteral("DE893704"));
    EXPECT_EQ(TVars::BlanksToZero(QStringLiteral("  7")), QStringLiteral("007"));
    EXPECT_EQ(TVars::QuotesToBlanks(QStringLiteral("a\"b\"")), QStringLiteral("a b "));
    // Directory and extension are cut off before the number is read.
    EXPECT_EQ(TVars::FileNameToInt(QStringLiteral("/tmp/berichte/1042.qrp")), 1042);
    EXPECT_THROW(TVars::FileNameToInt(QStringLiteral("bericht.qrp")), std::invalid_argument);
    // Bits are numbered from 1 at the lowest: 5 is binary 101, so bits 1 and 3 are listed, each
    // with the prefix.
    EXPECT_EQ(TVars::BitsToList(5, false, QStringLiteral("S")), QStringLiteral("S1+S3"));
    EXPECT_EQ(TVars::BitsToList(0, false, QStringLiteral("S")), QString());
    EXPECT_EQ(TVars::BitsToList(5, true, QStringLiteral("S")), QString());
    EXPECT_EQ(TVars::BitsToList(0x8001, false, QString()), QStringLiteral("1+16"));
}

TEST(TextConversions, CRMImageIndex)
{
    struct Case { int kind, state, index; };
    // Kinds 1, 4, 8, 16 and 32 own a pair of indexes each, from 12 to 21, and state 4 picks the
    // second of the pair. Kind 2 gives 0 in either state.
    const Case cases[] = {
        { 1, 0, 12 }, { 1, 4, 13 }, { 4, 1, 14 }, { 4, 4, 15 }, { 8, 0, 16 }, { 8, 4, 17 },
        { 16, 2, 18 }, { 16, 4, 19 }, { 32, 0, 20 }, { 32, 4, 21 }, { 2, 0, 0 }, { 2, 4, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVars::CRMImageIndex(c.kind, c.state), c.index) << c.kind << "/" << c.state;
}

TEST(TextConversions, ScrambleTextIsReversible)
{
    // The 200 z are the topmost character of the scrambled range 32 to 122, so an upward shift has
    // to wrap around to stay inside it.
    const QString texts[] = { QStringLiteral("kennung-4711"), QStringLiteral("Zz ~{|}\x7f äöü\t"), QString(),
                              QString(200, u'z') };
    for (const QString& t : texts) {
        for (const int seed : { 0, 1, 4711, -5 }) {
            const QString s = TVars::ScrambleText(t, seed, false);
            ASSERT_EQ(s.size(), t.size());
            for (int i = 0; i < t.size(); ++i) {
                const ushort c = t[i].unicode();
                if (c >= 32 && c <= 122)
                    EXPECT_TRUE(s[i].unicode() >= 32 && s[i].unicode() <= 122);
                else
                    EXPECT_EQ(s[i], t[i]); // outside the range: copied
            }
            EXPECT_EQ(TVars::ScrambleText(s, seed, true), t);
        }
    }
    const QString plain = QStringLiteral("geheim");
    // A function that changes nothing would pass the round trip above, so these checks demand a
    // changed text and one that depends on the seed.
    EXPECT_NE(TVars::ScrambleText(plain, 7, false), plain);
    EXPECT_NE(TVars::ScrambleText(plain, 7, false), TVars::ScrambleText(plain, 8, false));
}
