/*
 * Works out, contract by contract, the rent guaranteed over a range of months, sets it against the
 * sums in SEVMIETEN, and can turn the difference into new items of kind 63. The caller sets
 * periodeVon and periodeBis first, because listeEinrichten binds them as query parameters and
 * berechnen clips each contract to them. The dataset then calls back into berechnen to fill a
 * row's calculated fields. Rows of the minimum-rent list go on to sollstellen as candidates, which
 * writes items and voucher numbers. For printing, druckzeilen copies a list into report rows, and
 * druckBinder hands these to the report.
 */
#include "specialproperty/SEVAbstimmung.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVRegeln.h"

#include <cmath>

namespace domv {

// The object keeps a reference to db, so db must outlive it. The two period dates start out
// invalid and have to be set before a list is calculated.
SEVAbstimmung::SEVAbstimmung(Database& db, TMain_DM& dm)
    : m_db(db)
    , m_zahlen(db, dm)
{
}

// On failure only fehler is written, and von and bis keep their former values. A range within one
// month is valid: 2/2024 to 2/2024 gives 01.02.2024 to 29.02.2024.
bool SEVAbstimmung::zeitraum(int monatVon, int jahrVon, int monatBis, int jahrBis, QDate& von, QDate& bis, QString& fehler)
{
    const QDate v(jahrVon, monatVon, 1);
    // The 1st exists in every month, so this date is invalid only if the month or year itself is,
    // and daysInMonth below has a valid date to work on.
    const QDate ersterBis(jahrBis, monatBis, 1);
    if (!v.isValid() || !ersterBis.isValid()) {
        fehler = kMsgUngueltig;
        return false;
    }
    // QDate knows the leap years: February ends on the 29th or the 28th.
    const QDate b(jahrBis, monatBis, ersterBis.daysInMonth());
    if (v > b) {
        fehler = kMsgVonNachBis;
        return false;
    }
    von = v;
    bis = b;
    return true;
}

// The days are ignored: 15.11.2023 to 03.02.2024 gives 12 + 2 - 11 + 1 = 4 months. Expects von not
// to lie in a later month than bis, otherwise the result is zero or negative.
int SEVAbstimmung::monate(const QDate& von, const QDate& bis)
{
    return (bis.year() - von.year()) * 12 + bis.month() - von.month() + 1;
}

// With gm 1000, credits 700, surplus 100 and guarantor 50, the sum is 850 and 150 is still owed.
// With credits 700, surplus 300 and guarantor 200, the rent is covered without the guarantor, so
// the result is -200.
double SEVAbstimmung::saldo(double gm, double gutschrift, double ueberschuss, double geber)
{
    const double gesamt = gutschrift + ueberschuss + geber;
    if (gesamt < gm)
        return gm - gesamt;
    // A refund covers the guarantor's whole payment or nothing: if credits and surplus alone fall
    // short of gm, but the payment closes the gap, the result is 0.
    if (gutschrift + ueberschuss >= gm && geber > 0)
        return -geber;
    return 0;
}

// Serves both lists and fills the values of both; liste only selects the year format of the period
// text. The database is read on each call, so the figures follow the current items.
SEVAbstimmung::Werte SEVAbstimmung::berechnen(int liste, int onr, int sevknr, int eigknr, const QDate& datumVon,
                                              const QDate& datumBis, int uschlqm, double mieteqm)
{
    Werte w;
    // An invalid contract date means no bound on that side, so the period's own date applies. For
    // a period of 01.01.2024 to 30.06.2024 and a contract starting 15.03.2024, the range is 15.03.
    // to 30.06. and counts 4 months.
    w.von = datumVon.isValid() && datumVon > periodeVon ? datumVon : periodeVon;
    w.bis = datumBis.isValid() && datumBis < periodeBis ? datumBis : periodeBis;
    w.monate = monate(w.von, w.bis);
    const QString jahr = liste == Garantiemiete ? QStringLiteral("yyyy") : QStringLiteral("yy");
    w.zeitraum = w.von.toString(QStringLiteral("MM.") + jahr) + QStringLiteral(" - ") + w.bis.toString(QStringLiteral("MM.") + jahr);
    bool ehemalig = false;
    int einheit = -1;
    TVars::SplitPersonKNR(eigknr, ehemalig, einheit);
    // Without a positive unit number from the owner account the area is 0, and so is the
    // guaranteed rent.
    w.qm = einheit > 0 ? m_zahlen.WohnungQM(onr, einheit, uschlqm) : 0.0;
    // Not rounded here. A rate of 8.50 for 60 m² over 4 months gives 2040.
    w.rechnerischGM = mieteqm * w.qm * w.monate;

    // Items of kinds 60 and 62 count in any status, those of kind 63 only with status 10. Open
    // guarantor items therefore leave the balance unchanged.
    Query& q = m_db.prepared(QStringLiteral(
        "select sum(case when KNR = 60 then BETRAG else 0 end), sum(case when KNR = 62 then BETRAG else 0 end), "
        "sum(case when KNR = 63 and STATUS = 10 then BETRAG else 0 end) from SEVMIETEN "
        "where ONR = :ONR and SEVKNR = :SEVKNR and DATUM >= :VON and DATUM <= :BIS"));
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("SEVKNR"), sevknr}, {QStringLiteral("VON"), w.von}, {QStringLiteral("BIS"), w.bis}});
    q.exec();
    if (q.next()) {
        w.mietgutschrift = q.value(0).toDouble();
        w.mietueberschuss = q.value(1).toDouble();
        w.mietgarantiegeber = q.value(2).toDouble();
    }
    q.close();
    w.auszahlen = w.rechnerischGM - w.mietgutschrift;
    w.saldo = saldo(w.rechnerischGM, w.mietgutschrift, w.mietueberschuss, w.mietgarantiegeber);
    return w;
}

