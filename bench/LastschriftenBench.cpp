// Loading the direct-debit window's lists beside a bare select of the same
// joined rows (position, open amount, house, collecting account, debtor's bank
// data and mandate, administrator) in the list's order, in the same run:
// - 5,000 due debits of one bank code with its 20 collecting accounts; every
//   tenth debit is split over two payment kinds; 20,000 other postings of the
//   houses stand beside them.
// - the firm's database (100 houses of 50 units, 1,000,000 bookings over ten
//   years) with every house's account at one bank code: the tenants' and
//   owners' debit positions of the last year collected and paid, those of the
//   last two months due.
// Before the whole lists are timed, the window's rows and the bare select's are
// compared once (a difference fails the run).
// The first screen is what the window shows before the rest follows on its
// event loop (Lastschriften::Leser, 60 rows); its bare counterpart fetches the
// first 60 rows of the same select. On the firm, the bank choice the window
// counts before its lists stands beside one select counting per account.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/schema/SchemaScripts.h"
#include "receivables/Lastschriften.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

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
        ConnectOptions o;
        o.forcedWrites = 0;
        Database::create(path, o);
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

// The firm's database with direct debits, kept beside it in the benchmarks' cache
// and read only.
QString firmaMitLastschriften(const bench::FirmSize& size, QDate* heute)
{
    bench::FirmFacts facts;
    const QString firma = bench::firmDatabase(size, &facts);
    *heute = facts.lastDay;
    const QString path = bench::benchCacheFolder() + QStringLiteral("/lastschriften-") + QFileInfo(firma).fileName();
    if (QFileInfo::exists(path))
        return path;
    const QString stamm = QStringLiteral("lastschriften-") + QFileInfo(firma).fileName().section(u'-', 0, 4);
    for (const QString& alt : QDir(bench::benchCacheFolder()).entryList({stamm + QStringLiteral("-*.fdb")}, QDir::Files))
        QFile::remove(bench::benchCacheFolder() + u'/' + alt);
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    if (!QFile::copy(firma, building))
        throw DbError(QStringLiteral("%1 kann nicht angelegt werden.").arg(building));
    QFile::setPermissions(building, QFile::ReadOwner | QFile::WriteOwner);
    {
        Database d;
        d.open(building);
        d.execute(QStringLiteral("update BANKEN set ART = 0, BLZ = '37040044', BIC = 'COBADEFFXXX', BEZEICHNUNG = 'Commerzbank', "
                                 "INHABER = 'WEG ' || NR, KONTO = 532013000 + NR"));
        d.execute(QStringLiteral("update OBJEKTE set LEVBANKNR = ONR, SEPA_CI = 'DE98ZZZ09999999999'"));
        d.execute(QStringLiteral("update BEWOHNER set BLASTJA = 'J', BNAME = 'Mieter ' || KNR, BBLZ = '50050000', "
                                 "BKONTO = '9876543210', BBIC = 'HELADEFFXXX', BIBAN = 'DE21500500009876543210', "
                                 "SEPA_MAN_NR = 'M-' || ONR || '-' || KNR, SEPA_MAN_DAT = date '2013-10-01', SEPA_MAN_ART = 1"));
        // The debit postings leave LASTBANK at -1 unless a position names its account.
        const QString positionen = QStringLiteral(
            "where OPNR = BNR and KSOLL between 100000 and 299999 and DATUM > :VON and DATUM <= :BIS");
        d.execute(QStringLiteral("update BUCHUNG set LASTERZEUGT = 1, OPBETRAG = 0, LASTBANK = iif(mod(BNR, 10) = 0, ONRSOLL, -1) ")
                      + positionen,
                  {{QStringLiteral("VON"), heute->addYears(-1)}, {QStringLiteral("BIS"), heute->addMonths(-2)}});
        d.execute(QStringLiteral("update BUCHUNG set LASTERZEUGT = 0, LASTBANK = iif(mod(BNR, 10) = 0, ONRSOLL, -1) ") + positionen,
                  {{QStringLiteral("VON"), heute->addMonths(-2)}, {QStringLiteral("BIS"), *heute}});
        d.commit();
        d.close();
    }
    if (!QFile::rename(building, path))
        throw DbError(QStringLiteral("%1 kann nicht angelegt werden.").arg(path));
    return path;
}

