#pragma once
#include <QString>

namespace domv {

// The transliteration that payment files share for names and purposes: umlauts
// "AE", "OE", "UE" (lower case likewise), ß "ss", accented vowels (grave and acute)
// their plain letter. Appends the replacement of c to out and returns true when c
// is one of these characters; otherwise leaves out as it is.
bool umlautErsetzen(char16_t c, QString& out);
// Any other Latin letter with a diacritic: its base letter (ë "e", ç "c", Å "A",
// Ø "O", ñ "n"), the ligatures Æ "AE", Œ "OE", æ "ae", œ "oe". Appends it to out
// and returns true; otherwise leaves out as it is.
bool grundbuchstabeErsetzen(char16_t c, QString& out);

}