// Call it again after changing the period: the date parameters are bound here, while the
// calculation reads the members each time it runs. ONRVON, ONRBIS and, with hausliste, IVERWNR are
// left for the caller to set.
void SEVAbstimmung::listeEinrichten(Dataset& ds, int liste, bool hausliste)
{
    ds.close();
    const bool mindest = liste == Mindestmietgarantie;
    ds.setSelectSql((mindest ? QStringLiteral("select ONR, SEVKNR, EIGKNR, DATUMVON, DATUMBIS, EIGNR,USCHLQM, MIETEQM, MIETGARANTIEART, "
                                              "SEVBANKNR, BELEGNR from severtrag where (ONR>=:ONRVON and ONR<=:ONRBIS) and "
                                              "mietgarantieart = 2\n")
                             : QStringLiteral("select ONR, SEVKNR, EIGKNR, DATUMVON, DATUMBIS, EIGNR,USCHLQM, MIETEQM, MIETGARANTIEART "
                                              "from severtrag where (ONR>=:ONRVON and ONR<=:ONRBIS) and mietgarantieart = 1\n"))
                    + QStringLiteral("and not (DATUMBIS<:DTVON or DATUMVON>:DTBIS)\n")
                    + (hausliste ? QStringLiteral("and ONR in (select H.ONR from GET_HAUSLIST_TYP(0, :IVERWNR) H)\n") : QString())
                    + QStringLiteral("order by onr, sevknr"));
    // ZEITRAUM has to stay first, because the display format below is given to every field after
    // it as an amount.
    const QStringList felder = mindest ? QStringList{QStringLiteral("ZEITRAUM"), QStringLiteral("RechnerischGM"), QStringLiteral("MIETGUTSCHRIFT"),
                                                     QStringLiteral("MIETUEBERSCHUSS"), QStringLiteral("MIETGARANTIEGEBER"), QStringLiteral("SALDO")}
                                       : QStringList{QStringLiteral("ZEITRAUM"), QStringLiteral("RechnerischGM"), QStringLiteral("MIETGUTSCHRIFT"),
                                                     QStringLiteral("AUSZAHLEN")};
    // The check lets the same dataset be set up repeatedly without adding a field twice.
    for (const QString& f : felder)
        if (!ds.hasField(f))
            ds.addCalculatedField(f);
    // The callback captures this, so the object must live as long as the dataset may calculate
    // rows. Each calculated row costs a query on SEVMIETEN.
    ds.onCalcFields = [this, liste](Dataset& d) {
        auto datum = [&d](const char* f) {
            const QVariant v = d.value(QLatin1String(f));
            return v.isNull() ? QDate() : v.toDate();
        };
        const Werte w = berechnen(liste, d.value(QStringLiteral("ONR")).toInt(), d.value(QStringLiteral("SEVKNR")).toInt(),
                                  d.value(QStringLiteral("EIGKNR")).toInt(), datum("DATUMVON"), datum("DATUMBIS"),
                                  d.value(QStringLiteral("USCHLQM")).toInt(), d.value(QStringLiteral("MIETEQM")).toDouble());
        d.setValue(QStringLiteral("ZEITRAUM"), w.zeitraum);
        d.setValue(QStringLiteral("RechnerischGM"), w.rechnerischGM);
        d.setValue(QStringLiteral("MIETGUTSCHRIFT"), w.mietgutschrift);
        // Only the fields added for this list may be set; the other list's fields need not exist
        // in the dataset.
        if (liste == Garantiemiete) {
            d.setValue(QStringLiteral("AUSZAHLEN"), w.auszahlen);
        } else {
            d.setValue(QStringLiteral("MIETUEBERSCHUSS"), w.mietueberschuss);
            d.setValue(QStringLiteral("MIETGARANTIEGEBER"), w.mietgarantiegeber);
            d.setValue(QStringLiteral("SALDO"), w.saldo);
        }
    };
    const QString betrag = QStringLiteral("#,##0.00 EUR");
    for (const QString& f : felder.mid(1))
        ds.setDisplayFormat(f, betrag);
    ds.setCaption(QStringLiteral("ZEITRAUM"), QStringLiteral("Zeitraum"));
    ds.setCaption(QStringLiteral("RechnerischGM"), QStringLiteral("Rechnerische GM"));
    ds.setCaption(QStringLiteral("MIETGUTSCHRIFT"), mindest ? QStringLiteral("Garantiemiete") : QStringLiteral("Mietgutschrift"));
    ds.setCaption(QStringLiteral("AUSZAHLEN"), QStringLiteral("Noch verarbeiten"));
    ds.setCaption(QStringLiteral("MIETUEBERSCHUSS"), QStringLiteral("Mietüberschuß"));
    ds.setCaption(QStringLiteral("MIETGARANTIEGEBER"), QStringLiteral("Garantiegeber"));
    ds.setCaption(QStringLiteral("SALDO"), QStringLiteral("Soll Garantiegeber"));
    ds.setParam(QStringLiteral("DTVON"), periodeVon);
    ds.setParam(QStringLiteral("DTBIS"), periodeBis);
}

