#pragma once
#include <QList>
#include <QString>

namespace domv {

class Database;

// The bank, cash and investment accounts of a house: each a ledger account of
// the house (KONTEN, class 20) with its link row (OBJBANKEN), which the database
// deletes with the ledger account.
namespace HausBankkonten {

// The accounts of a house in the order of the grid "Zugeordnete Bankkonten:".
inline const QString kSelect = QStringLiteral(
    "select banknr, onr, knr, banken.kurzbez, banken.bezeichnung, banken.blz, banken.konto, banken.art  from objbanken, banken\n"
    "where ONR = :IONR and objbanken.banknr=banken.nr order by banken.art");

// An entry of the direct-debit choices.
struct Lastschriftbank {
    int bankNr = 0;
    QString text;
};
// The bank accounts (ART 0) of the house; cash and investment accounts are no direct-debit banks.
QList<Lastschriftbank> lastschriftBanken(Database& db, int onr);
// "Kurzbez - Bezeichnung, BLZ  Konto".
QString eintragText(const QString& kurzBez, const QString& bezeichnung, const QString& blz, const QString& konto);

bool zugeordnet(Database& db, int onr, int bankNr);

enum class Zuordnung { Zugeordnet, KontoVorhanden };
// Inserts the ledger account knr ("Kasse" or "Bank") and the link in one unit of
// work and commits. When the house has the account number already, nothing is
// written and KontoVorhanden comes back; any other failure goes to the caller.
Zuordnung zuordnen(Database& db, int onr, int knr, bool kasse, const QString& kurzBez, int bankNr);
QString kontoVorhandenText(int knr);

// Bookings and open items of the house on the account or collected through the bank.
int buchungen(Database& db, int onr, int knr, int bankNr);
// Deletes the ledger account (its link goes with it) and commits.
void entfernen(Database& db, int onr, int knr);

inline const QString kMsgKeinBestandskonto = QStringLiteral("Kein Bestandskonto ausgewählt.");
inline const QString kMsgGebucht = QStringLiteral(
    "Dieses Bankkonto kann nicht entfernt werden, da noch Buchungen/Sollstellungen auf dem Konto vorhanden sind.");

}
}
