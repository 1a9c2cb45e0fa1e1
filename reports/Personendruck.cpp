#include "reports/Personendruck.h"
#include "core/db/Database.h"

#include <algorithm>

namespace domv::Personendruck {

namespace {

QString dasEine(int schluessel)
{
    const QString s = anteilSpalte(schluessel);
    return s.isEmpty() ? QStringLiteral("cast(0 as numeric(18,4))") : QStringLiteral("anteile.") + s;
}

bool zahl(const QString& text, int& wert)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    bool ok = false;
    wert = text.toInt(&ok);
    return ok;
}

}

QString anteilSpalte(int schluessel)
{
    return schluessel >= 1 && schluessel <= 99 ? QStringLiteral("S%1").arg(schluessel) : QString();
}

QString eurQmSql(bool alleVorauszahlungen, int schluessel, bool nachName)
{
    const QString miete = alleVorauszahlungen
        ? QStringLiteral("coalesce(bewohner.Z1,0)+coalesce(bewohner.Z2,0)+coalesce(bewohner.Z3,0)+coalesce(bewohner.Z4,0)"
                         "+coalesce(bewohner.Z5,0)+coalesce(bewohner.Z6,0)+coalesce(bewohner.Z7,0)+coalesce(bewohner.Z8,0)")
        : QStringLiteral("bewohner.z1");
    return QStringLiteral("select bewohner.ONR, bewohner.KNR, %1 as Miete, BNAME, BVNAME, BName2, BVName2, BMWSTSATZ, BMWSTAUSW, "
                          "%2 as SANTEIL from bewohner join anteile on anteile.ONR = bewohner.ONR and anteile.KNR = bewohner.KNR "
                          "where bewohner.ONR = :IONR and bewohner.KNR - 100000 - bewohner.ENR * 100 = 0 order by %3")
        .arg(miete, dasEine(schluessel), nachName ? QStringLiteral("BName") : QStringLiteral("bewohner.KNR"));
}

QString unterschriftSql(bool nachName)
{
    return QStringLiteral("select * from UNTERSCHR_LISTE(:IONR, :BBEW)\norder by ") + (nachName ? QStringLiteral("NAME") : QStringLiteral("ENR"));
}

QString unterschriftAnteilSql(bool bewohner, int schluessel)
{
    if (bewohner)
        return QStringLiteral("select %1 as Anteil from anteile where anteile.ONR = :ONR and anteile.KNR = :IKNR").arg(dasEine(schluessel));
    return QStringLiteral("select sum(%1) as Anteil from anteile join eigentuemer on eigentuemer.ONR = anteile.ONR "
                          "and eigentuemer.KNR = anteile.KNR where anteile.ONR = :ONR and eigentuemer.EIGNR = :IEIGNR "
                          "and eigentuemer.KNR - 200000 - eigentuemer.ENR * 100 = 0")
        .arg(dasEine(schluessel));
}

QString eigentuemerWohnungenSql(int schluessel)
{
    return QStringLiteral("select wohnung.onr, wohnung.enr, wohnung.ebez, %1 as Anteile, eigentuemer.eignr from wohnung "
                          "join anteile on anteile.ONR = wohnung.ONR and anteile.KNR = wohnung.EKNR "
                          "join eigentuemer on eigentuemer.ONR = wohnung.ONR and eigentuemer.KNR = wohnung.EKNR "
                          "where wohnung.ONR = :IONR order by wohnung.enr")
        .arg(dasEine(schluessel));
}

QString druckSchluessel(const QString& eintrag)
{
    int onr = 0;
    if (!zahl(eintrag.mid(1, 3), onr))
        return {};
    QString konto = eintrag.mid(5, 8);
    if (konto.size() != 8)
        return {};
    konto[0] = konto[0] == u'B' ? u'1' : u'2';
    // The two dots: the second character, then the fifth of what is left.
    konto.remove(1, 1);
    konto.remove(4, 1);
    int knr = 0;
    if (!zahl(konto, knr))
        return {};
    return QString::number(onr) + u'_' + QString::number(knr);
}

QStringList druckSchluessel(const QStringList& eintraege)
{
    QStringList r;
    for (const QString& e : eintraege) {
        const QString s = druckSchluessel(e);
        if (!s.isEmpty())
            r << s;
    }
    return r;
}