// The result also serves as the search key for open items in sollstellen. If its format changes,
// items stored with the former text are no longer recognised.
QString SEVAbstimmung::textAnfang(int monatVon, int jahrVon, int monatBis, int jahrBis)
{
    // The remainder by 100 shortens a year and leaves a month as it is: 2024 becomes "24", 6
    // becomes "06".
    auto zwei = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("Differenz Mindestmietgarantie ") + zwei(monatVon) + u'.' + zwei(jahrVon) + u'-' + zwei(monatBis) + u'.'
        + zwei(jahrBis) + u' ';
}

// Insert and counter update belong together and are not committed here; sollstellen encloses them
// in its unit of work. A missing counter counts as 0, so the first voucher gets number 1.
void SEVAbstimmung::GarantiegeberSollstellungAnlegen(int onr, int sevknr, const QVariant& sevbanknr, const QString& text,
                                                     double betrag, const QDate& datum)
{
    // The voucher counter as stored now: an earlier run of the same window may have advanced it.
    const int beleg = m_db.scalar(QStringLiteral("select coalesce(BELEGNR, 0) from SEVERTRAG where ONR=:ONR and SEVKNR=:SEVKNR"),
                                  {{QStringLiteral("ONR"), onr}, {QStringLiteral("SEVKNR"), sevknr}})
                          .toInt()
        + 1;
    const qint64 bnr = m_db.genId(QStringLiteral("SEVMIETEN_BNR_GEN"));
    // Status 0 marks the item as open. The text is cut at 70 characters: the period part takes 42
    // of them, which leaves 28 for the contract, and the part that sollstellen searches for stays
    // whole.
    m_db.execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, SEVKNR, SEVBANKNR, KNR, DATUM, BETRAG, BELEGNR, TEXT, STATUS) "
                                "values (:BNR, :ONR, :SEVKNR, :SEVBANKNR, 63, :DATUM, :BETRAG, :BELEGNR, :TEXT, 0)"),
                 {{QStringLiteral("BNR"), bnr},
                  {QStringLiteral("ONR"), onr},
                  {QStringLiteral("SEVKNR"), sevknr},
                  {QStringLiteral("SEVBANKNR"), sevbanknr},
                  {QStringLiteral("DATUM"), datum},
                  {QStringLiteral("BETRAG"), Money::Round2(betrag)},
                  {QStringLiteral("BELEGNR"), beleg},
                  {QStringLiteral("TEXT"), text.left(70)}});
    m_db.execute(QStringLiteral("update severtrag set BELEGNR=:BELEGNR where ONR=:ONR and SEVKNR=:SEVKNR"),
                 {{QStringLiteral("BELEGNR"), beleg}, {QStringLiteral("ONR"), onr}, {QStringLiteral("SEVKNR"), sevknr}});
}

