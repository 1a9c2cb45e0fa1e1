// Cost of the start-up schema upgrade on an up-to-date database, beside a bare
// connect: every connect runs the upgrade, so its catalogue checks must stay cheap.
// BM_ConnectAndUpgradeImWechsel: the catalogue was found complete before (the
// schema steps are skipped, the data steps run); BM_ConnectAndFullUpgradeImWechsel:
// the remembered check is removed first, so every schema step asks the catalogue.
// Pairs in interleaved rounds. The reference of the remembered check is a connect that
// reads what anyone must read to vouch for schema and rows, by plain queries
// (the catalogue select compared with a value kept in memory, and one select of
// the rows the data steps look at), and writes nothing. BM_ConnectBare checks
// nothing at all.
// The Mail8 pair runs on a database that stores 8 mail passwords (one of the
// administrator, seven of mail accounts), as a firm does: every connect asks
// whether one of them is plain or under an old key. The reference reads the same
// password rows and compares them with the values kept in memory, as it compares
// the catalogue: what a workstation that checked them before must do at least.
// The program recognises them by their marks and opens none.
// Both databases hold the correspondence's basic templates, as a firm's does
// after its first start (the bench installs the hook the program registers).
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/MailKennwort.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/UpgradeHooks.h"
#include "correspondence/Grundvorlagen.h"
#include "core/db/Database.h"
#include "core/schema/Schemastand.h"

#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>
#include <stdexcept>

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"));
}

constexpr int kMailKennwoerter = 8;

// The same schema with 8 stored mail passwords in their protected form.
QString mailDatabaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench-mail.fdb"), [](Database& db) {
        const int verwalter = db.execute(QStringLiteral("update VERWALTER set MAILPASSWORT = :P where NR = (select min(NR) from VERWALTER)"),
                                         {{QStringLiteral("P"), MailKennwort::schuetzen(QStringLiteral("verwalter"))}});
        const QVariant mitarbeiter = db.scalar(QStringLiteral("select min(ID) from MITARBEITER"));
        if (verwalter != 1 || mitarbeiter.isNull())
            throw std::runtime_error("the bench database has no administrator or staff row");
        for (int i = 1; i < kMailKennwoerter; ++i)
            db.execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, PASS) values (:ID, :M, :E, :P)"),
                       {{QStringLiteral("ID"), 1000 + i},
                        {QStringLiteral("M"), mitarbeiter},
                        {QStringLiteral("E"), QStringLiteral("konto%1@example.org").arg(i)},
                        {QStringLiteral("P"), MailKennwort::schuetzen(QStringLiteral("konto-%1").arg(i))}});
    });
}

// The rows the data steps look at, each as "nothing to do": seed rows, template
// charts, the fixed accounts of house 0, the document templates with their
// generator behind them, the VAT row, the run-number generator above its rows,
// the default special-property terms, the mail-password column's width and no
// stored password.
const char* const kDatenSql =
    "select case when exists (select 1 from STATUS where NR = 1) or exists (select 1 from VERWALTER) then 1 else 0 end, "
    "case when not exists (select 1 from STATUS where NR = 1) or exists (select 1 from MUSTERKR where MKRNR between 1 "
    "and 11) then 1 else 0 end, "
    "case when (select count(*) from KONTEN where ONR = 0 and KNR in (98000, 99990)) = 2 then 1 else 0 end, "
    "case when gen_id(DOKUMENTVORLAGEN_GEN, 0) >= (select coalesce(max(NR), 0) from DOKUMENTVORLAGEN) "
    "and (gen_id(DOKUMENTVORLAGEN_GEN, 0) > 0 or exists (select 1 from DOKUMENTVORLAGEN)) then 1 else 0 end, "
    "case when exists (select 1 from USTSAETZE where NR = 1) then 1 else 0 end, "
    "case when gen_id(UEBDTA_LBNR_GEN, 0) >= (select coalesce(max(LBNR), 0) from UEBDTA) then 1 else 0 end, "
    "case when exists (select 1 from SEVERTRAG_STD where ONR = 0) then 1 else 0 end, "
    "case when (select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
    "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'VERWALTER' and rf.RDB$FIELD_NAME = 'MAILPASSWORT') >= 255 "
    "and not exists (select 1 from VERWALTER where MAILPASSWORT <> '') "
    "and not exists (select 1 from EMAIL_KONTEN where PASS <> '') then 1 else 0 end "
    "from RDB$DATABASE";

