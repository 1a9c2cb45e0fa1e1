// A change of tenant in a house whose outgoing tenant has 100,000 bookings,
// beside the same change by bare statements (the account row, both sides of the
// bookings with the balance rule held off as the program holds it off, the
// account's other rows, the new account and tenant, shares and meters), in
// interleaved rounds. Each run is rolled back, so every round starts from the
// same rows.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "masterdata/Beteiligtenwechsel.h"
#include "masterdata/Bewohnerstatus.h"
#include "masterdata/Einheiten.h"

#include <array>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace domv;

namespace {

constexpr int kBookings = 100000;
constexpr double kZiel = 1.2;

void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (1, 'Bench', 0, 1%2)").arg(gaCols, gaVals));
    for (int e = 1; e <= 20; ++e)
        Einheiten::anlegen(db, 1, e);
    db.execute(QStringLiteral("update BEWOHNER set VBEGINN='2010-01-01', VENDE='2011-12-31' where ONR=1 and KNR=100100"));
    Query b(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM) "
                               "values (:B, 1, 1, :S, :H, 10, :D)"));
    for (int i = 1; i <= kBookings; ++i) {
        // Rent claims and payments of the tenant among the other units' bookings.
        const bool mieter = i % 2 == 0;
        const int knr = mieter ? 100100 : 100000 + (i % 20 + 1) * 100;
        b.bind({{"B", i}, {"S", i % 4 == 0 ? 1200 : knr}, {"H", i % 4 == 0 ? knr : 60000}, {"D", QDate(2010, 1, 1).addDays(i % 700)}});
        b.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("wechsel.fdb"), fuellen);
}

}

