// The year-end closing of one year on a firm of 500 houses with 1,000,000
// bookings, most debit positions up to the year settled, payment parts of every
// third tenant's payment and two stock accounts per house (deletions,
// carry-forwards of banks and stock accounts, recomputation of the stored
// balances, one commit), beside a bare run that does the same work with plain
// statements in the same run: it reads the balances of the stock accounts and
// banks before and after the deletions, deletes the same settled items,
// collectives and plain bookings with their payment parts and the split heads
// left without parts, writes the same carry-forward rows through one prepared
// INSERT, recomputes the stored balances with grouped sums (one MERGE per
// table), deletes the year's debit marks and commits once, with the balance
// trigger held off as the closing holds it. Interleaved rounds, each side
// starting from a fresh copy of the database; both sides must leave the same
// rows (the bookings, payment parts, split heads, stored balances, collectives
// and marks), which are compared once before the rounds (a difference ends the
// program).
#include "accounting/Buchungsschnittstelle.h"
#include "accounting/Jahresabschluss.h"
#include "bench/support/BareKontostaende.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ProgrammKopie.h"
#include "bench/support/Runde.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace domv;

namespace {

const QString& firma()
{
    static const QString datei = bench::firmDatabase(bench::wholeDatabaseRunSize());
    return datei;
}

// The year closed: the fifth of the ten years of bookings.
int jahr()
{
    return bench::wholeDatabaseRunSize().lastDay.year() - 5;
}

// A fresh copy whose settlement periods lie after the year, with the carry-forward
// account; its pages read once so that both benchmarks meet a warm cache.
std::unique_ptr<bench::ProgrammKopie> kopie()
{
    auto k = std::make_unique<bench::ProgrammKopie>(firma());
    Database& db = k->db();
    db.execute(QStringLiteral("update OBJEKTE set BKVON = :V, BKBIS = :B, HKVON = null, HKBIS = null where ONR > 0"),
               {{QStringLiteral("V"), QDate(jahr() + 20, 1, 1)}, {QStringLiteral("B"), QDate(jahr() + 20, 12, 31)}});
    db.execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (0, 98000, '98000', 'Saldovortrag', 30, 0, 0, 0) matching (ONR, KNR)"));
    // Nine of ten debit positions up to the year are settled, so that the closing
    // deletes them item by item; every house has a class 22 and a class 27 account
    // with a booking of the year.
    db.execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = 0 where KHABEN in (60000, 60100) and DATUM <= :E "
                              "and mod(BNR, 10) <> 0"),
               {{QStringLiteral("E"), QDate(jahr(), 12, 31)}});
    for (const auto& [knr, klasse] : {std::pair{2200, 22}, std::pair{2700, 27}}) {
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                  "select ONR, :K, :K2, 'Bestand', :KL, 0, 0, 0 from OBJEKTE where ONR > 0"),
                   {{QStringLiteral("K"), knr}, {QStringLiteral("K2"), QString::number(knr)}, {QStringLiteral("KL"), klasse}});
        db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT) "
                                  "select next value for BUCHUNG_BNR_GEN, ONR, ONR, :K, 1000, :D, :D2, 100 + ONR, 'Bestand' "
                                  "from OBJEKTE where ONR > 0"),
                   {{QStringLiteral("K"), knr}, {QStringLiteral("D"), QDate(jahr(), 6, 1)}, {QStringLiteral("D2"), QDate(jahr(), 6, 1)}});
    }
    // A tenant's payment may be split over its items: every third carries a part.
    db.execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG, ARTOP) select BNR, BNR, KHABEN, BETRAG, 60 from BUCHUNG "
                              "where BANKNRSOLL is not null and KHABEN >= 100000 and mod(BNR, 3) = 0"));
    db.commitRetaining();
    db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    db.scalar(QStringLiteral("select count(*) from BUCHZAHL"));
    return k;
}

// What a closing leaves: every booking with all its columns, the payment parts,
// the split heads, the stored balances of accounts and banks, the collectives
// and the debit marks.
using Stand = bench::Zeilenstand;

Stand standLesen(Database& db)
{
    return bench::zeilenstand(db, {QStringLiteral("BUCHUNG"), QStringLiteral("BUCHZAHL"), QStringLiteral("SPLITBUCH"),
                                   QStringLiteral("KONTEN"), QStringLiteral("BANKEN"), QStringLiteral("SLEVBUCH"),
                                   QStringLiteral("SOLLGEST")});
}

// The closing's checks (run before it, untimed; their time goes to a counter).
double pruefenSekunden = 0.0;

void programmPruefen(Database& db)
{
    QElapsedTimer uhr;
    uhr.start();
    const auto v = Jahresabschluss(db, Buchungsschnittstelle::fuer(db)).pruefen(jahr());
    pruefenSekunden = double(uhr.elapsed()) / 1000.0;
    if (v.verweigert())
        throw DbError(v.meldung);
}

