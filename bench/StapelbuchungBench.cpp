// " &Stapel buchen" of the online-banking window over 2,000 green statement
// lines (each a tenant's payment of his open item), beside the same work done
// bare in interleaved rounds (goal 1.2x): for each line its open item read, the line locked
// against a second booking, the payment posted by OPZahlungBuchen, the line
// marked booked with the same columns, the house's voucher counter moved on,
// one commit per line; at the end the window's two lists read again. Each side
// of a round starts from a fresh copy of the database; once, outside the
// timing, the postings and lines both leave are compared and a difference
// fails the benchmark.
#include "accounting/BuchenDaten.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/ui/TBuchenDlg.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ProgrammKopie.h"
#include "bench/support/SchemaDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/Voreinstellungen.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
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

// What a run leaves: the postings written and the statement lines, every
// column that booking touches, row by row.
QStringList hinterlassen(Database& db)
{
    QStringList out;
    for (const QString& sql :
         {QStringLiteral("select BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT, BELEGNR, "
                         "BANKNRSOLL, BANKNRHABEN, MWST from BUCHUNG order by BNR"),
          QStringLiteral("select NR, STATUS, GEBUCHT, TEXT, BELNR, BKONTOSTRC, GKTOAKT, BNR, MWST, KNRSTR, ONR, KNR, BETRAGOPC "
                         "from BAUSZUG940 order by NR"),
          QStringLiteral("select ONR, BELNR from OBJEKTE order by ONR")})
        out << bench::zeilenAlsText(db, sql);
    return out;
}

