#pragma once
#include <QDate>
#include <QStringList>

namespace domv {

class Database;

// The print selection of the tenant and owner lists that are only printed
// (page "BELISTE"): which accounts are listed, in which order, and which of them
// start on the side of the entries to print.
namespace Druckauswahl {

// "Alle", "Aktuelle", "Frühere", "Nur Leerstand", and "Wohnhaft im Zeitraum" for
// the agreed-payment and occupancy lists (1/4, 1/5, 2/3, 2/4).
QStringList kriterien(int gruppe, int typ);
QStringList sortierungen(bool bewohner, bool alleHaeuser);

struct Abfrage {
    bool bewohner = true;
    bool alleHaeuser = false;
    int onr = 0;
    int sortierung = 0;
    QString kriterium = QStringLiteral("Alle");
    bool alleVerwalter = true;
    int verwNr = 0;
    QDate von, bis; // the period of "Wohnhaft im Zeitraum"
};
struct Eintraege {
    QStringList nichtDrucken, drucken;
};
// "H" + house (three digits) + " " + account in display form + " " + name; an
// account without name gets no entry. Values are bound.
Eintraege eintraege(Database& db, const Abfrage& a);
// The statement of the selection query (constant text, parameters IONR / VERWNR).
QString sql(const Abfrage& a);

}

}
