/*
 * Checks the balances stored in KONTEN and BANKEN against recomputation by the KONTOSTAENDE
 * procedures and against sums worked out by hand. The first group of tests posts, changes and
 * deletes bookings through the fixture or plain SQL and reads the stored values back with queries,
 * because the database itself keeps them up to date. The second group installs older procedure
 * bodies or drops the booking triggers, then expects UpgradeSchema to bring procedures, triggers
 * and balances to the current state.
 */
#include "accounting/KontostaendeAusgesetzt.h"
#include "accounting/tests/BuchungsFixture.h"
#include "core/schema/InstalledObjects.h"

#include <map>
#include <random>

using namespace domv;
using domv::test::BuchungsTest;

namespace {

// account or bank -> (KBRUTTO, KBRUTTOWJ) or (KSTAND, 0)
using Staende = std::map<QString, std::pair<double, double>>;

class KontostaendeTest : public BuchungsTest {
protected:
    // Puts both tables into one map: account 4000 of house 1 becomes K1/4000, bank 5 becomes B5.
    // The prefix keeps the two kinds apart, and banks carry 0.0 as second value so that one
    // comparison loop serves both.
    Staende staende()
    {
        Staende s;
        Query k(db, QStringLiteral("select ONR, KNR, KBRUTTO, KBRUTTOWJ from KONTEN"));
        k.exec();
        while (k.next())
            s[QStringLiteral("K%1/%2").arg(k.value(0).toInt()).arg(k.value(1).toInt())] = {k.value(2).toDouble(),
                                                                                             k.value(3).toDouble()};
        Query b(db, QStringLiteral("select NR, KSTAND from BANKEN"));
        b.exec();
        while (b.next())
            s[QStringLiteral("B%1").arg(b.value(0).toInt())] = {b.value(1).toDouble(), 0.0};
        return s;
    }
    double kstand(int nr) { return wert(QStringLiteral("select KSTAND from BANKEN where NR=%1").arg(nr)).toDouble(); }
    double kbruttowj(int onr, int knr)
    {
        return wert(QStringLiteral("select KBRUTTOWJ from KONTEN where ONR=%1 and KNR=%2").arg(onr).arg(knr)).toDouble();
    }
};

// Random postings, changes and deletions over two houses (different periods) and
// two banks, one of them shared: the stored balances kept along the way are
// what the recomputation finds, and they agree with KONTOSALDO.
TEST_F(KontostaendeTest, KeptBalancesEqualTheRecomputation)
{
    // House 2 runs from July to June, so a booking date can lie inside the period of one house and
    // outside that of the other.
    haus(2, QDate(2023, 7, 1), QDate(2024, 6, 30));
    for (int knr : {kAufwand, kErtrag, kMieter, 60000})
        konto(2, knr, knr == kAufwand ? 1 : knr == kErtrag ? 19 : knr == kMieter ? 60 : 10);
    konto(kHaus, 60000, 10);
    bank(2, kBank, kBankKonto, QStringLiteral("Sparkasse"));
    bank(2, 6, 1810, QStringLiteral("Kasse"));

    // The fixed seed makes a failure repeatable, as mt19937 yields the same sequence on every
    // platform. Adding, removing or reordering a call of wahl shifts the draws after it and gives
    // a different run.
    std::mt19937 zufall(27);
    auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    std::vector<int> bnrs;
    for (int i = 0; i < 200; ++i) {
        const int haus = 1 + wahl(2);
        // Offsets 0 to 899 reach from 2023-01-01 to 2025-06-18, so dates fall before, within and
        // after the periods of both houses.
        const QDate datum = QDate(2023, 1, 1).addDays(wahl(900));
        const double betrag = (1 + wahl(100000)) / 100.0;
        const int art = wahl(10);
        // Draws 0 to 4 insert, 5 to 7 change, 8 and 9 delete. An empty list forces an insert,
        // which also keeps wahl from dividing by zero further down.
        if (art < 5 || bnrs.empty()) {
            struct Seite {
                int knr, klasse, bank;
            };
            // Each side is account, class and bank, with -1 for no bank. Account 1810 belongs to
            // bank 6 in house 2 only, so its bank depends on the drawn house.
            const Seite seiten[] = {{kAufwand, 1, -1}, {kErtrag, 19, -1}, {kMieter, 60, -1}, {60000, 10, -1},
                                    {kBankKonto, 20, kBank}, {1810, 20, haus == 2 ? 6 : -1}, {99990, 30, -1},
                                    {kKreditor, 71, -1}};
            const Seite s = seiten[wahl(8)];
            Seite h = seiten[wahl(8)];
            // In house 1 a credit to 1810 becomes one to kBankKonto, the entry at index 4.
            // Reordering the table would change this replacement.
            if (h.knr == 1810 && haus == 1)
                h = seiten[4];
            // Braced initializers are evaluated from left to right, which fixes the order of the
            // draws. About one booking in five has no value date; the others get one from 30 days
            // before to 29 days after the booking date.
            Buchungszeile z{.ONR = haus, .KSoll = s.knr, .KHaben = h.knr, .KlasseSoll = s.klasse, .KlasseHaben = h.klasse,
                            .BankNrSoll = s.bank, .BankNrHaben = h.bank, .Datum = datum,
                            .WDatum = wahl(5) == 0 ? QDate() : datum.addDays(wahl(60) - 30), .Betrag = betrag,
                            .Art = wahl(3) == 0 ? 7 : 1};
            bnrs.push_back(r->InsertBuchung(z));
        } else if (art < 8) {
            const int bnr = bnrs[size_t(wahl(int(bnrs.size())))];
            // Between them the statements change amount, dates, account and bank. The last one
            // touches only OPBETRAG and TEXT and must leave the balances alone. The count of
            // entries has to match wahl(6) below.
            static const char* const aenderungen[] = {
                "update BUCHUNG set BETRAG=BETRAG*2 where BNR=:BNR",
                "update BUCHUNG set WDATUM=:D where BNR=:BNR",
                "update BUCHUNG set DATUM=:D, WDATUM=NULL where BNR=:BNR",
                "update BUCHUNG set KSOLL=4100 where BNR=:BNR and ONRSOLL>0",
                "update BUCHUNG set BANKNRHABEN=NULL, BANKNRSOLL=5 where BNR=:BNR",
                "update BUCHUNG set OPBETRAG=0, TEXT='geändert' where BNR=:BNR"};
            Query q(db, QString::fromLatin1(aenderungen[wahl(6)]));
            q.bind(QStringLiteral("BNR"), bnr);
            if (q.hasParameter(QStringLiteral("D")))
                q.bind(QStringLiteral("D"), datum);
            q.exec();
        } else {
            const size_t i = size_t(wahl(int(bnrs.size())));
            // Half of the deletions go through plain SQL and half through BuchungLoeschen, as the
            // balances have to follow both ways.
            if (wahl(2) == 0)
                db.execute(QStringLiteral("delete from BUCHUNG where BNR=:BNR"), {{QStringLiteral("BNR"), bnrs[i]}});
            else
                r->BuchungLoeschen(bnrs[i], false, 0.0, true, false);
            // The number leaves the list so that later draws do not pick a deleted booking.
            bnrs.erase(bnrs.begin() + std::ptrdiff_t(i));
        }
    }
    // In 200 rounds about 100 inserts and 40 deletions are to be expected, which leaves around 60
    // bookings. With hardly any left the comparison would prove little.
    ASSERT_GT(anzahl(), 50);
    const Staende gehalten = staende();
    // House 0 is included because shared accounts such as 99990 are kept there. The snapshot above
    // has to be taken first, as the procedure overwrites the stored values.
    for (int onr : {0, 1, 2})
        db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIERENOBJ(:O)"), {{QStringLiteral("O"), onr}});
    const Staende neu = staende();
    // The loop below walks the new snapshot only, so an entry found just in the old one would show
    // up nowhere but here.
    ASSERT_EQ(gehalten.size(), neu.size());
    int ungleich = 0;
    for (const auto& [name, werte] : neu) {
        const auto& alt = gehalten.at(name);
        // The tolerance absorbs the rounding of doubles but still catches a difference of one
        // cent.
        if (std::abs(alt.first - werte.first) > 0.001 || std::abs(alt.second - werte.second) > 0.001) {
            ADD_FAILURE() << name.toStdString() << ": kept " << alt.first << "/" << alt.second << ", recomputed "
                          << werte.first << "/" << werte.second;
            ++ungleich;
        }
    }
    EXPECT_EQ(ungleich, 0);

    // Independently: the transit account over all time, an expense account in its period.
    const double transit = wert(QStringLiteral("select SALDO from KONTOSALDO(0, 99990, '1900-01-01', '2999-12-31', 'J')")).toDouble();
    // With a transit balance of zero the next comparison would also pass for a balance that was
    // never written.
    EXPECT_NE(transit, 0.0);
    EXPECT_NEAR(kbruttowj(0, 99990), transit, 0.001);
    const double kosten = wert(QStringLiteral("select SALDO from KONTOSALDO(2, 4000, '2023-07-01', '2024-06-30', 'J')")).toDouble();
    EXPECT_NEAR(wert(QStringLiteral("select KBRUTTO from KONTEN where ONR=2 and KNR=4000")).toDouble(), kosten, 0.001);
}

// The recomputation of all houses at once gives every account and bank what the
// recomputation of each house alone gives: houses with a period, without a start
// or end of it and house 0's shared accounts, bookings without value date or
// without any date, on the bounds of the period, and accounts and banks without
// bookings whose stored values were wrong.
TEST_F(KontostaendeTest, AllHousesRecomputeAsEachHouseAlone)
{
    haus(2, QDate(2023, 7, 1), QDate(2024, 6, 30));
    haus(3, QDate(2024, 1, 1), QDate(2024, 12, 31));
    for (int onr : {2, 3})
        for (const auto& [knr, klasse] : {std::pair{kAufwand, 1}, {kErtrag, 19}, {2200, 22}, {kMieter, 60}, {4500, 120}})
            konto(onr, knr, klasse);
    konto(2, 4900, 1); // without bookings
    konto(3, 4901, 0);
    db.execute(QStringLiteral("update KONTEN set KKLASSE = null where ONR = 3 and KNR = 4901"));
    bank(2, 6, 1810, QStringLiteral("Kasse"));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KSTAND) values (7, 0, 'Alt', 99)"));
    struct Fall {
        int onr, soll, haben;
        QDate datum, wdatum;
        double betrag;
    };
    const QDate ohne;
    const std::vector<Fall> faelle = {
        {1, kAufwand, kBankKonto, {2024, 1, 1}, {2024, 1, 1}, 10.0},     // first day of the period
        {1, kAufwand, kBankKonto, {2023, 12, 31}, {2023, 12, 31}, 20.0}, // before it
        {1, kErtrag, kBankKonto, {2024, 12, 31}, ohne, 30.5},            // last day, no value date
        {1, kBankKonto, kErtrag, {2025, 1, 1}, {2025, 1, 1}, 40.0},      // after it
        {2, kAufwand, 1810, {2023, 6, 30}, {2023, 7, 1}, 50.0},          // the value date decides
        {2, 4500, 1810, {2023, 1, 1}, {2023, 1, 1}, 60.0},               // class 110 to 170 before the period
        {2, 2200, kErtrag, {2020, 5, 5}, {2020, 5, 5}, 70.0},            // stock account long before
        {2, kMieter, kErtrag, ohne, ohne, 80.0},                         // no date at all
        {3, kAufwand, 99990, {2024, 3, 1}, {2024, 3, 1}, 90.0},          // house 0's transit account
        {3, kKreditor, kBankKonto, {2022, 3, 1}, {2022, 3, 1}, 100.0},   // creditor of house 0
        {3, kErtrag, 4500, {2025, 3, 1}, {2025, 3, 1}, 110.0},
    };
    for (const Fall& f : faelle) {
        // The transit account and the creditor are booked under house 0 whatever house the case
        // names: the 90.0 case debits house 3 and credits house 0.
        const int onrSoll = f.soll == 99990 || f.soll == kKreditor ? 0 : f.onr;
        const int onrHaben = f.haben == 99990 || f.haben == kKreditor ? 0 : f.onr;
        // Classes and bank numbers are not given here; the insert trigger fills them in.
        db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG) values "
                                  "(next value for BUCHUNG_BNR_GEN, :OS, :OH, :S, :H, :D, :W, :B)"),
                   {{QStringLiteral("OS"), onrSoll}, {QStringLiteral("OH"), onrHaben}, {QStringLiteral("S"), f.soll},
                    {QStringLiteral("H"), f.haben}, {QStringLiteral("D"), f.datum}, {QStringLiteral("W"), f.wdatum},
                    {QStringLiteral("B"), f.betrag}});
    }
    // From here on house 1 has both bounds of its period, house 2 has no end and house 3 no start.
    db.execute(QStringLiteral("update OBJEKTE set BKVON = null where ONR = 3"));
    db.execute(QStringLiteral("update OBJEKTE set BKBIS = null where ONR = 2"));

    // Writes values that the bookings do not give, so a row skipped by the recomputation stands
    // out with 12.34, -5 or 77. It has to run before the second recomputation too, which could
    // otherwise pass just by leaving the results of the first in place.
    auto verderben = [&] {
        db.execute(QStringLiteral("update KONTEN set KBRUTTO = 12.34, KBRUTTOWJ = -5"));
        db.execute(QStringLiteral("update BANKEN set KSTAND = 77"));
    };
    verderben();
    for (int onr : {0, 1, 2, 3})
        db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIERENOBJ(:O)"), {{QStringLiteral("O"), onr}});
    Staende einzeln = staende();
    einzeln[QStringLiteral("B7")] = {0.0, 0.0}; // a bank of no house: only the run over all houses reaches it
    verderben();
    db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIEREN"));
    const Staende alle = staende();
    ASSERT_EQ(alle.size(), einzeln.size());
    for (const auto& [name, werte] : einzeln) {
        EXPECT_DOUBLE_EQ(alle.at(name).first, werte.first) << name.toStdString();
        EXPECT_DOUBLE_EQ(alle.at(name).second, werte.second) << name.toStdString();
    }
    // A few by hand: the expense of house 1 in its period, the class 120 account
    // of house 2 from the start of its period, the account without bookings.
    EXPECT_DOUBLE_EQ(alle.at(QStringLiteral("K1/4000")).first, 10.0);
    EXPECT_DOUBLE_EQ(alle.at(QStringLiteral("K1/4000")).second, 10.0);
    // The only booking on this account, 60.0 on 2023-01-01, lies before the start on 2023-07-01.
    EXPECT_DOUBLE_EQ(alle.at(QStringLiteral("K2/4500")).second, 0.0);
    EXPECT_DOUBLE_EQ(alle.at(QStringLiteral("K2/4900")).first, 0.0);
    EXPECT_DOUBLE_EQ(alle.at(QStringLiteral("K3/4901")).second, 0.0);
    // Bank 6 was credited with 50 and 60. Both count, although the 60 is dated before the period
    // of the house.
    EXPECT_DOUBLE_EQ(alle.at(QStringLiteral("B6")).first, -110.0);
}