struct Firma {
    QDate heute;
    Database db;
    Firma()
    {
        bench::FirmSize size;
        size.bookings = 1000000;
        db.open(firmaMitLastschriften(size, &heute));
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG")); // the pages in the cache for all
    }
};

// The firm is opened by its first benchmark, so that a run of the small case
// alone does not build it.
struct Beide {
    Lastschriftdaten klein;
    std::unique_ptr<Firma> firma;
};
Beide* daten = nullptr;

Database& datenbank()
{
    return daten->klein.db;
}

Firma& firma()
{
    if (!daten->firma)
        daten->firma = std::make_unique<Firma>();
    return *daten->firma;
}

// The first of the second month after the day: the list's limit.
QDate bis(const QDate& heute)
{
    return QDate(heute.year(), heute.month(), 1).addMonths(2);
}

// The list's rows bare: the positions with their open amounts, joined to the
// house, the collecting account, the administrator and the tenant's or owner's
// bank data and mandate, in the list's order; the first n rows (all for n <= 0).
std::vector<QVariantList> bareListe(Database& db, const QDate& heute, int n)
{
    Query q(db, QStringLiteral(
                    "select B.ONRSOLL, B.KSOLL, B.KSTRSOLL, B.DATUM, B.TEXT, O.OSTRASSE, B.BNR, K.NR, B.LBNR, "
                    "coalesce(S.OPBETRAG, B.OPBETRAG), K.INHABER, K.BEZEICHNUNG, K.KONTO, K.BLZ, K.STR, K.PLZORT, K.BIC, K.IBAN, "
                    "V.SEPA_CI, O.SEPA_CI, W.BKONTOINH, W.BNAME, W.BVNAME, W.BBANK, W.BKONTO, W.BBLZ, W.BSTR, W.BPLZORT, W.BBIC, "
                    "W.BIBAN, W.BMWSTSATZ, W.SEPA_MAN_DAT, W.SEPA_MAN_NR, A.EKONTOINH, A.ENAME, A.EVNAME, A.EBANK, A.EKONTO, "
                    "A.EBLZ, A.ESTR, A.EPLZORT, A.EBIC, A.EIBAN, E.EMWSTSATZ, A.SEPA_MAN_DAT, A.SEPA_MAN_NR, B.SPLITNR, "
                    "B.LASTERZEUGT "
                    // The positions of the bank code's accounts found as the procedure finds
                    // them, through the index of the positions that may be listed (by their
                    // account, else by the house whose account it is), then read by key.
                    "from (select K.NR as BANKNR, B.BNR from BANKEN K join BUCHUNG B on "
                    "  iif(B.LASTERZEUGT is not null and B.OPNR = B.BNR and (B.SPLITNR is not null or B.OPBETRAG <> 0), "
                    "      iif(coalesce(B.LASTBANK, -1) = -1, -B.ONRSOLL, B.LASTBANK), null) = K.NR "
                    "  where K.BLZ = :BLZ and B.LASTBANK = K.NR "
                    "  union all "
                    "  select K.NR, B.BNR from BANKEN K join OBJEKTE H on H.LEVBANKNR = K.NR or H.LEVBANKNR2 = K.NR "
                    "  join BUCHUNG B on "
                    "  iif(B.LASTERZEUGT is not null and B.OPNR = B.BNR and (B.SPLITNR is not null or B.OPBETRAG <> 0), "
                    "      iif(coalesce(B.LASTBANK, -1) = -1, -B.ONRSOLL, B.LASTBANK), null) = -H.ONR "
                    "  where K.BLZ = :BLZ and coalesce(B.LASTBANK, -1) = -1 "
                    "  and iif(B.KSOLL < 200000, H.LEVBANKNR, coalesce(H.LEVBANKNR2, H.LEVBANKNR)) = K.NR) X "
                    "join BUCHUNG B on B.BNR = X.BNR join BANKEN K on K.NR = X.BANKNR "
                    "join OBJEKTE O on O.ONR = B.ONRSOLL "
                    "left join SPLITBUCH S on S.BNR = B.SPLITNR "
                    "left join VERWALTER V on V.NR = O.VERWNR "
                    "left join BEWOHNER W on W.ONR = B.ONRSOLL and W.KNR = B.KSOLL "
                    "left join EIGENTUEMER E on E.ONR = B.ONRSOLL and E.KNR = B.KSOLL "
                    "left join EIGADR A on A.EIGNR = E.EIGNR "
                    "where B.LASTERZEUGT is not null and B.KSOLL between 100000 and 299999 "
                    "and B.OPNR = B.BNR and B.OPBETRAG is not null and B.DATUM < :BIS and B.LBNR is null "
                    "and coalesce(S.OPBETRAG, B.OPBETRAG) > 0 "
                    "order by K.BLZ, K.NR, B.DATUM, B.ONRSOLL, B.KSOLL"));
    q.bind(QStringLiteral("BIS"), bis(heute));
    q.bind(QStringLiteral("BLZ"), QStringLiteral("37040044"));
    q.exec();
    std::vector<QVariantList> zeilen;
    while ((n <= 0 || int(zeilen.size()) < n) && q.next())
        zeilen.push_back(q.takeRow());
    q.close();
    return zeilen;
}

