#pragma once
#include <QString>
#include <QVariant>

namespace domv {

// The one number mask of the program: display formats of datasets and edits and
// the masks of report layouts ("#,##0.00 €", "#.##%", "000", ",0.00",
// "#,##0.00 H;#,##0.00 S"), written with the German separators: "," groups as "."
// and "." is the decimal comma.
// - Digits: "0" always shown, "#" only when significant. The number part is the
//   run of "#", "0", "," and "." around the first digit placeholder; a "," or "."
//   directly in front of it belongs to it (",0.00" groups thousands). Text before
//   and after the number part is copied as it stands.
// - A second section after ";" is the mask of negative values: it shows the
//   amount without its sign, the section's own text marks it ("5,00 S"). An empty
//   second section leaves negative values to the first one, with a minus sign.
// - The value is rounded at the mask's decimals by Money::RoundTo, so that the
//   text shows the amount as it is booked (2.675 gives "2,67").
// - A value that leaves no digit to show (only "#" and it rounds to zero) gives an
//   empty text, without the text around the number ("#.##%" and 0 give "").
// - A mask without digit placeholders is returned as it stands.
QString formatFloat(const QString& format, double value);

// Decimals a mask shows in its first section ("#,##0.00 €": 2).
int maskDecimals(const QString& format);

// A display format applied to a field value: numbers through formatFloat, dates
// and timestamps through a date pattern in the format's own letters ("dd.mm.yy";
// "mm" is the month, "nn" the minutes). NULL shows as an empty text.
QString formatValue(const QString& format, const QVariant& value);

}
