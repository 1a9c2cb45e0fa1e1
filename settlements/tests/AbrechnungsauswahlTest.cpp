/*
 * Checks how the persons for a settlement are chosen, marked and listed, and how gaps in the
 * occupancy of a unit are found and closed. The fixture's helpers write accounts and person rows;
 * fuellen then works on those rows, sets marks and personal periods in KONTEN and leaves its lists
 * and gaps in the object, so the tests look at both sides. All rows must therefore be in place
 * before fuellen runs. The texts for the send suffix, the counters and the gap lines are tested on
 * plain values without a database. The last tests create vacancy accounts and change a stored
 * period, then read the tables back.
 */
#include "settlements/Abrechnungsauswahl.h"
#include "settlements/tests/SettlementsFixture.h"

#include "core/db/DbError.h"

#include <gtest/gtest.h>

namespace domv::test {

namespace {

using Belegung = Abrechnungsauswahl::Belegung;

// Both bounds belong to the period: a tenant who leaves on 31.12.2012 is out, one who moves in on
// 01.01.2013 is in.
const QDate kVon(2013, 1, 1);
const QDate kBis(2013, 12, 31);

}

// A house of 2013 with its tenants and owners as the master data keeps them.
class AbrechnungsauswahlTest : public SettlementsTest {
protected:
    // Creates account and tenant in one go. The unit comes from the account number: 100201 gives
    // (100201 - 100000) / 100 = 2, and the last two digits, 01, are the sub-number shown in
    // "B.002.01". An invalid bis means the tenant still lives there.
    void bewohner(int onr, int knr, const QString& name, QDate von, QDate bis = {}, const QString& email = {}, const QString& fax = {})
    {
        konto(onr, knr, 0);
        // The account row has to exist by now, as an update without a match changes nothing and
        // raises no error. KABRECHNEN is reset to NULL so that a mark found later can come from
        // fuellen alone.
        db().execute(QStringLiteral("update konten set KBEZ=:N, KABRECHNEN=NULL, ENR=:E where ONR=:O and KNR=:K"),
                     {{QStringLiteral("N"), name}, {QStringLiteral("E"), (knr - 100000) / 100}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, VBEGINN, VENDE, BEMAIL, EMAIL_JA, BFAX, FAX_JA) "
                                    "values (:O, :K, :E, :K, :N, :V, :B, :M, :MJ, :F, :FJ)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 100000) / 100},
                      {QStringLiteral("N"), name}, {QStringLiteral("V"), von},
                      {QStringLiteral("B"), bis.isValid() ? QVariant(bis) : QVariant(QMetaType(QMetaType::QDate))},
                      {QStringLiteral("M"), email}, {QStringLiteral("MJ"), email.isEmpty() ? QStringLiteral("N") : QStringLiteral("J")},
                      {QStringLiteral("F"), fax}, {QStringLiteral("FJ"), fax.isEmpty() ? QStringLiteral("N") : QStringLiteral("J")}});
    }
    void adresse(int eignr, const QString& name, const QString& vorname, const QString& email = {})
    {
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, EEMAIL, EMAIL_JA) values (:N, :NA, :V, :M, :J)"),
                     {{QStringLiteral("N"), eignr}, {QStringLiteral("NA"), name}, {QStringLiteral("V"), vorname}, {QStringLiteral("M"), email},
                      {QStringLiteral("J"), email.isEmpty() ? QStringLiteral("N") : QStringLiteral("J")}});
    }
    // The owner counterpart of bewohner, with accounts from 200000 on: 200101 is unit 1,
    // sub-number 01. eignr and the numbers in mit are the EIGNR values that adresse stores; mit
    // takes up to four co-owners, further entries are ignored.
    void eigentuemer(int onr, int knr, int eignr, const QString& name, QDate von, QDate bis = {}, QList<int> mit = {},
                     const QString& eigennutzer = QStringLiteral("N"))
    {
        konto(onr, knr, 0);
        db().execute(QStringLiteral("update konten set KBEZ=:N, KABRECHNEN=NULL, ENR=:E where ONR=:O and KNR=:K"),
                     {{QStringLiteral("N"), name}, {QStringLiteral("E"), (knr - 200000) / 100}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
        // Pads the list so that mit[0] to mit[3] can be read below; {8, 9} becomes {8, 9, 0, 0}.
        // The zeros are then stored as NULL, so 0 cannot serve as a co-owner's number. The list is
        // passed by value, the caller's copy stays as it is.
        while (mit.size() < 4)
            mit << 0;
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EIGNR2, EIGNR3, EIGNR4, EIGNR5, EIGENNUTZER, EZBEGINN, EZENDE) "
                                    "values (:O, :K, :E, :K, :EIG, :M2, :M3, :M4, :M5, :EN, :V, :B)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 200000) / 100},
                      {QStringLiteral("EIG"), eignr}, {QStringLiteral("M2"), mit[0] ? QVariant(mit[0]) : QVariant(QMetaType(QMetaType::Int))},
                      {QStringLiteral("M3"), mit[1] ? QVariant(mit[1]) : QVariant(QMetaType(QMetaType::Int))},
                      {QStringLiteral("M4"), mit[2] ? QVariant(mit[2]) : QVariant(QMetaType(QMetaType::Int))},
                      {QStringLiteral("M5"), mit[3] ? QVariant(mit[3]) : QVariant(QMetaType(QMetaType::Int))},
                      {QStringLiteral("EN"), eigennutzer}, {QStringLiteral("V"), von},
                      {QStringLiteral("B"), bis.isValid() ? QVariant(bis) : QVariant(QMetaType(QMetaType::QDate))}});
    }
    // Reads one column of an account in house 1; accounts of other houses are out of its reach.
    QVariant mark(int knr, const QString& spalte = QStringLiteral("KABRECHNEN"))
    {
        // A column name cannot be a bound parameter, so it goes into the statement text, while the
        // account number is bound.
        return wert(QStringLiteral("select %1 from KONTEN where ONR=1 and KNR=:K").arg(spalte), {{QStringLiteral("K"), knr}});
    }
    // Settles the year 2013. The fields not set here, such as altVon, altBis and auswahl, keep the
    // defaults of Parameter; tests that need them set them afterwards.
    Abrechnungsauswahl::Parameter parameter(int art, int objektArt = 0)
    {
        Abrechnungsauswahl::Parameter p;
        p.art = art;
        p.objektArt = objektArt;
        p.abrVon = kVon;
        p.abrBis = kBis;
        return p;
    }
};

