#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace domv {

class Buchungsroutinen;
class TMain_DM;
class TVars;

// The rules of "Nebenkosten der Bewohner aufgrund der Nebenkostenabrechnung
// anpassen" (mode 1) and "Hausgeld der Eigentümer aufgrund des Wirtschaftsplans
// anpassen" (mode 3), TGeldAnpDlg: the new advances a settlement or budget plan
// left in NKANPASS become a new step of the graduated payments, and the
// difference for past months is posted.
//
// A run is one unit of work with a savepoint per line: a line whose posting or
// payout order fails keeps its old step and is named; the other lines go on.
class Geldanpassung {
public:
    Geldanpassung(TMain_DM& dm, TVars& vars);

    struct Zeile {
        int onr = 0;
        int knr = 0;
        QString name;
        QString wohnung;
        int art = 0;          // 1 service charges, 2 heating; 3 an owner's line
        double betrag = 0.0;
        QString status;       // "J" adjusted, "N" not
        QString sollgest;     // the retroactive amount posted, formatted
    };
    // The lines of a house: mode 1 one per tenant row of kind 1 or 2; mode 3 one
    // per owner account with the sum of its rows.
    QList<Zeile> liste(int onr, int modus) const;
    // The owner-side slot of an NKANPASS kind: 18 → 1, 200 + 10 × (k − 1) → k; outside 1..8 for others.
    static int slot(int art);
    static QString artText(int art);

    struct Vorgabe {
        int modus = 1;
        QDate ab;                   // first day of "Anpassen ab Monat:"
        bool rueckwirkend = false;  // "BK/HK Differenz" / "Hausgelddifferenz rückwirkend sollstellen"
        int monate = 1;
        int mindestDiff = 0;        // T
        bool gutschriften = false;  // "Guth. && Nachz."
        bool nurAbAenderung = false; // the minimum-change test
        double aenderung = 0.0;
        QString text;               // "Sollst.Text:"
        bool kundenwunsch = false;  // F3
        QString geldsymbol;
        bool sepa = false;
    };
    struct Ergebnis {
        bool bkMoeglich = true;     // the service-charge kind exists once
        bool hkMoeglich = true;
        QStringList fehler;         // lines undone: "name: cause"
    };
    // Mode 3's pre-check: whether some owner's plan has an amount in a slot
    // where the master data has none (or a slot outside 1..8).
    bool nichtGetrennt(int onr, const QList<Zeile>& zeilen, const QDate& heute) const;
    // Processes the lines (all of them when at most one is given) and marks them.
    Ergebnis ausfuehren(Buchungsroutinen& routinen, int onr, QList<Zeile>& zeilen, const Vorgabe& v, const QDate& heute);
    // Deletes every NKANPASS row of the lines' accounts.
    void loeschen(int onr, const QList<Zeile>& zeilen);

    static QString abschluss(const Ergebnis& e, const Vorgabe& v);
    static const QString kFrageNichtGetrennt;
    static const QString kFrageErneut;
    static const QString kMsgMonate;

private:
    bool zeileModus1(Buchungsroutinen& routinen, int onr, Zeile& z, const Vorgabe& v, const QDate& heute, Ergebnis& e);
    void zeileModus3(Buchungsroutinen& routinen, int onr, Zeile& z, const Vorgabe& v, const QDate& heute);
    int buchen(Buchungsroutinen& routinen, int onr, int knr, const std::array<double, 9>& betraege, double d, const QString& text,
               const Vorgabe& v, const QDate& heute);

    TMain_DM& m_dm;
    TVars& m_vars;
};

}
