#include "correspondence/tests/SerienbriefFixture.h"

namespace domv::test {
namespace {

TEST(Kontoeintraege, HouseAccountUnitAndAddresseeAreReadFromTheEntry)
{
    struct Fall {
        QString eintrag;
        int haus, konto, einheit, adressat;
    };
    const std::vector<Fall> faelle = {
        {"H003 B.002.01 Berger, Peter", 3, 100201, 2, -1},
        {"H001 E.001.00 Eigner <e@x.de>", 1, 200100, 1, -1},
        {"H012 B.010.00 Berger\t\t57", 12, 101000, 10, 57},
        {"H012 B.010.00 Berger\t\tx", 12, 101000, 10, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag.toStdString());
        const TSerienBrForm::Kontoeintrag k = TSerienBrForm::KontoeintragLesen(f.eintrag);
        EXPECT_EQ(k.haus, f.haus);
        EXPECT_EQ(k.konto, f.konto);
        EXPECT_EQ(k.einheit, f.einheit);
        EXPECT_EQ(k.adressat, f.adressat);
    }
    for (const QString& falsch : {QStringLiteral("HX03 B.002.01 Berger"), QStringLiteral("H003 B.0A2.01 Berger"), QStringLiteral("H")})
        EXPECT_THROW(TSerienBrForm::KontoeintragLesen(falsch), std::invalid_argument) << falsch.toStdString();
}

TEST(Kontoeintraege, KeyEntriesArePaddedTo300CharactersBeforeTheKey)
{
    const QString e = TSerienBrForm::Eintrag(QStringLiteral("Schmid"), 4711);
    EXPECT_EQ(e.size(), 304);
    EXPECT_EQ(e.left(300).trimmed(), "Schmid");
    EXPECT_EQ(TSerienBrForm::EntryKey(e), 4711);
    EXPECT_EQ(TSerienBrForm::EntryKey(QString(310, u'x') + QStringLiteral("12")), 0);
}

class Empfaenger : public Serienbrief {};

TEST_F(Empfaenger, ContactsWithoutAddressAreLeftOutOfAnEMailRunNotOfAPrint)
{
    haus(1, 0);
    kontakt(10, "Anders", "EMAIL='a@x.de', STRASSE='Weg 2', PLZ='80331', ORT='München', ZUSATZ='GmbH'");
    kontakt(11, "Berg");
    form->kontext.hausNr = 1;
    form->kontext.empfaengerArt = 3;
    form->kontext.kontaktNr = 11;
    form->kontext.ausgabeArt = Briefkontext::kEMail;
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(zelle(258, 0), "Anders");
    EXPECT_EQ(form->rowKey(0), 10);
    ASSERT_EQ(listen.verfuegbar.size(), 1);
    EXPECT_TRUE(listen.ausgewaehlt.isEmpty());
    EXPECT_EQ(listen.verfuegbar[0].left(300).trimmed(), "Anders GmbH, Weg 2, 80331 München <a@x.de>");

    form->kontext.ausgabeArt = Briefkontext::kDruck;
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 2);
    ASSERT_EQ(listen.ausgewaehlt.size(), 1);
    // A contact with only a name: the name padded to 300 characters, then its number.
    EXPECT_EQ(listen.ausgewaehlt[0], QStringLiteral("Berg").leftJustified(300, u' ') + "11");
    EXPECT_EQ(listen.verfuegbar[0].left(300).trimmed(), "Anders GmbH, Weg 2, 80331 München");
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < Serienfelder::kAnzahl; ++p)
            EXPECT_FALSE(form->cell(r, p).isNull()) << r << " " << p;
}

TEST_F(Empfaenger, ContactsChosenInTheListKeepTheirOrderAndGetTheContextsAccount)
{
    haus(1, 0);
    einheit(1, 1);
    bewohner(1, 100100, "BNAME='Mieter'");
    kontakt(20, "Zander");
    kontakt(21, "Albers");
    kontakt(22, "Meier");
    form->kontext.hausNr = 1;
    form->kontext.empfaengerArt = 3;
    form->kontext.bewKnr = 100100;
    form->kontext.eigKnr = 200100;
    form->kontext.empfaenger = {22, 20, 21};
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 3);
    EXPECT_EQ(zelle(258, 0), "Meier");
    EXPECT_EQ(zelle(258, 1), "Zander");
    EXPECT_EQ(zelle(258, 2), "Albers");
    EXPECT_EQ(zelle(3, 1), "Mieter");
    EXPECT_EQ(fortschritt.gestartet, 0);
}

