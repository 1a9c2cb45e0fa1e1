// The checks after an import from version 6, on a database of the test's own.
#include "core/db/Database.h"
#include "core/testing/TestDatabase.h"
#include "shell/ImportPruefungen.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// Gives each test an open database at the path of the base fixture, plus helpers that write
// collectives and bookings with just the columns the checks look at.
class ImportPruefungenTest : public test::DatabaseFixture {
protected:
    Database db;
    void SetUp() override
    {
        // The base class goes first, as the database is opened at the path it provides.
        DatabaseFixture::SetUp();
        db.open(path);
    }
    // Commits after each statement, so test data is complete before a check runs and does not hang
    // on a transaction the check might end.
    void sql(const QString& s, const SqlParams& p = {})
    {
        db.execute(s, p);
        db.commitRetaining();
    }
    QVariant value(const QString& s) { return db.scalar(s); }
    // LBNR and OPNR both receive lbnr, so a collective made here is its own open item. Without
    // opbetrag an empty QVariant is bound, which differs from an amount of 0.
    void sammler(int lbnr, double betrag, const QString& text, const QVariant& opbetrag = {})
    {
        sql(QStringLiteral("insert into SLEVBUCH (LBNR, OPNR, TEXT, BETRAG, OPBETRAG) values (:L, :L, :T, :B, :O)"),
            {{QStringLiteral("L"), lbnr}, {QStringLiteral("T"), text}, {QStringLiteral("B"), betrag}, {QStringLiteral("O"), opbetrag}});
    }
    // The accounts are fixed: debit 100001, credit 40000 with ARTHABEN 61. The accounting test
    // expects these credit values again in the payment part. The open amount starts at 0, and the
    // zero defaults mean no collective and no settled item.
    void buchung(int bnr, double betrag, int lbnr = 0, int artop = 0, int opnr = 0)
    {
        sql(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, OPBETRAG, LBNR, ARTOP, OPNR, DATUM, "
                           "MWST, ARTHABEN) values (:B, 1, 1, 100001, 40000, :BET, 0, :L, :A, :O, '2010-01-01', 19, 61)"),
            {{QStringLiteral("B"), bnr}, {QStringLiteral("BET"), betrag}, {QStringLiteral("L"), lbnr}, {QStringLiteral("A"), artop},
             {QStringLiteral("O"), opnr}});
    }
};

}

