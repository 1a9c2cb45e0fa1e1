#include "settlements/Planheizkosten.h"

#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <map>
#include <optional>

namespace domv {

namespace {

// One unit per current person (account number ending in 00) of the side.
const QString kBewohnerListe = QStringLiteral(
    "select b.ONR, b.ENR, w.EBEZ, trim(coalesce(b.BNAME, '')) || ' ' || trim(coalesce(b.BVNAME, '')), b.VBEGINN, b.VENDE, b.KNR, "
    "a.HEIZKWHG, a.WIPLHEIZK from BEWOHNER b left join WOHNUNG w on w.ONR=b.ONR and w.ENR=b.ENR "
    "left join ANTEILE a on a.ONR=b.ONR and a.KNR=b.KNR where b.ONR=:ONR and mod(b.KNR, 100)=0 order by b.KNR");
const QString kEigentuemerListe = QStringLiteral(
    "select e.ONR, e.ENR, w.EBEZ, trim(coalesce(g.ENAME, '')) || ' ' || trim(coalesce(g.EVNAME, '')), e.EZBEGINN, e.EZENDE, e.KNR, "
    "a.HEIZKWHG, a.WIPLHEIZK from EIGENTUEMER e left join EIGADR g on g.EIGNR=e.EIGNR left join WOHNUNG w on w.ONR=e.ONR and w.ENR=e.ENR "
    "left join ANTEILE a on a.ONR=e.ONR and a.KNR=e.KNR where e.ONR=:ONR and mod(e.KNR, 100)=0 order by e.KNR");

// Every person of the side with its period and last heating costs.
const QString kBewohnerPersonen = QStringLiteral(
    "select b.KNR, b.VBEGINN, b.VENDE, coalesce(a.HEIZK, 0) from BEWOHNER b left join ANTEILE a on a.ONR=b.ONR and a.KNR=b.KNR "
    "where b.ONR=:ONR");
const QString kEigentuemerPersonen = QStringLiteral(
    "select e.KNR, e.EZBEGINN, e.EZENDE, coalesce(a.HEIZK, 0) from EIGENTUEMER e left join ANTEILE a on a.ONR=e.ONR and a.KNR=e.KNR "
    "where e.ONR=:ONR");

}

Planheizkosten::Stand Planheizkosten::oeffnen(int onr)
{
    Stand s;
    UnitOfWork uow(m_db);
    QDate altVon, altBis;
    {
        Query q(m_db, QStringLiteral("select WIALTBEGIN, WIALTENDE, WIPLHEIZK, GESHEIZANLK from OBJEKTE where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        if (q.next()) {
            altVon = q.value(0).toDate();
            altBis = q.value(1).toDate();
            s.geplantGesamt = q.isNull(2) ? q.value(3).toDouble() : q.value(2).toDouble();
            if (q.isNull(2)) {
                q.close();
                m_db.execute(QStringLiteral("update OBJEKTE set WIPLHEIZK=:W where ONR=:ONR"),
                             {{QStringLiteral("W"), Money::Round2(s.geplantGesamt)}, {QStringLiteral("ONR"), onr}});
            }
        }
    }
    const QVariant bew = m_db.scalar(QStringLiteral("select first 1 KBEW from KONTEN where ONR=:ONR and BHEIZ='J' order by KNR"),
                                     {{QStringLiteral("ONR"), onr}});
    s.bewohner = !bew.isValid() || bew.isNull() || bew.toString().trimmed() == QLatin1String("J");

    // A period overlaps the old year when it ends on or after its begin and
    // begins on or before its end; an open end or begin counts as far away.
    const QDate fern(2100, 1, 1), frueh(1900, 1, 1);
    struct Person {
        QDate von, bis;
        double heizk;
    };
    std::map<int, std::pair<std::optional<Person>, double>> wohnungen; // unit key -> current person, former persons' costs
    {
        Query q(m_db, s.bewohner ? kBewohnerPersonen : kEigentuemerPersonen);
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next()) {
            const int knr = q.value(0).toInt();
            Person p{q.isNull(1) ? frueh : q.value(1).toDate(), q.isNull(2) ? fern : q.value(2).toDate(), q.value(3).toDouble()};
            auto& w = wohnungen[knr / 100];
            if (knr % 100 == 0)
                w.first = p;
            else if (p.bis >= altVon && p.von <= altBis)
                w.second += p.heizk;
        }
    }
    Query upd(m_db, QStringLiteral("update ANTEILE set HEIZKWHG=:H where ONR=:ONR and KNR=:KNR"));
    for (const auto& [einheit, w] : wohnungen) {
        if (!w.first)
            continue;
        const Person& c = *w.first;
        const bool ueberlappt = c.bis >= altVon && c.von <= altBis;
        upd.bind({{QStringLiteral("H"), Money::Round2((ueberlappt ? c.heizk : 0.0) + w.second)},
                  {QStringLiteral("ONR"), onr},
                  {QStringLiteral("KNR"), einheit * 100}});
        upd.exec();
    }
    uow.commit();
    return s;
}

QList<Planheizkosten::Zeile> Planheizkosten::zeilen(int onr, bool bewohner)
{
    QList<Zeile> z;
    Query q(m_db, bewohner ? kBewohnerListe : kEigentuemerListe);
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        Zeile r;
        r.onr = q.value(0).toInt();
        r.wohnung = q.value(1).toInt();
        r.bezeichnung = q.value(2).toString().trimmed();
        r.name = q.value(3).toString().trimmed();
        r.von = q.value(4).toDate();
        r.bis = q.value(5).toDate();
        r.knr = q.value(6).toInt();
        r.letzte = q.value(7).toDouble();
        r.geplant = q.value(8).toDouble();
        z.append(r);
    }
    return z;
}

void Planheizkosten::umlegen(int onr, bool bewohner, double gesamt)
{
    const QList<Zeile> liste = zeilen(onr, bewohner);
    double t = 0.0;
    for (const Zeile& r : liste)
        t += r.letzte;
    UnitOfWork uow(m_db);
    Query upd(m_db, QStringLiteral("update ANTEILE set WIPLHEIZK=:IV where ONR=:IONR and KNR=:IKNR"));
    for (const Zeile& r : liste) {
        upd.bind({{QStringLiteral("IV"), t > 0 ? Money::Round2(r.letzte / t * gesamt) : 0.0},
                  {QStringLiteral("IONR"), onr},
                  {QStringLiteral("IKNR"), r.knr}});
        upd.exec();
    }
    uow.commit();
}

void Planheizkosten::aendern(int onr, int knr, double betrag)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update ANTEILE set WIPLHEIZK=:IV where ONR=:IONR and KNR=:IKNR"),
                 {{QStringLiteral("IV"), Money::Round2(betrag)}, {QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}});
    uow.commit();
}

void Planheizkosten::schliessen(int onr, double gesamt)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update OBJEKTE set WIPLHEIZK=:W where ONR=:ONR"),
                 {{QStringLiteral("W"), Money::Round2(gesamt)}, {QStringLiteral("ONR"), onr}});
    uow.commit();
}

}
