#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The persons of one settlement of a house: who takes part in the period (the
// participation marks KABRECHNEN with IHRABRVON/IHRABRBIS), their list lines
// with the send channel, and the occupancy gaps of the units. The settlement
// dialog shows what this finds; the run takes the marked accounts.
class Abrechnungsauswahl {
public:
    struct Parameter {
        int art = 1;       // settlement kind (TVars::AbrAuswArt)
        int objektArt = 0; // OBJEKTE.BSONST: 0 rental, 1 owners only, 2 both
        QDate abrVon, abrBis;
        QDate altVon, altBis; // old business year of a budget plan
        int sendenAn = 0;     // " Senden an:  ": 0 printer .. 4 fax, e-mail, printer
        int auswahl = -1;     // " Auswahl: " item when shown, else -1
    };

    // One gap of a unit's occupancy as the problems page lists it.
    struct Problem {
        QString zeile;      // the line of the problems page
        QString personText; // KNRSTR, a blank and KBEZ of the person the line names
        QDate von, bis;     // the gap
    };

    // One account of a unit with its occupancy clipped to the period.
    struct Belegung {
        QString text; // KNRSTR, a blank and KBEZ
        QDate von, bis;
    };

    struct Zaehler {
        int drucken = 0, email = 0, fax = 0;
    };

    explicit Abrechnungsauswahl(Database& db);

    // Marks the persons of the period anew and builds the two lists and, unless
    // a budget plan, the gaps. False when nobody takes part. One unit of work.
    bool fuellen(int onr, const Parameter& p);

    QStringList quelle, ziel; // lines of the source and of the target list
    int personenArt = 0;      // 7 tenants, 8 owners, 9 owners with their units' tenants
    QList<Problem> probleme;

    // The send suffix of a line for the " Senden an:  " item.
    static QString sendeZusatz(int sendenAn, const QString& email, bool emailJa, const QString& fax, bool faxJa);
    // Print, e-mail and fax lines of the target list.
    static Zaehler zaehlen(const QStringList& ziel);
    // The gaps of one unit whose accounts are given ordered by their start.
    static QList<Problem> luecken(const QList<Belegung>& unit, const QDate& abrVon, const QDate& abrBis);
    // The consumption analysis (kind 11): the lines of the current tenant, in an
    // owners-only house the current owner, of each unit, for the source list.
    static QStringList analyseZeilen(Database& db, int onr, bool eigentuemer, const QList<int>& einheiten, int sendenAn);
    // The account number of a list line (its first 8 characters).
    static int kontoDerZeile(const QString& zeile);
    // Lists built anew for another " Senden an:  " item keep the choice: the
    // lines of the persons chosen before (by account, a co-owner by his owner
    // person) go to the target in the order chosen, every other line to the source.
    static void auswahlBehalten(QStringList& quelle, QStringList& ziel, const QStringList& vorher);

    // "Zeitraum ändern": the person's move-in and move-out in the master data.
    static void zeitraumSpeichern(Database& db, int onr, int knr, const QDate& von, const QDate& bis);
    // The stored move-in and move-out of a person.
    static std::pair<QDate, QDate> gespeicherterZeitraum(Database& db, int onr, int knr);

private:
    void markieren(int onr, const Parameter& p, bool eigentuemer, bool auflisten);
    void lueckenPruefen(int onr, const Parameter& p);

    Database& m_db;
};

// Creates the vacancy account of a unit's occupancy gap: a tenant "Leerstand"
// (class 60) or an owner "Unbelegt" (class 62) at the unit's next free former
// number, occupying exactly the gap, with the shares of the unit's current account
// on per-day and fixed-amount keys; knr is any account of the unit and its side. Returns the new account's display number. Runs in its own unit of work;
// throws DbError "Für diese Wohnung ist keine freie Kontonummer mehr vorhanden."
// when sub-numbers up to 99 are taken.
QString CreateVacancyAccounts(Database& db, int onr, int knr, const QDate& gapVon, const QDate& gapBis);

inline const QString kMsgKeineFreieKontonummer = QStringLiteral("Für diese Wohnung ist keine freie Kontonummer mehr vorhanden.");

}
