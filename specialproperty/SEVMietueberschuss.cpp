#include "specialproperty/SEVMietueberschuss.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVRegeln.h"

namespace domv::SEVMietueberschuss {

QString erzeugtText(int anzahl) { return QString::number(anzahl) + QStringLiteral(" Sollstellung(en) erzeugt."); }

QString erstelltText(int anzahl) { return QString::number(anzahl) + QStringLiteral(" Überweisung(en) erstellt."); }

double mindestbetrag(double eingestellt) { return eingestellt < 0 ? 0.0 : eingestellt; }

QString namensZusatz() { return QStringLiteral("MIETUEBERSCHUSS_"); }

double VertragsUeberschuss(Database& db, int onr, int sevknr, int garantieArt, const QDate& stichtag)
{
    // Income and expenses in one pass: a payout counts as soon as it exists, so
    // a surplus that became a payout item is never paid twice.
    Query& q = db.prepared(QStringLiteral(
        "select coalesce(sum(case when KNR=60 or (KNR=64 and STATUS=10) or (:GARANTIE=2 and KNR=62 and STATUS=10) "
        "then BETRAG else 0 end), 0), "
        "coalesce(sum(case when (KNR<60 and STATUS=10) or KNR=53 then BETRAG else 0 end), 0) "
        "from SEVMIETEN where ONR=:ONR and SEVKNR=:SEVKNR and BUCHDATUM<=:DT"));
    q.bind(QStringLiteral("GARANTIE"), garantieArt);
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("SEVKNR"), sevknr);
    q.bind(QStringLiteral("DT"), stichtag);
    q.exec();
    double einnahmen = 0.0, ausgaben = 0.0;
    if (q.next()) {
        einnahmen = q.value(0).toDouble();
        ausgaben = q.value(1).toDouble();
    }
    q.close();
    return Money::Round2(einnahmen - ausgaben);
}

void UeberschussBerechnen(Database& db, const QList<Vertrag>& vertraege, const QDate& stichtag)
{
    UnitOfWork uow(db);
    for (const Vertrag& v : vertraege)
        db.execute(QStringLiteral("update SEVERTRAG set UEBERSCHUSS=:U where ONR=:ONR and SEVKNR=:SEVKNR"),
                   {{QStringLiteral("U"), VertragsUeberschuss(db, v.onr, v.sevknr, v.garantieArt, stichtag)},
                    {QStringLiteral("ONR"), v.onr},
                    {QStringLiteral("SEVKNR"), v.sevknr}});
    uow.commit();
}

bool offeneSollstellungen(Database& db, const QList<int>& bankNummern)
{
    for (const int bank : bankNummern) {
        Query q(db, QStringLiteral("select first 1 BNR from SEV_SOLLSTELLUNGEN(' ', :IBANKNR, 0, 3, -1)"));
        q.bind(QStringLiteral("IBANKNR"), bank);
        q.exec();
        if (q.next())
            return true;
    }
    return false;
}

QString sollstellungsText(const QString& eigentuemerText)
{
    QString konto = eigentuemerText;
    if (!konto.isEmpty())
        konto[0] = u'S';
    return (QStringLiteral("Mietüberschuß  ") + konto).left(70);
}

void UeberschussSollstellungAnlegen(Database& db, const Auszahlung& a, const QDate& datum, int jahrMonat)
{
    db.execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, SEVKNR, KNR, SEVBANKNR, DATUM, BUCHDATUM, BETRAG, BELEGNR, TEXT, "
                              "JAHRMONAT, STATUS) values (:BNR, :ONR, :SEVKNR, 53, :SEVBANKNR, :DATUM, :DATUM, :BETRAG, :BELEGNR, "
                              ":TEXT, :JAHRMONAT, 4)"),
               {{QStringLiteral("BNR"), int(db.genId(QStringLiteral("SEVMIETEN_BNR_GEN")))},
                {QStringLiteral("ONR"), a.onr},
                {QStringLiteral("SEVKNR"), a.sevknr},
                {QStringLiteral("SEVBANKNR"), a.sevbanknr >= 0 ? QVariant(a.sevbanknr) : QVariant()},
                {QStringLiteral("DATUM"), datum},
                {QStringLiteral("BETRAG"), Money::Round2(a.betrag)},
                {QStringLiteral("BELEGNR"), a.belegnr + 1},
                {QStringLiteral("TEXT"), sollstellungsText(a.eigentuemerText)},
                {QStringLiteral("JAHRMONAT"), jahrMonat}});
}

bool auszuzahlen(double ueberschuss, double mindest)
{
    return Money::Round2(ueberschuss) > mindestbetrag(mindest);
}

int SollstellungenAnlegen(Database& db, const QList<Auszahlung>& liste, const QDate& stichtag, double mindest,
                          const std::function<void(int)>& fortschritt)
{
    const int jahrMonat = stichtag.year() * 100 + stichtag.month();
    UnitOfWork uow(db);
    int anzahl = 0;
    for (int i = 0; i < liste.size(); ++i) {
        if (fortschritt)
            fortschritt(i);
        const Auszahlung& a = liste[i];
        if (!auszuzahlen(a.betrag, mindest))
            continue;
        UeberschussSollstellungAnlegen(db, a, stichtag, jahrMonat);
        ++anzahl;
        db.execute(QStringLiteral("update severtrag set UEBERSCHUSS=-1,BELEGNR=:BELEGNR,LETZTAUSZAHLUNG=:DT where ONR=:ONR and "
                                  "SEVKNR=:SEVKNR"),
                   {{QStringLiteral("BELEGNR"), a.belegnr + 1},
                    {QStringLiteral("DT"), stichtag},
                    {QStringLiteral("ONR"), a.onr},
                    {QStringLiteral("SEVKNR"), a.sevknr}});
    }
    uow.commit();
    return anzahl;
}

}
