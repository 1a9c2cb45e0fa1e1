// "Kontostände aktualisieren" (the 44 data repairs, each its own unit of work,
// and the recomputation of the stored balances of all houses) on a firm of 500
// houses with 1,000,000 bookings, beside a bare run that does the same work in
// the same run: the same repair statements with a commit after each repair, the
// account names of tenants and owners written where they differ (one select, one
// prepared UPDATE), the reserve positions by one prepared UPDATE per position,
// and the balances recomputed with grouped sums merged into the rows (one MERGE
// per table). Interleaved rounds, each side starting from a fresh copy of the
// database; both sides must leave the same rows in every table a repair or the
// recomputation writes, which are compared once before the rounds.
#include "accounting/KontostaendeAktualisieren.h"
#include "bench/support/BareKontostaende.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ProgrammKopie.h"
#include "bench/support/Runde.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace domv;

namespace {

const QString& firma()
{
    static const QString datei = bench::firmDatabase(bench::wholeDatabaseRunSize());
    return datei;
}

// A fresh copy, its pages read once so that both benchmarks meet a warm cache.
std::unique_ptr<bench::ProgrammKopie> kopie()
{
    auto k = std::make_unique<bench::ProgrammKopie>(firma());
    k->db().scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    return k;
}

// The tables a repair or the recomputation writes.
bench::Zeilenstand standLesen(Database& db)
{
    QStringList tabellen;
    for (const char* t : {"BUCHUNG", "KONTEN", "BANKEN", "BUCHZAHL", "EIGADR", "BEWOHNER", "OBJEKTE", "VORAUSZ", "STAMMKTO",
                          "BUSCHLU", "EUSCHLU", "MUSTERKR", "ONLBBLZ", "ARCHIV_TREE"})
        tabellen << QString::fromLatin1(t);
    return bench::zeilenstand(db, tabellen);
}

void programmLaufen(Database& db)
{
    const auto e = KontostaendeAktualisieren(db, nullptr, 1).ausfuehren(-1);
    if (!e.ok)
        throw DbError(e.meldung);
}

// The repairs that are plain statements, by number (the others below).
const std::vector<std::pair<int, std::vector<const char*>>>& reparaturen()
{
    static const std::vector<std::pair<int, std::vector<const char*>>> r = {
        {1, {"update EIGADR set EVNAME = '' where EVNAME is null", "update EIGADR set ENAME = '' where ENAME is null",
             "update EIGADR set EVNAME2 = '' where EVNAME2 is null", "update EIGADR set ENAME2 = '' where ENAME2 is null",
             "update BEWOHNER set BVNAME = '' where BVNAME is null", "update BEWOHNER set BNAME = '' where BNAME is null",
             "update BEWOHNER set BVNAME2 = '' where BVNAME2 is null", "update BEWOHNER set BNAME2 = '' where BNAME2 is null",
             "update BUCHUNG set ZZDATUM = DATUM where ZZDATUM > DATUM + 1825"}},
        {2, {"update KONTEN set EA = 6 where KKLASSE in (60, 62, 64) and EA is distinct from 6"}},
        {3, {"update KONTEN set EA = 2 where KKLASSE = 19 and EA is distinct from 2"}},
        {4, {"update KONTEN set KUSCHLNR1 = -1, KUSCHLNR2 = -1 where KKSTNR = 3 and (KUSCHLNR1 is distinct from -1 or KUSCHLNR2 "
             "is distinct from -1)"}},
        {5, {"update KONTEN set KKLASSE = 24 where KKLASSE = 30 and ONR <> 0"}},
        {6, {"update BUSCHLU set ART = 2 where NR in (2, 48, 49) and ART is distinct from 2",
             "update EUSCHLU set ART = 2 where NR in (51, 98, 99) and ART is distinct from 2"}},
        {7, {"update BUCHUNG set ARTOP = 10, KNROP = 60000, MWSTOP = MWST where ARTSOLL = 60 and ARTHABEN = 20 and ARTOP is null"}},
        {8, {"update BUCHUNG set ARTOP = 10, KNROP = 60000, MWSTOP = MWST where ARTSOLL = 20 and ARTHABEN = 60 and ARTOP is null"}},
        {9, {"update BUCHUNG set KNROP = null where OPNR = BNR and KNROP is not null"}},
        {11, {"update KONTEN set ENR = cast(substring(cast(KNR as varchar(12)) from 2 for 3) as integer) where KNR > 100000 "
              "and ENR is null"}},
        {12, {"update BUCHUNG b set KSOLL = (select first 1 o.KNR from OBJBANKEN o where o.ONR = b.ONRSOLL and o.BANKNR = b.BANKNRSOLL) "
              "where b.BANKNRSOLL is not null and exists (select 1 from OBJBANKEN o where o.ONR = b.ONRSOLL and o.BANKNR = b.BANKNRSOLL "
              "and o.KNR is not null and o.KNR is distinct from b.KSOLL)"}},
        {13, {"update BUCHUNG b set KHABEN = (select first 1 o.KNR from OBJBANKEN o where o.ONR = b.ONRHABEN and o.BANKNR = b.BANKNRHABEN) "
              "where b.BANKNRHABEN is not null and exists (select 1 from OBJBANKEN o where o.ONR = b.ONRHABEN "
              "and o.BANKNR = b.BANKNRHABEN and o.KNR is not null and o.KNR is distinct from b.KHABEN)"}},
        {14, {"update BUCHUNG set OPBETRAG = null where ARTSOLL = 20 and ARTHABEN between 60 and 64 and OPBETRAG = 0",
              "update KONTEN set BHEIZ = 'N' where BHEIZ = 'J' and ONR in (select ONR from OBJEKTE where HEIZEXTERN = 'J')"}},
        {15, {"update STAMMKTO set DATEVKNR = null where DATEVKNR = 0"}},
        {16, {"delete from VORAUSZ where KNR is null"}},
        {17, {"update OBJEKTE set EIGNR = -1 where EIGNR is null"}},
        {18, {"update OBJEKTE set VERWNR = null where ONR = 0 and VERWNR is not null"}},
        {19, {"update KONTEN set KNRSTR = lpad(cast(KNR as varchar(5)), 5, '0') where KNR between 0 and 9999 "
              "and char_length(trim(coalesce(KNRSTR, ''))) < 5"}},
        {21, {"update KONTEN set BHEIZ = 'N' where BHEIZ is null"}},
        {24, {"update KONTEN set KUSCHLPROZ2 = 0 where KUSCHLPROZ1 = 10000 and KUSCHLPROZ2 = 10000"}},
        {25, {"update KONTEN set KUSCHLNR1 = -1 where KUSCHLNR1 is null"}},
        {26, {"update KONTEN set KUSCHLNR2 = -1 where KUSCHLNR2 is null"}},
        {27, {"update KONTEN set KKSTNR = 3 where KNR < 100000 and KUSCHLNR1 = -1 and KUSCHLNR2 = -1 and KKSTNR is distinct from 3"}},
        {28, {"update OBJEKTE set BKTOMAHN = null, BKTORUECKLAS = null where BSONST = 1 and (BKTOMAHN is not null "
              "or BKTORUECKLAS is not null)"}},
        {29, {"update OBJEKTE set EKTOMAHN = null, EKTORUECKLAS = null where BSONST = 0 and (EKTOMAHN is not null "
              "or EKTORUECKLAS is not null)"}},
        {30, {"update KONTEN set KVERTEILUNG = 'J' where KBEW = 'J' and KKLASSE in (1, 19) and (KVERTEILUNG = 'N' "
              "or KVERTEILUNG is null)"}},
        {33, {"update STAMMKTO set RLPOS = null where RLPOS is not null"}},
        {34, {"update VORAUSZ set KKLASSE = KNR - 60000 where KKLASSE = 16 and KNR is not null",
              "update BUCHUNG set ARTSOLL = KSOLL - 60000 where ARTSOLL = 16 and KSOLL is not null",
              "update BUCHUNG set ARTHABEN = KHABEN - 60000 where ARTHABEN = 16 and KHABEN is not null",
              "update BUCHUNG set ARTOP = KNROP - 60000 where ARTOP = 16 and KNROP is not null",
              "update BUCHZAHL set ARTOP = KNR - 60000 where ARTOP = 16 and KNR is not null"}},
        {35, {"update BUCHUNG set NICHTUMLEGEN = 'N' where NICHTUMLEGEN is null"}},
        {37, {"update MUSTERKR set LAND = 1 where LAND = 0"}},
        {38, {"update ONLBBLZ b set LAND = 1 where LAND = 0 and not exists (select 1 from ONLBBLZ c where c.LAND = 1 and c.BLZ = b.BLZ)"}},
        {39, {"update EIGADR set EANREDE = null, EANREDE2 = null, EBRIEFAN = null, EBRIEFAN2 = null, ETITEL = null, ETITEL2 = null, "
              "EVNAME = null, EVNAME2 = null, ENAME = null, ENAME2 = null, EZUSATZ = null, EZUSATZ2 = null, ESTR = null, ELAND = null, "
              "EPLZORT = null, ETEL1 = null, ETEL2 = null, EFAX = null, EEMAIL = null, EHANDY = null, ENOTIZ = null, EBLZ = null, "
              "EKONTO = null, EKONTOINH = null, EBANK = null, LFALTNR = null, INTERNET = null, GEBURTSDATUM = null, "
              "GEBURTSDATUM2 = null, DRUCKWAS = null, EBIC = null, EIBAN = null, SEPA_MAN_NR = null, SEPA_MAN_DAT = null, "
              "EMAIL_JA = 'N', FAX_JA = 'N' where EIGNR = -1"}},
        {40, {"update BUCHUNG set ZZDATUM = WDATUM, MAHNSTUFE = 1 where OPBETRAG is not null and ZZDATUM is null and WDATUM is not null"}},
        {41, {"insert into KONTEN (ONR, KNR, KBEZ, KBRUTTO, OPBETRAG, KVERTEILUNG, KKSTNR, KUSCHLNR1, KUSCHLNR2, KUSCHLPROZ1, "
              "KUSCHLPROZ2, KBEW, KNRSTR, KWBRUTTO, KWBRUTTOALT, KKLASSE, EA, RFREI1, KBRUTTOWJ, BFREI1, IFREI1, BHEIZ, USTVOR, "
              "MAWAGNIS, NEUTRAL, INAKTIV) select o.ONR, 60180, 'Sonderumlage', 0, 0, 'N', 3, -1, -1, 100, 0, 'N', '60180', 0, 0, "
              "17, 2, 0, 0, 'N', 2, 'N', 16, 'N', 0, 'N' from OBJEKTE o where o.ONR <> 0 and not exists (select 1 from KONTEN k "
              "where k.ONR = o.ONR and k.KNR = 60180)"}},
        {42, {"update BUSCHLU set ART = 1 where ART < 1 or ART > 4", "update EUSCHLU set ART = 1 where ART < 1 or ART > 4"}},
        {43, {"update BUCHUNG set KSOLL = 99990 where KSOLL = 98000 and (ARTHABEN < 20 or ARTHABEN > 27)",
              "update BUCHUNG set KHABEN = 99990 where KHABEN = 98000 and (ARTSOLL < 20 or ARTSOLL > 27)"}},
        {44, {"update BUCHUNG b set ARTOP = null where b.ARTOP > 19 and b.ARTOP not in (110, 120, 130, 140, 150, 160, 170) "
              "and not exists (select 1 from BUCHUNG c where c.BNR = b.ARTOP)"}},
    };
    return r;
}

// Tenant and owner accounts named "name, first name unit" where they differ.
void kontenNamen(Database& db, bool bewohner)
{
    Query q(db, bewohner ? QStringLiteral("select P.ONR, P.KNR, P.BNAME, P.BVNAME, W.EBEZ, K.KBEZ from BEWOHNER P "
                                          "join KONTEN K on K.ONR = P.ONR and K.KNR = P.KNR "
                                          "left join WOHNUNG W on W.ONR = P.ONR and W.ENR = P.ENR order by P.ONR, P.KNR")
                         : QStringLiteral("select P.ONR, P.KNR, A.ENAME, A.EVNAME, W.EBEZ, K.KBEZ from EIGENTUEMER P "
                                          "join EIGADR A on A.EIGNR = P.EIGNR join KONTEN K on K.ONR = P.ONR and K.KNR = P.KNR "
                                          "left join WOHNUNG W on W.ONR = P.ONR and W.ENR = P.ENR where P.EIGNR >= 0 "
                                          "order by P.ONR, P.KNR"));
    Query setzen(db, QStringLiteral("update KONTEN set KBEZ = :S where ONR = :ONR and KNR = :KNR"));
    q.exec();
    while (q.next()) {
        const QString n = q.value(2).toString().trimmed(), v = q.value(3).toString().trimmed();
        QString name = n.isEmpty() && v.isEmpty() ? QStringLiteral("Unbelegt") : v.isEmpty() ? n : n.isEmpty() ? v : n + QStringLiteral(", ") + v;
        name = (name + u' ' + q.value(4).toString().trimmed()).left(88);
        if (!q.isNull(5) && q.value(5).toString() == name)
            continue;
        setzen.bind({{QStringLiteral("S"), name}, {QStringLiteral("ONR"), q.value(0)}, {QStringLiteral("KNR"), q.value(1)}});
        setzen.exec();
    }
}

// The same run with plain statements.
void referenzLaufen(Database& db)
{
    const auto& r = reparaturen();
    for (int nr = 1; nr <= KontostaendeAktualisieren::kAnzahlReparaturen; ++nr) {
        if (nr == 36)
            continue; // the report database's repair: none here, and no unit of work on this one
        UnitOfWork uow(db);
        const auto it = std::find_if(r.begin(), r.end(), [&](const auto& p) { return p.first == nr; });
        if (it != r.end()) {
            for (const char* sql : it->second)
                db.execute(QString::fromLatin1(sql));
        } else if (nr == 10) {
            if (db.scalar(QStringLiteral("select count(*) from BUCHZAHL where KNR = 0 and BNR is not null")).toInt() != 0)
                throw DbError(QStringLiteral("the bare run does not cover payment parts without account"));
        } else if (nr == 20) {
            if (db.scalar(QStringLiteral("select count(*) from ARCHIV_TREE")).toInt() < 2) {
                db.execute(QStringLiteral("delete from ARCHIV_TREE a where not exists (select 1 from NACHWEIS n where n.ARCHIV_TREE_NR = a.NR)"));
                db.execute(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ, ICON) select 10000, 'Ordner', 0 from RDB$DATABASE "
                                          "where not exists (select 1 from ARCHIV_TREE where NR = 10000)"));
                db.execute(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ, ICON) select 10001, 'Allgemein', 1 from RDB$DATABASE "
                                          "where not exists (select 1 from ARCHIV_TREE where NR = 10001)"));
            }
        } else if (nr == 22 || nr == 23) {
            kontenNamen(db, nr == 22);
        } else if (nr == 31) {
            db.execute(QStringLiteral("update KONTEN set RLPOS = null where RLPOS is not null"));
            Query setzen(db, QStringLiteral("update KONTEN set RLPOS = :NR where ONR = :ONR and KNR in (select KZUF from RUECKPOS "
                                            "where ONR = :ONR2 and NR = :NR2 and KZUF is not null union select KENTN from RUECKPOS "
                                            "where ONR = :ONR3 and NR = :NR3 and KENTN is not null union select KNRP from RUECKPOS "
                                            "where ONR = :ONR4 and NR = :NR4 and KNRP is not null union select KNR from RUECKBKT "
                                            "where ONR = :ONR5 and RUECKPOS = :NR5 and KNR is not null)"));
            Query p(db, QStringLiteral("select p.ONR, p.NR from RUECKPOS p join OBJEKTE o on o.ONR = p.ONR where o.BSONST > 0 "
                                       "order by p.ONR, p.NR"));
            p.exec();
            std::vector<std::pair<QVariant, QVariant>> positionen;
            while (p.next())
                positionen.emplace_back(p.value(0), p.value(1));
            p.close();
            for (const auto& [onr, pnr] : positionen) {
                for (const char* s : {"", "2", "3", "4", "5"}) {
                    setzen.bind(QStringLiteral("ONR") + QLatin1String(s), onr);
                    setzen.bind(QStringLiteral("NR") + QLatin1String(s), pnr);
                }
                setzen.exec();
            }
        }
        // 32 is done with 31 (its unit of work stays empty, as the program's).
        uow.commit();
    }
    UnitOfWork uow(db);
    bench::kontostaendeNeuBerechnen(db);
    uow.commit();
}

void BM_KontostaendeAktualisierenImWechsel(benchmark::State& state)
{
    bench::imWechselAufKopien<bench::ProgrammKopie, bench::Zeilenstand>(state, "BM_KontostaendeAktualisierenImWechsel", kopie,
                                                                        programmLaufen, referenzLaufen, standLesen, 1.2);
}

}

// A run takes tens of seconds.
BENCHMARK(BM_KontostaendeAktualisierenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
