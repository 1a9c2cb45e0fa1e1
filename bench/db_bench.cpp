// The database layer against the raw client API: 100,000 inserts through one
// prepared statement in one transaction, and reading them back; 20,000 keys drawn
// from a generator, one at a time as imports and posting runs draw them. Each
// pair runs in interleaved rounds on two attachments open side by side; what
// both sides leave (rows, sums, keys) is compared once outside the timing.
#include "bench/support/BenchMain.h"
#include "core/AppPaths.h"
#include "core/db/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

using namespace domv;

namespace {
constexpr int kRows = 100000;
constexpr double kZiel = 1.2;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture()
    {
        qputenv("DOMVIRA_HOME", dir.path().toLocal8Bit());
        AppPaths::prepareFirebirdEnvironment();
        path = dir.path() + "/bench.fdb";
        ConnectOptions o;
        o.forcedWrites = 0;
        Database::create(path, o);
        Database db;
        db.open(path);
        db.executeScript("CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(40), BETRAG NUMERIC(15,2), DATUM DATE);"
                         "CREATE GENERATOR T_GEN;");
        db.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void clear(Database& db)
{
    db.execute("DELETE FROM T");
    db.commitRetaining();
}

const QString kEinfuegen = QStringLiteral("INSERT INTO T (ID, NAME, BETRAG, DATUM) VALUES (:ID, :NAME, :BETRAG, :DATUM)");

void wrapperEinfuegen(Database& db)
{
    const QString name = QStringLiteral("Mieter Müller");
    const QDate date(2011, 1, 1);
    Query q(db, kEinfuegen);
    const QString id = QStringLiteral("ID"), nm = QStringLiteral("NAME"), betrag = QStringLiteral("BETRAG"), datum = QStringLiteral("DATUM");
    for (int i = 0; i < kRows; ++i) {
        q.bind(id, i);
        q.bind(nm, name);
        q.bind(betrag, i * 0.01);
        q.bind(datum, date);
        q.exec();
    }
    db.commitRetaining();
}

// Empties the table and reads it once, so that the next side does not meet the
// deleted rows' garbage.
void leeren(Database& db)
{
    clear(db);
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM T"));
    db.commitRetaining();
}

using namespace Firebird;

// The write transaction of the raw references: read committed, no waiting.
const unsigned char kLesenSchreiben[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                         isc_tpb_nowait};

// A bare attachment to the fixture's database through the client API with one
// transaction, as each raw reference opens it.
struct RawAnbindung {
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st {master->getStatus()};
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = nullptr;
    IAttachment* att = nullptr;
    ITransaction* tra = nullptr;

    explicit RawAnbindung(const unsigned char* tpb = nullptr, unsigned tpbLaenge = 0)
    {
        dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        att = prov->attachDatabase(&st, fixture().path.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        tra = att->startTransaction(&st, tpbLaenge, tpb);
    }
    // Commits the transaction and detaches.
    void beenden()
    {
        tra->commit(&st);
        att->detach(&st);
        dpb->dispose();
        prov->release();
    }
};

// The raw side's message and statement text, made once.
struct RawEinfuegen {
    RawAnbindung& r;
    IMetadataBuilder* b = nullptr;
    IMessageMetadata* meta = nullptr;
    std::vector<char> buf;
    unsigned off[4] = {}, noff[4] = {};

    explicit RawEinfuegen(RawAnbindung& anbindung);
    ~RawEinfuegen()
    {
        meta->release();
        b->release();
    }
    void lauf();
};

RawEinfuegen::RawEinfuegen(RawAnbindung& anbindung)
    : r(anbindung)
{
    IMaster* master = r.master;
    ThrowStatusWrapper& st = r.st;
    // The message layout the wrapper also sends: integer, text, double, date.
    struct Msg {
        ISC_INT64 id;
        short idNull;
        unsigned short nameLen;
        char name[40];
        short nameNull;
        double betrag;
        short betragNull;
        ISC_DATE datum;
        short datumNull;
    };
    b = master->getMetadataBuilder(&st, 4);
    b->setType(&st, 0, SQL_INT64 + 1);
    b->setLength(&st, 0, 8);
    b->setType(&st, 1, SQL_VARYING + 1);
    b->setLength(&st, 1, 40);
    b->setCharSet(&st, 1, 53);
    b->setType(&st, 2, SQL_DOUBLE + 1);
    b->setLength(&st, 2, 8);
    b->setType(&st, 3, SQL_TYPE_DATE + 1);
    b->setLength(&st, 3, 4);
    meta = b->getMetadata(&st);
    buf.resize(meta->getMessageLength(&st));
    for (unsigned i = 0; i < 4; ++i) {
        off[i] = meta->getOffset(&st, i);
        noff[i] = meta->getNullOffset(&st, i);
    }
}

void RawEinfuegen::lauf()
{
    ThrowStatusWrapper& st = r.st;
    IAttachment* att = r.att;
    ITransaction* tra = r.tra;
    const char* sql = "INSERT INTO T (ID, NAME, BETRAG, DATUM) VALUES (?, ?, ?, ?)";
    const QByteArray name = QStringLiteral("Mieter Müller").toLatin1();
    const ISC_DATE date = ISC_DATE(QDate(1858, 11, 17).daysTo(QDate(2011, 1, 1)));
    IStatement* stmt = att->prepare(&st, tra, 0, sql, 3, 0);
    for (int i = 0; i < kRows; ++i) {
        char* p = buf.data();
        for (unsigned n : noff)
            *reinterpret_cast<short*>(p + n) = 0;
        *reinterpret_cast<ISC_INT64*>(p + off[0]) = i;
        *reinterpret_cast<unsigned short*>(p + off[1]) = static_cast<unsigned short>(name.size());
        memcpy(p + off[1] + 2, name.constData(), size_t(name.size()));
        *reinterpret_cast<double*>(p + off[2]) = i * 0.01;
        *reinterpret_cast<ISC_DATE*>(p + off[3]) = date;
        stmt->execute(&st, tra, meta, p, nullptr, nullptr);
    }
    stmt->free(&st);
    tra->commitRetaining(&st);
}

const QString kAlleZeilen = QStringLiteral("SELECT ID, NAME, BETRAG, DATUM FROM T ORDER BY ID");

void BM_EinfuegenImWechsel(benchmark::State& state)
{
    Database db;
    db.open(fixture().path);
    leeren(db);
    RawAnbindung r(kLesenSchreiben, sizeof kLesenSchreiben);
    {
        RawEinfuegen roh(r);
        // once each outside the timing: the rows compared, and the file grown
        wrapperEinfuegen(db);
        const QStringList vomWrapper = bench::zeilenAlsText(db, kAlleZeilen);
        db.commitRetaining();
        leeren(db);
        roh.lauf();
        const QString unterschied = bench::ersterUnterschied(vomWrapper, bench::zeilenAlsText(db, kAlleZeilen));
        db.commitRetaining();
        if (!unterschied.isEmpty())
            bench::verschiedeneErgebnisse(QStringLiteral("inserted rows: ") + unterschied);
        leeren(db);
        bench::imWechsel(state, "100,000 inserts, wrapper against the client API", [&] { wrapperEinfuegen(db); }, [&] { roh.lauf(); }, kZiel, {},
                         [&] { leeren(db); });
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    r.beenden();
}

void fill()
{
    Database db;
    db.open(fixture().path);
    if (db.scalar("SELECT COUNT(*) FROM T").toInt() == kRows)
        return;
    clear(db);
    Query q(db, "INSERT INTO T (ID, NAME, BETRAG, DATUM) VALUES (:ID, 'Mieter', :B, CURRENT_DATE)");
    for (int i = 0; i < kRows; ++i) {
        q.bind("ID", i);
        q.bind("B", i * 0.01);
        q.exec();
    }
    db.commit();
}

// What a read gives: rows and the sum of the amounts.
struct Gelesen {
    int zeilen = 0;
    double summe = 0;
};

Gelesen wrapperLesen(Database& db)
{
    Query q(db, "SELECT ID, NAME, BETRAG, DATUM FROM T");
    q.exec();
    Gelesen g;
    while (q.next()) {
        // every column of the row decoded, as the raw side does
        benchmark::DoNotOptimize(q.value(0));
        benchmark::DoNotOptimize(q.value(1));
        g.summe += q.value(2).toDouble();
        benchmark::DoNotOptimize(q.value(3));
        ++g.zeilen;
    }
    return g;
}

Gelesen rawLesen(RawAnbindung& r)
{
    ThrowStatusWrapper& st = r.st;
    IStatement* stmt = r.att->prepare(&st, r.tra, 0, "SELECT ID, NAME, BETRAG, DATUM FROM T", 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    const unsigned off = meta->getOffset(&st, 2);
    const int scale = meta->getScale(&st, 2);
    IResultSet* rs = stmt->openCursor(&st, r.tra, nullptr, nullptr, meta, 0);
    Gelesen g;
    const unsigned offId = meta->getOffset(&st, 0), offName = meta->getOffset(&st, 1), offDatum = meta->getOffset(&st, 3);
    const QDate epoch(1858, 11, 17);
    while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
        benchmark::DoNotOptimize(*reinterpret_cast<ISC_LONG*>(buf.data() + offId));
        const unsigned short len = *reinterpret_cast<unsigned short*>(buf.data() + offName);
        benchmark::DoNotOptimize(QString::fromLatin1(buf.data() + offName + 2, len));
        g.summe += double(*reinterpret_cast<ISC_INT64*>(buf.data() + off)) / std::pow(10.0, -scale);
        benchmark::DoNotOptimize(epoch.addDays(*reinterpret_cast<ISC_DATE*>(buf.data() + offDatum)));
        ++g.zeilen;
    }
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    return g;
}

void BM_LesenImWechsel(benchmark::State& state)
{
    fill();
    Database db;
    db.open(fixture().path);
    RawAnbindung r;
    const Gelesen w = wrapperLesen(db), roh = rawLesen(r);
    if (w.zeilen != roh.zeilen || std::abs(w.summe - roh.summe) > 1e-3 || w.zeilen != kRows)
        bench::verschiedeneErgebnisse(QStringLiteral("read %1 rows summing to %2, the client API %3 rows summing to %4")
                                          .arg(w.zeilen)
                                          .arg(w.summe, 0, 'f', 2)
                                          .arg(roh.zeilen)
                                          .arg(roh.summe, 0, 'f', 2));
    bench::imWechsel(state, "100,000 rows read, wrapper against the client API", [&] { benchmark::DoNotOptimize(wrapperLesen(db).summe); },
                     [&] { benchmark::DoNotOptimize(rawLesen(r).summe); }, kZiel);
    state.SetItemsProcessed(state.iterations() * kRows);
    r.beenden();
}

constexpr int kKeys = 20000;

// Keys drawn one after the other: every one follows the one before (nothing else
// draws from the generator here).
bool folgen(const std::vector<qint64>& keys)
{
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i] != keys[i - 1] + 1)
            return false;
    return keys.size() == size_t(kKeys);
}

void wrapperSchluessel(Database& db, std::vector<qint64>& keys)
{
    keys.clear();
    for (int i = 0; i < kKeys; ++i)
        keys.push_back(db.genId(QStringLiteral("T_GEN")));
}

// The bare way: one statement prepared once, a cursor opened and fetched per key.
struct RawSchluessel {
    RawAnbindung& r;
    IStatement* stmt;
    IMessageMetadata* meta;
    std::vector<char> buf;
    unsigned off;
    explicit RawSchluessel(RawAnbindung& anbindung)
        : r(anbindung)
        , stmt(r.att->prepare(&r.st, r.tra, 0, "SELECT GEN_ID(T_GEN, 1) FROM RDB$DATABASE", 3, IStatement::PREPARE_PREFETCH_METADATA))
        , meta(stmt->getOutputMetadata(&r.st))
        , buf(meta->getMessageLength(&r.st))
        , off(meta->getOffset(&r.st, 0))
    {
    }
    ~RawSchluessel()
    {
        meta->release();
        stmt->free(&r.st);
    }
    void lauf(std::vector<qint64>& keys)
    {
        keys.clear();
        for (int i = 0; i < kKeys; ++i) {
            IResultSet* rs = stmt->openCursor(&r.st, r.tra, nullptr, nullptr, meta, 0);
            if (rs->fetchNext(&r.st, buf.data()) == IStatus::RESULT_OK)
                keys.push_back(*reinterpret_cast<ISC_INT64*>(buf.data() + off));
            rs->close(&r.st);
        }
    }
};

void BM_GeneratorImWechsel(benchmark::State& state)
{
    Database db;
    db.open(fixture().path);
    RawAnbindung r(kLesenSchreiben, sizeof kLesenSchreiben);
    {
        RawSchluessel roh(r);
        std::vector<qint64> w, k;
        w.reserve(kKeys);
        k.reserve(kKeys);
        wrapperSchluessel(db, w);
        roh.lauf(k);
        if (!folgen(w) || !folgen(k) || k.front() != w.back() + 1)
            bench::verschiedeneErgebnisse(QStringLiteral("the keys drawn do not follow each other"));
        bench::imWechsel(state, "20,000 generator keys, wrapper against the client API", [&] { wrapperSchluessel(db, w); }, [&] { roh.lauf(k); },
                         kZiel);
        if (!folgen(w) || !folgen(k))
            bench::verschiedeneErgebnisse(QStringLiteral("the keys drawn do not follow each other"));
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    r.beenden();
}
}

BENCHMARK(BM_EinfuegenImWechsel)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();
BENCHMARK(BM_LesenImWechsel)->Unit(benchmark::kMillisecond)->Iterations(11)->UseManualTime();
BENCHMARK(BM_GeneratorImWechsel)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