// Huber moved in during 2010, yet his personal period starts at kVon: it is cut to the settlement
// period. Maier's mark stays NULL as bewohner left it, and he is missing from the list too.
TEST_F(AbrechnungsauswahlTest, MarksTenantsOfThePeriod)
{
    haus(1, 0);
    bewohner(1, 100100, QStringLiteral("Huber"), QDate(2010, 5, 1));
    bewohner(1, 100201, QStringLiteral("Maier"), QDate(2008, 1, 1), QDate(2012, 12, 31));
    bewohner(1, 100200, QStringLiteral("Krause"), QDate(2013, 1, 1));
    Abrechnungsauswahl a(db());
    ASSERT_TRUE(a.fuellen(1, parameter(1)));

    EXPECT_EQ(mark(100100).toInt(), 1);
    EXPECT_EQ(mark(100100, QStringLiteral("IHRABRVON")).toDate(), kVon);
    EXPECT_EQ(mark(100100, QStringLiteral("IHRABRBIS")).toDate(), kBis);
    EXPECT_TRUE(mark(100201).isNull()) << "moved out the day before the period";
    EXPECT_EQ(a.quelle, QStringList({QStringLiteral("B.001.00 Huber"), QStringLiteral("B.002.00 Krause")}));
    EXPECT_EQ(a.personenArt, 7);
}

// Two periods count here: the plan for 2014 and the old year 2013. Alt left on 30.06.2013, so he
// touches the old year alone and gets mark 3 without a line. Neu reaches into 2014 and gets mark
// 1, a line and the plan year as his period.
TEST_F(AbrechnungsauswahlTest, BudgetPlanMarksFormerOwnerOfTheOldYearAndListsTheCurrentOne)
{
    haus(1, 1);
    adresse(1, QStringLiteral("Alt"), QStringLiteral("Anton"));
    adresse(2, QStringLiteral("Neu"), QStringLiteral("Nina"));
    eigentuemer(1, 200101, 1, QStringLiteral("Alt"), QDate(2000, 1, 1), QDate(2013, 6, 30));
    eigentuemer(1, 200100, 2, QStringLiteral("Neu"), QDate(2013, 7, 1));
    auto p = parameter(4, 1);
    p.abrVon = QDate(2014, 1, 1);
    p.abrBis = QDate(2014, 12, 31);
    p.altVon = kVon;
    p.altBis = kBis;
    Abrechnungsauswahl a(db());
    ASSERT_TRUE(a.fuellen(1, p));

    EXPECT_EQ(mark(200101).toInt(), 3);
    EXPECT_EQ(mark(200100).toInt(), 1);
    EXPECT_EQ(mark(200100, QStringLiteral("IHRABRVON")).toDate(), QDate(2014, 1, 1));
    EXPECT_EQ(mark(200100, QStringLiteral("IHRABRBIS")).toDate(), QDate(2014, 12, 31));
    EXPECT_EQ(a.quelle, QStringList({QStringLiteral("E.001.00 Neu")}));
    EXPECT_TRUE(a.probleme.isEmpty()) << "budget plans have no gap check";
}

