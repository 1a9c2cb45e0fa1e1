// The open-items list of a bank (OFFENE_SOLLSTELLUNGEN through the page's
// routine) over 50,000 open debit positions of 20 houses that keep the bank
// (and a few dozen items of every other kind of the row rule in a 21st house),
// beside a bare select of the same rows: the same side of each booking, fallback
// names and trimmed addresses, checked once to give the very rows and values of
// the list. Every tenth position is split over two payment kinds. On the firm of
// 100 houses with a million bookings, the list of one bank: its first screen as
// the booking dialog opens it (a time goal), and the whole list beside the same
// bare select. Pairs run in interleaved rounds, min and median beside the goal.
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kPosten = 50000;
// The list may take this many times the bare select.
constexpr double kZiel = 1.2;
// The first screen of the firm's bank, in milliseconds.
constexpr double kZielErsterBildschirmMs = 100;

void fillPositions(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KSTAND) values (1, 0, 'Sparkasse', 0)"));
    for (int onr = 1; onr <= 20; ++onr) {
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, LEVBANKNR%1) values (:ONR, 'Haus', 0, 1, 1%2)")
                       .arg(gaCols, gaVals),
                   {{QStringLiteral("ONR"), onr}});
    }
    db.execute(QStringLiteral("execute block as declare o integer = 1; declare w integer; begin "
                              "while (o <= 20) do begin w = 1; while (w <= 50) do begin "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (:o, 100000 + :w * 100, 'B.0' || :w || '.00', 'Mieter ' || :w, 60, 0, 0, 0); "
                              "insert into BEWOHNER (ONR, KNR, BNAME, BVNAME, BSTR, BPLZORT) values (:o, 100000 + :w * 100, "
                              "'Mieter ' || :w, 'Vorname', 'Gartenweg ' || :w, '12345 Bad Anders'); w = w + 1; end "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, BANKNR) "
                              "values (:o, 1800, '01800', 'Bank', 20, 0, 0, 0, 1); "
                              "insert into OBJBANKEN (ONR, BANKNR, KNR) values (:o, 1, 1800); o = o + 1; end end"));
    db.execute(QStringLiteral(
        "execute block as declare i integer = 0; declare b integer; declare o integer; declare k integer; "
        "declare d date; declare betrag numeric(18,2); "
        "begin while (i < %1) do begin "
        "o = 1 + mod(i, 20); k = 100000 + (1 + mod(i / 20, 50)) * 100; d = dateadd(mod(i, 700) day to date '2022-01-01'); "
        "betrag = 300 + mod(i, 500); b = next value for BUCHUNG_BNR_GEN; "
        "if (mod(i, 10) = 7) then begin "
        "  insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:b, :betrag + 50, :betrag + 50); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, DATUM, WDATUM, BETRAG, "
        "    OPBETRAG, OPNR, SPLITNR, TEXT, LASTERZEUGT) values (:b, :o, :o, :k, 60000, 60, 10, 'B', :d, :d, :betrag, :betrag, "
        "    :b, :b, 'Miete', 0); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, DATUM, WDATUM, BETRAG, "
        "    OPBETRAG, OPNR, SPLITNR, TEXT) values (next value for BUCHUNG_BNR_GEN, :o, :o, :k, 60020, 60, 11, 'B', :d, :d, "
        "    50, 50, :b, :b, 'Nebenkosten'); "
        "end else "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, DATUM, WDATUM, BETRAG, "
        "    OPBETRAG, OPNR, TEXT, LASTERZEUGT) values (:b, :o, :o, :k, 60000, 60, 10, 'B', :d, :d, :betrag, :betrag, :b, "
        "    'Miete', 0); "
        "i = i + 1; end end")
                   .arg(kPosten));
    // A few items of every other kind, so that the check of the bare select meets
    // each case of the row rule: house 21 only collects through the bank; an
    // owner's item on the credit side, a supplier's item (account in house 0), a
    // tenant whose account has no name (house 0's is shown), a debtor with an
    // account in house 0 only, a payment as counter account, addresses with
    // blanks around them, and an open collective.
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, LEVBANKNR2%1) values (21, 'Haus', 0, 1, 1%2)")
                   .arg(gaCols, gaVals));
    db.execute(QStringLiteral(
        "execute block as declare j integer = 0; declare d date; declare b integer; begin "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (21, 200101, null, 'Eigentümer', 62, 0, 0, 0); "
        "insert into EIGENTUEMER (ONR, KNR, EIGNR) values (21, 200101, 1); "
        "insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT) values (1, ' Schulz ', 'Eva', 'Ring 2  ', '54321 Neustadt'); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (21, 100101, null, null, 60, 0, 0, 0); "
        "insert into BEWOHNER (ONR, KNR, BNAME, BVNAME, BSTR, BPLZORT) values (21, 100101, 'Maier ', ' Jörg', 'Gartenweg 1', null); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (0, 100101, null, 'Sammelkonto', 60, 0, 0, 0); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (0, 98200, null, 'Sonstige', 63, 0, 0, 0); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (0, 71001, null, 'Dachdecker', 71, 0, 0, 0); "
        "insert into LIEFERAN (KNR, NAME, VORNAME, STRASSE, PLZ, ORT) values (71001, 'Dachdecker ', 'Max', ' Weg 3', '10115', 'Berlin'); "
        "while (j < 10) do begin d = dateadd(30 * j day to date '2022-03-01'); "
        "  b = next value for BUCHUNG_BNR_GEN; insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT) "
        "    values (:b, 21, 21, 60000, 200101, 10, 62, :d, :d, 80, -80, :b, 'Gutschrift'); "
        "  b = next value for BUCHUNG_BNR_GEN; insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT) "
        "    values (:b, 21, 21, 4000, 71001, 1, 71, :d, :d, 120, 120, :b, 'Dach'); "
        "  b = next value for BUCHUNG_BNR_GEN; insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT, LASTERZEUGT) "
        "    values (:b, 21, 21, 100101, 60090, 60, 10, :d, :d, 45, 45, :b, ' Miete ', 1); "
        "  b = next value for BUCHUNG_BNR_GEN; insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT) "
        "    values (:b, 21, 21, 98200, 60000, 63, 10, :d, :d, 30, 30, :b, 'Sonstiges'); "
        "  insert into SLEVBUCH (LBNR, DATUM, TEXT, BANKNR, BETRAG, OPBETRAG, ONR) "
        "    values (next value for BUCHUNG_BNR_GEN, :d, 'Sammler', 1, 500, 500, 21); "
        "  j = j + 1; end end"));
}