TEST_F(KontostaendeTest, PostingShowsAtOnceAndPeriodDecidesTheYear)
{
    // The period of house 1 is the year 2024. The amounts 100, 40, 10 and 1 lie within it, before
    // it, after it and on its first day, so each sum below tells which bookings it contains.
    buchen(kBankKonto, 20, kErtrag, 19, 100.0, QDate(2024, 5, 1));
    buchen(kBankKonto, 20, kErtrag, 19, 40.0, QDate(2023, 12, 31));
    buchen(kBankKonto, 20, kErtrag, 19, 10.0, QDate(2025, 1, 2));
    buchen(kBankKonto, 20, kErtrag, 19, 1.0, QDate(2024, 1, 1)); // on the first day of the period
    EXPECT_DOUBLE_EQ(kstand(kBank), 151.0);
    EXPECT_DOUBLE_EQ(kbruttowj(kHaus, kBankKonto), 151.0);  // stock account: all its bookings
    // 100 + 10 + 1 without the 40 of 2023, negative because income is credited. The 10 of 2025
    // still counts here, while KBRUTTO on the next line also stops at the end of the period and
    // gives 100 + 1.
    EXPECT_DOUBLE_EQ(kbruttowj(kHaus, kErtrag), -111.0);    // income: from BKVON on
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KBRUTTO from KONTEN where ONR=1 and KNR=4100")).toDouble(), -101.0);
    // a payment lowering its item changes no balance
    const int opnr = miete(70.0);
    EXPECT_DOUBLE_EQ(kbruttowj(kHaus, kMieter), 70.0);
    zahlung(opnr, 70.0);
    EXPECT_DOUBLE_EQ(kbruttowj(kHaus, kMieter), 0.0);
    EXPECT_DOUBLE_EQ(kstand(kBank), 221.0);
}

