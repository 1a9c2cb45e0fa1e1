// The global search with all four kinds ticked over a firm of 100 houses with
// 5,000 units and tenants, 1,000 contacts and 100,000 bookings inside the date
// window, for a text found nowhere (every row and column is compared), beside
// the same rows read by a plain query, each compared column made text and
// searched the same way; interleaved rounds, rows and hits compared once.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/datamod/GlobaleSuche.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace domv;

namespace {

// Nowhere in the firm: the search compares every column of every row.
const QString kText = QStringLiteral("Zyxwvu");
// 13 months of 30 days hold the year of bookings the firm has.
constexpr int kSuchMonate = 13;

bench::FirmSize firmSize()
{
    bench::FirmSize s;
    s.houses = 100;
    s.unitsPerHouse = 50;
    s.bookings = 100000;
    s.years = 1;
    return s;
}

// The firm's database with tenants, contacts, appointments and evidence records
// added, kept beside it in the cache.
QString searchDatabase(bench::FirmFacts& facts)
{
    const QString firm = bench::firmDatabase(firmSize(), &facts);
    const QString path = bench::benchCacheFolder() + QStringLiteral("/suche-") + QFileInfo(firm).fileName();
    if (QFileInfo::exists(path))
        return path;
    for (const QString& old : QDir(bench::benchCacheFolder()).entryList({QStringLiteral("suche-firm-h100-u50-b100000-y1-*.fdb")}))
        QFile::remove(bench::benchCacheFolder() + u'/' + old);
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    if (!QFile::copy(firm, building))
        throw DbError(QStringLiteral("%1 kann nicht angelegt werden.").arg(building));
    QFile::setPermissions(building, QFile::ReadOwner | QFile::WriteOwner);
    {
        Database db;
        db.open(building);
        // The firm's units brought their tenant rows; they get names and addresses.
        Query tenant(db, QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME, BSTR, BPLZORT, BTEL, BEMAIL, BBANK) "
                                        "values (:O, :K, :E, :N, :V, :S, '80331 München', :T, :M, 'Stadtsparkasse') matching (ONR, KNR)"));
        const QStringList namen = {QStringLiteral("Müller"), QStringLiteral("Schmidt"), QStringLiteral("Schneider"), QStringLiteral("Fischer"),
                                   QStringLiteral("Weber"),  QStringLiteral("Meyer"),   QStringLiteral("Wagner"),    QStringLiteral("Becker")};
        int n = 0;
        for (int onr = 1; onr <= firmSize().houses; ++onr) {
            for (int enr = 1; enr <= firmSize().unitsPerHouse; ++enr, ++n) {
                tenant.bind(QStringLiteral("O"), onr);
                tenant.bind(QStringLiteral("K"), 100000 + enr * 100);
                tenant.bind(QStringLiteral("E"), enr);
                tenant.bind(QStringLiteral("N"), namen.at(n % namen.size()) + QString::number(n));
                tenant.bind(QStringLiteral("V"), QStringLiteral("Vorname %1").arg(n));
                tenant.bind(QStringLiteral("S"), QStringLiteral("Lindenstraße %1").arg(onr));
                tenant.bind(QStringLiteral("T"), QStringLiteral("089 %1").arg(100000 + n));
                tenant.bind(QStringLiteral("M"), QStringLiteral("mieter%1@example.org").arg(n));
                tenant.exec();
            }
        }
        Query contact(db, QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, STRASSE, PLZ, ORT, BRANCHE, TEL1, EMAIL, LIEFKNR) "
                                         "values (:K, :N, 'Eva', 'Hauptstraße 1', '80331', 'München', 'Handwerk', :T, :M, :L)"));
        for (int i = 1; i <= 1000; ++i) {
            contact.bind(QStringLiteral("K"), 50000 + i);
            contact.bind(QStringLiteral("N"), QStringLiteral("Firma %1 GmbH").arg(i));
            contact.bind(QStringLiteral("T"), QStringLiteral("089 %1").arg(200000 + i));
            contact.bind(QStringLiteral("M"), QStringLiteral("firma%1@example.org").arg(i));
            contact.bind(QStringLiteral("L"), i % 2 ? QVariant(70000 + i) : QVariant());
            contact.exec();
        }
        for (const char* tabelle : {"TERMINE", "NACHWEIS"}) {
            Query q(db, QStringLiteral("insert into %1 (NR, DATUM, ZEIT, BETREFF, OBJEKT, BEARBEITER) values (:N, :D, '10:30', :B, :O, 'Verwalter')")
                            .arg(QLatin1String(tabelle)));
            for (int i = 1; i <= 500; ++i) {
                q.bind(QStringLiteral("N"), i);
                q.bind(QStringLiteral("D"), facts.lastDay.addDays(-(i % 300)));
                q.bind(QStringLiteral("B"), QStringLiteral("Begehung %1").arg(i));
                q.bind(QStringLiteral("O"), 1 + i % firmSize().houses);
                q.exec();
            }
        }
        db.commit();
        db.close();
    }
    if (!QFile::rename(building, path))
        throw DbError(QStringLiteral("%1 kann nicht angelegt werden.").arg(path));
    return path;
}

