// Copying a house with 200 units and two snapshots of its shares and meter
// readings, beside a bare INSERT … SELECT of the same rows, both committed, in
// interleaved rounds. Each copy is removed again (outside the timing), so every
// round starts from the same rows.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "masterdata/Einheiten.h"
#include "masterdata/HausKopie.h"
#include "masterdata/HausLoeschen.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kEinheiten = 200;
constexpr double kZiel = 1.2;

void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (1, 'Bench', 2, 1%2)").arg(gaCols, gaVals));
    for (int e = 1; e <= kEinheiten; ++e)
        Einheiten::anlegen(db, 1, e);
    for (const char* stand : {"Stand 1", "Stand 2"}) {
        const SqlParams p{{QStringLiteral("B"), QString::fromLatin1(stand)}};
        db.execute(QStringLiteral("insert into ANTBACK (BEZ, ONR, ID) select :B, ONR, ID from ANTEILE where ONR = 1"), p);
        db.execute(QStringLiteral("insert into WZAEHLBA (BEZ, ONR, KNR, ID) select :B, ONR, KNR, ID from WZAEHLER where ONR = 1"), p);
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("hauskopie.fdb"), fuellen);
}

// The tables the copy writes, in its order.
const QStringList kTabellen = {
    QStringLiteral("OBJEKTE"),   QStringLiteral("VORAUSZ"),   QStringLiteral("BUSCHLU"),   QStringLiteral("EUSCHLU"),       QStringLiteral("KONTEN"),
    QStringLiteral("RUECKPOS"),  QStringLiteral("RUECKBKT"),  QStringLiteral("OBJBANKEN"), QStringLiteral("WOHNUNG"),       QStringLiteral("BEWOHNER"),
    QStringLiteral("EIGENTUEMER"), QStringLiteral("ANTEILE"), QStringLiteral("WZAEHLER"),  QStringLiteral("WZAEHLBA"),      QStringLiteral("ANTBACK"),
    QStringLiteral("PERSONEN"),  QStringLiteral("FOTOS"),     QStringLiteral("STAFFELVZ"), QStringLiteral("SEVERTRAG"),     QStringLiteral("AUFTRAG"),
    QStringLiteral("BESCHLUSS"), QStringLiteral("BESCHLUSS_ANH"), QStringLiteral("BESCHLUSS_V"), QStringLiteral("BETREUT")};

// What a copy leaves committed as house 2: the rows of each copied table, and
// the accounts and units themselves (their keys are the house's own, not
// drawn from generators).
QStringList kopie(Database& db)
{
    QStringList t;
    for (const QString& tabelle : kTabellen)
        if (db.tableExists(tabelle))
            t << tabelle + u' ' + db.scalar(QStringLiteral("select count(*) from ") + tabelle + QStringLiteral(" where ONR = 2")).toString();
    t << bench::zeilenAlsText(db, QStringLiteral("select * from KONTEN where ONR = 2 order by KNR"));
    t << bench::zeilenAlsText(db, QStringLiteral("select * from WOHNUNG where ONR = 2 order by ENR"));
    return t;
}
}

