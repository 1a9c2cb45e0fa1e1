// The monthly items of special-property contracts over 100 houses with 20
// contracts each (rent credit, fee, house money and reserve per contract)
// beside inserting the same SEVMIETEN rows through one prepared INSERT,
// committing per house as the run does.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVAutomatischeSollstellung.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

constexpr int kHaeuser = 100;
constexpr int kVertraege = 20;
constexpr int kPostenJeVertrag = 4;

// The firm database with one owner person and a contract per unit: a fixed rent
// of 500, 4.25 % fee of the rent received (at least 30, plus VAT), house money of
// 300 a month and a 5 % reserve up to 50.
QString databaseFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        bench::FirmSize size;
        size.houses = kHaeuser;
        size.unitsPerHouse = kVertraege;
        size.bookings = 20000;
        const QString path = dir.path() + QStringLiteral("/sev.fdb");
        QFile::copy(bench::firmDatabase(size), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(path);
        db.execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (1, 'Eigentümer', 'Erna') matching (EIGNR)"));
        db.execute(QStringLiteral(
            "insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, MIETBERECHNUNG, MIETGARANTIEART, MIETVZARTEN, MIETFESTBETRAG, "
            "VERWPROZDERMETE, VERWVZARTEN, VERWPROZART, VERWPROZMINBETRAG, VERWPROZMAXBETRAG, VERWPROZARTLS, VERWFESTBETRAGLS, "
            "VERWMWSTSATZ, HGWEG, HGBETRAG, HGSOLL, HGMONAT, HGAKTION, SRLART, SRLPROZ, SRLPROZMAXBETRAG, DATUMVON, DATUMBIS, BELEGNR) "
            "select ONR, KNR + 200000, KNR + 100000, 1, 2, 0, 1, 500, 4.25, 1, 1, 30, 60, 1, 15, 1, 1, 300, 0, 0, 0, 0, 5, 50, "
            "'1753-01-01', '5000-12-31', 0 from BEWOHNER where KNR between 100000 and 199999 and mod(KNR, 100) = 0"));
        db.commit();
        db.close();
        return path;
    }();
    return file;
}

struct Runde {
    QTemporaryDir dir;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TVars> vars;
    Runde()
    {
        const QString path = dir.path() + QStringLiteral("/runde.fdb");
        QFile::copy(databaseFile(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(path);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 1;
        Vars->MwStSatz[2] = 0.19;
        Vars->SEVEinnahmeArten = {QStringLiteral("Mietgutschrift")};
        dm->mainDatabase.scalar(QStringLiteral("select count(*) from SEVERTRAG"));
        dm->mainDatabase.scalar(QStringLiteral("select count(*) from BUCHUNG"));
    }
    ~Runde()
    {
        dm->mainDatabase.close();
        Vars = nullptr;
        Main_DM = nullptr;
    }
};

int zaehlen(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from SEVMIETEN")).toInt();
}

}

static void BM_SEVAutomatischeSollstellung(benchmark::State& state)
{
    // The questions and the final message answer themselves.
    setMessageHandler([](const Message& m) { return m.buttons.testFlag(MsgButton::Yes) ? int(mrYes) : int(mrOk); });
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        SEVAutomatischeSollstellung lauf(runde->dm->mainDatabase, *runde->vars, *runde->dm);
        lauf.Monat = 5;
        lauf.Jahr = 2024;
        lauf.DatumText = QStringLiteral("03.05.2024");
        lauf.AlleObjekte = true;
        for (int onr = 1; onr <= kHaeuser; ++onr)
            lauf.HausListe.append(onr);
        if (lauf.AutomatischeSollstellung(false) != SEVAutomatischeSollstellung::Ausgang::Erstellt)
            state.SkipWithError("no items");
        state.PauseTiming();
        state.counters["vertraege"] = lauf.Anzahl();
        state.counters["posten"] = zaehlen(runde->dm->mainDatabase);
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHaeuser * kVertraege);
}
BENCHMARK(BM_SEVAutomatischeSollstellung)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same rows with their amounts known beforehand.
static void BM_SEVPostenDirektEinfuegen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        Database& db = runde->dm->mainDatabase;
        Query einfuegen(db, QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, "
                                           "SEVBANKNR, BUCHDATUM) values (gen_id(SEVMIETEN_BNR_GEN, 1), :ONR, :KNR, :SEVKNR, :DATUM, "
                                           ":BELEGNR, :BETRAG, :TEXT, 202405, :STATUS, null, :BUCHDATUM)"));
        const QDate datum(2024, 5, 3);
        struct Zeile {
            int knr;
            double betrag;
            const char* text;
            QVariant status;
            bool gebucht;
        };
        const Zeile zeilen[kPostenJeVertrag] = {{60, 500, "Mietgutschrift für Monat Mai 2024", QVariant(), true},
                                                {50, 35.7, "Verwaltervergütung 05.24 S.001.00 Eigentümer Erna, Wohnung", 0, false},
                                                {51, 300, "Hausgeld an WEG 05.24 S.001.00 Eigentümer Erna, Wohnung", 0, false},
                                                {52, 25, "Sonderrücklage 05.24 S.001.00 Eigentümer Erna, Wohnung", 10, true}};
        int n = 0;
        for (int onr = 1; onr <= kHaeuser; ++onr) {
            UnitOfWork uow(db);
            for (int w = 1; w <= kVertraege; ++w) {
                int beleg = 0;
                for (const Zeile& z : zeilen) {
                    einfuegen.bind(QStringLiteral("ONR"), onr);
                    einfuegen.bind(QStringLiteral("KNR"), z.knr);
                    einfuegen.bind(QStringLiteral("SEVKNR"), 300000 + w * 100);
                    einfuegen.bind(QStringLiteral("DATUM"), datum);
                    einfuegen.bind(QStringLiteral("BELEGNR"), ++beleg);
                    einfuegen.bind(QStringLiteral("BETRAG"), z.betrag);
                    einfuegen.bind(QStringLiteral("TEXT"), QString::fromUtf8(z.text));
                    einfuegen.bind(QStringLiteral("STATUS"), z.status);
                    einfuegen.bind(QStringLiteral("BUCHDATUM"), z.gebucht ? QVariant(datum) : QVariant());
                    einfuegen.exec();
                    ++n;
                }
            }
            uow.commit();
        }
        state.PauseTiming();
        state.counters["posten"] = zaehlen(db);
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHaeuser * kVertraege);
}
BENCHMARK(BM_SEVPostenDirektEinfuegen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
