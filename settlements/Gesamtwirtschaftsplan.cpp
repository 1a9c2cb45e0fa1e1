/*
 * Prepares and prints the yearly budget of a whole house, using KONTEN itself as the work table.
 * vorbereiten writes old-year amounts and group numbers into the accounts, turns the heating
 * account into a plan row for the time being, balances the plan on account 60100 and then copies
 * the printed rows into memory. kopf builds the heading texts, and binder joins both to a report,
 * so binder belongs after vorbereiten. The heating account's name and key stay replaced until
 * wiederherstellen runs, at the latest in the destructor.
 */
#include "settlements/Gesamtwirtschaftsplan.h"

#include "accounting/Kontensalden.h"
#include "core/Money.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"

#include <QLoggingCategory>

namespace domv {

namespace {

Q_LOGGING_CATEGORY(lcWipl, "domv.wipl")

const QString kDatum = QStringLiteral("dd.MM.yyyy");

// The old year's accounts: costs and income of cost kinds 1 and 2, and the house money.
const QString kAltesJahrKonten = QStringLiteral(
    "select KNR, KKLASSE, RLPOS from KONTEN where ONR=:ONR and ((KKLASSE in (1, 19) and KKSTNR < 3) or KKLASSE = 15) "
    "and (:NURE = 0 or KBEW = 'N')");

// Paid house money of the old year: credits less debits of the eight owner payment kinds.
#define DOMV_HAUSGELD_KONTEN "(60100, 60110, 60120, 60130, 60140, 60150, 60160, 60170)"
// Selects by booking date. A booking from one of these accounts to another within the house counts
// on both sides and cancels out; the coalesce turns the null sum of a period without bookings into
// 0.
const QString kHausgeldBuchung = QStringLiteral(
    "select coalesce(sum(case when ONRHABEN = :ONR and KHABEN in " DOMV_HAUSGELD_KONTEN " then BETRAG else 0 end), 0) "
    "- coalesce(sum(case when ONRSOLL = :ONR and KSOLL in " DOMV_HAUSGELD_KONTEN " then BETRAG else 0 end), 0) from BUCHUNG "
    "where GN = 0 and DATUM between :V and :B and ((ONRHABEN = :ONR and KHABEN in " DOMV_HAUSGELD_KONTEN ") "
    "or (ONRSOLL = :ONR and KSOLL in " DOMV_HAUSGELD_KONTEN "))");
// The same sum by value date; a booking without WDATUM falls back to its DATUM.
const QString kHausgeldWert = QStringLiteral(
    "select coalesce(sum(case when ONRHABEN = :ONR and KHABEN in " DOMV_HAUSGELD_KONTEN " then BETRAG else 0 end), 0) "
    "- coalesce(sum(case when ONRSOLL = :ONR and KSOLL in " DOMV_HAUSGELD_KONTEN " then BETRAG else 0 end), 0) from BUCHUNG "
    "where GN = 0 and coalesce(WDATUM, DATUM) between :V and :B and ((ONRHABEN = :ONR and KHABEN in " DOMV_HAUSGELD_KONTEN ") "
    "or (ONRSOLL = :ONR and KSOLL in " DOMV_HAUSGELD_KONTEN "))");
#undef DOMV_HAUSGELD_KONTEN

// The plan's accounts (the sum) and the printed rows (with the house money on 60100).
const QString kFilter = QStringLiteral(
    " and (:NURE = 0 or KBEW = 'N') and (:NULLW = 0 or coalesce(KWBRUTTO, 0) <> 0) "
    "and (:NULLWG = 0 or coalesce(KWBRUTTO, 0) <> 0 or coalesce(KWBRUTTOALT, 0) <> 0)) or KNR = :HK)");
// kFilter closes the two brackets left open here and in kDruck, so neither text is valid SQL
// without it. Its last condition admits the account :HK past the class, side and zero-value tests.
const QString kPlan = QStringLiteral("select * from KONTEN where ONR = :ONR and ((KKLASSE in (1, 19) and KKSTNR < 3") + kFilter;
// Adds class 15 and admits 60100 whatever its KKSTNR, but the side and zero-value tests of kFilter
// still apply to it.
const QString kDruck =
    QStringLiteral("select * from KONTEN where ONR = :ONR and ((KKLASSE in (1, 19, 15) and (KKSTNR < 3 or KNR = 60100)") + kFilter;
// IFREI2 leads because it holds the group that altesJahr assigns. 'J' sorts before 'N' in KBEW,
// which puts the tenants' accounts first within a class. The open comma waits for KBEZ or KNR,
// appended in vorbereiten.
const QString kOrdnungMieterZuerst = QStringLiteral(" order by IFREI2, KKLASSE, KBEW, KVERTEILUNG, ");
const QString kOrdnungEigentuemerZuerst = QStringLiteral(" order by IFREI2, KKLASSE, KBEW desc, KVERTEILUNG desc, ");

// Text that is not a full dd.MM.yyyy date becomes a null of date type; bound to a "between", it
// matches no booking.
QVariant datum(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), kDatum);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

}

