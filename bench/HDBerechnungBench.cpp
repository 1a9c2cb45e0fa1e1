// The household-services computation (§ 35a) of a rental house with 500 tenants
// of a settled year and 20 overview lines (twenty cost accounts on four keys,
// one split 60/40, one heating account, twelve bookings with eligible parts
// each): HDBerechnung::berechnen as the dialog "Aufwendungen lt. §35 a EStG" runs
// it, beside a bare select of the period's HDBUCH/BUCHUNG rows of the house with
// their debit accounts, and beside the least the computation has to do: that
// select and the same 10,000 lines written again with one prepared insert in one
// transaction. Once, outside the timing, the lines the computation
// wrote are checked against those rows: one line per tenant and overview line,
// and per line the tenants' amounts add up to the line's eligible sum (every
// tenant stays the whole year and the shares add up to the key totals). Each
// round runs the program and both references one after the other, in turn which
// goes first; the minimum and the median of the rounds and their ratios are
// printed beside the goal.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Anteile.h"
#include "settlements/HDBerechnung.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace domv;

namespace {

constexpr int kHaus = 1;
constexpr int kMieter = 500;
constexpr int kZeilen = 20;
const QDate kVon(2025, 1, 1);
const QDate kBis(2025, 12, 31);
// The computation writes a line per tenant and overview line (10,000 rows) where
// the select reads 240, so its goal is set against the select with the writing:
// it may take this many times that.
constexpr double kZiel = 2.0;

// The share of a tenant under key k (1 to 4) and his heating costs.
double anteil(int e, int k) { return 20.0 + (e * (k + 3)) % 37; }
double heizkosten(int e) { return 300.0 + (e * 7) % 200; }

// The key table of the run: kinds and totals of keys 1 to 4 (2 counts days).
Anteile::Schluesseltabelle schluessel()
{
    Anteile::Schluesseltabelle t{};
    for (int k = 1; k <= 4; ++k) {
        t[size_t(k)].Nr = k;
        t[size_t(k)].Art = k == 2 ? 2 : 1;
        for (int e = 1; e <= kMieter; ++e)
            t[size_t(k)].Gesamt += anteil(e, k);
    }
    return t;
}

double heizGesamt()
{
    double s = 0;
    for (int e = 1; e <= kMieter; ++e)
        s += heizkosten(e);
    return s;
}

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Bench', 0, 1%2)").arg(gaCols, gaVals),
               {{"ONR", kHaus}});
    for (int nr = 1; nr <= 4; ++nr)
        db.execute(QStringLiteral("insert into BUSCHLU (LFDNR, ONR, NR, BEZ, EINHEIT, ART, ZSUMME, ZAEHLER) values (:NR, :ONR, :NR, :BEZ, 'E', :ART, 0, 'N')"),
                   {{"ONR", kHaus}, {"NR", nr}, {"BEZ", QStringLiteral("Schlüssel %1").arg(nr)}, {"ART", nr == 2 ? 2 : 1}});
    Query master(db, QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, IHRABRTAGE, ABRTAGE, IHRABRVON, IHRABRBIS) "
                                    "values (:ONR, :KNR, :KNRSTR, :NAME, 365, 365, :VON, :BIS)"));
    Query anteile(db, QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, ENR, S1, S2, S3, S4, HEIZK) values (:ID, :ONR, :KNR, :ENR, :S1, :S2, :S3, :S4, :H)"));
    for (int e = 1; e <= kMieter; ++e) {
        const int knr = 100000 + e * 100;
        master.bind({{"ONR", kHaus}, {"KNR", knr}, {"KNRSTR", QString::number(knr)}, {"NAME", QStringLiteral("Mieter %1").arg(e)}, {"VON", kVon}, {"BIS", kBis}});
        master.exec();
        anteile.bind({{"ID", e}, {"ONR", kHaus}, {"KNR", knr}, {"ENR", e}, {"S1", anteil(e, 1)}, {"S2", anteil(e, 2)}, {"S3", anteil(e, 3)},
                      {"S4", anteil(e, 4)}, {"H", heizkosten(e)}});
        anteile.exec();
    }
    Query buchung(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                     "values (:BNR, :ONR, :K, :ONR, 1800, :D, :D, :B, 0, 'Rechnung')"));
    Query hd(db, QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL) values (:BNR, :BNR, :B, :T, :A, :G, :M)"));
    int bnr = 1;
    for (int i = 0; i < kZeilen; ++i) {
        const int knr = 4000 + 10 * i;
        const int key1 = i % 4 + 1, key2 = i == 5 ? 3 : 0;
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, KUSCHLPROZ2, "
                                  "BHEIZ, KVERTEILUNG, KBRUTTOWJ, OPBETRAG, RFREI1) values (:ONR, :KNR, :KNR, :BEZ, 'J', 1, 1, :S1, :P1, :S2, :P2, :H, 'J', 0, 0, 0)"),
                   {{"ONR", kHaus}, {"KNR", knr}, {"BEZ", QStringLiteral("Kosten %1").arg(knr)}, {"S1", key1}, {"P1", key2 ? 6000 : 10000},
                    {"S2", key2}, {"P2", key2 ? 4000 : 0}, {"H", i == 7 ? "J" : "N"}});
        for (int m = 1; m <= 12; ++m) {
            const double betrag = 100.0 + 13 * i + m;
            buchung.bind({{"BNR", bnr}, {"ONR", kHaus}, {"K", knr}, {"D", QDate(2025, m, 15)}, {"B", betrag * 1.5}});
            buchung.exec();
            hd.bind({{"BNR", bnr}, {"B", betrag}, {"T", QStringLiteral("Leistung %1").arg(i + 1)}, {"A", i % 4 + 1}, {"G", betrag * 1.5},
                     {"M", betrag * 0.5}});
            hd.exec();
            ++bnr;
        }
    }
    db.commitRetaining();
}

