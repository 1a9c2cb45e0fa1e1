#pragma once
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The transfer between two bank or cash accounts of a house: the checks of
// "&Umbuchen" and the statement fields of the target account.
namespace Umbuchung {

// Empty when the transfer may be posted, else the refusal (bank numbers -1: none).
QString pruefen(double betrag, int vonBank, int aufBank);

struct KAuszug {
    bool sichtbar = false;
    int nr = 0;
    int blatt = 0;
};
// Shown only with statement numbers on and a bank account (not cash) as target,
// preset to the bank's running statement number and sheet.
KAuszug kauszugFelder(Database& db, int aufBank, bool mitKAuszug);

// The standard transfer texts with "Auszahlung" and "Umbuchung" where missing, and an empty text.
QStringList texte(const QStringList& standard);

}
}