TEST_F(KontostaendeTest, SwitchedOffBalancesStayForTheTransaction)
{
    {
        // The balances are switched off for the lifetime of this object, so the closing brace of
        // the block switches them on again.
        KontostaendeAusgesetzt aus(db);
        buchen(kBankKonto, 20, kErtrag, 19, 60.0);
        // The commit must not end the switched-off state: the 40 posted after it has to stay out
        // of KSTAND just like the 60 before it.
        db.commitRetaining(); // the closing commits after each step
        buchen(kBankKonto, 20, kErtrag, 19, 40.0);
        EXPECT_DOUBLE_EQ(kstand(kBank), 0.0);
    }
    buchen(kBankKonto, 20, kErtrag, 19, 1.0);
    // A posting moves the stored value by its own amount only. The 100 missed above stay missing
    // until the recomputation gives 60 + 40 + 1.
    EXPECT_DOUBLE_EQ(kstand(kBank), 1.0);
    db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIEREN"));
    EXPECT_DOUBLE_EQ(kstand(kBank), 101.0);
}

TEST_F(KontostaendeTest, TriggerFillsClassesTextsAndBanks)
{
    db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) "
                              "values (9, 1, 0, 1800, 71001, 5)"));
    EXPECT_EQ(spalte(9, "ARTSOLL").toInt(), 20);
    EXPECT_EQ(spalte(9, "ARTHABEN").toInt(), 71);
    // The account number becomes text of five digits, so 1800 is padded to 01800.
    EXPECT_EQ(spalte(9, "KSTRSOLL").toString(), QStringLiteral("01800"));
    EXPECT_EQ(spalte(9, "BANKNRSOLL").toInt(), kBank);
    EXPECT_EQ(spalte(9, "BSTRSOLL").toString(), QStringLiteral("Sparkasse"));
    EXPECT_TRUE(spalte(9, "BSTRHABEN").isNull());
    // a class given stays; a changed account brings its own
    db.execute(QStringLiteral("update BUCHUNG set ARTSOLL=22 where BNR=9"));
    EXPECT_EQ(spalte(9, "ARTSOLL").toInt(), 22);
    // The new account replaces class 22 by its own class 1. Clearing the bank number also clears
    // the bank's text and takes the 5 out of the bank's balance again.
    db.execute(QStringLiteral("update BUCHUNG set KSOLL=4000, BANKNRSOLL=NULL where BNR=9"));
    EXPECT_EQ(spalte(9, "ARTSOLL").toInt(), 1);
    EXPECT_EQ(spalte(9, "KSTRSOLL").toString(), QStringLiteral("04000"));
    EXPECT_TRUE(spalte(9, "BSTRSOLL").isNull());
    EXPECT_DOUBLE_EQ(kstand(kBank), 0.0);
}

