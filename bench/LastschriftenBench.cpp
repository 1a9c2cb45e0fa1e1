// Loading the direct-debit window's lists beside a bare select of the same
// joined rows (position, open amount, house, collecting account, debtor's bank
// data and mandate, administrator, the owner's special-property contract) in the
// list's order, each made into the window's row in plain code, in interleaved
// rounds:
// - 5,000 due debits of one bank code with its 20 collecting accounts; every
//   tenth debit is split over two payment kinds; 20,000 other postings of the
//   houses stand beside them.
// - the firm's database (100 houses of 50 units, 1,000,000 bookings over ten
//   years) with every house's account at one bank code: the tenants' and
//   owners' debit positions of the last year collected and paid, those of the
//   last two months due.
// Before each pair is timed, both sides' rows are compared once (a difference
// fails the run).
// The first screen is what the window shows before the rest follows on its
// event loop (Lastschriften::Leser, 60 rows); its bare counterpart fetches the
// first 60 rows of the same select. On the firm, the bank choice the window
// makes before its lists stands beside one select counting per account.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/Money.h"
#include "core/db/DbError.h"
#include "core/schema/SchemaScripts.h"
#include "receivables/Lastschriften.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace domv;

namespace {

constexpr int kLastschriften = 5000;
constexpr double kZiel = 1.2;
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

QString getrimmt(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The list's rows bare: the positions with their open amounts, joined to the
// house, the collecting account, the administrator, the tenant's or owner's bank
// data and mandate and the owner's special-property contract, in the list's
// order, each made into the window's row in plain code (the debtor's name, the
// account's text, the creditor identifier; owners under a contract on the day
// left out); the first n rows (all for n <= 0).
std::vector<Lastschriften::Lastschrift> bareListe(Database& db, const QDate& heute, int n)
{
    Query q(db, QStringLiteral(
                    "select B.ONRSOLL, B.KSOLL, B.DATUM, B.TEXT, O.OSTRASSE, B.BNR, K.NR, B.LBNR, "
                    "coalesce(S.OPBETRAG, B.OPBETRAG), K.INHABER, K.BEZEICHNUNG, K.KONTO, K.BLZ, K.STR, K.PLZORT, K.BIC, K.IBAN, "
                    "V.SEPA_CI, O.SEPA_CI, W.BKONTOINH, W.BNAME, W.BVNAME, W.BBANK, W.BKONTO, W.BBLZ, W.BSTR, W.BPLZORT, W.BBIC, "
                    "W.BIBAN, W.BMWSTAUSW, W.BMWSTSATZ, W.SEPA_MAN_DAT, W.SEPA_MAN_NR, A.EKONTOINH, A.ENAME, A.EVNAME, A.EBANK, "
                    "A.EKONTO, A.EBLZ, A.ESTR, A.EPLZORT, A.EBIC, A.EIBAN, E.EMWSTAUSW, E.EMWSTSATZ, A.SEPA_MAN_DAT, "
                    "A.SEPA_MAN_NR, B.SPLITNR, B.LASTERZEUGT, C.DATUMVON, C.DATUMBIS, C.HGWEG, C.SEVKNR "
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
                    "left join BEWOHNER W on B.KSOLL < 200000 and W.ONR = B.ONRSOLL and W.KNR = B.KSOLL "
                    "left join EIGENTUEMER E on B.KSOLL >= 200000 and E.ONR = B.ONRSOLL and E.KNR = B.KSOLL "
                    "left join EIGADR A on A.EIGNR = E.EIGNR "
                    "left join SEVERTRAG C on B.KSOLL >= 200000 and C.ONR = B.ONRSOLL and C.SEVKNR = B.KSOLL + 100000 "
                    "where B.LASTERZEUGT is not null and B.KSOLL between 100000 and 299999 "
                    "and B.OPNR = B.BNR and B.OPBETRAG is not null and B.DATUM < :BIS and B.LBNR is null "
                    "and coalesce(S.OPBETRAG, B.OPBETRAG) > 0 "
                    "order by K.BLZ, K.NR, B.DATUM, B.ONRSOLL, B.KSOLL"));
    q.bind(QStringLiteral("BIS"), bis(heute));
    q.bind(QStringLiteral("BLZ"), QStringLiteral("37040044"));
    q.exec();
    std::vector<Lastschriften::Lastschrift> zeilen;
    while ((n <= 0 || int(zeilen.size()) < n) && q.next()) {
        Lastschriften::Lastschrift l;
        l.onr = q.value(0).toInt();
        l.khaben = q.value(1).toInt();
        const bool mieter = l.khaben < 200000;
        if (!mieter && !q.value(52).isNull()) {
            const QDate von = q.value(49).toDate(), bis = q.value(50).toDate();
            if ((!von.isValid() || von <= heute) && (!bis.isValid() || bis >= heute) && q.value(51).toInt() == 0)
                continue;
        }
        const QString k = QString::number(l.khaben);
        l.kstrHaben = (mieter ? QStringLiteral("B.") : QStringLiteral("E.")) + k.mid(1, 3) + u'.' + k.mid(4, 2);
        l.datum = q.value(2).toDate();
        l.vzweck1 = getrimmt(q.value(3));
        l.vzweck2 = getrimmt(q.value(4));
        l.bnr = q.value(5).toInt();
        l.bankNr = q.value(6).toInt();
        l.lbnr = q.value(7).isNull() ? QVariant() : QVariant(q.value(7).toInt());
        l.betrag = Money::Round2(q.value(8).toDouble());
        l.ageber = getrimmt(q.value(9));
        l.ageberBank = getrimmt(q.value(10));
        l.ageberKonto = getrimmt(q.value(11));
        l.ageberBlz = getrimmt(q.value(12));
        l.ageberStr = getrimmt(q.value(13));
        l.ageberPlzOrt = getrimmt(q.value(14));
        l.ageberBic = getrimmt(q.value(15));
        l.ageberIban = getrimmt(q.value(16));
        const QString ci = getrimmt(q.value(18));
        l.sepaCi = ci.isEmpty() ? getrimmt(q.value(17)) : ci;
        const int d = mieter ? 19 : 33; // the debtor's columns: tenant's or owner person's
        const QString inhaber = getrimmt(q.value(d));
        if (!inhaber.isEmpty()) {
            l.empf = inhaber.left(50);
        } else {
            const QString vorname = getrimmt(q.value(d + 2));
            const QString name = q.value(d + 1).isNull() ? QString() : q.value(d + 1).toString();
            l.empf = ((q.value(d + 2).isNull() ? QString() : vorname + u' ') + name).trimmed().left(50);
        }
        const int b = mieter ? 22 : 36;
        l.empfBank = getrimmt(q.value(b));
        l.empfKonto = getrimmt(q.value(b + 1));
        l.empfBlz = getrimmt(q.value(b + 2));
        l.empfStr = getrimmt(q.value(b + 3));
        l.empfPlzOrt = getrimmt(q.value(b + 4));
        l.empfBic = getrimmt(q.value(b + 5));
        l.empfIban = getrimmt(q.value(b + 6));
        const int m = mieter ? 29 : 43;
        l.mwstSatz = getrimmt(q.value(m)) == QStringLiteral("J") && !q.value(m + 1).isNull() ? q.value(m + 1).toInt() : -1;
        l.sepaManDat = q.value(mieter ? 31 : 45).toDate();
        l.sepaManNr = getrimmt(q.value(mieter ? 32 : 46));
        l.splitNr = q.value(47).toInt();
        l.lastErzeugt = q.value(48).toInt();
        zeilen.push_back(std::move(l));
    }
    q.close();
    return zeilen;
}

// Every value of a row, as text.
QString alsText(const Lastschriften::Lastschrift& l)
{
    return QStringList{QString::number(l.onr), QString::number(l.khaben), l.kstrHaben, l.datum.toString(Qt::ISODate), l.vzweck1,
                       l.vzweck2, QString::number(l.bnr), QString::number(l.bankNr), l.lbnr.toString(),
                       QString::number(l.betrag, 'f', 2), l.ageber, l.ageberBank, l.ageberKonto, l.ageberBlz, l.ageberStr,
                       l.ageberPlzOrt, l.ageberBic, l.ageberIban, l.empf, l.empfBank, l.empfKonto, l.empfBlz, l.empfStr,
                       l.empfPlzOrt, l.empfBic, l.empfIban, QString::number(l.mwstSatz), QString::number(l.splitNr),
                       QString::number(l.lastErzeugt), l.sepaManDat.toString(Qt::ISODate), l.sepaManNr, l.sepaCi}
        .join(u'|');
}

// Once, outside the timing: the window's rows and the bare ones are the same
// rows with the same values, in the same order of account, date, house and
// debtor (positions equal in that order may come either way).
void vergleichen(const std::vector<Lastschriften::Lastschrift>& programm,
                 const std::vector<Lastschriften::Lastschrift>& referenz)
{
    QStringList p, r, folgeP, folgeR;
    auto folge = [](const Lastschriften::Lastschrift& l) {
        return QStringLiteral("%1|%2|%3|%4").arg(l.bankNr).arg(l.datum.toString(Qt::ISODate)).arg(l.onr).arg(l.khaben);
    };
    for (const auto& l : programm) {
        p << alsText(l);
        folgeP << folge(l);
    }
    for (const auto& l : referenz) {
        r << alsText(l);
        folgeR << folge(l);
    }
    QString u = bench::ersterUnterschied(folgeP, folgeR);
    if (u.isEmpty()) {
        p.sort();
        r.sort();
        u = bench::ersterUnterschied(p, r);
    }
    if (!u.isEmpty())
        bench::verschiedeneErgebnisse(u);
}

// The window's two lists filled (the rows to collect below, the rest above)
// against the bare rows split the same way.
void listeImWechsel(benchmark::State& state, const char* name, Database& db, const QDate& heute)
{
    const auto p = Lastschriften::laden(db, heute, QStringLiteral("37040044"), -1, true);
    const auto r = bareListe(db, heute, 0);
    db.commitRetaining();
    vergleichen(p, r);
    if (p.empty())
        bench::verschiedeneErgebnisse(QStringLiteral("no direct debits listed"));
    state.counters["zeilen"] = double(p.size());
    auto unten = [&heute](const std::vector<Lastschriften::Lastschrift>& zeilen) {
        int n = 0;
        for (const auto& l : zeilen)
            n += l.lastErzeugt != 1 && l.datum.isValid() && l.datum <= heute ? 1 : 0;
        return n;
    };
    bench::imWechsel(
        state, name,
        [&] {
            const auto zeilen = Lastschriften::laden(db, heute, QStringLiteral("37040044"), -1, true);
            int n = 0;
            for (const auto& l : zeilen)
                n += Lastschriften::zuErstellen(l, heute) ? 1 : 0;
            benchmark::DoNotOptimize(n);
            db.commitRetaining();
        },
        [&] {
            benchmark::DoNotOptimize(unten(bareListe(db, heute, 0)));
            db.commitRetaining();
        },
        kZiel);
}

// The first screen of the window's lists (the rest follows on its event loop)
// against the first 60 bare rows.
void ersterBildschirmImWechsel(benchmark::State& state, const char* name, Database& db, const QDate& heute)
{
    {
        Lastschriften::Leser leser(db, heute, QStringLiteral("37040044"), -1, true);
        const auto p = leser.weitere(60);
        const auto r = bareListe(db, heute, 60);
        db.commitRetaining();
        vergleichen(p, r);
    }
    bench::imWechsel(
        state, name,
        [&] {
            Lastschriften::Leser leser(db, heute, QStringLiteral("37040044"), -1, true);
            benchmark::DoNotOptimize(leser.weitere(60).size());
            db.commitRetaining();
        },
        [&] {
            benchmark::DoNotOptimize(bareListe(db, heute, 60).size());
            db.commitRetaining();
        },
        kZiel);
}

// The bank choice bare: the houses' collecting accounts read once, the list's
// positions of today counted per account in one select, the items' texts put
// together for the accounts (or bank codes) with debits.
std::vector<Lastschriften::BankEintrag> bareBankauswahl(Database& db, bool nachBLZ)
{
    std::map<int, int> anzahl;
    {
        // Found per account through the index of the positions that may be listed,
        // as the list finds them.
        Query q(db, QStringLiteral(
                        "select X.BANKNR, count(*) from (select K.NR as BANKNR, B.BNR from BANKEN K join BUCHUNG B on "
                        "  iif(B.LASTERZEUGT is not null and B.OPNR = B.BNR and (B.SPLITNR is not null or B.OPBETRAG <> 0), "
                        "      iif(coalesce(B.LASTBANK, -1) = -1, -B.ONRSOLL, B.LASTBANK), null) = K.NR "
                        "  where K.ART = 0 and B.LASTBANK = K.NR "
                        "  union all "
                        "  select K.NR, B.BNR from BANKEN K join OBJEKTE H on H.LEVBANKNR = K.NR or H.LEVBANKNR2 = K.NR "
                        "  join BUCHUNG B on "
                        "  iif(B.LASTERZEUGT is not null and B.OPNR = B.BNR and (B.SPLITNR is not null or B.OPBETRAG <> 0), "
                        "      iif(coalesce(B.LASTBANK, -1) = -1, -B.ONRSOLL, B.LASTBANK), null) = -H.ONR "
                        "  where K.ART = 0 and coalesce(B.LASTBANK, -1) = -1 "
                        "  and iif(B.KSOLL < 200000, H.LEVBANKNR, coalesce(H.LEVBANKNR2, H.LEVBANKNR)) = K.NR) X "
                        "join BUCHUNG B on B.BNR = X.BNR left join SPLITBUCH S on S.BNR = B.SPLITNR "
                        "where B.LASTERZEUGT is not null and B.KSOLL between 100000 and 299999 "
                        "and B.OPNR = B.BNR and B.OPBETRAG is not null and B.DATUM < :BIS and B.LBNR is null "
                        "and coalesce(S.OPBETRAG, B.OPBETRAG) > 0 group by X.BANKNR"));
        q.bind(QStringLiteral("BIS"), bis(QDate::currentDate()));
        q.exec();
        while (q.next())
            anzahl[q.value(0).toInt()] = q.value(1).toInt();
    }
    Query q(db, QStringLiteral("select K.NR, K.KURZBEZ, K.BEZEICHNUNG, K.KONTO, K.BLZ, K.INHABER from BANKEN K "
                               "where K.ART = 0 and exists (select 1 from OBJBANKEN B where B.BANKNR = K.NR) "
                               "order by K.BLZ, K.KONTO, K.NR"));
    q.exec();
    std::vector<Lastschriften::BankEintrag> out;
    std::map<QString, std::pair<QString, int>> codes; // bank code without blanks -> first name, debits
    while (q.next()) {
        const int nr = q.value(0).toInt();
        const auto it = anzahl.find(nr);
        const int n = it == anzahl.end() ? 0 : it->second;
        if (nachBLZ) {
            const QString blz = getrimmt(q.value(4)).remove(u' ');
            if (blz.isEmpty())
                continue;
            auto c = codes.find(blz);
            if (c == codes.end())
                c = codes.emplace(blz, std::make_pair(getrimmt(q.value(2)), 0)).first;
            c->second.second += n;
        } else if (n > 0) {
            out.push_back({getrimmt(q.value(1)) + QStringLiteral(" - ") + getrimmt(q.value(2)) + QStringLiteral(", Konto ")
                               + getrimmt(q.value(3)) + QStringLiteral(", BLZ ") + getrimmt(q.value(4)) + u' '
                               + getrimmt(q.value(5)),
                           nr, {}});
        }
    }
    for (const auto& [blz, c] : codes)
        if (c.second > 0)
            out.push_back({c.first + QStringLiteral(" (BLZ ") + blz + u')', -1, blz});
    return out;
}

void bankauswahlImWechsel(benchmark::State& state, const char* name, bool nachBLZ)
{
    Database& db = firma().db;
    auto texte = [](const std::vector<Lastschriften::BankEintrag>& e) {
        QStringList t;
        for (const auto& b : e)
            t << QStringLiteral("%1|%2|%3").arg(b.text).arg(b.bankNr).arg(b.blz);
        return t;
    };
    const QStringList p = texte(Lastschriften::bankAuswahl(db, nachBLZ, true, -1));
    const QStringList r = texte(bareBankauswahl(db, nachBLZ));
    db.commitRetaining();
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    state.counters["eintraege"] = double(p.size());
    bench::imWechsel(
        state, name,
        [&] {
            benchmark::DoNotOptimize(Lastschriften::bankAuswahl(db, nachBLZ, true, -1).size());
            db.commitRetaining();
        },
        [&] {
            benchmark::DoNotOptimize(bareBankauswahl(db, nachBLZ).size());
            db.commitRetaining();
        },
        kZiel);
}

}

static void BM_LastschriftenImWechsel(benchmark::State& state)
{
    listeImWechsel(state, "direct debits, 5,000", datenbank(), kHeute);
}
BENCHMARK(BM_LastschriftenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

static void BM_ErsterBildschirmImWechsel(benchmark::State& state)
{
    ersterBildschirmImWechsel(state, "direct debits, 5,000: first screen", datenbank(), kHeute);
}
BENCHMARK(BM_ErsterBildschirmImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

static void BM_FirmaLastschriftenImWechsel(benchmark::State& state)
{
    listeImWechsel(state, "direct debits of the firm", firma().db, firma().heute);
}
BENCHMARK(BM_FirmaLastschriftenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

static void BM_FirmaErsterBildschirmImWechsel(benchmark::State& state)
{
    ersterBildschirmImWechsel(state, "direct debits of the firm: first screen", firma().db, firma().heute);
}
BENCHMARK(BM_FirmaErsterBildschirmImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The bank choice the window fills before its lists: the bank codes, or the
// collecting accounts (100 on the firm), that have debits the list would show.
static void BM_FirmaBankauswahlNachBLZImWechsel(benchmark::State& state)
{
    bankauswahlImWechsel(state, "bank choice by bank code", true);
}
BENCHMARK(BM_FirmaBankauswahlNachBLZImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

static void BM_FirmaBankauswahlNachKontoImWechsel(benchmark::State& state)
{
    bankauswahlImWechsel(state, "bank choice by account", false);
}
BENCHMARK(BM_FirmaBankauswahlNachKontoImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, daten);
}
