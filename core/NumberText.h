#pragma once
#include <QString>
#include <optional>

namespace domv {

// Entry type of a number edit.
enum class TNumberEditType { integervalue, longintvalue, floatingpointvalue, wordvalue };

// Display format of an entry type: ",0.00" for floating point, "0;-0" otherwise.
QString defaultDisplayFormat(TNumberEditType type);

// Reads the text of a number edit back: negative when it holds "-" or "(";
// only the digits and the decimal comma count; empty gives 0; nullopt when the
// kept characters are no number.
std::optional<double> parseNumberText(const QString& text);

// Whether a typed character is taken into the edit: the key filter of the entry
// type, the rules for "-" and the decimal comma, and the range of the text that
// would result (the selection replaced by the key).
bool numberKeyAccepted(TNumberEditType type, const QString& text, int selStart, int selLength, QChar key);

}
