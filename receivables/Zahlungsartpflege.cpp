#include "receivables/Zahlungsartpflege.h"
#include "core/db/Database.h"

namespace domv::Zahlungsartpflege {

int monatsAnzahl(int soll)
{
    switch (soll) {
    case 2:
        return 3;
    case 3:
        return 6;
    case 4:
        return 12;
    case 5:
        return 2;
    default:
        return 1;
    }
}

int neuesKonto(bool bewohner, int anzahl)
{
    return (bewohner ? 60000 : 60100) + 10 * anzahl;
}

int gleichePrioritaet(Database& db, int onr, int prior, bool bewohner)
{
    // House and priority are bound; the side is one of two fixed texts.
    return db.scalar(bewohner ? QStringLiteral("select count(prior) as anz from vorausz where onr=:ONR and prior=:P and kklasse<15")
                              : QStringLiteral("select count(prior) as anz from vorausz where onr=:ONR and prior=:P and kklasse>=15"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("P"), prior}})
        .toInt();
}

}