size_t bareZeilen(Database& db, const QDate& heute, int n)
{
    return bareListe(db, heute, n).size();
}

// Once, outside the timing: the window's rows and the bare select's are the same
// positions with the same house, debtor, date, collecting account, open amount,
// split, collection mark and mandate, in the same order of account, date, house
// and debtor (positions equal in that order may come either way).
void vergleichen(Database& db, const QDate& heute)
{
    QStringList p, r, folgeP, folgeR;
    auto text = [](const QVariantList& w) {
        return QStringList{w[0].toString(), w[1].toString(), w[2].toString(), w[3].toString(), QString::number(w[4].toDouble(), 'f', 2),
                           w[5].toString(), w[6].toString(), w[7].toString(), w[8].toString().trimmed()}
            .join(u'|');
    };
    for (const auto& l : Lastschriften::laden(db, heute, QStringLiteral("37040044"), -1, true)) {
        p << text({l.bnr, l.onr, l.khaben, l.datum.toString(Qt::ISODate), l.betrag, l.bankNr, l.splitNr, l.lastErzeugt,
                   l.sepaManNr});
        folgeP << QStringLiteral("%1|%2|%3|%4").arg(l.bankNr).arg(l.datum.toString(Qt::ISODate)).arg(l.onr).arg(l.khaben);
    }
    for (const QVariantList& z : bareListe(db, heute, 0)) {
        const bool mieter = z[1].toInt() < 200000;
        r << text({z[6], z[0], z[1], z[3].toDate().toString(Qt::ISODate), z[9], z[7], z[46].isNull() ? 0 : z[46].toInt(),
                   z[47].toInt(), mieter ? z[32] : z[45]});
        folgeR << QStringLiteral("%1|%2|%3|%4").arg(z[7].toInt()).arg(z[3].toDate().toString(Qt::ISODate)).arg(z[0].toInt()).arg(z[1].toInt());
    }
    db.commitRetaining();
    QString u = bench::ersterUnterschied(folgeP, folgeR);
    if (u.isEmpty()) {
        p.sort();
        r.sort();
        u = bench::ersterUnterschied(p, r);
    }
    if (!u.isEmpty())
        bench::verschiedeneErgebnisse(u);
}

// What the window does to fill its two lists.
void laden(benchmark::State& state, Database& db, const QDate& heute)
{
    vergleichen(db, heute);
    size_t n = 0;
    for (auto _ : state) {
        const auto zeilen = Lastschriften::laden(db, heute, QStringLiteral("37040044"), -1, true);
        int unten = 0;
        for (const auto& l : zeilen)
            unten += Lastschriften::zuErstellen(l, heute) ? 1 : 0;
        n = zeilen.size();
        state.counters["zeilen"] = double(n);
        state.counters["unten"] = unten;
        db.commitRetaining();
    }
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// The first screen of the window's lists: the rest follows on its event loop.
void ersterBildschirm(benchmark::State& state, Database& db, const QDate& heute)
{
    for (auto _ : state) {
        Lastschriften::Leser leser(db, heute, QStringLiteral("37040044"), -1, true);
        const auto zeilen = leser.weitere(60);
        state.counters["zeilen"] = double(zeilen.size());
    }
    db.commitRetaining();
}

void bare(benchmark::State& state, Database& db, const QDate& heute, int n)
{
    size_t zeilen = 0;
    for (auto _ : state) {
        zeilen = bareZeilen(db, heute, n);
        state.counters["zeilen"] = double(zeilen);
        db.commitRetaining();
    }
    state.SetItemsProcessed(int64_t(state.iterations() * zeilen));
}

}

