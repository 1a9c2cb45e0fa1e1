// The repair of the open amounts (Mahnliste aktualisieren) over 20,000 debit
// positions of tenants beside a bare repair in interleaved rounds: the same
// items and payments read by two grouped selects, each item whose open amount is
// wrong corrected by prepared updates and committed on its own, as the repair
// commits per item, the SPLITBUCH rows checked against their parts at the end
// (goal 1.2x). Of the positions every tenth is split over two payment kinds, four in five
// are paid in full or in part, and every tenth holds a wrong open amount, so that
// the repair reads everything and writes a tenth of it.
#include "bench/support/BenchMain.h"
#include "bench/support/Runde.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "receivables/MahnlisteAktualisierung.h"

#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

using namespace domv;

namespace {

constexpr int kPosten = 20000;

void fillPositions(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    for (int onr = 1; onr <= 20; ++onr)
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Haus', 0, 1%2)").arg(gaCols, gaVals),
                   {{QStringLiteral("ONR"), onr}});
    db.execute(QStringLiteral("execute block as declare o integer = 1; declare w integer; begin "
                              "while (o <= 20) do begin w = 1; while (w <= 50) do begin "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (:o, 100000 + :w * 100, 'B', 'Mieter', 60, 0, 0, 0); w = w + 1; end "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (:o, 1800, '01800', 'Bank', 20, 0, 0, 0); o = o + 1; end end"));
    // Positions and payments: i decides split (every tenth), payment (four in five)
    // and a wrong open amount (every tenth, shifted).
    db.execute(QStringLiteral(
        "execute block as declare i integer = 0; declare b integer; declare o integer; declare k integer; "
        "declare d date; declare betrag numeric(18,2); declare bezahlt numeric(18,2); declare offen numeric(18,2); "
        "begin while (i < %1) do begin "
        "o = 1 + mod(i, 20); k = 100000 + (1 + mod(i / 20, 50)) * 100; d = dateadd(mod(i, 700) day to date '2022-01-01'); "
        "betrag = 300 + mod(i, 500); b = next value for BUCHUNG_BNR_GEN; "
        "bezahlt = iif(mod(i, 5) = 0, 0, iif(mod(i, 5) = 1, betrag / 2, betrag)); "
        "offen = iif(mod(i, 10) = 3, betrag, betrag - bezahlt); "
        "if (mod(i, 10) = 7) then begin "
        "  insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:b, :betrag + 50, :offen + 50); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
        "    OPNR, SPLITNR, TEXT, MAHNSTUFE, ZZDATUM) values (:b, :o, :o, :k, 60000, 60, 10, :d, :d, :betrag, :offen, :b, :b, "
        "    'Miete', 1, :d); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
        "    OPNR, SPLITNR, TEXT, MAHNSTUFE, ZZDATUM) values (next value for BUCHUNG_BNR_GEN, :o, :o, :k, 60020, 60, 11, :d, :d, "
        "    50, 50, :b, :b, 'Nebenkosten', 1, :d); "
        "end else "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
        "    OPNR, TEXT, MAHNSTUFE, ZZDATUM) values (:b, :o, :o, :k, 60000, 60, 10, :d, :d, :betrag, :offen, :b, 'Miete', 1, :d); "
        "if (bezahlt > 0) then "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPNR, ARTOP, "
        "    KNROP, TEXT) values (next value for BUCHUNG_BNR_GEN, :o, :o, 1800, :k, 20, 60, :d, :d, :bezahlt, :b, 10, 60000, "
        "    'Zahlung'); "
        "i = i + 1; end end")
                   .arg(kPosten));
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("mahnliste.fdb"), fillPositions);
}

