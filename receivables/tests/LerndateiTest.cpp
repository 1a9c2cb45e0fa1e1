#include "receivables/BankdatenUebernahme.h"
#include "receivables/Lerndatei.h"
#include "receivables/Zuordnung.h"
#include "receivables/tests/SuchlaufFixture.h"

#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

using LerndateiRegeln = SuchlaufTest;

TEST_F(LerndateiRegeln, LearnedTextWithNameKeepsTheWholeName)
{
    EXPECT_EQ(Lerndatei::lernText(QStringLiteral("Miete Mai"), QStringLiteral(" Max Mustermann "), true),
              QStringLiteral("Miete Mai||Max Mustermann"));
    EXPECT_EQ(Lerndatei::lernText(QStringLiteral("Miete Mai"), QStringLiteral("Max"), false), QStringLiteral("Miete Mai"));
    const QString lang(98, u'x');
    const QString t = Lerndatei::lernText(lang, QStringLiteral("Mustermann"), true);
    EXPECT_EQ(t.size(), 100);
    EXPECT_TRUE(t.endsWith(QStringLiteral("||Mustermann")));
    EXPECT_EQ(Lerndatei::lernText(QString(120, u'y'), {}, false).size(), 100);
}

TEST_F(LerndateiRegeln, LearningWritesOnceAndAsksBeforeMovingAnEntry)
{
    Lerndatei l(db(), &lern);
    EXPECT_EQ(l.lernen(QStringLiteral("Miet"), {}, false, 1, 100100, {}).art, Lerndatei::Lernen::ZuKurz);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 0);

    auto r = l.lernen(QStringLiteral("Miete"), {}, false, 1, 100100, QStringLiteral("Miete Maier"));
    EXPECT_EQ(r.art, Lerndatei::Lernen::Gespeichert);
    ASSERT_EQ(lern.size(), 1);
    EXPECT_EQ(lern[0].knr, QStringLiteral("100100"));
    EXPECT_EQ(lern[0].buchungsText, QStringLiteral("Miete Maier"));
    // the next search of the same window uses the new entry
    EXPECT_EQ(such->pruefen(zeile(500.0, QStringLiteral("H"), 51, {}, {}, QStringLiteral("Miete Juni"))).status, 1);

    EXPECT_EQ(l.lernen(QStringLiteral("Miete"), {}, false, 1, 100100, {}).art, Lerndatei::Lernen::Unveraendert);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 1);

    r = l.lernen(QStringLiteral("Miete"), {}, false, 1, 100200, {});
    ASSERT_EQ(r.art, Lerndatei::Lernen::Frage);
    EXPECT_EQ(r.frage, QStringLiteral("Der Lerntext \"Miete\" wurde bereits dem Haus 1, Konto 100100 zugeordnet.\r\r"
                                      "Wollen Sie den Lerntext dem Haus 1, Konto 100200 zuordnen?"));
    l.LernEintragSpeichern(r.nr, 1, 100200, r.lernText, {});
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select KNR from ONLBLERN")).toInt(), 100200);
    ASSERT_EQ(lern.size(), 1);
    EXPECT_EQ(lern[0].knr, QStringLiteral("100200"));
    EXPECT_EQ(such->pruefen(zeile(500.0, QStringLiteral("H"), 51, {}, {}, QStringLiteral("Miete Juni"))).knr, 100200);
}

TEST_F(LerndateiRegeln, EditorKeepsTheNamePartAndRefusesDuplicates)
{
    Lerndatei l(db());
    const int a = l.LernEintragSpeichern(-1, 1, 100100, QStringLiteral("Miete Mai||Max Mustermann"), {});
    const int b = l.LernEintragSpeichern(-1, 1, 100200, QStringLiteral("Hausgeld"), {});
    const int c = l.LernEintragSpeichern(-1, 1, 200100, QStringLiteral("Miete Mai"), {});
    QString text;
    std::optional<QString> name;
    Lerndatei::teilen(QStringLiteral("Miete Mai||Max Mustermann"), text, name);
    EXPECT_EQ(text, QStringLiteral("Miete Mai"));
    EXPECT_EQ(name, QStringLiteral("Max Mustermann"));

    EXPECT_EQ(l.bearbeitenPruefen(a, QStringLiteral("Mie")), Lerndatei::kMsgMindestens);
    // only whole stored texts count: "Miete Mai||..." does not block "Miete Mai" of another entry
    EXPECT_TRUE(l.bearbeitenPruefen(c, QStringLiteral("Miete Mai")).isEmpty());
    EXPECT_EQ(l.bearbeitenPruefen(b, QStringLiteral("Miete Mai")),
              QStringLiteral("Der Lerntext \"Miete Mai\" ist bereits in der Lerndatei vorhanden. Geben Sie bitte einen neuen "
                             "Lerntext ein."));
    l.bearbeiten(a, QStringLiteral("Miete Juni's"), name, QStringLiteral("Miete"));
    EXPECT_EQ(value(QStringLiteral("select LERNTEXT from ONLBLERN where NR = :N"), {{QStringLiteral("N"), a}}).toString(),
              QStringLiteral("Miete Juni's||Max Mustermann"));
    l.bearbeiten(b, QStringLiteral("Hausgeld Juli"), std::nullopt, {});
    EXPECT_EQ(value(QStringLiteral("select LERNTEXT from ONLBLERN where NR = :N"), {{QStringLiteral("N"), b}}).toString(),
              QStringLiteral("Hausgeld Juli"));

    const int d = l.LernEintragSpeichern(-1, 1, 4000, QStringLiteral("Wartung"), {});
    l.loeschen({a, b, d});
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select NR from ONLBLERN")).toInt(), c);
}

