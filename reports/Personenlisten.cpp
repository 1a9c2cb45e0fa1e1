#include "reports/Personenlisten.h"

#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace domv::Personenlisten {

namespace {

void oeffnen(Dataset& ds, const QString& sql, const SqlParams& p)
{
    ds.close();
    ds.setSelectSql(sql);
    ds.clearParams();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

QString telefon(const QStringList& nummern)
{
    QStringList r;
    for (const QString& n : nummern)
        if (!n.trimmed().isEmpty())
            r << n.trimmed();
    return r.join(QStringLiteral(" o. "));
}

void felder(Dataset& liste)
{
    liste.close();
    liste.defineFields({QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("KNRSTR"), QStringLiteral("NAME"),
                        QStringLiteral("GEBURTSTAG_AM"), QStringLiteral("ALTER"), QStringLiteral("GEBURTSJAHR"),
                        QStringLiteral("EIGNR"), QStringLiteral("TEL")});
    liste.open();
}

struct Person {
    QVariant onr, knr, eignr;
    QString name, tel;
    QDate geburt;
};

void anhaengen(Dataset& liste, const Person& p, int jahr)
{
    liste.append();
    liste.setValue(QStringLiteral("ONR"), p.onr);
    liste.setValue(QStringLiteral("KNR"), p.knr);
    if (!p.knr.isNull())
        liste.setValue(QStringLiteral("KNRSTR"), TVars::KNRToStr(p.knr.toInt()));
    liste.setValue(QStringLiteral("EIGNR"), p.eignr);
    liste.setValue(QStringLiteral("NAME"), p.name);
    liste.setValue(QStringLiteral("GEBURTSTAG_AM"), geburtstagIm(p.geburt, jahr));
    liste.setValue(QStringLiteral("GEBURTSJAHR"), QString::number(p.geburt.year()));
    liste.setValue(QStringLiteral("ALTER"), QString::number(jahr - p.geburt.year()));
    liste.setValue(QStringLiteral("TEL"), p.tel);
    liste.post();
}

// Sorts the memory table by the birthday (then name): it is filled in record order.
void sortieren(Dataset& liste, std::vector<std::pair<QDate, Person>>& zeilen, int jahr)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tag, p] : zeilen)
        anhaengen(liste, p, jahr);
    if (!liste.isEmpty())
        liste.first();
}

} // namespace

void ladeStaffelmieten(Dataset& ds, int onr, const QDate& von, const QDate& bis)
{
    oeffnen(ds, QStringLiteral("select * from STAFFMIETERH(:IONR, :DTVON, :DTBIS)"),
            {{QStringLiteral("IONR"), onr}, {QStringLiteral("DTVON"), von}, {QStringLiteral("DTBIS"), bis}});
}

void ladeEinAuszug(Dataset& ds, int onr, const QDate& von, const QDate& bis, bool bewohner, int art)
{
    oeffnen(ds, QStringLiteral("select * from BEAUSEINZUG(:IONR, :DTVON, :DTBIS, :BBEW, :IART)"),
            {{QStringLiteral("IONR"), onr},
             {QStringLiteral("DTVON"), von},
             {QStringLiteral("DTBIS"), bis},
             {QStringLiteral("BBEW"), bewohner ? QStringLiteral("J") : QStringLiteral("N")},
             {QStringLiteral("IART"), art}});
}

void ladeGekuendigte(Dataset& ds, int onr, const QDate& von, const QDate& bis)
{
    const QString spalten = QStringLiteral("select ONR,KNR,BVNAME || ' ' || BNAME as BESTR,VBEGINN as EINDATUM,VENDE as AUSDATUM,GEKDATUM from bewohner\n");
    SqlParams p{{QStringLiteral("IBEGIN"), von}, {QStringLiteral("IENDE"), bis}};
    if (onr == -1) {
        oeffnen(ds, spalten + QStringLiteral("where GEKDATUM>=:IBEGIN and GEKDATUM<=:IENDE\norder by onr,knr"), p);
    } else {
        p.insert(QStringLiteral("IONR"), onr);
        oeffnen(ds, spalten + QStringLiteral("where ONR=:IONR and (GEKDATUM>=:IBEGIN and GEKDATUM<=:IENDE)\norder by onr,knr"), p);
    }
}

QDate geburtstagIm(const QDate& geburt, int jahr)
{
    if (!geburt.isValid())
        return {};
    return QDate(jahr, geburt.month(), geburt.day());
}

bool am29Februar(const QDate& geburt)
{
    return geburt.isValid() && geburt.month() == 2 && geburt.day() == 29;
}