// With stored passwords the data select asks the column's width only; the
// password rows are read and compared on their own.
QString datenSqlMitKennwoertern()
{
    QString sql = QString::fromLatin1(kDatenSql);
    const QString ohne = QStringLiteral(
        "and not exists (select 1 from VERWALTER where MAILPASSWORT <> '') "
        "and not exists (select 1 from EMAIL_KONTEN where PASS <> '') then 1");
    if (!sql.contains(ohne))
        throw std::logic_error("the data select changed");
    return sql.replace(ohne, QStringLiteral("then 1"));
}

// The stored mail passwords, each as "table/key/value".
const char* const kKennwortSql =
    "select 'VERWALTER', NR, MAILPASSWORT from VERWALTER where MAILPASSWORT <> '' "
    "union all select 'EMAIL_KONTEN', ID, PASS from EMAIL_KONTEN where PASS <> ''";

// The reference's check: the catalogue's values as one text, whether every
// data condition holds, and (on request) the stored mail passwords.
struct BarePruefung {
    QString katalog;
    bool datenInOrdnung = false;
    QSet<QString> kennwoerter;
};

BarePruefung barePruefung(Database& db, bool mitKennwoertern = false)
{
    BarePruefung p;
    {
        Query q(db, schema::catalogueFingerprintSql());
        q.exec();
        QStringList teile;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                teile << q.value(i).toString();
        q.close();
        p.katalog = teile.join(u'/');
    }
    static const QString mitKennwoerternSql = datenSqlMitKennwoertern();
    {
        Query q(db, mitKennwoertern ? mitKennwoerternSql : QString::fromLatin1(kDatenSql));
        q.exec();
        p.datenInOrdnung = q.next();
        for (int i = 0; p.datenInOrdnung && i < q.columnCount(); ++i)
            p.datenInOrdnung = q.value(i).toInt() == 1;
        q.close();
    }
    if (mitKennwoertern) {
        Query q(db, QString::fromLatin1(kKennwortSql));
        q.exec();
        while (q.next())
            p.kennwoerter.insert(q.value(0).toString().trimmed() + u'/' + q.value(1).toString() + u'/' + q.value(2).toString());
        q.close();
    }
    return p;
}

// Once, outside the timing: the program finds the catalogue known and nothing
// to repair, and the reference reads the same catalogue values and finds every
// data condition met. Returns the catalogue text the reference compares with.
QString gleicherBefund(const QString& path)
{
    TMain_DM dm;
    dm.mainDatabase.open(path);
    dm.UpgradeSchema();
    dm.UpgradeSchema();
    if (dm.SchemaSchritteGeprueft || !dm.SchemaUpgradeFehler.isEmpty())
        throw std::runtime_error("the program does not find the catalogue known and complete");
    const QString katalog = schema::catalogueFingerprint(dm.mainDatabase);
    const BarePruefung p = barePruefung(dm.mainDatabase);
    dm.mainDatabase.close();
    if (p.katalog != katalog || !p.datenInOrdnung)
        throw std::runtime_error("the reference does not read the same catalogue or finds rows to repair");
    return katalog;
}

// The same on the database with stored passwords: the program leaves every
// stored value as it is (each opens under the installation's key), and the
// reference reads the same 8 values.
BarePruefung gleicherBefundMitKennwoertern(const QString& path)
{
    TMain_DM dm;
    dm.mainDatabase.open(path);
    const BarePruefung vorher = barePruefung(dm.mainDatabase, true);
    dm.UpgradeSchema();
    const quint64 ableitungen = MailKennwort::schluesselAbleitungen();
    dm.UpgradeSchema();
    if (dm.SchemaSchritteGeprueft || !dm.SchemaUpgradeFehler.isEmpty())
        throw std::runtime_error("the program does not find the catalogue known and complete");
    // the timed connects neither: each value was found to open before
    if (MailKennwort::schluesselAbleitungen() != ableitungen)
        throw std::runtime_error("the program opens stored mail passwords it knows");
    const QString katalog = schema::catalogueFingerprint(dm.mainDatabase);
    const BarePruefung p = barePruefung(dm.mainDatabase, true);
    dm.mainDatabase.close();
    if (p.katalog != katalog || !p.datenInOrdnung)
        throw std::runtime_error("the reference does not read the same catalogue or finds rows to repair");
    if (p.kennwoerter.size() != kMailKennwoerter || p.kennwoerter != vorher.kennwoerter)
        throw std::runtime_error("the program changed a stored mail password or the reference reads other rows");
    for (const QString& k : p.kennwoerter)
        if (!MailKennwort::istGeschuetzt(k.section(u'/', 2)))
            throw std::runtime_error("a stored mail password is not protected");
    return p;
}
}