namespace {

// The same change bare: the former number found, the statements of the
// renumbering written out (the account row, both sides of the bookings with the
// balance rule held off, their payment parts, the tenant, shares, meters and the
// other rows of the account), the new account and tenant, the shares and meters
// taken over; one prepared statement each.
void bareWechsel(Database& db)
{
    const int onr = 1, basis = 100100;
    const SqlParams haus{{QStringLiteral("H"), onr}};
    const int alt = db.scalar(QStringLiteral("select max(KNR) from BEWOHNER where ONR = :H and KNR >= 100100 and KNR < 100199"), haus)
                        .toInt()
                    + 1;
    if (db.scalar(QStringLiteral("select count(*) from KONTEN where ONR = :H and KNR = :N"), {{QStringLiteral("H"), onr}, {QStringLiteral("N"), alt}}).toInt() > 0)
        throw std::runtime_error("no former number");
    const SqlParams w{{QStringLiteral("H"), onr}, {QStringLiteral("A"), basis}, {QStringLiteral("N"), alt}};
    const QString nummer = QString::number(alt);
    db.execute(QStringLiteral("update NACHWEIS set KNR = :N where OBJEKT = :H and KNR = :A"), w);
    db.execute(QStringLiteral("update KONTEN set KNR = :N, KNRSTR = :S where ONR = :H and KNR = :A"),
               {{QStringLiteral("H"), onr}, {QStringLiteral("A"), basis}, {QStringLiteral("N"), alt},
                {QStringLiteral("S"), QStringLiteral("B.") + nummer.mid(1, 3) + u'.' + nummer.mid(4, 2)}});
    db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND', '1') from rdb$database"));
    db.execute(QStringLiteral("update BUCHUNG set KSOLL = :N where ONRSOLL = :H and KSOLL = :A"), w);
    db.execute(QStringLiteral("update BUCHUNG set KHABEN = :N where ONRHABEN = :H and KHABEN = :A"), w);
    db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND', null) from rdb$database"));
    db.execute(QStringLiteral("update BUCHZAHL set KNR = :N where KNR = :A and BNR in (select BNR from BUCHUNG "
                              "where (ONRSOLL = :H and KSOLL = :N) or (ONRHABEN = :H and KHABEN = :N))"),
               w);
    for (const char* t : {"BEWOHNER", "EIGENTUEMER", "PERSONEN", "BETREUT", "ANTEILE", "WZAEHLER", "WZAEHLBA", "STAFFELVZ", "BUCHKAUT"})
        db.execute(QStringLiteral("update %1 set KNR = :N where ONR = :H and KNR = :A").arg(QLatin1String(t)), w);
    db.execute(QStringLiteral("update ANTBACK set KONTO = :N where ONR = :H and KONTO = :A"), w);
    db.execute(QStringLiteral("update ONLBLERN set KNR = :N where ONR = :H and KNR = :A"), w);
    db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, ENR, KKLASSE, KBEZ, KKSTNR, KBEW, KUST, EA, KNRSTR, MAWAGNIS, KBRUTTOWJ, "
                              "OPBETRAG, RFREI1, DATEVKNR) select :H, :A, 1, 60, 'Unbelegt', 1, 'J', 0, 6, 'B.001.00', 'N', 0, 0, 0, "
                              "iif(DATEVKNR >= 1, DATEVKNR, null) from KONTEN where ONR = :H and KNR = :N"),
               w);
    db.execute(QStringLiteral("update NKGUTNA set KNR = :A where ONR = :H and KNR = :N"), w);
    db.execute(QStringLiteral("update NKANPASS set KNR = :A where ONR = :H and KNR = :N"), w);
    db.execute(QStringLiteral("insert into BEWOHNER (ONR, ENR, KNR, ID, FAX_JA, EMAIL_JA, STAFFEL, IM_ISINDEXMIETE, BLASTJA, "
                              "BMAHNSPERRE, BMWSTAUSW, DAUERAUFTRAG, CPSTATUS, Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8, BEWWARTE, BEWSTATUS, "
                              "VBEGINN) values (:H, 1, :A, gen_id(BEW_EIG_ID_GEN, 1), 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0, 0, 0, "
                              "0, 0, 0, 0, 0, 0, 'N', :STATUS, '2012-01-01')"),
               {{QStringLiteral("H"), onr}, {QStringLiteral("A"), basis}, {QStringLiteral("STATUS"), int(Bewohnerstatus::Vermietet)}});
    // the shares of the keys by unit carried over from the former tenant, the others 0
    {
        std::array<int, 100> art{};
        Query q(db, QStringLiteral("select NR, ART from BUSCHLU where ONR = :H union all select NR, ART from EUSCHLU where ONR = :H"));
        q.bind(haus);
        q.exec();
        while (q.next())
            if (const int nr = q.value(0).toInt(); nr >= 1 && nr <= 99)
                art[size_t(nr)] = q.value(1).toInt();
        q.close();
        Query a(db, QStringLiteral("select * from ANTEILE where ONR = :H and KNR = :N"));
        a.bind({{QStringLiteral("H"), onr}, {QStringLiteral("N"), alt}});
        a.exec();
        const bool da = a.next();
        SqlParams werte{{QStringLiteral("H"), onr}, {QStringLiteral("A"), basis}};
        QString sql = QStringLiteral("update ANTEILE set ");
        for (int k = 1; k <= 99; ++k) {
            const QString spalte = QStringLiteral("S") + QString::number(k);
            sql += (k > 1 ? QStringLiteral(", ") : QString()) + spalte + QStringLiteral(" = :") + spalte;
            werte.insert(spalte, art[size_t(k)] == 1 && da ? a.value(spalte) : QVariant(0));
        }
        a.close();
        if (db.execute(sql + QStringLiteral(" where ONR = :H and KNR = :A"), werte) != 1)
            throw std::runtime_error("shares");
    }
    // the meters: the former tenant's period ended, the new one's begun at his readings
    QString alteZaehler = QStringLiteral("update WZAEHLER set ");
    for (int i = 1; i <= 16; ++i)
        alteZaehler += (i > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("ZDANF%1 = '2010-01-01', ZDENDE%1 = '2011-12-31'").arg(i);
    if (db.execute(alteZaehler + QStringLiteral(" where ONR = :H and KNR = :N"), {{QStringLiteral("H"), onr}, {QStringLiteral("N"), alt}}) != 1)
        throw std::runtime_error("meters");
    Query z(db, QStringLiteral("select * from WZAEHLER where ONR = :H and KNR = :N"));
    z.bind({{QStringLiteral("H"), onr}, {QStringLiteral("N"), alt}});
    z.exec();
    if (!z.next())
        throw std::runtime_error("meters");
    SqlParams werte{{QStringLiteral("H"), onr}, {QStringLiteral("A"), basis}};
    QString sql = QStringLiteral("update WZAEHLER set ");
    for (int i = 1; i <= 16; ++i) {
        sql += (i > 1 ? QStringLiteral(", ") : QString())
               + QStringLiteral("ZDANF%1 = '2012-01-01', ZUMRECH%1 = :U%1, ZANF%1 = :E%1, ZENDE%1 = :E%1").arg(i);
        werte.insert(QStringLiteral("U%1").arg(i), z.value(QStringLiteral("ZUMRECH%1").arg(i)));
        werte.insert(QStringLiteral("E%1").arg(i), z.value(QStringLiteral("ZENDE%1").arg(i)));
    }
    z.close();
    if (db.execute(sql + QStringLiteral(" where ONR = :H and KNR = :A"), werte) != 1)
        throw std::runtime_error("meters");
}