void programmLaufen(Database& db)
{
    const auto e = Jahresabschluss(db, Buchungsschnittstelle::fuer(db)).durchfuehren(jahr());
    if (!e.ok)
        throw DbError(e.meldungen.join(u'|'));
}

std::vector<int> zahlen(Database& db, const char* sql, const SqlParams& p = {})
{
    std::vector<int> out;
    Query q(db, QString::fromLatin1(sql));
    q.bind(p);
    q.exec();
    while (q.next())
        out.push_back(q.value(0).toInt());
    return out;
}

// Debits minus credits of each bank before the date, in one pass.
std::map<int, double> banksalden(Database& db, const QDate& bis)
{
    Query q(db, QStringLiteral("select X.NR, sum(X.BETRAG) from (select BANKNRSOLL as NR, BETRAG from BUCHUNG "
                               "where BANKNRSOLL is not null and DATUM < :D1 union all select BANKNRHABEN, -BETRAG from BUCHUNG "
                               "where BANKNRHABEN is not null and DATUM < :D2) X group by X.NR"));
    q.bind({{QStringLiteral("D1"), bis}, {QStringLiteral("D2"), bis}});
    q.exec();
    std::map<int, double> out;
    while (q.next())
        out[q.value(0).toInt()] = q.value(1).toDouble();
    return out;
}

// Debits minus credits of each stock account (classes 22 to 27) before the date, in one select.
std::vector<std::tuple<int, int, double>> bestandssalden(Database& db, const QDate& bis)
{
    Query q(db, QStringLiteral("select K.ONR, K.KNR, "
                               "coalesce((select sum(iif(B.DATUM < :D1, B.BETRAG, 0)) from BUCHUNG B where B.ONRSOLL = K.ONR "
                               "and B.KSOLL = K.KNR), 0) - coalesce((select sum(iif(B.DATUM < :D2, B.BETRAG, 0)) from BUCHUNG B "
                               "where B.ONRHABEN = K.ONR and B.KHABEN = K.KNR), 0) "
                               "from KONTEN K where K.KKLASSE between 22 and 27 order by K.ONR, K.KNR"));
    q.bind({{QStringLiteral("D1"), bis}, {QStringLiteral("D2"), bis}});
    q.exec();
    std::vector<std::tuple<int, int, double>> out;
    while (q.next())
        out.emplace_back(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble());
    return out;
}