Abfrage stammdatenAbfrage(bool bewohner, int onr, int sortierung, bool alleVerwalter, int verwNr)
{
    Abfrage a;
    // The owner's own house and account first, so that ONR and KNR name them.
    a.sql = bewohner ? QStringLiteral("select * from BEWOHNER")
                     : QStringLiteral("select EIGENTUEMER.*, EIGADR.* from EIGENTUEMER join EIGADR on EIGADR.EIGNR = EIGENTUEMER.EIGNR");
    const QString t = bewohner ? QStringLiteral("BEWOHNER.") : QStringLiteral("EIGENTUEMER.");
    const QString name = bewohner ? QStringLiteral("BNAME, BVNAME") : QStringLiteral("EIGADR.ENAME, EIGADR.EVNAME");
    QStringList order;
    if (onr != -1) {
        a.sql += QStringLiteral(" where ") + t + QStringLiteral("ONR = :IONR");
        a.parameter.insert(QStringLiteral("IONR"), onr);
        order = {name, t + QStringLiteral("ENR")};
        if (!bewohner)
            order << QStringLiteral("EIGENTUEMER.EIGNR, EIGENTUEMER.ENR");
    } else {
        if (!alleVerwalter) {
            a.sql += QStringLiteral(" where ") + t + QStringLiteral("ONR in (select ONR from OBJEKTE where VERWNR = :VERWNR)");
            a.parameter.insert(QStringLiteral("VERWNR"), verwNr);
        }
        order = {name, t + QStringLiteral("ONR, ") + name, t + QStringLiteral("ONR, ") + t + QStringLiteral("ENR")};
        if (!bewohner)
            order << QStringLiteral("EIGENTUEMER.EIGNR, EIGENTUEMER.ENR");
    }
    a.sql += QStringLiteral(" order by ") + order.value(std::clamp(sortierung, 0, int(order.size()) - 1));
    return a;
}

Abfrage belegungMitBewohner(int onr, const std::array<bool, 8>& nbk)
{
    QStringList summe;
    for (int n = 1; n <= 8; ++n)
        if (nbk[size_t(n - 1)])
            summe << QStringLiteral("coalesce(bewohner.Z%1,0)").arg(n);
    Abfrage a;
    a.sql = QStringLiteral("select wohnung.enr, objekte.onr, objekte.obez, objekte.hmname, objekte.hmtel, bewohner.bname, "
                           "bewohner.bvname, bewohner.vbeginn, bewohner.vende, eigadr.eignr, eigadr.ename, eigadr.evname, "
                           "eigadr.estr, eigadr.eplzort, eigadr.etel1, eigadr.efax, eigentuemer.ezbeginn, eigentuemer.ezende");
    if (!summe.isEmpty())
        a.sql += u',' + summe.join(u'+') + QStringLiteral(" as nbk");
    a.sql += QStringLiteral(" from objekte, bewohner, wohnung, eigentuemer, eigadr where objekte.onr = :IONR and objekte.bsonst = 2 "
                            "and bewohner.onr = objekte.onr and wohnung.onr = objekte.onr and eigentuemer.onr = objekte.onr "
                            "and bewohner.enr = wohnung.enr and eigentuemer.knr = wohnung.eknr and eigadr.eignr = eigentuemer.eignr");
    a.parameter.insert(QStringLiteral("IONR"), onr);
    return a;
}

QString stammdatenTyp(int gruppe, int typ, const QString& sortierText, bool mitBewohner)
{
    if (gruppe == 1) {
        switch (typ) {
        case 2: return QStringLiteral("TBBankliprDlg");
        case 3: return QStringLiteral("TBBankAdrDlg");
        case 4: return QStringLiteral("TBVorausDlg");
        case 5: return QStringLiteral("TBBelegung");
        case 7: return QStringLiteral("TBZaehler");
        default: return {};
        }
    }
    if (gruppe == 2) {
        switch (typ) {
        case 1: return QStringLiteral("TEBankliprDlg");
        case 2: return QStringLiteral("TEBankAdrDlg");
        case 3: return sortierText == QLatin1String("Eig.-Nr. u. Whg.-Nr.") ? QStringLiteral("TESortVorausDlg") : QStringLiteral("TEVorausDlg");
        case 4: return mitBewohner ? QStringLiteral("TEBelegung2") : QStringLiteral("TEBelegung");
        case 6: return QStringLiteral("TEZaehler");
        default: return {};
        }
    }
    return {};
}

Abfrage festbetragAbfrage(bool bewohner, int onr, int schluessel, bool nurAktuelle)
{
    Abfrage a;
    const QString wert = dasEine(schluessel);
    if (bewohner)
        a.sql = QStringLiteral("select bewohner.KNR, bewohner.bname as Name, bewohner.bvname as Vorname, bewohner.vbeginn as Einzug, "
                               "bewohner.vende as Auszug, %1 as Wert, buschlu.art as Art, buschlu.einheit as einheit "
                               "from bewohner join anteile on anteile.ONR = bewohner.ONR and anteile.KNR = bewohner.KNR "
                               "join buschlu on buschlu.ONR = bewohner.ONR and buschlu.NR = :NR where bewohner.ONR = :IONR%2 "
                               "order by bewohner.KNR")
                    .arg(wert, nurAktuelle ? QStringLiteral(" and bewohner.KNR - 100000 - bewohner.ENR * 100 = 0") : QString());
    else
        a.sql = QStringLiteral("select eigentuemer.KNR, eigadr.ename as Name, eigadr.evname as Vorname, eigentuemer.ezbeginn as Einzug, "
                               "eigentuemer.ezende as Auszug, %1 as Wert, euschlu.art as Art, euschlu.einheit as einheit "
                               "from eigentuemer join eigadr on eigadr.EIGNR = eigentuemer.EIGNR "
                               "join anteile on anteile.ONR = eigentuemer.ONR and anteile.KNR = eigentuemer.KNR "
                               "join euschlu on euschlu.ONR = eigentuemer.ONR and euschlu.NR = :NR where eigentuemer.ONR = :IONR%2 "
                               "order by eigentuemer.KNR")
                    .arg(wert, nurAktuelle ? QStringLiteral(" and eigentuemer.KNR - 200000 - eigentuemer.ENR * 100 = 0") : QString());
    a.parameter.insert(QStringLiteral("IONR"), onr);
    a.parameter.insert(QStringLiteral("NR"), schluessel);
    return a;
}

