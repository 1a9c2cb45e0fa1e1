#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace domv {

class Buchungsroutinen;
class TMain_DM;
class TVars;

// "Miete, Nebenkosten oder Hausgeld erhöhen" (TMietErhDlg) over the database: the
// positions of a side, the list of current tenants or owners with the amount
// valid today, and the run that stores the new amounts as a new step, writes
// them into the master-data rows and posts the retroactive difference.
//
// The run is one unit of work, the reset of DruckWas included: a failure undoes
// it whole and passes on.
class Mieterhoehungslauf {
public:
    Mieterhoehungslauf(TMain_DM& dm, TVars& vars);

    struct Position {
        int slot = 0;   // the payment-kind slot (1 to 8) of the side
        QString bez;
    };
    // Tenants: the kinds up to class 12; owners: house money (15) and the reserves (110 to 170).
    // The payment kinds of the house must be loaded into the slots (LoadVZArten).
    QList<Position> positionen(bool eigentuemer) const;

    struct Zeile {
        int onr = 0;
        int knr = 0;
        int enr = 0;
        QString ebez;
        QString name;
        double betragAlt = 0.0;
        QDate datum;       // set by a run
        double betragNeu = 0.0;
    };
    // Current tenants or owners of the house in unit order with the amount of the
    // slot valid at heute; tenants of the first position only without a
    // graduated-rent contract.
    QList<Zeile> liste(int onr, bool eigentuemer, int slot, const QDate& heute) const;

    struct Vorgabe {
        bool eigentuemer = false;
        int slot = 1;
        int regel = 2;
        int rundung = 2;
        double betrag = 0.0;   // rules 0, 1, 3, 4
        double prozent = 0.0;  // rule 2
        int schluessel = 0;    // rules 0 and 1: the key number
        QDate ab;              // "Erhöhung gültig ab:"
        bool rueckwirkend = false;
        int monate = 0;        // of the retroactive period
        double mindestDiff = 0.0;
        QString text;          // the back-payment's booking text with its period
    };
    struct Ergebnis {
        int erhoeht = 0;
        int nachzahlungen = 0;
    };
    // Raises the lines (their BetragNeu and Datum are set) as one unit of work.
    Ergebnis ausfuehren(Buchungsroutinen& routinen, int onr, QList<Zeile>& zeilen, const Vorgabe& v, const QDate& heute);

    static const QString kMsgKeineAuswahl;
    static const QString kMsgProzent;
    static QString frage(int anzahl, const QDate& ab);
    static QString abschluss(const QString& position, bool rueckwirkend);
    // "Nachzahlung aus Erhöhung 01/13 - 03/13"
    static QString nachzahlungsText(const QString& text, int vonMonat, int vonJahr, int bisMonat, int bisJahr);

private:
    TMain_DM& m_dm;
    TVars& m_vars;
};

}