struct Haus {
    Database db;
    Anteile::Schluesseltabelle tabelle = schluessel();
    Haus()
    {
        db.open(bench::schemaDatabase(QStringLiteral("hdberechnung.fdb"), fillHouse));
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from HDBUCH")); // the pages in the cache for both
    }
};

Haus* geteilt = nullptr;

HDBerechnung::Parameter parameter()
{
    HDBerechnung::Parameter p;
    p.onr = kHaus;
    p.abrVon = kVon;
    p.abrBis = kBis;
    p.basisArt = 1;
    p.heizGesamt = heizGesamt();
    return p;
}

bool programm()
{
    HDBerechnung r(geteilt->db, geteilt->tabelle);
    return r.berechnen(parameter());
}

struct Buchungszeile {
    int art = 0;
    QString text;
    double betrag = 0;
};

// The eligible parts of the house's bookings of the period with what the
// computation reads of their debit accounts.
std::vector<Buchungszeile> referenz(bool festschreiben = true)
{
    Query q(geteilt->db, QStringLiteral(
        "select H.ART, H.TEXT, H.BETRAG, H.BETRAG_GES, H.BETRAG_MATERIAL, K.KVERTEILUNG, K.BHEIZ, K.IHEIZK, K.KKSTNR, K.KUSCHLNR1, "
        "K.KUSCHLPROZ1, K.KUSCHLNR2, K.KUSCHLPROZ2 "
        "from HDBUCH H join BUCHUNG B on B.BNR = H.BNR join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
        "where (B.ONRSOLL = :ONR or B.ONRHABEN = :ONR) and B.WDATUM between :VON and :BIS and K.KBEW = 'J'"));
    q.bind(QStringLiteral("ONR"), kHaus);
    q.bind(QStringLiteral("VON"), kVon);
    q.bind(QStringLiteral("BIS"), kBis);
    q.exec();
    std::vector<Buchungszeile> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    q.close();
    if (festschreiben)
        geteilt->db.commitRetaining();
    return out;
}

// The lines of a computation, as written, to be written again.
std::vector<QVariantList> geschrieben;

// The select and the lines written again: the house's lines deleted and each
// line inserted, one transaction.
size_t referenzMitSchreiben()
{
    Database& db = geteilt->db;
    UnitOfWork uow(db);
    const size_t n = referenz(false).size();
    db.execute(QStringLiteral("delete from HDDETAIL where ONR=:ONR"), {{QStringLiteral("ONR"), kHaus}});
    Query ins(db, QStringLiteral("insert into HDDETAIL (NR, ONR, KNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL, BETRAGHD_GES, USCHL_BEZ, KBEW) "
                                 "values (gen_id(HDDETAIL_NR_GEN, 1), :P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9)"));
    for (const QVariantList& row : geschrieben) {
        for (int i = 0; i < row.size(); ++i)
            ins.bind(QStringLiteral("P%1").arg(i), row[i]);
        ins.exec();
    }
    uow.commit();
    return n;
}

