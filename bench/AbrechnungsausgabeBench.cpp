// Filing the settlements of an owners' association of 500 units as evidence: one
// PDF and one evidence record per owner (channel 99), committed, beside the bare
// way to the same 500 files and 500 committed rows. A second pair files only the
// 500 evidence records of such a run (no PDFs), beside one prepared insert of the
// same rows; once, outside the timing, the rows (and files) of both are compared.
// Both pairs run in interleaved rounds, what a side wrote removed outside the timing.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "settlements/Abrechnungsausgabe.h"
#include "settlements/Abrechnungsdruck.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QPdfWriter>
#include <QSaveFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kUnits = 500;

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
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

namespace {

QStringList empfaenger()
{
    QStringList ziel;
    for (int e = 1; e <= kUnits; ++e)
        ziel << TVars::KNRToStr(200000 + e * 100) + QStringLiteral(" Eigentümer %1").arg(e);
    return ziel;
}

// The program's run, as the settlement dialog hands it in; returns the files written.
int programmLauf(Database& db, const QByteArray& text, const QStringList& ziel, const QString& ordner)
{
    Abrechnungsausgabe aus(db, Abrechnungsausgabe::nkmasterQuelle(db, kHouse, Abrechnungsdruck::einzeln(db, optionen(0), text, {}, {})));
    Abrechnungsausgabe::Auftrag a;
    a.kanal = Abrechnungsausgabe::Nachweis;
    a.onr = kHouse;
    a.art = 3;
    a.ziel = ziel;
    a.nachweisPfad = ordner;
    a.archiv = 10001;
    a.abrVon = QDate(2025, 1, 1);
    return aus.ausgeben(a).anzahl;
}

// The bare way to the same result: the 500 settlements prepared in one run, the
// pages of each written into a PDF file of its own (owner-only, through a save
// file as the program writes them), and the same 500 evidence rows inserted by
// one prepared statement and committed once. Returns an error text or nothing.
QString bareLauf(Database& db, const QByteArray& text, const QString& ordner)
{
    const report::ReportDocument doc = report::prepareReport(text, Abrechnungsdruck(db, optionen(0)).binder(), {}, {});
    if (doc.pageCount() % kUnits != 0)
        return QStringLiteral("the settlements do not have the same number of pages");
    const int seiten = doc.pageCount() / kUnits;
    Query zeile(db, QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, WOTAG, BETREFF, ERLEDIGT, OBJEKT, KNR, BEMERKUNG, "
                                   "GEAENDERT, DOKUMENT, ARCHIV_TREE_NR) values (gen_id(NACHWEIS_NR_GEN, 1), :D, :Z, :W, :B, 'N', "
                                   ":O, :K, :BEM, :D, :DOK, 10001)"));
    for (int e = 0; e < kUnits; ++e) {
        const int knr = 200000 + (e + 1) * 100;
        const QString kurz = TVars::KNRToStr(knr);
        const QString name = QStringLiteral("Eigentümer %1").arg(e + 1);
        const QDateTime jetzt = QDateTime::currentDateTime();
        const QString pfad = QDir(ordner).filePath(QStringLiteral("WEG-Abrechnung_") + QString(kurz).remove(u'.') + u'_'
                                                   + QString(name).remove(u' ') + QStringLiteral("_0125_bis_1225_erstellt_am_")
                                                   + jetzt.toString(QStringLiteral("yy-MM-dd_hhmm")) + QStringLiteral(".pdf"));
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&puffer);
            writer.setResolution(600);
            doc.paint(writer, e * seiten, (e + 1) * seiten - 1);
        }
        QSaveFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly) || !datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || datei.write(puffer.data()) != puffer.size() || !datei.commit())
            return QStringLiteral("a file could not be written");
        zeile.bind({{QStringLiteral("D"), jetzt.date()},
                    {QStringLiteral("Z"), jetzt.time()},
                    {QStringLiteral("W"), report::weekdayShort(jetzt.date())},
                    {QStringLiteral("B"), QStringLiteral("WEG-Abrechnung 2025 ") + kurz + u' ' + name},
                    {QStringLiteral("O"), kHouse},
                    {QStringLiteral("K"), knr},
                    {QStringLiteral("BEM"), QStringLiteral("Für:\r\r") + kurz + u' ' + name
                                                + QStringLiteral("\r\rAbrechnungszeitraum: 01.01.25 bis 31.12.25")},
                    {QStringLiteral("DOK"), pfad}});
        zeile.exec();
    }
    db.commitRetaining();
    return {};
}

