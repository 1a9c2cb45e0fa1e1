// The carry-forward of the readings and the switch to consumption entry on a
// house of 999 accounts, each beside one plain update that gives the same rows
// the same values, in interleaved rounds. Each run is rolled back outside the
// timing, so every round starts from the same readings. Once, before the timing,
// each benchmark runs the program and the plain update and compares the readings
// they leave (a SHA-1 over the start and end of every meter of every row); a
// difference ends the program.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "masterdata/Zaehlerstaende.h"

#include <QCryptographicHash>
#include <benchmark/benchmark.h>
#include <functional>

using namespace domv;

namespace {

constexpr int kKonten = 999;

void fuellen(Database& db)
{
    QString cols, vals;
    for (int n = 1; n <= 16; ++n) {
        cols += QStringLiteral(", ZANF%1, ZENDE%1, ZUMRECH%1").arg(n);
        vals += QStringLiteral(", :A, :E, 1");
    }
    Query q(db, QStringLiteral("insert into WZAEHLER (ID, ONR, KNR%1) values (:K, 1, :K%2)").arg(cols, vals));
    for (int i = 1; i <= kKonten; ++i) {
        q.bind({{"K", 100000 + i * 100}, {"A", 100.0 + i}, {"E", i % 3 == 0 ? 0.0 : 150.0 + i}});
        q.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("zaehler.fdb"), fuellen);
}

QString alle(const QString& muster)
{
    QStringList t;
    for (int n = 1; n <= 16; ++n)
        t << QString(muster).replace(QStringLiteral("%n"), QString::number(n));
    return t.join(QStringLiteral(", "));
}

// Every reading of the house, in account order.
QByteArray staende(Database& db)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    Query q(db, QStringLiteral("select KNR, ") + alle(QStringLiteral("ZANF%n, ZENDE%n")) + QStringLiteral(" from WZAEHLER where ONR=1 order by KNR"));
    q.exec();
    while (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            h.addData((q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString()).toUtf8() + '|');
    return h.result();
}

using Arbeit = std::function<void(Database&)>;

// The program's and the plain update's readings compared: empty when the same.
const char* vergleichen(Database& db, const Arbeit& programm, const Arbeit& referenz)
{
    const QByteArray vorher = staende(db);
    programm(db);
    const QByteArray p = staende(db);
    db.rollbackRetaining();
    referenz(db);
    const QByteArray r = staende(db);
    db.rollbackRetaining();
    if (p == vorher)
        return "the program changed no reading";
    return p == r ? nullptr : "the program and the plain update leave different readings";
}

// Program and plain update in interleaved rounds, each rolled back outside the timing.
void imWechsel(benchmark::State& state, const char* name, const Arbeit& programm, const Arbeit& referenz)
{
    Database db;
    db.open(databaseFile());
    if (const char* fehler = vergleichen(db, programm, referenz))
        bench::verschiedeneErgebnisse(QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(fehler));
    bench::imWechsel(
        state, name, [&] { programm(db); }, [&] { referenz(db); }, 1.2, {}, [&] { db.rollbackRetaining(); });
    db.close();
}

void vortragen(Database& db)
{
    Zaehlerstaende::ZaehlerstaendeVortragen(db, 1, true);
}

// The current tenants' meters that were read (end above start) start at their
// end with end 0, the others keep their readings: the rule in one plain update
// (the routine runs one update as well; the pair shows what it adds around it).
void plainVortragen(Database& db)
{
    static const QString sql = QStringLiteral("update WZAEHLER set ")
        + alle(QStringLiteral("ZANF%n=iif(ZENDE%n > ZANF%n, ZENDE%n, ZANF%n), ZENDE%n=iif(ZENDE%n > ZANF%n, 0, ZENDE%n)"))
        + QStringLiteral(" where ONR=1 and mod(KNR, 100)=0");
    benchmark::DoNotOptimize(db.execute(sql));
}

void umstellen(Database& db)
{
    Zaehlerstaende::aufVerbrauchUmstellen(db, 1);
}

// end := end − start where the meter was read, else 0; start := 0. The bench's
// readings are never empty, so the plain update leaves out what the routine
// adds for an empty (NULL) reading, read as 0.
void plainUmstellen(Database& db)
{
    static const QString sql = QStringLiteral("update WZAEHLER set ")
        + alle(QStringLiteral("ZENDE%n=iif(ZENDE%n > ZANF%n, ZENDE%n - ZANF%n, 0), ZANF%n=0")) + QStringLiteral(" where ONR=1");
    benchmark::DoNotOptimize(db.execute(sql));
}

}

static void BM_ZaehlerstaendeVortragenImWechsel(benchmark::State& state)
{
    imWechsel(state, "BM_ZaehlerstaendeVortragenImWechsel", vortragen, plainVortragen);
}
BENCHMARK(BM_ZaehlerstaendeVortragenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

static void BM_AufVerbrauchUmstellenImWechsel(benchmark::State& state)
{
    imWechsel(state, "BM_AufVerbrauchUmstellenImWechsel", umstellen, plainUmstellen);
}
BENCHMARK(BM_AufVerbrauchUmstellenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
