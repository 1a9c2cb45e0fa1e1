// The contact list with 10,000 contacts: loading it into the shared contact
// dataset, a search, and the export "KONTAKTE.CSV", each beside a bare
// reference in the same run (the same select read by a plain query; the same
// rows written to a file by a plain loop).
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "masterdata/Kontakte.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {
constexpr int kKontakte = 10000;

void fillContacts(Database& db)
{
    Query q(db, QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, VORNAME, ANSPRECH, BRANCHE, STRASSE, PLZ, ORT, TEL1, "
                               "TEL2, EMAIL, NOTIZ) values (:KNR, :L, :NAME, :V, :A, :B, :S, :PLZ, :ORT, :T1, :T2, :M, :N)"));
    const QStringList orte = {QStringLiteral("Stuttgart"), QStringLiteral("Esslingen"), QStringLiteral("Ludwigsburg"),
                              QStringLiteral("Böblingen"), QStringLiteral("Waiblingen")};
    for (int i = 1; i <= kKontakte; ++i) {
        q.bind(QStringLiteral("KNR"), i);
        // every fifth a supplier
        q.bind(QStringLiteral("L"), i % 5 == 0 ? QVariant(70000 + i / 5) : QVariant());
        q.bind(QStringLiteral("NAME"), QStringLiteral("Firma %1 Müller & Söhne").arg(i, 5, 10, QLatin1Char('0')));
        q.bind(QStringLiteral("V"), QStringLiteral("Jürgen"));
        q.bind(QStringLiteral("A"), QStringLiteral("Frau Weiß"));
        q.bind(QStringLiteral("B"), i % 3 ? QStringLiteral("Handwerker") : QStringLiteral("Versorger"));
        q.bind(QStringLiteral("S"), QStringLiteral("Hauptstraße %1").arg(i % 200));
        q.bind(QStringLiteral("PLZ"), QStringLiteral("70%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
        q.bind(QStringLiteral("ORT"), orte[i % orte.size()]);
        q.bind(QStringLiteral("T1"), QStringLiteral("0711 %1").arg(i));
        q.bind(QStringLiteral("T2"), QStringLiteral("0711 9%1").arg(i));
        q.bind(QStringLiteral("M"), QStringLiteral("info%1@firma.de").arg(i));
        q.bind(QStringLiteral("N"), QStringLiteral("Notiz zu \"Firma %1\"").arg(i));
        q.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillContacts);
}

struct Verbindung {
    TMain_DM dm;
    std::unique_ptr<TDM_2> dm2;
    QTemporaryDir ordner;
    Verbindung()
    {
        dm.mainDatabase.open(databaseFile());
        dm2 = std::make_unique<TDM_2>(dm.mainDatabase);
        setMessageHandler([](const Message&) { return int(mrOk); });
    }
    ~Verbindung() { setMessageHandler({}); }
};

std::vector<QVariantList> bareSelect(Database& db, const QString& sql, const SqlParams& p)
{
    Query q(db, sql);
    q.bind(p);
    q.exec();
    std::vector<QVariantList> rows;
    while (q.next())
        rows.push_back(q.row());
    return rows;
}

// The list's dataset loaded as the window loads it.
void laden(Dataset& ds, const Kontakte::Filter& f)
{
    ds.close();
    ds.clearParams();
    ds.setSelectSql(Kontakte::select(f));
    const SqlParams p = Kontakte::parameter(f);
    for (auto it = p.begin(); it != p.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    ds.fetchAll();
}

Kontakte::Filter suche()
{
    Kontakte::Filter f;
    f.suche = QStringLiteral("esslingen");
    return f;
}
}

static void BM_BareSelect(benchmark::State& state)
{
    Verbindung v;
    const Kontakte::Filter f;
    for (auto _ : state)
        if (bareSelect(v.dm.mainDatabase, Kontakte::select(f), Kontakte::parameter(f)).size() != size_t(kKontakte))
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);

static void BM_ListeLaden(benchmark::State& state)
{
    Verbindung v;
    for (auto _ : state) {
        laden(v.dm2->KontakteIBDataSet, Kontakte::Filter());
        if (v.dm2->KontakteIBDataSet.recordCount() != kKontakte)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ListeLaden)->Unit(benchmark::kMillisecond);

// The first screen of the list as the window opens it: the rest follows on its event loop.
static void BM_ErsterBildschirm(benchmark::State& state)
{
    Verbindung v;
    Dataset& ds = v.dm2->KontakteIBDataSet;
    for (auto _ : state) {
        ds.close();
        ds.clearParams();
        ds.setSelectSql(Kontakte::select(Kontakte::Filter()));
        const SqlParams p = Kontakte::parameter(Kontakte::Filter());
        for (auto it = p.begin(); it != p.end(); ++it)
            ds.setParam(it.key(), it.value());
        ds.setFetchInPages(60);
        ds.open();
        if (ds.recordCount() != 60)
            state.SkipWithError("wrong row count");
    }
    ds.close();
    ds.setFetchInPages(0);
}
BENCHMARK(BM_ErsterBildschirm)->Unit(benchmark::kMillisecond);

static void BM_BareSearch(benchmark::State& state)
{
    Verbindung v;
    const Kontakte::Filter f = suche();
    for (auto _ : state)
        if (bareSelect(v.dm.mainDatabase, Kontakte::select(f), Kontakte::parameter(f)).size() != size_t(kKontakte / 5))
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_BareSearch)->Unit(benchmark::kMillisecond);

static void BM_ListeSuchen(benchmark::State& state)
{
    Verbindung v;
    for (auto _ : state) {
        laden(v.dm2->KontakteIBDataSet, suche());
        if (v.dm2->KontakteIBDataSet.recordCount() != kKontakte / 5)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ListeSuchen)->Unit(benchmark::kMillisecond);

// The same rows and fields written by a plain loop: quoted values, ";", CR LF.
static void BM_BareFileWrite(benchmark::State& state)
{
    Verbindung v;
    Dataset& ds = v.dm2->KontakteIBDataSet;
    laden(ds, Kontakte::Filter());
    const QStringList felder = Kontakte::csvFelder(Kontakte::KontakteUndLieferanten);
    const QString datei = v.ordner.path() + QStringLiteral("/bare.csv");
    for (auto _ : state) {
        QByteArray text = felder.join(u';').toLatin1() + "\r\n";
        for (int r = 0; r < ds.recordCount(); ++r) {
            QStringList zeile;
            for (const QString& f : felder)
                zeile << u'"' + ds.value(r, f).toString() + u'"';
            text += zeile.join(u';').toUtf8() + "\r\n";
        }
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_BareFileWrite)->Unit(benchmark::kMillisecond);

static void BM_ExportListCSV(benchmark::State& state)
{
    Verbindung v;
    Dataset& ds = v.dm2->KontakteIBDataSet;
    laden(ds, Kontakte::Filter());
    Kontakte::csvUeberschriftenSetzen(ds);
    const QStringList felder = Kontakte::csvFelder(Kontakte::KontakteUndLieferanten);
    const QString ordner = v.ordner.path() + u'/';
    for (auto _ : state)
        if (!TVars::ExportListCSV(ds, Kontakte::kCsvDatei, ordner, felder))
            state.SkipWithError("not written");
}
BENCHMARK(BM_ExportListCSV)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
