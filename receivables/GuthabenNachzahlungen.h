#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace domv {

class Database;
class TVars;

// The credits and arrears that a settlement left per house and account in
// NKGUTNA ("Nachzahlungen/Guthaben", TNKGUTNzDlg): their totals, and their
// posting as debit positions (arrears) or negative debit positions with a payout
// order (credits). Each posting command is one unit of work: the offset of
// earlier results, the offsets of paid advances (IST-VZ), the new items, the
// orders and the statuses commit together, and a failure leaves none of them.
class GuthabenNachzahlungen {
public:
    GuthabenNachzahlungen(Database& db, TVars& vars);

    struct Summen {
        double nachzahlungen = 0.0; // absolute value of the arrears
        double guthaben = 0.0;
        double gesamt = 0.0;        // signed sum of both
    };
    static Summen summen(Database& db, int onr);

    struct Zeile {
        int onr = 0;
        int knr = 0;
        QString kbez;
        QDate abrvon, abrbis;
        double geserg = 0.0;        // above 0 a credit, else an arrear
        double opgn = 0.0;
        std::array<double, 8> rl{}; // [1..7] the owner's reserve parts
        int status = 0;
    };
    // The rows of a house, credits or arrears, with a status in [von, bis], by account.
    static std::vector<Zeile> zeilen(Database& db, int onr, bool guthaben, int von, int bis);

    // An owner's amounts per payment kind: kinds 2 to 8 minus RL1 to RL7, kind 1
    // the rest of minus GESERG.
    static std::array<double, 9> eigentuemerBetraege(const Zeile& z);
    // Austria: the last VAT slot 1..8 whose rate (a fraction) × 100 is MWSTAUS; 0 when none.
    static int mwstSlot(double mwstaus, const std::array<double, 9>& saetze);
    // The purpose of a credit's payout: "Guth.Abr. " + period as "dd.mm.yy-dd.mm.yy".
    static QString zweck(const QDate& von, const QDate& bis);

    static const QString kMsgNachzLeer;
    static const QString kMsgGuthLeer;
    static const QString kMsgKeineNachz;
    static const QString kFrageErneutNachz;
    static const QString kFrageErneutGuth;
    static QString erledigtNachz(int anzahl);
    static const QString kErledigtGuth;

    struct Auftrag {
        int von = -1, bis = 0;   // status range of the rows
        QDate datum;             // posting date of the page
        QString text;            // NZTEXT or GHTEXT; " " + name follows
        bool istvz = false;      // offset the paid advances of rows with status -1
        int bkhk = 1;            // IST-VZ of tenants: 1 operating and heating, 2 operating, 3 heating costs
    };
    // True when a row of the range is posted already (status above 0).
    static bool bereitsGebucht(Database& db, int onr, bool guthaben, int von, int bis);
    // Both return the number of rows posted.
    int NachzahlungenSollstellen(int onr, const Auftrag& a);
    int GuthabenSollstellen(int onr, const Auftrag& a);

    // The deletion menus of both lists.
    enum class Loeschen { Markierte, NichtSollgestellte, Sollgestellte, Bewohner, Eigentuemer, Alle };
    // The question before deleting; `name` is the marked row's name.
    static QString loeschenFrage(Loeschen was, bool guthaben, const QString& name);
    // Deletes the rows of the list (credits or arrears) of the house; `knr` is the marked row.
    static void loeschen(Database& db, int onr, bool guthaben, Loeschen was, int knr);

private:
    int zeileBuchen(const Zeile& z, const QString& text, const QDate& datum, bool* lastschrift);
    void fruehereErgebnisseVerrechnen(const Zeile& z, const QDate& datum);
    void istvzVerrechnen(const Zeile& z, int bkhk, const QString& text);
    void statusSetzen(const Zeile& z, int status);

    Database& m_db;
    TVars& m_vars;
};

}