Gesamtwirtschaftsplan::Gesamtwirtschaftsplan(Database& db, int onr, Eingaben e)
    : m_db(db)
    , m_onr(onr)
    , m_e(std::move(e))
{
}

// An exception leaving a destructor would end the program, so a failed reset is logged instead.
Gesamtwirtschaftsplan::~Gesamtwirtschaftsplan()
{
    try {
        wiederherstellen();
    } catch (const std::exception& ex) {
        qCWarning(lcWipl) << "Heizkostenkonto nicht zurückgesetzt:" << ex.what();
    }
}

// The year starts at position 6: "01.01.2025" gives "2025" with four digits, "01.01.25" gives "25"
// with two.
QString Gesamtwirtschaftsplan::jahr(const QString& datumText, bool vierstellig)
{
    return datumText.trimmed().mid(6, vierstellig ? 4 : 2);
}

void Gesamtwirtschaftsplan::vorbereiten(const Optionen& o)
{
    // Has to come before heizzeileEinrichten, which lowers the heating account to KKSTNR 2.
    // altesJahr would then pick that account up as well and overwrite the heating costs in its
    // RFREI1 with the booked balance.
    altesJahr();
    if (m_e.heizIntern)
        heizzeileEinrichten();

    SqlParams p{{QStringLiteral("ONR"), m_onr},
                {QStringLiteral("NURE"), m_e.nurEigentuemer ? 1 : 0},
                {QStringLiteral("NULLW"), o.nullWerte ? 1 : 0},
                {QStringLiteral("NULLWG"), o.nullWGKosten ? 1 : 0},
                {QStringLiteral("HK"), m_heizKnrImPlan}};
    const QString ordnung = (o.umlZuerst ? kOrdnungMieterZuerst : kOrdnungEigentuemerZuerst)
        + (o.sortierung == 1 ? QStringLiteral("KBEZ") : QStringLiteral("KNR"));
    {
        // The house money is whatever brings the plan to zero: rows of 12000 and -2000 sum to
        // 10000, so 60100 gets -10000. IFREI2 = 3 moves it to the last group.
        UnitOfWork uow(m_db);
        double s = 0.0;
        Query q(m_db, kPlan + ordnung);
        q.bind(p);
        q.exec();
        while (q.next())
            s += q.value(QStringLiteral("KWBRUTTO")).toDouble();
        q.close();
        m_hausgeld = Money::Round2(-s);
        m_db.execute(QStringLiteral("update KONTEN set KWBRUTTO = :B, IFREI2 = 3 where ONR = :ONR and KNR = 60100"),
                     {{QStringLiteral("B"), m_hausgeld}, {QStringLiteral("ONR"), m_onr}});
        uow.commit();
    }
    // Runs after the update because the printed 60100 row must carry the new amount and group.
    Query d(m_db, kDruck + ordnung);
    d.bind(p);
    d.exec();
    const report::ReportRows roh = report::ReportRows::fromQuery(d);
    d.close();

    // The allocation text of each row: the name of its first key, the heating
    // account's note, nothing for the house money.
    QHash<int, QString> schluessel;
    {
        // Both key tables share one map, so a number found in both keeps the name inserted last.
        Query k(m_db, QStringLiteral("select NR, BEZ from BUSCHLU where ONR = :ONR union all select NR, BEZ from EUSCHLU where ONR = :ONR"));
        k.bind(QStringLiteral("ONR"), m_onr);
        k.exec();
        while (k.next())
            schluessel.insert(k.value(0).toInt(), k.value(1).toString().trimmed());
    }
    QStringList felder = roh.fieldNames();
    felder << QStringLiteral("VERTEILT");
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    for (int i = 0; i < roh.rowCount(); ++i) {
        QVariantList zeile;
        for (const QString& f : roh.fieldNames())
            zeile << roh.value(i, f);
        // heizzeileEinrichten sets KUSCHLNR1 to null, which leads the heating account to the note
        // below; so does another account without a first key. A key number missing from the map
        // gives an empty text.
        const QVariant key = roh.value(i, QStringLiteral("KUSCHLNR1"));
        QString verteilt;
        if (roh.value(i, QStringLiteral("KNR")).toInt() == 60100)
            verteilt.clear();
        else if (key.isNull() || key.toInt() == 0)
            verteilt = QStringLiteral("s. Heizk.-Abr.");
        else
            verteilt = schluessel.value(key.toInt());
        zeile << verteilt;
        zeilen->append(zeile);
    }
    m_zeilen = zeilen;
}