TEST_F(LerndateiRegeln, TypedAccountsOfTheAssignment)
{
    Zuordnung z(db());
    EXPECT_EQ(Zuordnung::KontoEingabe(QStringLiteral("b00100")), 100100);
    EXPECT_EQ(Zuordnung::KontoEingabe(QStringLiteral("B.001.00")), 100100);
    EXPECT_EQ(Zuordnung::KontoEingabe(QStringLiteral("e 0100")), 200100);
    EXPECT_EQ(Zuordnung::KontoEingabe(QStringLiteral("4000")), 4000);
    EXPECT_EQ(Zuordnung::KontoEingabe(QStringLiteral("abc")), -1);

    auto p = z.KontoEingabePruefen(QStringLiteral("b00100"), Zuordnung::EinnahmeFeld, 1);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.konto.knr, 100100);
    EXPECT_EQ(p.konto.onr, 1);
    EXPECT_EQ(p.konto.kbez, QStringLiteral("Mieter Maier"));
    p = z.KontoEingabePruefen(QStringLiteral("4000"), Zuordnung::EinnahmeFeld, 1);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.meldung, Zuordnung::kMsgKeinEinnahmeKonto);
    p = z.KontoEingabePruefen(QStringLiteral("b00100"), Zuordnung::AusgabeFeld, 1);
    EXPECT_EQ(p.meldung, Zuordnung::kMsgKeinAusgabeKonto);
    p = z.KontoEingabePruefen(QStringLiteral("70010"), Zuordnung::AusgabeFeld, 1);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.konto.onr, 0); // a creditor belongs to no house
    EXPECT_EQ(p.konto.kklasse, 71);

    EXPECT_EQ(Zuordnung::blzMitLeerzeichen(QStringLiteral("37040044")), QStringLiteral("370 400 44"));
    EXPECT_EQ(Zuordnung::blzMitLeerzeichen(QStringLiteral("12345")), QStringLiteral("12345"));

    // the supplier's accounts in a house, recorded once
    EXPECT_EQ(z.LieferantKontoZuordnen(1, 1, 4000), 70010);
    EXPECT_EQ(z.LieferantKontoZuordnen(1, 1, 4000), 70010);
    EXPECT_EQ(z.lieferantKonten(1, 1), QList<int>{4000});
    EXPECT_EQ(z.lieferanten().size(), 3);
    EXPECT_EQ(z.lieferanten().first().text, QStringLiteral("Elektro Blitz, , , Kto. 4444, BLZ 10020030"));
    ASSERT_EQ(z.ruecklagen(1).size(), 1);
    EXPECT_EQ(z.ruecklagen(1).first().text, QStringLiteral("02750    (Konto-Nr. 88 BLZ 60050101)"));
}

TEST_F(LerndateiRegeln, CandidatesByBankDetails)
{
    const auto k = Zuordnung::kandidaten(such->BankverbindungSuchen(QStringLiteral("50010517/5555")), {1}, 1);
    EXPECT_EQ(k.konten, (QStringList{QStringLiteral("1/100200"), QStringLiteral("1/100300")}));
    EXPECT_FALSE(k.alleEigentuemer);
    EXPECT_TRUE(Zuordnung::kandidaten(such->BankverbindungSuchen(QStringLiteral("60050101/88")), {1}, 1).konten.isEmpty());
    EXPECT_EQ(Zuordnung::kandidaten(such->BankverbindungSuchen(QStringLiteral("10020030/4444")), {1}, 1).lieferanten,
              QList<int>{70010});
    EXPECT_TRUE(Zuordnung::kandidaten(such->BankverbindungSuchen(QStringLiteral("20050550/777")), {1}, 1).alleEigentuemer);
}

TEST_F(LerndateiRegeln, CollectorListWithinACent)
{
    for (double b : {99.98, 99.99, 100.0, 100.01, 100.02})
        einfuegen(QStringLiteral("UEBDTA"), {{QStringLiteral("NR"), int(b * 100)}, {QStringLiteral("GKONTO"), 11},
                                             {QStringLiteral("BETRAG"), b}, {QStringLiteral("LBNR"), int(b * 100)},
                                             {QStringLiteral("ART"), 3}});
    Query q(db(), Zuordnung::kSqlSammler);
    q.bind({{QStringLiteral("RB1"), 100.0 - 0.0105}, {QStringLiteral("RB2"), 100.0 + 0.0105}, {QStringLiteral("GKONTO"), 11}});
    q.exec();
    int n = 0;
    while (q.next())
        ++n;
    EXPECT_EQ(n, 3);
}

