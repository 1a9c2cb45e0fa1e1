/*
 * Builds the selection statement for tenant or owner accounts, runs it and sorts the entries to
 * the two sides of the print selection. sql() writes only the placeholders the chosen scope needs,
 * and eintraege() must bind exactly those. The criterion works in two ways: some rows are dropped
 * altogether, others are listed on the side not to print. It is compared as text, so it has to be
 * spelled as kriterien() returns it.
 */
#include "reports/Druckauswahl.h"

#include "core/db/Database.h"

namespace domv::Druckauswahl {

QStringList kriterien(int gruppe, int typ)
{
    QStringList r{QStringLiteral("Alle"), QStringLiteral("Aktuelle"), QStringLiteral("Frühere"), QStringLiteral("Nur Leerstand")};
    if ((gruppe == 1 && (typ == 4 || typ == 5)) || (gruppe == 2 && (typ == 3 || typ == 4)))
        r << QStringLiteral("Wohnhaft im Zeitraum");
    return r;
}

// sql() picks the sort line by position in this list, so entries can't be reordered here alone:
// position 1 is "Haus u. Name" over all houses but "Whg.-Nr." within one.
QStringList sortierungen(bool bewohner, bool alleHaeuser)
{
    if (bewohner)
        return alleHaeuser ? QStringList{QStringLiteral("Name"), QStringLiteral("Haus u. Name"), QStringLiteral("Haus u. Whg.-Nr.")}
                           : QStringList{QStringLiteral("Name"), QStringLiteral("Whg.-Nr.")};
    return alleHaeuser ? QStringList{QStringLiteral("Name"), QStringLiteral("Haus u. Name"), QStringLiteral("Haus u. Whg.-Nr."),
                                     QStringLiteral("Eig.-Nr. u. Whg.-Nr.")}
                       : QStringList{QStringLiteral("Name"), QStringLiteral("Whg.-Nr."), QStringLiteral("Eig.-Nr. u. Whg.-Nr.")};
}

QString sql(const Abfrage& a)
{
    // Both statements deliver the dates as dtvon and dtbis, so the reading loop needs no
    // distinction there. Account numbers 100000 to 199999 are tenants, 200000 and up owners.
    QString s = a.bewohner
        ? QStringLiteral("select konten.ONR, konten.KNR, konten.KMAHNSTUFE, KBez, KNRStr, BewStatus, bewohner.BMAHNSPERRE as MAHNSPERRE,"
                         "bewohner.vbeginn as dtvon,bewohner.vende as dtbis from konten, bewohner, objekte\n"
                         "where konten.KNr>99999 and konten.KNr<200000\n"
                         "and konten.onr=bewohner.onr and konten.knr = bewohner.knr\n"
                         "and konten.onr=objekte.onr\n"
                         "and objekte.bsonst<>1")
        : QStringLiteral("select konten.ONR, konten.KNR, konten.KMAHNSTUFE, KBez, KNRStr, eigentuemer.EMAHNSPERRE as MAHNSPERRE,"
                         "eigentuemer.ezende as dtbis,eigentuemer.ezbeginn as dtvon from konten, eigentuemer, objekte\n"
                         "where konten.KNr>199999\n"
                         "and konten.onr=eigentuemer.onr and konten.knr = eigentuemer.knr\n"
                         "and konten.onr=objekte.onr\n"
                         "and objekte.bsonst<>0");
    if (a.alleHaeuser) {
        if (!a.alleVerwalter)
            s += QStringLiteral("\nand objekte.verwnr=:VERWNR");
        s += a.sortierung == 0   ? QStringLiteral("\norder by KBez,konten.KNR")
            : a.sortierung == 1 ? QStringLiteral("\norder by konten.ONR, KBez,konten.KNR")
                                : QStringLiteral("\norder by konten.ONR, konten.KNR");
    } else {
        s += QStringLiteral("\nand konten.ONr=:IONR");
        s += a.sortierung == 0 ? QStringLiteral("\norder by KBez,konten.KNR") : QStringLiteral("\norder by konten.KNR");
    }
    return s;
}

Eintraege eintraege(Database& db, const Abfrage& a)
{
    Query q(db, sql(a));
    // Mirrors the conditions in sql(): VERWNR exists only over all houses with one administrator,
    // IONR only for a single house.
    if (a.alleHaeuser && !a.alleVerwalter)
        q.bind(QStringLiteral("VERWNR"), a.verwNr);
    if (!a.alleHaeuser)
        q.bind(QStringLiteral("IONR"), a.onr);
    q.exec();
    Eintraege e;
    const QString& k = a.kriterium;
    while (q.next()) {
        const int onr = q.value(QStringLiteral("ONR")).toInt();
        const int knr = q.value(QStringLiteral("KNR")).toInt();
        const QString bez = q.value(QStringLiteral("KBEZ")).toString();
        // A number ending in 00 is the current occupant: 100300 is current, 100301 a former one.
        const bool aktuell = knr % 100 == 0;
        if (k == QLatin1String("Aktuelle") && !aktuell)
            continue;
        if (k == QStringLiteral("Frühere") && aktuell)
            continue;
        // BEWSTATUS is selected for tenants only, so a.bewohner must be tested before the column
        // is read.
        if (k == QLatin1String("Nur Leerstand") && a.bewohner && q.value(QStringLiteral("BEWSTATUS")).toInt() != 1)
            continue;
        if (bez.trimmed().isEmpty())
            continue;
        const QString eintrag = u'H' + QString::number(a.alleHaeuser ? onr : a.onr).rightJustified(3, u'0') + u' '
            + q.value(QStringLiteral("KNRSTR")).toString() + u' ' + bez;
        bool drucken = true;
        // Rows left after the status filter are still split by name: without "Leerstand" in it
        // they go to the side not to print.
        if (k == QLatin1String("Nur Leerstand"))
            drucken = bez.contains(QStringLiteral("Leerstand"));
        else if (k == QLatin1String("Wohnhaft im Zeitraum")) {
            const QDate dv = q.value(QStringLiteral("DTVON")).toDate();
            const QDate db2 = q.value(QStringLiteral("DTBIS")).toDate();
            // Overlap with both ends included; a missing start or end date leaves that side open.
            drucken = (!dv.isValid() || dv <= a.bis) && (!db2.isValid() || db2 >= a.von);
        }
        (drucken ? e.drucken : e.nichtDrucken) << eintrag;
    }
    return e;
}

}
