// The export files for the billing company of 50 houses with 40 occupant periods
// each (one cost item per occupant, edition 2.1), beside writing the same bytes with
// a plain QFile. The export reads the work tables, builds every record field by
// field and writes both files through the program's file writer; the plain writer
// only puts the finished bytes into two files. Once, before the timing, the files
// of both are compared byte for byte; a difference fails the benchmark.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/Exportsaetze.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kHaeuser = 50;
constexpr int kNutzer = 40;

void fillHouses(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    Query haus(db, QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Bench', 0, 1%2)").arg(gaCols, gaVals));
    Query a(db, QStringLiteral("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OSTRASSE, OPLZORT) "
                               "values (:OB, 1234, :ONR, :ENR, 'Hausweg 1', '12345 Hausort')"));
    Query b(db, QStringLiteral("insert into SET_B (ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, "
                               "ANFANGSDATUM, ANFANGSBESTAND, ANFANGSBETRAG, ENDDATUM, ENDBESTAND, ENDBETRAG) values (:OB, :ONR, "
                               "'2025-01-01', '2025-12-31', 'E', 11, '2025-01-01', 1000, 500, '2025-12-31', 1800, 1080)"));
    Query w(db, QStringLiteral("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID, NUTZERNR, NAME, VNAME, "
                               "QM, QMWARMW, MWSTAUSW) values (:ONR, :ENR, '2025-01-01', '2025-12-31', :ID, :NR, '000000', "
                               "'Mieter', 'Anna', 72.5, 70, 'N')"));
    Query k(db, QStringLiteral("insert into HK_KOSTEN (ID, ONR, KOSTENSCHLUESSEL, KOSTENART, KENNZEICHEN, RECHNUNGSDATUM, BETRAG, "
                               "WAEHRUNG, MENGE, MWST, IHEIZEXT, KONTOSTR, HDART, HDBETRAG) values (next value for "
                               "HK_KOSTEN_ID_GEN, :ONR, 29, 'Wartung', ' ', '2025-05-02', 119, 'E', null, 19, 20, '41000', 0, 0)"));
    for (int onr = 1; onr <= kHaeuser; ++onr) {
        haus.bind("ONR", onr);
        haus.exec();
        const QString ob = QStringLiteral("%1").arg(onr, 9, 10, QChar(u'0'));
        b.bind({{"OB", ob}, {"ONR", onr}});
        b.exec();
        for (int enr = 1; enr <= kNutzer; ++enr) {
            a.bind({{"OB", ob + QStringLiteral("%1").arg(enr, 4, 10, QChar(u'0'))}, {"ONR", onr}, {"ENR", enr}});
            a.exec();
            w.bind({{"ONR", onr}, {"ENR", enr}, {"ID", QString::number(onr * 1000 + enr)},
                    {"NR", QStringLiteral("%1%2.00").arg(onr, 3, 10, QChar(u'0')).arg(enr, 3, 10, QChar(u'0'))}});
            w.exec();
            k.bind("ONR", onr);
            k.exec();
        }
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("exportdateien.fdb"), fillHouses);
}

QList<int> haeuser()
{
    QList<int> h;
    for (int onr = 1; onr <= kHaeuser; ++onr)
        h << onr;
    return h;
}

// The export as "3. Daten speichern" does it, into two files of the folder.
bool exportieren(Database& db, const QString& ordner)
{
    Exportsaetze s(db);
    if (!s.erstellen(haeuser()))
        return false;
    return ArgeDatei::schreiben(ordner + QStringLiteral("/ZAVORO"), s.bk()) == ArgeDatei::Ergebnis::Geschrieben
        && ArgeDatei::schreiben(ordner + QStringLiteral("/DTTECE"), s.ml()) == ArgeDatei::Ergebnis::Geschrieben;
}

bool plainSchreiben(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void loeschen(const QString& ordner)
{
    QFile::remove(ordner + QStringLiteral("/ZAVORO"));
    QFile::remove(ordner + QStringLiteral("/DTTECE"));
}

struct Bytes {
    QByteArray bk, ml;
};

// The export's bytes, and the plain writer's copy of them compared once.
Bytes vorbereiten(Database& db, const QString& ordner)
{
    loeschen(ordner);
    if (!exportieren(db, ordner))
        bench::verschiedeneErgebnisse(QStringLiteral("the export wrote no files"));
    Bytes b{lesen(ordner + QStringLiteral("/ZAVORO")), lesen(ordner + QStringLiteral("/DTTECE"))};
    QTemporaryDir plain;
    if (!plainSchreiben(plain.filePath(QStringLiteral("ZAVORO")), b.bk) || !plainSchreiben(plain.filePath(QStringLiteral("DTTECE")), b.ml)
        || lesen(plain.filePath(QStringLiteral("ZAVORO"))) != b.bk || lesen(plain.filePath(QStringLiteral("DTTECE"))) != b.ml)
        bench::verschiedeneErgebnisse(QStringLiteral("the plain files differ from the export's"));
    // 50 houses: B1, B2 and 40 K records each; 40 × M1-M3 and one L record each.
    if (b.bk.count('\n') != kHaeuser * (2 + kNutzer) || b.ml.count('\n') != kHaeuser * (3 * kNutzer + 1))
        bench::verschiedeneErgebnisse(QStringLiteral("the export holds another number of records"));
    return b;
}

}

static void BM_ExportDateien(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    QTemporaryDir ordner;
    const Bytes b = vorbereiten(db, ordner.path());
    for (auto _ : state) {
        state.PauseTiming();
        loeschen(ordner.path());
        state.ResumeTiming();
        if (!exportieren(db, ordner.path()))
            state.SkipWithError("export failed");
    }
    state.counters["bytes"] = double(b.bk.size() + b.ml.size());
    db.close();
}
BENCHMARK(BM_ExportDateien)->Unit(benchmark::kMillisecond);

// The same bytes written with a plain QFile (see the top of this file).
static void BM_PlainQFile(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    QTemporaryDir ordner;
    const Bytes b = vorbereiten(db, ordner.path());
    db.close();
    for (auto _ : state) {
        state.PauseTiming();
        loeschen(ordner.path());
        state.ResumeTiming();
        if (!plainSchreiben(ordner.filePath(QStringLiteral("ZAVORO")), b.bk) || !plainSchreiben(ordner.filePath(QStringLiteral("DTTECE")), b.ml))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(b.bk.size() + b.ml.size());
}
BENCHMARK(BM_PlainQFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