// The same closing with plain statements.
void referenzLaufen(Database& db)
{
    const QDate ende(jahr(), 12, 31);
    const QDate neujahr(jahr() + 1, 1, 1);
    const SqlParams ab{{QStringLiteral("NJ"), neujahr}, {QStringLiteral("NJ2"), neujahr}};
    db.scalar(QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND', '1') from RDB$DATABASE"));
    UnitOfWork uow(db);
    const auto bestandVorher = bestandssalden(db, neujahr);
    const auto bankenVorher = banksalden(db, neujahr);

    // Settled items that do not touch the following year.
    const std::vector<int> behalten = zahlen(db, "select distinct OPNR from BUCHUNG where LBNR is null and OPNR is not null "
                                                 "and (DATUM >= :NJ or WDATUM >= :NJ2)", ab);
    const std::set<int> bleibt(behalten.begin(), behalten.end());
    // Payment parts of a key's bookings, found through the bookings.
    Query teileQ(db, QStringLiteral("select b.BNR from BUCHUNG b where b.OPNR = :NR and exists (select 1 from BUCHZAHL z "
                                    "where z.BNR = b.BNR)"));
    Query teileL(db, QStringLiteral("select b.BNR from BUCHUNG b where b.LBNR = :NR and exists (select 1 from BUCHZAHL z "
                                    "where z.BNR = b.BNR)"));
    Query teilWeg(db, QStringLiteral("delete from BUCHZAHL where BNR = :BNR"));
    auto teileLoeschen = [&](Query& q, int nr) {
        q.bind(QStringLiteral("NR"), nr);
        q.exec();
        std::vector<int> bnrs;
        while (q.next())
            bnrs.push_back(q.value(0).toInt());
        q.close();
        for (int bnr : bnrs) {
            teilWeg.bind(QStringLiteral("BNR"), bnr);
            teilWeg.exec();
        }
    };
    Query weg(db, QStringLiteral("delete from BUCHUNG where OPNR = :OPNR"));
    for (int opnr : zahlen(db, "select OPNR from BUCHUNG where LBNR is null and OPNR is not null group by OPNR "
                               "having sum(coalesce(OPBETRAG, 0)) = 0 order by OPNR"))
        if (!bleibt.count(opnr)) {
            teileLoeschen(teileQ, opnr);
            weg.bind(QStringLiteral("OPNR"), opnr);
            weg.exec();
        }

    // Collectives (grouped by their item) none of whose numbers a booking of the following year carries.
    std::map<QString, std::vector<int>> sammler;
    {
        Query q(db, QStringLiteral("select LBNR, OPNR from SLEVBUCH order by OPNR, LBNR"));
        q.exec();
        while (q.next())
            sammler[q.isNull(1) ? QStringLiteral("L") + q.value(0).toString() : q.value(1).toString()].push_back(q.value(0).toInt());
    }
    const std::vector<int> lbnrNeu = zahlen(db, "select distinct LBNR from BUCHUNG where LBNR is not null "
                                                "and (DATUM >= :NJ or WDATUM >= :NJ2)", ab);
    const std::set<int> lbnrBleibt(lbnrNeu.begin(), lbnrNeu.end());
    Query wegB(db, QStringLiteral("delete from BUCHUNG where LBNR = :LBNR"));
    Query wegS(db, QStringLiteral("delete from SLEVBUCH where LBNR = :LBNR"));
    for (const auto& [schluessel, lbnrs] : sammler) {
        bool halten = false;
        for (int l : lbnrs)
            halten = halten || lbnrBleibt.count(l);
        if (halten)
            continue;
        for (int l : lbnrs) {
            teileLoeschen(teileL, l);
            wegB.bind(QStringLiteral("LBNR"), l);
            wegB.exec();
        }
        for (int l : lbnrs) {
            wegS.bind(QStringLiteral("LBNR"), l);
            wegS.exec();
        }
    }
    const SqlParams bisEnde{{QStringLiteral("ENDE"), ende}, {QStringLiteral("ENDE2"), ende}};
    db.execute(QStringLiteral("delete from BUCHZAHL where BNR in (select BNR from BUCHUNG where OPNR is null and DATUM <= :ENDE "
                              "and coalesce(WDATUM, DATUM) <= :ENDE2)"),
               bisEnde);
    db.execute(QStringLiteral("delete from BUCHUNG where OPNR is null and DATUM <= :ENDE and coalesce(WDATUM, DATUM) <= :ENDE2"), bisEnde);
    db.execute(QStringLiteral("delete from SPLITBUCH s where not exists (select 1 from BUCHUNG b where b.SPLITNR = s.BNR)"));

    // Carry-forwards against 98000 on 31 December: banks once, in their first house, then the stock accounts.
    Query eb(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT, "
                                "KAUSZUGNR, KAUSZUGBLATT, BANKNRSOLL, BRENNSTMENGE, NICHTUMLEGEN, GN) values (next value for "
                                "BUCHUNG_BNR_GEN, :ONR, 0, :KNR, 98000, :D, :WD, :BETRAG, 0, 'EB-Wert', 0, 0, :BANK, 0, 'N', 0)"));
    auto vortrag = [&](int onr, int knr, const QVariant& bank, double betrag) {
        eb.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("D"), ende}, {QStringLiteral("WD"), ende},
                 {QStringLiteral("BETRAG"), betrag}, {QStringLiteral("BANK"), bank}});
        eb.exec();
    };
    std::map<int, double> bankenNachher = banksalden(db, neujahr);
    {
        Query q(db, QStringLiteral("select o.ONR, o.KNR, o.BANKNR from OBJBANKEN o join BANKEN n on n.NR = o.BANKNR order by o.ONR, o.KNR"));
        q.exec();
        std::vector<std::tuple<int, int, int>> zeilen;
        while (q.next())
            zeilen.emplace_back(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt());
        q.close();
        std::map<int, double> vorher = bankenVorher;
        for (const auto& [onr, knr, bank] : zeilen) {
            const double diff = Money::Round2(vorher[bank] - bankenNachher[bank]);
            if (diff != 0.0) {
                vortrag(onr, knr, bank, diff);
                bankenNachher[bank] += diff;
            }
        }
    }
    const auto bestandNachher = bestandssalden(db, neujahr);
    for (size_t i = 0; i < bestandVorher.size(); ++i) {
        const auto& [onr, knr, saldo] = bestandVorher[i];
        const double diff = Money::Round2(saldo - std::get<2>(bestandNachher[i]));
        if (diff != 0.0)
            vortrag(onr, knr, QVariant(), diff);
    }

    bench::kontostaendeNeuBerechnen(db);
    db.execute(QStringLiteral("delete from SOLLGEST where JAHR <= :JAHR"), {{QStringLiteral("JAHR"), jahr()}});
    uow.commit();
    db.scalar(QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND', NULL) from RDB$DATABASE"));
}

void BM_JahresabschlussImWechsel(benchmark::State& state)
{
    bench::imWechselAufKopien<bench::ProgrammKopie, Stand>(state, "BM_JahresabschlussImWechsel", kopie, programmLaufen, referenzLaufen,
                                                           standLesen, 1.2, programmPruefen);
    state.counters["check_s"] = pruefenSekunden;
}

}

// A run takes tens of seconds.
BENCHMARK(BM_JahresabschlussImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
