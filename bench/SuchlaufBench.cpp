// The search run over 5,000 statement lines of one bank account with 2,000
// stored bank connections of tenants, beside the same search done bare: the
// same reads (bank connections of tenants, owners, contacts and reserve
// accounts, creditor assignments, heating accounts, the bank's row, houses and
// accounts of the bank, its open items by the open-items row rule) by plain
// selects into hashes, every line placed by the payer's bank details or else a
// "//" reference in its purpose, its open item checked (amount and direction),
// and written with the same columns and values by one prepared update. Both are
// undone after each run. Program and reference run in interleaved rounds, in
// turn which goes first; the minimum and the median of each and their ratio are
// printed beside the goal, and so is the reading alone (index, houses, open
// items). Once, outside the timing, the columns both wrote are compared line by
// line; a difference fails the benchmark.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "receivables/Suchlauf.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using namespace domv;

namespace {

constexpr int kZeilen = 5000;
constexpr int kVerbindungen = 2000;
// The search may take this many times the bare one (median and minimum).
constexpr double kZiel = 1.2;

QString blz(int i)
{
    return QString::number(10020000 + i % 50);
}
QString konto(int i)
{
    return QString::number(700000 + i);
}

// One house with its bank, 2,000 tenants with bank details and an open item
// each, and 5,000 lines: most from a tenant's account, some with a reference,
// some unknown.
void fuellen(Database& db)
{
    QString cols, vals;
    for (int i = 1; i <= 99; ++i) {
        cols += QStringLiteral(", GA%1").arg(i);
        vals += QStringLiteral(", 0");
    }
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, BSONST, VERWNR, BELNR%1) values (1, 'Haus', 'Weg 1', 2, 1, 1%2)")
                   .arg(cols, vals));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BLZ, KONTO, KSTAND) values (1, 0, 'Bank', '87052000', '123', 0)"));
    const auto kontoAnlegen = [&](int knr, const QString& kbez, int klasse) {
        Query& k = db.prepared(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                              "values (1, :KNR, :S, :B, :K, 0, 0, 0)"));
        k.bind(QStringLiteral("KNR"), knr);
        k.bind(QStringLiteral("S"), Suchlauf::KNRText(knr));
        k.bind(QStringLiteral("B"), kbez);
        k.bind(QStringLiteral("K"), klasse);
        k.exec();
    };
    kontoAnlegen(1800, QStringLiteral("Bank"), 20);
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
    Query& b = db.prepared(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, BBLZ, BKONTO) values (1, :KNR, :N, :BLZ, :KTO)"));
    Query& op = db.prepared(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
                                           "OPNR, TEXT) values (:B, 1, 1, :K, 60000, '2024-05-01', '2024-05-01', 500, 500, :B, 'Soll')"));
    for (int i = 0; i < kVerbindungen; ++i) {
        const int knr = 100000 + (i + 1) * 10;
        kontoAnlegen(knr, QStringLiteral("Mieter %1").arg(i), 60);
        b.bind(QStringLiteral("KNR"), knr);
        b.bind(QStringLiteral("N"), QStringLiteral("Mieter %1").arg(i));
        b.bind(QStringLiteral("BLZ"), blz(i));
        b.bind(QStringLiteral("KTO"), konto(i));
        b.exec();
        op.bind(QStringLiteral("B"), i + 1);
        op.bind(QStringLiteral("K"), knr);
        op.exec();
    }
    Query& z = db.prepared(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, VERWKONTO, NAMEKUNDE, VZWECK1, GVC, "
                                          "KUNDEBLZ, KUNDEKONTO, GEBUCHT, BKONTOC) values (:NR, 0, '2024-06-01', :BT, 'H', '123', :N, "
                                          ":Z, 166, :BLZ, :KTO, 'N', 1)"));
    for (int i = 0; i < kZeilen; ++i) {
        const int t = i % kVerbindungen;
        const bool bekannt = i % 5 != 4, referenz = i % 10 == 4;
        z.bind(QStringLiteral("NR"), i + 1);
        z.bind(QStringLiteral("BT"), i % 2 ? 500.0 : 480.0);
        z.bind(QStringLiteral("N"), QStringLiteral("Mieter %1").arg(t));
        z.bind(QStringLiteral("Z"), referenz ? QStringLiteral("Miete //001B.%1").arg(Suchlauf::KNRText(100000 + (t + 1) * 10).mid(2))
                                             : QStringLiteral("Miete Juni Wohnung %1").arg(t));
        z.bind(QStringLiteral("BLZ"), bekannt ? QVariant(blz(t)) : QVariant());
        z.bind(QStringLiteral("KTO"), bekannt ? QVariant(konto(t)) : QVariant());
        z.exec();
    }
}

