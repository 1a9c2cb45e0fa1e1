#include "specialproperty/SEVAbrechnung.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVRegeln.h"

namespace domv::SEVAbrechnung {

namespace {

const QString kEinnahmenSql = QStringLiteral(
    "select sum(betrag) as betrag from sevmieten where ONR=:IONR and SEVKNR=:SEVKNR and (BuchDatum>=:DTVON and "
    "BuchDatum<=:DTBIS) and (KNR=60 or ((status=10) and (KNR=:K1 or KNR=:K2 or KNR=:K3 or KNR=:K4)))");
const QString kAusgabenSql = QStringLiteral(
    "select sum(betrag) as betrag from sevmieten where ONR=:IONR and SEVKNR=:SEVKNR and (BuchDatum>=:DTVON and "
    "BuchDatum<=:DTBIS) and (KNR>=:KNRVON and KNR<=:KNRBIS) and STATUS=10");

// Runs a select over sev_abrechnung for the houses and the period.
void abrechnungLesen(Query& q, int onrVon, int onrBis, const QDate& von, const QDate& bis, bool mitAuszahlung)
{
    q.bind({{QStringLiteral("ONRVON"), onrVon},
            {QStringLiteral("ONRBIS"), onrBis},
            {QStringLiteral("DTVON"), von},
            {QStringLiteral("DTBIS"), bis},
            {QStringLiteral("BMIT"), mitAuszahlung ? QStringLiteral("J") : QStringLiteral("N")}});
    q.exec();
}

double summe(Query& q)
{
    q.exec();
    const double s = q.next() ? q.value(0).toDouble() : 0.0; // an empty sum is NULL: 0
    q.close();
    return s;
}

double ausgaben(Database& db, int onr, int sevknr, const QDate& von, const QDate& bis, int knrVon, int knrBis)
{
    Query& q = db.prepared(kAusgabenSql);
    q.bind({{QStringLiteral("IONR"), onr},
            {QStringLiteral("SEVKNR"), sevknr},
            {QStringLiteral("DTVON"), von},
            {QStringLiteral("DTBIS"), bis},
            {QStringLiteral("KNRVON"), knrVon},
            {QStringLiteral("KNRBIS"), knrBis}});
    return summe(q);
}

}

std::array<int, 4> einnahmeArten(bool verwalter, int garantieArt)
{
    if (verwalter)
        return {61, 62, 63, 64};
    if (garantieArt <= 1)
        return {64, 60, 60, 60};
    return {62, 63, 60, 60};
}

Ergebnis berechnen(Database& db, int onr, int sevknr, const QDate& von, const QDate& bis, bool verwalter, int garantieArt)
{
    Ergebnis e;
    const std::array<int, 4> k = einnahmeArten(verwalter, garantieArt);
    Query& q = db.prepared(kEinnahmenSql);
    q.bind({{QStringLiteral("IONR"), onr},
            {QStringLiteral("SEVKNR"), sevknr},
            {QStringLiteral("DTVON"), von},
            {QStringLiteral("DTBIS"), bis},
            {QStringLiteral("K1"), k[0]},
            {QStringLiteral("K2"), k[1]},
            {QStringLiteral("K3"), k[2]},
            {QStringLiteral("K4"), k[3]}});
    e.einnahmen = summe(q);
    e.ausgaben = ausgaben(db, onr, sevknr, von, bis, 50, 59);
    e.auszahlungen = ausgaben(db, onr, sevknr, von, bis, 53, 53);
    e.ueberschuss = Money::Round2(e.einnahmen - e.ausgaben);
    return e;
}

QString ergebnisText(double ueberschuss)
{
    QString s = formatFloat(QStringLiteral("#,##0.00"), ueberschuss);
    if (s.size() < 8)
        s = QString(8 - s.size(), u'_') + s;
    return s;
}

QString schluessel(int onr, int sevknr)
{
    return QStringLiteral("%1->").arg(onr, 3, 10, QLatin1Char('0')) + TVars::KNRToStr(sevknr);
}

QString eintragText(int onr, int sevknr, const QString& name, const QString& vorname, const QString& einheit,
                    const QString& ergebnis)
{
    const QString wer = name + QStringLiteral(" ") + vorname + QStringLiteral(", ") + einheit;
    return schluessel(onr, sevknr) + QStringLiteral(" ") + wer.left(60) + QStringLiteral("\t") + ergebnis;
}

void vertragslisteEinrichten(Dataset& ds, bool hausliste)
{
    ds.close();
    ds.setSelectSql(QStringLiteral(
        "select ONR, SEVKNR, EIGNR, EIGKNR, DATUMVON, DATUMBIS, ABRTEXTVOR, ABRTEXTNACH, VERWNR, UEBERSCHUSS, MIETAUSZAHLUNG, "
        "SEVBANKNR, EIGBANKNR, SALDOEIN, SALDOAUS, MIETGARANTIEART from SEVERTRAG\n"
        "where ONR between :ONRVON and :ONRBIS and not (DATUMBIS < :DTVON or DATUMVON > :DTBIS)\n")
        + (hausliste ? QStringLiteral("and ONR in (select H.ONR from GET_HAUSLIST_TYP(0, :IVERWNR) H)\n") : QString())
        + QStringLiteral("order by ONR, SEVKNR"));
    ds.setTable(QStringLiteral("SEVERTRAG"), {QStringLiteral("ONR"), QStringLiteral("SEVKNR")});
    for (const QString& f : kBerechneteFelder)
        if (!ds.hasField(f))
            ds.addCalculatedField(f);
    ds.onCalcFields = [](Dataset& d) {
        const QVariantMap m = briefFelder(d.database(), d.value(QStringLiteral("ONR")).toInt(), d.value(QStringLiteral("SEVKNR")).toInt(),
                                          d.value(QStringLiteral("EIGNR")).toInt(), d.value(QStringLiteral("SEVBANKNR")));
        for (const QString& f : kBerechneteFelder)
            d.setValue(f, m.value(f).toString());
    };
}

QString ergebnisSchreiben(Dataset& ds, const QDate& von, const QDate& bis, bool verwalter)
{
    const Ergebnis e = berechnen(ds.database(), ds.value(QStringLiteral("ONR")).toInt(), ds.value(QStringLiteral("SEVKNR")).toInt(),
                                 von, bis, verwalter, ds.value(QStringLiteral("MIETGARANTIEART")).toInt());
    ds.edit();
    ds.setValue(QStringLiteral("UEBERSCHUSS"), e.ueberschuss);
    ds.setValue(QStringLiteral("MIETAUSZAHLUNG"), e.auszahlungen);
    ds.setValue(QStringLiteral("SALDOEIN"), e.einnahmen);
    ds.setValue(QStringLiteral("SALDOAUS"), e.ausgaben);
    ds.post();
    return ergebnisText(e.ueberschuss);
}

QVariantMap briefFelder(Database& db, int onr, int sevknr, int eignr, const QVariant& sevbanknr)
{
    QVariantMap m;
    for (const QString& f : kBerechneteFelder)
        m[f] = QString();
    Query& q = db.prepared(QStringLiteral(
        "select A.EANREDE, A.EANREDE2, A.EBRIEFAN, A.EBRIEFAN2, A.ETITEL, A.ETITEL2, A.EVNAME, A.EVNAME2, A.ENAME, A.ENAME2, "
        "A.ESTR, A.EPLZORT, B.BEZEICHNUNG, B.BLZ, B.KONTO, "
        "(select W.EBEZ from WOHNUNG W where W.ONR = :ONR and W.ENR = :ENR) as EBEZ "
        "from EIGADR A left join BANKEN B on B.NR = :SEVBANKNR where A.EIGNR = :EIGNR"));
    q.bind({{QStringLiteral("ONR"), onr},
            {QStringLiteral("ENR"), SEVRegeln::einheitDesVertrags(sevknr)},
            {QStringLiteral("SEVBANKNR"), sevbanknr.isNull() ? QVariant(-1) : sevbanknr},
            {QStringLiteral("EIGNR"), eignr}});
    q.exec();
    if (!q.next()) {
        q.close();
        return m;
    }
    auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
    const QVariantMap person{{QStringLiteral("ANREDE"), t(0)},  {QStringLiteral("ANREDE2"), t(1)},
                             {QStringLiteral("BRIEFAN"), t(2)}, {QStringLiteral("BRIEFAN2"), t(3)},
                             {QStringLiteral("TITEL"), t(4)},   {QStringLiteral("TITEL2"), t(5)},
                             {QStringLiteral("VNAME"), t(6)},   {QStringLiteral("VNAME2"), t(7)},
                             {QStringLiteral("NAME"), t(8)},    {QStringLiteral("NAME2"), t(9)},
                             {QStringLiteral("STR"), t(10)},    {QStringLiteral("PLZORT"), t(11)}};
    const QString bank = t(12), blz = t(13), konto = t(14), einheit = t(15);
    const QString name = t(8), vorname = t(6);
    q.close();
    QVariantMap adresse;
    TMain_DM::FillNKMasterAddress(person, adresse);
    for (const char* f : {"ADR_1", "ADR_2", "STRASSE", "PLZ_ORT", "BRIEF_ANREDE"})
        m[QLatin1String(f)] = adresse.value(QLatin1String(f)).toString();
    m[QStringLiteral("SEVBEZ")] = TVars::KNRToStr(sevknr) + QStringLiteral(" ") + name + QStringLiteral(" ") + vorname
        + QStringLiteral(", ") + einheit;
    // A contract without its bank account prints no empty bank line.
    if (!bank.isEmpty() || !konto.isEmpty() || !blz.isEmpty())
        m[QStringLiteral("BANKVERBINDUNG")] = QStringLiteral("Bankverbindung: ") + bank + QStringLiteral(", Konto ") + konto
            + QStringLiteral(", BLZ ") + blz;
    return m;
}

bool nurEinKonto(Database& db, int onrVon, int onrBis, const QDate& von, const QDate& bis, bool mitAuszahlung,
                 std::optional<int> verwNr)
{
    Query q(db, verwNr ? QStringLiteral("select knr from sev_abrechnung(:ONRVON,:ONRBIS,:DTVON,:DTBIS,:BMIT) "
                                        "where not (betrag=0 and einnahme=0 and ausgabe=0) "
                                        "and onr in (select H.ONR from GET_HAUSLIST_TYP(0, :IVERWNR) H) group by knr")
                       : QStringLiteral("select knr from sev_abrechnung(:ONRVON,:ONRBIS,:DTVON,:DTBIS,:BMIT) "
                                        "where not (betrag=0 and einnahme=0 and ausgabe=0) group by knr"));
    if (verwNr)
        q.bind(QStringLiteral("IVERWNR"), *verwNr);
    abrechnungLesen(q, onrVon, onrBis, von, bis, mitAuszahlung);
    int n = 0;
    while (q.next())
        ++n;
    return n == 1;
}

std::shared_ptr<Druckdaten> druckdaten(Dataset& vertraege, const QStringList& auswahl, int onrVon, int onrBis, const QDate& von,
                                       const QDate& bis, bool mitAuszahlung)
{
    auto d = std::make_shared<Druckdaten>();
    const QStringList vFelder = vertraege.fieldNames();
    d->vertraege = report::ReportRows(vFelder);

    Query q(vertraege.database(), kZeilenSql);
    abrechnungLesen(q, onrVon, onrBis, von, bis, mitAuszahlung);
    const report::ReportRows alle = report::ReportRows::fromQuery(q);
    const QStringList zFelder = alle.fieldNames();
    QStringList felder = zFelder;
    QStringList dazu; // the contract's fields the rows do not have themselves
    for (const QString& f : vFelder)
        if (alle.fieldIndex(f) < 0) {
            felder << f;
            dazu << f;
        }
    felder << QStringLiteral("KONTO");
    d->zeilen = report::ReportRows(felder);
    const int onrSpalte = alle.fieldIndex(QStringLiteral("ONR"));
    const int sevknrSpalte = alle.fieldIndex(QStringLiteral("SEVKNR"));

    for (int r = 0; r < vertraege.recordCount(); ++r) {
        const int onr = vertraege.value(r, QStringLiteral("ONR")).toInt();
        const int sevknr = vertraege.value(r, QStringLiteral("SEVKNR")).toInt();
        if (!auswahl.contains(schluessel(onr, sevknr)))
            continue;
        QVariantList vertrag;
        for (const QString& f : vFelder)
            vertrag << vertraege.value(r, f);
        d->vertraege.append(vertrag);
        QVariantList mehr;
        for (const QString& f : dazu)
            mehr << vertraege.value(r, f);
        bool zeile = false;
        for (int i = 0; i < alle.rowCount(); ++i) {
            if (alle.value(i, zFelder[onrSpalte]).toInt() != onr || alle.value(i, zFelder[sevknrSpalte]).toInt() != sevknr)
                continue;
            QVariantList werte;
            for (const QString& f : zFelder)
                werte << alle.value(i, f);
            werte << mehr << SEVRegeln::kontoText(alle.value(i, QStringLiteral("KNR")));
            d->zeilen.append(werte);
            zeile = true;
        }
        if (!zeile) {
            QVariantList werte;
            for (const QString& f : zFelder)
                werte << (f == QStringLiteral("ONR") ? QVariant(onr)
                          : f == QStringLiteral("SEVKNR") ? QVariant(sevknr)
                          : f == QStringLiteral("EINNAHME") || f == QStringLiteral("AUSGABE") ? QVariant(0.0)
                                                                                             : QVariant());
            werte << mehr << QString();
            d->zeilen.append(werte);
        }
    }
    return d;
}

report::ReportBinder druckBinder(std::shared_ptr<const Druckdaten> daten)
{
    return [daten](report::Report& r) {
        r.setDataSource(kQuelleVertraege, &daten->vertraege);
        r.setDataSource(kQuelleZeilen, &daten->zeilen);
        SEVDruckStand& stand = sevDruckStand();
        sevBerichtAnwenden(r, stand);
        // The letter's head names the contract whose further pages carry the continuation header.
        r.onBeforePrint(QStringLiteral("VERTRAGBAND"), [&stand](report::BandPrint& p) {
            stand.KopfONR = p.report.value(QStringLiteral("ONR")).toInt();
            stand.KopfSEVKNR = p.report.value(QStringLiteral("SEVKNR")).toInt();
            stand.SeitenNr = 1;
        });
        auto leer = [](report::BandPrint& p) {
            if (p.report.value(QStringLiteral("KNR")).isNull())
                p.print = false;
        };
        r.onBeforePrint(QStringLiteral("ZEILENBAND"), leer);
        r.onBeforePrint(QStringLiteral("HGBAND10"), leer);
    };
}

}