int geburtstagImZeitraum(const QDate& geburt1, const QDate& geburt2, int jahr, const QDate& von, const QDate& bis)
{
    // A record with a person born on 29 February is left out as a whole, in a
    // leap year as well.
    if (am29Februar(geburt1) || am29Februar(geburt2))
        return 0;
    auto drin = [&](const QDate& g) {
        const QDate t = geburtstagIm(g, jahr);
        return t.isValid() && t >= von && t <= bis;
    };
    return (drin(geburt1) ? 1 : 0) + (drin(geburt2) ? 2 : 0);
}

QString geburtstagsPruefung(const QDate& von, const QDate& bis, int aktuellesJahr)
{
    if (von.year() == aktuellesJahr && bis.year() == aktuellesJahr)
        return {};
    return QStringLiteral("Die Geburtstagsliste ist nur für das aktuelle Jahr ") + QString::number(aktuellesJahr)
        + QStringLiteral(" sinnvoll. Bitte wählen Sie einen Zeitraum innerhalb des aktuellen Jahres aus!");
}

void geburtstagslisteLeeren(Dataset& liste)
{
    felder(liste);
}

void geburtstagslisteBew(Database& db, Dataset& liste, int onr, const QDate& von, const QDate& bis)
{
    const int jahr = von.year();
    const bool alle = onr == -1;
    const SqlParams haus = alle ? SqlParams{} : SqlParams{{QStringLiteral("ONR"), onr}};
    {
        // The marks are the serial letter's recipients: written and committed here.
        UnitOfWork uow(db);
        db.execute(alle ? QStringLiteral("update bewohner set DRUCKWAS = NULL")
                        : QStringLiteral("update bewohner set DRUCKWAS = NULL\nwhere ONR=:ONR"),
                   haus);
        Query q(db, QStringLiteral("select ONR, KNR, GEBURTSDATUM, GEBURTSDATUM2, VENDE from bewohner\n"
                                   "where (GEBURTSDATUM IS NOT NULL or GEBURTSDATUM2 IS NOT NULL)")
                        + (alle ? QString() : QStringLiteral("\nand ONR=:ONR")));
        q.bind(haus);
        q.exec();
        std::vector<std::tuple<QVariant, QVariant, int>> marken;
        while (q.next()) {
            const QDate ende = q.value(4).toDate();
            if (ende.isValid() && ende < von)
                continue; // a former tenant
            const int m = geburtstagImZeitraum(q.value(2).toDate(), q.value(3).toDate(), jahr, von, bis);
            if (m >= 1)
                marken.emplace_back(q.value(0), q.value(1), m);
        }
        for (const auto& [o, k, m] : marken)
            db.execute(QStringLiteral("update bewohner set DRUCKWAS=:DRUCKWAS where ONR=:ONR and KNR=:KNR"),
                       {{QStringLiteral("DRUCKWAS"), m}, {QStringLiteral("ONR"), o}, {QStringLiteral("KNR"), k}});
        uow.commit();
    }
    felder(liste);
    Query q(db, QStringLiteral("select ONR, KNR, GEBURTSDATUM, GEBURTSDATUM2, BNAME, BVNAME, BNAME2, BVNAME2, DRUCKWAS, BTEL, BTEL2, BHANDY "
                               "from bewohner where DRUCKWAS>=1")
                    + (alle ? QString() : QStringLiteral("\nand ONR=:ONR")) + QStringLiteral("\norder by GEBURTSDATUM"));
    q.bind(haus);
    q.exec();
    std::vector<std::pair<QDate, Person>> zeilen;
    while (q.next()) {
        const int m = q.value(8).toInt();
        const QString tel = telefon({q.value(9).toString(), q.value(10).toString(), q.value(11).toString()});
        for (int person = 1; person <= 2; ++person) {
            if (!(m & person))
                continue;
            Person p;
            p.onr = q.value(0);
            p.knr = q.value(1);
            p.geburt = q.value(person == 1 ? 2 : 3).toDate();
            p.name = (q.value(person == 1 ? 4 : 6).toString().trimmed() + u' ' + q.value(person == 1 ? 5 : 7).toString().trimmed()).trimmed();
            p.tel = tel;
            zeilen.emplace_back(geburtstagIm(p.geburt, jahr), p);
        }
    }
    sortieren(liste, zeilen, jahr);
}