struct Zeilen {
    QList<SuchZeile> zeilen;
    explicit Zeilen(Database& db)
    {
        Query q(db, QStringLiteral("select NR, BETRAG, SH, GVC, KUNDEBLZ, KUNDEKONTO, NAMEKUNDE, VZWECK1, UMSINFO from BAUSZUG940 "
                                   "where BKONTOC = 1 order by NR"));
        q.exec();
        while (q.next())
            zeilen << SuchZeile{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(), q.value(3).toInt(),
                                q.value(4).toString().trimmed(), q.value(5).toString().trimmed(), q.value(6).toString(),
                                q.value(7).toString(), q.value(8).toString()};
    }
};

// A copy of the database for the run, closed before the program ends.
struct Suchdaten {
    QTemporaryDir dir;
    Database db;
    Suchdaten()
    {
        const QString path = dir.path() + QStringLiteral("/suchlauf.fdb");
        QFile::copy(bench::schemaDatabase(QStringLiteral("suchlauf.fdb"), fuellen), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.open(path);
    }
};
Suchdaten* daten = nullptr;

Database& datenbank()
{
    return daten->db;
}

// The columns the search writes, line by line.
QStringList geschrieben(Database& db)
{
    return bench::zeilenAlsText(db, QStringLiteral("select NR, STATUS, ONR, KNR, KNRSTR, KBEZ, TEXT, ART, RUECKBKTO, "
                                                   "BETRAGOPC, OPBNR from BAUSZUG940 order by NR"));
}

// The time of the reads before the first line, per side.
std::vector<double> programmLesen, referenzLesen;

// The whole search: index, houses and open items of the bank, every line
// searched and written.
void programm(Database& db, const Zeilen& z)
{
    QElapsedTimer uhr;
    uhr.start();
    Suchlauf such(db, 1);
    such.BankverbindungenLaden();
    such.bankSetzen(1, -1);
    programmLesen.push_back(uhr.nsecsElapsed() / 1e6);
    for (const SuchZeile& l : z.zeilen)
        such.schreiben(l.nr, such.pruefen(l));
}

// The open items of the bank by the row rule of OFFENE_SOLLSTELLUNGEN: debtor
// (class 60 to 64) or supplier (71) items of the houses that keep the bank or
// collect through it, split items by their SPLITBUCH row, without items drawn
// by a collective; the bank's open collectives.
const char* const kOffenePosten =
    "select case when B.ARTSOLL between 60 and 64 then B.ONRSOLL when B.ARTHABEN between 60 and 64 then B.ONRHABEN "
    "when B.ARTHABEN = 71 then B.ONRSOLL when B.ARTSOLL = 71 then B.ONRHABEN end, "
    "case when B.ARTSOLL between 60 and 64 then B.KSOLL when B.ARTHABEN between 60 and 64 then B.KHABEN "
    "when B.ARTHABEN = 71 then B.KHABEN when B.ARTSOLL = 71 then B.KSOLL end, "
    "B.BNR, coalesce(S.OPBETRAG, B.OPBETRAG) "
    "from (select ONR from OBJBANKEN where BANKNR = 1 union select ONR from OBJEKTE where LEVBANKNR = 1 or LEVBANKNR2 = 1) H "
    "join BUCHUNG B on case when B.OPBETRAG is not null and B.LBNR is null and (B.SPLITNR is null and B.OPBETRAG <> 0 or B.SPLITNR = B.BNR) then "
    "  case when B.ARTSOLL between 60 and 64 then B.ONRSOLL when B.ARTHABEN between 60 and 64 then B.ONRHABEN when B.ARTHABEN = 71 then B.ONRSOLL when B.ARTSOLL = 71 then B.ONRHABEN end "
    "  * cast(100000 as bigint) + datediff(day from date '1900-01-01' to B.DATUM) end "
    "  between H.ONR * cast(100000 as bigint) + datediff(day from date '1900-01-01' to date '1980-01-01') "
    "      and H.ONR * cast(100000 as bigint) + datediff(day from date '1900-01-01' to date '2080-01-01') "
    "left join SPLITBUCH S on S.BNR = B.SPLITNR "
    "where B.SPLITNR is null or S.OPBETRAG <> 0 "
    "union all select ONR, 0, LBNR, OPBETRAG from SLEVBUCH "
    "where BANKNR = 1 and OPBETRAG <> 0 and DATUM between '1980-01-01' and '2080-01-01'";

// The same search bare: the bank connections, the houses and accounts of the
// bank and its open items by plain selects into hashes; then every line placed
// (payer's bank details, else a "//" reference to house and account in its
// purpose), its account's open item checked (one item: 1 when amount and
// direction fit, else 111 or 999), and written with the columns the search
// writes, by one prepared update.
void referenz(Database& db, const Zeilen& z)
{
    QElapsedTimer uhr;
    uhr.start();
    QHash<QString, QStringList> index;
    const auto eintragen = [&](Query& q, int blz, const QString& ziel) {
        for (int i : {blz, blz + 2})
            if (!q.value(i).isNull() && !q.value(i + 1).isNull())
                index[q.value(i).toString().trimmed() + u'/' + q.value(i + 1).toString().trimmed()] << ziel;
    };
    Query b(db, QStringLiteral("select BEWOHNER.ONR, KNR, BBLZ, BKONTO, BBIC, BIBAN from BEWOHNER, OBJEKTE "
                               "where BEWOHNER.ONR = OBJEKTE.ONR and BSONST <> 1 and BBLZ is not null and BKONTO is not null"));
    b.exec();
    while (b.next())
        eintragen(b, 2, QStringLiteral("B%1/%2").arg(b.value(0).toInt()).arg(b.value(1).toInt()));
    Query e(db, QStringLiteral("select EIGENTUEMER.EIGNR, OBJEKTE.ONR, KNR, EBLZ, EKONTO, EBIC, EIBAN "
                               "from EIGENTUEMER, EIGADR, OBJEKTE where EIGENTUEMER.EIGNR is not null and EIGENTUEMER.ONR = OBJEKTE.ONR "
                               "and BSONST <> 0 and EBLZ is not null and EKONTO is not null and EIGENTUEMER.EIGNR = EIGADR.EIGNR"));
    e.exec();
    while (e.next())
        eintragen(e, 3, QStringLiteral("E%1/%2/EIGNR%3").arg(e.value(1).toInt()).arg(e.value(2).toInt()).arg(e.value(0).toInt()));
    Query l(db, QStringLiteral("select LIEFKNR, BLZ, KONTO, BIC, IBAN from LIEFERAN where LIEFKNR is not null"));
    l.exec();
    while (l.next())
        eintragen(l, 1, QStringLiteral("L%1").arg(l.value(0).toInt()));
    Query r(db, QStringLiteral("select NR, ONR, KNR, BLZ, KONTO, BIC, IBAN from RUECKBKT"));
    r.exec();
    while (r.next())
        eintragen(r, 3, QStringLiteral("R%1").arg(r.value(0).toInt()));
    QHash<int, QList<QPair<int, int>>> zuordnungen;
    Query zu(db, QStringLiteral("select LIEFKNR, ONR, KNR from LIEFONRKNR where LIEFKNR is not null"));
    zu.exec();
    while (zu.next())
        zuordnungen[zu.value(0).toInt()] << qMakePair(zu.value(1).toInt(), zu.value(2).toInt());
    QSet<qint64> heizkonten;
    Query hz(db, QStringLiteral("select ONR, KNR from KONTEN where BHEIZ = 'J'"));
    hz.exec();
    while (hz.next())
        heizkonten.insert(qint64(hz.value(0).toInt()) * 1000000 + hz.value(1).toInt());
    QSet<int> haeuser;
    Query h(db, QStringLiteral("select ONR from OBJBANKEN where BANKNR = 1"));
    h.exec();
    while (h.next())
        haeuser.insert(h.value(0).toInt());
    Query bank(db, QStringLiteral("select ONLGEBONR, ONLGEBKNR, ONLKASSE from BANKEN where NR = 1"));
    bank.exec();
    QVariantList bankwerte;
    if (bank.next())
        bankwerte << bank.value(0) << bank.value(1) << bank.value(2);
    benchmark::DoNotOptimize(bankwerte.data());
    QHash<qint64, QPair<QString, int>> konten;
    Query k(db, QStringLiteral("select ONR, KNR, KBEZ, KKLASSE from KONTEN where ONR = 0 or ONR in "
                               "(select ONR from OBJBANKEN where BANKNR = 1)"));
    k.exec();
    while (k.next())
        konten.insert(qint64(k.value(0).toInt()) * 1000000 + k.value(1).toInt(), {k.value(2).toString().trimmed(), k.value(3).toInt()});
    struct Posten {
        int onr, bnr, n;
        double betrag;
    };
    QHash<int, Posten> offen; // by account
    Query o(db, QString::fromLatin1(kOffenePosten));
    o.exec();
    while (o.next()) {
        Posten& p = offen[o.value(1).toInt()];
        p = {o.value(0).toInt(), o.value(2).toInt(), p.n + 1, p.betrag + o.value(3).toDouble()};
    }
    referenzLesen.push_back(uhr.nsecsElapsed() / 1e6);
    Query& u = db.prepared(QStringLiteral("update BAUSZUG940 set STATUS = :S, ONR = :O, KNR = :K, KNRSTR = :KS, KBEZ = :KB, "
                                          "TEXT = null, ART = :A, RUECKBKTO = null, BETRAGOPC = :BO, OPBNR = coalesce(:OB, OPBNR) "
                                          "where NR = :NR"));
    for (const SuchZeile& l : z.zeilen) {
        QPair<int, int> ziel{0, 0};
        const auto treffer = index.constFind(l.kundeBlz + u'/' + l.kundeKonto);
        if (treffer != index.cend() && treffer->size() == 1 && treffer->first().startsWith(u'B')) {
            const QString& t = treffer->first();
            const int onr = t.mid(1, t.indexOf(u'/') - 1).toInt();
            if (haeuser.contains(onr))
                ziel = {onr, t.mid(t.indexOf(u'/') + 1).toInt()};
        }
        if (ziel.second == 0)
            if (const qsizetype pos = l.vzweck.indexOf(QStringLiteral("//")); pos >= 0 && l.vzweck.size() >= pos + 13) {
                // "//" house in three digits, account as "B.001.00"
                const int onr = l.vzweck.mid(pos + 2, 3).toInt();
                const QString kt = l.vzweck.mid(pos + 5, 8);
                const int knr = (kt[0] == u'B' ? 100000 : 200000) + kt.mid(2, 3).toInt() * 100 + kt.mid(6, 2).toInt();
                if (haeuser.contains(onr) && konten.contains(qint64(onr) * 1000000 + knr))
                    ziel = {onr, knr};
            }
        const bool gefunden = ziel.second != 0;
        const auto konto = konten.value(qint64(ziel.first) * 1000000 + ziel.second);
        int status = 8888;
        QVariant betragOp, opBnr;
        if (gefunden) {
            const auto p = offen.constFind(ziel.second);
            if (p == offen.cend() || p->onr != ziel.first) {
                status = 999;
            } else if (p->n == 1) {
                betragOp = p->betrag;
                opBnr = p->bnr;
                if (std::fabs(std::fabs(l.betrag) - std::fabs(p->betrag)) >= 0.001)
                    status = 111;
                else if ((p->betrag >= 0) == (l.sh == QLatin1String("H")))
                    status = 1;
                else {
                    status = 999;
                    opBnr = QVariant();
                }
            } else {
                status = 111;
                betragOp = p->betrag;
            }
        }
        u.bind(QStringLiteral("S"), status);
        u.bind(QStringLiteral("O"), gefunden ? QVariant(ziel.first) : QVariant());
        u.bind(QStringLiteral("K"), gefunden ? QVariant(ziel.second) : QVariant());
        u.bind(QStringLiteral("KS"), gefunden ? QVariant(Suchlauf::KNRText(ziel.second)) : QVariant());
        u.bind(QStringLiteral("KB"), gefunden ? QVariant(konto.first.left(40)) : QVariant());
        u.bind(QStringLiteral("A"), gefunden ? QVariant(konto.second) : QVariant());
        u.bind(QStringLiteral("BO"), betragOp);
        u.bind(QStringLiteral("OB"), opBnr);
        u.bind(QStringLiteral("NR"), l.nr);
        u.exec();
    }
}

}

