#include "receivables/Sammleransicht.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv::Sammleransicht {

namespace {

// Unsplit postings and the parts of split ones, as the two contents queries read them.
const QString kOffenePosten = QStringLiteral(
    "select B.DATUM, B.ONRSOLL, B.KSTRSOLL, B.KSTRHABEN, B.BELEGNR, B.TEXT, B.MWST, B.OPBETRAG, B.BNR from BUCHUNG B "
    "where B.LBNR=:LBNR and B.SPLITNR is null and B.OPBETRAG is not null "
    "union all "
    "select B.DATUM, B.ONRSOLL, B.KSTRSOLL, B.KSTRHABEN, B.BELEGNR, B.TEXT, B.MWST, S.OPBETRAG, B.BNR from BUCHUNG B "
    "join SPLITBUCH S on S.BNR = B.SPLITNR where B.LBNR=:LBNR and B.SPLITNR is not null and B.OPBETRAG is not null "
    "and B.BNR = B.SPLITNR "
    "order by 1, 2, 3");
const QString kZahlungen = QStringLiteral(
    "select B.DATUM, B.ONRHABEN, B.KSTRHABEN, B.KSTRSOLL, B.BELEGNR, B.TEXT, B.MWST, B.BETRAG, B.BNR from BUCHUNG B "
    "where B.LBNR=:LBNR and B.SPLITNR is null and B.OPBETRAG is null "
    "union all "
    "select B.DATUM, B.ONRHABEN, B.KSTRHABEN, B.KSTRSOLL, B.BELEGNR, B.TEXT, B.MWST, S.BETRAG, B.BNR from BUCHUNG B "
    "join SPLITBUCH S on S.BNR = B.SPLITNR where B.LBNR=:LBNR and B.SPLITNR is not null and B.OPBETRAG is null "
    "and B.BNR = B.SPLITNR "
    "order by 1, 2, 3");

}

std::optional<Kopf> lesen(Database& db, int lbnr)
{
    Query q(db, QStringLiteral("select LBNR, OPNR, DATUM, TEXT, BELEGNR, BANKNR, BETRAG, OPBETRAG, ONR from SLEVBUCH "
                               "where LBNR=:LIBNR"));
    q.bind(QStringLiteral("LIBNR"), lbnr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    Kopf k;
    k.lbnr = q.value(0).toInt();
    k.opnr = q.value(1).isNull() ? k.lbnr : q.value(1).toInt();
    k.datum = q.value(2).toDate();
    k.text = q.value(3).toString().trimmed();
    k.belegNr = q.value(4);
    k.bankNr = q.value(5).toInt();
    k.betrag = q.value(6).toDouble();
    k.opBetrag = q.value(7);
    k.onr = q.value(8);
    return k;
}

std::vector<Zeile> inhalt(Database& db, int lbnr, bool offenePosten)
{
    std::vector<Zeile> out;
    Query q(db, offenePosten ? kOffenePosten : kZahlungen);
    q.bind(QStringLiteral("LBNR"), lbnr);
    q.exec();
    while (q.next()) {
        Zeile z;
        z.datum = q.value(0).toDate();
        z.haus = q.value(1).toInt();
        z.konto = q.value(2).toString().trimmed();
        z.gegenkonto = q.value(3).toString().trimmed();
        z.belegNr = q.value(4);
        z.text = q.value(5).toString().trimmed();
        z.mwst = q.value(6).toDouble();
        z.betrag = q.value(7).toDouble();
        z.bnr = q.value(8).toInt();
        out.push_back(std::move(z));
    }
    return out;
}

std::vector<Zeile> inhalt(Database& db, const Kopf& k)
{
    return k.zahlung() ? inhalt(db, k.lbnr, false) : inhalt(db, k.opnr, true);
}

double summe(const std::vector<Zeile>& zeilen)
{
    double s = 0.0;
    for (const Zeile& z : zeilen)
        s = Money::Round2(s + z.betrag);
    return s;
}

QString mwstText(double prozent)
{
    if (prozent == 0.0)
        return {};
    return formatFloat(QStringLiteral("#.##"), prozent) + u'%';
}

void anpassen(Database& db, int lbnr, double summe)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update slevbuch set betrag=:betrag where lbnr=:lbnr"),
               {{QStringLiteral("betrag"), Money::Round2(summe)}, {QStringLiteral("lbnr"), lbnr}});
    uow.commit();
}

bool datumBelegAendern(Database& db, int lbnr, const QDate& altDatum, const QVariant& altBeleg, const QDate& datum,
                       int belegNr)
{
    if (datum == altDatum && !altBeleg.isNull() && altBeleg.toInt() == belegNr)
        return false;
    const SqlParams p{{QStringLiteral("DT"), datum}, {QStringLiteral("BELNR"), belegNr}, {QStringLiteral("ILBNR"), lbnr}};
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update buchung set Datum=:DT, BELEGNR=:BELNR where LBNR=:ILBNR"), p);
    db.execute(QStringLiteral("update slevbuch set Datum=:DT, BELEGNR=:BELNR where LBNR=:ILBNR"), p);
    uow.commit();
    return true;
}

int sammlerDerBuchung(Database& db, int bnr)
{
    return db.scalar(QStringLiteral("select LBNR from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), bnr}}).toInt();
}

}