// What a run leaves, for the comparison: the evidence rows (every column but the
// number and the time of day; the document by its file name) and the files' names,
// each name without the minute it was made in.
QStringList ergebnis(Database& db, const QString& ordner)
{
    auto ohneZeit = [](const QString& datei) { return datei.left(datei.indexOf(QLatin1String("_erstellt_am_"))); };
    QStringList out;
    Query q(db, QStringLiteral("select * from NACHWEIS order by NR"));
    q.exec();
    while (q.next()) {
        QStringList z;
        for (int c = 0; c < q.columnCount(); ++c) {
            const QString name = q.columnName(c);
            if (name == QLatin1String("NR") || name == QLatin1String("ZEIT"))
                continue;
            QString wert = q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString();
            if (name == QLatin1String("DOKUMENT"))
                wert = ohneZeit(QFileInfo(wert).fileName());
            z << wert;
        }
        out << z.join(u'|');
    }
    for (const QString& datei : QDir(ordner).entryList(QDir::Files, QDir::Name))
        out << ohneZeit(datei);
    return out;
}

void nachweiseLeeren(Database& db)
{
    db.execute(QStringLiteral("delete from NACHWEIS"));
    db.commitRetaining();
}

}

namespace {
constexpr double kZiel = 1.2;
}

static void BM_EvidenceFor500OwnersImWechsel(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    const QByteArray text = layout();
    const QStringList ziel = empfaenger();
    {
        // once, outside the timing: the program and the bare way leave the same rows and files
        nachweiseLeeren(db);
        QTemporaryDir a, b;
        programmLauf(db, text, ziel, a.path());
        const QStringList programm = ergebnis(db, a.path());
        nachweiseLeeren(db);
        const QString fehler = bareLauf(db, text, b.path());
        const QStringList bare = ergebnis(db, b.path());
        nachweiseLeeren(db);
        if (!fehler.isEmpty())
            bench::verschiedeneErgebnisse(fehler);
        if (programm.size() != 2 * kUnits)
            bench::verschiedeneErgebnisse(QStringLiteral("the program left %1 rows and files instead of %2").arg(programm.size()).arg(2 * kUnits));
        if (const QString u = bench::ersterUnterschied(programm, bare); !u.isEmpty())
            bench::verschiedeneErgebnisse(u);
    }
    std::optional<QTemporaryDir> ablage;
    int pdfs = 0;
    bench::imWechsel(
        state, "500 settlements filed as PDF and evidence against the bare way",
        [&] { pdfs = programmLauf(db, text, ziel, ablage->path()); },
        [&] {
            if (const QString fehler = bareLauf(db, text, ablage->path()); !fehler.isEmpty())
                bench::verschiedeneErgebnisse(fehler);
        },
        kZiel, [&](bool) { ablage.emplace(); },
        [&] {
            nachweiseLeeren(db);
            ablage.reset();
        });
    state.counters["pdfs"] = pdfs;
    db.close();
}
BENCHMARK(BM_EvidenceFor500OwnersImWechsel)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

