#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace domv {

class Database;
class Dataset;

// A tenant's rent deposit, kept outside the house's books: the entries of
// BUCHKAUT per house and tenant account, the deposit columns of the tenant row
// (KAUT_*), the settlement with statement, repayment order and repayment entry,
// and the deposit list of KAUTIONSLIST.
class Kaution {
public:
    // ---- The ledger ---------------------------------------------------------
    struct Salden {
        double einbezahlt = 0.0; // entries marked as the tenant's deposit payments
        double stand = 0.0;      // all entries: the deposit still held
    };
    // The sums over the open ledger's rows (the ledger is read completely).
    static Salden salden(Dataset& buchungen);
    // An amount as "#,##0.00 " + currency symbol.
    static QString betragText(double betrag, const QString& geldsymbol);
    // A settlement date counts as empty when it is null or the empty date 30.12.1899.
    static bool datumLeer(const QVariant& datum);

    // Appends an entry to the open ledger in its edit buffer: new NR, today,
    // house and account, EINZAHLUNG "N". The caller posts it.
    static void eintragAnfuegen(Dataset& buchungen, int onr, int knr, QDate heute = {});
    // Posts the ledger's edited entry and commits; a failure undoes the unit of
    // work, keeps the entry in its edit buffer and throws.
    static void eintragSpeichern(Dataset& buchungen);
    // Deletes the current entry and commits.
    static void eintragLoeschen(Dataset& buchungen);

    // ---- The settlement -----------------------------------------------------
    struct Abrechnungswahl {
        bool drucken = false;     // 1. the deposit statement
        bool ueberweisen = false; // 2. the repayment order
        bool eintragen = false;   // 3. the repayment entry
    };
    // The settlement of a balance above 0, the steps in their order: the
    // statement through `drucken`, the transfer order of `betrag` (its own unit of
    // work; without the tenant's bank data the failure message, the other steps
    // still run), the entry "Rückzahlung Kaution" of −betrag (committed). False,
    // and nothing done, when no step is chosen.
    static bool abrechnen(Database& db, int onr, int knr, double betrag, const Abrechnungswahl& wahl,
                          const std::function<void()>& drucken, QDate heute = {});
    // The transfer order alone: true when made (committed), false without bank data.
    static bool rueckzahlungUeberweisen(Database& db, int onr, int knr, double betrag);

    static const QString kMsgKeineZahlung;   // empty ledger at the settlement
    static const QString kMsgKeineOption;    // no step chosen
    static const QString kMsgOhneBank;       // the order could not be made
    static const QString kTextRueckzahlung;  // the ledger entry
    static const QString kZweckRueckzahlung; // purpose of the order
    static QString ueberweisungErstellt(double betrag, const QString& geldsymbol);
    static const QString kFrageMahnen;
    static QString loeschenFrage(const QString& text);

    // ---- The deposit list ---------------------------------------------------
    // The settlement choice of the list, as kept in [KautListSort] Abgerechnet.
    enum Filter { Abgerechnet = 0, NichtAbgerechnet = 1, Alle = 2, Offen = 3 };
    struct Listenfilter {
        int haus = -1;              // -1: all houses
        int filter = Alle;
        bool alleBewohner = true;   // the period "Alle Bewohner"
        QDate von, bis;             // the period otherwise
        bool leerstandAusblenden = false;
    };
    // The list's select (tenants with an agreed deposit; with "Offen" only those
    // not fully received) and its parameters.
    static QString listenSql(int filter);
    static void listenParameter(Dataset& liste, const Listenfilter& f);
    // The period of "Alle Bewohner".
    static QDate alleVon() { return QDate(1900, 1, 1); }
    static QDate alleBis() { return QDate(2050, 1, 1); }
    // The header line "Zeitraum: …" of both prints.
    static QString kopfZeitraum(const QString& zeitText, bool alleBewohner, const QDate& von, const QDate& bis);
};

}