namespace {

constexpr double kZiel = 1.2;

// Connects as the program does at every start, the schema check included.
void verbindenUndPruefen(const QString& path)
{
    TMain_DM dm;
    dm.mainDatabase.open(path);
    dm.UpgradeSchema();
    dm.mainDatabase.close();
}

// The same-finding checks, with a failure as a difference of the two sides.
template <class F>
auto befund(F f)
{
    try {
        return f();
    } catch (const std::exception& e) {
        bench::verschiedeneErgebnisse(QString::fromUtf8(e.what()));
    }
}

}

// The remembered check: the program's connect against a connect reading what
// must be read to vouch for schema and rows.
static void BM_ConnectAndUpgradeImWechsel(benchmark::State& state)
{
    const QString path = databaseFile();
    const QString bekannt = befund([&] { return gleicherBefund(path); });
    bench::imWechsel(
        state, "Connect with the schema upgrade against the bare check", [&] { verbindenUndPruefen(path); },
        [&] {
            TMain_DM dm;
            dm.mainDatabase.open(path);
            const BarePruefung p = barePruefung(dm.mainDatabase);
            if (p.katalog != bekannt || !p.datenInOrdnung)
                bench::verschiedeneErgebnisse(QStringLiteral("catalogue or rows changed"));
            dm.mainDatabase.close();
        },
        kZiel);
}
BENCHMARK(BM_ConnectAndUpgradeImWechsel)->Unit(benchmark::kMillisecond)->Iterations(31)->UseManualTime();

static void BM_ConnectAndUpgradeMail8ImWechsel(benchmark::State& state)
{
    const QString path = befund([] { return mailDatabaseFile(); });
    const BarePruefung bekannt = befund([&] { return gleicherBefundMitKennwoertern(path); });
    bench::imWechsel(
        state, "Connect with the schema upgrade and 8 mail passwords against the bare check", [&] { verbindenUndPruefen(path); },
        [&] {
            TMain_DM dm;
            dm.mainDatabase.open(path);
            const BarePruefung p = barePruefung(dm.mainDatabase, true);
            if (p.katalog != bekannt.katalog || !p.datenInOrdnung || p.kennwoerter != bekannt.kennwoerter)
                bench::verschiedeneErgebnisse(QStringLiteral("catalogue or rows changed"));
            dm.mainDatabase.close();
        },
        kZiel);
}
BENCHMARK(BM_ConnectAndUpgradeMail8ImWechsel)->Unit(benchmark::kMillisecond)->Iterations(31)->UseManualTime();

// The full check, every schema step asking the catalogue (the remembered check
// removed before each of its connects, outside the timing), beside a connect
// checking nothing: kept in view, no goal.
static void BM_ConnectAndFullUpgradeImWechsel(benchmark::State& state)
{
    const QString path = databaseFile();
    bench::imWechsel(
        state, "Connect with the full schema check against a bare connect", [&] { verbindenUndPruefen(path); },
        [&] {
            TMain_DM dm;
            dm.mainDatabase.open(path);
            dm.mainDatabase.close();
        },
        0, [](bool programm) {
            if (programm)
                QFile::remove(schema::fullCheckFile());
        });
}
BENCHMARK(BM_ConnectAndFullUpgradeImWechsel)->Unit(benchmark::kMillisecond)->Iterations(11)->UseManualTime();

int main(int argc, char** argv)
{
    // As the program's registration installs it: a firm's database holds the
    // basic templates from its first start on (their layout asks for fonts).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UpgradeHooks::dokumentvorlagenAnlegen() = [](Database& db) { Grundvorlagen::anlegen(db); };
    return bench::benchmarkMain(argc, argv);
}
