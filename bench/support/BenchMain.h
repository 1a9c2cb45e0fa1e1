#pragma once
#include "bench/support/FirmDatabase.h"
#include "core/db/Database.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace benchmark {
class State;
}

namespace domv {
class Dataset;
}

namespace domv::bench {

// Runs the benchmarks the command line selects, as the library's own main does;
// 1 when a benchmark missed its goal (zielVerfehlt), else 0.
int runBenchmarks(int& argc, char** argv);

// A benchmark missed its goal: the others still run, and the program ends with
// exit code 1 (runBenchmarks' result).
void zielVerfehlt(const char* name);

// Whether a ratio (median and minimum of interleaved rounds) keeps its goal;
// the text to print beside it: "goal <= 1.2x: met" or "missed" ("no goal set"
// for 0). A missed goal is reported by zielVerfehlt.
bool zielPruefen(const char* name, double verhaeltnisMedian, double verhaeltnisMin, double ziel, QString* text = nullptr);

// A program and its reference that do not give the same result: the
// difference goes to stderr and the benchmark program ends with exit code 1 at
// once (the library's own error path does not survive repeated runs).
[[noreturn]] void verschiedeneErgebnisse(const QString& unterschied);

// The rows of a select as texts, one per row, its values each followed by "|"
// (NULL as "<null>"): what a program and its reference left is compared by them.
QStringList zeilenAlsText(Database& db, const QString& sql, const SqlParams& params = {});

// The rows a run leaves in tables, as zeilenAlsText gives them, each after its
// table's name: every table's rows that meet one condition, in the table's
// order, without the columns named (generator numbers another run draws anew).
struct Tabellenauszug {
    QString tabelle;
    QString ordnung;
    QStringList ohne = {};
};
QStringList tabellenZeilen(Database& db, const QString& bedingung, const std::vector<Tabellenauszug>& tabellen);

// The rows a query (executed) gives, kept as lists of values, as a plain reader keeps them.
std::vector<QVariantList> zeilenBehalten(Query& q);

// Rows as texts, each value as "type:text" ("<null>" for NULL) followed by "|":
// a dataset's values and a plain reader's compared with their types.
QStringList mitTypen(const Dataset& ds);
QStringList mitTypen(const std::vector<QVariantList>& zeilen);

// The first row in which the program's rows and the reference's differ, as a
// message; empty when both are the same.
QString ersterUnterschied(const QStringList& programm, const QStringList& referenz);

// The smallest of a benchmark's repetitions, for ComputeStatistics("min", …).
double minimum(const std::vector<double>& v);

// A program and its reference in rounds: each iteration of state is one round
// that runs both, in turn which goes first (the round's program time is the
// iteration's manual time). The minimum and the median of each side and their
// ratios go into the counters and onto stdout with the goal beside them; the
// goal holds for the median and the minimum alike.
// The median of a series of timings.
double median(std::vector<double> v);

void imWechsel(benchmark::State& state, const char* name, const std::function<void()>& programm,
               const std::function<void()>& referenz, double ziel);
// The same with an untimed set-up before each side's run (a fresh copy of the
// database, say; vorbereiten is told whether the program's run follows) and an
// untimed zuruecksetzen after each side (a rollback of what the side wrote, say).
void imWechsel(benchmark::State& state, const char* name, const std::function<void()>& programm,
               const std::function<void()>& referenz, double ziel, const std::function<void(bool programm)>& vorbereiten,
               const std::function<void()>& zuruecksetzen = {});

// Which median the goal holds for. The sides' medians compared scatter where
// the shared machine runs whole rounds fast or slow at random and one side
// meets more slow rounds; the median of each round's own ratio (its program
// and its reference run right after each other) keeps to what both met in
// that round. Both are printed; the minimum stays the ratio of the sides'
// minima.
enum class Median { DerSeiten, DerRunden };
void imWechsel(benchmark::State& state, const char* name, const std::function<void()>& programm,
               const std::function<void()>& referenz, double ziel, const std::function<void(bool programm)>& vorbereiten,
               const std::function<void()>& zuruecksetzen, Median median);

// The main of a benchmark on the program's database: prepareBenchEnvironment(),
// then runBenchmarks().
int benchmarkMain(int argc, char** argv);

// The same for benchmarks that share one fixture (an opened firm, say): built
// once the environment is prepared, reached through shared while the benchmarks
// run, and closed before the program ends, ahead of the engine's own clean-up
// at exit.
template <class Fixture>
int benchmarkMain(int argc, char** argv, Fixture*& shared)
{
    QCoreApplication app(argc, argv);
    prepareBenchEnvironment();
    auto fixture = std::make_unique<Fixture>();
    shared = fixture.get();
    const int rc = runBenchmarks(argc, argv);
    shared = nullptr;
    return rc;
}

}
