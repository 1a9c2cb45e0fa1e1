// Which tenants and owners the recipients dialog lists, how their entries read,
// which are chosen at once, and what "OK" says about empty lists.
#include "correspondence/Empfaengerauswahl.h"
#include "correspondence/tests/SerienbriefFixture.h"

namespace domv::test {
namespace {

using namespace Empfaengerauswahl;

TEST(Empfaengerauswahl, ConsentDecidesByOutputKindAndFilter)
{
    struct Fall {
        int ausgabe;
        OhneFilter ohne;
        bool email, fax, erwartet;
    };
    const Fall faelle[] = {
        {18, OhneFilter::Aus, true, false, true},       {18, OhneFilter::Aus, false, true, false},
        {44, OhneFilter::Aus, false, true, true},       {44, OhneFilter::Aus, true, false, false},
        {3, OhneFilter::Aus, true, true, true},         {3, OhneFilter::EMail, true, false, false},
        {3, OhneFilter::EMail, false, true, true},      {3, OhneFilter::Fax, false, true, false},
        {3, OhneFilter::Fax, true, false, true},        {3, OhneFilter::EMailUndFax, false, false, true},
        {3, OhneFilter::EMailUndFax, true, false, false}, {3, OhneFilter::EMailUndFax, false, true, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(mitZustimmung(f.ausgabe, f.ohne, f.email, f.fax), f.erwartet)
            << f.ausgabe << " " << int(f.ohne) << " " << f.email << f.fax;
    // Contact persons count by their addresses.
    EXPECT_TRUE(mitAdresse(44, OhneFilter::Aus, {}, "0221 1"));
    EXPECT_FALSE(mitAdresse(44, OhneFilter::Aus, "a@x.de", " "));
    EXPECT_TRUE(mitAdresse(3, OhneFilter::Fax, "a@x.de", {}));
}

TEST(Empfaengerauswahl, OkSaysWhyNothingCanBeSent)
{
    const QString erste = "Funktion nicht möglich. Es sind keine Empfänger in der rechten Auswahlliste vorhanden.";
    EXPECT_EQ(okMeldungen(0, 0, 18),
              (QStringList{erste, "Prüfen Sie bitte die Stammdaten der Empfänger, ob eine gültige E-Mail Adresse eingegeben ist."}));
    EXPECT_EQ(okMeldungen(0, 0, 44), (QStringList{erste, "Prüfen Sie bitte die Stammdaten der Empfänger, ob eine Fax-Nr. eingegeben ist."}));
    EXPECT_EQ(okMeldungen(0, 0, 3), QStringList{erste});
    EXPECT_EQ(okMeldungen(0, 2, 18), QStringList{erste});
    EXPECT_TRUE(okMeldungen(1, 0, 18).isEmpty());
}

TEST(Empfaengerauswahl, AnAccountWithoutNameKeepsItsNumberWhereReadersLookForIt)
{
    const QString e = kontoeintrag("001", "B.002.00", "", zusatz(18, "m@x.de", {}));
    EXPECT_EQ(e, "H001 B.002.00 <m@x.de>");
    EXPECT_EQ(e.mid(5, 8), "B.002.00");
    EXPECT_EQ(kontoeintrag("012", "E.001.00", "Berger", zusatz(44, {}, "0221/1")), "H012 E.001.00 Berger <Fax: 0221/1>");
    EXPECT_EQ(adressateintrag("001", "B.001.00", "Anders", "Anna", "EG links", {}, 17), "H001 B.001.00 Anders, Anna EG links\t\t17");
}

class Auswahl : public Serienbrief {
protected:
    // House 1 (rental) with three tenants, house 2 with one; tenant 1 of house 1
    // has a contact person with fax number only.
    void mieterhaeuser()
    {
        haus(1, 0);
        haus(2, 0);
        for (int e = 1; e <= 3; ++e)
            einheit(1, e);
        einheit(2, 1);
        mieter(1, 100100, "Anders", "a@x.de", "0221 1", true, true);
        mieter(1, 100200, "Berg", "b@x.de", "0221 2", true, false);
        mieter(1, 100300, "Claus", {}, "0221 3", false, true);
        mieter(2, 100100, "Dorn", "d@x.de", {}, true, false);
        kontakt(50, "Vertreter", "VORNAME='Vera', FAX='0221 50'");
        bewohner(1, 100100, "ADR_NR1=50");
    }
    void mieter(int onr, int knr, const QString& name, const QString& email, const QString& fax, bool emailJa, bool faxJa)
    {
        bewohner(onr, knr,
                 QStringLiteral("BNAME='%1', BEMAIL=%2, BFAX=%3, EMAIL_JA='%4', FAX_JA='%5'")
                     .arg(name, email.isEmpty() ? "null" : "'" + email + "'", fax.isEmpty() ? "null" : "'" + fax + "'",
                          emailJa ? "J" : "N", faxJa ? "J" : "N"));
        sql("update KONTEN set KBEZ=:N where ONR=:O and KNR=:K", {{"N", name}, {"O", onr}, {"K", knr}});
    }
    Filter filter(int ausgabe, int haus)
    {
        Filter f;
        f.ausgabeArt = ausgabe;
        f.hausNr = haus;
        return f;
    }
};

TEST_F(Auswahl, EMailToOneHouseListsOnlyTenantsWithConsentAllChosen)
{
    mieterhaeuser();
    Filter f = filter(18, 1);
    f.hausTeil = "001";
    laden(db(), f, listen);
    EXPECT_EQ(listen.ausgewaehlt, (QStringList{"H001 B.001.00 Anders <a@x.de>", "H001 B.002.00 Berg <b@x.de>"}));
    // The contact person has no e-mail address: not offered.
    EXPECT_TRUE(listen.verfuegbar.isEmpty());

    f.einzelEmpfaenger = true;
    f.bewKnr = 100200;
    laden(db(), f, listen);
    EXPECT_EQ(listen.ausgewaehlt, QStringList{"H001 B.002.00 Berg <b@x.de>"});
    EXPECT_EQ(listen.verfuegbar, QStringList{"H001 B.001.00 Anders <a@x.de>"});
}

TEST_F(Auswahl, PrintingWithoutFaxLeavesOutTenantsWithFaxConsentNotContactsWithoutNumber)
{
    mieterhaeuser();
    kontakt(51, "Ohnefax", "VORNAME='Otto', EMAIL='o@x.de'");
    bewohner(1, 100100, "ADR_NR2=51");
    Filter f = filter(3, -1);
    f.ohne = OhneFilter::Fax;
    laden(db(), f, listen);
    // Anders and Claus have fax consent; Berg and Dorn stay; of Anders's contact
    // persons the one without fax number is shown, judged on its own.
    EXPECT_EQ(listen.ausgewaehlt, (QStringList{"H001 B.002.00 Berg", "H002 B.001.00 Dorn"}));
    EXPECT_EQ(listen.verfuegbar, QStringList{"H001 B.001.00 Ohnefax, Otto EG links\t\t51"});

    // Without the filter everybody, the contact persons beside their tenant.
    f.ohne = OhneFilter::Aus;
    laden(db(), f, listen);
    EXPECT_EQ(listen.ausgewaehlt.size(), 4);
    EXPECT_EQ(listen.verfuegbar.size(), 2);
    // A fax run: the numbers after "Fax: ".
    f = filter(44, 1);
    laden(db(), f, listen);
    EXPECT_EQ(listen.ausgewaehlt, (QStringList{"H001 B.001.00 Anders <Fax: 0221 1>", "H001 B.003.00 Claus <Fax: 0221 3>"}));
    EXPECT_EQ(listen.verfuegbar, QStringList{"H001 B.001.00 Vertreter, Vera EG links <Fax: 0221 50>\t\t50"});
}

TEST_F(Auswahl, StatusSortAndDunningChooseTheAccounts)
{
    mieterhaeuser();
    // A former tenant of unit 2.
    sql("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 100201, 'B.002.01', 'Alt', 60, 0, 0, 0)");
    sql("insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (1, 100201, 2, 'Alt')");
    Filter f = filter(3, 1);
    f.status = Status::Fruehere;
    laden(db(), f, listen);
    EXPECT_EQ(listen.ausgewaehlt, QStringList{"H001 B.002.01 Alt"});
    f.status = Status::Alle;
    f.nachName = true;
    laden(db(), f, listen);
    EXPECT_EQ(listen.ausgewaehlt.first(), "H001 B.002.01 Alt");

    // A dunning run takes the accounts of the dunning table, whatever the status.
    mahntabelle({{1, 100300, 50.0, 1, "x"}, {2, 100100, 20.0, 2, "y"}});
    f = filter(3, -1);
    f.mahnlauf = true;
    f.mahnTabelle = &u2->dxMemDataMahnBewEig;
    laden(db(), f, listen);
    EXPECT_EQ(listen.ausgewaehlt, (QStringList{"H001 B.003.00 Claus", "H002 B.001.00 Dorn"}));
    EXPECT_TRUE(listen.verfuegbar.isEmpty());
}

// The people a list window hands over: printed as they come; for e-mail and fax
// each with the address he agreed to be sent to, the others left to be chosen.
TEST_F(Auswahl, HandedOverEntriesGetTheirAddressesForEMailAndFax)
{
    mieterhaeuser();
    haus(3, 1);
    einheit(3, 1);
    person(7, "Ernst", "Eva", "e@x.de", "EMAIL_JA='J', EFAX='0221 7', FAX_JA='N'");
    eigentuemer(3, 200100, "EIGNR=7");
    const QStringList liste{"H001 B.001.00 Anders", "H001 B.003.00 Claus", "H003 E.001.00 Ernst"};
    struct Fall {
        int ausgabe;
        QStringList gewaehlt, verfuegbar;
    };
    for (const Fall& f : {Fall{3, liste, {}},
                          Fall{18, {"H001 B.001.00 Anders <a@x.de>", "H003 E.001.00 Ernst <e@x.de>"}, {"H001 B.003.00 Claus"}},
                          Fall{44, {"H001 B.001.00 Anders <Fax: 0221 1>", "H001 B.003.00 Claus <Fax: 0221 3>"}, {"H003 E.001.00 Ernst"}}}) {
        vorgegeben(db(), liste, f.ausgabe, listen);
        EXPECT_EQ(listen.ausgewaehlt, f.gewaehlt) << f.ausgabe;
        EXPECT_EQ(listen.verfuegbar, f.verfuegbar) << f.ausgabe;
    }
}

TEST_F(Auswahl, AnOwnerWithoutConsentBringsNoFurtherOwners)
{
    haus(3, 1);
    einheit(3, 1);
    einheit(3, 2);
    person(7, "Erster", "Emil", "e@x.de", "EMAIL_JA='N'");
    person(8, "Zweiter", "Zora", "z@x.de", "EMAIL_JA='J'");
    person(9, "Dritter", "Dora", "d@x.de", "EMAIL_JA='J'");
    eigentuemer(3, 200100, "EIGNR=7, EIGNR2=8");
    eigentuemer(3, 200200, "EIGNR=9, EIGNR2=8");
    sql("update KONTEN set KBEZ='Eigner' where ONR=3 and KNR in (200100, 200200)");
    Filter f = filter(18, 3);
    f.empfaengerArt = 2;
    f.eigKnr = 200200;
    laden(db(), f, listen);
    // Unit 1's owner has no consent: neither he nor his further owner; unit 2's
    // owner (the context's) and his further owner are chosen.
    EXPECT_EQ(listen.ausgewaehlt,
              (QStringList{"H003 E.002.00 Eigner <d@x.de>", "H003 E.002.00 Zweiter, Zora EG links <z@x.de>\t\t8"}));
    EXPECT_TRUE(listen.verfuegbar.isEmpty());
    // Without preselection the owners are offered, not chosen.
    f.vorauswahl = false;
    laden(db(), f, listen);
    EXPECT_TRUE(listen.ausgewaehlt.isEmpty());
    EXPECT_EQ(listen.verfuegbar.size(), 2);
}

}
}
