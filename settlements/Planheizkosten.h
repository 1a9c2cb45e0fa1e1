#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace domv {

class Database;

// The planned heating costs of a budget plan: the total of the house
// (OBJEKTE.WIPLHEIZK) and one amount per unit on its current person's share row
// (ANTEILE.WIPLHEIZK), spread by the unit's heating costs of the last internal
// heating-cost settlement within the old business year (ANTEILE.HEIZKWHG).
class Planheizkosten {
public:
    struct Zeile {
        int onr = 0;
        int wohnung = 0;
        QString bezeichnung, name;
        QDate von, bis;
        int knr = 0;
        double letzte = 0.0;  // "Letzte HK-Abr."
        double geplant = 0.0; // "Geplant"
    };
    struct Stand {
        bool bewohner = true;      // the heating account is the tenants' (KBEW "J")
        double geplantGesamt = 0.0; // OBJEKTE.WIPLHEIZK (empty: the plant's last total costs)
    };

    explicit Planheizkosten(Database& db)
        : m_db(db)
    {
    }

    // Opening: the planned total (defaulted), the side of the heating account and
    // every unit's last heating costs recomputed from the persons whose period
    // overlaps the old business year; one unit of work.
    Stand oeffnen(int onr);
    QList<Zeile> zeilen(int onr, bool bewohner);
    // "Umlegen": each unit's share of gesamt by its last costs (0 when they add up
    // to nothing); one unit of work.
    void umlegen(int onr, bool bewohner, double gesamt);
    // One unit's planned amount.
    void aendern(int onr, int knr, double betrag);
    // Closing: the planned total into the house row.
    void schliessen(int onr, double gesamt);

private:
    Database& m_db;
};

}
