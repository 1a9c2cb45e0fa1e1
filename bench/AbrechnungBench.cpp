// The service-charge settlement of a rental house of 500 units (ten cost
// accounts, a tenant change in every tenth unit, a year of monthly advances):
// the person shares and the computation of every result, without printing,
// beside a bare read of the rows it reads.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungsberechnung.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/Personenanteile.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kUnits = 500;
const QDate kVon(2025, 1, 1);
const QDate kBis(2025, 12, 31);

void fillHouse(Database& db)
{
    QString gaCols, gaVals;
    for (int n = 1; n <= 99; ++n) {
        gaCols += QStringLiteral(",GA%1").arg(n);
        gaVals += QStringLiteral(",0");
    }
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, HEIZEXTERN%1) values (:ONR, 'Bench', 0, 1, 'J'%2)").arg(gaCols, gaVals),
               {{"ONR", kHouse}});
    for (int nr = 1; nr <= 49; ++nr)
        db.execute(QStringLiteral("insert into BUSCHLU (LFDNR, ONR, NR, BEZ, EINHEIT, ART, ZSUMME, ZAEHLER) values (:NR, :ONR, :NR, :BEZ, 'E', :ART, :Z, :J)"),
                   {{"ONR", kHouse}, {"NR", nr}, {"BEZ", QStringLiteral("Schlüssel %1").arg(nr)}, {"ART", nr == 2 || nr == 3 ? 2 : nr == 4 ? 4 : 1},
                    {"Z", nr == 4 ? 1 : 0}, {"J", nr == 4 ? "J" : "N"}});
    Query konto(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, ENR, KABRECHNEN, IHRABRVON, IHRABRBIS, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                   "values (:ONR, :KNR, :KNR, :BEZ, 'J', 61, :ENR, 1, :VON, :BIS, 0, 0, 0)"));
    Query bewohner(db, QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, BVNAME, BANREDE, BBRIEFAN, VBEGINN, VENDE, BMWSTAUSW) "
                                      "values (:ONR, :KNR, :ENR, :KNR, :NAME, 'Anna', 'Frau', 'Sehr geehrte Frau', :VON, :BIS, 'N')"));
    Query anteil(db, QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1, S3) values (:ONR, :KNR, :S1, 1) matching (ONR, KNR)"));
    Query zaehler(db, QStringLiteral("update or insert into WZAEHLER (ONR, KNR, ZANF1, ZENDE1, ZUMRECH1) values (:ONR, :KNR, 100, :E, 1) matching (ONR, KNR)"));
    Query person(db, QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, AB, ANZ) values (next value for PERSONEN_LFNR_GEN, :ONR, :KNR, 1, :AB, :ANZ)"));
    Query buchung(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT, NICHTUMLEGEN, MWST) "
                                     "values (next value for BUCHUNG_BNR_GEN, :ONR, :S, :ONR, :H, :D, :D, :B, :A, 0, 'Bench', 'N', 0)"));
    auto buchen = [&](int soll, int haben, double betrag, const QDate& d, const QVariant& art) {
        buchung.bind({{"ONR", kHouse}, {"S", soll}, {"H", haben}, {"D", d}, {"B", betrag}, {"A", art}});
        buchung.exec();
    };
    auto account = [&](int knr, int enr, const QDate& von, const QDate& bis) {
        konto.bind({{"ONR", kHouse}, {"KNR", knr}, {"BEZ", QStringLiteral("Mieter %1").arg(knr)}, {"ENR", enr}, {"VON", von}, {"BIS", bis}});
        konto.exec();
        bewohner.bind({{"ONR", kHouse}, {"KNR", knr}, {"ENR", enr}, {"NAME", QStringLiteral("Mieter %1").arg(knr)}, {"VON", von}, {"BIS", bis}});
        bewohner.exec();
        anteil.bind({{"ONR", kHouse}, {"KNR", knr}, {"S1", knr % 100 == 0 ? 40.0 + enr % 60 : 0.0}});
        anteil.exec();
        zaehler.bind({{"ONR", kHouse}, {"KNR", knr}, {"E", 120 + enr % 40}});
        zaehler.exec();
        person.bind({{"ONR", kHouse}, {"KNR", knr}, {"AB", von}, {"ANZ", 1 + enr % 4}});
        person.exec();
        for (QDate m = QDate(von.year(), von.month(), 1); m <= bis; m = m.addMonths(1)) {
            if (m < von)
                continue;
            buchen(1800, knr, 150, m, 11);
            buchen(1800, knr, 80, m, 12);
        }
    };
    for (int e = 1; e <= kUnits; ++e) {
        const int base = 100000 + e * 100;
        if (e % 10 == 0) {
            account(base + 1, e, kVon, QDate(2025, 6, 30));
            account(base, e, QDate(2025, 7, 1), kBis);
        } else
            account(base, e, kVon, kBis);
    }
    for (int k = 0; k < 10; ++k) {
        const int knr = 4000 + 10 * k;
        const int key1 = k % 4 + 1, key2 = k % 3 == 0 ? 3 : 0;
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, KUSCHLPROZ2, "
                                  "KBRUTTOWJ, OPBETRAG, MAW, RFREI1, FESTBPROZ) values (:ONR, :KNR, :KNR, :BEZ, 'J', 1, :KK, :S1, :P1, :S2, :P2, 0, :OP, :OP, 0, 0)"),
                   {{"ONR", kHouse}, {"KNR", knr}, {"BEZ", QStringLiteral("Kosten %1").arg(knr)}, {"KK", k < 8 ? 1 : 2}, {"S1", key1},
                    {"P1", key2 ? 6000 : 10000}, {"S2", key2}, {"P2", key2 ? 4000 : 0}, {"OP", key1 == 4 ? 12 * 1234.56 : 0.0}});
        for (int m = 1; m <= 12; ++m)
            buchen(knr, 1800, 1234.56 + k, QDate(2025, m, 15), QVariant());
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("abrechnung.fdb"), fillHouse);
}

}

