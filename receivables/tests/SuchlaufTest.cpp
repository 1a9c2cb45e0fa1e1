#include "receivables/tests/SuchlaufFixture.h"

#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

using SuchlaufRegeln = SuchlaufTest;

TEST(SuchlaufText, AccountAsTextFollowsItsOwnRule)
{
    EXPECT_EQ(Suchlauf::KNRText(100100), QStringLiteral("B.001.00"));
    EXPECT_EQ(Suchlauf::KNRText(300100), QStringLiteral("E.001.00")); // not "S" as the display form
    EXPECT_EQ(Suchlauf::KNRText(200105), QStringLiteral("E.001.05"));
    EXPECT_EQ(Suchlauf::KNRText(4711), QStringLiteral("4711"));
    EXPECT_EQ(Suchlauf::KNRText(99999), QStringLiteral("99999"));
}

struct Fall {
    const char* was;
    SuchZeile zeile;
    int status;
    std::optional<int> onr, knr;
};

TEST_F(SuchlaufRegeln, StatusTable)
{
    lern << LernEintrag{QStringLiteral("1"), QStringLiteral("100200"), QStringLiteral("Miete Mai||Max Mustermann"),
                        QStringLiteral("Miete Mai Mustermann")}
         << LernEintrag{QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("kaputt"), {}} // skipped
         << LernEintrag{QStringLiteral("1"), QStringLiteral("200100"), QStringLiteral("Hausgeld Juni"), QStringLiteral("nie")};
    const QString h = QStringLiteral("H"), s = QStringLiteral("S");
    const QString blz = QStringLiteral("37040044");
    const std::vector<Fall> faelle{
        {"tenant's stored account, exact open amount", zeile(500.0, h, 51, blz, QStringLiteral("1234567")), 1, 1, 100100},
        {"one cent less", zeile(499.99, h, 51, blz, QStringLiteral("1234567")), 111, 1, 100100},
        {"the open item paid back", zeile(500.0, s, 51, blz, QStringLiteral("1234567")), 999, 1, 100100},
        {"same payer account with two tenants", zeile(10.0, h, 51, QStringLiteral("50010517"), QStringLiteral("5555")), 888, {}, {}},
        {"two tenants, but a reference in the purpose",
         zeile(10.0, h, 51, QStringLiteral("50010517"), QStringLiteral("5555"), QStringLiteral("Miete //001B.001.00 Mai")), 111, 1, 100100},
        {"reference in the middle of the purpose", zeile(500.0, h, 51, {}, {}, QStringLiteral("Miete //001B.001.00 Mai")), 1, 1, 100100},
        {"reference of ten characters at the end", zeile(80.0, s, 51, {}, {}, QStringLiteral("Rechnung //00170001")), 8, 1, 70001},
        {"reference to a house of another bank", zeile(80.0, s, 51, {}, {}, QStringLiteral("Rechnung //00270001")), 8888, {}, {}},
        {"later reference wins", zeile(80.0, s, 51, {}, {}, QStringLiteral("//00170001 und //00104000")), 8, 1, 4000},
        {"reference to a reserve account", zeile(80.0, s, 51, {}, {}, QStringLiteral("//00102750 Zuführung")), 991, 1, 2750},
        {"learned text with the payer's name", zeile(20.0, h, 51, {}, {}, QStringLiteral("Miete Mai 2024"), QStringLiteral("Max Mustermann ")),
         999, 1, 100200},
        {"learned text, another payer", zeile(20.0, h, 51, {}, {}, QStringLiteral("Miete Mai 2024"), QStringLiteral("Erika Mustermann")),
         8888, {}, {}},
        {"learned text without name, any payer", zeile(20.0, h, 51, {}, {}, QStringLiteral("Hausgeld Juni"), QStringLiteral("Wer auch immer")),
         999, 1, 200100},
        {"learned text is case-sensitive", zeile(20.0, h, 51, {}, {}, QStringLiteral("hausgeld juni")), 8888, {}, {}},
        {"owner by IBAN and BIC", zeile(20.0, h, 51, QStringLiteral("HASPDEHHXXX"), QStringLiteral("DE02 2005 0550 0000 0007 77")), 999, 1, 200100},
        {"owner by account", zeile(20.0, h, 51, QStringLiteral("20050550"), QStringLiteral("777")), 999, 1, 200100},
        {"collective transfer within a cent", zeile(1234.56, s, 20), 3, {}, {}},
        {"collective transfer two cents off", zeile(1234.57, s, 20), 8888, {}, {}},
        {"collective debit", zeile(900.0, h, 71), 2, {}, {}},
        {"code 63 without collector", zeile(55.0, h, 63), 2222, {}, {}},
        {"code 71 without collector", zeile(55.0, h, 71), 8888, {}, {}},
        {"fee without fee account", zeile(5.0, s, 808), 6666, {}, {}},
        {"payer account of nines counts as none", zeile(500.0, h, 51, blz, QStringLiteral("999999999")), 8888, {}, {}},
        {"code 71 with a payer key after the purpose", zeile(500.0, h, 71, blz, QStringLiteral("1234567")), 1, 1, 100100},
        {"creditor with one open item in any house", zeile(300.0, s, 51, QStringLiteral("10020030"), QStringLiteral("4444")), 1, 0, 70010},
        {"creditor paid more than its item", zeile(310.0, s, 51, QStringLiteral("10020030"), QStringLiteral("4444")), 111, 0, 70010},
        {"creditor with one assignment", zeile(40.0, s, 51, QStringLiteral("10020030"), QStringLiteral("4445")), 8, 1, 4000},
        {"creditor assigned to a heating account", zeile(40.0, s, 51, QStringLiteral("10020030"), QStringLiteral("4446")), 999, 1, 4100},
        {"reserve bank account", zeile(40.0, s, 51, QStringLiteral("60050101"), QStringLiteral("88")), 990, 1, 2750},
        {"returned direct debit", zeile(500.0, s, 109, blz, QStringLiteral("1234567")), 223, 1, 100100},
        {"a bank code that only ends like a stored one", zeile(500.0, h, 51, QStringLiteral("7040044"), QStringLiteral("1234567")), 8888, {}, {}},
    };
    for (const Fall& f : faelle) {
        const SuchErgebnis e = such->pruefen(f.zeile);
        EXPECT_EQ(e.status, f.status) << f.was;
        EXPECT_EQ(e.onr, f.onr) << f.was;
        EXPECT_EQ(e.knr, f.knr) << f.was;
    }
}