struct Firm {
    bench::FirmFacts facts;
    Database db;
    Firm()
    {
        QElapsedTimer t;
        t.start();
        const QString path = searchDatabase(facts);
        db.open(path);
        std::fprintf(stderr, "search database: %d tenants, %d contacts, %d bookings (%lld ms to build or find)\n",
                     db.scalar(QStringLiteral("select count(*) from BEWOHNER")).toInt(),
                     db.scalar(QStringLiteral("select count(*) from LIEFERAN")).toInt(),
                     db.scalar(QStringLiteral("select count(*) from BUCHUNG")).toInt(), t.elapsed());
    }
};

Firm* theFirm = nullptr;

GlobaleSuche::Optionen alleOptionen()
{
    GlobaleSuche::Optionen o;
    o.objekte = o.wohnungen = o.kontakte = o.buchungen = true;
    return o;
}

GlobaleSuche::Umgebung umgebung()
{
    GlobaleSuche::Umgebung u;
    u.alleObjekte = true;
    u.suchMonate = kSuchMonate;
    u.heute = theFirm->facts.lastDay;
    u.geldsymbol = QStringLiteral("€");
    return u;
}

// A column value as text the plain way, as the user types it: dates and times
// German, numbers with the decimal comma.
QString plainText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// The same statements by a plain query, every column but the keys (and the house
// number outside the houses) made text and searched for the text, ignoring case;
// the first column holding it makes the row a hit. The rows read and the hits.
std::pair<qint64, int> plainSuche()
{
    const QDate von = GlobaleSuche::datumVon(theFirm->facts.lastDay, kSuchMonate);
    qint64 zeilen = 0;
    int treffer = 0;
    for (int art = GlobaleSuche::Objekt; art <= GlobaleSuche::Buchung; ++art) {
        Query q(theFirm->db, GlobaleSuche::statement(art, true));
        if (q.hasParameter(QStringLiteral("DTVON")))
            q.bind(QStringLiteral("DTVON"), von);
        q.exec();
        std::vector<int> spalten;
        for (int i = 0; i < q.columnCount(); ++i) {
            const QString f = q.columnName(i);
            if (f.startsWith(QLatin1String("NO_"), Qt::CaseInsensitive)
                || (art != GlobaleSuche::Objekt && f.compare(QLatin1String("ONR"), Qt::CaseInsensitive) == 0))
                continue;
            spalten.push_back(i);
        }
        while (q.next()) {
            ++zeilen;
            for (int i : spalten)
                if (plainText(q.value(i)).contains(kText, Qt::CaseInsensitive)) {
                    ++treffer;
                    break;
                }
        }
    }
    return {zeilen, treffer};
}

qint64 zeilenDerArten()
{
    const QDate von = GlobaleSuche::datumVon(theFirm->facts.lastDay, kSuchMonate);
    qint64 n = 0;
    for (int art = GlobaleSuche::Objekt; art <= GlobaleSuche::Buchung; ++art) {
        Query q(theFirm->db, QStringLiteral("select count(*) from (") + GlobaleSuche::statement(art, true) + u')');
        if (q.hasParameter(QStringLiteral("DTVON")))
            q.bind(QStringLiteral("DTVON"), von);
        q.exec();
        q.next();
        n += q.value(0).toLongLong();
    }
    return n;
}

// The search as the main window runs it (in steps of 15 ms, or at one go), beside
// the plain search; the longest step is the longest the window could not react.
// Hits and rows compared once.
void sucheImWechsel(benchmark::State& state, const char* name, qint64 schritt)
{
    Dataset abfrage(theFirm->db, QStringLiteral("TempIBQuery"));
    Dataset treffer(theFirm->db, QStringLiteral("SuchIBDataSet"));
    GlobaleSuche suche(abfrage, treffer);
    double longestMs = 0;
    int steps = 0;
    auto programm = [&] {
        treffer.open();
        suche.starten(kText, alleOptionen(), umgebung());
        steps = 0;
        QElapsedTimer t;
        for (;;) {
            t.start();
            const bool mehr = suche.weiter(schritt);
            longestMs = std::max(longestMs, t.nsecsElapsed() / 1e6);
            ++steps;
            if (!mehr)
                break;
        }
        benchmark::DoNotOptimize(treffer.recordCount());
        treffer.close();
    };
    std::pair<qint64, int> plain;
    auto referenz = [&] { plain = plainSuche(); };
    programm();
    referenz();
    const qint64 zeilen = zeilenDerArten();
    if (suche.anzahl() != plain.second || plain.first != zeilen || zeilen < theFirm->facts.bookings)
        bench::verschiedeneErgebnisse(QStringLiteral("program %1 hits, reference %2 hits in %3 of %4 rows")
                                          .arg(suche.anzahl())
                                          .arg(plain.second)
                                          .arg(plain.first)
                                          .arg(zeilen));
    longestMs = 0;
    bench::imWechsel(state, name, programm, referenz, 1.2);
    state.counters["rows"] = double(zeilen);
    state.counters["steps"] = steps;
    state.counters["longest_step_ms"] = longestMs;
}
void BM_SucheInSchrittenImWechsel(benchmark::State& state)
{
    sucheImWechsel(state, "global search, all kinds, in steps of 15 ms", 15'000'000);
}
void BM_SucheAmStueckImWechsel(benchmark::State& state)
{
    sucheImWechsel(state, "global search, all kinds, at one go", 0);
}

}

BENCHMARK(BM_SucheAmStueckImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_SucheInSchrittenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, theFirm);
}