void vergleichen()
{
    if (!programm())
        bench::verschiedeneErgebnisse(QStringLiteral("the computation found no household-services bookings"));
    QHash<QString, double> soll;
    for (const Buchungszeile& z : referenz())
        soll[QString::number(z.art) + u'|' + z.text] += z.betrag;
    if (soll.size() != kZeilen)
        bench::verschiedeneErgebnisse(QStringLiteral("%1 groups in the bookings instead of %2").arg(soll.size()).arg(kZeilen));
    Query q(geteilt->db, QStringLiteral("select ART, TEXT, count(*), sum(BETRAG), max(BETRAGHD_GES), min(BETRAGHD_GES) from HDDETAIL where ONR=:ONR "
                                        "group by ART, TEXT"));
    q.bind(QStringLiteral("ONR"), kHaus);
    q.exec();
    int gruppen = 0;
    while (q.next()) {
        ++gruppen;
        const QString schluessel = q.value(0).toString() + u'|' + q.value(1).toString();
        const double erwartet = soll.value(schluessel, -1);
        const int zeilen = q.value(2).toInt();
        // every tenant's amount is rounded to cents when stored
        if (zeilen != kMieter || std::abs(q.value(3).toDouble() - erwartet) > kMieter * 0.005 + 0.005
            || std::abs(q.value(4).toDouble() - erwartet) > 0.005 || std::abs(q.value(5).toDouble() - erwartet) > 0.005)
            bench::verschiedeneErgebnisse(QStringLiteral("%1: %2 lines summing to %3 (eligible %4 to %5), bookings %6")
                                              .arg(schluessel)
                                              .arg(zeilen)
                                              .arg(q.value(3).toDouble(), 0, 'f', 2)
                                              .arg(q.value(5).toDouble(), 0, 'f', 2)
                                              .arg(q.value(4).toDouble(), 0, 'f', 2)
                                              .arg(erwartet, 0, 'f', 2));
    }
    q.close();
    geteilt->db.commitRetaining();
    if (gruppen != kZeilen)
        bench::verschiedeneErgebnisse(QStringLiteral("%1 overview lines computed instead of %2").arg(gruppen).arg(kZeilen));
    Query z(geteilt->db, QStringLiteral("select ONR, KNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL, BETRAGHD_GES, USCHL_BEZ, KBEW from HDDETAIL "
                                        "where ONR=:ONR order by NR"));
    z.bind(QStringLiteral("ONR"), kHaus);
    z.exec();
    geschrieben.clear();
    while (z.next())
        geschrieben.push_back(z.takeRow());
    z.close();
    geteilt->db.commitRetaining();
}

}

static void BM_HDBerechnung500MieterGegenSelect(benchmark::State& state)
{
    vergleichen();
    // program, bare select, bare select with the writing
    std::vector<double> t[3];
    size_t zeilen = 0;
    for (auto _ : state) {
        const size_t runde = t[0].size();
        for (int schritt = 0; schritt < 3; ++schritt) {
            const int was = int((schritt + runde) % 3); // each goes first in turn
            QElapsedTimer uhr;
            uhr.start();
            if (was == 0) {
                benchmark::DoNotOptimize(programm());
            } else if (was == 1) {
                const std::vector<Buchungszeile> rows = referenz();
                benchmark::DoNotOptimize(rows.data());
                zeilen = rows.size();
            } else {
                benchmark::DoNotOptimize(referenzMitSchreiben());
            }
            t[was].push_back(double(uhr.nsecsElapsed()) / 1e9);
        }
        state.SetIterationTime(t[0].back());
    }
    double mins[3], meds[3];
    for (int i = 0; i < 3; ++i) {
        mins[i] = *std::min_element(t[i].begin(), t[i].end());
        meds[i] = bench::median(t[i]);
    }
    state.counters["buchungen"] = double(zeilen);
    state.counters["zeilen"] = double(geschrieben.size());
    state.counters["programm_min_ms"] = mins[0] * 1e3;
    state.counters["programm_median_ms"] = meds[0] * 1e3;
    state.counters["select_min_ms"] = mins[1] * 1e3;
    state.counters["select_median_ms"] = meds[1] * 1e3;
    state.counters["schreiben_min_ms"] = mins[2] * 1e3;
    state.counters["schreiben_median_ms"] = meds[2] * 1e3;
    state.counters["verhaeltnis_select_median"] = meds[0] / meds[1];
    state.counters["verhaeltnis_schreiben_min"] = mins[0] / mins[2];
    state.counters["verhaeltnis_schreiben_median"] = meds[0] / meds[2];
    state.counters["ziel"] = kZiel;
    std::printf("HDBerechnung 500 tenants, 20 lines: %zu bookings, %zu lines, %zu rounds; program min %.1f ms, median %.1f ms; "
                "bare select min %.2f ms, median %.2f ms (ratio min %.0fx, median %.0fx); select and writing the lines min %.1f ms, "
                "median %.1f ms (ratio min %.2fx, median %.2fx; goal <= %.1fx: %s)\n",
                zeilen, geschrieben.size(), t[0].size(), mins[0] * 1e3, meds[0] * 1e3, mins[1] * 1e3, meds[1] * 1e3, mins[0] / mins[1],
                meds[0] / meds[1], mins[2] * 1e3, meds[2] * 1e3, mins[0] / mins[2], meds[0] / meds[2], kZiel,
                meds[0] / meds[2] <= kZiel ? "met" : "missed");
    std::fflush(stdout);
}
BENCHMARK(BM_HDBerechnung500MieterGegenSelect)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, geteilt);
}
