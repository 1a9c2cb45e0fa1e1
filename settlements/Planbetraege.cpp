#include "settlements/Planbetraege.h"

#include "accounting/Kontensalden.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cfenv>
#include <cmath>

namespace domv {

namespace {

const QString kEigentuemer = QStringLiteral("select KNR, KNRSTR, KBEZ, KWBRUTTOALT, RFREI1, KWBRUTTO, KKLASSE from KONTEN "
                                            "where ONR=:ONR and KKLASSE in (1, 19) and KKSTNR=1 and KBEW='N' order by KNR");
const QString kBewohner = QStringLiteral("select KNR, KNRSTR, KBEZ, KWBRUTTOALT, RFREI1, KWBRUTTO, KKLASSE from KONTEN "
                                         "where ONR=:ONR and KKLASSE in (1, 19) and KKSTNR<3 and KBEW='J' order by KNR");

std::optional<double> betrag(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

}

double Planbetraege::vorschlag(double a)
{
    a = Money::Round2(a);
    if (a == std::trunc(a))
        return a;
    // nearbyint rounds halves to the even number in the default rounding mode.
    const int alt = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(a);
    std::fesetround(alt);
    return r + 1.0;
}

double Planbetraege::erhoeht(double betrag, double prozent)
{
    const double x = betrag * (1.0 + prozent / 100.0);
    // 1000 × 1.03 must give 1030, not 1029 from the binary fraction.
    return std::trunc(Money::RoundTo(6, x));
}

void Planbetraege::neuBerechnen(int onr, const QDate& altVon, const QDate& altBis, bool wertstellung)
{
    Kontensalden salden(m_db);
    UnitOfWork uow(m_db);
    Query upd(m_db, QStringLiteral("update KONTEN set RFREI1=:A, KWBRUTTO=coalesce(KWBRUTTO, :P) where ONR=:ONR and KNR=:KNR"));
    for (const QString* sql : {&kBewohner, &kEigentuemer}) {
        struct Konto {
            int knr;
            int klasse;
        };
        QList<Konto> konten;
        {
            Query q(m_db, *sql);
            q.bind(QStringLiteral("ONR"), onr);
            q.exec();
            while (q.next())
                konten.append({q.value(0).toInt(), q.value(6).toInt()});
        }
        for (const Konto& k : konten) {
            double netto = 0.0;
            double a = salden.GetKontoSaldo(onr, k.knr, altVon, altBis, wertstellung, netto);
            if (k.klasse == 19)
                a = -a;
            a = Money::Round2(a);
            upd.bind({{QStringLiteral("A"), a}, {QStringLiteral("P"), vorschlag(a)}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), k.knr}});
            upd.exec();
        }
    }
    uow.commit();
}

QList<Planbetraege::Zeile> Planbetraege::zeilen(int onr, bool eigentuemer)
{
    QList<Zeile> z;
    Query q(m_db, eigentuemer ? kEigentuemer : kBewohner);
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        Zeile r;
        r.knr = q.value(0).toInt();
        r.knrStr = q.value(1).toString().trimmed();
        r.kbez = q.value(2).toString().trimmed();
        r.wiplAlt = betrag(q.value(3));
        r.kostenVorjahr = q.value(4).toDouble();
        r.wiplNeu = betrag(q.value(5));
        z.append(r);
    }
    return z;
}

void Planbetraege::setzen(int onr, int knr, std::optional<double> wert)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update KONTEN set KWBRUTTO=:B where ONR=:ONR and KNR=:KNR"),
                 {{QStringLiteral("B"), wert ? QVariant(Money::Round2(*wert)) : QVariant()}, {QStringLiteral("ONR"), onr},
                  {QStringLiteral("KNR"), knr}});
    uow.commit();
}

void Planbetraege::erhoehen(int onr, const QList<int>& knrs, double prozent)
{
    UnitOfWork uow(m_db);
    for (int knr : knrs) {
        const QVariant v = m_db.scalar(QStringLiteral("select KWBRUTTO from KONTEN where ONR=:ONR and KNR=:KNR"),
                                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
        if (v.isNull() || !v.isValid())
            continue; // nothing planned: nothing to raise
        m_db.execute(QStringLiteral("update KONTEN set KWBRUTTO=:B where ONR=:ONR and KNR=:KNR"),
                     {{QStringLiteral("B"), erhoeht(v.toDouble(), prozent)}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    }
    uow.commit();
}

}
