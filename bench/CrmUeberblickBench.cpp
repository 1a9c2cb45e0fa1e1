// The overview's "Detail" list over 50,000 open items (2,000 cases with 30,000
// tasks, 10,000 appointments and 8,000 calls), opened into its dataset and
// grouped by case as the page shows it, beside a bare select of the same union
// read by a plain query in the same run.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmUeberblick.h"
#include "crm/Tcrm_DM.h"

#include <QHash>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {
constexpr int kVorgaenge = 2000;
constexpr int kAufgaben = 30000;
constexpr int kTermine = 10000;
constexpr int kAnrufe = 8000;
constexpr int kZeilen = kVorgaenge + kAufgaben + kTermine + kAnrufe;

const QDate kHeute(2026, 5, 10);

void fuellen(Database& db)
{
    // The defaults house 0 and the case -1 of the items without a case.
    Tcrm_DM(db).EnsureDefaults();
    const auto datum = [](int i) { return QDateTime(kHeute.addDays(-(i % 400)), QTime(8 + i % 10, 0)); };
    {
        Query q(db, QStringLiteral("insert into VORGANG (ID, ONR, STATUS, STARTDATUM, ENDDATUM, PRIORITAET, BETREFF, ISVORLAGE, IDM1, OBJ_INFO) "
                                   "values (:ID, 0, 0, :T, :T, 0, :B, 0, 1, :O)"));
        for (int i = 1; i <= kVorgaenge; ++i) {
            q.bind({{QStringLiteral("ID"), i}, {QStringLiteral("T"), datum(i)}, {QStringLiteral("B"), QStringLiteral("Vorgang %1 Dach").arg(i)},
                    {QStringLiteral("O"), QStringLiteral("000 Hauptstraße %1").arg(i % 50)}});
            q.exec();
        }
    }
    {
        Query q(db, QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, IDF1, "
                                   "VORGANG_ID, ISVORLAGE, OBJ_INFO) values (:ID, 0, 0, :P, :B, :T, :T, 1, :F, :V, 0, :O)"));
        for (int i = 1; i <= kAufgaben; ++i) {
            q.bind({{QStringLiteral("ID"), i}, {QStringLiteral("P"), i % 7 == 0 ? 1 : 0}, {QStringLiteral("B"), QStringLiteral("Aufgabe %1").arg(i)},
                    {QStringLiteral("T"), datum(i)}, {QStringLiteral("F"), i % 3 ? QVariant() : QVariant(70000 + i % 20)},
                    {QStringLiteral("V"), i % 4 == 0 ? -1 : 1 + i % kVorgaenge}, {QStringLiteral("O"), QStringLiteral("000 Weg %1").arg(i % 50)}});
            q.exec();
        }
    }
    {
        Query q(db, QStringLiteral("insert into TERMINE_CRM (NR, ONR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                   "values (:ID, 0, 0, :B, :T, :T, 1, :V, 0)"));
        for (int i = 1; i <= kTermine; ++i) {
            q.bind({{QStringLiteral("ID"), i}, {QStringLiteral("B"), QStringLiteral("Termin %1").arg(i)}, {QStringLiteral("T"), datum(i)},
                    {QStringLiteral("V"), i % 2 ? -1 : 1 + i % kVorgaenge}});
            q.exec();
        }
    }
    {
        Query q(db, QStringLiteral("insert into ANRUF (ID, ONR, STATUS, PRIORITAET, BETREFF, DATUM, IDM1, VORGANG_ID, ISVORLAGE) "
                                   "values (:ID, 0, 0, 0, :B, :T, 1, :V, 0)"));
        for (int i = 1; i <= kAnrufe; ++i) {
            q.bind({{QStringLiteral("ID"), i}, {QStringLiteral("B"), QStringLiteral("Anruf %1").arg(i)}, {QStringLiteral("T"), datum(i)},
                    {QStringLiteral("V"), 1 + i % kVorgaenge}});
            q.exec();
        }
    }
}

struct Verbindung {
    Database db;
    Verbindung() { db.open(bench::schemaDatabase(QStringLiteral("crm_ueberblick.fdb"), fuellen)); }
};

CrmUeberblick::Filter filter()
{
    CrmUeberblick::Filter f;
    f.heute = kHeute;
    f.mitarbeiterId = -1;
    return f;
}
}

static void BM_BareUnion(benchmark::State& state)
{
    Verbindung v;
    const CrmUeberblick::Abfrage a = CrmUeberblick::detailAbfrage(filter());
    for (auto _ : state) {
        Query q(v.db, a.sql);
        q.bind(a.params);
        q.exec();
        std::vector<QVariantList> rows;
        while (q.next())
            rows.push_back(q.row());
        if (rows.size() != size_t(kZeilen))
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_BareUnion)->Unit(benchmark::kMillisecond);

// As the page: the case subjects, the dataset opened and read, then grouped by case.
static void BM_DetailOeffnenUndGruppieren(benchmark::State& state)
{
    Verbindung v;
    Dataset liste(v.db, QStringLiteral("IBQueryListeDetail"));
    GruppierteListe gl;
    QHash<int, QString> betreffe;
    gl.gruppenText = [&betreffe](const QVariant& wert, int) {
        const int id = wert.isNull() ? -1 : wert.toInt();
        return CrmUeberblick::gruppenText(id, betreffe.value(id));
    };
    gl.setQuelle(&liste, {{QStringLiteral("BETREFF"), QStringLiteral("Betreff")}, {QStringLiteral("DATUM"), QStringLiteral("Datum")}});
    for (auto _ : state) {
        betreffe.clear();
        Query q(v.db, QStringLiteral("select ID, BETREFF from VORGANG where ISVORLAGE = 0 or ID = -1"));
        q.exec();
        while (q.next())
            betreffe.insert(q.value(0).toInt(), q.value(1).toString());
        liste.close();
        liste.clearParams();
        const CrmUeberblick::Abfrage a = CrmUeberblick::detailAbfrage(filter());
        liste.setSelectSql(a.sql);
        for (auto it = a.params.begin(); it != a.params.end(); ++it)
            liste.setParam(it.key(), it.value());
        liste.open();
        liste.fetchAll();
        gl.gruppierenNach(QStringLiteral("VORGANG_ID"));
        if (liste.recordCount() != kZeilen || gl.anzahlGruppen() != kVorgaenge + 1)
            state.SkipWithError("wrong row or group count");
    }
}
BENCHMARK(BM_DetailOeffnenUndGruppieren)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
