#include "reserves/Ruecklagenbeteiligung.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QHash>
#include <vector>

namespace domv {

Ruecklagenbeteiligung::Ruecklagenbeteiligung(Database& db)
    : ListenIBQuery(db, QStringLiteral("ListenIBQuery"))
    , m_db(db)
{
}

void Ruecklagenbeteiligung::markieren(int onr, const QDate& von, const QDate& bis, RLDruckart art)
{
    struct Besitz {
        int knr;
        QDate beginn, ende;
    };
    std::vector<Besitz> besitz;
    {
        Query q(m_db, QStringLiteral("select KNR, EZBEGINN, EZENDE from EIGENTUEMER where ONR = :ONR order by KNR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next())
            besitz.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDate()});
    }
    // The taking-part accounts with their part of the period, by unit, first;
    // then one write per account, through one prepared statement.
    struct Teilnahme {
        int knr;
        QDate von, bis;
    };
    std::vector<Teilnahme> teilnehmer;
    QHash<int, int> jeEinheit; // unit -> its taking-part accounts
    for (const Besitz& b : besitz) {
        QDate start = b.beginn.isValid() ? b.beginn : QDate(1900, 1, 1);
        QDate ende = b.ende.isValid() ? b.ende : QDate(9999, 12, 31);
        bool nimmtTeil = false;
        if (art == RLDruckart::Bescheinigung) {
            nimmtTeil = start <= bis && ende >= bis;
        } else {
            int tage = 0;
            nimmtTeil = TMain_DM::OverlapDays(start, ende, von, bis, tage);
        }
        if (!nimmtTeil)
            continue;
        teilnehmer.push_back({b.knr, start, ende});
        ++jeEinheit[(b.knr - 200000) / 100];
    }
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update KONTEN set KABRECHNEN = 0 where ONR = :ONR"), {{QStringLiteral("ONR"), onr}});
    Query& schreiben = m_db.prepared(
        QStringLiteral("update KONTEN set IHRABRVON = :V, IHRABRBIS = :B, KABRECHNEN = :N where ONR = :ONR and KNR = :KNR"));
    for (const Teilnahme& t : teilnehmer) {
        // A unit of several taking-part owners marks each with their number (not for the certificate).
        const int n = art == RLDruckart::Bescheinigung ? 1 : jeEinheit.value((t.knr - 200000) / 100);
        schreiben.bind({{QStringLiteral("V"), t.von}, {QStringLiteral("B"), t.bis}, {QStringLiteral("N"), n},
                        {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), t.knr}});
        schreiben.exec();
    }
    uow.commit();
}

QString Ruecklagenbeteiligung::selectText(int schluessel, bool teilnehmend, bool nurAktuelle, int gewaehlt, bool einzelnNull)
{
    // The key's number is checked to 1..99 and only names its column.
    const int k = schluessel >= 1 && schluessel <= 99 ? schluessel : 50;
    const QString s = QStringLiteral("a.S%1").arg(k);
    QString sql = QStringLiteral("select e.ONR, e.KNR, e.ENR, e.EIGNR, coalesce(%1, 0) as ANTEIL, coalesce(o.GA%2, 0) as GESANTEIL, "
                                 "o.OBEZ, o.OSTRASSE, o.OPLZORT, v.VERWNAME, v.VERWFIRMA, v.VERWSTR, v.VERWORT, v.VERWTEL, w.EBEZ, "
                                 "e.EZBEGINN, e.EZENDE, e.IST_RL_POS, e.SOLL_RL_POS")
                      .arg(s)
                      .arg(k);
    if (teilnehmend)
        sql += QStringLiteral(", k.KABRECHNEN, k.IHRABRVON, k.IHRABRBIS");
    // An owner without a share row or unit is listed all the same (share 0).
    sql += QStringLiteral(" from EIGENTUEMER e join OBJEKTE o on o.ONR = e.ONR "
                          "left join ANTEILE a on a.ONR = e.ONR and a.KNR = e.KNR "
                          "left join WOHNUNG w on w.ONR = e.ONR and w.ENR = e.ENR "
                          "left join VERWALTER v on v.NR = o.VERWNR");
    if (teilnehmend)
        sql += QStringLiteral(" join KONTEN k on k.ONR = e.ONR and k.KNR = e.KNR");
    sql += QStringLiteral(" where e.ONR = :ONR");
    if (teilnehmend)
        sql += QStringLiteral(" and k.KABRECHNEN > 0");
    if (nurAktuelle)
        sql += QStringLiteral(" and e.KNR - (200000 + 100 * e.ENR) = 0");
    if (gewaehlt > 0) {
        QStringList p;
        for (int i = 0; i < gewaehlt; ++i)
            p << QStringLiteral(":K%1").arg(i);
        sql += QStringLiteral(" and e.KNR in (") + p.join(QStringLiteral(", ")) + u')';
    } else if (gewaehlt == 0 && !teilnehmend && !nurAktuelle) {
        sql += QStringLiteral(" and 1 = 0");
    }
    if (einzelnNull)
        sql += QStringLiteral(" and ") + s + QStringLiteral(" > 0");
    sql += QStringLiteral(" order by e.ONR, e.KNR");
    return sql;
}

void Ruecklagenbeteiligung::setzen(const QString& sql, const SqlParams& params)
{
    ListenIBQuery.close();
    ListenIBQuery.setSelectSql(sql);
    ListenIBQuery.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ListenIBQuery.setParam(it.key(), it.value());
    ListenIBQuery.open();
}

void Ruecklagenbeteiligung::oeffnen(const Auswahl& a)
{
    m_gewaehltSql.clear();
    m_gewaehltParams.clear();
    SqlParams gewaehltParams{{QStringLiteral("ONR"), a.onr}};
    for (int i = 0; i < a.gewaehlt.size(); ++i)
        gewaehltParams.insert(QStringLiteral("K%1").arg(i), a.gewaehlt[i]);
    const int anzahl = int(a.gewaehlt.size());
    if (a.art == RLDruckart::Einzeln) {
        m_gewaehltSql = selectText(a.schluessel, false, false, anzahl, a.einzelnNull);
        m_gewaehltParams = gewaehltParams;
    }
    if (a.land == 1) {
        setzen(selectText(a.schluessel, true, false, -1, a.einzelnNull), {{QStringLiteral("ONR"), a.onr}});
    } else if (a.art == RLDruckart::Einzeln) {
        setzen(m_gewaehltSql, m_gewaehltParams);
    } else {
        setzen(selectText(a.schluessel, false, true, -1, a.einzelnNull), {{QStringLiteral("ONR"), a.onr}});
    }
}

void Ruecklagenbeteiligung::gewaehlteOeffnen()
{
    if (!m_gewaehltSql.isEmpty())
        setzen(m_gewaehltSql, m_gewaehltParams);
}

void Ruecklagenbeteiligung::schliessen() { ListenIBQuery.close(); }

}
