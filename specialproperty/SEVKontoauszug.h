#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class Dataset;
class SEVSollBuchung;
struct SEVSollBuchenEingabe;

// The statement of one contract's sub-ledger for a period and a range of its
// accounts: the account choice, the opening balance, the lines with their sums
// and changing or deleting a line together with the house-ledger posting behind it.
namespace SEVKontoauszug {

enum Kontenart : int { Alle = 0, Einnahmen = 1, Ausgaben = 2 };

// An entry of the account choice: "50  Verwaltervergütung".
struct Konto {
    int knr = 0;
    QString text;
};
// KontenFuellen: "Alle" the expense kinds 50… then the income kinds 60…, or one side alone.
QList<Konto> konten(Kontenart art, const QStringList& ausgabeArten, const QStringList& einnahmeArten);

// The account range of the entries at von and bis; bis before von gives von alone.
struct Bereich {
    int von = 0;
    int bis = 0;
};
Bereich bereich(const QList<Konto>& konten, int von, int bis);

// SaldoVortragBerechnen: income less expenses of the entries von…bis (in the
// choice's order, none when bis stands before von) posted before the date; rent
// credits count whatever their status. 0 with "Kein Saldovortrag".
double saldoVortrag(Database& db, int onr, int sevknr, const QList<Konto>& konten, int von, int bis, const QDate& datum,
                    bool keinSaldovortrag);

// The statement's select on the lines dataset: posted items of the range and,
// when 60 lies in it, the rent credits whatever their status, by posting date.
void listeSetzen(Dataset& liste, int onr, int sevknr, const Bereich& b, const QDate& von, const QDate& bis);

struct Summen {
    double einnahmen = 0.0;
    double ausgaben = 0.0;
};
// "+" lines count as income, "-" lines as expenses, each with its absolute amount.
Summen summen(const Dataset& liste);

// Changes an item through the item dialog's values and brings the house-ledger
// posting behind it in line (date, voucher, text, amount, VAT; not for rent
// credits), in one unit of work.
void ZeileAendern(Database& db, SEVSollBuchung& regeln, int bnr, const SEVSollBuchenEingabe& e);

// "Buchung: … wirklich löschen?" for an item without posting.
QString loeschFrage(int onr, int knr, const QString& text, const QString& betrag);
// Deletes an item that has no posting (one unit of work).
void PostenLoeschen(Database& db, int bnr);
// After the posting or the collective was deleted: the item, or every item of the collective.
void NachBuchungLoeschen(Database& db, int bnr, int lbnr);

}
}
