#include "masterdata/FrueherePersonen.h"
#include "core/db/Database.h"

namespace domv::FrueherePersonen {

QString select(const Filter& f)
{
    QString sql = f.mieter
        ? QStringLiteral("select p.BNAME as HNAME, p.BVNAME as VORNAME, trim(coalesce(p.BNAME, '') || ' ' || coalesce(p.BVNAME, '')) as NAME, "
                         "p.VBEGINN as BEGINN, p.VENDE as ENDE, w.EBEZ, p.ENR, k.KNRSTR, p.KNR, p.ONR from BEWOHNER p "
                         "left join WOHNUNG w on w.ONR = p.ONR and w.ENR = p.ENR left join KONTEN k on k.ONR = p.ONR and k.KNR = p.KNR "
                         "where p.ONR = :ONR and p.KNR - 100000 - p.ENR * 100 > 0")
        : QStringLiteral("select a.ENAME as HNAME, a.EVNAME as VORNAME, trim(coalesce(a.ENAME, '') || ' ' || coalesce(a.EVNAME, '')) as NAME, "
                         "p.EZBEGINN as BEGINN, p.EZENDE as ENDE, w.EBEZ, p.ENR, k.KNRSTR, p.KNR, p.ONR from EIGENTUEMER p "
                         "left join EIGADR a on a.EIGNR = p.EIGNR left join WOHNUNG w on w.ONR = p.ONR and w.ENR = p.ENR "
                         "left join KONTEN k on k.ONR = p.ONR and k.KNR = p.KNR "
                         "where p.ONR = :ONR and p.KNR - 200000 - p.ENR * 100 > 0");
    const QString beginn = f.mieter ? QStringLiteral("p.VBEGINN") : QStringLiteral("p.EZBEGINN");
    const QString ende = f.mieter ? QStringLiteral("p.VENDE") : QStringLiteral("p.EZENDE");
    if (f.enr >= 0)
        sql += QStringLiteral(" and p.ENR = :ENR");
    if (f.zeitraum) {
        switch (f.art) {
        case Auszug:
            sql += QStringLiteral(" and ") + ende + QStringLiteral(" between :VON and :BIS");
            break;
        case Einzug:
            sql += QStringLiteral(" and ") + beginn + QStringLiteral(" between :VON and :BIS");
            break;
        case EinUndAuszug:
            sql += QStringLiteral(" and (") + beginn + QStringLiteral(" between :VON and :BIS or ") + ende
                + QStringLiteral(" between :VON and :BIS)");
            break;
        case Bewohnt:
            sql += QStringLiteral(" and not (") + ende + QStringLiteral(" < :VON or ") + beginn + QStringLiteral(" > :BIS)");
            break;
        }
    }
    if (f.zeitraum && f.art == Auszug)
        sql += QStringLiteral(" order by p.ENR, ") + ende;
    else
        sql += QStringLiteral(" order by p.ENR, ") + beginn + QStringLiteral(", ") + ende;
    return sql;
}

int anzahl(Database& db, int onr, bool mieter)
{
    return db
        .scalar(mieter ? QStringLiteral("select count(*) from BEWOHNER where ONR = :ONR and KNR - 100000 - ENR * 100 > 0")
                       : QStringLiteral("select count(*) from EIGENTUEMER where ONR = :ONR and KNR - 200000 - ENR * 100 > 0"),
                {{QStringLiteral("ONR"), onr}})
        .toInt();
}

Status status(int gezeigt, int alle, bool mieter)
{
    if (alle == 0)
        return {mieter ? QStringLiteral("Keine ausgezogenen Bewohner vorhanden") : QStringLiteral("Keine früheren Eigentümer vorhanden"), {}};
    if (gezeigt >= alle)
        return {mieter ? QStringLiteral("Alle ausgezogenen Bewohner werden angezeigt.") : QStringLiteral("Alle früheren Eigentümer werden angezeigt."),
                {}};
    const QString n = QString::number(alle - gezeigt);
    return {(mieter ? QStringLiteral("Anzahl ausgezogener Bewohner ausserhalb des eingestellten Zeitraums: ")
                    : QStringLiteral("Anzahl früherer Eigentümer ausserhalb des eingestellten Zeitraums: "))
                + n,
            n + (mieter ? QStringLiteral(" Bew. außerhalb des Zeitraums!") : QStringLiteral(" Eig. außerhalb des Zeitraums!"))};
}

int sammler(Database& db, int onr, int knr)
{
    return db
        .scalar(QStringLiteral("select count(*) from BUCHUNG where ((ONRSOLL = :ONR and KSOLL = :KNR) or (ONRHABEN = :ONR and KHABEN = :KNR)) "
                               "and LBNR is not null"),
                {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}})
        .toInt();
}

void loeschen(Database& db, int onr, int knr)
{
    // Only former parties: the current accounts end in 00.
    if (knr % 100 == 0 || knr < 100000 || knr > 299999)
        return;
    db.execute(QStringLiteral("delete from KONTEN where ONR = :ONR and KNR = :KNR"), {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
}

QString loeschenFrage(const QString& name)
{
    return QStringLiteral("Durch das Löschen wird auch das Konto und alle Buchungen des früheren Bewohners/Eigentümers gelöscht. Wollen "
                          "Sie den Wechsel wirklich rückgängig machen und \"")
        + name + QStringLiteral("\" löschen?");
}

QString titel(bool mieter)
{
    return mieter ? QStringLiteral("Liste der ausgezogenen Bewohner im Haus ") : QStringLiteral("Liste der früheren Eigentümer im Haus ");
}

}
