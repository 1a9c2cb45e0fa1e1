// The search run over 5,000 statement lines of one bank account with 2,000
// stored bank connections of tenants, beside the same search done bare in the
// same run: the same reads (bank connections, houses and accounts of the bank,
// its open items) by plain selects into hashes, every line placed by the
// payer's bank details or else a "//" reference in its purpose, its open item
// checked (amount and direction), and written with the same columns and values
// by one prepared update. Once, outside the timing, the columns both wrote are
// compared line by line; a difference fails the benchmark.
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
#include <cmath>
#include <memory>
#include <optional>

using namespace domv;

namespace {

constexpr int kZeilen = 5000;
constexpr int kVerbindungen = 2000;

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

}

// The columns the search writes, line by line.
QStringList geschrieben(Database& db)
{
    return bench::zeilenAlsText(db, QStringLiteral("select NR, STATUS, ONR, KNR, KNRSTR, KBEZ, TEXT, ART, RUECKBKTO, "
                                                   "BETRAGOPC, OPBNR from BAUSZUG940 order by NR"));
}

std::optional<QStringList> programmZeilen, referenzZeilen;

// The second side to finish compares with the first; empty when equal.
QString vergleichen()
{
    if (!programmZeilen || !referenzZeilen)
        return {};
    if (programmZeilen->size() != kZeilen)
        return QStringLiteral("%1 lines instead of %2").arg(programmZeilen->size()).arg(kZeilen);
    return bench::ersterUnterschied(*programmZeilen, *referenzZeilen);
}

void ergebnisMelden(benchmark::State& state)
{
    const QString unterschied = vergleichen();
    if (!unterschied.isEmpty())
        bench::verschiedeneErgebnisse(unterschied);
    state.counters["compared"] = programmZeilen && referenzZeilen;
}

// The whole search: index, houses and open items of the bank, every line
// searched and written; undone after each round.
static void BM_Suchlauf(benchmark::State& state)
{
    Database& db = datenbank();
    const Zeilen z(db);
    QMap<int, int> status;
    double lesen = 0;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        Suchlauf such(db, 1);
        such.BankverbindungenLaden();
        such.bankSetzen(1, -1);
        lesen += uhr.nsecsElapsed() / 1e6;
        for (const SuchZeile& l : z.zeilen) {
            const SuchErgebnis e = such.pruefen(l);
            such.schreiben(l.nr, e);
            ++status[e.status];
        }
        state.PauseTiming();
        if (!programmZeilen)
            programmZeilen = geschrieben(db);
        db.rollbackRetaining();
        state.ResumeTiming();
    }
    // the index, the houses and the open items of the bank, read once per run
    state.counters["lesen_ms"] = lesen / state.iterations();
    for (auto it = status.cbegin(); it != status.cend(); ++it)
        state.counters[QStringLiteral("status%1").arg(it.key()).toStdString()] = double(it.value()) / state.iterations();
    state.SetItemsProcessed(state.iterations() * kZeilen);
    ergebnisMelden(state);
}
BENCHMARK(BM_Suchlauf)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

// The same search bare: the tenants' bank connections, the houses and accounts
// of the bank and its open items by plain selects into hashes; then every line
// placed (payer's bank details, else a "//" reference to house and account in
// its purpose), its account's open item checked (one item: 1 when amount and
// direction fit, else 111 or 999), and written with the columns the search
// writes, by one prepared update.
static void BM_BareSuchlauf(benchmark::State& state)
{
    Database& db = datenbank();
    const Zeilen z(db);
    double lesen = 0;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        QHash<QString, QList<QPair<int, int>>> index;
        Query b(db, QStringLiteral("select BEWOHNER.ONR, KNR, BBLZ, BKONTO, BBIC, BIBAN from BEWOHNER, OBJEKTE "
                                   "where BEWOHNER.ONR = OBJEKTE.ONR and BSONST <> 1 and BBLZ is not null and BKONTO is not null"));
        b.exec();
        while (b.next()) {
            const QPair<int, int> ziel{b.value(0).toInt(), b.value(1).toInt()};
            index[b.value(2).toString().trimmed() + u'/' + b.value(3).toString().trimmed()] << ziel;
            if (!b.value(4).isNull())
                index[b.value(4).toString().trimmed() + u'/' + b.value(5).toString().trimmed()] << ziel;
        }
        QSet<int> haeuser;
        Query h(db, QStringLiteral("select ONR from OBJBANKEN where BANKNR = 1"));
        h.exec();
        while (h.next())
            haeuser.insert(h.value(0).toInt());
        QHash<qint64, QPair<QString, int>> konten;
        Query k(db, QStringLiteral("select ONR, KNR, KBEZ, KKLASSE from KONTEN where ONR = 0 or ONR in "
                                   "(select ONR from OBJBANKEN where BANKNR = 1)"));
        k.exec();
        while (k.next())
            konten.insert(qint64(k.value(0).toInt()) * 1000000 + k.value(1).toInt(),
                          {k.value(2).toString().trimmed(), k.value(3).toInt()});
        struct Posten {
            int onr, bnr, n;
            double betrag;
        };
        QHash<int, Posten> offen; // by account
        Query o(db, QStringLiteral("select B.ONRSOLL, B.KSOLL, B.BNR, B.OPBETRAG from OBJBANKEN O join BUCHUNG B on B.ONRSOLL = O.ONR "
                                   "where O.BANKNR = 1 and B.OPBETRAG <> 0"));
        o.exec();
        while (o.next()) {
            Posten& p = offen[o.value(1).toInt()];
            p = {o.value(0).toInt(), o.value(2).toInt(), p.n + 1, p.betrag + o.value(3).toDouble()};
        }
        lesen += uhr.nsecsElapsed() / 1e6;
        Query& u = db.prepared(QStringLiteral("update BAUSZUG940 set STATUS = :S, ONR = :O, KNR = :K, KNRSTR = :KS, KBEZ = :KB, "
                                              "TEXT = null, ART = :A, RUECKBKTO = null, BETRAGOPC = :BO, OPBNR = coalesce(:OB, OPBNR) "
                                              "where NR = :NR"));
        for (const SuchZeile& l : z.zeilen) {
            QPair<int, int> ziel{0, 0};
            const auto treffer = index.constFind(l.kundeBlz + u'/' + l.kundeKonto);
            if (treffer != index.cend() && treffer->size() == 1 && haeuser.contains(treffer->first().first)) {
                ziel = treffer->first();
            } else if (const qsizetype pos = l.vzweck.indexOf(QStringLiteral("//")); pos >= 0 && l.vzweck.size() >= pos + 13) {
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
        state.PauseTiming();
        if (!referenzZeilen)
            referenzZeilen = geschrieben(db);
        db.rollbackRetaining();
        state.ResumeTiming();
    }
    state.counters["lesen_ms"] = lesen / state.iterations();
    state.SetItemsProcessed(state.iterations() * kZeilen);
    ergebnisMelden(state);
}
BENCHMARK(BM_BareSuchlauf)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, daten);
}