TEST_F(Empfaenger, InsuranceFieldsGoIntoTheLastRow)
{
    haus(1, 0);
    kontakt(30, "Versicherer");
    sql("insert into VERSICHERUNG (ID, VERS_ONR, VERSBEZ, VERSNR, VERSKUNDEN_NR, KONTAKT_NR, VERSSEIT, VERSBEITRAG) "
        "values (5, 1, 'Gebäude', 'GV-1', 'K-9', 30, '2010-01-01', 0)");
    form->kontext.hausNr = 1;
    form->kontext.empfaengerArt = 3;
    form->kontext.kontaktNr = 30;
    form->kontext.versicherungNr = 5;
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(zellen(278, 282, 0), (QStringList{"Gebäude", "GV-1", "K-9", "01.01.2010", ""}));
}

TEST_F(Empfaenger, OwnerPersonsByNameWithoutTheEmptyPersonAndWithAddressForEMail)
{
    haus(1, 1, "FRINH1='Hausfeld'");
    // The placeholder person -1 of holdings without owner person.
    sql("update or insert into EIGADR (EIGNR, ENAME, EEMAIL) values (-1, 'Keiner', 'k@x.de') matching (EIGNR)");
    person(3, "Zeller", "Zoe", "z@x.de", "EBANK='Zbank'");
    person(4, "Adam", "Anna");
    person(5, "Moser", "Max", "m@x.de");
    form->kontext.hausNr = 1;
    form->kontext.empfaengerArt = 5;
    form->kontext.eigNr = 5;
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 3);
    EXPECT_EQ(zellen(107, 107, 0) + zellen(107, 107, 1) + zellen(107, 107, 2), (QStringList{"Adam", "Moser", "Zeller"}));
    EXPECT_EQ(zelle(133, 2), "Zbank");
    for (int p = 124; p <= 132; ++p)
        EXPECT_EQ(zelle(p, 2), "") << p;
    // The person's number travels beside the row; «H-Frei1» stays the house's.
    EXPECT_EQ(form->rowKey(2), 3);
    EXPECT_EQ(zelle(190, 2), "Hausfeld");
    EXPECT_EQ(listen.ausgewaehlt.size(), 1);
    EXPECT_EQ(TSerienBrForm::EntryKey(listen.ausgewaehlt[0]), 5);
    EXPECT_EQ(listen.ausgewaehlt[0].left(300).trimmed(), "Moser Max, Weg 1, 80331 München");

    form->kontext.ausgabeArt = Briefkontext::kEMail;
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 2);
    EXPECT_EQ(zelle(107, 0), "Moser");
    EXPECT_EQ(zelle(107, 1), "Zeller");
    EXPECT_TRUE(listen.verfuegbar[0].left(300).trimmed().endsWith("<z@x.de>"));

    // A letter for one owner person.
    form->kontext.ausgabeArt = Briefkontext::kDruck;
    form->kontext.einzelEmpfaenger = true;
    form->kontext.eigNr = 4;
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(zelle(107, 0), "Adam");
}

TEST_F(Empfaenger, FillRowsBuildsOneRowPerEntryAndReadsEachHouseOnce)
{
    haus(1, 0);
    haus(2, 2);
    for (int e = 1; e <= 3; ++e)
        einheit(1, e);
    einheit(2, 1);
    bewohner(1, 100100, "BNAME='Eins'");
    bewohner(1, 100200, "BNAME='Zwei'");
    bewohner(1, 100300, "BNAME='Drei'");
    bewohner(2, 100100, "BNAME='Anderes Haus'");
    person(6, "Eigen", "E");
    eigentuemer(2, 200100, "EIGNR=6");
    form->kontext.empfaengerArt = 1;
    const QStringList eintraege = {"H001 B.001.00 Eins", "H001 B.002.00 Zwei", "H001 B.003.00 Drei", "H002 E.001.00 Eigen",
                                   "H001 B.001.00 Eins"};
    const int vorher = form->hausAufbauten();
    EXPECT_TRUE(form->FillRows(eintraege));
    ASSERT_EQ(form->rowCount(), 5);
    // House 1, house 2, house 1 again: three builds for five rows.
    EXPECT_EQ(form->hausAufbauten() - vorher, 3);
    EXPECT_EQ(zelle(3, 0), "Eins");
    EXPECT_EQ(zelle(3, 2), "Drei");
    EXPECT_EQ(zelle(3, 3), "Anderes Haus");
    EXPECT_EQ(zelle(107, 3), "Eigen");
    EXPECT_EQ(zelle(3, 4), "Eins");
    EXPECT_EQ(form->focusedRow(), 0);
    // Five entries: no progress window.
    EXPECT_EQ(fortschritt.gestartet, 0);

    EXPECT_TRUE(form->FillRows(eintraege + QStringList{"H001 B.002.00 Zwei"}));
    EXPECT_EQ(fortschritt.gestartet, 1);
    EXPECT_EQ(fortschritt.gesamt, 6);
    EXPECT_EQ(fortschritt.weiter, 6);
    EXPECT_EQ(fortschritt.status.first(), "H001 B.001.00 Eins");
}