TEST_F(SuchlaufRegeln, FoundValuesOfALine)
{
    SuchErgebnis e = such->pruefen(zeile(500.0, QStringLiteral("H"), 51, QStringLiteral("37040044"), QStringLiteral("1234567")));
    EXPECT_EQ(e.opbnr, opMaier);
    EXPECT_DOUBLE_EQ(e.betragOp, 500.0);
    EXPECT_EQ(e.kbez, QStringLiteral("Mieter Maier"));
    EXPECT_EQ(e.art, 60);

    e = such->pruefen(zeile(1234.56, QStringLiteral("S"), 20));
    EXPECT_EQ(e.opbnr, 77);
    EXPECT_DOUBLE_EQ(e.betragOp, 1234.56);
    e = such->pruefen(zeile(900.0, QStringLiteral("H"), 71));
    EXPECT_EQ(e.opbnr, 4088);

    lern << LernEintrag{QStringLiteral("1"), QStringLiteral("100200"), QStringLiteral("Miete Mai||Max Mustermann"),
                        QStringLiteral("Miete Mai Mustermann")};
    e = such->pruefen(zeile(20.0, QStringLiteral("H"), 51, {}, {}, QStringLiteral("Miete Mai"), QStringLiteral("Max Mustermann")));
    EXPECT_EQ(e.text, QStringLiteral("Miete Mai Mustermann"));

    e = such->pruefen(zeile(40.0, QStringLiteral("S"), 51, QStringLiteral("60050101"), QStringLiteral("88")));
    EXPECT_EQ(e.rueckbkto, 5);
}