// Program and reference in interleaved rounds, each undone after its run outside the timing.
static void BM_SuchlaufImWechsel(benchmark::State& state)
{
    Database& db = datenbank();
    const Zeilen z(db);
    // once, outside the timing: both write the same lines
    programm(db, z);
    const QStringList programmZeilen = geschrieben(db);
    db.rollbackRetaining();
    referenz(db, z);
    const QStringList referenzZeilen = geschrieben(db);
    db.rollbackRetaining();
    QString unterschied = programmZeilen.size() != kZeilen
                              ? QStringLiteral("%1 lines instead of %2").arg(programmZeilen.size()).arg(kZeilen)
                              : bench::ersterUnterschied(programmZeilen, referenzZeilen);
    if (!unterschied.isEmpty())
        bench::verschiedeneErgebnisse(unterschied);
    programmLesen.clear();
    referenzLesen.clear();
    bench::imWechsel(
        state, "statement search of 5,000 lines",
        [&] { programm(db, z); }, [&] { referenz(db, z); }, kZiel, {}, [&] { db.rollbackRetaining(); });
    if (programmLesen.empty())
        return;
    const double pMin = *std::min_element(programmLesen.begin(), programmLesen.end()),
                 rMin = *std::min_element(referenzLesen.begin(), referenzLesen.end());
    const double pMed = bench::median(programmLesen), rMed = bench::median(referenzLesen);
    state.counters["lesen_programm_median_ms"] = pMed;
    state.counters["lesen_referenz_median_ms"] = rMed;
    std::printf("statement search, reading before the first line: program min %.1f ms, median %.1f ms; "
                "reference min %.1f ms, median %.1f ms; ratio min %.2fx, median %.2fx\n",
                pMin, pMed, rMin, rMed, pMin / rMin, pMed / rMed);
    std::fflush(stdout);
    state.SetItemsProcessed(state.iterations() * kZeilen);
    state.counters["compared"] = 1;
}
BENCHMARK(BM_SuchlaufImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, daten);
}
