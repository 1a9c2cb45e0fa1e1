/*
 * Loads the bank overview, financial status, open items, account statement and payment overview.
 * The loaders that fill a Dataset share one path: close it, set its parameters, open it, read all
 * rows for the totals and go back to the first row, so the caller gets an open list at its start.
 * Old balances are worked out apart from the rows and added to their sums, except in the bank
 * overview, where the procedure receives the old balance and the last row holds the totals.
 */
#include "reports/Kontolisten.h"

#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/PaymentOverview.h"
#include "reports/Listendaten.h"
#include "reports/Zahlungsuebersichtsdaten.h"

#include <cmath>

namespace domv::Kontolisten {

namespace {

// Outer bounds for periods: the old balance of a statement is summed from the first, and the
// second serves to open a list without rows.
const QDate kFruehestens(1900, 1, 1);
const QDate kSpaetestens(4000, 1, 1);

QString jn(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

// Sums fields over every row of an open dataset (the rest of a paged list is read first).
std::vector<double> summen(Dataset& ds, const QStringList& felder)
{
    ds.fetchAll();
    std::vector<double> s(felder.size(), 0.0);
    std::vector<int> idx;
    for (const QString& f : felder)
        idx.push_back(ds.fieldIndex(f));
    // A field missing from the dataset is skipped and its sum stays 0, so the result keeps the
    // order and length of felder.
    for (int r = 0; r < ds.recordCount(); ++r)
        for (size_t i = 0; i < idx.size(); ++i)
            if (idx[i] >= 0)
                s[i] += ds.value(r, idx[i]).toDouble();
    for (double& x : s)
        x = Money::Round2(x);
    return s;
}

// The threshold of "OP´s kleiner" as a number; 0 when the text is none.
double schwelleWert(const QString& text)
{
    // German notation: the dots are grouping and go first, then the comma becomes the decimal
    // point, so "1.234,50" gives 1234.5.
    QString t = text.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The caller takes 0 as no threshold, so a negative amount or unreadable text switches the
    // filter off.
    return ok && v > 0 ? v : 0.0;
}

} // namespace

// Both callers treat the date as exclusive: the bank overview passes its first day, the financial
// status the day after the chosen one.
double bankSaldoAlt(Database& db, int bank, const QDate& bis)
{
    return db.scalar(QStringLiteral("select SALDO from BANKSALDO_ALT(:IGKONTO, :DTBIS)"),
                     {{QStringLiteral("IGKONTO"), bank}, {QStringLiteral("DTBIS"), bis}})
        .toDouble();
}

QString seitenText(double betrag)
{
    // The side letter replaces the sign: -1234.5 is formatted without its minus and marked S,
    // while zero counts as H.
    return formatFloat(betrag >= 0 ? QStringLiteral("#,##0.00 H") : QStringLiteral("#,##0.00 S"), std::fabs(betrag));
}

Bankuebersicht ladeBankuebersicht(Listendaten& d, int bank, const QDate& von, const QDate& bis, bool ganzerZeitraum)
{
    Bankuebersicht e;
    // Over the whole period nothing precedes the list, so the old balance is 0 without a query.
    e.saldoAlt = ganzerZeitraum ? 0.0 : bankSaldoAlt(d.BankSaldoAltProcIBQuery.database(), bank, von);
    Dataset& ds = d.UebersichtBankkontoProcIBQuery;
    ds.close();
    ds.setParam(QStringLiteral("IGKONTO"), bank);
    ds.setParam(QStringLiteral("DTVON"), von);
    ds.setParam(QStringLiteral("DTBIS"), bis);
    ds.setParam(QStringLiteral("ISORT"), 0);
    // The procedure needs the old balance for KONTOSTAND, hence it is determined before the list
    // opens.
    ds.setParam(QStringLiteral("IALTSALDO"), e.saldoAlt);
    ds.setFetchInPages(ersteSeite);
    ds.open();
    // The totals are those of the last row.
    ds.fetchAll();
    e.zeilen = ds.recordCount();
    if (e.zeilen > 0) {
        e.umsatz = ds.value(e.zeilen - 1, QStringLiteral("UMSATZ")).toDouble();
        e.neuerSaldo = ds.value(e.zeilen - 1, QStringLiteral("KONTOSTAND")).toDouble();
        ds.first();
    } else {
        e.neuerSaldo = e.saldoAlt;
    }
    return e;
}

Finanzstatus ladeFinanzstatus(Database& db, int onr, bool alleVerwalter, int verwNr, const QDate& datum)
{
    Finanzstatus f;
    QString sql = QStringLiteral("select NR, BEZEICHNUNG, KURZBEZ, BLZ, KONTO, INHABER from BANKEN");
    SqlParams p;
    // A house takes precedence over the administrator. The subselects keep a bank used by several
    // houses to one row, where a join would repeat it and count its balance twice.
    if (onr > 0) {
        sql += QStringLiteral(" where NR in (select BANKNR from OBJBANKEN where ONR = :ONR)");
        p.insert(QStringLiteral("ONR"), onr);
    } else if (!alleVerwalter) {
        sql += QStringLiteral(" where NR in (select OB.BANKNR from OBJBANKEN OB join OBJEKTE O on O.ONR = OB.ONR "
                              "where O.VERWNR = :VERWNR)");
        p.insert(QStringLiteral("VERWNR"), verwNr);
    }
    sql += QStringLiteral(" order by BLZ, KONTO");
    Query q(db, sql);
    q.bind(p);
    q.exec();
    // Prepared once and run again with a new IBNR for each bank.
    Query haeuser(db, QStringLiteral("select ONR from OBJBANKEN where BANKNR = :IBNR order by ONR"));
    // The postings of the chosen day count.
    const QDate stichtag = datum.addDays(1);
    while (q.next()) {
        FinanzstatusZeile z;
        z.nr = q.value(0).toInt();
        z.bezeichnung = q.value(1).toString();
        z.kurzBez = q.value(2).toString();
        z.blz = q.value(3).toString();
        z.konto = q.value(4).toString();
        z.inhaber = q.value(5).toString();
        haeuser.bind(QStringLiteral("IBNR"), z.nr);
        haeuser.exec();
        QStringList onrs;
        while (haeuser.next())
            onrs << formatFloat(QStringLiteral("000"), haeuser.value(0).toInt());
        z.objekte = onrs.join(u',');
        z.kontostand = bankSaldoAlt(db, z.nr, stichtag);
        z.kontostandText = seitenText(z.kontostand);
        f.summe += z.kontostand;
        f.zeilen.push_back(std::move(z));
    }
    f.summe = Money::Round2(f.summe);
    return f;
}

OPSummen ladeOPListe(Dataset& ds, const OPOptionen& o)
{
    QString sql = QStringLiteral("select * from OFFENE_POSTEN_LISTE(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS)\n"
                                 "where ISDEBITOR = :ISDEBITOR");
    ds.close();
    ds.clearParams();
    // The condition and its parameter are added together, so the statement never has a placeholder
    // without a value. Only items above the amount stay.
    const double schwelle = o.schwelleAn ? schwelleWert(o.schwelle) : 0.0;
    if (schwelle > 0) {
        sql += QStringLiteral("\nand OPBETRAG > :OPKLEINER");
        ds.setParam(QStringLiteral("OPKLEINER"), schwelle);
    }
    if (!o.alleVerwalter) {
        sql += QStringLiteral("\nand ONR in (select ONR from OBJEKTE where VERWNR = :VERWNR)");
        ds.setParam(QStringLiteral("VERWNR"), o.verwNr);
    }
    sql += QStringLiteral("\norder by ONR, KNR, DATUM, BELEGNR");
    ds.setSelectSql(sql);
    ds.setParam(QStringLiteral("ISDEBITOR"), o.debitoren ? 1 : 2);
    // IONR -1 stands for all houses. For debtors the chosen account range is then replaced by 0 to
    // 999999, while creditors keep theirs.
    if (o.alleHaeuser) {
        ds.setParam(QStringLiteral("IONR"), -1);
        ds.setParam(QStringLiteral("KNRVON"), o.debitoren ? 0 : o.knrVon);
        ds.setParam(QStringLiteral("KNRBIS"), o.debitoren ? 999999 : o.knrBis);
    } else {
        ds.setParam(QStringLiteral("IONR"), o.onr);
        ds.setParam(QStringLiteral("KNRVON"), o.knrVon);
        ds.setParam(QStringLiteral("KNRBIS"), o.knrBis);
    }
    ds.setParam(QStringLiteral("DTVON"), o.von);
    ds.setParam(QStringLiteral("DTBIS"), o.bis);
    ds.setFetchInPages(ersteSeite);
    ds.open();
    const auto s = summen(ds, {QStringLiteral("OPGESBETRAG"), QStringLiteral("ZAHLUNG"), QStringLiteral("OPBETRAG")});
    ds.first();
    return {s[0], s[1], s[2]};
}

Kontoart kontoart(Database& db, int onr, int knr)
{
    Kontoart a;
    // Descending order puts the house's own row before that of house 0, which serves as fallback.
    Query q(db, QStringLiteral("select KKLASSE, KKSTNR from KONTEN where (ONR = :ONR or ONR = 0) and KNR = :KNR order by ONR desc"));
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    q.exec();
    if (q.next()) {
        a.klasse = q.value(0).toInt();
        a.kkstnr = q.value(1).toInt();
    }
    a.nichtUmlegenZeigen = a.klasse == 1 && a.kkstnr < 3;
    a.sollstellungenAngeboten = a.klasse >= 60 && a.klasse <= 109;
    // Class 27 offers all houses only for numbers above 999: account 1000 does, 999 doesn't.
    a.alleObjekteAngeboten = a.klasse == 1 || a.klasse == 19 || a.klasse == 24 || (a.klasse == 27 && knr > 999);
    return a;
}

namespace {

// The statement's select with its conditions; every value is a bound parameter.
QString kontoauszugSql(const KontoauszugOptionen& o, bool alle, bool nurHaus)
{
    QString sql = QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM)");
    QStringList wo;
    // The comparison of both dates applies only when sorting by value date; wUngleichB alone has
    // no effect.
    if (o.wDatum && o.wUngleichB)
        wo << QStringLiteral("DATUM <> WDATUM");
    if (nurHaus)
        wo << QStringLiteral("ONR = :HAUS");
    if (!wo.isEmpty())
        sql += QStringLiteral("\nwhere ") + wo.join(QStringLiteral(" and "));
    const QString datum = o.wDatum ? QStringLiteral("WDATUM") : QStringLiteral("DATUM");
    // Over all houses the rows are grouped by house first; BELEGNR and BNR settle the order within
    // a day.
    sql += QStringLiteral("\norder by ") + (alle ? QStringLiteral("ONR, ") : QString()) + datum + QStringLiteral(", BELEGNR, BNR");
    return sql;
}

void kontoauszugParameter(Dataset& ds, const KontoauszugOptionen& o, bool alle, bool nurHaus, const QDate& von, const QDate& bis)
{
    ds.clearParams();
    // The negative house number asks the procedure for all houses.
    ds.setParam(QStringLiteral("IONR"), alle ? -o.onr : o.onr);
    ds.setParam(QStringLiteral("IKNR"), o.knr);
    ds.setParam(QStringLiteral("DTVON"), von);
    ds.setParam(QStringLiteral("DTBIS"), bis);
    ds.setParam(QStringLiteral("BSOLL"), jn(o.sollstellungen));
    ds.setParam(QStringLiteral("BWDATUM"), jn(o.wDatum));
    // HAUS exists only if kontoauszugSql() wrote its condition, so both functions must get the
    // same nurHaus.
    if (nurHaus)
        ds.setParam(QStringLiteral("HAUS"), o.onr);
}

} // namespace

Kontoauszug ladeKontoauszug(Dataset& ds, Database& db, const KontoauszugOptionen& o)
{
    Kontoauszug k;
    k.art = kontoart(db, o.onr, o.knr);
    // The wish for all houses counts only if the account kind offers it; k reports which of the
    // two applied.
    k.alleObjekte = o.alleObjekte && k.art.alleObjekteAngeboten;
    // A creditor account is shared by all houses: without "Alle Objekte" only the shown house's postings.
    const bool nurHaus = k.art.klasse == 71 && !k.alleObjekte;
    ds.close();
    ds.setSelectSql(kontoauszugSql(o, k.alleObjekte, nurHaus));
    kontoauszugParameter(ds, o, k.alleObjekte, nurHaus, o.von, o.bis);
    ds.setFetchInPages(ersteSeite);
    ds.open();
    k.bewegung = summen(ds, {QStringLiteral("BETRAG")})[0];
    ds.first();
    // Over all houses no old balance is worked out, and a start on or before kFruehestens leaves
    // no earlier period to read.
    if (!k.alleObjekte && o.saldoAltAuswerten && o.von.isValid() && o.von > kFruehestens) {
        // A dataset of its own, so the rows shown in ds stay in place. It uses the same conditions
        // and ends on the day before o.von, so no posting falls into both sums.
        Dataset vorher(db, QStringLiteral("KontoauszugVorher"), kontoauszugSql(o, false, nurHaus));
        kontoauszugParameter(vorher, o, false, nurHaus, kFruehestens, o.von.addDays(-1));
        vorher.open();
        k.saldoAlt = summen(vorher, {QStringLiteral("BETRAG")})[0];
    }
    k.neuerSaldo = Money::Round2(k.saldoAlt + k.bewegung);
    return k;
}

Zahlungsuebersicht ladeZahlungsuebersicht(Dataset& ds, Database& db, const ZahlungsuebersichtOptionen& o)
{
    Zahlungsuebersicht z;
    const QString bdatum = jn(o.datumZahlung);
    const report::PaymentOverviewSource quelle = zahlungsuebersichtQuelle(db, o.onr, o.knr, bdatum);
    // Both modes open the list through this lambda, so the sums and period in z match what the
    // list shows.
    auto oeffnen = [&](const QDate& von, const QDate& bis) {
        ds.close();
        ds.setParam(QStringLiteral("ONR"), o.onr);
        ds.setParam(QStringLiteral("KNR"), o.knr);
        ds.setParam(QStringLiteral("DTVON"), von);
        ds.setParam(QStringLiteral("DTBIS"), bis);
        ds.setParam(QStringLiteral("BDATUM"), bdatum);
        ds.setFetchInPages(ersteSeite);
        ds.open();
        const auto s = summen(ds, {QStringLiteral("BETRAGS"), QStringLiteral("BETRAGH")});
        z.summeSoll = s[0];
        z.summeZahlung = s[1];
        ds.first();
        z.von = von;
        z.bis = bis;
    };
    if (o.seitSaldoNegativ) {
        // The period rule of the printed payment overview: the current debt since it arose.
        const report::PaymentOverview p = report::computePaymentOverview(quelle, 0, o.von, o.heute, QString());
        if (p.rows.rowCount() == 0) {
            // No rows means no current debt: the far-off period leaves the list open but without
            // entries.
            oeffnen(kSpaetestens, kSpaetestens);
            z.ausgeglichen = true;
            z.saldoAlt = 0;
        } else {
            // The first row may hold only a payment; its date then starts the period.
            const QDate start = p.rows.value(0, QStringLiteral("DATUMS")).toDate().isValid()
                ? p.rows.value(0, QStringLiteral("DATUMS")).toDate()
                : p.rows.value(0, QStringLiteral("DATUMH")).toDate();
            // The period runs to the end of the current year, so debits dated later this year are
            // included.
            oeffnen(start, QDate(o.heute.year(), 12, 31));
            z.zeitraumGesetzt = true;
            z.saldoAlt = quelle.balance(start);
        }
    } else {
        oeffnen(o.von, o.bis);
        z.saldoAlt = o.saldoAltAuswerten ? quelle.balance(o.von) : 0.0;
    }
    // Payments count positive, debits negative: 450 paid, 500 due and an old balance of -50 give
    // -100.
    z.saldo = Money::Round2(z.summeZahlung - z.summeSoll + z.saldoAlt);
    return z;
}

}