// A fresh copy of the database for each side of a round: the repair leaves
// nothing to do for the next.
struct Runde : bench::Kopie {
    Database datenbank;
    Runde()
        : Kopie(databaseFile())
    {
        datenbank.open(pfad);
        // the pages in the cache for both
        datenbank.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
    Database& db() { return datenbank; }
};

// What a side leaves: every open amount of the items and of the SPLITBUCH rows.
struct Stand {
    QStringList zeilen_;
    int zeilen = 0;
    bool operator==(const Stand& o) const { return zeilen_ == o.zeilen_; }
};

Stand stand(Database& db)
{
    Stand s;
    s.zeilen_ = bench::zeilenAlsText(db, QStringLiteral("select BNR, OPBETRAG from BUCHUNG where OPBETRAG is not null order by BNR"));
    s.zeilen_ += bench::zeilenAlsText(db, QStringLiteral("select BNR, OPBETRAG from SPLITBUCH order by BNR"));
    s.zeilen = int(s.zeilen_.size());
    return s;
}

void programm(Database& db)
{
    MahnlisteAktualisierung lauf(db);
    const MahnlisteAktualisierung::Ergebnis e = lauf.ausfuehren(QDate(2006, 1, 1));
    benchmark::DoNotOptimize(e.korrigiert);
}

// The same repair bare: the items with what tells whether they need a write and
// their payments by two grouped selects, every item whose open amounts are wrong
// written by prepared updates and committed on its own, then the SPLITBUCH rows
// checked against their parts by one grouped select and brought in line in one
// transaction. A split item with payments and wrong amounts would need its parts
// shared out; none is among these positions (the rows compared once tell).
void referenz(Database& db)
{
    struct Posten {
        int opnr, anzahl;
        double betrag, opbetrag;
        int vorzeichen, abweichend;
        bool splitVoll;
    };
    std::vector<Posten> posten;
    Query q(db, QStringLiteral(
                    "select b.opnr, count(b.opnr), sum(b.betrag), sum(b.opbetrag), "
                    "max(iif(b.artsoll = 71 or b.arthaben between 60 and 64, 1, 0)), "
                    "sum(iif(b.opbetrag = iif(b.artsoll = 71 or b.arthaben between 60 and 64, -b.betrag, b.betrag), 0, 1)), "
                    "sum(iif(s.bnr is null or s.opbetrag = iif(b.artsoll = 71 or b.arthaben between 60 and 64, -s.betrag, s.betrag), 0, 1)) "
                    "from buchung b left join splitbuch s on s.bnr = b.opnr and b.bnr = b.opnr "
                    "where b.opnr is not null and b.opbetrag is not null and b.artsoll <> 1 and b.datum >= :DT group by b.opnr"));
    q.bind(QStringLiteral("DT"), QDate(2006, 1, 1));
    q.exec();
    int kleinste = 0;
    while (q.next()) {
        posten.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(),
                          q.value(4).toInt() ? -1 : 1, q.value(5).toInt(), q.value(6).toInt() == 0});
        kleinste = posten.size() == 1 ? posten.back().opnr : std::min(kleinste, posten.back().opnr);
    }
    q.close();
    struct Bezahlt {
        double summe, erstattet;
    };
    QHash<int, Bezahlt> bezahlt;
    Query z(db, QStringLiteral("select opnr, sum(betrag), sum(iif(artsoll between 60 and 64, betrag, 0)) from buchung "
                               "where opnr >= :VON and opbetrag is null group by opnr"));
    z.bind(QStringLiteral("VON"), kleinste);
    z.exec();
    while (z.next())
        bezahlt.insert(z.value(0).toInt(), {z.value(1).toDouble(), z.value(2).toDouble()});
    z.close();
    const auto runden = [](double v) { return std::round(v * 100) / 100; };
    Query u(db, QStringLiteral("update buchung set OPBETRAG = :OP where BNR = :BNR"));
    Query voll(db, QStringLiteral("update buchung set OPBETRAG = :V * BETRAG where OPNR = :OPNR"));
    Query splitVoll(db, QStringLiteral("update splitbuch set OPBETRAG = :V * BETRAG where BNR = :BNR"));
    for (const Posten& p : posten) {
        const auto it = bezahlt.constFind(p.opnr);
        const bool unbezahlt = it == bezahlt.cend();
        const double offen = runden(p.vorzeichen * p.betrag) - (unbezahlt ? 0.0 : runden(it->summe - 2 * it->erstattet));
        if (unbezahlt ? (p.abweichend == 0 && p.splitVoll) : std::fabs(offen - runden(p.opbetrag)) <= 0.001)
            continue;
        if (unbezahlt) {
            voll.bind({{QStringLiteral("V"), p.vorzeichen}, {QStringLiteral("OPNR"), p.opnr}});
            voll.exec();
            splitVoll.bind({{QStringLiteral("V"), p.vorzeichen}, {QStringLiteral("BNR"), p.opnr}});
            splitVoll.exec();
        } else if (p.anzahl == 1) {
            u.bind({{QStringLiteral("OP"), runden(offen)}, {QStringLiteral("BNR"), p.opnr}});
            u.exec();
        } else {
            continue;
        }
        db.commitRetaining();
    }
    Query kopf(db, QStringLiteral("select s.bnr, sum(b.opbetrag) from splitbuch s join buchung b on b.opnr = s.bnr "
                                  "group by s.bnr, s.opbetrag having s.opbetrag <> sum(b.opbetrag)"));
    kopf.exec();
    std::vector<std::pair<int, double>> koepfe;
    while (kopf.next())
        koepfe.emplace_back(kopf.value(0).toInt(), kopf.value(1).toDouble());
    kopf.close();
    Query k(db, QStringLiteral("update splitbuch set OPBETRAG = :OP where BNR = :BNR"));
    for (const auto& [bnr, op] : koepfe) {
        k.bind({{QStringLiteral("OP"), runden(op)}, {QStringLiteral("BNR"), bnr}});
        k.exec();
    }
    db.commitRetaining();
}

}

// The repair beside the bare one in interleaved rounds, each side on a fresh
// copy; what both leave is compared once before the rounds.
static void BM_MahnlisteAktualisierenImWechsel(benchmark::State& state)
{
    bench::imWechselAufKopien<Runde, Stand>(
        state, "Mahnliste aktualisieren, 20,000 positions", [] { return std::make_unique<Runde>(); }, programm, referenz, stand, 1.2);
    state.SetItemsProcessed(state.iterations() * kPosten);
}
BENCHMARK(BM_MahnlisteAktualisierenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
