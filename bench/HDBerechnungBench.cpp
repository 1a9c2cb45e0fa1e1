// The household-services computation (§ 35a) of a rental house with 500 tenants
// of a settled year and 20 overview lines (twenty cost accounts on four keys,
// one split 60/40, one heating account, twelve bookings with eligible parts
// each): HDBerechnung::berechnen as the dialog "Aufwendungen lt. §35 a EStG" runs
// it, beside the same work done plainly: the period's bookings with their debit
// accounts, the run's persons, their share rows and the key names read by one
// select each, every tenant's amount per line computed in plain C++ and the
// same 10,000 lines written by one prepared insert in one unit of work. The
// lines both wrote are compared once outside the timing. A second pair keeps
// the bare select of the bookings in view (no goal).
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Anteile.h"
#include "settlements/HDBerechnung.h"

#include <QHash>
#include <array>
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
constexpr double kZiel = 1.2;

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

// The same computation the plain way: one select each for the bookings, the
// persons, their share rows and the key names, the amounts in plain C++, one
// prepared insert, one unit of work.
size_t gleicheArbeit()
{
    Database& db = geteilt->db;
    const HDBerechnung::Parameter p = parameter();
    struct Buchung {
        double betrag, gesamt, material;
        QString kv;
        bool heizung;
        int k1, k2;
        double p1, p2;
    };
    struct Linie {
        int art;
        QString text, kv;
        int k1, k2;
        double summe = 0;
        std::vector<Buchung> buchungen;
    };
    std::vector<Linie> linien;
    UnitOfWork uow(db);
    db.scalar(QStringLiteral("select BSONST from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), p.onr}});
    {
        Query q(db, QStringLiteral(
            "select H.ART, coalesce(H.TEXT, ''), H.BETRAG, H.BETRAG_GES, H.BETRAG_MATERIAL, coalesce(K.KVERTEILUNG, 'N'), K.BHEIZ, coalesce(K.IHEIZK, 0), "
            "coalesce(K.KKSTNR, 0), coalesce(K.KUSCHLNR1, 0), coalesce(K.KUSCHLPROZ1, 0), coalesce(K.KUSCHLNR2, 0), coalesce(K.KUSCHLPROZ2, 0) "
            "from HDBUCH H join BUCHUNG B on B.BNR = H.BNR join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
            "where (B.ONRSOLL = :ONR or B.ONRHABEN = :ONR) and B.WDATUM between :VON and :BIS and K.KBEW = 'J' "
            "order by 1, 2, 6, 10, 12, B.DATUM"));
        q.bind(QStringLiteral("ONR"), p.onr);
        q.bind(QStringLiteral("VON"), p.abrVon);
        q.bind(QStringLiteral("BIS"), p.abrBis);
        q.exec();
        while (q.next()) {
            const int art = q.value(0).toInt(), k1 = q.value(9).toInt(), k2 = q.value(11).toInt();
            const QString text = q.value(1).toString(), kv = q.value(5).toString();
            if (linien.empty() || linien.back().art != art || linien.back().text != text || linien.back().kv != kv || linien.back().k1 != k1
                || linien.back().k2 != k2)
                linien.push_back({art, text, kv, k1, k2, 0, {}});
            Buchung b{q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(), kv,
                      q.value(6).toString() == QLatin1String("J") || (q.value(7).toInt() >= 1 && q.value(8).toInt() == 3),
                      k1, k2, q.value(10).toDouble(), q.value(12).toDouble()};
            linien.back().summe += b.betrag;
            linien.back().buchungen.push_back(b);
        }
    }
    std::erase_if(linien, [](const Linie& l) { return l.summe == 0; });
    struct Person {
        int knr, ihrTage, tage;
    };
    std::vector<Person> personen;
    {
        Query q(db, QStringLiteral("select KNR, IHRABRTAGE, ABRTAGE from NKMASTER where ONR=:ONR and KNR < 200000 order by KNR"));
        q.bind(QStringLiteral("ONR"), p.onr);
        q.exec();
        while (q.next())
            personen.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    }
    QHash<int, std::array<double, 5>> anteile; // S1..S4, HEIZK
    {
        Query q(db, QStringLiteral("select KNR, S1, S2, S3, S4, HEIZK from ABRANTEILE where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), p.onr);
        q.exec();
        while (q.next())
            anteile.insert(q.value(0).toInt(), {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                                                q.value(5).toDouble()});
    }
    QHash<int, QString> namen;
    {
        Query q(db, QStringLiteral("select NR, BEZ from BUSCHLU where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), p.onr);
        q.exec();
        while (q.next())
            namen.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    }
    db.execute(QStringLiteral("delete from HDDETAIL where ONR=:ONR"), {{QStringLiteral("ONR"), p.onr}});
    Query ins(db, QStringLiteral("insert into HDDETAIL (NR, ONR, KNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL, BETRAGHD_GES, USCHL_BEZ, KBEW) "
                                 "values (gen_id(HDDETAIL_NR_GEN, 1), :ONR, :KNR, :BETRAG, :TEXT, :ART, :GES, :MAT, :HDGES, :USCHL, :KBEW)"));
    const Anteile::Schluesseltabelle& keys = geteilt->tabelle;
    size_t n = 0;
    for (const Person& person : personen) {
        const auto gefunden = anteile.constFind(person.knr);
        const std::array<double, 5> s = gefunden == anteile.constEnd() ? std::array<double, 5>{} : *gefunden;
        for (const Linie& l : linien) {
            double hd = 0, gesamt = 0, material = 0, a = 0;
            QString kv = l.kv;
            int k1 = -1, k2 = -1;
            for (const Buchung& b : l.buchungen) {
                hd += b.betrag;
                gesamt += b.gesamt;
                material += b.material;
                kv = b.kv;
                if (b.heizung) {
                    if (p.heizGesamt != 0)
                        a += b.betrag * s[4] / p.heizGesamt;
                    continue;
                }
                for (const auto& [k, proz] : {std::pair{b.k1, b.p1}, std::pair{b.k2, b.p2}}) {
                    const double prozent = proz / 100;
                    if (k < 1 || k > 4 || prozent <= 0 || keys[size_t(k)].Gesamt == 0)
                        continue;
                    double x = b.betrag * s[size_t(k - 1)] / keys[size_t(k)].Gesamt;
                    if (keys[size_t(k)].Art == 1 && person.tage >= 1 && person.ihrTage != person.tage)
                        x = x * person.ihrTage / person.tage;
                    if (prozent != 100)
                        x = x * prozent / 100;
                    a += x;
                }
                k1 = b.k1;
                k2 = b.k2;
            }
            if (a == 0)
                continue;
            if (k1 < 0) {
                k1 = l.k1;
                k2 = l.k2;
            }
            QString uschl = k1 > 0 ? namen.value(k1) : QString();
            if (k2 > 0)
                uschl += u'/' + namen.value(k2);
            ins.bind(QStringLiteral("ONR"), p.onr);
            ins.bind(QStringLiteral("KNR"), person.knr);
            ins.bind(QStringLiteral("BETRAG"), a);
            ins.bind(QStringLiteral("TEXT"), l.text);
            ins.bind(QStringLiteral("ART"), l.art);
            ins.bind(QStringLiteral("GES"), gesamt);
            ins.bind(QStringLiteral("MAT"), material);
            ins.bind(QStringLiteral("HDGES"), hd);
            ins.bind(QStringLiteral("USCHL"), uschl.isEmpty() ? QStringLiteral("Heizkostenabr.") : uschl);
            ins.bind(QStringLiteral("KBEW"), kv == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"));
            ins.exec();
            ++n;
        }
    }
    uow.commit();
    return n;
}

const QString kZeilenSql = QStringLiteral("select KNR, ART, TEXT, BETRAG, BETRAG_GES, BETRAG_MATERIAL, BETRAGHD_GES, USCHL_BEZ, KBEW from HDDETAIL "
                                          "where ONR=1 order by KNR, ART, TEXT, USCHL_BEZ, BETRAG");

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
    const QStringList vomProgramm = bench::zeilenAlsText(geteilt->db, kZeilenSql);
    geteilt->db.commitRetaining();
    gleicheArbeit();
    const QString unterschied = bench::ersterUnterschied(vomProgramm, bench::zeilenAlsText(geteilt->db, kZeilenSql));
    geteilt->db.commitRetaining();
    if (!unterschied.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("household-services lines: ") + unterschied);
}

}

static void BM_HDBerechnung500MieterImWechsel(benchmark::State& state)
{
    vergleichen();
    bench::imWechsel(state, "HDBerechnung 500 tenants, 20 lines, against the same work", [] { benchmark::DoNotOptimize(programm()); },
                     [] { benchmark::DoNotOptimize(gleicheArbeit()); }, kZiel);
}
BENCHMARK(BM_HDBerechnung500MieterImWechsel)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

static void BM_HDBerechnung500MieterGegenSelect(benchmark::State& state)
{
    bench::imWechsel(state, "HDBerechnung 500 tenants against the bare select of its bookings", [] { benchmark::DoNotOptimize(programm()); },
                     [] { benchmark::DoNotOptimize(referenz().size()); }, 0);
}
BENCHMARK(BM_HDBerechnung500MieterGegenSelect)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, geteilt);
}
