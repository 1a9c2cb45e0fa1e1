#include "settlements/Abrechnungsauswahl.h"
#include "settlements/Abrechnungsausgabe.h"

#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Beteiligtenwechsel.h"
#include "settlements/Personenanteile.h"
#include <algorithm>

namespace domv {

namespace {

QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

bool ja(const QVariant& v)
{
    return v.toString().trimmed() == QLatin1String("J");
}

}

Abrechnungsauswahl::Abrechnungsauswahl(Database& db)
    : m_db(db)
{
}

QString Abrechnungsauswahl::sendeZusatz(int sendenAn, const QString& email, bool emailJa, const QString& fax, bool faxJa)
{
    const QString mail = email.trimmed();
    const QString nummer = fax.trimmed();
    const bool mailGeht = emailJa && !mail.isEmpty();
    const bool faxGeht = faxJa && !nummer.isEmpty();
    const QString mailZusatz = QStringLiteral(" <") + mail + u'>';
    const QString faxZusatz = QStringLiteral(" <Fax: ") + nummer + u'>';
    switch (sendenAn) {
    case 1:
        return mailGeht ? mailZusatz : QString();
    case 2:
        return faxGeht ? faxZusatz : QString();
    case 3:
        return mailGeht ? mailZusatz : faxGeht ? faxZusatz : QString();
    case 4:
        // The e-mail fallback follows the name without a blank.
        return faxGeht ? faxZusatz : mailGeht ? QStringLiteral("<") + mail + u'>' : QString();
    default:
        return {};
    }
}

Abrechnungsauswahl::Zaehler Abrechnungsauswahl::zaehlen(const QStringList& ziel)
{
    Zaehler z;
    for (const QString& zeile : ziel) {
        switch (Abrechnungsausgabe::kanalDerZeile(zeile)) {
        case Abrechnungsausgabe::Fax:
            ++z.fax;
            break;
        case Abrechnungsausgabe::EMail:
            ++z.email;
            break;
        default:
            ++z.drucken;
        }
    }
    return z;
}

int Abrechnungsauswahl::kontoDerZeile(const QString& zeile)
{
    return TVars::KNRStrToDigits(zeile.left(8)).toInt();
}

void Abrechnungsauswahl::auswahlBehalten(QStringList& quelle, QStringList& ziel, const QStringList& vorher)
{
    // A line's person: its account and, behind the two tabs, the owner person of a co-owner.
    const auto person = [](const QString& zeile) {
        const qsizetype tab = zeile.indexOf(QStringLiteral("\t\t"));
        return QString::number(kontoDerZeile(zeile)) + u'|' + (tab < 0 ? QString() : zeile.mid(tab + 2));
    };
    QStringList gewaehlt;
    for (const QString& z : vorher)
        gewaehlt << person(z);
    QStringList alle = ziel + quelle;
    QList<std::pair<qsizetype, QString>> neuZiel;
    QStringList neuQuelle;
    for (const QString& z : std::as_const(alle)) {
        const qsizetype i = gewaehlt.indexOf(person(z));
        if (i >= 0)
            neuZiel.append({i, z});
        else
            neuQuelle << z;
    }
    std::stable_sort(neuZiel.begin(), neuZiel.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ziel.clear();
    for (const auto& [i, z] : neuZiel)
        ziel << z;
    quelle = neuQuelle;
}

bool Abrechnungsauswahl::fuellen(int onr, const Parameter& p)
{
    quelle.clear();
    ziel.clear();
    probleme.clear();
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update konten set KAbrechnen = NULL where ONR=:IONR"), {{QStringLiteral("IONR"), onr}});
    const bool eigentuemer = p.art == 2 || p.art == 3 || p.art == 4 || p.art == 5 || (p.art == 10 && p.objektArt == 1);
    markieren(onr, p, eigentuemer, true);
    personenArt = eigentuemer ? 8 : 7;
    if (p.art == 2 || p.art == 5 || (p.art == 3 && p.objektArt != 1)) {
        markieren(onr, p, false, false);
        personenArt = 9;
    }
    uow.commit();
    if (quelle.isEmpty() && ziel.isEmpty())
        return false;
    if (p.art != 4 && p.art != 5)
        lueckenPruefen(onr, p);
    return true;
}

void Abrechnungsauswahl::markieren(int onr, const Parameter& p, bool eigentuemer, bool auflisten)
{
    const bool wipl = p.art == 4 || p.art == 5;
    const QString sql = eigentuemer
        ? QStringLiteral("select k.KNR, k.KNRSTR, k.KBEZ, e.EZBEGINN as VON, e.EZENDE as BIS, e.EIGNR, e.EIGNR2, e.EIGNR3, e.EIGNR4, "
                         "e.EIGNR5, e.EIGENNUTZER, a.EFAX as FAX, a.EEMAIL as EMAIL, a.EMAIL_JA, a.FAX_JA "
                         "from konten k join eigentuemer e on e.ONR=k.ONR and e.KNR=k.KNR left join eigadr a on a.EIGNR=e.EIGNR "
                         "where k.ONR=:IONR and k.KNR>=200000 and k.KNR<=299999 order by k.KNR")
        : QStringLiteral("select k.KNR, k.KNRSTR, k.KBEZ, b.VBEGINN as VON, b.VENDE as BIS, b.BFAX as FAX, b.BEMAIL as EMAIL, "
                         "b.EMAIL_JA, b.FAX_JA from konten k join bewohner b on b.ONR=k.ONR and b.KNR=k.KNR "
                         "where k.ONR=:IONR and k.KNR>=100000 and k.KNR<=199999 order by k.KNR");
    struct Zeile {
        int knr;
        QString knrStr, kbez, fax, email;
        bool emailJa, faxJa;
        QDate von, bis;
        int eignr = 0;
        QList<int> miteigentuemer;
        QString eigennutzer;
    };
    QList<Zeile> zeilen;
    {
        Query q(m_db, sql);
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next()) {
            Zeile z;
            z.knr = q.value(QStringLiteral("KNR")).toInt();
            z.knrStr = q.value(QStringLiteral("KNRSTR")).toString();
            z.kbez = q.value(QStringLiteral("KBEZ")).toString();
            z.fax = q.value(QStringLiteral("FAX")).toString();
            z.email = q.value(QStringLiteral("EMAIL")).toString();
            z.emailJa = ja(q.value(QStringLiteral("EMAIL_JA")));
            z.faxJa = ja(q.value(QStringLiteral("FAX_JA")));
            z.von = q.value(QStringLiteral("VON")).toDate();
            z.bis = q.value(QStringLiteral("BIS")).toDate();
            if (eigentuemer) {
                z.eignr = q.value(QStringLiteral("EIGNR")).toInt();
                for (const char* f : {"EIGNR2", "EIGNR3", "EIGNR4", "EIGNR5"}) {
                    const QVariant v = q.value(QString::fromLatin1(f));
                    if (!v.isNull() && v.toInt() > 0)
                        z.miteigentuemer << v.toInt();
                }
                z.eigennutzer = q.value(QStringLiteral("EIGENNUTZER")).toString().trimmed();
            }
            zeilen << z;
        }
    }

    Query mark(m_db, QStringLiteral("update konten set KAbrechnen=:KABR, IhrAbrVon=:DT1, IhrAbrBis=:DT2 where ONR=:IONR and KNR=:IKNR"));
    for (Zeile& z : zeilen) {
        const bool frueher = z.knr % 100 != 0;
        const bool altesJahr = wipl && frueher;
        QDate von = z.von, bis = z.bis;
        int tage = 0;
        if (!TMain_DM::OverlapDays(von, bis, altesJahr ? p.altVon : p.abrVon, altesJahr ? p.altBis : p.abrBis, tage))
            continue;
        mark.bind(QStringLiteral("KABR"), altesJahr ? 3 : 1);
        mark.bind(QStringLiteral("DT1"), wipl ? p.abrVon : von);
        mark.bind(QStringLiteral("DT2"), wipl ? p.abrBis : bis);
        mark.bind(QStringLiteral("IONR"), onr);
        mark.bind(QStringLiteral("IKNR"), z.knr);
        mark.exec();
        if (!auflisten || altesJahr)
            continue;

        QString zeile = z.knrStr + u' ' + z.kbez + sendeZusatz(p.sendenAn, z.email, z.emailJa, z.fax, z.faxJa);
        if (eigentuemer && !z.miteigentuemer.isEmpty())
            zeile += QStringLiteral("\t\t") + QString::number(z.eignr);
        bool zumZiel = false;
        if (p.auswahl == 1 && p.art == 2)
            zumZiel = z.eigennutzer == QLatin1String("N");
        else if (p.auswahl == 1 && p.art == 3)
            zumZiel = z.eigennutzer == QLatin1String("J");
        (zumZiel ? ziel : quelle) << zeile;

        for (int nr : z.miteigentuemer) {
            Query a(m_db, QStringLiteral("select ENAME, EVNAME, EEMAIL, EFAX, EMAIL_JA, FAX_JA from eigadr where EIGNR=:NR"));
            a.bind(QStringLiteral("NR"), nr);
            a.exec();
            if (!a.next())
                continue;
            quelle << z.knrStr + u' ' + a.value(QStringLiteral("ENAME")).toString() + QStringLiteral(", ")
                    + a.value(QStringLiteral("EVNAME")).toString()
                    + sendeZusatz(p.sendenAn, a.value(QStringLiteral("EEMAIL")).toString(), ja(a.value(QStringLiteral("EMAIL_JA"))),
                                  a.value(QStringLiteral("EFAX")).toString(), ja(a.value(QStringLiteral("FAX_JA"))))
                    + QStringLiteral("\t\t") + QString::number(nr);
        }
    }
}

QStringList Abrechnungsauswahl::analyseZeilen(Database& db, int onr, bool eigentuemer, const QList<int>& einheiten, int sendenAn)
{
    QStringList r;
    Query q(db, eigentuemer ? QStringLiteral("select k.KNRSTR, k.KBEZ, a.EFAX as FAX, a.EEMAIL as EMAIL, a.EMAIL_JA, a.FAX_JA "
                                             "from konten k join eigentuemer e on e.ONR=k.ONR and e.KNR=k.KNR "
                                             "left join eigadr a on a.EIGNR=e.EIGNR where k.ONR=:IONR and k.KNR=:IKNR")
                            : QStringLiteral("select k.KNRSTR, k.KBEZ, b.BFAX as FAX, b.BEMAIL as EMAIL, b.EMAIL_JA, b.FAX_JA "
                                             "from konten k join bewohner b on b.ONR=k.ONR and b.KNR=k.KNR "
                                             "where k.ONR=:IONR and k.KNR=:IKNR"));
    for (int enr : einheiten) {
        q.bind(QStringLiteral("IONR"), onr);
        q.bind(QStringLiteral("IKNR"), enr * 100 + (eigentuemer ? 200000 : 100000));
        q.exec();
        if (!q.next())
            continue;
        r << q.value(QStringLiteral("KNRSTR")).toString() + u' ' + q.value(QStringLiteral("KBEZ")).toString()
                + sendeZusatz(sendenAn, q.value(QStringLiteral("EMAIL")).toString(), ja(q.value(QStringLiteral("EMAIL_JA"))),
                              q.value(QStringLiteral("FAX")).toString(), ja(q.value(QStringLiteral("FAX_JA"))));
    }
    return r;
}

QList<Abrechnungsauswahl::Problem> Abrechnungsauswahl::luecken(const QList<Belegung>& unit, const QDate& abrVon, const QDate& abrBis)
{
    QList<Problem> r;
    if (unit.isEmpty())
        return r;
    auto melden = [&](const QDate& von, const QDate& bis, const Belegung& b) {
        const qint64 tage = von.daysTo(bis) + 1;
        Problem pr;
        pr.zeile = datum(von) + QStringLiteral(" - ") + datum(bis) + QStringLiteral(" Lücke: ") + QStringLiteral("%1").arg(tage, 3, 10, QLatin1Char('0'))
            + QStringLiteral(" Tag(e). ") + datum(b.von) + QStringLiteral(" - ") + datum(b.bis) + u' ' + b.text;
        pr.personText = b.text;
        pr.von = von;
        pr.bis = bis;
        r << pr;
    };
    if (abrVon < unit.first().von)
        melden(abrVon, unit.first().von.addDays(-1), unit.first());
    // The row that covers the unit longest so far: a short occupancy inside a
    // longer one leaves no gap after it.
    int bisher = 0;
    for (int i = 1; i < unit.size(); ++i) {
        const Belegung& vorher = unit[bisher];
        const Belegung& naechste = unit[i];
        if (vorher.bis.daysTo(naechste.von) > 1) {
            melden(vorher.bis.addDays(1), naechste.von.addDays(-1), vorher);
            melden(vorher.bis.addDays(1), naechste.von.addDays(-1), naechste);
        }
        if (naechste.bis > vorher.bis)
            bisher = i;
    }
    if (unit[bisher].bis < abrBis)
        melden(unit[bisher].bis.addDays(1), abrBis, unit[bisher]);
    return r;
}

void Abrechnungsauswahl::lueckenPruefen(int onr, const Parameter& p)
{
    Query q(m_db, QStringLiteral("select onr, enr, knr, knrstr, kbez, ihrabrvon, ihrabrbis from konten where onr=:ionr and kabrechnen=1 "
                                 "order by onr, enr, ihrabrvon"));
    q.bind(QStringLiteral("ionr"), onr);
    q.exec();
    QList<Belegung> unit;
    QVariant enr;
    bool erste = true;
    while (q.next()) {
        const QVariant e = q.value(QStringLiteral("ENR"));
        if (!erste && e != enr) {
            probleme << luecken(unit, p.abrVon, p.abrBis);
            unit.clear();
        }
        erste = false;
        enr = e;
        unit << Belegung{q.value(QStringLiteral("KNRSTR")).toString() + u' ' + q.value(QStringLiteral("KBEZ")).toString(),
                         q.value(QStringLiteral("IHRABRVON")).toDate(), q.value(QStringLiteral("IHRABRBIS")).toDate()};
    }
    probleme << luecken(unit, p.abrVon, p.abrBis);
}

void Abrechnungsauswahl::zeitraumSpeichern(Database& db, int onr, int knr, const QDate& von, const QDate& bis)
{
    UnitOfWork uow(db);
    const SqlParams w{{QStringLiteral("IONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("VON"), von},
                      {QStringLiteral("BIS"), bis.isValid() ? QVariant(bis) : QVariant(QMetaType(QMetaType::QDate))}};
    if (knr > 199999)
        db.execute(QStringLiteral("update eigentuemer set ezbeginn=:VON, ezende=:BIS where onr=:IONR and knr=:KNR"), w);
    else
        db.execute(QStringLiteral("update bewohner set vbeginn=:VON, vende=:BIS where onr=:IONR and knr=:KNR"), w);
    uow.commit();
}

std::pair<QDate, QDate> Abrechnungsauswahl::gespeicherterZeitraum(Database& db, int onr, int knr)
{
    Query q(db, knr > 199999 ? QStringLiteral("select ezbeginn as VON, ezende as BIS from eigentuemer where onr=:IONR and knr=:KNR")
                             : QStringLiteral("select vbeginn as VON, vende as BIS from bewohner where onr=:IONR and knr=:KNR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    if (!q.next())
        return {};
    return {q.value(QStringLiteral("VON")).toDate(), q.value(QStringLiteral("BIS")).toDate()};
}

QString CreateVacancyAccounts(Database& db, int onr, int knr, const QDate& gapVon, const QDate& gapBis)
{
    bool frueher = false;
    int enr = 0;
    TVars::SplitPersonKNR(knr, frueher, enr);
    const bool bewohner = knr < 200000;
    const int basis = (bewohner ? 100000 : 200000) + enr * 100;
    UnitOfWork uow(db);
    const std::optional<int> neu = Beteiligtenwechsel::fruehereNummer(db, onr, basis);
    if (!neu)
        throw DbError(kMsgKeineFreieKontonummer);
    const int nr = *neu;
    const SqlParams k{{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), nr}, {QStringLiteral("IENR"), enr},
                      {QStringLiteral("KS"), TVars::KNRToStr(nr)}};
    db.execute(bewohner ? QStringLiteral("insert into konten (ONR, KNR, ENR, KKLASSE, KBEZ, KKSTNR, KBEW, KUST, KNRSTR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                         "values (:IONR, :IKNR, :IENR, 60, 'Leerstand', 1, 'J', 0, :KS, 0, 0, 0)")
                        : QStringLiteral("insert into konten (ONR, KNR, ENR, KKLASSE, KBEZ, KKSTNR, KBEW, KUST, KNRSTR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                         "values (:IONR, :IKNR, :IENR, 62, 'Unbelegt', 1, 'N', 0, :KS, 0, 0, 0)"),
               k);
    SqlParams r{{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), nr}, {QStringLiteral("ENR"), enr},
                {QStringLiteral("ID"), db.genId(QStringLiteral("BEW_EIG_ID_GEN"))}, {QStringLiteral("VON"), gapVon}, {QStringLiteral("BIS"), gapBis}};
    if (bewohner)
        db.execute(QStringLiteral("insert into bewohner (ONR, ENR, KNR, ID, BNAME, VBEGINN, VENDE, BEWSTATUS, STAFFEL, BLASTJA, BMAHNSPERRE, "
                                  "BMWSTAUSW, Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8) values (:ONR, :ENR, :KNR, :ID, 'Leerstand', :VON, :BIS, 1, "
                                  "'N', 'N', 'N', 'N', 0, 0, 0, 0, 0, 0, 0, 0)"),
                   r);
    else
        db.execute(QStringLiteral("insert into eigentuemer (ONR, ENR, KNR, ID, EIGNR, USTID, RECHNR, EZBEGINN, EZENDE, ELASTJA, EMAHNSPERRE, "
                                  "EMWSTAUSW, Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8) values (:ONR, :ENR, :KNR, :ID, -1, NULL, 0, :VON, :BIS, "
                                  "'N', 'N', 'N', 0, 0, 0, 0, 0, 0, 0, 0)"),
                   r);
    // The gap bears its time share of the unit's costs: the unit's current per-day
    // and fixed-amount shares (the person keys count persons, and a vacancy has none;
    // the proportional shares the run copies to every former account of the unit).
    QStringList setzen;
    {
        Query keys(db, bewohner ? QStringLiteral("select NR, ART from BUSCHLU where ONR=:ONR and NR between 1 and 49 order by NR")
                                : QStringLiteral("select NR, ART from EUSCHLU where ONR=:ONR and NR between 50 and 99 order by NR"));
        keys.bind(QStringLiteral("ONR"), onr);
        keys.exec();
        while (keys.next()) {
            const int n = keys.value(0).toInt();
            const int art = keys.value(1).toInt();
            if ((art == 2 && !Personenanteile::istPersonenSchluessel(n)) || art == 3)
                setzen << QStringLiteral("S%1 = (select a.S%1 from ANTEILE a where a.ONR = ANTEILE.ONR and a.KNR = :AKTUELL)").arg(n);
        }
    }
    if (!setzen.isEmpty())
        db.execute(QStringLiteral("update ANTEILE set ") + setzen.join(QStringLiteral(", "))
                       + QStringLiteral(" where ONR=:ONR and KNR=:KNR and exists (select 1 from ANTEILE a where a.ONR=:ONR and a.KNR=:AKTUELL)"),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), nr}, {QStringLiteral("AKTUELL"), basis}});
    uow.commit();
    return TVars::KNRToStr(nr);
}

}
