// The lists of the address picker: which tenants, owner holdings, contacts and
// staff each mode and filter lists, the search pattern and the description lines.
#include "core/db/Database.h"
#include "masterdata/Adressauswahl.h"
#include "masterdata/tests/AdressenFixture.h"

namespace domv {
namespace {

using Adressauswahl::Seite;

// Sets up three houses of the kinds 0, 1 and 2 with tenants, owner holdings, contacts and one
// staff member, some with an e-mail address and some without. The tests read the lists through
// namen and compare whole name lists, so a row added in SetUp can change the expected values of
// several tests.
class AdressauswahlTest : public test::Adressen {
protected:
    void SetUp() override
    {
        Adressen::SetUp();
        haus(1, 0);
        haus(2, 1); // owners' association: no tenants listed
        haus(3, 2);
        mieter(1, 100100, QStringLiteral("Schmidt"), QStringLiteral("schmidt@example.org"), QStringLiteral("Hauptstrasse 1"));
        mieter(1, 100200, QStringLiteral("Ohnemail"), {}, QStringLiteral("Nebenweg 2"));
        mieter(2, 100100, QStringLiteral("Wegmieter"), QStringLiteral("weg@example.org"), {});
        // The street holds "Schmidt" in the middle, which lets the search tests tell a match at
        // the start from a match anywhere.
        mieter(3, 100100, QStringLiteral("Hausmann"), QStringLiteral("haus@example.org"), QStringLiteral("Am Schmidtsberg 3"));
        const int vielbesitz = eigentuemer(QStringLiteral("Vielbesitz"));
        db().execute(QStringLiteral("update EIGADR set EEMAIL='viel@example.org' where EIGNR=:E"), {{QStringLiteral("E"), vielbesitz}});
        // One owner with two holdings in house 2 and one in house 3, for the test that expects a
        // row per holding.
        haltung(2, 200100, vielbesitz);
        haltung(2, 200200, vielbesitz);
        haltung(3, 200100, vielbesitz);
        haltung(3, 200200, eigentuemer(QStringLiteral("Stumm")));
        const int mitMail = kontakt(QStringLiteral("Elektro Mail"));
        db().execute(QStringLiteral("update LIEFERAN set EMAIL='el@example.org' where KNR=:K"), {{QStringLiteral("K"), mitMail}});
        kontakt(QStringLiteral("Maler Ohne"), 0, QStringLiteral("Maler"));
        staff(QStringLiteral("Kollege"), {1});
    }
    void mieter(int onr, int knr, const QString& name, const QString& mail, const QString& strasse)
    {
        // The unit number comes from the account: 100200 gives (100200 - 100000) / 100 = 2. An
        // empty mail text is stored as null, and a second call for the same house and account
        // overwrites the row.
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BEMAIL, BSTR) values (:O, :K, :E, :N, :M, :S) "
                                    "matching (ONR, KNR)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 100000) / 100},
                      {QStringLiteral("N"), name}, {QStringLiteral("M"), mail.isEmpty() ? QVariant() : QVariant(mail)},
                      {QStringLiteral("S"), strasse}});
    }
    QStringList namen(Seite s, const Adressauswahl::Filter& f)
    {
        // The statement and its parameters must be built from the same side and filter, otherwise
        // placeholders and bound values may not match.
        Query q(db(), Adressauswahl::select(s, f));
        q.bind(Adressauswahl::parameter(s, f));
        q.exec();
        QStringList n;
        while (q.next())
            n << q.value(QStringLiteral("NAMEN")).toString();
        return n;
    }
};

TEST_F(AdressauswahlTest, EmailModeHidesPeopleWithoutAddressButListsAllStaff)
{
    Adressauswahl::Filter alle;
    Adressauswahl::Filter mail;
    mail.modus = 1;
    // Wegmieter is missing from both lists despite having an address, because house 2 is an
    // owners' association. The comparison covers the order as well.
    EXPECT_EQ(namen(Seite::Bewohner, alle), (QStringList{"Hausmann", "Ohnemail", "Schmidt"}));
    EXPECT_EQ(namen(Seite::Bewohner, mail), (QStringList{"Hausmann", "Schmidt"}));
    EXPECT_FALSE(namen(Seite::Eigentuemer, mail).contains(QStringLiteral("Stumm")));
    EXPECT_EQ(namen(Seite::Kontakte, mail), (QStringList{"Elektro Mail"}));
    EXPECT_EQ(namen(Seite::Mitarbeiter, mail), namen(Seite::Mitarbeiter, alle));
    EXPECT_TRUE(namen(Seite::Mitarbeiter, mail).contains(QStringLiteral("Kollege V")));
}

