// The statements of 200 tenant accounts printed one after the other to PDF, as
// the lists window's batch of statements does (load the account, prepare the
// shipped statement layout, write the pages), beside loading the same 200
// statements without printing plus one report of all their rows, same run.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kKonten = 200;
constexpr int kMonate = 24;

// One house with 200 tenants: two years of rent debits and payments each.
void fuellen(Database& db)
{
    QString gaCols, gaVals;
    for (int n = 1; n <= 99; ++n) {
        gaCols += QStringLiteral(",GA%1").arg(n);
        gaVals += QStringLiteral(",0");
    }
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (1, 'Haus', 0, 1%2)").arg(gaCols, gaVals));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KSTAND) values (1, 0, 'Bank', 0)"));
    db.execute(QStringLiteral(
        "execute block as declare w integer = 1; begin while (w <= %1) do begin "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
        "values (1, 100000 + :w * 100, 'B.' || lpad(:w, 3, '0') || '.00', 'Mieter ' || :w, 60, 0, 0, 0); w = w + 1; end "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, BANKNR) values (1, 1800, '01800', 'Bank', 20, 0, 0, 0, 1); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 5000, '05000', 'Miete', 19, 0, 0, 0); "
        "end")
                   .arg(kKonten));
    db.execute(QStringLiteral(
        "execute block as declare w integer = 1; declare m integer; declare k integer; declare d date; begin "
        "while (w <= %1) do begin k = 100000 + w * 100; m = 0; while (m < %2) do begin d = dateadd(m month to date '2025-01-03'); "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, DATUM, WDATUM, BETRAG, "
        "  OPBETRAG, TEXT) values (next value for BUCHUNG_BNR_GEN, 1, 1, :k, 5000, 60, 19, 'B', '05000', :d, :d, 500, 0, 'Miete'); "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, BANKNRSOLL, DATUM, WDATUM, "
        "  BETRAG, TEXT) values (next value for BUCHUNG_BNR_GEN, 1, 1, 1800, :k, 20, 60, '01800', 'B', 1, :d + 2, :d + 2, 500, 'Zahlung'); "
        "m = m + 1; end w = w + 1; end end")
                   .arg(kKonten)
                   .arg(kMonate));
}

// Opened and closed by main, so that the connection ends before the engine's own
// clean-up at exit.
Database* offeneDatenbank = nullptr;

Database& datenbank() { return *offeneDatenbank; }

QByteArray auszugLayout()
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == u"TKAuszugDlg")
            return s.text;
    return {};
}

report::ReportRows auszug(Database& db, int knr)
{
    Query q(db, QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) order by DATUM, BNR"));
    q.bind(QStringLiteral("IONR"), 1);
    q.bind(QStringLiteral("IKNR"), knr);
    q.bind(QStringLiteral("DTVON"), QDate(2025, 1, 1));
    q.bind(QStringLiteral("DTBIS"), QDate(2026, 12, 31));
    q.bind(QStringLiteral("BSOLL"), QStringLiteral("J"));
    q.bind(QStringLiteral("BWDATUM"), QStringLiteral("N"));
    q.exec();
    return report::ReportRows::fromQuery(q);
}

void pdf(const QByteArray& layout, const report::ReportRows& zeilen, const QString& datei)
{
    report::ReportRows leer;
    report::ReportTexts t;
    t.BerichtErg1 = QStringLiteral("Kontoauszug");
    const report::ReportDocument doc = report::prepareReport(
        layout,
        [&](report::Report& r) {
            r.setDataSource(QStringLiteral("KAuszugIBQuery"), &zeilen);
            r.setDataSource(QStringLiteral("ListenIBQuery"), &leer);
        },
        t, {});
    doc.writePdf(datei);
}

}

static void BM_EinzelauszuegeAlsPdf(benchmark::State& state)
{
    Database& db = datenbank();
    const QByteArray layout = auszugLayout();
    QTemporaryDir dir;
    int zeilen = 0;
    for (auto _ : state) {
        zeilen = 0;
        for (int w = 1; w <= kKonten; ++w) {
            const report::ReportRows r = auszug(db, 100000 + w * 100);
            zeilen += r.rowCount();
            pdf(layout, r, dir.filePath(QStringLiteral("auszug.pdf")));
        }
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_EinzelauszuegeAlsPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_AuszuegeLadenUndEinBericht(benchmark::State& state)
{
    Database& db = datenbank();
    const QByteArray layout = auszugLayout();
    QTemporaryDir dir;
    int zeilen = 0;
    for (auto _ : state) {
        report::ReportRows alle;
        for (int w = 1; w <= kKonten; ++w) {
            const report::ReportRows r = auszug(db, 100000 + w * 100);
            if (alle.fieldNames().isEmpty())
                alle = report::ReportRows(r.fieldNames());
            for (int i = 0; i < r.rowCount(); ++i) {
                QVariantList z;
                for (const QString& f : r.fieldNames())
                    z << r.value(i, f);
                alle.append(z);
            }
        }
        zeilen = alle.rowCount();
        pdf(layout, alle, dir.filePath(QStringLiteral("alle.pdf")));
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_AuszuegeLadenUndEinBericht)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::prepareBenchEnvironment();
    QGuiApplication app(argc, argv);
    Database db;
    db.open(bench::schemaDatabase(QStringLiteral("kontoauszugstapel.fdb"), fuellen));
    offeneDatenbank = &db;
    const int rc = bench::runBenchmarks(argc, argv);
    offeneDatenbank = nullptr;
    return rc;
}