// These tests clear ddl before an upgrade whose statements they count, so that its length stands
// for that run alone.
class KontostaendeUpgradeTest : public test::SchemaFixture {};

TEST_F(KontostaendeUpgradeTest, ChangedBodiesReachAnOlderDatabaseOnce)
{
    EXPECT_TRUE(schema::objectIsCurrent(db, QStringLiteral("SOLLBUCH_GET_ART_MWST")));
    // This body returns MWSTSATZ 1 where the current one gives -1, so the value read after the
    // upgrade tells which body is installed. SET TERM is needed because the body itself contains
    // semicolons.
    run(QStringLiteral("SET TERM ^ ;\nCREATE OR ALTER PROCEDURE SOLLBUCH_GET_ART_MWST (IONR INTEGER, IKNR INTEGER)\n"
                       "RETURNS (MWSTSATZ SMALLINT, ISLASTSCHR CHAR(1), ISGEWERBLICH CHAR(1), GKONTO INTEGER)\nAS\n"
                       "BEGIN\n  MWSTSATZ = 1; ISLASTSCHR = 'N'; ISGEWERBLICH = 'N'; GKONTO = NULL;\n  SUSPEND;\nEND^\n"
                       "SET TERM ; ^"));
    EXPECT_FALSE(schema::objectIsCurrent(db, QStringLiteral("SOLLBUCH_GET_ART_MWST")));
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(schema::objectIsCurrent(db, QStringLiteral("SOLLBUCH_GET_ART_MWST")));
    // A single statement means that only the altered procedure was rewritten.
    EXPECT_EQ(ddl.size(), 1);
    EXPECT_EQ(value(QStringLiteral("select MWSTSATZ from SOLLBUCH_GET_ART_MWST(1, 1)")).toInt(), -1);
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(u'\n').toStdString();
}

