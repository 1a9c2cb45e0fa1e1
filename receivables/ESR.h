#pragma once
#include <QString>

namespace domv {

// Swiss payment slips (ESR/BESR): the check digit (modulo 10, recursive), the
// participant number and reference of the orange slip, and its coding line.
namespace ESR {

// The check digit 0-9 of a digit string; "" gives 0. Throws std::invalid_argument
// (German text) for any other character than a digit.
int ESRPruefziffer(const QString& ziffern);
// The participant number as the coding line writes it: blanks and "-" removed,
// "0" inserted behind the first two characters up to 9 (01-162-8: 010001628).
QString teilnehmerNummer(const QString& gespeichert);
// The 27-digit reference: the base without blanks and "-", filled with "0" on the
// right to 26 digits, and its check digit. Throws std::invalid_argument for a base
// with other characters.
QString referenz(const QString& basis);
// 2 + 5 + 5 + 5 + 5 + 5 digits separated by blanks.
QString referenzGruppiert(const QString& referenz);

// The amount part of the slip: the francs and rappen of the labels and the start
// of the coding line ("01" + 10 digits + check digit + ">", without amount "042>").
struct Betragsteil {
    QString franken, rappen, code;
};
Betragsteil betragsteil(double betrag, bool mitBetrag);
// Amount part + reference + "+ " + participant number + ">".
QString codierzeile(const Betragsteil& betrag, const QString& referenz, const QString& teilnehmer);

}
}
