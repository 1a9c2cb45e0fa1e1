// The service-charge settlement of a rental house of 500 units (ten cost
// accounts, a tenant change in every tenth unit, a year of monthly advances):
// the person shares and the computation of every result, without printing, in
// one unit of work as the settlement dialog runs it; beside a bare reference
// that reads the same rows and writes and commits the same rows.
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
#include <memory>
#include <vector>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kUnits = 500;
const QDate kVon(2025, 1, 1);
const QDate kBis(2025, 12, 31);

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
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

// Each benchmark settles its own copy of the house, so that neither meets the
// other's old row versions.
QString databaseFile(const QString& name)
{
    return bench::schemaDatabase(name, fillHouse);
}

// One settlement run of the house as the settlement dialog starts it: from
// clearing the work tables to the last result one unit of work.
class Lauf {
public:
    explicit Lauf(const QString& datei)
    {
        Main_DM = &m_dm;
        Vars = &m_vars;
        m_dm.mainDatabase.open(datei);
        Database& db = m_dm.mainDatabase;
        m_vars.AktONR = kHouse;
        m_vars.AbrAuswArt = 1;
        m_vars.AbrNachkommastellen = 2;
        m_vars.Geldsymbol = QStringLiteral("€");
        AktObjektArt = 0;
        Land = 1;
        m_vars.LoadUmlageschluessel(kHouse, false, db);
        m_vars.LoadHeizKeys(kHouse, db);
        db.execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=1 and KNR>=100000"));
        m_dm.SumShares(kHouse, kBis);
        db.execute(QStringLiteral("update KONTEN set KABRECHNEN=2 where ONR=1 and KNR>=100000"));
        db.commitRetaining();
        m_vz = std::make_unique<IstVorauszahlungen>(db, m_vars);
        m_vz->oeffnen();
        m_vz->LoadIstVorauszahlungen(true, kVon, kBis);
        m_lauf.vorauszahlungenUebernehmen(m_vz->summen());
        m_berechnung = std::make_unique<Abrechnungsberechnung>(db, m_vars, m_dm, m_lauf, *m_vz);
        m_berechnung->statusText = nullptr;
        m_p.KostenArt = 3;
        m_p.IstVZ = true;
        m_p.AbrVon = kVon;
        m_p.AbrBis = kBis;
        m_p.Datum = QDate(2026, 2, 1);
        m_p.Ort = QStringLiteral("München");
    }
    ~Lauf()
    {
        m_berechnung.reset();
        m_vz->schliessen();
        m_vz.reset();
        m_dm.mainDatabase.close();
        Vars = nullptr;
        Main_DM = nullptr;
    }
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;

    bool rechnen()
    {
        Database& db = m_dm.mainDatabase;
        UnitOfWork uow(db);
        Abrechnungstabellen(db).vorDemLaufLeeren(kHouse, kVon, kBis, 1);
        Personenanteile(db, m_vars).RecalcPersonShares(1, 7, kVon, kBis);
        const bool ok = m_berechnung->AbrechnungDurchfuehren(m_p);
        uow.commit();
        return ok;
    }
    Database& db() { return m_dm.mainDatabase; }

private:
    TMain_DM m_dm;
    TVars m_vars;
    std::unique_ptr<IstVorauszahlungen> m_vz;
    Abrechnungslauf m_lauf;
    std::unique_ptr<Abrechnungsberechnung> m_berechnung;
    Abrechnungsberechnung::Parameter m_p;
};

