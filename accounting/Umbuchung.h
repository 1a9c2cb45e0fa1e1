#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class Dataset;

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

// The booking row of a transfer: appended empty to the booking dataset before the
// dialog edits date, voucher number and amount, completed after its OK.
void zeileAnlegen(Dataset& buchung, int haus, const QDate& datum, int belegNr);
struct Bankumbuchung {
    int VonBank = -1;
    int VonKonto = 0;      // the source bank's ledger account in the house
    int AufBank = -1;
    int AufKonto = 0;
    QString Text;          // empty: "Umbuchung"
    bool MitKAuszug = false;
    int KAuszugNr = 0;
    int KAuszugBlatt = 0;
};
// Completes and posts the row (no commit); its new booking number.
int zeileBuchen(Dataset& buchung, const Bankumbuchung& u);

// The standard transfer texts with "Auszahlung" and "Umbuchung" where missing, and an empty text.
QStringList texte(const QStringList& standard);

}
}
