#include "reports/Personenkontolisten.h"

#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"

#include <cmath>

namespace domv::Personenkontolisten {

namespace {

QString jn(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

double zahl(const Dataset& ds, int row, int col)
{
    return col < 0 ? 0.0 : ds.value(row, col).toDouble();
}

} // namespace

// ---- 0/8 ----

void kontoauszugOeffnen(Dataset& ds, int onr, int knr, const QDate& von, const QDate& bis, bool wDatum)
{
    ds.close();
    ds.setSelectSql(QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM)"));
    ds.clearParams();
    ds.setParam(QStringLiteral("IONR"), onr);
    ds.setParam(QStringLiteral("IKNR"), knr);
    ds.setParam(QStringLiteral("DTVON"), von);
    ds.setParam(QStringLiteral("DTBIS"), bis);
    ds.setParam(QStringLiteral("BSOLL"), QStringLiteral("J"));
    ds.setParam(QStringLiteral("BWDATUM"), jn(wDatum));
    ds.open();
    ds.fetchAll();
}

Kontenblatt kontenblatt(Dataset& jahr, Dataset* frueher, bool wDatum)
{
    Kontenblatt k;
    jahr.fetchAll();
    const int datum = jahr.fieldIndex(wDatum ? QStringLiteral("WDATUM") : QStringLiteral("DATUM"));
    const int datumErsatz = jahr.fieldIndex(QStringLiteral("DATUM"));
    const int betrag = jahr.fieldIndex(QStringLiteral("BETRAG"));
    const int op = jahr.fieldIndex(QStringLiteral("OPBETRAG"));
    for (int r = 0; r < jahr.recordCount(); ++r) {
        QDate d = jahr.value(r, datum).toDate();
        if (!d.isValid())
            d = jahr.value(r, datumErsatz).toDate();
        if (!d.isValid())
            continue;
        const int m = d.month() - 1;
        const double b = zahl(jahr, r, betrag);
        const bool sollzeile = op >= 0 && !jahr.value(r, op).isNull();
        k.summen[sollzeile ? Soll : Bezahlt][size_t(m)] += b;
    }
    for (size_t m = 0; m < 12; ++m) {
        k.summen[Soll][m] = Money::Round2(k.summen[Soll][m]);
        k.summen[Bezahlt][m] = Money::Round2(k.summen[Bezahlt][m]);
        k.summen[Saldo][m] = Money::Round2(k.summen[Soll][m] + k.summen[Bezahlt][m]);
        k.bewegt[m] = k.summen[Soll][m] != 0 || k.summen[Bezahlt][m] != 0;
        k.summen[Soll][12] += k.summen[Soll][m];
        k.summen[Bezahlt][12] += k.summen[Bezahlt][m];
    }
    k.summen[Soll][12] = Money::Round2(k.summen[Soll][12]);
    k.summen[Bezahlt][12] = Money::Round2(k.summen[Bezahlt][12]);
    k.summen[Saldo][12] = Money::Round2(k.summen[Soll][12] + k.summen[Bezahlt][12]);
    if (frueher) {
        k.mitVortrag = true;
        frueher->fetchAll();
        const int fb = frueher->fieldIndex(QStringLiteral("BETRAG"));
        const int fo = frueher->fieldIndex(QStringLiteral("OPBETRAG"));
        for (int r = 0; r < frueher->recordCount(); ++r) {
            const double b = Money::Round2(zahl(*frueher, r, fb));
            if (fo >= 0 && !frueher->value(r, fo).isNull())
                k.vortragSoll += b;
            else
                k.vortragBezahlt += b;
        }
        k.vortragSoll = Money::Round2(k.vortragSoll);
        k.vortragBezahlt = Money::Round2(k.vortragBezahlt);
        k.vortragGesamt = Money::Round2(k.vortragSoll + k.vortragBezahlt);
    }
    k.gesamtSoll = Money::Round2(k.summen[Soll][12] + k.vortragSoll);
    k.gesamtBezahlt = Money::Round2(k.summen[Bezahlt][12] + k.vortragBezahlt);
    k.gesamtSaldo = Money::Round2(k.summen[Saldo][12] + k.vortragGesamt);
    return k;
}

QString zelle(double betrag)
{
    return betrag == 0 ? QString() : formatFloat(QStringLiteral("#,##0.00"), betrag);
}

QString saldoZelle(double betrag, bool bewegt)
{
    return bewegt ? formatFloat(QStringLiteral("#,##0.00"), betrag).rightJustified(11, u' ') : QString();
}

// ---- 0/11 ----

QString einzelkontoSql(bool keineSollstellungen, bool eigentuemer, int mitGN)
{
    QString sql = QStringLiteral("select * from EINZKAUS(:IONR, :KONTO, :DTVON, :DTBIS, :WDATUM)");
    QStringList bedingungen;
    if (keineSollstellungen)
        bedingungen << QStringLiteral("ISOP=0");
    if (eigentuemer && mitGN == 1)
        bedingungen << QStringLiteral("ISGN=0");
    else if (eigentuemer && mitGN == 2)
        bedingungen << QStringLiteral("ISGN=1");
    if (!bedingungen.isEmpty())
        sql += QStringLiteral("\nwhere ") + bedingungen.join(QStringLiteral(" and "));
    return sql + QStringLiteral("\norder by Datum, BNR");
}

double netto(double miete, double ust)
{
    return ust > 0 ? miete / (1 + ust) : miete;
}

Einzelkonto ladeEinzelkonto(Listendaten& d, const EinzelkontoOptionen& o)
{
    Einzelkonto e;
    e.eigentuemer = o.knr >= 200000;
    const bool mitVortrag = !(o.keinVortrag || o.keineSollstellungen);

    Dataset& v = d.EinzkausVortragIBQuery;
    v.close();
    v.setParam(QStringLiteral("IONR"), o.onr);
    v.setParam(QStringLiteral("IKNR"), o.knr);
    v.setParam(QStringLiteral("DTVON"), o.von);
    v.setParam(QStringLiteral("WDATUM"), jn(o.wDatum));
    v.setParam(QStringLiteral("BMITVORTRAG"), jn(mitVortrag));
    v.setParam(QStringLiteral("GN_STATUS"), e.eigentuemer ? o.mitGN : 0);
    v.open();
    if (!v.isEmpty()) {
        static const char* const felder[5] = {"MIETE", "BK", "HK", "GN", "SALDO"};
        for (int i = 0; i < 5; ++i)
            e.vortrag[size_t(i)] = v.value(0, QString::fromLatin1(felder[i])).toDouble();
    }

    Dataset& ds = d.EinzKausIBQuery;
    ds.close();
    ds.setSelectSql(einzelkontoSql(o.keineSollstellungen, e.eigentuemer, o.mitGN));
    ds.clearParams();
    ds.setParam(QStringLiteral("IONR"), o.onr);
    ds.setParam(QStringLiteral("KONTO"), o.knr);
    ds.setParam(QStringLiteral("DTVON"), o.von);
    ds.setParam(QStringLiteral("DTBIS"), o.bis);
    ds.setParam(QStringLiteral("WDATUM"), jn(o.wDatum));
    ds.open();
    ds.fetchAll();
    const int cm = ds.fieldIndex(QStringLiteral("MIETE")), cb = ds.fieldIndex(QStringLiteral("BK")),
              ch = ds.fieldIndex(QStringLiteral("HK")), cg = ds.fieldIndex(QStringLiteral("GN")),
              cs = ds.fieldIndex(QStringLiteral("SALDO")), cu = ds.fieldIndex(QStringLiteral("UST")),
              cop = ds.fieldIndex(QStringLiteral("ISOP")), cgn = ds.fieldIndex(QStringLiteral("ISGN"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        const int isop = ds.value(r, cop).toInt();
        if (isop != 0 && isop != 1 && isop != 2)
            continue;
        std::array<double, 5>& s = isop == 0 ? e.bezahlt : e.soll;
        const double m = zahl(ds, r, cm), b = zahl(ds, r, cb), h = zahl(ds, r, ch);
        if (ds.value(r, cgn).toInt() != 0) {
            s[3] += m + b + h;
        } else {
            s[0] += m;
            s[1] += b;
            s[2] += h;
            s[3] += zahl(ds, r, cg);
            (isop == 0 ? e.netRentPaid : e.netRentDebit) += netto(m, zahl(ds, r, cu));
        }
        s[4] += zahl(ds, r, cs);
    }
    for (size_t i = 0; i < 5; ++i) {
        e.soll[i] = Money::Round2(e.soll[i]);
        e.bezahlt[i] = Money::Round2(e.bezahlt[i]);
    }
    e.netRentPaid = Money::Round2(e.netRentPaid);
    e.netRentDebit = Money::Round2(e.netRentDebit);
    ds.first();
    return e;
}

std::array<double, 5> zeile(const Einzelkonto& e, const std::array<double, 5>& w)
{
    if (!e.eigentuemer)
        return w;
    return {w[3], w[0], w[1], w[2], w[4]};
}

std::array<double, 5> saldoZeile(const Einzelkonto& e)
{
    std::array<double, 5> s{};
    if (!e.eigentuemer) {
        for (size_t i = 0; i < 5; ++i)
            s[i] = Money::Round2(e.vortrag[i] + e.bezahlt[i] + e.soll[i]);
        return s;
    }
    // The owners' carry-forward: BK house money, HK reserves, GN special levy.
    s[0] = Money::Round2(e.bezahlt[3] + e.soll[3]);
    s[1] = Money::Round2(e.vortrag[1] + e.bezahlt[0] + e.soll[0]);
    s[2] = Money::Round2(e.vortrag[2] + e.bezahlt[1] + e.soll[1]);
    s[3] = Money::Round2(e.vortrag[3] + e.bezahlt[2] + e.soll[2]);
    s[4] = Money::Round2(e.vortrag[4] + e.bezahlt[4] + e.soll[4]);
    return s;
}

// ---- 0/9 ----

QString einnahmenSql(bool eigentuemer, Mwst mwst)
{
    QString sql = QStringLiteral("select * from EINNAHMEN(:IONR, :DTVON, :DTBIS, :BBEW, :SOLLBU)");
    if (!eigentuemer && mwst == Mwst::Gewerblich)
        sql += QStringLiteral("\nwhere MWST<>0");
    else if (!eigentuemer && mwst == Mwst::NichtGewerblich)
        sql += QStringLiteral("\nwhere (MWST IS Null or MWST=0)");
    return sql + QStringLiteral("\norder by Datum, BelegNr, KSOLL, KHABEN");
}

int einnahmePosition(bool eigentuemer, int ksoll, int khaben, int gn)
{
    const int basis = eigentuemer ? 60100 : 60000;
    if (eigentuemer && gn == 1)
        return 9;
    const int p = ksoll >= basis && ksoll <= basis + 90 ? (ksoll - basis) / 10 : (khaben % basis) / 10;
    return p >= 0 && p <= 9 ? p : -1;
}

Einnahmen ladeEinnahmen(Dataset& ds, int onr, const QDate& von, const QDate& bis, bool eigentuemer, Mwst mwst, bool sollBu)
{
    ds.close();
    ds.setSelectSql(einnahmenSql(eigentuemer, mwst));
    ds.clearParams();
    ds.setParam(QStringLiteral("IONR"), onr);
    ds.setParam(QStringLiteral("DTVON"), von);
    ds.setParam(QStringLiteral("DTBIS"), bis);
    ds.setParam(QStringLiteral("BBEW"), jn(!eigentuemer));
    ds.setParam(QStringLiteral("SOLLBU"), jn(sollBu));
    ds.open();
    ds.fetchAll();
    Einnahmen e;
    const int ks = ds.fieldIndex(QStringLiteral("KSOLL")), kh = ds.fieldIndex(QStringLiteral("KHABEN")),
              gn = ds.fieldIndex(QStringLiteral("GN")), b = ds.fieldIndex(QStringLiteral("BETRAG")),
              bh = ds.fieldIndex(QStringLiteral("BETRAGH")), op = ds.fieldIndex(QStringLiteral("OPBETRAG"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        const double brutto = zahl(ds, r, b);
        const int p = einnahmePosition(eigentuemer, ds.value(r, ks).toInt(), ds.value(r, kh).toInt(), ds.value(r, gn).toInt());
        if (p >= 0)
            e.positionen[size_t(p)] += brutto;
        e.brutto += brutto;
        e.netto += zahl(ds, r, bh);
        e.offen += zahl(ds, r, op);
    }
    for (double& x : e.positionen)
        x = Money::Round2(x);
    e.brutto = Money::Round2(e.brutto);
    e.netto = Money::Round2(e.netto);
    e.offen = Money::Round2(e.offen);
    ds.first();
    return e;
}

// ---- 0/10 ----

QList<int> gewaehlteKonten(const QString& liste)
{
    QList<int> r;
    for (const QString& teil : liste.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int knr = teil.trimmed().toInt(&ok);
        if (ok && knr > 0)
            r << knr;
    }
    return r;
}

QString saldenlisteSql(bool keineNullwerte, bool keinVortrag, int gewaehlt)
{
    QString sql = QStringLiteral("select * from SALDEN_LISTE(:IONR, :DTVON, :DTBIS, :BBEW, :WDATUM, :MITMWST)\n"
                                 "where (BISNULL=:V1 or BISNULL=:V2)");
    if (keineNullwerte && keinVortrag)
        sql += QStringLiteral("\nand not (RVORTRAG<>0 and RSOLL1=0 and RSOLL2=0 and RSOLL3=0 and RSOLLGN=0 and RSOLL=0 and "
                              "RBEZ1=0 and RBEZ1NETTO=0 and RBEZ2=0 and RBEZ3=0 and RBEZGN=0 and RBEZ=0 and RSALDO1=0 and "
                              "RSALDO2=0 and RSALDO3=0 and RSALDOGN=0)");
    if (gewaehlt > 0) {
        QStringList p;
        for (int i = 0; i < gewaehlt; ++i)
            p << QStringLiteral(":K%1").arg(i);
        sql += QStringLiteral("\nand KNR IN (") + p.join(QStringLiteral(", ")) + QStringLiteral(") or KNR is null");
    }
    return sql + QStringLiteral("\norder by KNRSTR, ISART");
}

void ladeSaldenliste(Listendaten& d, const SaldenlisteOptionen& o)
{
    d.SaldenlisteONR = o.onr;
    Dataset& ds = d.SaldenlisteIBQuery;
    ds.close();
    ds.setSelectSql(saldenlisteSql(o.keineNullwerte, o.keinVortrag, int(o.konten.size())));
    ds.clearParams();
    ds.setParam(QStringLiteral("IONR"), o.onr);
    ds.setParam(QStringLiteral("DTVON"), o.von);
    ds.setParam(QStringLiteral("DTBIS"), o.bis);
    ds.setParam(QStringLiteral("BBEW"), jn(!o.eigentuemer));
    ds.setParam(QStringLiteral("WDATUM"), jn(o.wDatum));
    ds.setParam(QStringLiteral("MITMWST"), jn(o.mieteNetto));
    ds.setParam(QStringLiteral("V1"), QStringLiteral("N"));
    ds.setParam(QStringLiteral("V2"), jn(!o.keineNullwerte));
    for (int i = 0; i < o.konten.size(); ++i)
        ds.setParam(QStringLiteral("K%1").arg(i), o.konten[i]);
    ds.open();
    ds.fetchAll();

    Dataset& m = d.dxMemDataSaldenliste;
    Dataset& det = d.dxMemDataSaldenlisteDetail;
    const QStringList mf{QStringLiteral("ONR"),   QStringLiteral("KNR"),    QStringLiteral("KNRSTR"),
                         QStringLiteral("SKBEZ"), QStringLiteral("RVORTRAG"), QStringLiteral("RSOLL"),
                         QStringLiteral("RBEZ"),  QStringLiteral("RSALDO"), QStringLiteral("RSALDOGES")};
    const QStringList df{QStringLiteral("ISART"), QStringLiteral("ONR"),   QStringLiteral("KNR"),
                         QStringLiteral("KNRSTR"), QStringLiteral("SKBEZ"), QStringLiteral("RSOLL"),
                         QStringLiteral("RBEZ"),  QStringLiteral("RSALDO")};
    m.close();
    m.defineFields(mf);
    m.open();
    det.close();
    det.defineFields(df);
    det.open();
    for (const QString& f : {QStringLiteral("RVORTRAG"), QStringLiteral("RSOLL"), QStringLiteral("RBEZ"), QStringLiteral("RSALDO"),
                             QStringLiteral("RSALDOGES")}) {
        m.setDisplayFormat(f, QStringLiteral("#,##0.00"));
        if (det.hasField(f))
            det.setDisplayFormat(f, QStringLiteral("#,##0.00"));
    }
    for (int r = 0; r < ds.recordCount(); ++r) {
        const bool master = ds.value(r, QStringLiteral("ISMASTER")).toInt() == 1;
        Dataset& ziel = master ? m : det;
        ziel.append();
        for (const QString& f : master ? mf : df) {
            if (f == QStringLiteral("ONR"))
                ziel.setValue(f, o.onr);
            else if (f == QStringLiteral("SKBEZ") && !master)
                ziel.setValue(f, ds.value(r, f).toString().trimmed());
            else
                ziel.setValue(f, ds.value(r, f));
        }
        ziel.post();
    }
    if (!m.isEmpty())
        m.first();
}

}
