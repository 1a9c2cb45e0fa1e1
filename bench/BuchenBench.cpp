// "&Buchen" of the booking dialog on a house of a firm with 100,000 bookings:
// an expense from the bank, measured until the dialog is ready for the next
// entry (posting, commit, voucher, history list), beside the bare InsertBuchung
// of the same posting with its commit in the same run.
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "bench/support/WidgetBenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "bench/support/ProgrammKopie.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace domv;

namespace {

bench::FirmSize firma()
{
    bench::FirmSize size;
    size.bookings = 100000;
    return size;
}

struct Umgebung : bench::ProgrammKopie {
    std::unique_ptr<TBuchenDlg> dlg;
    std::unique_ptr<Buchungsroutinen> routinen;
    int bankNr = -1;

    Umgebung()
        : ProgrammKopie(bench::firmDatabase(firma()))
    {
        // An expense account of the chart the dialog takes in "Bank buchen".
        dm->mainDatabase.execute(QStringLiteral("update KONTEN set KKLASSE = 1, KBEW = 'J' where ONR = 1 and KNR = 4000"));
        dm->mainDatabase.commitRetaining();
        bankNr = dm->mainDatabase.scalar(QStringLiteral("select first 1 BANKNR from OBJBANKEN where ONR = 1")).toInt();
        routinen = std::make_unique<Buchungsroutinen>(dm->mainDatabase, *Vars);
        dlg = std::make_unique<TBuchenDlg>(*dm, *dm2);
        dlg->prepare();
        dlg->show();
        QApplication::processEvents();
    }
    ~Umgebung()
    {
        dlg.reset();
        routinen.reset();
    }
};
Umgebung* theUmgebung = nullptr;

void BM_BareInsertBuchung(benchmark::State& state)
{
    Umgebung& u = *theUmgebung;
    const int bankKonto = u.dm->mainDatabase.scalar(QStringLiteral("select KNR from OBJBANKEN where ONR = 1 and BANKNR = :B"),
                                                    {{QStringLiteral("B"), u.bankNr}})
                              .toInt();
    for (auto _ : state) {
        Buchungszeile z{.ONR = 1, .KSoll = 4000, .KHaben = bankKonto, .KlasseSoll = 1, .KlasseHaben = 20,
                        .BankNrSoll = -1, .BankNrHaben = u.bankNr, .Datum = QDate::currentDate(),
                        .WDatum = QDate::currentDate(), .Mwst = 0.0, .Betrag = 12.34, .BelegNr = 1, .Text = QStringLiteral("Strom")};
        benchmark::DoNotOptimize(u.routinen->InsertBuchung(z));
        u.dm->mainDatabase.commitRetaining();
    }
}

void BM_BuchenBisBereit(benchmark::State& state)
{
    TBuchenDlg& d = *theUmgebung->dlg;
    auto* konto = d.findChild<QLineEdit*>(QStringLiteral("KtoSMaskEdit"));
    auto* text = d.findChild<QComboBox*>(QStringLiteral("BTextCBox"));
    auto* betrag = d.findChild<TNumberEdit*>(QStringLiteral("BetragNumberEdit"));
    int vorher = d.Z.LetzteBNR;
    bool gebucht = true;
    for (auto _ : state) {
        state.PauseTiming();
        konto->setText(QStringLiteral("4000"));
        d.KtoSMaskEditOnExit();
        text->setEditText(QStringLiteral("Strom"));
        betrag->setText(QStringLiteral("12,34"));
        betrag->ParseText();
        state.ResumeTiming();
        d.OKBtnClick();
        gebucht = gebucht && d.Z.LetzteBNR != vorher;
        vorher = d.Z.LetzteBNR;
    }
    state.counters["posted"] = gebucht;
}

}

BENCHMARK(BM_BareInsertBuchung)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(50);
BENCHMARK(BM_BuchenBisBereit)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(50);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
