#include "receivables/BankdatenUebernahme.h"
#include "receivables/tests/SuchlaufFixture.h"

#include <QRegularExpression>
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

// The search reads the bank's open items with a select of its own; its rows
// must be those of the open-items list of the bank (OFFENE_SOLLSTELLUNGEN):
// debits and credits of either side, split items by their SPLITBUCH row, the
// houses that collect through the bank, open collectives; never paid items,
// closed split rows, split parts, items drawn by a collective or other houses.
TEST_F(SuchlaufRegeln, OpenItemsAreThoseOfTheBanksOpenItemList)
{
    haus(3, QStringLiteral("Fremdes Haus"));
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR2 = 11 where ONR = 2")); // collects through bank 11
    konto(2, 100200, QStringLiteral("Mieter Gärtner"), 60);
    konto(3, 100100, QStringLiteral("Mieter anderswo"), 60);
    konto(0, 71000, QStringLiteral("Dachdecker"), 71);
    const auto buchung = [&](int onrSoll, int kSoll, int onrHaben, int kHaben, double betrag, const QVariant& op,
                             const QVariant& split = {}, const QVariant& lbnr = {}) {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        // split: a number joins that split item; an amount makes the booking a split item with that much open
        const bool eigener = split.typeId() == QMetaType::Double;
        if (eigener)
            einfuegen(QStringLiteral("SPLITBUCH"), {{QStringLiteral("BNR"), bnr}, {QStringLiteral("BETRAG"), betrag},
                                                    {QStringLiteral("OPBETRAG"), split}});
        einfuegen(QStringLiteral("BUCHUNG"), {{QStringLiteral("BNR"), bnr}, {QStringLiteral("ONRSOLL"), onrSoll},
                                              {QStringLiteral("ONRHABEN"), onrHaben}, {QStringLiteral("KSOLL"), kSoll},
                                              {QStringLiteral("KHABEN"), kHaben}, {QStringLiteral("DATUM"), QDate(2024, 4, 1)},
                                              {QStringLiteral("WDATUM"), QDate(2024, 4, 1)}, {QStringLiteral("BETRAG"), betrag},
                                              {QStringLiteral("OPBETRAG"), op}, {QStringLiteral("OPNR"), bnr},
                                              {QStringLiteral("SPLITNR"), eigener ? QVariant(bnr) : split},
                                              {QStringLiteral("LBNR"), lbnr}, {QStringLiteral("TEXT"), QStringLiteral("Posten")}});
        return bnr;
    };
    buchung(1, 1811, 1, 100200, 80.0, -80.0);               // a credit on the tenant's credit side
    buchung(1, 100300, 1, 60000, 40.0, 0.0);               // paid
    const int split = buchung(1, 100200, 1, 60000, 300.0, 300.0, 120.0); // a split item, 120 of it open
    buchung(1, 100200, 1, 60000, 300.0, 300.0, split);     // a part of it
    buchung(1, 100300, 1, 60000, 90.0, 90.0, 0.0);         // a split item whose row is paid
    buchung(1, 100300, 1, 60000, 70.0, 70.0, {}, 88);       // drawn by a collective
    buchung(2, 100200, 2, 60000, 55.0, 55.0);               // the house collecting through the bank
    buchung(3, 100100, 3, 60000, 66.0, 66.0);               // a house of another bank
    buchung(1, 4000, 0, 71000, 250.0, 250.0);               // an invoice of a supplier
    for (const auto& [lbnr, offen] : {std::pair{89, 50.0}, std::pair{90, 0.0}}) // an open collective, a paid one
        einfuegen(QStringLiteral("SLEVBUCH"), {{QStringLiteral("LBNR"), lbnr}, {QStringLiteral("OPNR"), 4000 + lbnr},
                                               {QStringLiteral("BANKNR"), 11}, {QStringLiteral("DATUM"), QDate(2024, 4, 2)},
                                               {QStringLiteral("BETRAG"), 50.0}, {QStringLiteral("OPBETRAG"), offen}, {QStringLiteral("ONR"), 1}});
    db().commitRetaining();
    such->bankSetzen(11, -1);

    QStringList gelesen, liste;
    for (const Suchlauf::OP& o : such->offenePosten())
        gelesen << QStringLiteral("%1;%2;%3;%4").arg(o.onr).arg(o.knr).arg(o.bnr).arg(o.betrag, 0, 'f', 2);
    Query q(db(), QStringLiteral("select ONR, KNR, BNR, OPBETRAG from OFFENE_SOLLSTELLUNGEN(11, '1980-01-01', '2080-01-01')"));
    q.exec();
    while (q.next())
        liste << QStringLiteral("%1;%2;%3;%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                     .arg(q.value(3).toDouble(), 0, 'f', 2);
    gelesen.sort();
    liste.sort();
    EXPECT_EQ(gelesen, liste);
    // the list holds each kind that counts
    for (const QString& erwartet : {QStringLiteral("1;100200;%1;120.00").arg(split), QStringLiteral("1;100200;.*;-80.00"),
                                    QStringLiteral("2;100200;.*;55.00"), QStringLiteral("1;71000;.*;250.00"),
                                    QStringLiteral("1;0;89;50.00"), QStringLiteral("1;100100;%1;500.00").arg(opMaier)})
        EXPECT_TRUE(gelesen.indexOf(QRegularExpression(erwartet)) >= 0)
            << erwartet.toStdString() << " in " << gelesen.join(u' ').toStdString();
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

namespace {

// Statements of SEPA transfers and camt files name the payer by IBAN, often with
// no BIC and never with a bank code: every tenant whose IBAN is stored, in any
// of the forms the master data keeps it, is found by it.
TEST_F(SuchlaufRegeln, AStatementOfIbanOnlyTransfersFindsEveryTenantWhoseIbanIsStored)
{
    struct Mieter {
        int knr;
        double miete;
        SqlParams bank;       // as stored
        const char* zeileBic; // as the statement carries them
        const char* zeileIban;
    };
    const auto iban = [](const char* i) { return SqlParams{{QStringLiteral("BIBAN"), QLatin1String(i)}}; };
    const std::vector<Mieter> mieter{
        {100400, 610.0, iban("DE89 3704 0044 0532 0130 00"), "", "DE89370400440532013000"},
        {100500, 720.0, mit(iban("DE02120300000000202051"), {{QStringLiteral("BBIC"), QStringLiteral("BYLADEM1001")}}), "BYLADEM1",
         "DE02120300000000202051"},
        {100600, 830.0, iban("AT61 1904 3002 3457 3201"), "BKAUATWW", "AT611904300234573201"},
        // kept with bank code and account alone: his German IBAN holds both
        {100700, 940.0, {{QStringLiteral("BBLZ"), QStringLiteral("500 105 17")}, {QStringLiteral("BKONTO"), QStringLiteral("0648489890")}},
         "", "DE12500105170648489890"},
    };
    QStringList zeilen{QStringLiteral(":20:STARTUMSE"), QStringLiteral(":25:87052000/123456789"), QStringLiteral(":28C:00006/001"),
                       QStringLiteral(":60F:C240603EUR0,00")};
    double summe = 0.0;
    for (const Mieter& m : mieter) {
        konto(1, m.knr, QStringLiteral("Mieter %1").arg(m.knr), 60);
        bewohner(1, m.knr, mit(m.bank, {{QStringLiteral("BNAME"), QStringLiteral("Mieter %1").arg(m.knr)}}));
        offenerPosten(1, m.knr, 60000, m.miete);
        zeilen << QStringLiteral(":61:2406030603C%1NTRFNONREF").arg(QString::number(m.miete, 'f', 2).replace(u'.', u','))
               << QStringLiteral(":86:166?00GUTSCHRIFT?20Miete Juni?30%1?31%2?32Mieter %3")
                      .arg(QLatin1String(m.zeileBic), QLatin1String(m.zeileIban))
                      .arg(m.knr);
        summe += m.miete;
    }
    zeilen << QStringLiteral(":62F:C240603EUR%1").arg(QString::number(summe, 'f', 2).replace(u'.', u',')) << QStringLiteral("-");
    db().commitRetaining();
    datei(QStringLiteral("sepa.sta"), zeilen);
    const OnlineBanking::Import imp = ob->importieren(ordner.path(), {QStringLiteral("sepa.sta")});
    ASSERT_EQ(imp.importiert, int(mieter.size())) << imp.fehler.toStdString();

    such = std::make_unique<Suchlauf>(db(), 1);
    such->lerntexte = &lern;
    ob->sperrListe = {11};
    ob->listenOeffnen();
    ob->aktBank = 11;
    such->lauf(*ob, -1);
    for (const Mieter& m : mieter) {
        Query q(db(), QStringLiteral("select STATUS, ONR, KNR from BAUSZUG940 where BETRAG = :B"));
        q.bind(QStringLiteral("B"), m.miete);
        q.exec();
        ASSERT_TRUE(q.next()) << m.knr;
        EXPECT_EQ(q.value(0).toInt(), 1) << m.knr;
        EXPECT_EQ(q.value(1).toInt(), 1) << m.knr;
        EXPECT_EQ(q.value(2).toInt(), m.knr);
    }

    // A tenant without bank details is found once the line's IBAN is taken over.
    konto(1, 100800, QStringLiteral("Mieter Neu"), 60);
    bewohner(1, 100800, {{QStringLiteral("BNAME"), QStringLiteral("Neu")}});
    offenerPosten(1, 100800, 60000, 450.0);
    such->bankSetzen(11, -1);
    const SuchZeile neu = zeile(450.0, QStringLiteral("H"), 166, {}, QStringLiteral("DE61 7605 0101 0012 3456 78"));
    EXPECT_EQ(such->pruefen(neu).status, 8888);
    BankdatenUebernahme uebernahme(db(), true);
    ASSERT_TRUE(uebernahme.laden(u'B', 0, 1, 100800, neu.kundeKonto, neu.kundeBlz).gefunden);
    uebernahme.uebernehmen();
    such->neuLaden();
    such->BankverbindungenLaden();
    const SuchErgebnis e = such->pruefen(neu);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.knr, 100800);
}

}