TEST_F(LerndateiRegeln, BankDetailsIntoMasterData)
{
    verzeichnisLaden();
    // stored with blanks, transmitted without: equal
    BankdatenUebernahme ohneSepa(db(), false);
    auto a = ohneSepa.laden(u'B', 0, 1, 100100, QStringLiteral("1234567"), QStringLiteral("37040044"));
    EXPECT_TRUE(a.gefunden);
    EXPECT_TRUE(a.gleich);
    EXPECT_EQ(a.art, QStringLiteral("Bewohner"));

    // without SEPA: account and bank code, and BIC and IBAN from a known code
    a = ohneSepa.laden(u'B', 0, 1, 100100, QStringLiteral("532013000"), QStringLiteral("37040044"));
    EXPECT_FALSE(a.gleich);
    EXPECT_EQ(a.kontoLabel, QStringLiteral("Konto"));
    ohneSepa.uebernehmen();
    EXPECT_EQ(value(QStringLiteral("select BKONTO from BEWOHNER where ONR = 1 and KNR = 100100")).toString(), QStringLiteral("532013000"));
    EXPECT_EQ(value(QStringLiteral("select BBLZ from BEWOHNER where ONR = 1 and KNR = 100100")).toString(), QStringLiteral("370 400 44"));
    EXPECT_EQ(value(QStringLiteral("select BBIC from BEWOHNER where ONR = 1 and KNR = 100100")).toString(), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(value(QStringLiteral("select BIBAN from BEWOHNER where ONR = 1 and KNR = 100100")).toString(),
              QStringLiteral("DE89 3704 0044 0532 0130 00"));

    // with SEPA: IBAN and BIC; account and bank code stay
    BankdatenUebernahme sepa(db(), true);
    a = sepa.laden(u'E', 0, 1, 200100, QStringLiteral("DE12 5001 0517 0000 0001 11"), QStringLiteral("INGDDEFF"));
    ASSERT_TRUE(a.gefunden);
    EXPECT_EQ(a.art, QStringLiteral("Eigentümer"));
    EXPECT_EQ(a.neuCode, QStringLiteral("INGDDEFF")); // a BIC of eight stays as given
    sepa.uebernehmen();
    EXPECT_EQ(value(QStringLiteral("select EIBAN from EIGADR where EIGNR = 7")).toString(), QStringLiteral("DE12 5001 0517 0000 0001 11"));
    EXPECT_EQ(value(QStringLiteral("select EBIC from EIGADR where EIGNR = 7")).toString(), QStringLiteral("INGDDEFF"));
    EXPECT_EQ(value(QStringLiteral("select EKONTO from EIGADR where EIGNR = 7")).toString(), QStringLiteral("777"));

    // a statement without BIC whose IBAN is stored (grouped there): nothing new;
    // taken over anyway, no stored value becomes empty
    a = sepa.laden(u'E', 0, 1, 200100, QStringLiteral("DE12500105170000000111"), QString());
    EXPECT_TRUE(a.gleich);
    db().execute(QStringLiteral("update EIGADR set EBANK = 'ING' where EIGNR = 7"));
    a = sepa.laden(u'E', 0, 1, 200100, QStringLiteral("DE12500105170000000112"), QString());
    EXPECT_FALSE(a.gleich);
    sepa.uebernehmen();
    EXPECT_EQ(value(QStringLiteral("select EIBAN from EIGADR where EIGNR = 7")).toString(), QStringLiteral("DE12500105170000000112"));
    EXPECT_EQ(value(QStringLiteral("select EBIC from EIGADR where EIGNR = 7")).toString(), QStringLiteral("INGDDEFF"));
    EXPECT_EQ(value(QStringLiteral("select EBANK from EIGADR where EIGNR = 7")).toString(), QStringLiteral("ING"));
    // without SEPA, a bank code the directory does not know keeps BIC and bank name
    a = ohneSepa.laden(u'B', 0, 1, 100100, QStringLiteral("99"), QStringLiteral("99999999"));
    ohneSepa.uebernehmen();
    EXPECT_EQ(value(QStringLiteral("select BBIC from BEWOHNER where ONR = 1 and KNR = 100100")).toString(), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(value(QStringLiteral("select BKONTO from BEWOHNER where ONR = 1 and KNR = 100100")).toString(), QStringLiteral("99"));

    // a contact, and a person that is missing
    a = ohneSepa.laden(u'L', 1, 0, 0, QStringLiteral("4444"), QStringLiteral("10020030"));
    EXPECT_EQ(a.art, QStringLiteral("Lieferant"));
    EXPECT_TRUE(a.gleich); // stored without blanks: the same bank code
    a = ohneSepa.laden(u'B', 0, 2, 100100, QStringLiteral("1"), QStringLiteral("37040044"));
    EXPECT_FALSE(a.gefunden);
    EXPECT_THROW(ohneSepa.uebernehmen(), std::logic_error);
    a = ohneSepa.laden(u'L', 99, 0, 0, QStringLiteral("1"), QStringLiteral("37040044"));
    EXPECT_FALSE(a.gefunden);
}

}
