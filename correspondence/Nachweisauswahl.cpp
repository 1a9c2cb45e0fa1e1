#include "correspondence/Nachweisauswahl.h"

#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

#include <QSet>

namespace domv::Nachweisauswahl {

EntryList einheiten(Database& db, int onr, int* hausArt)
{
    EntryList liste;
    if (hausArt)
        *hausArt = 2;
    if (onr <= 0)
        return liste;
    const int art = TVarsRoutines::GetObjektArt(onr, db);
    if (hausArt)
        *hausArt = art;
    // The three selects differ only in their account range; each is constant text.
    QString sql;
    if (art == 0)
        sql = QStringLiteral("select KNR, KNRSTR, KBEZ from KONTEN where ONR = :ONR and KNR >= 100000 and KNR < 200000 order by KNR");
    else if (art == 1)
        sql = QStringLiteral("select KNR, KNRSTR, KBEZ from KONTEN where ONR = :ONR and KNR >= 200000 order by KNR");
    else
        sql = QStringLiteral("select KNR, KNRSTR, KBEZ from KONTEN where ONR = :ONR and KNR >= 100000 order by KNR");
    Query q(db, sql);
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next())
        liste.push_back({q.value(0).toInt(), q.value(1).toString().trimmed() + u' ' + q.value(2).toString()});
    return liste;
}

namespace {
QString kontaktText(const Query& q)
{
    return q.value(QStringLiteral("NAME")).toString() + QStringLiteral(", ") + q.value(QStringLiteral("BRANCHE")).toString()
           + u' ' + q.value(QStringLiteral("ORT")).toString() + QStringLiteral(", Tel. ")
           + q.value(QStringLiteral("TEL2")).toString();
}
}

EntryList kontakte(Database& db, int onr)
{
    EntryList liste;
    QSet<int> schon;
    auto lesen = [&](Query& q) {
        q.exec();
        while (q.next()) {
            const int knr = q.value(QStringLiteral("KNR")).toInt();
            if (schon.contains(knr))
                continue;
            schon.insert(knr);
            liste.push_back({knr, kontaktText(q)});
        }
    };
    if (onr < 0) {
        Query q(db, QStringLiteral("select KNR, NAME, BRANCHE, ORT, TEL1, TEL2 from LIEFERAN order by NAME"));
        lesen(q);
        return liste;
    }
    Query eigene(db, QStringLiteral("select KNR, NAME, BRANCHE, ORT, TEL1, TEL2 from LIEFERAN where (ONR is null or ONR = :ONR) "
                                    "and LIEFKNR is null order by NAME"));
    eigene.bind(QStringLiteral("ONR"), onr);
    lesen(eigene);
    Query verbunden(db, QStringLiteral("select distinct L.KNR, L.NAME, L.BRANCHE, L.ORT, L.TEL1, L.TEL2 from LIEFONRKNR V "
                                       "join LIEFERAN L on L.KNR = V.LNR where V.ONR = :ONR order by L.NAME"));
    verbunden.bind(QStringLiteral("ONR"), onr);
    lesen(verbunden);
    return liste;
}

EntryList eigentuemer(Database& db)
{
    EntryList liste;
    Query q(db, QStringLiteral("select EIGNR, ENAME, EVNAME, ESTR, ETEL1 from EIGADR where EIGNR <> -1 order by ENAME"));
    q.exec();
    while (q.next())
        liste.push_back({q.value(0).toInt(), q.value(1).toString() + u' ' + q.value(2).toString() + QStringLiteral(", ")
                                                 + q.value(3).toString() + QStringLiteral(", Tel. ") + q.value(4).toString()});
    return liste;
}

int nummer(const EntryList& liste, int index)
{
    if (index <= 0 || index > int(liste.size()))
        return -1;
    return liste[std::size_t(index - 1)].Key;
}

int index(const EntryList& liste, int nummer)
{
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Key == nummer)
            return int(i) + 1;
    return 0;
}

QString text(const EntryList& liste, int nummer)
{
    for (const ListEntry& e : liste)
        if (e.Key == nummer)
            return e.Text;
    return {};
}

}