// Fills RFREI1 with the old year's amount and IFREI2 with the print group. The accounts are
// collected first, so that the updates do not run while a query on the same table is still being
// read.
void Gesamtwirtschaftsplan::altesJahr()
{
    Kontensalden salden(m_db);
    const QVariant von = datum(m_e.altVon), bis = datum(m_e.altBis);
    struct Konto {
        int knr, klasse;
        bool ruecklage;
    };
    QList<Konto> konten;
    {
        Query q(m_db, kAltesJahrKonten);
        q.bind({{QStringLiteral("ONR"), m_onr}, {QStringLiteral("NURE"), m_e.nurEigentuemer ? 1 : 0}});
        q.exec();
        while (q.next())
            konten.append({q.value(0).toInt(), q.value(1).toInt(), !q.isNull(2) && q.value(2).toInt() > 0});
    }
    double bezahlt = 0.0;
    bool bezahltGelesen = false;
    UnitOfWork uow(m_db);
    Query upd(m_db, QStringLiteral("update KONTEN set RFREI1 = :R, IFREI2 = :G where ONR = :ONR and KNR = :KNR"));
    for (const Konto& k : konten) {
        double b = 0.0;
        // Each class 15 account receives the same total, read from the database once. Its sign is
        // turned to match the planned house money: 9000 paid is stored as -9000.
        if (k.klasse == 15) {
            if (!bezahltGelesen) {
                bezahlt = m_db.scalar(m_e.wertstellung ? kHausgeldWert : kHausgeldBuchung,
                                      {{QStringLiteral("ONR"), m_onr}, {QStringLiteral("V"), von}, {QStringLiteral("B"), bis}})
                              .toDouble();
                bezahltGelesen = true;
            }
            b = -bezahlt;
        } else {
            double netto = 0.0;
            b = salden.GetKontoSaldo(m_onr, k.knr, von.toDate(), bis.toDate(), m_e.wertstellung, netto);
            if (k.klasse == 19)
                b = -b;
        }
        // A positive RLPOS wins over the class, so even a class 19 account with one goes to group
        // 2. Class 15 starts in group 1 here; vorbereiten later moves 60100 to 3.
        const int gruppe = k.ruecklage ? 2 : k.klasse == 19 ? 3 : 1;
        upd.bind({{QStringLiteral("R"), Money::Round2(b)}, {QStringLiteral("G"), gruppe}, {QStringLiteral("ONR"), m_onr},
                  {QStringLiteral("KNR"), k.knr}});
        upd.exec();
    }
    uow.commit();
}

// Only the heating account with the lowest number is used. Its name and first key are read before
// the update overwrites them, and a house without an OBJEKTE row gets zero amounts.
void Gesamtwirtschaftsplan::heizzeileEinrichten()
{
    Query q(m_db, QStringLiteral("select first 1 KNR, KBEZ, KUSCHLNR1, KBEW from KONTEN where ONR = :ONR and BHEIZ = 'J' order by KNR"));
    q.bind(QStringLiteral("ONR"), m_onr);
    q.exec();
    if (!q.next())
        return; // no heating account: nothing to show, nothing to give back
    Heizkonto h{q.value(0).toInt(), q.value(1), q.value(2)};
    const bool eigentuemerSeite = q.value(3).toString().trimmed() == QLatin1String("N");
    q.close();
    int bsonst = 0;
    double rfrei1 = 0.0, geplant = 0.0;
    {
        Query o(m_db, QStringLiteral("select BSONST, coalesce(GESHEIZK, 0) + coalesce(GESWWK, 0) + coalesce(GESKWKOSTEN, 0), "
                                     "coalesce(WIPLHEIZK, 0) from OBJEKTE where ONR = :ONR"));
        o.bind(QStringLiteral("ONR"), m_onr);
        o.exec();
        if (o.next()) {
            bsonst = o.value(0).toInt();
            rfrei1 = o.value(1).toDouble();
            geplant = o.value(2).toDouble();
        }
    }
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update KONTEN set KBEZ = 'Heizkosten', KKSTNR = 2, KUSCHLNR1 = null, IFREI2 = 1, RFREI1 = :R, "
                                "KWBRUTTO = :W, KVERTEILUNG = 'J' where ONR = :ONR and KNR = :KNR"),
                 {{QStringLiteral("R"), Money::Round2(rfrei1)}, {QStringLiteral("W"), Money::Round2(geplant)}, {QStringLiteral("ONR"), m_onr},
                  {QStringLiteral("KNR"), h.knr}});
    uow.commit();
    // Remembered only after the commit, so a failed update leaves wiederherstellen nothing to
    // undo.
    m_heizkonto = h;
    // With the owners' accounts only, the heating account gets in through :HK just when BSONST is
    // 1 and its KBEW is 'N'; in a plan for both sides it always does.
    if (!m_e.nurEigentuemer || (bsonst == 1 && eigentuemerSeite))
        m_heizKnrImPlan = h.knr;
}

