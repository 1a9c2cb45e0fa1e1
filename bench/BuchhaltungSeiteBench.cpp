// The accounting page reloading "Letzten 90 Tage" over all houses in the view
// "Alle Buchungen (Split)" on a firm of 100 houses with 1,000,000 bookings, beside
// one plain select giving the same rows and columns (the procedure against it in
// interleaved rounds, goal 1.2x). The page is measured to its first screen (what
// the user waits for) and to its last row.
#include "accounting/ui/TBuchhaltungForm.h"
#include "bench/support/BenchMain.h"
#include "bench/support/WidgetBenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace domv;

namespace {

// The list's rows as one plain select: the same bookings, in the same order,
// with the same thirteen columns built by the same rules (house, account texts
// with the bank's, remark), typed as the procedure gives them.
const char* const kPlain =
    "select B.BNR, B.DATUM, B.WDATUM, cast(nullif(iif(B.ONRSOLL = 0, B.ONRHABEN, B.ONRSOLL), 0) as smallint), B.BELEGNR, "
    "cast(substring(trim(coalesce(KS.KNRSTR, B.KSTRSOLL, B.KSOLL)) || ' ' || coalesce(KS.KBEZ, '') "
    "  || iif(B.BANKNRSOLL is null, '', ' ' || coalesce(B.BSTRSOLL, '')) from 1 for 120) as varchar(120)), "
    "B.TEXT, B.BETRAG, cast(B.MWST as float), "
    "cast(substring(trim(coalesce(KH.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || coalesce(KH.KBEZ, '') "
    "  || iif(B.BANKNRHABEN is null, '', ' ' || coalesce(B.BSTRHABEN, '')) from 1 for 120) as varchar(120)), "
    "cast(case when B.SPLITNR is not null then iif(coalesce(B.OPBETRAG, 0) <> 0, 'OP..', '..') "
    "          when B.ARTOP > 0 and B.ARTSOLL = 1 and B.ARTHABEN = 20 and (B.ARTOP = B.BNR "
    "               or exists (select 1 from BUCHUNG F where F.BNR = B.ARTOP and F.ARTOP = B.ARTOP)) then '..' "
    "          when B.OPBETRAG is not null then 'OP' else '' end as char(5)), "
    "B.OPBETRAG, B.LBNR from BUCHUNG B "
    "left join KONTEN KS on KS.ONR = B.ONRSOLL and KS.KNR = B.KSOLL "
    "left join KONTEN KH on KH.ONR = B.ONRHABEN and KH.KNR = B.KHABEN "
    "where B.DATUM >= :ABDATUM and B.BETRAG <> 0 order by B.BNR desc";

struct Umgebung {
    std::unique_ptr<TVars> vars;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<QWidget> host;
    TBuchhaltungForm* form = nullptr;

    Umgebung()
    {
        bench::FirmSize size;
        size.bookings = 1000000;
        QElapsedTimer t;
        t.start();
        const QString path = bench::firmDatabase(size);
        std::fprintf(stderr, "firm database: %lld ms to build or find\n", t.elapsed());
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        Vars->Geldsymbol = QStringLiteral("€");
        Vars->AktVerwNr = 1;
        Vars->AktONR = 1;
        Vars->AlleObjekte = true;
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(path);
        dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
        DM_2 = dm2.get();
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(QStringLiteral("MainBuchansicht"), QStringLiteral("LetztTage"), 4);
        ini.writeInteger(QStringLiteral("MainBuchansicht"), QStringLiteral("EinfBuch"), 2);
        ini.writeBool(QStringLiteral("MainBuchansicht"), QStringLiteral("EinHaus"), false);
        host = std::make_unique<QWidget>();
        host->resize(1200, 700);
        form = new TBuchhaltungForm(dm->mainDatabase, nullptr, host.get());
        form->HouseChanged(1);
        host->show();
        form->show();
    }
    ~Umgebung()
    {
        host.reset();
        DM_2 = nullptr;
        dm2.reset();
        dm->mainDatabase.close();
        Main_DM = nullptr;
        dm.reset();
        Vars = nullptr;
    }
};
Umgebung* theUmgebung = nullptr;

QString procedureSql() { return QStringLiteral("select * from GET_LAST_BUCHUNG(-1, :ABDATUM, 2, 4%1)").arg(QStringLiteral(", null").repeated(20)); }

// Reads every row of sql for the last 90 days; with sum, a checksum of all
// values in order, to tell that two statements give the same result.
int readRows(const QString& sql, QCryptographicHash* sum = nullptr)
{
    Query q(theUmgebung->dm->mainDatabase, sql);
    q.bind(QStringLiteral("ABDATUM"), QDate::currentDate().addDays(-90));
    q.exec();
    int n = 0;
    while (q.next()) {
        ++n;
        if (sum) {
            for (int i = 0; i < q.columnCount(); ++i) {
                const QVariant v = q.value(i);
                sum->addData(QByteArray(v.typeName() ? v.typeName() : "null") + '=' + (v.isNull() ? QByteArray("<null>") : v.toString().toUtf8()) + '|');
            }
            sum->addData(QByteArray("\n"));
        }
    }
    return n;
}

int plainRows() { return readRows(QLatin1String(kPlain)); }

// The procedure behind the list read by a bare statement beside the plain
// select, in interleaved rounds; both give the same rows and values (compared
// once, before the rounds).
void BM_ProzedurGegenSelectImWechsel(benchmark::State& state)
{
    QCryptographicHash procedure(QCryptographicHash::Sha1), plain(QCryptographicHash::Sha1);
    const int zeilen = readRows(procedureSql(), &procedure);
    const int plainZeilen = readRows(QLatin1String(kPlain), &plain);
    if (zeilen != plainZeilen || procedure.result() != plain.result())
        bench::verschiedeneErgebnisse(QStringLiteral("GET_LAST_BUCHUNG gives %1 rows, the plain select %2%3")
                                          .arg(zeilen)
                                          .arg(plainZeilen)
                                          .arg(zeilen == plainZeilen ? QStringLiteral(" with other values") : QString()));
    int n = 0, m = 0;
    bench::imWechsel(
        state, "GET_LAST_BUCHUNG, all houses, last 90 days", [&] { n = readRows(procedureSql()); },
        [&] { m = plainRows(); }, 1.2);
    if (n != zeilen || m != zeilen)
        state.SkipWithError("a round read another number of rows");
    state.counters["rows"] = zeilen;
}

void BM_PageReloadFirstScreen(benchmark::State& state)
{
    TBuchhaltungForm& f = *theUmgebung->form;
    for (auto _ : state) {
        f.RefreshBookings();
        benchmark::DoNotOptimize(f.liste().recordCount());
    }
    state.counters["first_rows"] = f.liste().recordCount();
}

void BM_PageReloadAllRows(benchmark::State& state)
{
    TBuchhaltungForm& f = *theUmgebung->form;
    for (auto _ : state) {
        f.RefreshBookings();
        f.liste().fetchAll();
    }
    state.counters["rows"] = f.liste().recordCount();
    state.counters["equal_to_plain"] = f.liste().recordCount() == plainRows();
}

}

BENCHMARK(BM_ProzedurGegenSelectImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_PageReloadFirstScreen)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_PageReloadAllRows)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