TEST_F(AdressauswahlTest, FourCharactersMatchAtTheStartFiveAnywhere)
{
    // The length decides where the wildcards go: four characters get one at the end, five get one
    // on both sides. The text is put into upper case in both patterns.
    EXPECT_EQ(Adressauswahl::suchmuster(QStringLiteral("schm")), QStringLiteral("SCHM%"));
    EXPECT_EQ(Adressauswahl::suchmuster(QStringLiteral("chmid")), QStringLiteral("%CHMID%"));
    struct Fall {
        const char* suche;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"schm", {"Schmidt"}},              // the street "Am Schmidtsberg" does not begin with it
        {"chmid", {"Hausmann", "Schmidt"}}, // anywhere in the name or the street
        {"haus", {"Hausmann"}},             // name and e-mail begin with it, "Hauptstrasse" does not
    };
    for (const Fall& fall : faelle) {
        Adressauswahl::Filter f;
        f.suche = QString::fromLatin1(fall.suche);
        // The search text is added to the message so that a failure shows which case of the table
        // it belongs to.
        EXPECT_EQ(namen(Seite::Bewohner, f), fall.erwartet) << fall.suche;
    }
}

TEST_F(AdressauswahlTest, AnOwnerWithThreeHoldingsIsListedThreeTimes)
{
    // Counts rows, not people: two holdings in house 2 and one in house 3 make three.
    EXPECT_EQ(namen(Seite::Eigentuemer, {}).count(QStringLiteral("Vielbesitz")), 3);
    Adressauswahl::Filter haus3;
    haus3.haus = 3;
    EXPECT_EQ(namen(Seite::Eigentuemer, haus3), (QStringList{"Stumm", "Vielbesitz"}));
    // An owners' association has no tenants in the list, its owners stay.
    Adressauswahl::Filter haus2;
    haus2.haus = 2;
    EXPECT_TRUE(namen(Seite::Bewohner, haus2).isEmpty());
    // Both rows are Vielbesitz, once for each holding in this house.
    EXPECT_EQ(namen(Seite::Eigentuemer, haus2).size(), 2);
}

TEST_F(AdressauswahlTest, CategoryAndHouseFilterTheContacts)
{
    Adressauswahl::Filter f;
    f.kategorie = QStringLiteral("Maler");
    EXPECT_EQ(namen(Seite::Kontakte, f), (QStringList{"Maler Ohne"}));
    // The number returned by kontakt was local to SetUp, so it is read back by name.
    const int knr = db().scalar(QStringLiteral("select KNR from LIEFERAN where NAME='Elektro Mail'")).toInt();
    // This row ties the contact to house 3. Maler Ohne has no such row and drops out under the
    // house filter.
    db().execute(QStringLiteral("insert into KONTAKTONR (KONTAKTNR, ONR) values (:K, 3)"), {{QStringLiteral("K"), knr}});
    Adressauswahl::Filter h;
    h.haus = 3;
    EXPECT_EQ(namen(Seite::Kontakte, h), (QStringList{"Elektro Mail"}));
}

TEST_F(AdressauswahlTest, DescriptionLinesAndMailText)
{
    // The house is padded to three digits, and account 100300 shows as B.003.00. The third name
    // part follows a slash, and the empty last one leaves no trace.
    EXPECT_EQ(Adressauswahl::bewohnerInfo(7, 100300, QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Kurz"), QString()),
              QStringLiteral("007 B.003.00 Meier Anna / Kurz"));
    // With house 0 the whole prefix is left out, even though an account is given, and the empty
    // middle part adds no second blank.
    EXPECT_EQ(Adressauswahl::eigentuemerInfo(0, 200100, QStringLiteral("Ohne"), QStringLiteral("Haus"), {}, QStringLiteral("Zweit")),
              QStringLiteral("Ohne Haus Zweit"));
    EXPECT_EQ(Adressauswahl::kontaktInfo(QStringLiteral("Firma"), {}, QStringLiteral("GmbH")), QStringLiteral("Firma GmbH"));
    EXPECT_EQ(Adressauswahl::nameMitMail(QStringLiteral("Meier"), QStringLiteral("m@x.de")), QStringLiteral("Meier <m@x.de>"));
    // Without a name the address stands alone, with no angle brackets.
    EXPECT_EQ(Adressauswahl::nameMitMail({}, QStringLiteral("m@x.de")), QStringLiteral("m@x.de"));
}

}
}