void ergebnisZaehlen(benchmark::State& state, Database& db)
{
    state.counters["results"] = db.scalar(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toDouble();
    state.counters["details"] = db.scalar(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toDouble();
    state.counters["shares"] = db.scalar(QStringLiteral("select count(*) from ABRANTEILE where ONR=1")).toDouble();
    state.counters["adjust"] = db.scalar(QStringLiteral("select count(*) from NKANPASS where ONR=1")).toDouble();
    state.counters["balances"] = db.scalar(QStringLiteral("select count(*) from NKGUTNA where ONR=1")).toDouble();
}

// The rows a run leaves in one table of the house, to be written again as they are.
struct Tabelleninhalt {
    QString table;
    QString insert;
    std::vector<QVariantList> rows;
};

Tabelleninhalt tabelleLesen(Database& db, const QString& table)
{
    Tabelleninhalt t{table, {}, {}};
    Query q(db, QStringLiteral("select * from %1 where ONR=1").arg(table));
    q.exec();
    QStringList spalten, werte;
    for (int i = 0; i < q.columnCount(); ++i) {
        spalten << q.columnName(i);
        // The detail rows take their number from the generator, as the run does.
        werte << (table == QLatin1String("NKDETAIL") && q.columnName(i) == QLatin1String("NR") ? QStringLiteral("gen_id(NKDETAIL_NR_GEN, 1)")
                                                                                                  : QStringLiteral(":P%1").arg(i));
    }
    t.insert = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, spalten.join(u','), werte.join(u','));
    while (q.next())
        t.rows.push_back(q.takeRow());
    return t;
}

}

static void BM_Settlement500Units(benchmark::State& state)
{
    // The house was settled once before, as the reference's house is.
    Lauf lauf(databaseFile(QStringLiteral("abrechnung.fdb")));
    lauf.rechnen();
    for (auto _ : state)
        benchmark::DoNotOptimize(lauf.rechnen());
    ergebnisZaehlen(state, lauf.db());
}
BENCHMARK(BM_Settlement500Units)->Unit(benchmark::kMillisecond);

// The same work done bare, in one transaction committed at its end: the work
// tables of the house cleared, the rows the settlement reads read once each,
// the former tenants' area shares copied from the current ones, and the rows
// the run leaves (shares, details, results, adjustments, balances) written
// again with one prepared insert per table.
static void BM_BareReadAndWriteOfTheSettlementRows(benchmark::State& state)
{
    std::vector<Tabelleninhalt> inhalt;
    const QString datei = databaseFile(QStringLiteral("abrechnung-bare.fdb"));
    {
        Lauf lauf(datei);
        lauf.rechnen();
        for (const char* t : {"ABRANTEILE", "NKDETAIL", "NKMASTER", "NKANPASS", "NKGUTNA"})
            inhalt.push_back(tabelleLesen(lauf.db(), QLatin1String(t)));
    }
    Database db;
    db.open(datei);
    for (auto _ : state) {
        double sink = 0.0;
        UnitOfWork uow(db);
        for (const char* t : {"NKMASTER", "NKDETAIL", "ABRANTEILE", "NKGUTNA", "NKANPASS"})
            db.execute(QStringLiteral("delete from %1 where ONR=1").arg(QLatin1String(t)));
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
        {
            std::vector<std::pair<int, QVariant>> aktuelle;
            Query q(db, QStringLiteral("select KNR, S1 from ANTEILE where ONR=1 and KNR>=100000 and mod(KNR, 100)=0"));
            q.exec();
            while (q.next())
                aktuelle.emplace_back(q.value(0).toInt(), q.value(1));
            Query u(db, QStringLiteral("update ANTEILE set S1=:S1 where ONR=1 and KNR>=:K1 and KNR<=:K2"));
            for (const auto& [knr, s1] : aktuelle) {
                u.bind({{QStringLiteral("S1"), s1}, {QStringLiteral("K1"), knr + 1}, {QStringLiteral("K2"), knr + 99}});
                u.exec();
            }
        }
        for (const Tabelleninhalt& t : inhalt) {
            Query ins(db, t.insert);
            const QStringList namen = ins.parameterNames();
            for (const QVariantList& row : t.rows) {
                for (const QString& n : namen)
                    ins.bind(n, row.at(n.mid(1).toInt()));
                ins.exec();
            }
        }
        uow.commit();
        benchmark::DoNotOptimize(sink);
    }
    ergebnisZaehlen(state, db);
    db.close();
}
BENCHMARK(BM_BareReadAndWriteOfTheSettlementRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
