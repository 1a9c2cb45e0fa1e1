#pragma once
#include "core/db/Dataset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace domv {

class Database;

// One interest posting of a reserve stock account: the bank's interest, the taxes
// it withheld and free items, booked as one BUCHUNG row from the stock account
// (class 22) to the position's liability account (class 27) whose items are kept
// in BUCHZAHL (ARTOP = item 1 to 6, OPNR = the house).
struct Zinsbuchung {
    int BNR = -1;                  // -1: not yet written
    QDate Datum;
    QDate WDatum;
    QString Text;
    std::array<double, 6> Posten{}; // interest positive, taxes negative
    double summe() const;
};

// The interest postings of one stock account: the list of a period, their items,
// their checks, saving and deleting, each in one unit of work.
class Zinsbuchungen {
public:
    explicit Zinsbuchungen(Database& db);

    // BNR, DATUM, WDATUM, TEXT, BETRAG of the listed postings, read only.
    Dataset BuchungenIBDataSet;

    // The postings of the stock account rlbKnr against the liability account knrp
    // whose posting date (value date with wdatum) lies in the period.
    void oeffnen(int onr, int rlbKnr, int knrp, const QDate& von, const QDate& bis, bool wdatum);
    double summe() const;
    static double endstand(double anfstand, double zuf, double entn, double zinsen);

    // The non-empty booking texts BUTEXT1..5 of an account of the house.
    QStringList texte(int onr, int knr);
    // The six item names of a position (POS1NAME..POS6NAME, the defaults for empty ones).
    QStringList postenNamen(int rueckpos);
    // The liability account KNRP of a position, 0 none.
    int passivkonto(int rueckpos);

    // A posting with its items (items of other numbers are ignored).
    Zinsbuchung laden(int bnr);

    enum class Feld { Keins, Text, Betrag };
    struct Pruefung {
        Feld feld = Feld::Keins;
        QString meldung;
    };
    static Pruefung pruefen(const Zinsbuchung& b);

    // Writes a new or changed posting with exactly its non-zero items; sets BNR.
    void speichern(int onr, int rlbKnr, int knrp, Zinsbuchung& b);
    // Deletes a posting with its items.
    void loeschen(int bnr);
    static QString loeschenFrage(double betrag, const QString& text);

private:
    Database& m_db;
};

}
