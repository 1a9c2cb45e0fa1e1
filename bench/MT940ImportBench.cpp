// The import of a statement file with 10,000 turnovers of one bank account into
// the statement lines, beside two references in the same run: reading the same
// file and splitting it into lines, and writing the same number of rows through
// one prepared insert without reading anything.
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "receivables/MT940.h"
#include "receivables/MT940Import.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

constexpr int kUmsaetze = 10000;
const QDate kHeute(2024, 6, 30);

QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    return dir;
}

// Ten statements of a thousand turnovers each, the details wrapped over lines as
// the banks write them; no two turnovers alike.
QString statementFile()
{
    static const QString file = [] {
        const QString path = ordner().path() + QStringLiteral("/umsaetze.sta");
        QByteArray b;
        const QDate start(2024, 1, 2);
        for (int s = 0; s < 10; ++s) {
            b += ":20:STARTUMS\r\n:25:87052000/123456789\r\n:28C:00000/001\r\n:60F:C240101EUR1000,00\r\n";
            for (int i = s * 1000; i < (s + 1) * 1000; ++i) {
                const QDate d = start.addDays(i / 60);
                const QByteArray dt = d.toString(QStringLiteral("yyMMdd")).toLatin1();
                const bool haben = i % 3 != 0;
                b += ":61:" + dt + dt.mid(2) + (haben ? "C" : "D") + QByteArray::number(100 + i % 900) + ","
                    + QByteArray::number(i % 100) + "NTRFNONREF\r\n";
                b += ":86:" + QByteArray(haben ? "166?00GUTSCHRIFT" : "105?00BASISLASTSCHRIFT") + "?109310?20Miete Wohnung "
                    + QByteArray::number(i) + "?21Mietvertrag Nr. " + QByteArray::number(i % 97)
                    + "\r\n?22Lindenstra\xdf" "e 1?30DRESDEFF430?31DE9543080083080202\r\n" + QByteArray::number(1000 + i)
                    + "?32Mieter " + QByteArray::number(i) + "\r\n";
            }
            b += ":62F:C240630EUR1000,00\r\n-\r\n";
        }
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(b);
        return path;
    }();
    return file;
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("mt940.fdb"));
}

// A fresh copy of the empty database for each round.
struct Runde {
    QTemporaryDir dir;
    Database db;
    Runde()
    {
        const QString path = dir.path() + QStringLiteral("/runde.fdb");
        QFile::copy(databaseFile(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.open(path);
        db.scalar(QStringLiteral("select count(*) from BAUSZUG940"));
    }
};

}

static void BM_MT940Importieren(benchmark::State& state)
{
    const QString datei = statementFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        QStringList zeilen;
        MT940::dateiLesen(datei, zeilen);
        MT940Import imp(runde->db, {{QStringLiteral("87052000/123456789"), 1}}, 1, kHeute);
        imp.dateiImportieren(datei, zeilen);
        state.PauseTiming();
        state.counters["importiert"] = imp.importiert();
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kUmsaetze);
}
BENCHMARK(BM_MT940Importieren)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Reading the file and splitting it into lines alone.
static void BM_ReadAndSplitIntoLines(benchmark::State& state)
{
    const QString datei = statementFile();
    for (auto _ : state) {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        const QStringList zeilen = MT940::zeilen(f.readAll());
        benchmark::DoNotOptimize(zeilen.size());
    }
    state.SetItemsProcessed(state.iterations() * kUmsaetze);
}
BENCHMARK(BM_ReadAndSplitIntoLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same number of rows through one prepared insert, with the generator, in
// one transaction: what writing alone costs.
static void BM_BareInsertOfTheSameRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        Database& db = runde->db;
        Query& q = db.prepared(QStringLiteral(
            "insert into BAUSZUG940 (NR, STATUS, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, DATUM, VZWECK1, UMSINFO, "
            "KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC) values (:NR, 0, :BETRAG, :SH, '87052000', '123456789', "
            ":NAMEKUNDE, :DATUM, :VZWECK1, '166 GUTSCHRIFT', 'DRESDEFF430', 'DE95 4308 0083 0802 0200', 'N', 166, 1)"));
        for (int i = 0; i < kUmsaetze; ++i) {
            q.bind(QStringLiteral("NR"), db.genId(QStringLiteral("MT940_NR_GEN")));
            q.bind(QStringLiteral("BETRAG"), 100.0 + i % 900);
            q.bind(QStringLiteral("SH"), i % 3 ? QStringLiteral("H") : QStringLiteral("S"));
            q.bind(QStringLiteral("NAMEKUNDE"), QStringLiteral("Mieter %1").arg(i));
            q.bind(QStringLiteral("DATUM"), QDate(2024, 1, 2).addDays(i / 60));
            q.bind(QStringLiteral("VZWECK1"), QStringLiteral("Miete Wohnung %1 Mietvertrag Nr. %2").arg(i).arg(i % 97));
            q.exec();
        }
        db.commit();
        state.PauseTiming();
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kUmsaetze);
}
BENCHMARK(BM_BareInsertOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