namespace {

// The writable columns of a table, as a hand-written script would spell them.
QStringList spaltenVon(Database& db, const QString& tabelle)
{
    QStringList s;
    Query q(db, QStringLiteral("select trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                               "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = :T and f.RDB$COMPUTED_BLR is null "
                               "order by rf.RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("T"), tabelle);
    q.exec();
    while (q.next())
        s << q.value(0).toString();
    return s;
}

// insert into T (all columns) select (the column, or its expression) from T x where …
QString kopierSql(Database& db, const QString& tabelle, const QString& bedingung, const QHash<QString, QString>& ausdruecke,
                  const QStringList& nurSpalten = {}, const QString& joins = {})
{
    QStringList sp, werte;
    for (const QString& c : spaltenVon(db, tabelle)) {
        if (!nurSpalten.isEmpty() && !nurSpalten.contains(c) && !ausdruecke.contains(c))
            continue;
        sp << c;
        werte << (c == u"ONR" ? QStringLiteral("2") : ausdruecke.value(c, QStringLiteral("x.") + c));
    }
    return QStringLiteral("insert into ") + tabelle + QStringLiteral(" (") + sp.join(u',') + QStringLiteral(") select ") + werte.join(u',')
           + QStringLiteral(" from ") + tabelle + QStringLiteral(" x ") + joins
           + QStringLiteral(" where ") + bedingung;
}

// The same copy as plain statements written once: one INSERT … SELECT per table,
// the house row renamed, new keys from the generators, the chart of accounts
// without the payment kinds' accounts, balances at 0, shares, meters and
// snapshots re-pointed to the copied person of the same account by a join.
QStringList skript(Database& db)
{
    const QHash<QString, QString> nullSalden = {{QStringLiteral("KBRUTTO"), QStringLiteral("0")},  {QStringLiteral("OPBETRAG"), QStringLiteral("0")},
                                                {QStringLiteral("KWBRUTTO"), QStringLiteral("0")}, {QStringLiteral("KWBRUTTOALT"), QStringLiteral("0")},
                                                {QStringLiteral("RFREI1"), QStringLiteral("0")},   {QStringLiteral("KBRUTTOWJ"), QStringLiteral("0")},
                                                {QStringLiteral("KUST"), QStringLiteral("0")}};
    QHash<QString, QString> sachkonten = nullSalden;
    const QStringList kontoSpalten = {QStringLiteral("KNR"),        QStringLiteral("KVERTEILUNG"), QStringLiteral("KBEZ"),        QStringLiteral("KKSTNR"),
                                      QStringLiteral("KUSCHLNR1"),  QStringLiteral("KUSCHLNR2"),   QStringLiteral("KUSCHLPROZ1"), QStringLiteral("KUSCHLPROZ2"),
                                      QStringLiteral("KMAHNSTUFE"), QStringLiteral("KBEW"),        QStringLiteral("KNRSTR"),      QStringLiteral("BUTEXT1"),
                                      QStringLiteral("BUTEXT2"),    QStringLiteral("BUTEXT3"),     QStringLiteral("BUTEXT4"),     QStringLiteral("BUTEXT5"),
                                      QStringLiteral("KKLASSE"),    QStringLiteral("EA"),          QStringLiteral("MAWAGNIS"),    QStringLiteral("BANKNR"),
                                      QStringLiteral("DATEVKNR"),   QStringLiteral("ONR")};
    const QString neueId = QStringLiteral("left join BEWOHNER b1 on b1.ONR = 1 and b1.ID = x.ID "
                                          "left join BEWOHNER b2 on b2.ONR = 2 and b2.KNR = b1.KNR left join EIGENTUEMER e1 on e1.ONR = 1 "
                                          "and e1.ID = x.ID left join EIGENTUEMER e2 on e2.ONR = 2 and e2.KNR = e1.KNR");
    QStringList s;
    s << kopierSql(db, QStringLiteral("OBJEKTE"), QStringLiteral("x.ONR = 1"),
                   {{QStringLiteral("OBEZ"), QStringLiteral("substring('Kopie ' || trim(x.OBEZ) from 1 for 27)")}, {QStringLiteral("BELNR"), QStringLiteral("0")}});
    s << QStringLiteral("insert into VORAUSZ (BEZ, KKLASSE, SOLL, MONAT, PRIOR, MWSTSATZ, KNR, ONR, NR) select BEZ, KKLASSE, SOLL, MONAT, PRIOR, "
                        "MWSTSATZ, KNR, 2, gen_id(VORAUSZ_NR_GEN, 1) from VORAUSZ where ONR = 1");
    s << kopierSql(db, QStringLiteral("BUSCHLU"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("LFDNR"), QStringLiteral("gen_id(BUSCHLU_LFDNR_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("EUSCHLU"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("LFDNR"), QStringLiteral("gen_id(EUSCHLU_LFDNR_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("KONTEN"),
                   QStringLiteral("x.ONR = 1 and x.KNR <= 99999 and x.KKLASSE not in (10, 11, 12, 15, 16, 17, 110, 120, 130, 140, 150, 160, 170) "
                                  "and not exists (select 1 from KONTEN k where k.ONR = 2 and k.KNR = x.KNR)"),
                   sachkonten, kontoSpalten);
    // reserve positions with new numbers, their stock accounts re-pointed and at 0
    QHash<QString, QString> bestand = {{QStringLiteral("NR"), QStringLiteral("gen_id(RUECKBKT_NR_GEN, 1)")}, {QStringLiteral("RUECKPOS"), QStringLiteral(":neu")}};
    for (const char* f : {"ANFSTAND", "ENDSTAND", "ZUF", "ENTN", "POS1", "POS2", "POS3", "POS4", "POS5", "POS6"})
        bestand.insert(QString::fromLatin1(f), QStringLiteral("0"));
    s << QStringLiteral("execute block as declare alt integer; declare neu integer; begin "
                        "for select NR from RUECKPOS where ONR = 1 order by NR into :alt do begin neu = gen_id(RUECKPOS_NR_GEN, 1); ")
             + kopierSql(db, QStringLiteral("RUECKPOS"), QStringLiteral("x.NR = :alt"), {{QStringLiteral("NR"), QStringLiteral(":neu")}})
             + QStringLiteral("; ") + kopierSql(db, QStringLiteral("RUECKBKT"), QStringLiteral("x.ONR = 1 and x.RUECKPOS = :alt"), bestand)
             + QStringLiteral("; end end");
    s << QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) select 2, BANKNR, KNR from OBJBANKEN where ONR = 1");
    s << kopierSql(db, QStringLiteral("KONTEN"), QStringLiteral("x.ONR = 1 and x.KNR > 100000"), nullSalden);
    s << kopierSql(db, QStringLiteral("WOHNUNG"), QStringLiteral("x.ONR = 1"), {});
    s << kopierSql(db, QStringLiteral("BEWOHNER"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("ID"), QStringLiteral("gen_id(BEW_EIG_ID_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("EIGENTUEMER"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("ID"), QStringLiteral("gen_id(BEW_EIG_ID_GEN, 1)")}});
    for (const char* t : {"ANTEILE", "WZAEHLER", "WZAEHLBA", "ANTBACK"}) {
        const QString tabelle = QString::fromLatin1(t);
        s << kopierSql(db, tabelle, QStringLiteral("x.ONR = 1"), {{QStringLiteral("ID"), QStringLiteral("coalesce(b2.ID, e2.ID, x.ID)")}}, {}, neueId);
    }
    s << kopierSql(db, QStringLiteral("PERSONEN"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("LFNR"), QStringLiteral("gen_id(PERSONEN_LFNR_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("FOTOS"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("ID"), QStringLiteral("gen_id(FOTOS_ID_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("STAFFELVZ"), QStringLiteral("x.ONR = 1"), {});
    s << kopierSql(db, QStringLiteral("SEVERTRAG"), QStringLiteral("x.ONR = 1"), {});
    s << kopierSql(db, QStringLiteral("AUFTRAG"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("ANR"), QStringLiteral("gen_id(AUFTRAG_ANR_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("BESCHLUSS"), QStringLiteral("x.ONR = 1"), {});
    s << kopierSql(db, QStringLiteral("BESCHLUSS_ANH"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("NR"), QStringLiteral("gen_id(BESCHLUSS_ANH_NR_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("BESCHLUSS_V"), QStringLiteral("x.ONR = 1"), {{QStringLiteral("NR"), QStringLiteral("gen_id(BESCHLUSS_V_GEN, 1)")}});
    s << kopierSql(db, QStringLiteral("BETREUT"), QStringLiteral("x.ONR = 1"), {});
    return s;
}

}

// The copy and the same rows copied by the script above (the insert rules
// skipping their work as during the copy, committed) in interleaved rounds;
// each copy is deleted again outside the timing. What both leave is compared once.
static void BM_HausKopieImWechsel(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    const QStringList sql = skript(db);
    auto bare = [&] {
        db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_HAUSKOPIE', 1) from rdb$database"));
        for (const QString& s : sql)
            db.execute(s);
        db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_HAUSKOPIE', null) from rdb$database"));
        db.commitRetaining();
    };
    auto loeschen = [&] { HausLoeschen::loeschen(db, 2, false); };
    HausKopie::kopieren(db, 1, 2);
    const QStringList p = kopie(db);
    loeschen();
    bare();
    const QStringList r = kopie(db);
    loeschen();
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    bench::imWechsel(
        state, "copy of a house of 200 units", [&] { HausKopie::kopieren(db, 1, 2); }, bare, kZiel, {}, loeschen);
    db.close();
}
BENCHMARK(BM_HausKopieImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