namespace {

// The record the filing run writes for an owner (the document itself is not written here).
report::EvidenceRecord nachweis(int e, const QString& ordner)
{
    const int knr = 200000 + e * 100;
    report::EvidenceRecord r;
    r.betreff = QStringLiteral("WEG-Abrechnung 2025 %1 Eigentümer %2").arg(knr).arg(e);
    r.bemerkung = QStringLiteral("Für:\r\rEigentümer %1\r\rAbrechnungszeitraum: 01.01.25 bis 31.12.25").arg(e);
    r.dokument = ordner + QStringLiteral("/WEG-Abrechnung_%1_2025.pdf").arg(knr);
    r.objekt = kHouse;
    r.knr = knr;
    r.archivTreeNr = 10001;
    r.datum = QDate(2026, 1, 15);
    r.zeit = QTime(9, 30, 0);
    return r;
}

// As the filing run does it: one unit for the run, each record filed in its own
// savepoint through the program's routine.
void programmNachweise(Database& db, const QString& ordner)
{
    UnitOfWork lauf(db);
    for (int e = 1; e <= kUnits; ++e)
        report::fileEvidence(db, nachweis(e, ordner));
    lauf.commit();
}

// The bare way: one prepared insert drawing its number from the generator, the
// same values bound, committed once.
void bareNachweise(Database& db, const QString& ordner)
{
    Query zeile(db, QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, WOTAG, BETREFF, ERLEDIGT, OBJEKT, KNR, BEMERKUNG, "
                                   "DOKUMENT, ARCHIV_TREE_NR) values (gen_id(NACHWEIS_NR_GEN, 1), :D, :Z, :W, :B, 'N', :O, "
                                   ":K, :BEM, :DOK, :A)"));
    for (int e = 1; e <= kUnits; ++e) {
        const report::EvidenceRecord r = nachweis(e, ordner);
        zeile.bind({{QStringLiteral("D"), r.datum},
                    {QStringLiteral("Z"), r.zeit},
                    {QStringLiteral("W"), QStringLiteral("Do")},
                    {QStringLiteral("B"), r.betreff},
                    {QStringLiteral("O"), r.objekt},
                    {QStringLiteral("K"), r.knr},
                    {QStringLiteral("BEM"), r.bemerkung},
                    {QStringLiteral("DOK"), r.dokument},
                    {QStringLiteral("A"), r.archivTreeNr}});
        zeile.exec();
    }
    db.commitRetaining();
}

// The stored evidence rows, every column but the number, in the order written.
QStringList nachweisZeilen(Database& db)
{
    Query q(db, QStringLiteral("select * from NACHWEIS order by NR"));
    q.exec();
    QStringList zeilen;
    while (q.next()) {
        QStringList z;
        for (int c = 0; c < q.columnCount(); ++c)
            if (q.columnName(c) != QLatin1String("NR"))
                z << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        zeilen << z.join(u'|');
    }
    return zeilen;
}

void leeren(Database& db)
{
    db.execute(QStringLiteral("delete from NACHWEIS"));
    db.commitRetaining();
}

}

static void BM_EvidenceRowsFor500OwnersImWechsel(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    const QString ordner = QStringLiteral("/daten/nachweise");
    leeren(db);
    programmNachweise(db, ordner);
    const QStringList programm = nachweisZeilen(db);
    leeren(db);
    bareNachweise(db, ordner);
    const QStringList bare = nachweisZeilen(db);
    leeren(db);
    if (programm.size() != kUnits)
        bench::verschiedeneErgebnisse(QStringLiteral("the program filed %1 records instead of %2").arg(programm.size()).arg(kUnits));
    if (const QString u = bench::ersterUnterschied(programm, bare); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    bench::imWechsel(state, "500 evidence records against one prepared insert", [&] { programmNachweise(db, ordner); },
                     [&] { bareNachweise(db, ordner); }, kZiel, {}, [&] { leeren(db); });
    db.close();
}
BENCHMARK(BM_EvidenceRowsFor500OwnersImWechsel)->Unit(benchmark::kMillisecond)->Iterations(21)->UseManualTime();

int main(int argc, char** argv)
{
    // Painting PDF pages needs the fonts of a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::prepareBenchEnvironment();
    return bench::runBenchmarks(argc, argv);
}
