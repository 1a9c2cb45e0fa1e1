#include "receivables/Indexmietanpassung.h"

#include "core/Money.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

#include <QLocale>

namespace domv {

const QString Indexmietanpassung::kMsgKeineMarkiert =
    QStringLiteral("Es sind keine Mieter markiert, bei denen eine Anpassung möglich ist. Markieren mit Strg-Mausklick oder Schalter \"Anp. möglich\".");

Indexmietanpassung::Indexmietanpassung(TMain_DM& dm) : m_dm(dm) {}

QString Indexmietanpassung::monatsname(int monat)
{
    return QLocale(QLocale::German).standaloneMonthName(monat);
}

QString Indexmietanpassung::frage(int anzahl, int monat, int jahr)
{
    return QStringLiteral("Möchten Sie ") + QString::number(anzahl) + QStringLiteral(" Miete(n) aufgrund des Indexstands ") + monatsname(monat) + u' '
         + QString::number(jahr) + QStringLiteral(" anpassen und ein Indexmietanpassung-Rundschreiben an die Mieter erstellen?");
}

QList<Indexmietanpassung::Haus> Indexmietanpassung::haeuser(Database& db, int verwNr, bool alle)
{
    Query q(db, QStringLiteral("select o.ONR, o.OBEZ, o.OSTRASSE from OBJEKTE o where o.ONR <> 0 and coalesce(o.BSONST, 0) <> 1 "
                               "and (:ALLE = 1 or o.VERWNR = :VERW) "
                               "and exists (select 1 from BEWOHNER b where b.ONR = o.ONR and b.IM_ISINDEXMIETE = 'J') order by o.ONR"));
    q.bind(QStringLiteral("ALLE"), alle ? 1 : 0);
    q.bind(QStringLiteral("VERW"), verwNr);
    q.exec();
    QList<Haus> l;
    while (q.next())
        l << Haus{q.value(0).toInt(), QStringLiteral("%1").arg(q.value(0).toInt(), 3, 10, QLatin1Char('0')) + u' ' + q.value(1).toString().trimmed()
                                          + QStringLiteral(", ") + q.value(2).toString().trimmed()};
    return l;
}

Indexmietberechnung::Vertrag Indexmietanpassung::vertrag(const Dataset& ds, int row)
{
    auto jn = [&](const char* f) { return ds.value(row, QLatin1String(f)).toString().trimmed().toUpper() == u"J"; };
    Indexmietberechnung::Vertrag v;
    v.index = ds.value(row, QStringLiteral("IM_INDEX")).toInt();
    v.veraenderungsrate = jn("IM_PROZ_SCHWELLE");
    v.prozent = jn("IM_PROZMETHODE");
    v.diff = ds.value(row, QStringLiteral("IM_DIFF")).toDouble();
    v.basisjahr = ds.value(row, QStringLiteral("IM_BASISJAHR")).toInt();
    v.erreichen = jn("IM_ERREICHEN");
    v.monat = ds.value(row, QStringLiteral("IM_MONAT")).toInt();
    v.jahr = ds.value(row, QStringLiteral("IM_JAHR")).toInt();
    return v;
}

QList<int> Indexmietanpassung::moeglich(const Dataset& liste)
{
    QList<int> l;
    if (liste.isOpen())
        for (int r = 0; r < liste.recordCount(); ++r)
            if (liste.value(r, QStringLiteral("IM_STATUS")).toInt() == 1 && !liste.value(r, QStringLiteral("IM_STATUS")).isNull())
                l << r;
    return l;
}

void Indexmietanpassung::auswerten(Dataset& liste, int onr, const QDate& heute, int monat, int jahr, double listenSchwelle,
                                   const Indexmietberechnung::Indexwerte& werte)
{
    abschliessen();
    Database& db = liste.database();
    liste.close();
    liste.setParam(QStringLiteral("ONR"), onr);
    liste.setParam(QStringLiteral("TD"), heute);
    liste.open();
    liste.fetchAll();
    UnitOfWork uow(db);
    for (int r = 0; r < liste.recordCount(); ++r) {
        const auto e = Indexmietberechnung::berechnen(vertrag(liste, r), monat, jahr, listenSchwelle, werte);
        liste.setCurrentRow(r);
        liste.edit();
        liste.setValue(QStringLiteral("IM_STATUS"), e.status);
        liste.setValue(QStringLiteral("IM_INFO"), e.info);
        liste.setValue(QStringLiteral("IM_ERHPROZ"), e.status < 0 ? QVariant() : QVariant(e.prozent));
        if (e.status == 1)
            liste.setValue(QStringLiteral("IM_VPI_AKT"), e.vpiAkt);
        liste.setValue(QStringLiteral("DRUCKWAS"), 0);
        liste.post();
    }
    uow.commit();
    if (!liste.isEmpty())
        liste.first();
}

int Indexmietanpassung::anpassen(Dataset& liste, const QList<int>& zeilen, const QDate& heute, const QDate& ab, int indexMonat, int indexJahr)
{
    Database& db = liste.database();
    QList<Offen> neu;
    UnitOfWork uow(db);
    for (int r : zeilen) {
        if (liste.value(r, QStringLiteral("IM_STATUS")).toInt() != 1)
            continue;
        const int onr = liste.value(r, QStringLiteral("ONR")).toInt();
        const int knr = liste.value(r, QStringLiteral("KNR")).toInt();
        TMain_DM::VZArray b;
        TMain_DM::VZDatumArray d;
        m_dm.GetVZAmounts(onr, knr, b, d, heute);
        const double miete = b[1];
        const double prozent = liste.value(r, QStringLiteral("IM_ERHPROZ")).toDouble();
        const int m = liste.value(r, QStringLiteral("IM_MONAT")).toInt();
        const int j = liste.value(r, QStringLiteral("IM_JAHR")).toInt();
        liste.setCurrentRow(r);
        liste.edit();
        liste.setValue(QStringLiteral("DRUCKWAS"), 1);
        liste.setValue(QStringLiteral("ZA1"), miete);
        liste.setValue(QStringLiteral("ZADATUM1"), QDate(j, m, 1).isValid() ? QVariant(QDate(j, m, 1)) : QVariant());
        liste.setValue(QStringLiteral("Z1"), Money::Round2(miete * (1 + prozent / 100)));
        liste.setValue(QStringLiteral("ZDATUM1"), ab);
        liste.post();
        neu << Offen{onr, knr, indexMonat, indexJahr};
    }
    uow.commit();
    // A row adjusted twice keeps one pending entry, with the later month.
    for (const Offen& o : neu) {
        m_ausstehend.removeIf([&](const Offen& a) { return a.onr == o.onr && a.knr == o.knr; });
        m_ausstehend << o;
    }
    return int(neu.size());
}

void Indexmietanpassung::abschliessen(Dataset* liste)
{
    if (m_ausstehend.isEmpty())
        return;
    Database& db = m_dm.mainDatabase;
    UnitOfWork uow(db);
    for (const Offen& o : m_ausstehend) {
        const SqlParams k{{QStringLiteral("ONR"), o.onr}, {QStringLiteral("KNR"), o.knr}};
        Query q(db, QStringLiteral("select Z1, ZDATUM1 from BEWOHNER where ONR=:ONR and KNR=:KNR and DRUCKWAS=1"));
        q.bind(QStringLiteral("ONR"), o.onr);
        q.bind(QStringLiteral("KNR"), o.knr);
        q.exec();
        if (!q.next())
            continue;
        const double z1 = q.value(0).toDouble();
        const QDate ab = q.value(1).toDate();
        q.close();
        db.execute(QStringLiteral("update BEWOHNER set IM_MONAT=:M, IM_JAHR=:J, DRUCKWAS=0 where ONR=:ONR and KNR=:KNR"),
                   {{QStringLiteral("M"), o.monat}, {QStringLiteral("J"), o.jahr}, {QStringLiteral("ONR"), o.onr}, {QStringLiteral("KNR"), o.knr}});
        if (ab.isValid())
            m_dm.SaveStaffelVZ(o.onr, o.knr, z1, ab, 1);
    }
    uow.commit();
    m_ausstehend.clear();
    if (liste && liste->isOpen())
        liste->refresh();
}

}