void geburtstagslisteEig(Database& db, Dataset& liste, int onr, const QDate& von, const QDate& bis)
{
    const int jahr = von.year();
    {
        UnitOfWork uow(db);
        db.execute(QStringLiteral("update eigadr set DRUCKWAS = NULL"));
        Query q(db, QStringLiteral("select EIGNR, GEBURTSDATUM, GEBURTSDATUM2 from eigadr\n"
                                   "where GEBURTSDATUM IS NOT NULL or GEBURTSDATUM2 IS NOT NULL"));
        q.exec();
        std::vector<std::pair<QVariant, int>> marken;
        while (q.next()) {
            const int m = geburtstagImZeitraum(q.value(1).toDate(), q.value(2).toDate(), jahr, von, bis);
            if (m >= 1)
                marken.emplace_back(q.value(0), m);
        }
        for (const auto& [nr, m] : marken)
            db.execute(QStringLiteral("update eigadr set DRUCKWAS=:DRUCKWAS where EIGNR=:EIGNR"),
                       {{QStringLiteral("DRUCKWAS"), m}, {QStringLiteral("EIGNR"), nr}});
        uow.commit();
    }
    felder(liste);
    const bool alle = onr == -1;
    const QString spalten = QStringLiteral("eigentuemer.eignr, ename, EVNAME, ENAME2, EVNAME2, GEBURTSDATUM, GEBURTSDATUM2, "
                                           "eigadr.DRUCKWAS, ETEL1, ETEL2, EHANDY, ezende");
    QString sql = QStringLiteral("select ") + spalten + (alle ? QString() : QStringLiteral(", eigentuemer.onr"))
        + QStringLiteral(" from eigadr join eigentuemer on eigentuemer.eignr = eigadr.eignr\n"
                         "where eigadr.DRUCKWAS>=1");
    if (!alle)
        sql += QStringLiteral(" and eigentuemer.onr=:IONR");
    sql += QStringLiteral("\ngroup by ") + spalten + (alle ? QString() : QStringLiteral(", eigentuemer.onr"));
    sql += QStringLiteral("\norder by GEBURTSDATUM");
    Query q(db, sql);
    if (!alle)
        q.bind(QStringLiteral("IONR"), onr);
    q.exec();
    std::vector<std::pair<QDate, Person>> zeilen;
    while (q.next()) {
        const QDate ende = q.value(11).toDate();
        if (ende.isValid() && ende < von)
            continue;
        const int m = q.value(7).toInt();
        const QString tel = telefon({q.value(8).toString(), q.value(9).toString(), q.value(10).toString()});
        for (int person = 1; person <= 2; ++person) {
            if (!(m & person))
                continue;
            Person p;
            if (!alle)
                p.onr = q.value(12);
            p.eignr = q.value(0);
            p.geburt = q.value(person == 1 ? 5 : 6).toDate();
            p.name = (q.value(person == 1 ? 1 : 3).toString().trimmed() + u' ' + q.value(person == 1 ? 2 : 4).toString().trimmed()).trimmed();
            p.tel = tel;
            zeilen.emplace_back(geburtstagIm(p.geburt, jahr), p);
        }
    }
    sortieren(liste, zeilen, jahr);
}

QString empfaengerEintrag(int onr, int knr, const QString& name)
{
    return u'H' + QString::number(onr).rightJustified(3, u'0') + u' ' + TVarsRoutines::KNRToStr(knr) + u' ' + name.trimmed();
}

QStringList empfaengerEintraege(const Dataset& liste, const QString& nameFeld)
{
    QStringList e;
    if (!liste.isOpen())
        return e;
    for (int r = 0; r < liste.recordCount(); ++r)
        e << empfaengerEintrag(liste.value(r, QStringLiteral("ONR")).toInt(), liste.value(r, QStringLiteral("KNR")).toInt(),
                               liste.value(r, nameFeld).toString());
    return e;
}

void staffelmietenSchreiben(Database& db, const Dataset& liste)
{
    if (!liste.isOpen())
        return;
    // The mail merge reads the steps from the tenant; written and committed here.
    UnitOfWork uow(db);
    for (int r = 0; r < liste.recordCount(); ++r)
        db.execute(QStringLiteral("update bewohner set Z1=:IZ1, ZA1=:IZA1, ZDatum1=:IZDatum1, ZDatum2=:IZDatum2\n"
                                  "where ONR=:IONR and KNR=:IKNR"),
                   {{QStringLiteral("IZ1"), liste.value(r, QStringLiteral("STAFFMIET"))},
                    {QStringLiteral("IZA1"), liste.value(r, QStringLiteral("STAFFMIETALT"))},
                    {QStringLiteral("IZDatum1"), liste.value(r, QStringLiteral("SDATUM"))},
                    {QStringLiteral("IZDatum2"), liste.value(r, QStringLiteral("SDATUMALT"))},
                    {QStringLiteral("IONR"), liste.value(r, QStringLiteral("ONR"))},
                    {QStringLiteral("IKNR"), liste.value(r, QStringLiteral("KNR"))}});
    uow.commit();
}

}
