// The overview's "Detail" list over 50,000 open items (2,000 cases with 30,000
// tasks, 10,000 appointments and 8,000 calls), opened into its dataset and
// grouped by case as the page shows it, beside the same rows read by a plain
// query and grouped in plain code; interleaved rounds.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmUeberblick.h"
#include "crm/Tcrm_DM.h"

#include <QHash>
#include <limits>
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


// A plain grouping of the same rows: the case subjects by one select, the union
// read by a plain query into lists of values, the rows put into their cases in
// the order of each case's first row, each row knowing its case and place (what a
// tree of groups needs to find a row's parent).
struct PlainGruppen {
    std::vector<QVariantList> zeilen;
    QStringList texte;
    std::vector<std::vector<int>> gruppen;
    std::vector<int> gruppeVonZeile, platzVonZeile;
};

void plainLesen(Database& db, const CrmUeberblick::Abfrage& a, PlainGruppen& p)
{
    QHash<int, QString> betreffe;
    {
        Query q(db, QStringLiteral("select ID, BETREFF from VORGANG where ISVORLAGE = 0 or ID = -1"));
        q.exec();
        while (q.next())
            betreffe.insert(q.value(0).toInt(), q.value(1).toString());
    }
    Query q(db, a.sql);
    q.bind(a.params);
    q.exec();
    p.zeilen.clear();
    while (q.next())
        p.zeilen.push_back(q.takeRow());
    const int spalte = q.columnIndex(QStringLiteral("VORGANG_ID"));
    p.texte.clear();
    p.gruppen.clear();
    p.gruppeVonZeile.assign(p.zeilen.size(), -1);
    p.platzVonZeile.assign(p.zeilen.size(), -1);
    QHash<qint64, int> nachId;
    for (size_t r = 0; r < p.zeilen.size(); ++r) {
        const QVariant& v = p.zeilen[r][spalte];
        // NULL is a group of its own, apart from the case -1.
        const qint64 schluessel = v.isNull() ? std::numeric_limits<qint64>::min() : v.toLongLong();
        auto it = nachId.find(schluessel);
        if (it == nachId.end()) {
            it = nachId.insert(schluessel, int(p.gruppen.size()));
            const int id = v.isNull() ? -1 : v.toInt();
            p.texte << CrmUeberblick::gruppenText(id, betreffe.value(id));
            p.gruppen.emplace_back();
        }
        p.gruppeVonZeile[r] = *it;
        p.platzVonZeile[r] = int(p.gruppen[size_t(*it)].size());
        p.gruppen[size_t(*it)].push_back(int(r));
    }
}
}

// As the page: the case subjects, the dataset opened and read, then grouped by
// case; beside the plain grouping of the same rows.
static void BM_DetailGruppiertImWechsel(benchmark::State& state)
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
    auto programm = [&] {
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
    };
    PlainGruppen plain;
    auto referenz = [&] { plainLesen(v.db, CrmUeberblick::detailAbfrage(filter()), plain); };

    programm();
    referenz();
    if (liste.recordCount() != kZeilen || gl.anzahlGruppen() != kVorgaenge + 1)
        bench::verschiedeneErgebnisse(QStringLiteral("the list holds %1 rows in %2 groups").arg(liste.recordCount()).arg(gl.anzahlGruppen()));
    if (const QString u = bench::ersterUnterschied(bench::mitTypen(liste), bench::mitTypen(plain.zeilen)); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("rows: ") + u);
    if (const QString u = bench::ersterUnterschied(gl.gruppenTexte(), plain.texte); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("groups: ") + u);
    for (int g = 0; g < int(plain.gruppen.size()); ++g)
        for (int r : plain.gruppen[size_t(g)])
            if (gl.zeile(gl.indexVonZeile(r)) != r || gl.indexVonZeile(r).parent().row() != g)
                bench::verschiedeneErgebnisse(QStringLiteral("row %1 stands in another group").arg(r));

    bench::imWechsel(
        state, "CRM overview detail list of 50,000 items, grouped", programm, referenz, 1.2);
}
BENCHMARK(BM_DetailGruppiertImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