TEST_F(SuchlaufRegeln, FeeAndCashAccountsOfTheBank)
{
    db().execute(QStringLiteral("update BANKEN set ONLGEBONR = 1, ONLGEBKNR = 4000 where NR = 11"));
    such->bankSetzen(11, -1);
    SuchErgebnis e = such->pruefen(zeile(5.0, QStringLiteral("S"), 808));
    EXPECT_EQ(e.status, 6);
    EXPECT_EQ(e.knr, 4000);

    // a cash account that no longer belongs to any house is forgotten
    bank(30, 1, 1000, 1, QStringLiteral("Kasse"));
    db().execute(QStringLiteral("update BANKEN set ONLKASSE = 30 where NR = 11"));
    such->bankSetzen(11, -1);
    e = such->pruefen(zeile(100.0, QStringLiteral("S"), 82));
    EXPECT_EQ(e.status, 444);
    EXPECT_TRUE(value(QStringLiteral("select ONLKASSE from BANKEN where NR = 11")).isNull());

    // a cash account of the bank's house
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 30, 1000)"));
    db().execute(QStringLiteral("update BANKEN set ONLKASSE = 30 where NR = 11"));
    such->bankSetzen(11, -1);
    e = such->pruefen(zeile(100.0, QStringLiteral("S"), 82));
    EXPECT_EQ(e.status, 4);
    EXPECT_EQ(e.onr, 1);
    EXPECT_EQ(e.knr, 1000);
    EXPECT_EQ(such->pruefen(zeile(100.0, QStringLiteral("H"), 83)).status, 5);
    such->barEinAus = true;
    EXPECT_EQ(such->pruefen(zeile(100.0, QStringLiteral("S"), 82)).status, 8888);
    // no cash account
    db().execute(QStringLiteral("update BANKEN set ONLKASSE = null where NR = 11"));
    such->bankSetzen(11, -1);
    EXPECT_EQ(such->pruefen(zeile(100.0, QStringLiteral("H"), 83)).status, 555);
}

