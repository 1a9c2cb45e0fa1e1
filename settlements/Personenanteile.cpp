#include "settlements/Personenanteile.h"

#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QSet>

#include <vector>

namespace domv {

namespace {
QString s(int n) { return QStringLiteral("S") + QString::number(n); }

int personenZahl(int n)
{
    return TMain_DM::PersonenzahlDesSchluessels(n);
}
}

Personenanteile::Personenanteile(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

bool Personenanteile::istPersonenSchluessel(int n) { return personenZahl(n) != 0; }

QString Personenanteile::ZaehlerDifferenzAusdruck(int n) const
{
    const int zsumme = m_vars.Schluessel[size_t(n)].ZSumme;
    const QString ende = TMain_DM::MeterTerms(zsumme, "ZEnde", true);
    if (ende.isEmpty())
        return {};
    return QStringLiteral("(") + ende + QStringLiteral(") - (") + TMain_DM::MeterTerms(zsumme, "ZAnf", true) + QStringLiteral(") as Z")
        + QString::number(n);
}

std::vector<Personenanteile::Zahl> Personenanteile::personenZahlen(int onr, int knr, int ptnr)
{
    if (m_zahlen)
        return m_zahlen->value(qMakePair(knr, ptnr));
    std::vector<Zahl> zahlen;
    Query& q = m_db.prepared(QStringLiteral("select ANZ, AB from PERSONEN where ONR = :IONR and KNR = :IKNR and PTNR = :IPTNR order by AB"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.bind(QStringLiteral("IPTNR"), ptnr);
    q.exec();
    while (q.next())
        zahlen.push_back({q.value(0).toDouble(), q.value(1).toDate()});
    return zahlen;
}

double Personenanteile::PersonenTage(int n, int onr, int knr, const QDate& ihrVon, const QDate& ihrBis)
{
    const int ptnr = personenZahl(n);
    if (ptnr == 0)
        return 0.0;
    const std::vector<Zahl> zahlen = personenZahlen(onr, knr, ptnr);
    const bool wirtschaftsplan = m_vars.AbrAuswArt == 4 || m_vars.AbrAuswArt == 5;
    double erg = 0.0;
    for (size_t i = 0; i < zahlen.size(); ++i) {
        QDate von = zahlen[i].ab;
        QDate bis = i + 1 < zahlen.size() ? zahlen[i + 1].ab.addDays(-1) : (wirtschaftsplan ? ihrBis : m_bis);
        if (!bis.isValid())
            bis = ihrBis; // a count without end date lasts to the person's end
        int tage = 0;
        if (TMain_DM::OverlapDays(von, bis, ihrVon, ihrBis, tage))
            erg += tage * zahlen[i].anz;
    }
    return erg;
}

void Personenanteile::anteileFruehererPersonen(int onr, int personenArt)
{
    std::vector<int> keys;
    for (int n = 1; n <= 99; ++n) {
        const TUmlageschluessel& k = m_vars.Schluessel[size_t(n)];
        if (k.Verwendet && k.Art == 1)
            keys.push_back(n);
    }
    if (keys.empty())
        return;
    QStringList spalten, setzen;
    for (int n : keys) {
        spalten << QStringLiteral("anteile.") + s(n);
        setzen << s(n) + QStringLiteral(" = :") + s(n);
    }
    // The units of the run as a sub-select: the current person of each unit
    // hands its proportional shares to the unit's former persons.
    // The units of the run, read once: a sub-select per account row would scan
    // the house's accounts once per unit.
    QSet<int> einheiten;
    {
        Query q(m_db, QStringLiteral("select distinct ENR from konten where ONR = :IONR and KABRECHNEN > 1 and ENR is not null"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next())
            einheiten.insert(q.value(0).toInt());
    }
    if (einheiten.isEmpty())
        return;
    QString sql = QStringLiteral("select konten.KNR, konten.ENR, ") + spalten.join(QStringLiteral(", "))
        + QStringLiteral(" from konten join anteile on anteile.ONR = konten.ONR and anteile.KNR = konten.KNR "
                         "where konten.ONR = :IONR and konten.KNR >= 100000 and mod(konten.KNR, 100) = 0 and konten.ENR is not null");
    if (personenArt == 7)
        sql += QStringLiteral(" and konten.KBEW = 'J'");
    else if (personenArt == 8)
        sql += QStringLiteral(" and konten.KBEW = 'N'");
    struct Aktuell {
        int knr;
        SqlParams werte;
    };
    std::vector<Aktuell> aktuelle;
    {
        Query q(m_db, sql);
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next()) {
            if (!einheiten.contains(q.value(1).toInt()))
                continue;
            Aktuell a{q.value(0).toInt(), {}};
            for (size_t i = 0; i < keys.size(); ++i)
                a.werte.insert(s(keys[i]), q.value(int(i) + 2));
            aktuelle.push_back(a);
        }
    }
    // Only a unit with a former person's share row has anything to update: one read
    // of those rows instead of an update per current person.
    QSet<int> mitFrueheren;
    {
        Query q(m_db, QStringLiteral("select KNR from anteile where ONR = :IONR and KNR >= 100000 and mod(KNR, 100) <> 0"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next())
            mitFrueheren.insert(q.value(0).toInt() / 100 * 100);
    }
    Query update(m_db, QStringLiteral("update anteile set ") + setzen.join(QStringLiteral(", "))
                           + QStringLiteral(" where ONR = :IONR and KNR >= :IKNR1 and KNR <= :IKNR2"));
    for (Aktuell& a : aktuelle) {
        if (!mitFrueheren.contains(a.knr))
            continue;
        a.werte.insert(QStringLiteral("IONR"), onr);
        a.werte.insert(QStringLiteral("IKNR1"), a.knr + 1);
        a.werte.insert(QStringLiteral("IKNR2"), a.knr + 99);
        update.bind(a.werte);
        update.exec();
    }
}

void Personenanteile::RecalcPersonShares(int laufNr, int personenArt, const QDate& datumVon, const QDate& datumBis)
{
    const int onr = m_vars.AktONR;
    const int art = m_vars.AbrAuswArt;
    const int stellen = m_vars.AbrNachkommastellen;
    m_bis = datumBis;
    Q_UNUSED(datumVon);

    // The steps are one unit of work (inside the caller's unit a savepoint of
    // it): a failing step leaves the shares of the last run.
    UnitOfWork uow(m_db);
    anteileFruehererPersonen(onr, personenArt);

    // The select list: the share columns of the keys of kinds 1 to 3 and the meter
    // differences of the meter keys in use.
    QStringList sSpalten, zSpalten;
    for (int n = 1; n <= 99; ++n) {
        const TUmlageschluessel& k = m_vars.Schluessel[size_t(n)];
        if (!k.Verwendet)
            continue;
        if (k.Art >= 1 && k.Art <= 3)
            sSpalten << QStringLiteral("anteile.") + s(n);
        else if (k.Art == 4) {
            const QString z = ZaehlerDifferenzAusdruck(n);
            if (!z.isEmpty())
                zSpalten << z;
        }
    }
    if (sSpalten.isEmpty())
        sSpalten << QStringLiteral("anteile.S1");
    QString sql = QStringLiteral("select konten.ONR, konten.KNR, konten.IHRABRVON, konten.IHRABRBIS, anteile.HEIZK, anteile.WIPLHEIZK, ")
        + sSpalten.join(QStringLiteral(", "));
    if (!zSpalten.isEmpty())
        sql += QStringLiteral(", ") + zSpalten.join(QStringLiteral(", "));
    sql += QStringLiteral(" from konten join anteile on anteile.ONR = konten.ONR and anteile.KNR = konten.KNR");
    // A person without meter row stays in the run with readings 0.
    if (!zSpalten.isEmpty())
        sql += QStringLiteral(" left join wzaehler on wzaehler.ONR = konten.ONR and wzaehler.KNR = konten.KNR");
    sql += QStringLiteral(" where konten.ONR = :IONR and konten.KABRECHNEN > 1 order by konten.KNR");

    QStringList insSpalten{QStringLiteral("ID"), QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("ENR"),
                           QStringLiteral("HEIZK"), QStringLiteral("WIPLHEIZK")};
    for (int n = 1; n <= 99; ++n)
        insSpalten << s(n);
    // Keys not in use keep share 0: written as such instead of bound per row.
    QStringList insParams;
    for (const QString& c : insSpalten) {
        const bool sSpalte = c.startsWith(u'S');
        insParams << (sSpalte && !m_vars.Schluessel[size_t(c.mid(1).toInt())].Verwendet ? QStringLiteral("0") : QStringLiteral(":") + c);
    }
    Query insert(m_db, QStringLiteral("insert into ABRANTEILE (") + insSpalten.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                           + insParams.join(QStringLiteral(", ")) + QStringLiteral(")"));

    // The person counts of the house in one read rather than one per account.
    struct ZahlenVergessen {
        std::optional<QHash<QPair<int, int>, std::vector<Zahl>>>& z;
        ~ZahlenVergessen() { z.reset(); }
    } zahlenVergessen{m_zahlen};
    bool personenSchluessel = false;
    for (int n = 1; n <= 99; ++n)
        personenSchluessel = personenSchluessel || (m_vars.Schluessel[size_t(n)].Verwendet && m_vars.Schluessel[size_t(n)].Art == 2 && istPersonenSchluessel(n));
    if (personenSchluessel) {
        QHash<QPair<int, int>, std::vector<Zahl>> zahlen;
        Query q(m_db, QStringLiteral("select KNR, PTNR, ANZ, AB from PERSONEN where ONR = :IONR order by KNR, PTNR, AB"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next())
            zahlen[qMakePair(q.value(0).toInt(), q.value(1).toInt())].push_back({q.value(2).toDouble(), q.value(3).toDate()});
        m_zahlen = std::move(zahlen);
    }
    std::vector<SqlParams> zeilen;
    {
        Query q(m_db, sql);
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next()) {
            const int knr = q.value(QStringLiteral("KNR")).toInt();
            const QDate ihrVon = q.value(QStringLiteral("IHRABRVON")).toDate();
            const QDate ihrBis = q.value(QStringLiteral("IHRABRBIS")).toDate();
            const int tage = ihrVon.isValid() && ihrBis.isValid() ? int(ihrVon.daysTo(ihrBis)) + 1 : 0;
            const bool mieter = knr < 200000;
            std::array<double, 100> wert{};
            for (int n = 1; n <= 99; ++n) {
                const TUmlageschluessel& k = m_vars.Schluessel[size_t(n)];
                if (!k.Verwendet)
                    continue;
                switch (k.Art) {
                case 4: {
                    const double v = ZaehlerDifferenzAusdruck(n).isEmpty() ? 0.0 : q.value(QStringLiteral("Z") + QString::number(n)).toDouble();
                    if (art == 5) {
                        const bool mieterSchluessel = n < 50;
                        wert[size_t(n)] = mieterSchluessel == mieter ? m_vars.RoundTo(stellen, v) : 0.0;
                    } else {
                        wert[size_t(n)] = v;
                    }
                    break;
                }
                case 1:
                case 3:
                    wert[size_t(n)] = q.value(s(n)).toDouble();
                    break;
                case 2:
                    if (istPersonenSchluessel(n))
                        wert[size_t(n)] = PersonenTage(n, onr, knr, ihrVon, ihrBis);
                    else
                        wert[size_t(n)] = m_vars.RoundTo(stellen, q.value(s(n)).toDouble() * tage);
                    break;
                default:
                    break;
                }
            }
            bool frueher = false;
            int enr = -1;
            TVars::SplitPersonKNR(knr, frueher, enr);
            SqlParams p{{QStringLiteral("ID"), laufNr},
                        {QStringLiteral("ONR"), onr},
                        {QStringLiteral("KNR"), knr},
                        {QStringLiteral("ENR"), enr},
                        {QStringLiteral("HEIZK"), q.value(QStringLiteral("HEIZK"))},
                        {QStringLiteral("WIPLHEIZK"), q.value(QStringLiteral("WIPLHEIZK"))}};
            for (int n = 1; n <= 99; ++n)
                if (m_vars.Schluessel[size_t(n)].Verwendet)
                    p.insert(s(n), m_vars.RoundTo(stellen, wert[size_t(n)]));
            zeilen.push_back(p);
        }
    }
    for (const SqlParams& p : zeilen) {
        insert.bind(p);
        insert.exec();
    }

    if (art == 4 || art == 5)
        wirtschaftsplanSummen(onr, laufNr);
    uow.commit();
}

void Personenanteile::wirtschaftsplanSummen(int onr, int laufNr)
{
    std::vector<int> keys;
    for (int n = 1; n <= 99; ++n) {
        const TUmlageschluessel& k = m_vars.Schluessel[size_t(n)];
        if (k.Verwendet && (k.Art == 3 || k.Art == 4))
            keys.push_back(n);
    }
    if (keys.empty())
        return;
    std::vector<int> einheiten;
    {
        Query q(m_db, QStringLiteral("select distinct ENR from konten where ONR = :IONR and KABRECHNEN = 3"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next())
            einheiten.push_back(q.value(0).toInt());
    }
    QStringList summen, setzen;
    for (int n : keys) {
        summen << QStringLiteral("sum(") + s(n) + QStringLiteral(") as ") + s(n);
        setzen << s(n) + QStringLiteral(" = :") + s(n);
    }
    // Once per unit: both statements stay prepared for the whole pass.
    Query q(m_db, QStringLiteral("select ") + summen.join(QStringLiteral(", "))
                      + QStringLiteral(" from abranteile where ID = :ID and ONR = :IONR and ENR = :IENR"));
    Query update(m_db, QStringLiteral("update abranteile set ") + setzen.join(QStringLiteral(", "))
                           + QStringLiteral(" where ID = :ID and ONR = :IONR and (KNR = :IKNE or KNR = :IKNRB)"));
    for (int enr : einheiten) {
        SqlParams p{{QStringLiteral("ID"), laufNr}, {QStringLiteral("IONR"), onr}};
        {
            q.bind(QStringLiteral("ID"), laufNr);
            q.bind(QStringLiteral("IONR"), onr);
            q.bind(QStringLiteral("IENR"), enr);
            q.exec();
            if (!q.next())
                continue;
            for (size_t i = 0; i < keys.size(); ++i)
                p.insert(s(keys[i]), q.isNull(int(i)) ? 0.0 : q.value(int(i)).toDouble());
            q.close();
        }
        p.insert(QStringLiteral("IKNE"), enr * 100 + 200000);
        p.insert(QStringLiteral("IKNRB"), enr * 100 + 100000);
        update.bind(p);
        update.exec();
    }
}

}