TEST_F(Empfaenger, AnUnreadableEntryIsNamedAndTheRowsBeforeItStay)
{
    haus(1, 0);
    einheit(1, 1);
    form->kontext.empfaengerArt = 1;
    EXPECT_FALSE(form->FillRows({"H001 B.001.00 Eins", "Hxx1 B.001.00 Kaputt", "H001 B.001.00 Eins"}));
    EXPECT_EQ(form->rowCount(), 1);
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_TRUE(messages->contains("\"Hxx1 B.001.00 Kaputt\" kann nicht gelesen werden"));
}

TEST_F(Empfaenger, CancellingKeepsTheRowsBuiltSoFar)
{
    haus(1, 0);
    einheit(1, 1);
    form->kontext.empfaengerArt = 1;
    fortschritt.abbruchNach = 2;
    QStringList eintraege;
    for (int i = 0; i < 8; ++i)
        eintraege << "H001 B.001.00 Eins";
    EXPECT_FALSE(form->FillRows(eintraege));
    EXPECT_EQ(form->rowCount(), 2);
}

TEST_F(Empfaenger, FillRowsOfContactsAndOwnerPersonsFindThemByTheirKey)
{
    haus(1, 0);
    kontakt(10, "Anders");
    kontakt(11, "Berg");
    person(3, "Zeller", "Zoe");
    form->kontext.hausNr = 1;
    form->kontext.empfaengerArt = 3;
    EXPECT_TRUE(form->FillRows({TSerienBrForm::Eintrag("Berg", 11), TSerienBrForm::Eintrag("Anders", 10)}));
    ASSERT_EQ(form->rowCount(), 2);
    EXPECT_EQ(zelle(258, 0), "Berg");
    EXPECT_EQ(zelle(253, 1), "10");
    form->kontext.empfaengerArt = 5;
    EXPECT_TRUE(form->FillRows({TSerienBrForm::Eintrag("Zeller Zoe", 3)}));
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(zelle(107, 0), "Zeller");
    EXPECT_EQ(form->rowKey(0), 3);
}

TEST_F(Empfaenger, AnAlternativeAddresseeReplacesOnlyTheSideOfItsEntry)
{
    haus(1, 2);
    einheit(1, 1);
    bewohner(1, 100100, "BNAME='Mieter'");
    person(6, "Eigen", "E");
    person(57, "Miteigner", "M");
    eigentuemer(1, 200100, "EIGNR=6");
    kontakt(57, "Betreuer");
    form->kontext.empfaengerArt = 1;
    EXPECT_TRUE(form->FillRows({"H001 B.001.00 Betreuer, \t\t57", "H001 E.001.00 Miteigner, M\t\t57"}));
    ASSERT_EQ(form->rowCount(), 2);
    EXPECT_EQ(zelle(3, 0), "Betreuer");
    EXPECT_EQ(zelle(107, 0), "Eigen");
    EXPECT_EQ(zelle(3, 1), "Mieter");
    EXPECT_EQ(zelle(107, 1), "Miteigner");
}


