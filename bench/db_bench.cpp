// The database layer against the raw client API: 100,000 inserts through one
// prepared statement in one transaction, and reading them back; 20,000 keys drawn
// from a generator, one at a time as imports and posting runs draw them.
#include "core/AppPaths.h"
#include "core/db/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

using namespace domv;

namespace {
constexpr int kRows = 100000;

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

void BM_WrapperInsert(benchmark::State& state)
{
    Database db;
    db.open(fixture().path);
    const QString name = QStringLiteral("Mieter Müller");
    const QDate date(2011, 1, 1);
    for (auto _ : state) {
        Query q(db, "INSERT INTO T (ID, NAME, BETRAG, DATUM) VALUES (:ID, :NAME, :BETRAG, :DATUM)");
        const QString id = QStringLiteral("ID"), nm = QStringLiteral("NAME"), betrag = QStringLiteral("BETRAG"),
                      datum = QStringLiteral("DATUM");
        for (int i = 0; i < kRows; ++i) {
            q.bind(id, i);
            q.bind(nm, name);
            q.bind(betrag, i * 0.01);
            q.bind(datum, date);
            q.exec();
        }
        db.commitRetaining();
        state.PauseTiming();
        clear(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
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

void BM_RawInsert(benchmark::State& state)
{
    RawAnbindung r(kLesenSchreiben, sizeof kLesenSchreiben);
    IMaster* master = r.master;
    ThrowStatusWrapper& st = r.st;
    IAttachment* att = r.att;
    ITransaction* tra = r.tra;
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
    IMetadataBuilder* b = master->getMetadataBuilder(&st, 4);
    b->setType(&st, 0, SQL_INT64 + 1);
    b->setLength(&st, 0, 8);
    b->setType(&st, 1, SQL_VARYING + 1);
    b->setLength(&st, 1, 40);
    b->setCharSet(&st, 1, 53);
    b->setType(&st, 2, SQL_DOUBLE + 1);
    b->setLength(&st, 2, 8);
    b->setType(&st, 3, SQL_TYPE_DATE + 1);
    b->setLength(&st, 3, 4);
    IMessageMetadata* meta = b->getMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    const unsigned off[4] = {meta->getOffset(&st, 0), meta->getOffset(&st, 1), meta->getOffset(&st, 2), meta->getOffset(&st, 3)};
    const unsigned noff[4] = {meta->getNullOffset(&st, 0), meta->getNullOffset(&st, 1), meta->getNullOffset(&st, 2),
                              meta->getNullOffset(&st, 3)};
    const char* sql = "INSERT INTO T (ID, NAME, BETRAG, DATUM) VALUES (?, ?, ?, ?)";
    const QByteArray name = QStringLiteral("Mieter Müller").toLatin1();
    const ISC_DATE date = ISC_DATE(QDate(1858, 11, 17).daysTo(QDate(2011, 1, 1)));
    for (auto _ : state) {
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
        state.PauseTiming();
        att->execute(&st, tra, 0, "DELETE FROM T", 3, nullptr, nullptr, nullptr, nullptr);
        tra->commitRetaining(&st);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    meta->release();
    b->release();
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

void BM_WrapperRead(benchmark::State& state)
{
    fill();
    Database db;
    db.open(fixture().path);
    for (auto _ : state) {
        Query q(db, "SELECT ID, NAME, BETRAG, DATUM FROM T");
        q.exec();
        double sum = 0;
        while (q.next())
            sum += q.value(2).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawRead(benchmark::State& state)
{
    fill();
    RawAnbindung r;
    ThrowStatusWrapper& st = r.st;
    IAttachment* att = r.att;
    ITransaction* tra = r.tra;
    for (auto _ : state) {
        IStatement* stmt = att->prepare(&st, tra, 0, "SELECT ID, NAME, BETRAG, DATUM FROM T", 3,
                                        IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getOutputMetadata(&st);
        std::vector<char> buf(meta->getMessageLength(&st));
        const unsigned off = meta->getOffset(&st, 2);
        const int scale = meta->getScale(&st, 2);
        IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        double sum = 0;
        const unsigned offId = meta->getOffset(&st, 0), offName = meta->getOffset(&st, 1),
                       offDatum = meta->getOffset(&st, 3);
        const QDate epoch(1858, 11, 17);
        while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
            // the same work the wrapper does: decode every column of the row
            benchmark::DoNotOptimize(*reinterpret_cast<ISC_LONG*>(buf.data() + offId));
            const unsigned short len = *reinterpret_cast<unsigned short*>(buf.data() + offName);
            benchmark::DoNotOptimize(QString::fromLatin1(buf.data() + offName + 2, len));
            sum += double(*reinterpret_cast<ISC_INT64*>(buf.data() + off)) / std::pow(10.0, -scale);
            benchmark::DoNotOptimize(epoch.addDays(*reinterpret_cast<ISC_DATE*>(buf.data() + offDatum)));
        }
        benchmark::DoNotOptimize(sum);
        rs->close(&st);
        meta->release();
        stmt->free(&st);
    }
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

void BM_WrapperGenId(benchmark::State& state)
{
    Database db;
    db.open(fixture().path);
    std::vector<qint64> keys;
    keys.reserve(kKeys);
    for (auto _ : state) {
        keys.clear();
        for (int i = 0; i < kKeys; ++i)
            keys.push_back(db.genId(QStringLiteral("T_GEN")));
    }
    if (!folgen(keys))
        state.SkipWithError("the keys drawn do not follow each other");
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// The bare way: one statement prepared once, a cursor opened and fetched per key.
void BM_RawGenId(benchmark::State& state)
{
    RawAnbindung r(kLesenSchreiben, sizeof kLesenSchreiben);
    ThrowStatusWrapper& st = r.st;
    IAttachment* att = r.att;
    ITransaction* tra = r.tra;
    IStatement* stmt = att->prepare(&st, tra, 0, "SELECT GEN_ID(T_GEN, 1) FROM RDB$DATABASE", 3,
                                    IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    const unsigned off = meta->getOffset(&st, 0);
    std::vector<qint64> keys;
    keys.reserve(kKeys);
    for (auto _ : state) {
        keys.clear();
        for (int i = 0; i < kKeys; ++i) {
            IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
            if (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK)
                keys.push_back(*reinterpret_cast<ISC_INT64*>(buf.data() + off));
            rs->close(&st);
        }
    }
    if (!folgen(keys))
        state.SkipWithError("the keys drawn do not follow each other");
    state.SetItemsProcessed(state.iterations() * kKeys);
    meta->release();
    stmt->free(&st);
    r.beenden();
}
}

// Alternating: the first run also pays for growing the database file.
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WrapperInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WrapperInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WrapperRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WrapperGenId)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawGenId)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