QString databaseFile()
{
    return bench::cachedSchemaDatabase(QStringLiteral("offeneposten.fdb"), 1, fillPositions);
}

struct Umgebung {
    Database db;
    TVars vars;
    BuchenZustand z;
    std::unique_ptr<Buchungsroutinen> r;
    std::unique_ptr<OffenePosten> op;
    Umgebung()
    {
        db.open(databaseFile());
        r = std::make_unique<Buchungsroutinen>(db, vars);
        op = std::make_unique<OffenePosten>(db, vars, *r, z, buchungswerte());
        // the pages in the cache for both
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
};

// The firm's database, read only.
struct Firma {
    Database db;
    Firma()
    {
        bench::FirmSize size;
        size.bookings = 1000000;
        db.open(bench::firmDatabase(size));
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG")); // the pages in the cache for all
    }
};

struct Beide {
    Umgebung u;
    Firma firma;
};

// Set when a reference did not give the list's result: the run fails.
bool verschieden = false;

// Built once the environment is prepared, closed before the program ends.
Beide* geteilt = nullptr;

Umgebung& umgebung()
{
    return geteilt->u;
}

Firma& firma()
{
    return geteilt->firma;
}

OPFilter firmaFilter()
{
    OPFilter f;
    f.BankNr = 1;
    return f;
}

}