// KKSTNR goes to 3, outside the "KKSTNR < 3" tests. The saved values are dropped after the commit,
// so a second call does nothing, while a failed one can be repeated.
void Gesamtwirtschaftsplan::wiederherstellen()
{
    if (!m_heizkonto)
        return;
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update KONTEN set KBEZ = :N, KUSCHLNR1 = :S, KKSTNR = 3 where ONR = :ONR and KNR = :KNR"),
                 {{QStringLiteral("N"), m_heizkonto->kbez}, {QStringLiteral("S"), m_heizkonto->kuschlnr1}, {QStringLiteral("ONR"), m_onr},
                  {QStringLiteral("KNR"), m_heizkonto->knr}});
    uow.commit();
    m_heizkonto.reset();
}

Gesamtwirtschaftsplan::Kopf Gesamtwirtschaftsplan::kopf(const QString& verwName, const QString& verwFirma, const QString& verwStr,
                                                      const QString& verwOrt) const
{
    Kopf k;
    k.kopf1 = verwName + u' ' + verwFirma;
    k.kopf2 = verwStr;
    k.kopf3 = verwOrt;
    k.titel2 = TVarsRoutines::ObjektText(m_onr, true, m_db);
    k.titel1 = QStringLiteral("WIRTSCHAFTSPLAN für den Zeitraum ") + m_e.neuVon + QStringLiteral(" bis ") + m_e.neuBis;
    // The length of the new period's start decides the year format for all four dates:
    // "01.01.2025" has 10 characters and gives four digits.
    const bool vier = m_e.neuVon.trimmed().length() > 9;
    const QString altA = jahr(m_e.altVon, vier), altE = jahr(m_e.altBis, vier);
    k.kostenAlt = altA == altE ? altA : altA + u'/' + altE;
    const QString neuA = jahr(m_e.neuVon, vier), neuE = jahr(m_e.neuBis, vier);
    // Pads with zeros to keep the width, so "05" becomes "04" and not "4".
    const auto vorjahr = [vier](const QString& j) {
        return QStringLiteral("%1").arg(j.toInt() - 1, vier ? 4 : 2, 10, QLatin1Char('0'));
    };
    // The old plan's years come from the new period less one, not from the old period entered:
    // 2025/2026 gives 2024/2025.
    k.planAlt = neuA == neuE ? vorjahr(neuA) : vorjahr(neuA) + u'/' + vorjahr(neuE);
    k.planNeu = neuA == neuE ? neuA : neuA + u'/' + neuE;
    return k;
}

report::ReportBinder Gesamtwirtschaftsplan::binder(const Kopf& k) const
{
    // Captures copies and a share in the rows instead of this object, so the binder can still run
    // after the plan is destroyed. It holds m_zeilen as it stands now; a later vorbereiten does
    // not reach it.
    return [k, zeilen = m_zeilen, datenAlt = m_e.datenAlt](report::Report& r) {
    const auto setzen = [&r](const char* name, const QString& text) {
        // A layout without the named element is accepted and the text is skipped.
        if (report::ReportElement* e = r.layout().element(QString::fromLatin1(name)))
            e->text = text;
    };
    setzen("Kopf1", k.kopf1);
    setzen("Kopf2", k.kopf2);
    setzen("Kopf3", k.kopf3);
    setzen("Titel_1", k.titel1);
    setzen("Titel_2", k.titel2);
    setzen("KOSTEN_ALT", k.kostenAlt);
    setzen("PLAN_ALT", k.planAlt);
    setzen("PLAN_NEU", k.planNeu);
    // Without old-year data the cost column and its sums are hidden, while the old plan's column
    // stays.
    for (const char* name : {"KOSTEN_ALT", "KOSTEN_ALT1", "KOSTEN_ALT2", "SKOSTEN", "SKOSTEN1", "SKOSTEN2", "SKOSTEN3"})
        if (report::ReportElement* e = r.layout().element(QString::fromLatin1(name)))
            e->visible = datenAlt;
    r.setDataSource(QStringLiteral("GesWiplIBQuery"), zeilen.get());
    // The allocation text changes with each row, so it is set just before the band prints, from
    // the column that vorbereiten appended.
    r.onBeforePrint(QStringLiteral("BAND2"), [](report::BandPrint& bp) {
        if (report::ReportElement* e = bp.band.element(QStringLiteral("VERTEILT")))
            e->text = bp.report.value(QStringLiteral("VERTEILT")).toString();
    });
    };
}

}
