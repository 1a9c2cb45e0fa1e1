#include "accounting/Hausabrechnung.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <algorithm>
#include <stdexcept>

namespace domv {

namespace {
const QString kSektion = QStringLiteral("HAUSABR");
const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");

QString jn(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

// The second page needs the stock accounts on cash basis by booking date; any
// other choice hides the check box, whatever it holds.
bool zweiteSeite(const Hausabrechnung::Auswahl& a)
{
    return a.art == Hausabrechnung::kHausabrechnung && a.kStand && a.ist && !a.wDatum;
}

// " IN (:H0, :H1, …)": the houses travel as bound parameters.
QString hausListe(const QList<int>& haeuser, SqlParams& p)
{
    QStringList namen;
    for (int i = 0; i < haeuser.size(); ++i) {
        const QString n = QStringLiteral("H%1").arg(i);
        namen << u':' + n;
        p.insert(n, haeuser[i]);
    }
    return QStringLiteral(" where ONR IN (") + namen.join(QStringLiteral(", ")) + u')';
}

// The rows of a select with the house number in three digits ("ONR_TEXT").
report::ReportRows mitOnrText(Query& q)
{
    QStringList felder;
    for (int i = 0; i < q.columnCount(); ++i)
        felder << q.columnName(i);
    const int onr = felder.indexOf(QStringLiteral("ONR"));
    felder << QStringLiteral("ONR_TEXT");
    report::ReportRows rows(felder);
    while (q.next()) {
        QVariantList r = q.takeRow();
        r << (onr >= 0 && !r[onr].isNull() ? formatFloat(QStringLiteral("000"), r[onr].toInt()) : QString());
        rows.append(std::move(r));
    }
    return rows;
}
}

Hausabrechnung::Einstellungen Hausabrechnung::Einstellungen::laden(const IniFile& ini)
{
    Einstellungen e;
    e.buchDatum = ini.readBool(kSektion, QStringLiteral("Buch-Datum"), true);
    e.kStand = e.buchDatum && ini.readBool(kSektion, QStringLiteral("KStand"), true);
    e.mitGH = ini.readBool(kSektion, QStringLiteral("MITGH"), true);
    e.mitFrage = ini.readBool(kSektion, QStringLiteral("MITFRAGE"), true);
    e.sammelTitel = ini.readString(kSektion, QStringLiteral("SAMMELT"), e.sammelTitel);
    return e;
}

void Hausabrechnung::Einstellungen::speichern(IniFile& ini) const
{
    ini.writeBool(kSektion, QStringLiteral("Buch-Datum"), buchDatum);
    ini.writeBool(kSektion, QStringLiteral("KStand"), kStand);
    ini.writeBool(kSektion, QStringLiteral("MITGH"), mitGH);
    ini.writeBool(kSektion, QStringLiteral("MITFRAGE"), mitFrage);
    ini.writeString(kSektion, QStringLiteral("SAMMELT"), sammelTitel);
}

void Hausabrechnung::quartal(int quartal, int jahr, QDate& von, QDate& bis)
{
    const int q = std::clamp(quartal, 1, 4);
    von = QDate(jahr, 3 * q - 2, 1);
    bis = QDate(jahr, 3 * q, 1);
    bis = QDate(jahr, 3 * q, bis.daysInMonth());
}

void Hausabrechnung::zeitraum(const Auswahl& a, QDate& von, QDate& bis)
{
    if (a.zeitWahl == 8) {
        von = gesamtVon();
        bis = gesamtBis();
    } else {
        von = a.von;
        bis = a.bis;
    }
}

QString Hausabrechnung::zeitraumText(const Auswahl& a)
{
    if (a.zeitWahl == 8)
        return QStringLiteral("Zeitraum: Gesamter Zeitraum");
    QString t = a.zeitWahlText + u' ' + a.von.toString(kDatumFormat) + QStringLiteral(" bis ") + a.bis.toString(kDatumFormat);
    if (a.art != kUstListe && a.wDatum && a.ist)
        t += QStringLiteral(" (W-Datum)");
    return t;
}

int Hausabrechnung::hausTyp(const Auswahl& a, int bsonst)
{
    if (a.art == kHausabrechnung && bsonst == 2) {
        if (a.mietWEG == kNurEig)
            return 1;
        if (a.mietWEG == kNurBew)
            return 0;
    }
    return bsonst;
}

SqlParams Hausabrechnung::parameter(const Auswahl& a, int hausTyp)
{
    QDate von, bis;
    zeitraum(a, von, bis);
    const bool ea = a.art == kEARechnung;
    return {{QStringLiteral("DTVON"), von},
            {QStringLiteral("DTBIS"), bis},
            {QStringLiteral("DTBISPLUS"), bis.addDays(1)},
            {QStringLiteral("IS_WDATUM"), jn(!ea && a.wDatum)},
            {QStringLiteral("IS_GN"), jn(ea || a.gn)},
            {QStringLiteral("IS_BANKEN"), jn(!ea && zweiteSeite(a))},
            {QStringLiteral("IS_MIETE_NO"), jn(!ea && a.mieteNicht)},
            {QStringLiteral("IS_HAUSTYP"), hausTyp},
            {QStringLiteral("IST_BUCHHALTUNG"), jn(a.ist)}};
}

QString Hausabrechnung::basisTitel(const Auswahl& a, bool zweite)
{
    switch (a.art) {
    case kHausabrechnung:
        return QString(a.sammel ? QStringLiteral("Sammel-Hausabrechnung") : QStringLiteral("Hausabrechnung"))
            + (zweite ? QStringLiteral(" (2)") : QString());
    case kEARechnung:
        return a.sammel ? QStringLiteral("Sammel-Einnahme/Überschussrechnung") : QStringLiteral("Einnahme/Überschussrechnung");
    default:
        return a.sammel ? QStringLiteral("Sammel UST-Abrechnung") : QStringLiteral("Umsatzsteuerabrechnung");
    }
}

QString Hausabrechnung::layoutTyp(const Auswahl& a, bool zweite)
{
    switch (a.art) {
    case kHausabrechnung:
        return zweite ? QStringLiteral("THausabr2") : QStringLiteral("THausAbr");
    case kEARechnung:
        return a.sammel && a.sortObjekt && a.haeuser.size() > 1 ? QStringLiteral("TEARechnung2") : QStringLiteral("TEARechnung");
    default:
        return a.sammel ? QStringLiteral("TSUstListe") : QStringLiteral("TUstListe");
    }
}

QString Hausabrechnung::titel(const Auswahl& a, const QString& basis, int onr)
{
    if (a.sammel)
        return a.titel;
    QString t = basis;
    if (a.art != kEARechnung)
        t += a.ist ? QStringLiteral(" (Ist-Buchhaltung)") : QStringLiteral(" (Soll-Buchhaltung)");
    return t + QStringLiteral(" Haus ") + QString::number(onr);
}

void Hausabrechnung::summen(const report::ReportRows& zeilen, const QString& geldsymbol, QString& erg1, QString& erg2)
{
    double s1 = 0, s2 = 0;
    for (int r = 0; r < zeilen.rowCount(); ++r) {
        const double s = zeilen.value(r, QStringLiteral("SALDO")).toDouble();
        if (zeilen.value(r, QStringLiteral("EA")).toInt() == 1)
            s1 += s;
        else
            s2 += s;
    }
    erg1 = formatFloat(QStringLiteral("#,##0.00 "), s1) + geldsymbol;
    erg2 = formatFloat(QStringLiteral("#,##0.00 "), s2) + geldsymbol;
}

QString Hausabrechnung::hausEintrag(int onr, const QString& obez, const QString& strasse, const QString& plzOrt)
{
    QString t = QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0')) + QStringLiteral("  ") + obez;
    if (!strasse.isEmpty())
        t += QStringLiteral(", ") + strasse;
    if (!plzOrt.isEmpty())
        t += QStringLiteral(", ") + plzOrt;
    return t;
}

QList<Hausabrechnung::Haus> Hausabrechnung::haeuser(Database& db, bool alle, int verwalter)
{
    Query q(db, alle ? QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT, BSONST from OBJEKTE where ONR <> 0 order by ONR")
                     : QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT, BSONST from OBJEKTE where ONR <> 0 and VERWNR = :V "
                                      "order by ONR"));
    if (!alle)
        q.bind(QStringLiteral("V"), verwalter);
    q.exec();
    QList<Haus> out;
    while (q.next())
        out.append({q.value(0).toInt(),
                    hausEintrag(q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                q.value(3).toString().trimmed()),
                    q.value(4).toInt()});
    return out;
}

Hausabrechnung::Hausabrechnung(Database& db, QString geldsymbol)
    : m_db(db)
    , m_geld(std::move(geldsymbol))
{
}

int Hausabrechnung::bsonst(int onr)
{
    return m_db.scalar(QStringLiteral("select BSONST from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), onr}}).toInt();
}

QString Hausabrechnung::hausText(int onr)
{
    Query q(m_db, QStringLiteral("select OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR = :ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return QString::number(onr);
    return hausEintrag(onr, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed());
}

report::ReportRows Hausabrechnung::abrechnungsZeilen(const Auswahl& a, const QList<int>& haeuser, int hausTyp)
{
    SqlParams p = parameter(a, hausTyp);
    QString sql = QStringLiteral("select * from HAUSABR_EA (:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IS_WDATUM, :IS_GN, :IS_BANKEN, "
                                 ":IS_MIETE_NO, :IS_HAUSTYP, :DTBISPLUS, :IST_BUCHHALTUNG)");
    if (haeuser.size() > 1) {
        p.insert(QStringLiteral("VON_ONR"), *std::min_element(haeuser.begin(), haeuser.end()));
        p.insert(QStringLiteral("BIS_ONR"), *std::max_element(haeuser.begin(), haeuser.end()));
        sql += hausListe(haeuser, p);
        sql += a.sortObjekt ? QStringLiteral(" order by EA, AUS, ONR, KVERTEILUNG, KLASSE, KNRSTR, KNR")
                            : QStringLiteral(" order by EA, AUS, KVERTEILUNG, KLASSE, KNRSTR, KNR, ONR");
    } else {
        const int onr = haeuser.value(0);
        p.insert(QStringLiteral("VON_ONR"), onr);
        p.insert(QStringLiteral("BIS_ONR"), onr);
        sql += QStringLiteral(" order by EA, AUS, KVERTEILUNG, KLASSE, KNRSTR, KNR");
    }
    Query q(m_db, sql);
    q.bind(p);
    q.exec();
    return mitOnrText(q);
}

report::ReportRows Hausabrechnung::ustZeilen(const Auswahl& a, const QList<int>& haeuser)
{
    QDate von, bis;
    zeitraum(a, von, bis);
    SqlParams p{{QStringLiteral("DTVON"), von}, {QStringLiteral("DTBIS"), bis}, {QStringLiteral("IST_BUCHHALTUNG"), jn(a.ist)}};
    QString sql;
    if (a.sammel) {
        p.insert(QStringLiteral("VON_ONR"), 1);
        p.insert(QStringLiteral("BIS_ONR"), 999);
        sql = QStringLiteral("select AUS, UST_PROZ, SUM(UST) as UST, SUM(NETTO) as NETTO, SUM(BRUTTO) as BRUTTO, "
                             "SUM(UST_ANRECH) as UST_ANRECH from USTLISTE (:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IST_BUCHHALTUNG)")
            + hausListe(haeuser, p) + QStringLiteral(" group by AUS, UST_PROZ order by AUS, UST_PROZ");
    } else {
        p.insert(QStringLiteral("VON_ONR"), haeuser.value(0));
        p.insert(QStringLiteral("BIS_ONR"), haeuser.value(0));
        sql = QStringLiteral("select AUS, UST_PROZ, UST, SUM(NETTO) AS NETTO, SUM(BRUTTO) AS BRUTTO, ANRECH_PROZ, UST_ANRECH, ONR, "
                             "POS, KNRSTR, KBEZ, ISAMMEL, KNR from USTLISTE (:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IST_BUCHHALTUNG) "
                             "group by AUS, UST_PROZ, UST, ANRECH_PROZ, UST_ANRECH, ONR, POS, KNRSTR, KBEZ, ISAMMEL, KNR "
                             "order by ONR, AUS, UST_PROZ, KNRSTR");
    }
    Query q(m_db, sql);
    q.bind(p);
    q.exec();
    return mitOnrText(q);
}

void Hausabrechnung::drucken(const Auswahl& a, const Drucker& drucker, const Meldung& meldung, const Status& status)
{
    if (a.haeuser.isEmpty()) {
        meldung(kMsgKeineHaeuser);
        return;
    }
    QDate von, bis;
    zeitraum(a, von, bis);
    if (von > bis) {
        meldung(kMsgZeitraum);
        return;
    }
    if (a.art == kHausabrechnung || a.art == kEARechnung)
        hausabrechnungDrucken(a, drucker, meldung, status ? status : Status([](const QString&) {}));
    else
        ustListeDrucken(a, drucker, meldung);
}

void Hausabrechnung::ausgeben(const Druckauftrag& auftrag, const Drucker& drucker, const Meldung& meldung)
{
    try {
        drucker(auftrag);
    } catch (const std::exception& e) {
        meldung(QStringLiteral("%1 konnte nicht gedruckt werden:\n%2").arg(auftrag.titel, QString::fromUtf8(e.what())));
    }
}

void Hausabrechnung::statementDrucken(const Auswahl& a, const report::ReportRows& zeilen, int onr, const Drucker& drucker,
                                      const Meldung& meldung)
{
    bool ea1 = false;
    for (int r = 0; r < zeilen.rowCount() && !ea1; ++r)
        ea1 = zeilen.value(r, QStringLiteral("EA")).toInt() == 1;
    if (!ea1) {
        meldung(kMsgKeineBuchungen);
        return;
    }
    // The first page prints the income and expense lines, the second the stock accounts.
    auto rows = std::make_shared<report::ReportRows>(zeilen.fieldNames());
    auto bestand = std::make_shared<report::ReportRows>(zeilen.fieldNames());
    for (int r = 0; r < zeilen.rowCount(); ++r) {
        QVariantList z;
        for (const QString& f : zeilen.fieldNames())
            z << zeilen.value(r, f);
        (zeilen.value(r, QStringLiteral("EA")).toInt() == 1 ? rows : bestand)->append(std::move(z));
    }
    Druckauftrag d;
    d.typ = layoutTyp(a, false);
    d.titel = titel(a, basisTitel(a, false), onr);
    d.zeitraum = zeitraumText(a);
    d.datenquelle = QStringLiteral("AbrIBQuery");
    d.zeilen = rows;
    d.mitFrage = a.mitFrage;
    d.onr = onr;
    ausgeben(d, drucker, meldung);
    if (a.art == kHausabrechnung && zweiteSeite(a)) {
        summen(zeilen, m_geld, d.erg1, d.erg2);
        d.zeilen = bestand;
        d.typ = layoutTyp(a, true);
        d.titel = titel(a, basisTitel(a, true), onr);
        ausgeben(d, drucker, meldung);
    }
}

void Hausabrechnung::hausabrechnungDrucken(const Auswahl& a, const Drucker& drucker, const Meldung& meldung, const Status& status)
{
    if (a.sammel && a.haeuser.size() > 1) {
        statementDrucken(a, abrechnungsZeilen(a, a.haeuser, 2), 0, drucker, meldung);
        return;
    }
    for (int onr : a.haeuser) {
        status(QStringLiteral("Abrechnung: ") + hausText(onr));
        statementDrucken(a, abrechnungsZeilen(a, {onr}, hausTyp(a, bsonst(onr))), onr, drucker, meldung);
    }
    status(QString());
}

void Hausabrechnung::ustListeDrucken(const Auswahl& a, const Drucker& drucker, const Meldung& meldung)
{
    Druckauftrag d;
    d.zeitraum = zeitraumText(a);
    d.mitFrage = true; // the VAT lists always show the chooser
    d.typ = layoutTyp(a, false);
    if (a.sammel) {
        d.titel = titel(a, basisTitel(a, false), 0);
        d.datenquelle = QStringLiteral("SUstListeIBQuery");
        d.zeilen = std::make_shared<report::ReportRows>(ustZeilen(a, a.haeuser));
        ausgeben(d, drucker, meldung);
        return;
    }
    d.datenquelle = QStringLiteral("UstListeIBQuery");
    for (int onr : a.haeuser) {
        auto rows = std::make_shared<report::ReportRows>(ustZeilen(a, {onr}));
        if (rows->rowCount() == 0) {
            meldung(QStringLiteral("Keine Buchungen für Objekt ") + QString::number(onr)
                    + QStringLiteral(" im Abrechnungszeitraum. Abrechnung für dieses Objekt kann nicht erstellt werden."));
            continue;
        }
        d.titel = titel(a, basisTitel(a, false), onr);
        d.zeilen = rows;
        d.onr = onr;
        ausgeben(d, drucker, meldung);
    }
}

}