namespace {

// The side of a booking that is the item: a debtor's side (class 60 to 64) first,
// else a supplier's (class 71); the four columns in that order of cases.
QString seite(const char* sollDebitor, const char* habenDebitor, const char* habenKreditor, const char* sollKreditor)
{
    return QStringLiteral("case when B.ARTSOLL between 60 and 64 then %1 when B.ARTHABEN between 60 and 64 then %2 "
                          "when B.ARTHABEN = 71 then %3 when B.ARTSOLL = 71 then %4 end")
        .arg(QLatin1String(sollDebitor), QLatin1String(habenDebitor), QLatin1String(habenKreditor), QLatin1String(sollKreditor));
}

// The open items of bank :BANK as one plain select, as the list shows them: the
// bookings of the houses that keep the bank or collect through it, each from its
// item's side, split items with their part's amounts, the account's name (a
// debtor's from house 0 when the house has none), the tenant's, owner's or
// supplier's address trimmed, the open collectives of the bank; by date, house,
// account, number.
QString bareSelect()
{
    const QString debitor = QStringLiteral("(B.ARTSOLL between 60 and 64 or B.ARTHABEN between 60 and 64)");
    const QString onr = seite("B.ONRSOLL", "B.ONRHABEN", "B.ONRSOLL", "B.ONRHABEN");
    const QString knr = seite("B.KSOLL", "B.KHABEN", "B.KHABEN", "B.KSOLL");
    const QString knrOp = seite("B.KHABEN", "B.KSOLL", "B.KSOLL", "B.KHABEN");
    return QStringLiteral(
               "select B.BNR, B.LBNR, B.SPLITNR, %2, %3, %4, "
               "left(trim(coalesce(%5, %3)) || ' ' || trim(coalesce(K.KBEZ, iif(%1, (select KBEZ from KONTEN where ONR = 0 and KNR = %3), null), '')), 120), "
               "B.DATUM, B.TEXT, B.MWST, "
               "iif(S.BNR is null, B.BETRAG, S.BETRAG), iif(S.BNR is null, B.OPBETRAG, S.OPBETRAG), "
               "coalesce(case when not %1 then (select trim(coalesce(L.NAME, '')) || ' ' || "
               "    trim(coalesce(L.VORNAME, '')) || ', ' || trim(coalesce(L.STRASSE, '')) || ', ' || trim(coalesce(L.PLZ, '')) "
               "    || ' ' || trim(coalesce(L.ORT, '')) from LIEFERAN L where L.KNR = K.KNR) "
               "  when K.KNR between 100000 and 199999 then iif(W.KNR is null, null, trim(coalesce(W.BNAME, '')) || ' ' || "
               "    trim(coalesce(W.BVNAME, '')) || ', ' || trim(coalesce(W.BSTR, '')) || ', ' || trim(coalesce(W.BPLZORT, ''))) "
               "  when K.KNR between 200000 and 299999 then (select trim(coalesce(A.ENAME, '')) || ' ' || "
               "    trim(coalesce(A.EVNAME, '')) || ', ' || trim(coalesce(A.ESTR, '')) || ', ' || trim(coalesce(A.EPLZORT, '')) "
               "    from EIGENTUEMER E join EIGADR A on A.EIGNR = E.EIGNR where E.ONR = K.ONR and E.KNR = K.KNR) "
               "  end, K.KBEZ, iif(%1, (select KBEZ from KONTEN where ONR = 0 and KNR = %3), null)), "
               "iif(%1, coalesce(B.LASTERZEUGT, -1), -1), iif(%1, 1, 2), iif(B.GN = 1 or %7 = 60090, 1, 0), "
               "B.KSOLL, B.KHABEN, B.ARTSOLL, B.ARTHABEN, B.LASTBANK, %6, %7, B.GN, %3 "
               "from (select ONR from OBJBANKEN where BANKNR = :BANK "
               "      union select ONR from OBJEKTE where LEVBANKNR = :BANK or LEVBANKNR2 = :BANK) H "
               "join BUCHUNG B on B.ONRSOLL = H.ONR or B.ONRHABEN = H.ONR "
               "left join SPLITBUCH S on S.BNR = B.SPLITNR "
               "left join KONTEN K on K.ONR = %8 and K.KNR = %3 "
                              "left join BEWOHNER W on W.ONR = K.ONR and W.KNR = K.KNR "
                              "where H.ONR = %2 and B.OPBETRAG is not null and B.LBNR + 0 is null "
               "and ((B.SPLITNR is null and B.OPBETRAG <> 0) or (B.SPLITNR = B.BNR and S.OPBETRAG <> 0)) "
               "union all "
               "select LBNR, LBNR, null, ONR, 0, 0, 'Sammel-LEV', DATUM, TEXT, 0, BETRAG, OPBETRAG, null, 1, 1, 0, "
               "null, null, null, null, BANKNR, null, null, 0, null from SLEVBUCH where BANKNR = :BANK and OPBETRAG <> 0 "
               "order by 8, 4, 5, 1")
        .arg(debitor, onr, knr, seite("B.ARTSOLL", "B.ARTHABEN", "B.ARTHABEN", "B.ARTSOLL"),
             seite("B.KSTRSOLL", "B.KSTRHABEN", "B.KSTRHABEN", "B.KSTRSOLL"), seite("B.ARTHABEN", "B.ARTSOLL", "B.ARTSOLL", "B.ARTHABEN"),
             knrOp, seite("B.ONRSOLL", "B.ONRHABEN", "0", "0"));
}

int ganzOder(const QVariant& v, int leer)
{
    return v.isNull() ? leer : v.toInt();
}

// The rows of the bare select as the list keeps them, column by column (the
// item's account also as the text the list keeps).
QList<OffenerPosten> bareRows(Database& db, int bank)
{
    Query q(db, bareSelect());
    q.bind(QStringLiteral("BANK"), bank);
    q.exec();
    QList<OffenerPosten> out;
    while (q.next()) {
        OffenerPosten p;
        p.BNR = ganzOder(q.value(0), 0);
        p.LBNR = ganzOder(q.value(1), -1);
        p.SPLITNR = ganzOder(q.value(2), -1);
        p.ONR = ganzOder(q.value(3), 0);
        p.KNR = ganzOder(q.value(4), 0);
        p.KKLASSE = ganzOder(q.value(5), 0);
        p.KNRSTR = q.value(6).toString().trimmed();
        p.DATUM = q.value(7).toDate();
        p.TEXT = q.value(8).toString().trimmed();
        p.MWST = q.value(9).toDouble();
        p.OPGESBETRAG = q.value(10).toDouble();
        p.OPBETRAG = q.value(11).toDouble();
        p.BEZ = q.value(12).toString().trimmed();
        p.LASTERZEUGT = ganzOder(q.value(13), -1);
        p.ISDEBITOR = ganzOder(q.value(14), 1);
        p.ISGN = ganzOder(q.value(15), 0);
        p.KSOLL = ganzOder(q.value(16), 0);
        p.KHABEN = ganzOder(q.value(17), 0);
        p.ARTSOLL = ganzOder(q.value(18), 0);
        p.ARTHABEN = ganzOder(q.value(19), 0);
        p.LASTBANK = ganzOder(q.value(20), -1);
        p.ARTOP = ganzOder(q.value(21), 0);
        p.KNROP = ganzOder(q.value(22), 0);
        p.GN = ganzOder(q.value(23), 0);
        p.OPKONTO = q.value(24).toString().trimmed();
        out << p;
    }
    return out;
}

// A checksum of every row and value of a list, in order.
QByteArray pruefsumme(const QList<OffenerPosten>& liste)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const OffenerPosten& p : liste) {
        const QStringList werte = {QString::number(p.BNR), QString::number(p.LBNR), QString::number(p.SPLITNR),
                                   QString::number(p.ONR), QString::number(p.KNR), QString::number(p.KKLASSE), p.KNRSTR,
                                   p.DATUM.toString(Qt::ISODate), p.TEXT, QString::number(p.MWST, 'g', 17),
                                   QString::number(p.OPGESBETRAG, 'g', 17), QString::number(p.OPBETRAG, 'g', 17), p.BEZ,
                                   QString::number(p.LASTERZEUGT), QString::number(p.ISDEBITOR), QString::number(p.ISGN),
                                   QString::number(p.KSOLL), QString::number(p.KHABEN), QString::number(p.ARTSOLL),
                                   QString::number(p.ARTHABEN), QString::number(p.LASTBANK), QString::number(p.ARTOP),
                                   QString::number(p.KNROP), QString::number(p.GN), p.OPKONTO};
        h.addData(werte.join(u'|').toUtf8());
        h.addData(QByteArray("\n"));
    }
    return h.result();
}

