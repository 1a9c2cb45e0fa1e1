// Loading the direct-debit window's lists for 5,000 due debits (GET_LASTSCHRIFTEN
// for one bank code with its 20 collecting accounts, the debtors' bank data and
// mandates, the split of the rows into the two lists) beside a bare select of
// the same joined rows (position, open amount, house, collecting account,
// debtor's bank data and mandate, administrator) in the list's order, in the
// same run. Every tenth debit is split over two payment kinds; 20,000 other
// postings of the houses stand beside them.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"
#include "receivables/Lastschriften.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kLastschriften = 5000;
const QDate kHeute(2024, 6, 15);

// The database of the run, built once and closed before the program ends.
struct Lastschriftdaten {
    QTemporaryDir dir;
    Database db;
    Lastschriftdaten()
    {
        const QString path = dir.path() + QStringLiteral("/lastschriften.fdb");
        Database::create(path);
        {
            TMain_DM dm;
            dm.mainDatabase.open(path);
            schema::createBaseline(dm.mainDatabase);
            dm.UpgradeSchema();
            Database& d = dm.mainDatabase;
            const auto [gaCols, gaVals] = bench::objekteGaSpalten();
            d.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME, SEPA_CI) values (1, 'Verwalter', "
                                     "'DE98ZZZ09999999999') matching (NR)"));
            for (int onr = 1; onr <= 20; ++onr) {
                d.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, LEVBANKNR%1) values (:ONR, 'Haus', 0, 1, "
                                         ":ONR%2)")
                              .arg(gaCols, gaVals),
                          {{QStringLiteral("ONR"), onr}});
                d.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, INHABER, BLZ, KONTO, BIC, IBAN) "
                                         "values (:N, 0, 'Bank ' || :N, 'Commerzbank', 'WEG', '37040044', :K, 'COBADEFFXXX', "
                                         "'DE89370400440532013000')"),
                          {{QStringLiteral("N"), onr}, {QStringLiteral("K"), QString::number(532013000 + onr)}});
            }
            d.execute(QStringLiteral(
                "execute block as declare o integer = 1; declare w integer; begin "
                "while (o <= 20) do begin w = 1; "
                "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, BANKNR) "
                "values (:o, 1800, '01800', 'Bank', 20, 0, 0, 0, :o); "
                "insert into OBJBANKEN (ONR, BANKNR, KNR) values (:o, :o, 1800); "
                "while (w <= 50) do begin "
                "insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME, BLASTJA, BBLZ, BKONTO, BBIC, BIBAN, SEPA_MAN_NR, "
                "SEPA_MAN_DAT, SEPA_MAN_ART) values (:o, 100000 + :w * 100, :w, 'Maier', 'Jörg', 'J', '50050000', '9876543210', "
                "'HELADEFFXXX', 'DE21500500009876543210', 'M-' || :o || '-' || :w, date '2013-10-01', 1); "
                "w = w + 1; end o = o + 1; end end"));
            d.execute(QStringLiteral(
                "execute block as declare i integer = 0; declare b integer; declare o integer; declare k integer; "
                "declare dt date; begin while (i < %1) do begin "
                "o = 1 + mod(i, 20); k = 100000 + (1 + mod(i / 20, 50)) * 100; "
                "dt = dateadd(-mod(i, 150) day to date '2024-06-15'); b = next value for BUCHUNG_BNR_GEN; "
                "if (mod(i, 10) = 7) then begin "
                "  insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:b, 550, 550); "
                "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, SPLITNR, "
                "    TEXT, LASTERZEUGT, LASTBANK) values (:b, :o, :o, :k, 60000, :dt, :dt, 500, 500, :b, :b, 'Miete', 0, :o); "
                "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, SPLITNR, "
                "    TEXT, LASTERZEUGT, LASTBANK) values (next value for BUCHUNG_BNR_GEN, :o, :o, :k, 60010, :dt, :dt, 50, 50, :b, "
                "    :b, 'Nebenkosten', 0, :o); "
                "end else "
                "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT, "
                "    LASTERZEUGT, LASTBANK) values (:b, :o, :o, :k, 60000, :dt, :dt, 300 + mod(:i, 500), 300 + mod(:i, 500), :b, "
                "    'Miete', mod(:i, 3) / 2, :o); "
                "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT) values "
                "  (next value for BUCHUNG_BNR_GEN, :o, :o, 4000, 1800, :dt, :dt, 10, 'Rechnung'); "
                "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT) values "
                "  (next value for BUCHUNG_BNR_GEN, :o, :o, 1800, :k, :dt, :dt, 300, 'Zahlung'); "
                "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT) values "
                "  (next value for BUCHUNG_BNR_GEN, :o, :o, :k, 60000, :dt, :dt, 300, 0, null, 'Überweiser'); "
                "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT) values "
                "  (next value for BUCHUNG_BNR_GEN, :o, :o, 4100, 1800, :dt, :dt, 20, 'Müll'); "
                "i = i + 1; end end")
                          .arg(kLastschriften));
            d.commit();
            d.close();
        }
        db.open(path);
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG")); // the pages in the cache for both
    }
};
Lastschriftdaten* daten = nullptr;