// A database that keeps an earlier body of a balance procedure (the
// recomputation of all houses calling the per-house procedure for each house,
// the bank balance whose date condition took the date index) gets the current
// body once.
TEST_F(KontostaendeUpgradeTest, EarlierBodiesOfTheBalanceProceduresAreReplacedOnce)
{
    struct Fall {
        const char* name;
        const char* alt;
    };
    const Fall faelle[] = {
        {"KONTOSTAENDE_AKTUALISIEREN",
         "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE KONTOSTAENDE_AKTUALISIEREN\nAS\nDECLARE VARIABLE O INTEGER;\n"
         "BEGIN\n  FOR SELECT DISTINCT ONR FROM KONTEN INTO :O DO\n"
         "    EXECUTE PROCEDURE KONTOSTAENDE_AKTUALISIERENOBJ(:O);\nEND^\nSET TERM ; ^"},
        {"BANKSALDO_ALT",
         "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE BANKSALDO_ALT (BANKNR INTEGER, DTBIS DATE)\nRETURNS (SALDO NUMERIC(18,2))\nAS\n"
         "DECLARE VARIABLE S NUMERIC(18,2);\nDECLARE VARIABLE H NUMERIC(18,2);\nBEGIN\n"
         "  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG WHERE BANKNRSOLL = :BANKNR AND DATUM < :DTBIS INTO :S;\n"
         "  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG WHERE BANKNRHABEN = :BANKNR AND DATUM < :DTBIS INTO :H;\n"
         "  SALDO = S - H;\n  SUSPEND;\nEND^\nSET TERM ; ^"},
    };
    // Each round builds on the database the previous one left. The first procedure is current
    // again by then, so the second round expects one statement as well and not two.
    for (const Fall& f : faelle) {
        const QString name = QString::fromLatin1(f.name);
        run(QString::fromLatin1(f.alt));
        ASSERT_FALSE(schema::objectIsCurrent(db, name)) << f.name;
        ddl.clear();
        dm.UpgradeSchema();
        EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
        EXPECT_TRUE(schema::objectIsCurrent(db, name)) << f.name;
        EXPECT_EQ(ddl.size(), 1) << f.name << ": " << ddl.join(u'\n').toStdString();
        ddl.clear();
        dm.UpgradeSchema();
        EXPECT_TRUE(ddl.isEmpty()) << f.name << ": " << ddl.join(u'\n').toStdString();
    }
}