// Each line as the batch books it, bare.
void bareStapel(Lauf& lauf)
{
    Database& db = lauf.dm->mainDatabase;
    BuchenDaten daten(db);
    Buchungswerte& w = buchungswerte();
    int beleg = daten.GetBelegNr(1);
    const QString bankText = db.scalar(QStringLiteral("select KURZBEZ from BANKEN where NR = 1")).toString().trimmed().left(10);
    Query& posten = db.prepared(QStringLiteral(
        "select * from ONL_OFFENE_SOLLSTELLUNGEN(:IBNR,:IONR,:KNR,:BANKNR, :BANKNR2, :EIGNR, :RBETRAG,:ISTATUS,:SOLL_HABEN)"));
    Query& zeile = db.prepared(QStringLiteral(
        "update BAUSZUG940 set GEBUCHT = 'J', TEXT = :TEXT, BELNR = :BELNR, BKONTOSTRC = :BK, GKTOAKT = 1, BNR = :BNR, "
        "MWST = 0, KNRSTR = :KNRSTR, ONR = 1 where NR = :NR"));
    Query& sperre = db.prepared(QStringLiteral("select GEBUCHT from BAUSZUG940 where NR = :NR with lock"));
    Query umsaetze(db, QStringLiteral("select NR, KNR from BAUSZUG940 where GEBUCHT = 'N' and BKONTOC in (1) order by DATUM, NR"));
    umsaetze.exec();
    QList<QPair<int, int>> zeilen;
    while (umsaetze.next())
        zeilen << qMakePair(umsaetze.value(0).toInt(), umsaetze.value(1).toInt());
    for (const auto& [nr, knr] : zeilen) {
        UnitOfWork uow(db);
        posten.bind({{QStringLiteral("IBNR"), QVariant()}, {QStringLiteral("IONR"), 1}, {QStringLiteral("KNR"), knr},
                     {QStringLiteral("BANKNR"), 1}, {QStringLiteral("BANKNR2"), QVariant()}, {QStringLiteral("EIGNR"), QVariant()},
                     {QStringLiteral("RBETRAG"), QVariant()}, {QStringLiteral("ISTATUS"), 4}, {QStringLiteral("SOLL_HABEN"), QVariant()}});
        posten.exec();
        const QList<OffenerPosten> liste = OffenePosten::zeilenLesen(posten);
        if (liste.isEmpty())
            continue;
        const OffenerPosten& p = liste.first();
        // the line held against a second booking, as the window holds it
        sperre.bind(QStringLiteral("NR"), nr);
        sperre.exec();
        if (!sperre.next() || sperre.value(0).toString().trimmed() == QLatin1String("J"))
            continue;
        int konto = 1800;
        int zaehler = 0;
        w.LfdBelegNr = beleg;
        BuchenDlg->Z.LetzteBNR = -1;
        BuchenDlg->OPZahlungBuchen(p, 1, konto, QDate(2024, 6, 3), p.OPBETRAG, p.TEXT, 1, zaehler, 2);
        zeile.bind({{QStringLiteral("TEXT"), p.TEXT.left(70)}, {QStringLiteral("BELNR"), beleg}, {QStringLiteral("BK"), bankText},
                    {QStringLiteral("BNR"), BuchenDlg->Z.LetzteBNR}, {QStringLiteral("KNRSTR"), TVarsRoutines::KNRToStr(knr).left(8)},
                    {QStringLiteral("NR"), nr}});
        zeile.exec();
        if (voreinstellungen().BuchAutoBel)
            ++beleg;
        daten.SaveBelegNr(1, beleg);
        uow.commit();
    }
    // the window's two lists read again
    for (const QString& sql : {QStringLiteral("select * from BAUSZUG940 where GEBUCHT = 'N' and BKONTOC in (1) order by DATUM, NR"),
                               QStringLiteral("select * from BAUSZUG940 where GKTOAKT in (1)")}) {
        Query q(db, sql);
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// The program's batch on a fresh copy with the window open as the user sees it
// for the administrator (made outside the timing).
struct ProgrammLauf {
    std::unique_ptr<Lauf> lauf = std::make_unique<Lauf>();
    std::unique_ptr<TOnlineBDlg> fenster;
    ProgrammLauf()
    {
        fenster = std::make_unique<TOnlineBDlg>(lauf->dm->mainDatabase, *lauf->dm2);
        fenster->banking().verwNr = Vars->AktVerwNr;
        fenster->banking().anzeigen();
        fenster->banking().sperrListe = {1};
        fenster->banking().aktBank = 1;
        fenster->banking().listenOeffnen();
    }
    ~ProgrammLauf() { fenster.reset(); }
};

// The window's batch beside the bare one in interleaved rounds, each side on a
// fresh copy of the database; before the rounds each side runs once and what
// both leave is compared.
void BM_StapelBuchenImWechsel(benchmark::State& state)
{
    QStringList programmZeilen, referenzZeilen;
    int gebucht = 0;
    {
        ProgrammLauf p;
        p.fenster->StapBuBitBtnClick();
        gebucht = p.lauf->gebucht();
        programmZeilen = hinterlassen(p.lauf->dm->mainDatabase);
    }
    {
        auto lauf = std::make_unique<Lauf>();
        bareStapel(*lauf);
        referenzZeilen = hinterlassen(lauf->dm->mainDatabase);
    }
    const QString unterschied = bench::ersterUnterschied(programmZeilen, referenzZeilen);
    if (!unterschied.isEmpty())
        bench::verschiedeneErgebnisse(unterschied);
    if (gebucht != kZeilen)
        bench::verschiedeneErgebnisse(QStringLiteral("the batch booked %1 of %2 lines").arg(gebucht).arg(kZeilen));

    std::unique_ptr<ProgrammLauf> programm;
    std::unique_ptr<Lauf> referenz;
    bench::imWechsel(
        state, "Stapel buchen, 2,000 lines", [&] { programm->fenster->StapBuBitBtnClick(); }, [&] { bareStapel(*referenz); }, 1.2,
        [&](bool istProgramm) {
            if (istProgramm)
                programm = std::make_unique<ProgrammLauf>();
            else
                referenz = std::make_unique<Lauf>();
        },
        [&] {
            if (programm)
                gebucht = programm->lauf->gebucht();
            programm.reset();
            referenz.reset();
        },
        bench::Median::DerRunden);
    state.counters["booked"] = gebucht;
}

}

BENCHMARK(BM_StapelBuchenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theNichts);
}