// One account yields three lines here, told apart by the address number after two tabs. The
// owner-occupier choice moves the main owner 7 to the target, while the co-owners 8 and 9 remain
// in the source although they share his account.
TEST_F(AbrechnungsauswahlTest, CoOwnersGetLinesOfTheirOwnAndStayInTheSourceList)
{
    haus(1, 1);
    adresse(7, QStringLiteral("Berg"), QStringLiteral("Bernd"));
    adresse(8, QStringLiteral("Berg"), QStringLiteral("Berta"));
    adresse(9, QStringLiteral("Berg"), QStringLiteral("Boris"));
    eigentuemer(1, 200100, 7, QStringLiteral("Berg"), QDate(2000, 1, 1), {}, {8, 9}, QStringLiteral("J"));
    auto p = parameter(3, 1);
    p.auswahl = 1; // "Nur Eigennutzer"
    Abrechnungsauswahl a(db());
    ASSERT_TRUE(a.fuellen(1, p));

    EXPECT_EQ(a.ziel, QStringList({QStringLiteral("E.001.00 Berg\t\t7")}));
    EXPECT_EQ(a.quelle, QStringList({QStringLiteral("E.001.00 Berg, Berta\t\t8"), QStringLiteral("E.001.00 Berg, Boris\t\t9")}));
    // The account is read from the front of the line: E.001.00 gives 200000 + 1 * 100 + 0 =
    // 200100. The 8 at the end is the address number and must not get into it.
    EXPECT_EQ(Abrechnungsauswahl::kontoDerZeile(a.quelle.first()), 200100);
}

// The mark and the list are separate results: the tenant's account gets mark 1, but quelle holds
// the owner alone.
TEST_F(AbrechnungsauswahlTest, CommonOwnersSettlementMarksTheTenantsWithoutListingThem)
{
    haus(1, 2);
    adresse(1, QStringLiteral("Eigner"), QStringLiteral("Eva"));
    eigentuemer(1, 200100, 1, QStringLiteral("Eigner"), QDate(2000, 1, 1));
    bewohner(1, 100100, QStringLiteral("Mieter"), QDate(2000, 1, 1));
    Abrechnungsauswahl a(db());
    ASSERT_TRUE(a.fuellen(1, parameter(3, 2)));
    EXPECT_EQ(mark(100100).toInt(), 1);
    EXPECT_EQ(a.quelle, QStringList({QStringLiteral("E.001.00 Eigner")}));
    EXPECT_EQ(a.personenArt, 9);
}

// With no one living there in the period, fuellen reports false, which callers can tell from a
// filled list. The tenant's last day is the day before kVon, the closest miss.
TEST_F(AbrechnungsauswahlTest, NobodyInThePeriod)
{
    haus(1, 0);
    bewohner(1, 100101, QStringLiteral("Fort"), QDate(2000, 1, 1), QDate(2012, 12, 31));
    Abrechnungsauswahl a(db());
    EXPECT_FALSE(a.fuellen(1, parameter(1)));
}

