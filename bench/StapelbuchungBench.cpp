// " &Stapel buchen" of the online-banking window over 2,000 green statement
// lines (each a tenant's payment of his open item), beside the bare reference
// in the same run: 2,000 direct OPZahlungBuchen calls on the same items, each
// committed. Every repetition starts from a fresh copy of the database.
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/ui/TBuchenDlg.h"
#include "bench/support/ProgrammKopie.h"
#include "bench/support/SchemaDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "receivables/ui/TOnlineBDlg.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

constexpr int kZeilen = 2000;

void fuellen(Database& db)
{
    QString cols, vals;
    for (int i = 1; i <= 99; ++i) {
        cols += QStringLiteral(", GA%1").arg(i);
        vals += QStringLiteral(", 0");
    }
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, BSONST, VERWNR, BELNR%1) values (1, 'Haus', 'Weg 1', 0, 1, 1%2)")
                   .arg(cols, vals));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BLZ, KONTO, KSTAND) values (1, 0, 'Bank', '87052000', '123', 0)"));
    Query& k = db.prepared(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, BANKNR) "
                                          "values (1, :KNR, :KNR, :B, :K, 0, 0, 0, :BANK) matching (ONR, KNR)"));
    const auto konto = [&](int knr, int klasse, QVariant bank = {}) {
        k.bind({{QStringLiteral("KNR"), knr}, {QStringLiteral("B"), QStringLiteral("Konto %1").arg(knr)},
                {QStringLiteral("K"), klasse}, {QStringLiteral("BANK"), bank}});
        k.exec();
    };
    konto(1800, 20, 1);
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
    Query& op = db.prepared(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
                                           "OPNR, TEXT) values (:B, 1, 1, :K, 60000, '2024-05-01', '2024-05-01', 500, 500, :B, 'Soll')"));
    Query& z = db.prepared(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, NAMEKUNDE, VZWECK1, UMSINFO, GVC, "
                                          "GEBUCHT, BKONTOC, ONR, KNR, BETRAGOPC) values (:NR, 1, '2024-06-03', 500, 'H', 'Mieter', "
                                          "'Miete', 'GUTSCHRIFT', 166, 'N', 1, 1, :K, 500)"));
    for (int i = 0; i < kZeilen; ++i) {
        const int knr = 100000 + (i + 1) * 10;
        konto(knr, 60);
        op.bind({{QStringLiteral("B"), i + 1}, {QStringLiteral("K"), knr}});
        op.exec();
        z.bind({{QStringLiteral("NR"), i + 1}, {QStringLiteral("K"), knr}});
        z.exec();
    }
    db.execute(QStringLiteral("set generator BUCHUNG_BNR_GEN to 100000"));
}

// The program's state on a fresh copy of the filled database.
struct Lauf : bench::ProgrammKopie {
    Lauf()
        : ProgrammKopie(bench::schemaDatabase(QStringLiteral("stapelbuchung"), fuellen))
    {
        buchungswerte() = Buchungswerte{};
        buchungswerte().OnlineModus = true;
        BuchenDlg = new TBuchenDlg(*dm, *dm2);
    }
    ~Lauf()
    {
        delete BuchenDlg;
        BuchenDlg = nullptr;
        buchungswerte() = Buchungswerte{};
    }
    int gebucht() { return dm->mainDatabase.scalar(QStringLiteral("select count(*) from BAUSZUG940 where GEBUCHT = 'J'")).toInt(); }
    int offen() { return dm->mainDatabase.scalar(QStringLiteral("select count(*) from BUCHUNG where OPBETRAG <> 0")).toInt(); }
};

struct Nichts {};
Nichts* theNichts = nullptr;

void BM_BareOPZahlungBuchen(benchmark::State& state)
{
    int offenDanach = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto lauf = std::make_unique<Lauf>();
        QList<OffenerPosten> posten;
        for (int i = 0; i < kZeilen; ++i) {
            Query q(lauf->dm->mainDatabase, QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_DIREKT(:B)"));
            q.bind(QStringLiteral("B"), i + 1);
            q.exec();
            posten << OffenePosten::zeilenLesen(q);
        }
        state.ResumeTiming();
        for (const OffenerPosten& p : posten) {
            int konto = 1800;
            int zaehler = 0;
            BuchenDlg->OPZahlungBuchen(p, 1, konto, QDate(2024, 6, 3), p.OPBETRAG, p.TEXT, 1, zaehler, 2);
            lauf->dm->mainDatabase.commitRetaining();
        }
        state.PauseTiming();
        offenDanach = lauf->offen();
        lauf.reset();
        state.ResumeTiming();
    }
    state.counters["open_after"] = offenDanach;
}

void BM_StapelBuchen(benchmark::State& state)
{
    int gebucht = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto lauf = std::make_unique<Lauf>();
        auto fenster = std::make_unique<TOnlineBDlg>(lauf->dm->mainDatabase, *lauf->dm2);
        fenster->banking().sperrListe = {1};
        fenster->banking().aktBank = 1;
        fenster->banking().listenOeffnen();
        state.ResumeTiming();
        fenster->StapBuBitBtnClick();
        state.PauseTiming();
        gebucht = lauf->gebucht();
        fenster.reset();
        lauf.reset();
        state.ResumeTiming();
    }
    state.counters["booked"] = gebucht;
}

}

BENCHMARK(BM_BareOPZahlungBuchen)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);
BENCHMARK(BM_StapelBuchen)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theNichts);
}
