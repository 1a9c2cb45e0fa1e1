#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class Dataset;

// The transfers and direct debits of the monthly processing: the bank choice
// (per bank code or per bank account of the program's side) over the open
// items, the two lists of one choice and dropping an item from them.
namespace SEVUebLast {

inline const QString kKeineEintraege = QStringLiteral(
    "< Es müssen keine Lastschriften/Überweisungen erstellt werden. Automatische Sollstellung durchführen. >");

// The entries of the bank choice with what stands behind them.
struct Bankwahl {
    QStringList eintraege;
    QList<int> BankNrListe;    // per account: the bank number of each entry
    QStringList BLZListe;      // per bank code: the codes of the entries
    QStringList BLZBankListe;  // per bank code: "BLZ\bank number" of every account met
    bool leer() const { return eintraege.isEmpty(); }
};
// UebLastBankenLaden: the bank accounts with items of status 0 or 1;
// mietueberschuss: those with open surplus payouts (kind 53, status 4).
Bankwahl bankenLaden(Database& db, bool proKonto, bool mietueberschuss = false);
// The bank numbers of the entry at index (empty without entries).
QList<int> bankNummern(const Bankwahl& wahl, bool proKonto, int index);

// The transfer list by kind filter (0 all, 1 house money 51, 2 administrator's
// fee 50) or the direct-debit list, of the banks given: the dataset's select
// with every bank number bound, ordered by bank account, house, contract and
// date so that the runs form one group per bank account.
void listeSetzen(Dataset& liste, bool ueberweisung, int art, const QList<int>& banken);
// The kind filter of the open surplus payouts (kind 53, status 4, amount above 0).
inline constexpr int kArtMietueberschuss = 3;
// The name suffix of a file run: "LASTSCHR_", "UEBERW_VERW_VERG_", "UEBERW_HAUSGELD_" or "UEBERW_HAUSGELD_VVERG_".
QString namensZusatz(bool ueberweisung, int art);

// UebLastLoeschen: the current item leaves the lists as made (status 1 → 3,
// else 2), committed; the BNR of the row to stand on afterwards (the next, or
// the previous one at the end; 0 when none).
int loeschen(Dataset& liste);

}
}