TEST_F(SuchlaufRegeln, RunWritesTheLinesOfTheCurrentBankOnly)
{
    const auto umsatz = [&](int nr, int bank, double betrag, const QString& sh, const QString& blz, const QString& konto,
                            const QString& zweck) {
        einfuegen(QStringLiteral("BAUSZUG940"), {{QStringLiteral("NR"), nr}, {QStringLiteral("STATUS"), 0},
                                                 {QStringLiteral("DATUM"), QDate(2024, 6, 1)}, {QStringLiteral("BETRAG"), betrag},
                                                 {QStringLiteral("SH"), sh}, {QStringLiteral("GVC"), 51},
                                                 {QStringLiteral("KUNDEBLZ"), blz}, {QStringLiteral("KUNDEKONTO"), konto},
                                                 {QStringLiteral("VZWECK1"), zweck}, {QStringLiteral("GEBUCHT"), QStringLiteral("N")},
                                                 {QStringLiteral("BKONTOC"), bank}, {QStringLiteral("KNR"), 4711},
                                                 {QStringLiteral("OPBNR"), 12}, {QStringLiteral("VERWKONTO"), QStringLiteral("123456789")}});
    };
    umsatz(1, 11, 500.0, QStringLiteral("H"), QStringLiteral("37040044"), QStringLiteral("1234567"), QStringLiteral("Miete"));
    umsatz(2, 11, 3.0, QStringLiteral("H"), {}, {}, QStringLiteral("unbekannt"));
    umsatz(3, 12, 500.0, QStringLiteral("H"), QStringLiteral("37040044"), QStringLiteral("1234567"), QStringLiteral("Miete"));
    db().commitRetaining();
    ob->sperrListe = {11, 12};
    ob->listenOeffnen();
    ob->aktBank = 11;
    QStringList labels;
    ob->suchlauf = [&](OnlineBanking& o) { such->lauf(o, -1, [&](const QString& l, int, int) { labels << l; }); };
    ob->BankAktivieren();

    const auto spalte = [&](int nr, const char* col) {
        return value(QStringLiteral("select %1 from BAUSZUG940 where NR = :NR").arg(QLatin1String(col)), {{QStringLiteral("NR"), nr}});
    };
    EXPECT_EQ(spalte(1, "STATUS").toInt(), 1);
    EXPECT_EQ(spalte(1, "ONR").toInt(), 1);
    EXPECT_EQ(spalte(1, "KNR").toInt(), 100100);
    EXPECT_EQ(spalte(1, "KNRSTR").toString(), QStringLiteral("B.001.00"));
    EXPECT_EQ(spalte(1, "KBEZ").toString(), QStringLiteral("Mieter Maier"));
    EXPECT_EQ(spalte(1, "OPBNR").toInt(), opMaier);
    EXPECT_DOUBLE_EQ(spalte(1, "BETRAGOPC").toDouble(), 500.0);
    EXPECT_EQ(spalte(1, "ART").toInt(), 60);
    // nothing found: the account is emptied, the open item kept, no amount found
    EXPECT_EQ(spalte(2, "STATUS").toInt(), 8888);
    EXPECT_TRUE(spalte(2, "KNR").isNull());
    EXPECT_TRUE(spalte(2, "ONR").isNull());
    EXPECT_EQ(spalte(2, "OPBNR").toInt(), 12);
    EXPECT_TRUE(spalte(2, "BETRAGOPC").isNull());
    EXPECT_EQ(spalte(3, "STATUS").toInt(), 0); // another bank
    EXPECT_TRUE(labels.contains(QStringLiteral("Suchlauf für Konto 123456789")));
    EXPECT_EQ(ob->umsaetze().currentRow(), 0);
    EXPECT_EQ(ob->umsaetze().value(0, QStringLiteral("STATUS")).toInt(), 1); // the list shows what was written

    // searched once per visit of the page
    db().execute(QStringLiteral("update BAUSZUG940 set STATUS = 0 where NR = 1"));
    such->lauf(*ob, -1);
    EXPECT_EQ(spalte(1, "STATUS").toInt(), 0);
}

}

namespace {

TEST_F(SuchlaufRegeln, LinesSearchedBeforeAnErrorStayWritten)
{
    for (int nr : {1, 2})
        einfuegen(QStringLiteral("BAUSZUG940"), {{QStringLiteral("NR"), nr}, {QStringLiteral("STATUS"), 0},
                                                 {QStringLiteral("DATUM"), QDate(2024, 6, nr)}, {QStringLiteral("BETRAG"), 3.0},
                                                 {QStringLiteral("SH"), QStringLiteral("H")}, {QStringLiteral("GVC"), 51},
                                                 {QStringLiteral("GEBUCHT"), QStringLiteral("N")}, {QStringLiteral("BKONTOC"), 11}});
    db().commitRetaining();
    ob->sperrListe = {11};
    ob->listenOeffnen();
    int zeilen = 0;
    EXPECT_THROW(such->lauf(*ob, -1,
                            [&](const QString& label, int, int) {
                                if (label.startsWith(QStringLiteral("Suchlauf für Konto")) && ++zeilen == 1)
                                    throw std::runtime_error("abgebrochen");
                            }),
                 std::runtime_error);
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select STATUS from BAUSZUG940 where NR = 1")).toInt(), 8888);
    EXPECT_EQ(value(QStringLiteral("select STATUS from BAUSZUG940 where NR = 2")).toInt(), 0);
}

}
