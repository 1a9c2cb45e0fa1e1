// Filing the settlements of an owners' association of 500 units as evidence: one
// PDF and one evidence record per owner (channel 99), beside one export of the
// same 500 settlements into a single PDF.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "settlements/Abrechnungsausgabe.h"
#include "settlements/Abrechnungsdruck.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kUnits = 500;

void fillHouse(Database& db)
{
    QString gaCols, gaVals;
    for (int n = 1; n <= 99; ++n) {
        gaCols += QStringLiteral(",GA%1").arg(n);
        gaVals += QStringLiteral(",0");
    }
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, HEIZEXTERN%1) values (:ONR, 'Bench', 1, 1, 'J'%2)").arg(gaCols, gaVals),
               {{"ONR", kHouse}});
    Query ergebnis(db, QStringLiteral("insert into NKMASTER (ONR, KNR, ALT, KNRSTR, KBEZ, NAME, ANREDE, STRASSE, PLZ_ORT, IHRABRVON, IHRABRBIS, "
                                      "ABRVON, ABRBIS, GESERG) values (:ONR, :KNR, 'N', :KS, :NAME, :NAME, 'Frau', 'Lindenweg 1', '80331 München', "
                                      "'2025-01-01', '2025-12-31', '2025-01-01', '2025-12-31', :ERG)"));
    for (int e = 1; e <= kUnits; ++e) {
        const int knr = 200000 + e * 100;
        ergebnis.bind({{"ONR", kHouse}, {"KNR", knr}, {"KS", TVars::KNRToStr(knr)}, {"NAME", QStringLiteral("Eigentümer %1").arg(e)},
                       {"ERG", 10.0 * (e % 37) - 150.0}});
        ergebnis.exec();
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("abrechnungsausgabe.fdb"), fillHouse);
}

QByteArray layout()
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == QLatin1String("TEigAbrPr"))
            return s.text;
    return {};
}

Abrechnungsdruck::Optionen optionen(int knr)
{
    Abrechnungsdruck::Optionen o;
    o.onr = kHouse;
    o.art = 3;
    o.knr = knr;
    return o;
}

}

static void BM_EvidenceFor500Owners(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    const QByteArray text = layout();
    QStringList ziel;
    for (int e = 1; e <= kUnits; ++e)
        ziel << TVars::KNRToStr(200000 + e * 100) + QStringLiteral(" Eigentümer %1").arg(e);
    for (auto _ : state) {
        QTemporaryDir ablage;
        Abrechnungsausgabe aus(db, Abrechnungsausgabe::nkmasterQuelle(db, kHouse, [&db, &text](int knr) {
            return report::prepareReport(text, Abrechnungsdruck(db, optionen(knr)).binder(), {}, {});
        }));
        Abrechnungsausgabe::Auftrag a;
        a.kanal = Abrechnungsausgabe::Nachweis;
        a.onr = kHouse;
        a.art = 3;
        a.ziel = ziel;
        a.nachweisPfad = ablage.path();
        a.archiv = 10001;
        a.abrVon = QDate(2025, 1, 1);
        const auto e = aus.ausgeben(a);
        state.counters["pdfs"] = e.anzahl;
        state.PauseTiming();
        db.execute(QStringLiteral("delete from NACHWEIS"));
        db.commitRetaining();
        state.ResumeTiming();
    }
    db.close();
}
BENCHMARK(BM_EvidenceFor500Owners)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 500 settlements prepared once and written as one PDF.
static void BM_OnePdfOfThe500Settlements(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    const QByteArray text = layout();
    for (auto _ : state) {
        QTemporaryDir ablage;
        const report::ReportDocument doc = report::prepareReport(text, Abrechnungsdruck(db, optionen(0)).binder(), {}, {});
        benchmark::DoNotOptimize(doc.writePdf(ablage.filePath(QStringLiteral("alle.pdf"))));
        state.counters["pages"] = doc.pageCount();
    }
    db.close();
}
BENCHMARK(BM_OnePdfOfThe500Settlements)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Painting PDF pages needs the fonts of a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::prepareBenchEnvironment();
    return bench::runBenchmarks(argc, argv);
}
