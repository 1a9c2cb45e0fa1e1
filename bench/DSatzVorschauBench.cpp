// The preview of a D file of 10,000 results (250 houses with 40 occupant periods each,
// edition 2.1) beside only reading the file's lines into a list. The preview reads the
// lines, checks every record (the user number against the export's occupant periods),
// stores one SET_D row per occupant and reads the rows of the printed preview. Once,
// before the timing, the stored rows are counted; another count fails the benchmark.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/DWSatzLeser.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kHaeuser = 250;
constexpr int kNutzer = 40;

QString nutzer(int onr, int enr)
{
    return QStringLiteral("%1%2.00").arg(onr, 3, 10, QChar(u'0')).arg(enr, 3, 10, QChar(u'0'));
}

void fillHouses(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    Query haus(db, QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR%1) "
                                  "values (:ONR, 'Bench', 'Hausweg 1', '12345 Hausort', 0, 1%2)").arg(gaCols, gaVals));
    Query w(db, QStringLiteral("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID, NUTZERNR, EBEZ, NAME, VNAME) "
                               "values (:ONR, :ENR, '2025-01-01', '2025-12-31', :ID, :NR, '000000', 'Wohnung', 'Mieter', 'Anna')"));
    for (int onr = 1; onr <= kHaeuser; ++onr) {
        haus.bind("ONR", onr);
        haus.exec();
        for (int enr = 1; enr <= kNutzer; ++enr) {
            w.bind({{"ONR", onr}, {"ENR", enr}, {"ID", QString::number(onr * 1000 + enr)}, {"NR", nutzer(onr, enr)}});
            w.exec();
        }
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("dsatzvorschau.fdb"), fillHouses);
}

// A 2.1 D record: customer 2-8, Ordnungsbegriff 9-21, end 22-27, user number 28-47,
// gross 48-56, VAT 117-125, currency 126.
QByteArray dDatei()
{
    QByteArray out;
    for (int onr = 1; onr <= kHaeuser; ++onr)
        for (int enr = 1; enr <= kNutzer; ++enr) {
            QString z(128, u' ');
            z.replace(0, 8, QStringLiteral("D0004711"));
            z.replace(8, 13, QStringLiteral("%1").arg(onr * 10000 + enr, 13, 10, QChar(u'0')));
            z.replace(21, 6, QStringLiteral("311225"));
            z.replace(27, 9, nutzer(onr, enr));
            z.replace(47, 9, QStringLiteral("%1").arg(10000 + enr, 9, 10, QChar(u'0')));
            z.replace(116, 9, QStringLiteral("000001597"));
            z.replace(125, 1, QStringLiteral("E"));
            out += z.toLatin1() + "\r\n";
        }
    return out;
}

QStringList zeilenLesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ASatzLeser::zeilen(f.readAll());
}

int vorschau(Database& db, const QString& pfad)
{
    const QStringList zeilen = zeilenLesen(pfad);
    DWSatzLeser l(db, DWSatzLeser::Art::D);
    if (!l.pruefen(zeilen))
        return -1;
    int anzahl = 0;
    {
        UnitOfWork uow(db);
        anzahl = l.speichern(zeilen, [](const QString&, int) {});
        uow.commit();
    }
    const report::ReportRows rows = DWSatzLeser::vorschau(db, DWSatzLeser::Art::D);
    return rows.rowCount() == anzahl ? anzahl : -1;
}

struct Datei {
    QTemporaryDir ordner;
    QString pfad;
    Datei()
    {
        pfad = ordner.filePath(QStringLiteral("DTTECD"));
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(dDatei()) < 0)
            bench::verschiedeneErgebnisse(QStringLiteral("the D file could not be written"));
    }
};

}

static void BM_DSatzVorschau(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    Datei d;
    if (vorschau(db, d.pfad) != kHaeuser * kNutzer)
        bench::verschiedeneErgebnisse(QStringLiteral("the preview stored another number of results"));
    for (auto _ : state) {
        if (vorschau(db, d.pfad) != kHaeuser * kNutzer)
            state.SkipWithError("preview failed");
    }
    state.counters["records"] = kHaeuser * kNutzer;
    db.close();
}
BENCHMARK(BM_DSatzVorschau)->Unit(benchmark::kMillisecond);

// Only the file's lines read into a list (see the top of this file).
static void BM_ZeilenLesen(benchmark::State& state)
{
    Datei d;
    if (zeilenLesen(d.pfad).size() != kHaeuser * kNutzer)
        bench::verschiedeneErgebnisse(QStringLiteral("another number of lines"));
    for (auto _ : state)
        benchmark::DoNotOptimize(zeilenLesen(d.pfad));
    state.counters["records"] = kHaeuser * kNutzer;
}
BENCHMARK(BM_ZeilenLesen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