// What a change leaves: the two accounts, tenants (without the drawn ID),
// shares and meters, and the bookings on each account.
QStringList stand(Database& db)
{
    QStringList t;
    t << bench::zeilenAlsText(db, QStringLiteral("select * from KONTEN where ONR = 1 and KNR in (100100, 100101) order by KNR"));
    t << bench::zeilenAlsText(db, QStringLiteral("select KNR, ENR, VBEGINN, VENDE, BEWSTATUS, BNAME from BEWOHNER where ONR = 1 "
                                                 "and KNR in (100100, 100101) order by KNR"));
    QString anteile = QStringLiteral("KNR"), zaehler = QStringLiteral("KNR");
    for (int k = 1; k <= 99; ++k)
        anteile += QStringLiteral(", S%1").arg(k);
    for (int i = 1; i <= 16; ++i)
        zaehler += QStringLiteral(", ZDANF%1, ZDENDE%1, ZUMRECH%1, ZANF%1, ZENDE%1").arg(i);
    t << bench::zeilenAlsText(db, QStringLiteral("select %1 from ANTEILE where ONR = 1 and KNR in (100100, 100101) order by KNR").arg(anteile));
    t << bench::zeilenAlsText(db, QStringLiteral("select %1 from WZAEHLER where ONR = 1 and KNR in (100100, 100101) order by KNR").arg(zaehler));
    t << bench::zeilenAlsText(db, QStringLiteral("select KSOLL, KHABEN, count(*) from BUCHUNG where ONRSOLL = 1 group by KSOLL, KHABEN "
                                                 "order by KSOLL, KHABEN"));
    return t;
}

}

// The change and its bare counterpart in interleaved rounds, each rolled back
// outside the timing; what both leave is compared once.
static void BM_MieterwechselImWechsel(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    Beteiligtenwechsel::Bewohner b;
    b.onr = 1;
    b.enr = 1;
    b.beginn = QDate(2010, 1, 1);
    b.ende = QDate(2011, 12, 31);
    Beteiligtenwechsel::bewohnerWechseln(db, b);
    const QStringList p = stand(db);
    db.rollbackRetaining();
    bareWechsel(db);
    const QStringList r = stand(db);
    db.rollbackRetaining();
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    bench::imWechsel(
        state, "change of tenant, 100,000 bookings", [&] { benchmark::DoNotOptimize(Beteiligtenwechsel::bewohnerWechseln(db, b)); },
        [&] { bareWechsel(db); }, kZiel, {}, [&] { db.rollbackRetaining(); });
    db.close();
}
BENCHMARK(BM_MieterwechselImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
