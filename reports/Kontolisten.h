#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace domv {

class Database;
class Dataset;
class Listendaten;

// The lists of the group "Buchhaltung" about money: the bank-account overview
// (0/0), the financial status (0/6), the open items (0/5), the account statement
// (0/1) and the payment overview (0/7). Each routine opens the list's dataset with
// bound parameters only and returns what the window shows under the grid.
namespace Kontolisten {

// Rows read before a long list is shown; the rest follow while the user looks.
constexpr int ersteSeite = 200;

// The balance of a bank or cash account (BANKEN.NR) from its postings before `bis`.
double bankSaldoAlt(Database& db, int bank, const QDate& bis);

// ---- 0/0 "Übersicht Bankkonto" ----
struct Bankuebersicht {
    double saldoAlt = 0;
    double umsatz = 0;     // signed, income positive
    double neuerSaldo = 0; // signed
    int zeilen = 0;
};
// With `ganzerZeitraum` the opening balance is 0.
Bankuebersicht ladeBankuebersicht(Listendaten& d, int bank, const QDate& von, const QDate& bis, bool ganzerZeitraum);

// ---- 0/6 "Finanzstatus" ----
struct FinanzstatusZeile {
    int nr = 0;
    QString bezeichnung, kurzBez, blz, konto, inhaber;
    QString objekte; // the houses as "001,003"
    QString kontostandText;
    double kontostand = 0;
};
struct Finanzstatus {
    std::vector<FinanzstatusZeile> zeilen;
    double summe = 0;
};
// onr > 0: the accounts of that house; onr <= 0: of all houses the administrator
// sees (all when `alleVerwalter`). The balance includes the postings of `datum`.
Finanzstatus ladeFinanzstatus(Database& db, int onr, bool alleVerwalter, int verwNr, const QDate& datum);
// "#,##0.00 H" or "#,##0.00 S" of the absolute amount.
QString seitenText(double betrag);

// ---- 0/5 "Offene Posten Übersicht" ----
struct OPOptionen {
    bool debitoren = true; // receivables, else payables
    bool schwelleAn = false;
    QString schwelle;       // "OP´s kleiner": a text that is no number above 0 is ignored
    bool alleHaeuser = false;
    int onr = 0;
    int knrVon = -1, knrBis = -1;
    bool alleVerwalter = true;
    int verwNr = 0;
    QDate von, bis;
};
struct OPSummen {
    double gesamt = 0, zahlung = 0, rest = 0;
};
OPSummen ladeOPListe(Dataset& ds, const OPOptionen& o);

// ---- 0/1 "Kontoauszug" ----
struct Kontoart {
    int klasse = 0, kkstnr = 0;
    bool nichtUmlegenZeigen = false; // the column "*" and its legend
    bool sollstellungenAngeboten = false;
    bool alleObjekteAngeboten = false;
};
Kontoart kontoart(Database& db, int onr, int knr);

struct KontoauszugOptionen {
    int onr = 0, knr = 0;
    QDate von, bis;
    bool sollstellungen = false;
    bool wDatum = false;
    bool wUngleichB = false;
    bool alleObjekte = false; // only where the account offers it
    bool saldoAltAuswerten = true;
};
struct Kontoauszug {
    Kontoart art;
    bool alleObjekte = false;
    double saldoAlt = 0;
    double bewegung = 0;
    double neuerSaldo = 0;
};
// The opening balance is the sum of the statement's own rows before the period,
// so that opening + movement is the statement up to the period's end.
Kontoauszug ladeKontoauszug(Dataset& ds, Database& db, const KontoauszugOptionen& o);

// ---- 0/7 "Zahlungsübersicht" ----
struct ZahlungsuebersichtOptionen {
    int onr = 0, knr = 0;
    QDate von, bis;
    bool datumZahlung = true;    // BDATUM 'J'
    bool seitSaldoNegativ = false;
    bool saldoAltAuswerten = true;
    QDate heute;
};
struct Zahlungsuebersicht {
    double summeSoll = 0, summeZahlung = 0;
    double saldoAlt = 0;
    double saldo = 0; // credit of the tenant or owner positive
    bool ausgeglichen = false;
    bool zeitraumGesetzt = false; // "seit Saldo negativ": the list's own period
    QDate von, bis;
};
Zahlungsuebersicht ladeZahlungsuebersicht(Dataset& ds, Database& db, const ZahlungsuebersichtOptionen& o);

}

}