// A letter to many tenants or owners of a house reads their rows a stretch at a
// time; each row must be the one its entry gives alone, on every kind of house,
// for accounts without a person row and when the house changes in between.
TEST_F(Empfaenger, ManyEntriesOfAHouseGiveTheRowsEachEntryGivesAlone)
{
    for (int h = 1; h <= 3; ++h) {
        haus(h, h - 1); // rental, owners' association, both; the house brings its payment kinds
        for (int e = 1; e <= 10; ++e) {
            einheit(h, e);
            bewohner(h, 100000 + e * 100, QStringLiteral("BNAME='Mieter %1', VBEGINN='2012-04-01', KAUT_VEREINBART=900").arg(e));
            person(h * 100 + e, QStringLiteral("Eigner %1").arg(e), "E");
            eigentuemer(h, 200000 + e * 100, QStringLiteral("EIGNR=%1").arg(h * 100 + e));
        }
        sql("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2, DATUM3, BETRAG3) "
            "values (:O, 100300, 1, '2012-01-01', 500, '2013-06-01', 550, '2013-03-01', 520)", {{"O", h}});
        sql("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (:O, 100300, 2, '2012-01-01', 80)", {{"O", h}});
        sql("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) "
            "values (:O, 200300, 1, '2013-01-01', 250, '2014-01-01', 270)", {{"O", h}});
        sql("insert into BUCHKAUT (NR, ONR, KNR, DATUM, BETRAG, EINZAHLUNG) values (:N, :O, 100200, '2012-04-01', 450, 'J')",
            {{"N", h * 10 + 1}, {"O", h}});
        sql("insert into BUCHKAUT (NR, ONR, KNR, DATUM, BETRAG, EINZAHLUNG) values (:N, :O, 100200, '2012-05-01', 450, 'J')",
            {{"N", h * 10 + 2}, {"O", h}});
        sql("insert into BUCHKAUT (NR, ONR, KNR, DATUM, BETRAG, EINZAHLUNG) values (:N, :O, 100200, '2013-01-01', 30, 'N')",
            {{"N", h * 10 + 3}, {"O", h}});
        for (int knr : {100400, 200400}) {
            sql("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, TEXT) "
                "values (next value for BUCHUNG_BNR_GEN, :O, :O, :K, 60000, 60, 10, '2013-02-01', '2013-02-01', 600, 'Soll')",
                {{"O", h}, {"K", knr}});
            sql("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, TEXT) "
                "values (next value for BUCHUNG_BNR_GEN, :O, :O, 1800, :K, 20, 60, '2013-02-03', '2013-02-03', 450, 'Zahlung')",
                {{"O", h}, {"K", knr}});
        }
    }
    QStringList eintraege;
    auto haushalte = [&](int h, QChar seite) {
        for (int e = 1; e <= 10; ++e)
            eintraege << QStringLiteral("H%1 %2.%3.00 Person %3").arg(h, 3, 10, QLatin1Char('0')).arg(seite).arg(e, 3, 10, QLatin1Char('0'));
    };
    haushalte(1, u'B');
    eintraege << "H001 B.012.00 Ohne Einheit";
    eintraege << "H002 E.004.00 Dazwischen";
    haushalte(1, u'B');
    haushalte(2, u'E');
    haushalte(3, u'B');
    haushalte(3, u'E');
    form->kontext.empfaengerArt = 1;
    ASSERT_TRUE(form->FillRows(eintraege));
    ASSERT_EQ(form->rowCount(), eintraege.size());
    std::vector<QStringList> zusammen;
    for (int r = 0; r < form->rowCount(); ++r) {
        QStringList z;
        for (int p = 0; p < Serienfelder::kAnzahl; ++p)
            z << form->cellText(r, p);
        zusammen.push_back(z);
    }
    // What the rows carry, so that the comparison below compares something.
    EXPECT_EQ(zusammen[1][43], "900,00 EUR");                   // deposit paid, without the payout
    EXPECT_EQ(zusammen[2][26], "550,00 EUR");                   // advance valid today
    EXPECT_EQ(zusammen[2][84], "500,00 EUR");                   // graduated rent, first step
    EXPECT_EQ(zusammen[3][22], "-150,00 EUR");                  // tenant's balance: 150 owed
    EXPECT_EQ(zusammen[10][3], "");                             // no unit 12
    EXPECT_EQ(zusammen[11][107], "Eigner 4");
    EXPECT_EQ(zusammen[11][124], "-150,00 EUR");                // owner's balance
    EXPECT_EQ(zusammen[24][128], "250,00 EUR");                 // owner's advance
    EXPECT_EQ(zusammen[45][3], "Mieter 4");
    EXPECT_EQ(zusammen[45][107], "Eigner 4");
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        SCOPED_TRACE(eintraege[i].toStdString());
        ASSERT_TRUE(form->FillRows({eintraege[i]}));
        ASSERT_EQ(form->rowCount(), 1);
        for (int p = 0; p < Serienfelder::kAnzahl; ++p)
            EXPECT_EQ(form->cellText(0, p), zusammen[size_t(i)][p]) << "field " << p;
    }
}
}
}
