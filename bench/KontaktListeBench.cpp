// The contact list with 10,000 contacts: loading it into the shared contact
// dataset, its first screen, a search, and the export "KONTAKTE.CSV", each beside
// a plain reference in interleaved rounds (the same select read by a plain query
// into lists of values; the same rows written to the same file by a plain loop).
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/Win1252.h"
#include "masterdata/Kontakte.h"

#include <QFile>
#include <QSaveFile>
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


constexpr double kZiel = 1.2;

// The same rows held plainly: a plain query's rows kept as lists of values.
std::vector<QVariantList> plainLesen(Database& db, const Kontakte::Filter& f, int ersteZeilen = 0)
{
    Query q(db, Kontakte::select(f));
    q.bind(Kontakte::parameter(f));
    q.exec();
    std::vector<QVariantList> rows;
    while ((ersteZeilen == 0 || int(rows.size()) < ersteZeilen) && q.next())
        rows.push_back(q.takeRow());
    return rows;
}

// A list loaded or searched: the dataset as the window fills it, beside the plain
// rows; rows and types compared once.
void listeImWechsel(benchmark::State& state, const char* name, const Kontakte::Filter& f, int erwartet)
{
    Verbindung v;
    Dataset& ds = v.dm2->KontakteIBDataSet;
    std::vector<QVariantList> rows;
    laden(ds, f);
    rows = plainLesen(v.dm.mainDatabase, f);
    if (ds.recordCount() != erwartet)
        bench::verschiedeneErgebnisse(QStringLiteral("%1 rows instead of %2").arg(ds.recordCount()).arg(erwartet));
    if (const QString u = bench::ersterUnterschied(bench::mitTypen(ds), bench::mitTypen(rows)); !u.isEmpty())
        bench::verschiedeneErgebnisse(QString::fromLatin1(name) + QStringLiteral(": ") + u);
    bench::imWechsel(
        state, name, [&] { laden(ds, f); }, [&] { rows = plainLesen(v.dm.mainDatabase, f); }, kZiel);
}

// One CSV value as the export writes it, by the type the database gave it.
QString plainWert(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\"\"");
    switch (v.typeId()) {
    case QMetaType::QString: {
        QString s = v.toString();
        s.replace(u'"', u' ');
        return u'"' + s + u'"';
    }
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return u'"' + QString::number(v.toLongLong()) + u'"';
    case QMetaType::Float:
    case QMetaType::Double:
        return u'"' + formatFloat(QStringLiteral("0.00"), v.toDouble()) + u'"';
    case QMetaType::QDate:
        return u'"' + v.toDate().toString(QStringLiteral("dd.MM.yyyy")) + u'"';
    case QMetaType::QTime:
        return u'"' + v.toTime().toString(QStringLiteral("hh:mm")) + u'"';
    default:
        return QStringLiteral("\"\"");
    }
}
}

static void BM_ListeLadenImWechsel(benchmark::State& state)
{
    listeImWechsel(state, "contact list of 10,000 loaded", Kontakte::Filter(), kKontakte);
}
BENCHMARK(BM_ListeLadenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

static void BM_ListeSuchenImWechsel(benchmark::State& state)
{
    listeImWechsel(state, "contact list searched", suche(), kKontakte / 5);
}
BENCHMARK(BM_ListeSuchenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// The first screen of the list as the window opens it (the rest follows on its
// event loop), beside the plain query's first 60 rows.
static void BM_ErsterBildschirmImWechsel(benchmark::State& state)
{
    Verbindung v;
    Dataset& ds = v.dm2->KontakteIBDataSet;
    auto programm = [&] {
        ds.close();
        ds.clearParams();
        ds.setSelectSql(Kontakte::select(Kontakte::Filter()));
        const SqlParams p = Kontakte::parameter(Kontakte::Filter());
        for (auto it = p.begin(); it != p.end(); ++it)
            ds.setParam(it.key(), it.value());
        ds.setFetchInPages(60);
        ds.open();
    };
    std::vector<QVariantList> rows;
    auto referenz = [&] { rows = plainLesen(v.dm.mainDatabase, Kontakte::Filter(), 60); };
    programm();
    referenz();
    if (ds.recordCount() != 60)
        bench::verschiedeneErgebnisse(QStringLiteral("first screen of %1 rows").arg(ds.recordCount()));
    if (const QString u = bench::ersterUnterschied(bench::mitTypen(ds), bench::mitTypen(rows)); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("first screen: ") + u);
    bench::imWechsel(state, "contact list first screen", programm, referenz, kZiel);
    ds.close();
    ds.setFetchInPages(0);
}
BENCHMARK(BM_ErsterBildschirmImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

// "KONTAKTE.CSV" of the loaded list, beside the same rows held plainly written by a
// plain loop: the captions, each value quoted by its type (quotes made blanks),
// ";", CR LF, WIN1252, through a save file readable by the owner alone; bytes
// compared once.
static void BM_ExportImWechsel(benchmark::State& state)
{
    Verbindung v;
    Dataset& ds = v.dm2->KontakteIBDataSet;
    laden(ds, Kontakte::Filter());
    Kontakte::csvUeberschriftenSetzen(ds);
    const QStringList felder = Kontakte::csvFelder(Kontakte::KontakteUndLieferanten);
    const QString ordner = v.ordner.path() + u'/';
    const QString plainDatei = v.ordner.path() + QStringLiteral("/plain.csv");

    // The plain side's rows, its columns and their captions, as a plain reader holds them.
    const std::vector<QVariantList> rows = plainLesen(v.dm.mainDatabase, Kontakte::Filter());
    QList<int> spalten;
    QStringList kopf;
    {
        Query q(v.dm.mainDatabase, Kontakte::select(Kontakte::Filter()));
        q.exec();
        for (const QString& f : felder)
            if (const int i = q.columnIndex(f); i >= 0) {
                spalten << i;
                kopf << ds.headerData(ds.fieldIndex(f), Qt::Horizontal, Qt::DisplayRole).toString();
            }
    }
    auto programm = [&] {
        if (!TVars::ExportListCSV(ds, Kontakte::kCsvDatei, ordner, felder))
            bench::verschiedeneErgebnisse(QStringLiteral("the export was not written"));
    };
    auto referenz = [&] {
        QString text = kopf.join(u';') + QStringLiteral("\r\n");
        QStringList zeile;
        for (const QVariantList& z : rows) {
            zeile.clear();
            for (int i : spalten)
                zeile << plainWert(z[i]);
            text += zeile.join(u';') + QStringLiteral("\r\n");
        }
        QSaveFile f(plainDatei);
        if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || f.write(win1252::encode(text)) < 0
            || !f.flush() || !f.commit())
            bench::verschiedeneErgebnisse(QStringLiteral("the plain file was not written"));
    };
    programm();
    referenz();
    QFile a(ordner + Kontakte::kCsvDatei), b(plainDatei);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        bench::verschiedeneErgebnisse(QStringLiteral("an export file is missing"));
    const QByteArray pa = a.readAll(), pb = b.readAll();
    if (pa != pb)
        bench::verschiedeneErgebnisse(QStringLiteral("the files differ: %1 against %2 bytes; program starts %3, reference %4")
                                          .arg(pa.size())
                                          .arg(pb.size())
                                          .arg(QString::fromLatin1(pa.left(300)), QString::fromLatin1(pb.left(300))));
    bench::imWechsel(state, "contacts export of 10,000", programm, referenz, kZiel);
}
BENCHMARK(BM_ExportImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
