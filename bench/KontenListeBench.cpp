// Loading the account picker's list of a house with 2,000 accounts (the select
// from its constant pieces into the shared account dataset, with the texts of one
// screen of rows) beside a plain reference doing the same work: the same select
// by a bare query, its rows kept as lists of values, and the same texts of one
// screen put together in plain code. Once, outside the timing, both give the
// same rows and texts; then interleaved rounds, min and median beside the goal.
#include "accounting/KontenListe.h"
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include "core/DisplayFormat.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
constexpr int kKonten = 2000;
constexpr int kBildschirm = 30;
constexpr double kZiel = 1.2;

void fillAccounts(Database& db)
{
    Query q(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KKSTNR, KUSCHLNR1, "
                               "KUSCHLPROZ1, KUSCHLPROZ2, KBRUTTOWJ, OPBETRAG, RFREI1) values (:ONR, :KNR, :KNRSTR, "
                               ":KBEZ, :KK, 'J', 1, 1, 10000, 0, :SALDO, 0, 0)"));
    for (int i = 0; i < kKonten; ++i) {
        // three quarters ledger accounts, the rest tenants and owners
        const bool person = i % 4 == 3;
        const int knr = person ? (i % 8 == 3 ? 100000 : 200000) + i * 100 : 1000 + i * 10;
        q.bind(QStringLiteral("ONR"), 1);
        q.bind(QStringLiteral("KNR"), knr);
        q.bind(QStringLiteral("KNRSTR"), QString::number(knr));
        q.bind(QStringLiteral("KBEZ"), QStringLiteral("Konto Nummer %1 mit einer längeren Bezeichnung").arg(knr));
        q.bind(QStringLiteral("KK"), person ? (knr < 200000 ? 60 : 62) : (i % 2 ? 1 : 19));
        q.bind(QStringLiteral("SALDO"), i * 1.25);
        q.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillAccounts);
}

struct Verbindung {
    TVars vars; // the Info column names the allocation keys of the global state
    TMain_DM dm;
    std::unique_ptr<TDM_2> dm2;
    Verbindung()
    {
        Vars = &vars;
        vars.Geldsymbol = QStringLiteral("€");
        dm.mainDatabase.open(databaseFile());
        dm2 = std::make_unique<TDM_2>(dm.mainDatabase);
    }
    ~Verbindung() { Vars = nullptr; }
};

// What one screen of the grid asks for: the shown texts of its columns.
QStringList bildschirm(Dataset& ds)
{
    QStringList out;
    for (int r = 0; r < std::min(kBildschirm, ds.recordCount()); ++r)
        for (const char* f : {"KNRSTR", "KBEZ", "KKLASSE", "KUSCHLNR1", "KBRUTTOWJ"})
            out << ds.text(r, QLatin1String(f));
    return out;
}

// The same texts in plain code: the account number's text (the number's when the
// text is empty), the name, the class's name, for an expense account its first
// key with the key's name, the balance as money.
QStringList plainBildschirm(const std::vector<QVariantList>& rows, const Query& q)
{
    const int knrstr = q.columnIndex(QStringLiteral("KNRSTR")), kbez = q.columnIndex(QStringLiteral("KBEZ")),
              kklasse = q.columnIndex(QStringLiteral("KKLASSE")), knr = q.columnIndex(QStringLiteral("KNR")),
              kst = q.columnIndex(QStringLiteral("KKSTNR")), kbew = q.columnIndex(QStringLiteral("KBEW")),
              k1 = q.columnIndex(QStringLiteral("KUSCHLNR1")), p2 = q.columnIndex(QStringLiteral("KUSCHLPROZ2")),
              k2 = q.columnIndex(QStringLiteral("KUSCHLNR2")), saldo = q.columnIndex(QStringLiteral("KBRUTTOWJ"));
    auto schluessel = [](int n) {
        return QString::number(n).rightJustified(2, u'0') + u' ' + (n >= 1 && n <= 99 ? Vars->Schluessel[size_t(n)].Bezeichnung : QString());
    };
    QStringList out;
    for (size_t r = 0; r < std::min<size_t>(kBildschirm, rows.size()); ++r) {
        const QVariantList& z = rows[r];
        const QString nr = TDM_2::KontoNrText(z[knrstr]);
        out << (nr.isEmpty() ? TDM_2::KontoNrText(TVars::KNRToStr(z[knr].toInt())) : nr);
        out << z[kbez].toString();
        out << TDM_2::KontoKlasseText(z[kklasse]);
        const int klasse = z[kklasse].toInt();
        QString info;
        if (klasse == 1 || klasse == 19) {
            const int k = z[kst].toInt();
            if (k == 3 || (k == 2 && z[kbew].toString() == QLatin1String("N")))
                info = QStringLiteral("Nicht uml.");
            else if (z[k1].toInt() >= 1) {
                info = schluessel(z[k1].toInt());
                if (z[p2].toInt() != 0)
                    info += u'/' + schluessel(z[k2].toInt());
            }
        }
        out << info;
        out << (z[saldo].isNull() ? QString() : formatFloat(QStringLiteral("#,##0.00 "), z[saldo].toDouble()) + Vars->Geldsymbol);
    }
    return out;
}

}

static void BM_PickerListImWechsel(benchmark::State& state)
{
    Verbindung v;
    KontenListe liste(*v.dm2);
    liste.hausLaden(1);
    v.vars.LoadUmlageschluessel(1, false, v.dm.mainDatabase);
    KontenFilter f;
    f.onr = 1;
    const QString sql = KontenListe::statement(f);
    const SqlParams p = KontenListe::parameter(f);
    std::vector<QVariantList> rows;
    auto plain = [&] {
        Query q(v.dm.mainDatabase, sql);
        q.bind(p);
        q.exec();
        rows.clear();
        while (q.next())
            rows.push_back(q.takeRow());
        return plainBildschirm(rows, q);
    };
    liste.laden(f);
    const QStringList texte = bildschirm(liste.konten());
    const QStringList plainTexte = plain();
    if (const QString u = bench::ersterUnterschied(texte, plainTexte); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("texts: ") + u);
    if (liste.konten().recordCount() != int(rows.size()) || int(rows.size()) < kKonten)
        bench::verschiedeneErgebnisse(QStringLiteral("the list and the plain select hold other rows"));
    state.counters["konten"] = double(rows.size());
    bench::imWechsel(
        state, "account picker of 2,000 accounts",
        [&] {
            liste.laden(f);
            benchmark::DoNotOptimize(bildschirm(liste.konten()).size());
        },
        [&] { benchmark::DoNotOptimize(plain().size()); }, kZiel);
}
BENCHMARK(BM_PickerListImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