TEST_F(ImportPruefungenTest, OnlyCollectivesWhoseAmountDiffersAreReported)
{
    // With no collectives in the database the list is empty, and the text for that case appears
    // instead of a count of 0.
    EXPECT_EQ(ImportPruefungen::sammlerErgebnis(ImportPruefungen::fehlerhafteSammler(db).size(), 0),
              QStringLiteral("Alle Sammler sind in Ordnung."));
    sammler(1, 100, QStringLiteral("Sammel-LEV"));      // 60 + 30: faulty
    sammler(2, 90, QStringLiteral("Sammel-LEV"));       // 60 + 30: in order
    sammler(3, 100, QStringLiteral("SEV-Sammler Mai")); // special property: not checked
    sammler(4, 100, QStringLiteral("Sammel-LEV"), 100); // open amount: not checked
    int bnr = 10;
    // Each of the four gets bookings of 60 and 30, numbered 10 to 17 in all. Their sums are the
    // same, so only the collectives' own data decide which one is reported.
    for (int l = 1; l <= 4; ++l) {
        buchung(bnr++, 60, l);
        buchung(bnr++, 30, l);
    }
    const auto f = ImportPruefungen::fehlerhafteSammler(db);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f.first().lbnr, 1);
    // summe is what the bookings add up to, 60 + 30 = 90, and not the 100 entered on the
    // collective.
    EXPECT_DOUBLE_EQ(f.first().summe, 90);
    EXPECT_EQ(ImportPruefungen::sammlerErgebnis(1, 0), QStringLiteral("Es sind 1 fehlerhafte Sammler vorhanden. Davon wurden 0 angepasst."));

    // the open amounts come back only when the collective is its own open item
    EXPECT_FALSE(ImportPruefungen::offenePostenZuruecksetzen(db, 1, 7));
    // The refused call has changed nothing: the sum is still the 0 that buchung() wrote.
    EXPECT_EQ(value(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where LBNR = 1")).toDouble(), 0);
    EXPECT_TRUE(ImportPruefungen::offenePostenZuruecksetzen(db, 1, 1));
    // Each booking has its own amount back as open amount, 60 and 30, which makes 90.
    EXPECT_EQ(value(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where LBNR = 1")).toDouble(), 90);
}

TEST_F(ImportPruefungenTest, TheAccountingCheckRepairsAccountsCollectivesAndPaymentParts)
{
    // ea and kkstnr are the values expected after the check. The insert below does not use them
    // and writes 0 for both.
    struct Konto {
        int knr, kklasse, ea, kkstnr;
    };
    // Account 10000 must keep 0 in both columns, 19000 changes only in EA and 40000 only in
    // KKSTNR, so a repair that reached too far would show.
    const Konto konten[] = {{60100, 60, 6, 3}, {62000, 62, 6, 3}, {64000, 64, 6, 3}, {19000, 19, 2, 0},
                            {10000, 1, 0, 0},  {40000, 4, 0, 3}};
    for (const Konto& k : konten)
        sql(QStringLiteral("insert into KONTEN (ONR, KNR, KKLASSE, EA, KKSTNR, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, :C, 0, 0, 0, "
                           "0, 0)"),
            {{QStringLiteral("K"), k.knr}, {QStringLiteral("C"), k.kklasse}});
    // No booking refers to collective 5, and the check is expected to delete it.
    sammler(5, 50, QStringLiteral("ohne Buchungen"));
    // a debit position and a payment part without account that settles it
    buchung(20, 80);
    // Booking 21 settles booking 20: its ARTOP is 60 and its OPNR names 20. The payment part added
    // next belongs to 21 and has account 0.
    buchung(21, 80, 0, 60, 20);
    sql(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (1, 21, 0, 80)"));

    // The result counts bookings only. Five of the accounts change and a collective goes, yet the
    // count is 1.
    EXPECT_EQ(ImportPruefungen::buchhaltungPruefen(db), 1);
    for (const Konto& k : konten) {
        EXPECT_EQ(value(QStringLiteral("select EA from KONTEN where KNR = %1").arg(k.knr)).toInt(), k.ea) << k.knr;
        EXPECT_EQ(value(QStringLiteral("select KKSTNR from KONTEN where KNR = %1").arg(k.knr)).toInt(), k.kkstnr) << k.knr;
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from SLEVBUCH where LBNR = 5")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select ARTOP from BUCHUNG where BNR = 21")).toInt(), 0);
    // The missing account is taken from the settled booking 20: its credit account 40000 here, and
    // below its number 20 and its ARTHABEN 61.
    EXPECT_EQ(value(QStringLiteral("select KNR from BUCHZAHL where NR = 1")).toInt(), 40000);
    EXPECT_EQ(value(QStringLiteral("select OPNR from BUCHZAHL where NR = 1")).toInt(), 20);
    EXPECT_EQ(value(QStringLiteral("select ARTOP from BUCHZAHL where NR = 1")).toInt(), 61);
    EXPECT_EQ(ImportPruefungen::buchhaltungErgebnis(1), QStringLiteral("Buchhaltung überprüft. Aktualisierte Buchungen: 1"));
    // a second run finds nothing more to clear
    EXPECT_EQ(ImportPruefungen::buchhaltungPruefen(db), 0);
    // A count of 0 has a text of its own that names no number.
    EXPECT_EQ(ImportPruefungen::buchhaltungErgebnis(0), QStringLiteral("Buchhaltung überprüft und aktualisiert."));
}