static void BM_LastschriftenLaden(benchmark::State& state)
{
    laden(state, datenbank(), kHeute);
}
BENCHMARK(BM_LastschriftenLaden)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

static void BM_ErsterBildschirm(benchmark::State& state)
{
    ersterBildschirm(state, datenbank(), kHeute);
}
BENCHMARK(BM_ErsterBildschirm)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

static void BM_BareSelectOfTheSameRows(benchmark::State& state)
{
    bare(state, datenbank(), kHeute, 0);
}
BENCHMARK(BM_BareSelectOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

static void BM_BareFirstScreen(benchmark::State& state)
{
    bare(state, datenbank(), kHeute, 60);
}
BENCHMARK(BM_BareFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

static void BM_FirmaLastschriftenLaden(benchmark::State& state)
{
    laden(state, firma().db, firma().heute);
}
BENCHMARK(BM_FirmaLastschriftenLaden)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

static void BM_FirmaErsterBildschirm(benchmark::State& state)
{
    ersterBildschirm(state, firma().db, firma().heute);
}
BENCHMARK(BM_FirmaErsterBildschirm)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

static void BM_FirmaBareSelectOfTheSameRows(benchmark::State& state)
{
    bare(state, firma().db, firma().heute, 0);
}
BENCHMARK(BM_FirmaBareSelectOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

static void BM_FirmaBareFirstScreen(benchmark::State& state)
{
    bare(state, firma().db, firma().heute, 60);
}
BENCHMARK(BM_FirmaBareFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The bank choice the window fills before its lists: a count per bank code, or
// per collecting account (100 on the firm), of the debits the list would show.
static void BM_FirmaBankauswahlNachBLZ(benchmark::State& state)
{
    Database& db = firma().db;
    for (auto _ : state) {
        const auto eintraege = Lastschriften::bankAuswahl(db, true, true, -1);
        state.counters["eintraege"] = double(eintraege.size());
        db.commitRetaining();
    }
}
BENCHMARK(BM_FirmaBankauswahlNachBLZ)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

static void BM_FirmaBankauswahlNachKonto(benchmark::State& state)
{
    Database& db = firma().db;
    for (auto _ : state) {
        const auto eintraege = Lastschriften::bankAuswahl(db, false, true, -1);
        state.counters["eintraege"] = double(eintraege.size());
        db.commitRetaining();
    }
}
BENCHMARK(BM_FirmaBankauswahlNachKonto)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same counts bare: the positions joined to their house and collecting
// account, counted per account in one select.
static void BM_FirmaBareCountPerAccount(benchmark::State& state)
{
    Database& db = firma().db;
    for (auto _ : state) {
        Query q(db, QStringLiteral(
                        "select K.NR, count(*) from BUCHUNG B join OBJEKTE O on O.ONR = B.ONRSOLL "
                        "left join SPLITBUCH S on S.BNR = B.SPLITNR "
                        "join BANKEN K on K.NR = coalesce(nullif(B.LASTBANK, -1), "
                        "iif(B.KSOLL < 200000, O.LEVBANKNR, coalesce(O.LEVBANKNR2, O.LEVBANKNR))) "
                        "where K.ART = 0 and B.LASTERZEUGT is not null and B.KSOLL between 100000 and 299999 "
                        "and B.OPNR = B.BNR and B.OPBETRAG is not null and B.DATUM < :BIS and B.LBNR is null "
                        "and coalesce(S.OPBETRAG, B.OPBETRAG) > 0 group by K.NR"));
        q.bind(QStringLiteral("BIS"), bis(QDate::currentDate()));
        q.exec();
        int konten = 0;
        while (q.next())
            ++konten;
        q.close();
        state.counters["eintraege"] = konten;
        db.commitRetaining();
    }
}
BENCHMARK(BM_FirmaBareCountPerAccount)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, daten);
}