static void BM_Settlement500Units(benchmark::State& state)
{
    TMain_DM dm;
    Main_DM = &dm;
    TVars vars;
    Vars = &vars;
    dm.mainDatabase.open(databaseFile());
    Database& db = dm.mainDatabase;
    vars.AktONR = kHouse;
    vars.AbrAuswArt = 1;
    vars.AbrNachkommastellen = 2;
    vars.Geldsymbol = QStringLiteral("€");
    AktObjektArt = 0;
    Land = 1;
    vars.LoadUmlageschluessel(kHouse, false, db);
    vars.LoadHeizKeys(kHouse, db);
    db.execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=1 and KNR>=100000"));
    dm.SumShares(kHouse, kBis);
    db.execute(QStringLiteral("update KONTEN set KABRECHNEN=2 where ONR=1 and KNR>=100000"));
    db.commitRetaining();
    IstVorauszahlungen vz(db, vars);
    vz.oeffnen();
    vz.LoadIstVorauszahlungen(true, kVon, kBis);
    Abrechnungslauf lauf;
    lauf.vorauszahlungenUebernehmen(vz.summen());
    Abrechnungsberechnung berechnung(db, vars, dm, lauf, vz);
    berechnung.statusText = nullptr;
    Abrechnungsberechnung::Parameter p;
    p.KostenArt = 3;
    p.IstVZ = true;
    p.AbrVon = kVon;
    p.AbrBis = kBis;
    p.Datum = QDate(2026, 2, 1);
    p.Ort = QStringLiteral("München");
    for (auto _ : state) {
        {
            UnitOfWork uow(db);
            Abrechnungstabellen(db).vorDemLaufLeeren(kHouse, kVon, kBis, 1);
            uow.commit();
        }
        Personenanteile(db, vars).RecalcPersonShares(1, 7, kVon, kBis);
        benchmark::DoNotOptimize(berechnung.AbrechnungDurchfuehren(p));
    }
    state.counters["results"] = db.scalar(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toDouble();
    state.counters["details"] = db.scalar(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toDouble();
    vz.schliessen();
    dm.mainDatabase.close();
    Vars = nullptr;
    Main_DM = nullptr;
}
BENCHMARK(BM_Settlement500Units)->Unit(benchmark::kMillisecond);

// The rows the settlement reads, read once each without any computation.
static void BM_BareSelectOfTheSettlementRows(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    for (auto _ : state) {
        double sink = 0.0;
        for (const char* sql : {"select * from KONTEN where ONR=1",
                                "select * from ANTEILE where ONR=1",
                                "select * from WZAEHLER where ONR=1",
                                "select * from BEWOHNER where ONR=1",
                                "select * from PERSONEN where ONR=1",
                                "select * from BUCHUNG where ONRSOLL=1 and WDATUM between '2025-01-01' and '2025-12-31'"}) {
            Query q(db, QLatin1String(sql));
            q.exec();
            while (q.next())
                sink += q.value(1).toDouble();
        }
        benchmark::DoNotOptimize(sink);
    }
    db.close();
}
BENCHMARK(BM_BareSelectOfTheSettlementRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