// Once, outside the timing: the bare select gives the list's rows and values in
// the list's order; a benchmark whose reference does other work fails.
bool gleichesErgebnis(benchmark::State& state, Database& db, OffenePosten& op, const OPFilter& f)
{
    const QList<OffenerPosten> liste = op.laden(f);
    const QList<OffenerPosten> bare = bareRows(db, f.BankNr);
    const bool gleich = liste.size() == bare.size() && pruefsumme(liste) == pruefsumme(bare);
    if (!gleich) {
        state.SkipWithError("the bare select does not give the list's rows and values");
        verschieden = true;
    }
    return gleich;
}

}

// The list of 50,000 items and the same rows, sides, names and trimmed addresses
// in one plain select, each row kept as the list keeps it.
static void BM_OffeneSollstellungenImWechsel(benchmark::State& state)
{
    Umgebung& u = umgebung();
    OPFilter f;
    f.BankNr = 1;
    if (!gleichesErgebnis(state, u.db, *u.op, f))
        return;
    qsizetype n = 0;
    bench::imWechsel(
        state, "open items of a bank, 50,000 items",
        [&] {
            const QList<OffenerPosten> liste = u.op->laden(f);
            n = liste.size();
            benchmark::DoNotOptimize(liste.data());
            u.db.commitRetaining();
        },
        [&] {
            const QList<OffenerPosten> zeilen = bareRows(u.db, 1);
            benchmark::DoNotOptimize(zeilen.data());
            u.db.commitRetaining();
        },
        kZiel);
    state.counters["posten"] = double(n);
}
BENCHMARK(BM_OffeneSollstellungenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The first screen of the firm's bank as the booking dialog opens it.
static void BM_FirmaErsterBildschirm(benchmark::State& state)
{
    Firma& f = firma();
    SqlParams p;
    const QString sql = OffenePosten::abfrage(firmaFilter(), p);
    int n = 0;
    std::vector<double> t;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        Dataset ds(f.db, QStringLiteral("OffenePostenQuery"), sql);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        ds.setFetchInPages(60);
        ds.open();
        n = ds.recordCount();
        const QList<OffenerPosten> erste = OffenePosten::zeilenLesen(ds, 0, n - 1);
        benchmark::DoNotOptimize(erste.data());
        t.push_back(double(uhr.nsecsElapsed()) / 1e6);
        state.SetIterationTime(t.back() / 1e3);
        ds.close();
        f.db.commitRetaining();
    }
    const double med = bench::median(t);
    state.counters["zeilen"] = n;
    state.counters["median_ms"] = med;
    state.counters["ziel_ms"] = kZielErsterBildschirmMs;
    std::printf("open items of the firm's bank, first screen (%d rows): %zu rounds; min %.1f ms, median %.1f ms (goal < %.0f ms: %s)\n",
                n, t.size(), bench::minimum(t), med, kZielErsterBildschirmMs, med < kZielErsterBildschirmMs ? "met" : "missed");
    std::fflush(stdout);
    if (med >= kZielErsterBildschirmMs)
        bench::zielVerfehlt("open items of the firm's bank, first screen");
}
BENCHMARK(BM_FirmaErsterBildschirm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// The whole list of the firm's bank and the plain join of the same rows (the items
// of the bank's houses on either side of a booking, with account text, open
// amounts and the trimmed address, in the list's order), in interleaved rounds.
static void BM_FirmaGanzeListeImWechsel(benchmark::State& state)
{
    Firma& f = firma();
    TVars vars;
    BuchenZustand z;
    Buchungsroutinen r(f.db, vars);
    OffenePosten op(f.db, vars, r, z, buchungswerte());
    if (!gleichesErgebnis(state, f.db, op, firmaFilter()))
        return;
    qsizetype n = 0;
    bench::imWechsel(
        state, "open items of the firm's bank, whole list",
        [&] {
            const QList<OffenerPosten> liste = op.laden(firmaFilter());
            n = liste.size();
            benchmark::DoNotOptimize(liste.data());
            f.db.commitRetaining();
        },
        [&] {
            const QList<OffenerPosten> zeilen = bareRows(f.db, 1);
            benchmark::DoNotOptimize(zeilen.data());
            f.db.commitRetaining();
        },
        kZiel);
    state.counters["posten"] = double(n);
}
BENCHMARK(BM_FirmaGanzeListeImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

int main(int argc, char** argv)
{
    const int rc = bench::benchmarkMain(argc, argv, geteilt);
    return verschieden ? 1 : rc;
}