TEST_F(KontostaendeUpgradeTest, FirstTriggerComputesTheBalancesOfExistingBookings)
{
    insertHouse(1, 1);
    db.execute(QStringLiteral("insert into BANKEN (NR, KSTAND) values (5, 0)"));
    db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KKLASSE, BANKNR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (1, 1800, 20, 5, 0, 0, 0)"));
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 5, 1800)"));
    // Without the triggers the booking inserted below leaves KSTAND at 0, like bookings that were
    // there before the triggers.
    for (const char* t : {"BUCHUNG_AD", "BUCHUNG_BIU"})
        run(QStringLiteral("DROP TRIGGER %1").arg(QString::fromLatin1(t)));
    // The bank number is given explicitly, as no trigger is there to derive it from account 1800.
    db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, BANKNRSOLL) "
                              "values (1, 1, 1, 1800, 4100, 250, 5)"));
    db.commitRetaining();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR=5")).toDouble(), 0.0);
    // Creating the triggers is not enough here: a trigger reacts only to later changes, so the
    // existing 250 has to come in through a recomputation during the upgrade.
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(db.triggerExists(QStringLiteral("BUCHUNG_AD")));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR=5")).toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KBRUTTOWJ from KONTEN where ONR=1 and KNR=1800")).toDouble(), 250.0);
}

}