int personenTabelle(int schluessel)
{
    switch (schluessel) {
    case 2: case 51: return 1;
    case 48: case 98: return 2;
    case 49: case 99: return 3;
    default: return 0;
    }
}

std::vector<PxTZeile> pxtZeilen(const PxTKonto& konto, const std::vector<PxTPersonen>& personen, const QDate& periodeVon,
                                const QDate& periodeBis)
{
    std::vector<PxTZeile> r;
    QDate b = konto.beginn.isValid() ? konto.beginn : periodeVon;
    QDate e = konto.ende.isValid() ? konto.ende : QDate(2050, 1, 1);
    if (b > periodeBis || periodeVon > e)
        return r;
    b = std::max(b, periodeVon);
    e = std::min(e, periodeBis);
    for (size_t i = 0; i < personen.size(); ++i) {
        QDate von = personen[i].ab.isValid() ? personen[i].ab : b;
        QDate bis = i + 1 < personen.size() && personen[i + 1].ab.isValid() ? personen[i + 1].ab.addDays(-1) : QDate(2055, 1, 1);
        // A period that only touches the occupancy on its first or last day counts nothing.
        if (!(bis > b && von < e))
            continue;
        von = std::max(von, b);
        bis = std::min(bis, e);
        r.push_back({konto.enr, konto.knr, konto.name, von, bis, personen[i].anzahl, int(von.daysTo(bis)) + 1});
    }
    return r;
}

std::vector<PxTZeile> personenTage(Database& db, int onr, bool bewohner, int schluessel, const QDate& periodeVon,
                                   const QDate& periodeBis)
{
    std::vector<PxTKonto> konten;
    {
        Query q(db, bewohner ? QStringLiteral("select konten.KNR, konten.KBEZ, bewohner.VBEGINN, bewohner.VENDE, bewohner.ENR from konten "
                                              "join bewohner on bewohner.ONR = konten.ONR and bewohner.KNR = konten.KNR "
                                              "where konten.ONR = :IONR and konten.KNR > 99999 and konten.KNR < 200000 order by konten.KNR")
                             : QStringLiteral("select konten.KNR, konten.KBEZ, eigentuemer.EZBEGINN, eigentuemer.EZENDE, eigentuemer.ENR "
                                              "from konten join eigentuemer on eigentuemer.ONR = konten.ONR and eigentuemer.KNR = konten.KNR "
                                              "where konten.ONR = :IONR and konten.KNR > 199999 and konten.KNR < 300000 order by konten.KNR"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next())
            konten.push_back({q.value(4).toInt(), q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toDate()});
    }
    const int ptnr = personenTabelle(schluessel);
    const QString spalte = anteilSpalte(schluessel);
    std::vector<PxTZeile> r;
    for (const PxTKonto& k : konten) {
        std::vector<PxTPersonen> personen;
        if (ptnr > 0) {
            Query p(db, QStringLiteral("select AB, ANZ from PERSONEN where ONR = :IONR and KNR = :IKNR and PTNR = :PTNR order by AB"));
            p.bind(QStringLiteral("IONR"), onr);
            p.bind(QStringLiteral("IKNR"), k.knr);
            p.bind(QStringLiteral("PTNR"), ptnr);
            p.exec();
            while (p.next())
                personen.push_back({p.value(0).toDate(), p.value(1).toDouble()});
        } else if (!spalte.isEmpty()) {
            Query p(db, QStringLiteral("select %1 from ANTEILE where ONR = :IONR and KNR = :IKNR").arg(spalte));
            p.bind(QStringLiteral("IONR"), onr);
            p.bind(QStringLiteral("IKNR"), k.knr);
            p.exec();
            if (p.next())
                personen.push_back({k.beginn, p.value(0).toDouble()});
        }
        const std::vector<PxTZeile> z = pxtZeilen(k, personen, periodeVon, periodeBis);
        r.insert(r.end(), z.begin(), z.end());
    }
    return r;
}

}
