/*
 * Pins down how number fields read German text and which keys they let in. parseNumberText() turns
 * a whole text into a value, while numberKeyAccepted() judges one key before it is inserted, from
 * the text, the selection and the entry type.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

using namespace domv;

TEST(NumberText, ParseTheEditText)
{
    EXPECT_EQ(parseNumberText(QStringLiteral("1.234,50")), 1234.5);
    // Parentheses mean a negative amount, as in bookkeeping.
    EXPECT_EQ(parseNumberText(QStringLiteral("(12,00)")), -12.0);
    EXPECT_EQ(parseNumberText(QStringLiteral("-3,5 €")), -3.5);
    // Empty text counts as 0, whereas text that is no number gives nullopt, so callers can tell
    // the two apart.
    EXPECT_EQ(parseNumberText(QString()), 0.0);
    EXPECT_EQ(parseNumberText(QStringLiteral("1,2,3")), std::nullopt);
}

TEST(NumberText, KeyFilter)
{
    using T = TNumberEditType;
    const struct {
        T type;
        const char* text;
        int selStart, selLength;
        char key;
        bool accepted;
    } cases[] = {
        {T::integervalue, "3276", 4, 0, '7', true},
        {T::integervalue, "3276", 4, 0, '8', false},
        {T::integervalue, "-3276", 5, 0, '8', true},
        {T::integervalue, "-3276", 5, 0, '9', false},
        {T::integervalue, "", 0, 0, '-', true},
        {T::integervalue, "12", 1, 0, '-', false},
        {T::integervalue, "12", 0, 0, ',', false},
        {T::wordvalue, "6553", 4, 0, '5', true},
        {T::wordvalue, "6553", 4, 0, '6', false},
        {T::wordvalue, "", 0, 0, '-', false},
        {T::longintvalue, "1234567890", 10, 0, '1', false},
        {T::longintvalue, "214748364", 9, 0, '7', true},
        {T::longintvalue, "214748364", 9, 0, '8', false},
        {T::longintvalue, "-214748364", 10, 0, '8', true},
        {T::floatingpointvalue, "1,5", 3, 0, ',', false},
        {T::floatingpointvalue, "1,5", 1, 1, ',', true},
        {T::floatingpointvalue, "-5", 0, 0, '1', false},
        {T::floatingpointvalue, "-5", 0, 1, '1', true},
        {T::floatingpointvalue, "5", 0, 0, 'a', false},
    };
    // A key is judged by the text it would produce once it replaces the selection. "3276" plus 7
    // gives 32767 and fits integervalue, plus 8 does not; "-5" with the minus selected becomes
    // "15", but without a selection "1-5" is refused.
    for (const auto& c : cases)
        EXPECT_EQ(numberKeyAccepted(c.type, QString::fromLatin1(c.text), c.selStart, c.selLength, QLatin1Char(c.key)),
                  c.accepted)
            << c.text << " + " << c.key;
}
