#pragma once
#include <QDate>
#include <QString>
#include <vector>

namespace domv {

class Database;
class TVars;

// The fixed amounts of a settlement ("Festbeträge abrechnen"): one line per cost
// account and key of kind 3 (fixed amount) or 4 (meters), pre-filled with the
// amount to settle and its VAT percent; the confirmed lines go into the accounts
// (KONTEN.OPBETRAG, MAW, FESTBPROZ), from where the computation takes them. The
// lines live in memory only, so the work tables of the last run stay untouched
// until the user confirms.
class Festbetraege {
public:
    struct Zeile {
        int knr = 0;
        QString kname;       // the account's name
        int schluessel = 0;  // key number
        QString sname, seinh; // key name and unit
        double sgesamt = 0.0; // the key's run total ("Verbrauch")
        double kgesamt = 0.0; // the amount to settle ("Abrechnen")
        double festbproz = 0.0; // VAT percent ("Ust.%")
    };

    Festbetraege(Database& db, TVars& vars);

    // The lines of the current house (TVars::AktONR) for the sides of personenArt
    // (7 tenants, 8 owners, 9 both) and the period; none for budget plans (kinds 4
    // and 5) and for a house without such keys. The keys' run totals are those of
    // TVars::Schluessel.
    std::vector<Zeile> zeilen(int personenArt, const QDate& abrVon, const QDate& abrBis);

    // Whether any person of the sides shows VAT: then the VAT column is offered.
    bool ustSpalteAnbieten(int personenArt);

    // "Ust.% aus Buchhaltung berechnen": each line's percent from the gross and net
    // balance of its account in the period (0 when booked without VAT).
    void ustAusBuchhaltung(std::vector<Zeile>& zeilen, const QDate& abrVon, const QDate& abrBis);

    // "&Weiter": the amounts into the accounts, all in one unit of work (an account
    // with two lines keeps the later one).
    void uebernehmen(const std::vector<Zeile>& zeilen);

    // The German VAT change of 1 January 2007 on a percent (19 and 16).
    static double ustZumStichtag(double prozent, const QDate& abrBis);

private:
    Database& m_db;
    TVars& m_vars;
};

}