// Mode 1 gives the mail or nothing, without falling back to the fax. Mode 4 prefers the fax when
// both exist and takes the mail when there is no fax, in that case without a leading blank.
TEST(AbrechnungsauswahlZeilen, SendSuffixAndCounters)
{
    const QString m = QStringLiteral("a@b.de");
    const QString f = QStringLiteral("089 1");
    struct Fall {
        int senden;
        QString mail, fax, zusatz;
    } faelle[] = {
        {0, m, f, {}},
        {1, m, f, QStringLiteral(" <a@b.de>")},
        {1, {}, f, {}},
        {2, m, f, QStringLiteral(" <Fax: 089 1>")},
        {3, {}, f, QStringLiteral(" <Fax: 089 1>")},
        {4, m, {}, QStringLiteral("<a@b.de>")},
        {4, m, f, QStringLiteral(" <Fax: 089 1>")},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(Abrechnungsauswahl::sendeZusatz(c.senden, c.mail, !c.mail.isEmpty(), c.fax, !c.fax.isEmpty()), c.zusatz)
            << c.senden << ' ' << c.mail.toStdString();
    // An address alone is not enough: with the consent flag false the suffix stays empty, even
    // though the mail is there.
    EXPECT_EQ(Abrechnungsauswahl::sendeZusatz(1, m, false, f, true), QString()) << "e-mail not wished";

    // The first line has no blank before "<", the form mode 4 produces, and must still count as
    // e-mail. A tab suffix with an address number is no send suffix, so Berg counts as printed,
    // together with Lenz.
    const auto z = Abrechnungsauswahl::zaehlen({QStringLiteral("B.001.00 Huber<a@b.de>"), QStringLiteral("B.002.00 Krause <Fax: 089 1>"),
                                                 QStringLiteral("B.003.00 Lenz"), QStringLiteral("E.001.00 Berg\t\t7")});
    EXPECT_EQ(z.email, 1);
    EXPECT_EQ(z.fax, 1);
    EXPECT_EQ(z.drucken, 2);
}

// Gap days are counted with both ends: 01.06. to 02.06. is 2 days, October to December 31 + 30 +
// 31 = 92. A gap between two persons gives two lines, one for each neighbour; at the edge of the
// period there is one neighbour and one line. In the short stay case the unit is still occupied
// after 31.03. by the longer tenancy, so the check must not look at the latest move-in alone.
TEST(AbrechnungsauswahlLuecken, GapsOfOneUnit)
{
    const QString a = QStringLiteral("B.001.01 Alt");
    const QString n = QStringLiteral("B.001.00 Neu");
    struct Fall {
        const char* name;
        QList<Belegung> unit;
        QStringList zeilen;
    } faelle[] = {
        {"seamless change", {{a, kVon, QDate(2013, 5, 31)}, {n, QDate(2013, 6, 1), kBis}}, {}},
        {"two days between",
         {{a, kVon, QDate(2013, 5, 31)}, {n, QDate(2013, 6, 3), kBis}},
         {QStringLiteral("01.06.2013 - 02.06.2013 Lücke: 002 Tag(e). 01.01.2013 - 31.05.2013 B.001.01 Alt"),
          QStringLiteral("01.06.2013 - 02.06.2013 Lücke: 002 Tag(e). 03.06.2013 - 31.12.2013 B.001.00 Neu")}},
        {"moved in late", {{n, QDate(2013, 1, 15), kBis}},
         {QStringLiteral("01.01.2013 - 14.01.2013 Lücke: 014 Tag(e). 15.01.2013 - 31.12.2013 B.001.00 Neu")}},
        {"overlap", {{a, kVon, QDate(2013, 6, 30)}, {n, QDate(2013, 6, 1), kBis}}, {}},
        {"short stay inside a long one", {{a, kVon, kBis}, {n, QDate(2013, 3, 1), QDate(2013, 3, 31)}}, {}},
        {"moved out early", {{a, kVon, QDate(2013, 9, 30)}},
         {QStringLiteral("01.10.2013 - 31.12.2013 Lücke: 092 Tag(e). 01.01.2013 - 30.09.2013 B.001.01 Alt")}},
    };
    for (const Fall& c : faelle) {
        QStringList zeilen;
        for (const auto& p : Abrechnungsauswahl::luecken(c.unit, kVon, kBis))
            zeilen << p.zeile;
        EXPECT_EQ(zeilen, c.zeilen) << c.name;
    }
}

// Unit 2 is occupied all year and must not hide the gap in unit 1, nor add one of its own.
TEST_F(AbrechnungsauswahlTest, GapCheckPerUnit)
{
    haus(1, 0);
    bewohner(1, 100101, QStringLiteral("Alt"), QDate(2000, 1, 1), QDate(2013, 9, 30));
    bewohner(1, 100200, QStringLiteral("Voll"), QDate(2000, 1, 1));
    Abrechnungsauswahl a(db());
    ASSERT_TRUE(a.fuellen(1, parameter(1)));
    // Stops the test when the count is wrong, as the lines below access the first entry.
    ASSERT_EQ(a.probleme.size(), 1);
    EXPECT_EQ(a.probleme[0].von, QDate(2013, 10, 1));
    EXPECT_EQ(a.probleme[0].bis, kBis);
    EXPECT_EQ(a.probleme[0].personText, QStringLiteral("B.001.01 Alt"));
}

// Sub-numbers 00 and 01 of unit 1 are taken, so the vacancy becomes 02, account 100102. It covers
// 01.10. to 31.12.2013, exactly the days after Alt, and the later fuellen finds no gap left. Neu
// starts in 2014 and has no part in this period.
TEST_F(AbrechnungsauswahlTest, VacancyAccountClosesATenantGap)
{
    haus(1, 0);
    bewohner(1, 100100, QStringLiteral("Neu"), QDate(2014, 1, 1));
    bewohner(1, 100101, QStringLiteral("Alt"), QDate(2000, 1, 1), QDate(2013, 9, 30));
    const QString text = CreateVacancyAccounts(db(), 1, 100101, QDate(2013, 10, 1), kBis);
    EXPECT_EQ(text, QStringLiteral("B.001.02"));
    EXPECT_EQ(wert(QStringLiteral("select KKLASSE from KONTEN where ONR=1 and KNR=100102")).toInt(), 60);
    EXPECT_EQ(wert(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100102")).toString(), QStringLiteral("Leerstand"));
    EXPECT_EQ(wert(QStringLiteral("select VBEGINN from BEWOHNER where ONR=1 and KNR=100102")).toDate(), QDate(2013, 10, 1));
    EXPECT_EQ(wert(QStringLiteral("select VENDE from BEWOHNER where ONR=1 and KNR=100102")).toDate(), kBis);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANTEILE where ONR=1 and KNR=100102")).toInt(), 1) << "share row by the person trigger";

    Abrechnungsauswahl a(db());
    ASSERT_TRUE(a.fuellen(1, parameter(1)));
    EXPECT_TRUE(a.probleme.isEmpty());
}

// The same call serves owners; the account number passed in decides the side. 200100 leads to a
// row in EIGENTUEMER, with class 62 and the name "Unbelegt" instead of the tenant side's 60 and
// "Leerstand". EIGNR is -1, a number that no address row in this test carries.
TEST_F(AbrechnungsauswahlTest, VacancyAccountOfTheOwnerSide)
{
    haus(1, 1);
    adresse(1, QStringLiteral("Eigner"), QStringLiteral("Eva"));
    eigentuemer(1, 200100, 1, QStringLiteral("Eigner"), QDate(2013, 3, 1));
    EXPECT_EQ(CreateVacancyAccounts(db(), 1, 200100, kVon, QDate(2013, 2, 28)), QStringLiteral("E.001.01"));
    EXPECT_EQ(wert(QStringLiteral("select KKLASSE from KONTEN where ONR=1 and KNR=200101")).toInt(), 62);
    EXPECT_EQ(wert(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=200101")).toString(), QStringLiteral("Unbelegt"));
    EXPECT_EQ(wert(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=1 and KNR=200101")).toInt(), -1);
    EXPECT_EQ(wert(QStringLiteral("select EZENDE from EIGENTUEMER where ONR=1 and KNR=200101")).toDate(), QDate(2013, 2, 28));
}

// Sub-numbers 01 to 97 are free here, yet the call refuses: holes are not filled, and nothing can
// follow 99.
TEST_F(AbrechnungsauswahlTest, NoFreeSubNumberCreatesNothing)
{
    haus(1, 0);
    bewohner(1, 100100, QStringLiteral("Neu"), QDate(2000, 1, 1));
    bewohner(1, 100198, QStringLiteral("Alt98"), QDate(2000, 1, 1), QDate(2001, 1, 1));
    // An account without a tenant row; it occupies 99 even though the highest tenant is 98.
    konto(1, 100199, 0);
    // Commits the rows set up so far, so that a rollback during the refused call could not remove
    // them and distort the count compared at the end.
    db().commitRetaining();
    const int vorher = wert(QStringLiteral("select count(*) from KONTEN")).toInt();
    try {
        CreateVacancyAccounts(db(), 1, 100100, kVon, kBis);
        FAIL() << "no refusal";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), kMsgKeineFreieKontonummer);
    }
    // The refusal must leave no half-made account behind.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from KONTEN")).toInt(), vorher);
}

// An open move-out is NULL in the table and an invalid QDate in the code. It has to survive the
// round trip: the date read is handed back unchanged while the start moves from 01.02. to
// 01.01.2013, and VENDE must still be NULL.
TEST_F(AbrechnungsauswahlTest, PeriodChangeKeepsAnEmptyMoveOut)
{
    haus(1, 0);
    bewohner(1, 100100, QStringLiteral("Huber"), QDate(2013, 2, 1));
    auto [von, bis] = Abrechnungsauswahl::gespeicherterZeitraum(db(), 1, 100100);
    EXPECT_EQ(von, QDate(2013, 2, 1));
    EXPECT_FALSE(bis.isValid());
    Abrechnungsauswahl::zeitraumSpeichern(db(), 1, 100100, kVon, bis);
    EXPECT_EQ(wert(QStringLiteral("select VBEGINN from BEWOHNER where ONR=1 and KNR=100100")).toDate(), kVon);
    EXPECT_TRUE(wert(QStringLiteral("select VENDE from BEWOHNER where ONR=1 and KNR=100100")).isNull());
}

}