Database& datenbank()
{
    return daten->db;
}

}

// What the window does to fill its two lists.
static void BM_LastschriftenLaden(benchmark::State& state)
{
    Database& db = datenbank();
    for (auto _ : state) {
        const auto zeilen = Lastschriften::laden(db, kHeute, QStringLiteral("37040044"), -1, true);
        int unten = 0;
        for (const auto& l : zeilen)
            unten += Lastschriften::zuErstellen(l, kHeute) ? 1 : 0;
        state.counters["zeilen"] = double(zeilen.size());
        state.counters["unten"] = unten;
        db.commitRetaining();
    }
    state.SetItemsProcessed(state.iterations() * kLastschriften);
}
BENCHMARK(BM_LastschriftenLaden)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The first screen of the window's lists: the rest follows on its event loop.
static void BM_ErsterBildschirm(benchmark::State& state)
{
    Database& db = datenbank();
    for (auto _ : state) {
        Lastschriften::Leser leser(db, kHeute, QStringLiteral("37040044"), -1, true);
        const auto zeilen = leser.weitere(60);
        state.counters["zeilen"] = double(zeilen.size());
    }
    db.commitRetaining();
}
BENCHMARK(BM_ErsterBildschirm)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same rows bare: the positions with their open amounts, joined to the house,
// the collecting account, the administrator and the tenant's or owner's bank data
// and mandate, in the list's order.
static void BM_BareSelectOfTheSameRows(benchmark::State& state)
{
    Database& db = datenbank();
    for (auto _ : state) {
        Query q(db, QStringLiteral(
                        "select B.ONRSOLL, B.KSOLL, B.KSTRSOLL, B.DATUM, B.TEXT, O.OSTRASSE, B.BNR, K.NR, B.LBNR, "
                        "coalesce(S.OPBETRAG, B.OPBETRAG), K.INHABER, K.BEZEICHNUNG, K.KONTO, K.BLZ, K.STR, K.PLZORT, K.BIC, K.IBAN, "
                        "V.SEPA_CI, O.SEPA_CI, W.BKONTOINH, W.BNAME, W.BVNAME, W.BBANK, W.BKONTO, W.BBLZ, W.BSTR, W.BPLZORT, W.BBIC, "
                        "W.BIBAN, W.BMWSTSATZ, W.SEPA_MAN_DAT, W.SEPA_MAN_NR, A.EKONTOINH, A.ENAME, A.EVNAME, A.EBANK, A.EKONTO, "
                        "A.EBLZ, A.ESTR, A.EPLZORT, A.EBIC, A.EIBAN, E.EMWSTSATZ, A.SEPA_MAN_DAT, A.SEPA_MAN_NR, B.SPLITNR, "
                        "B.LASTERZEUGT "
                        "from BUCHUNG B join OBJEKTE O on O.ONR = B.ONRSOLL "
                        "left join SPLITBUCH S on S.BNR = B.SPLITNR "
                        "join BANKEN K on K.NR = coalesce(B.LASTBANK, O.LEVBANKNR) and K.BLZ = :BLZ "
                        "left join VERWALTER V on V.NR = O.VERWNR "
                        "left join BEWOHNER W on W.ONR = B.ONRSOLL and W.KNR = B.KSOLL "
                        "left join EIGENTUEMER E on E.ONR = B.ONRSOLL and E.KNR = B.KSOLL "
                        "left join EIGADR A on A.EIGNR = E.EIGNR "
                        "where B.LASTERZEUGT is not null and B.KSOLL between 100000 and 299999 "
                        "and B.OPNR = B.BNR and B.OPBETRAG is not null and B.DATUM < :BIS and B.LBNR is null "
                        "and coalesce(S.OPBETRAG, B.OPBETRAG) > 0 "
                        "order by K.BLZ, K.NR, B.DATUM, B.ONRSOLL, B.KSOLL"));
        q.bind(QStringLiteral("BIS"), QDate(2024, 8, 1));
        q.bind(QStringLiteral("BLZ"), QStringLiteral("37040044"));
        q.exec();
        std::vector<QVariantList> zeilen;
        while (q.next())
            zeilen.push_back(q.takeRow());
        state.counters["zeilen"] = double(zeilen.size());
        q.close();
        db.commitRetaining();
    }
    state.SetItemsProcessed(state.iterations() * kLastschriften);
}
BENCHMARK(BM_BareSelectOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, daten);
}