SEVAbstimmung::Lauf SEVAbstimmung::sollstellen(const QList<Kandidat>& zeilen, double schwelle, const QDate& datum, int monatVon,
                                               int jahrVon, int monatBis, int jahrBis)
{
    Lauf lauf;
    const QString anfang = textAnfang(monatVon, jahrVon, monatBis, jahrBis);
    UnitOfWork uow(m_db);
    for (const Kandidat& k : zeilen) {
        // Rounding comes before the comparison, so 50.004 against a threshold of 50 creates
        // nothing. The absolute value lets refunds through as well, and they become items with a
        // negative amount.
        const double betrag = Money::Round2(k.saldo);
        if (betrag == 0 || std::fabs(betrag) <= schwelle)
            continue;
        // Only posted guarantor items reduce the next reconciliation: an open one
        // of the same months would otherwise be claimed a second time.
        const int offen = m_db.scalar(QStringLiteral("select count(*) from SEVMIETEN where ONR=:ONR and SEVKNR=:SEVKNR and KNR=63 "
                                                     "and coalesce(STATUS, 0) <> 10 and TEXT starting with :ANFANG"),
                                      {{QStringLiteral("ONR"), k.onr}, {QStringLiteral("SEVKNR"), k.sevknr}, {QStringLiteral("ANFANG"), anfang}})
                              .toInt();
        // The text comparison includes both months, so only an open item of exactly the same range
        // blocks a new one. The contract is reported back to the caller and the run goes on.
        if (offen > 0) {
            lauf.vorhanden << k.vertragsText;
            continue;
        }
        // Works on a copy, since the candidate is const. The check for empty text is needed
        // because there would be no first character to replace.
        QString vertrag = k.vertragsText;
        if (!vertrag.isEmpty())
            vertrag[0] = u'S';
        GarantiegeberSollstellungAnlegen(k.onr, k.sevknr, k.sevbanknr, anfang + vertrag, k.saldo, datum);
        ++lauf.erzeugt;
    }
    uow.commit();
    return lauf;
}

QString SEVAbstimmung::erzeugtText(int anzahl)
{
    return QStringLiteral("Es wurden %1 Sollstellung(en) für den Mietgarantiegeber erzeugt.\n\n"
                          "Sollstellungen können unter \"Monatliche Verarbeitung - Sollstellungen buchen\" gebucht werden.")
        .arg(anzahl);
}

// Values are matched to columns by position. The four entries of texte must stay in the order of
// the four added names, for example EIGKNR second for EIGENTUEMER, and a new column needs an entry
// in both lists.
std::shared_ptr<report::ReportRows> SEVAbstimmung::druckzeilen(Dataset& liste)
{
    QStringList felder = liste.fieldNames();
    const QStringList texte = {QStringLiteral("SEVKNR"), QStringLiteral("EIGKNR"), QStringLiteral("DATUMVON"), QStringLiteral("DATUMBIS")};
    felder << QStringLiteral("SEVKNR_TEXT") << QStringLiteral("EIGENTUEMER") << QStringLiteral("DATUMVON_TEXT") << QStringLiteral("DATUMBIS_TEXT");
    auto rows = std::make_shared<report::ReportRows>(felder);
    // All rows must be loaded before the loop, so that recordCount covers the whole list.
    liste.fetchAll();
    for (int r = 0; r < liste.recordCount(); ++r) {
        QVariantList werte;
        for (const QString& f : liste.fieldNames())
            werte << liste.value(r, f);
        for (const QString& f : texte)
            werte << liste.text(r, f);
        rows->append(std::move(werte));
    }
    return rows;
}

report::ReportBinder SEVAbstimmung::druckBinder(std::shared_ptr<const report::ReportRows> zeilen)
{
    // The report receives only a raw pointer. The lambda's copy of the shared pointer keeps the
    // rows alive, so the binder must exist as long as the report reads them.
    return sevBerichtBinder(sevDruckStand(), [zeilen](report::Report& r) { r.setDataSource(kQuelle, zeilen.get()); });
}

}
