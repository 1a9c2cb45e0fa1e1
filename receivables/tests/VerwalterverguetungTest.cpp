#include "core/db/Dataset.h"
#include "receivables/Verwalterverguetung.h"
#include "receivables/tests/VerwalterverguetungFixture.h"

namespace domv::test {
namespace {

class VerwalterverguetungTest : public VerwalterverguetungFixture {
protected:
    std::unique_ptr<Dataset> ergebnis;
    std::unique_ptr<Verwalterverguetung> vv;

    void SetUp() override
    {
        VerwalterverguetungFixture::SetUp();
        ergebnis = std::make_unique<Dataset>(db(), QStringLiteral("ASollMemData"));
        vv = neuerLauf(db());
    }
    void TearDown() override
    {
        vv.reset();
        ergebnis.reset();
        VerwalterverguetungFixture::TearDown();
    }
    std::unique_ptr<Verwalterverguetung> neuerLauf(Database& d, int monat = 5)
    {
        auto l = std::make_unique<Verwalterverguetung>(d, *Vars, *dm, *ergebnis);
        l->Monat = monat;
        l->Jahr = 2010;
        l->HausNr = 1;
        return l;
    }
    VerwVergPosition berechnet(int nr)
    {
        for (const VerwVergPosition& p : vv->Positionen())
            if (p.NR == nr)
                return p;
        ADD_FAILURE() << "position " << nr << " not calculated";
        return {};
    }
};

TEST(VerwVergFaellig, DueAtTheEndOfTheInterval)
{
    const struct {
        int intervall;
        QList<int> monate;
    } faelle[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1, {3, 6, 9, 12}},
        {2, {6, 12}},
        {3, {12}},
        {4, {2, 4, 6, 8, 10, 12}},
        {5, {}},
        {9, {}},
    };
    for (const auto& f : faelle)
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(Verwalterverguetung::VerwVergFaellig(f.intervall, m), f.monate.contains(m))
                << "interval " << f.intervall << " month " << m;
}

TEST_F(VerwalterverguetungTest, FeeTableAmountsTextsAndBounds)
{
    const struct {
        int nr;
        int berechnung;
        SqlParams spalten;
        double betrag;
        QString info;
    } faelle[] = {
        {1, 2, {{"PROZMIETE", 4.5}, {"VZARTEN", 1}, {"BETRAG_MIN", 60.0}}, 60.0,
         QStringLiteral("4,50 % von 1.000,00 € Sollmiete <min. 60,00 €")},
        {2, 2, {{"PROZMIETE", 4.5}, {"VZARTEN", 1}, {"BETRAG_MAX", 40.0}}, 40.0,
         QStringLiteral("4,50 % von 1.000,00 € Sollmiete >max. 40,00 €")},
        {3, 1, {{"FESTBETRAG", 100.0}, {"BETRAG_MAX", 50.0}}, 100.0, QStringLiteral("Festbetrag 100,00 €")},
        {4, 1, {{"FESTBETRAG", 100.0}, {"MWST_ART", 1}, {"MWST_SATZ", 0}}, 119.0,
         QStringLiteral("Festbetrag 100,00 € (netto)")},
        // Only kind 1 (60000) counts; both kinds 1 and 2 add 60010.
        {5, 2, {{"PROZMIETE", 4.5}, {"VZARTEN", 1}}, 45.0, QStringLiteral("4,50 % von 1.000,00 € Sollmiete")},
        {6, 2, {{"PROZMIETE", 4.5}, {"VZARTEN", 3}}, 58.5, QStringLiteral("4,50 % von 1.300,00 € Sollmiete")},
        {7, 2, {{"PROZMIETE", 4.5}, {"VZARTEN", 0}}, 0.0, QStringLiteral("4,50 % von 0,00 € Sollmiete")},
        {8, 1, {{"FESTBETRAG", 100.0}, {"LIEFKNR", 79999}}, 0.0, QStringLiteral("Fehler! Zugeordnete Konten nicht vorhanden.")},
        {9, 1, {{"FESTBETRAG", 100.0}, {"BANKNR", 2}}, 0.0, QStringLiteral("Fehler! Zugeordnete Konten nicht vorhanden.")},
        {10, 1, {{"FESTBETRAG", 100.0}, {"KNR", 4999}}, 0.0, QStringLiteral("Fehler! Zugeordnete Konten nicht vorhanden.")},
    };
    for (const auto& f : faelle)
        position(f.nr, f.berechnung, f.spalten);
    ASSERT_TRUE(vv->VerwVergBerechnen());
    for (const auto& f : faelle) {
        const VerwVergPosition p = berechnet(f.nr);
        EXPECT_TRUE(p.Soll) << f.nr;
        EXPECT_DOUBLE_EQ(p.Betrag, f.betrag) << f.nr;
        EXPECT_EQ(p.Info, f.info) << f.nr;
        // The work columns hold the same result.
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG_BUCHEN from VERWVERG where NR=:N"), {{"N", f.nr}}).toDouble(), f.betrag);
        EXPECT_EQ(value(QStringLiteral("select SOLL_BUCHEN from VERWVERG where NR=:N"), {{"N", f.nr}}).toString(), "J");
    }
}

TEST_F(VerwalterverguetungTest, ReceivedRentCountsTenantPaymentsOnTheKindsAccounts)
{
    const int zahlung = buchung(1, 1800, 1, 100100, 500.0, QDate(2010, 5, 3), QStringLiteral("Zahlung"));
    db().execute(QStringLiteral("update BUCHUNG set KNROP=60000, ARTOP=1 where BNR=:B"), {{"B", zahlung}});
    const int geteilt = buchung(1, 1800, 1, 100100, 300.0, QDate(2010, 5, 4), QStringLiteral("Zahlung geteilt"));
    db().execute(QStringLiteral("update BUCHUNG set ARTOP=0 where BNR=:B"), {{"B", geteilt}});
    db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (1, :B, 60000, 200)"), {{"B", geteilt}});
    db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (2, :B, 60010, 100)"), {{"B", geteilt}});
    db().commitRetaining();
    EXPECT_DOUBLE_EQ(vv->IstmieteSumme(1, 1), 700.0);
    EXPECT_DOUBLE_EQ(vv->IstmieteSumme(1, 3), 800.0);
    EXPECT_DOUBLE_EQ(vv->IstmieteSumme(1, 0), 0.0);
    EXPECT_DOUBLE_EQ(vv->SollmieteSumme(1, 2), 300.0);
}

TEST_F(VerwalterverguetungTest, NotDueAndNoPositions)
{
    EXPECT_FALSE(vv->VerwVergBerechnen());
    EXPECT_FALSE(vv->Berechnet());
    position(1, 1, {{"FESTBETRAG", 100.0}, {"SOLLSTELLEN", 1}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    EXPECT_FALSE(berechnet(1).Soll);
    EXPECT_TRUE(vv->Faellige().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select SOLL_BUCHEN from VERWVERG where NR=1")).toString(), "N");
}

TEST_F(VerwalterverguetungTest, PostingMakesAPayableOnTheCreditorWithoutAdvancingTheVoucherCounter)
{
    position(1, 1, {{"FESTBETRAG", 100.0}, {"MWST_ART", 1}, {"MWST_SATZ", 0}, {"TEXT_BUCHEN", QStringLiteral("Verwaltung")}});
    position(2, 1, {{"FESTBETRAG", 100.0}, {"LIEFKNR", 79999}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    ASSERT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);
    ASSERT_EQ(gebuehrBuchungen(), 1);
    Query q(db(), QStringLiteral("select BNR, KHABEN, BETRAG, OPBETRAG, OPNR, MWST, BELEGNR, TEXT, DATUM, LASTBANK from BUCHUNG "
                                 "where KSOLL=4500"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 70003);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 119.0);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 119.0);
    EXPECT_EQ(q.value(4).toInt(), q.value(0).toInt());
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 19.0);
    EXPECT_EQ(q.value(6).toInt(), 17);
    EXPECT_EQ(q.value(7).toString(), "Verwaltung Mai 2010");
    EXPECT_EQ(q.value(8).toDate(), QDate(2010, 5, 31));
    EXPECT_EQ(q.value(9).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR=1")).toInt(), 17);
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SOLLGEST_VERWGEB where ONR=1 and JAHR=2010")).toString(), "000010000000");
    ASSERT_EQ(ergebnis->recordCount(), 1);
    EXPECT_EQ(ergebnis->value(0, QStringLiteral("LS")).toString(), "N");
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Verwaltervergütung wurde sollgestellt.")));
}

TEST_F(VerwalterverguetungTest, TransferOrderFromThePositionsBankToTheAdministratorsContact)
{
    position(1, 1, {{"FESTBETRAG", 100.0}, {"UEBERW", QStringLiteral("J")}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    ASSERT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);
    const int bnr = value(QStringLiteral("select BNR from BUCHUNG where KSOLL=4500")).toInt();
    Query q(db(), QStringLiteral("select BANKNR, AGEBER, AGEBERIBAN, EMPF, EMPFIBAN, BETRAG, VZWECK1, ONR, KNR, OP, DRUCKEN, "
                                 "WSYMBOL from AUFTRAG"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "WEG Parkhaus");
    EXPECT_EQ(q.value(2).toString(), "DE02100100100012345678");
    EXPECT_EQ(q.value(3).toString(), "Hausverwaltung Kern");
    EXPECT_EQ(q.value(4).toString(), "DE44200200200000778899");
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 100.0);
    EXPECT_EQ(q.value(6).toString(), "Verwaltervergütung Mai 2010");
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toInt(), 4500);
    EXPECT_EQ(q.value(9).toInt(), bnr);
    EXPECT_EQ(q.value(10).toString(), "J");
    EXPECT_EQ(q.value(11).toString(), "€");
    EXPECT_FALSE(q.next());
    EXPECT_EQ(ergebnis->value(0, QStringLiteral("LS")).toString(), "J");
}

TEST_F(VerwalterverguetungTest, PayeeWithoutIbanUnderSepaIsBookedWithoutOrder)
{
    SEPAFormat = true;
    db().execute(QStringLiteral("update LIEFERAN set IBAN=null where KNR=70003"));
    position(1, 1, {{"FESTBETRAG", 100.0}, {"UEBERW", QStringLiteral("J")}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    ASSERT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);
    EXPECT_EQ(gebuehrBuchungen(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 0);
    EXPECT_EQ(ergebnis->value(0, QStringLiteral("LS")).toString(), "N");
}

TEST_F(VerwalterverguetungTest, RepeatedMonatAsksFirst)
{
    position(1, 1, {{"FESTBETRAG", 100.0}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    ASSERT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);
    messages.messages.clear();
    messages.answers = {mrNo};
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Abgebrochen);
    EXPECT_TRUE(messages.contains(Verwalterverguetung::kMsgErneut));
    EXPECT_EQ(gebuehrBuchungen(), 1);
    messages.answers = {mrYes};
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);
    EXPECT_EQ(gebuehrBuchungen(), 2);
}

TEST_F(VerwalterverguetungTest, FeeRunAndDebitRunOfAMonthEachKeepTheirOwnMark)
{
    position(1, 1, {{"FESTBETRAG", 100.0}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    ASSERT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);

    // The dialog's month images: May is posted for the fees, not for the debits.
    lauf->Verwaltergebuehr = true;
    EXPECT_EQ(lauf->MonatsStatusLaden()[4], Sollstellungslauf::Gebucht);
    EXPECT_EQ(Sollstellungslauf::GebuchtListe(db(), SollMerkliste::Verwaltergebuehr, {1}, 2010, 5), QStringList{QStringLiteral("Ja")});
    lauf->Verwaltergebuehr = false;
    EXPECT_EQ(lauf->MonatsStatusLaden()[4], Sollstellungslauf::NichtGebucht);
    EXPECT_EQ(Sollstellungslauf::GebuchtListe(db(), SollMerkliste::Sollstellung, {1}, 2010, 5), QStringList{QStringLiteral("Nein")});

    // The debit run of May asks nothing and leaves the fee mark alone.
    messages.messages.clear();
    lauf->Sollstellen(QString());
    EXPECT_FALSE(messages.contains(Sollstellungslauf::kMsgErneut));
    EXPECT_EQ(smonat(1), QStringLiteral("000010000000"));
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SOLLGEST_VERWGEB where ONR=1 and JAHR=2010")).toString(), "000010000000");

    // A second fee run of May still asks first.
    messages.answers = {mrNo};
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Abgebrochen);
    EXPECT_TRUE(messages.contains(Verwalterverguetung::kMsgErneut));
    EXPECT_EQ(gebuehrBuchungen(), 1);
}

TEST_F(VerwalterverguetungTest, DateOfAnotherMonthAsksBeforePosting)
{
    position(1, 1, {{"FESTBETRAG", 100.0}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    messages.answers = {mrNo};
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("01.06.2010")), Verwalterverguetung::Ausgang::Abgebrochen);
    EXPECT_EQ(gebuehrBuchungen(), 0);
    messages.answers = {mrYes};
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("01.06.2010")), Verwalterverguetung::Ausgang::Erstellt);
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHUNG where KSOLL=4500")).toDate(), QDate(2010, 6, 1));
}

TEST_F(VerwalterverguetungTest, AnotherWorkstationsCalculationDoesNotChangeWhatIsPosted)
{
    position(1, 2, {{"PROZMIETE", 10.0}, {"VZARTEN", 1}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    EXPECT_DOUBLE_EQ(berechnet(1).Betrag, 100.0);

    Database andere;
    andere.open(db().path());
    {
        auto dort = neuerLauf(andere, 12);
        ASSERT_TRUE(dort->VerwVergBerechnen());
        EXPECT_DOUBLE_EQ(dort->Positionen().first().Betrag, 200.0);
    }
    andere.close();
    db().commitRetaining();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG_BUCHEN from VERWVERG where NR=1")).toDouble(), 200.0);

    ASSERT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where KSOLL=4500")).toDouble(), 100.0);
    EXPECT_EQ(value(QStringLiteral("select TEXT from BUCHUNG where KSOLL=4500")).toString(), "Verwaltervergütung Mai 2010");
}

TEST_F(VerwalterverguetungTest, ZeroAmountsAreSkippedButTheMonthIsMarked)
{
    position(1, 2, {{"PROZMIETE", 4.5}, {"VZARTEN", 0}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::KeineVerguetung);
    EXPECT_EQ(gebuehrBuchungen(), 0);
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SOLLGEST_VERWGEB where ONR=1 and JAHR=2010")).toString(), "000010000000");
    EXPECT_TRUE(messages.contains(Verwalterverguetung::KeineVerguetungText(5, 2010)));
}

TEST_F(VerwalterverguetungTest, AmountPerUnitOfTheHousesKey)
{
    db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1) values (1, 100100, 75) matching (ONR, KNR)"));
    position(1, 0, {{"BETRAG_USCHL", 0.5}, {"USCHLNR", 1}});
    position(2, 0, {{"BETRAG_USCHL", 0.5}, {"USCHLNR", 0}, {"BETRAG_MIN", 5.0}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    EXPECT_DOUBLE_EQ(berechnet(1).Betrag, 37.5);
    EXPECT_EQ(berechnet(1).Info, QStringLiteral("0,50 € x 75,00  Wohnfläche"));
    // No key: nothing but the minimum.
    EXPECT_DOUBLE_EQ(berechnet(2).Betrag, 5.0);
    EXPECT_TRUE(berechnet(2).Info.endsWith(QStringLiteral(" <min. 5,00 €")));
}

TEST_F(VerwalterverguetungTest, AFailureLeavesNoFeeAndNoMonthMark)
{
    position(1, 1, {{"FESTBETRAG", 100.0}});
    position(2, 1, {{"FESTBETRAG", 20.0}, {"UEBERW", QStringLiteral("J")}});
    // The second fee's transfer order cannot be stored.
    db().execute(QStringLiteral("create exception E_VERWVERG_TEST 'Auftrag gesperrt'"));
    db().commitRetaining();
    db().execute(QStringLiteral("create trigger T_VERWVERG_TEST for AUFTRAG before insert as begin exception E_VERWVERG_TEST; end"));
    db().commitRetaining();
    ASSERT_TRUE(vv->VerwVergBerechnen());
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Fehler);
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Sollstellungen konnten aufgrund eines Fehlers nicht erzeugt werden.")));
    EXPECT_EQ(gebuehrBuchungen(), 0);
    EXPECT_TRUE(value(QStringLiteral("select SMONAT from SOLLGEST_VERWGEB where ONR=1")).isNull());
    EXPECT_EQ(value(QStringLiteral("select KBRUTTOWJ from KONTEN where ONR=1 and KNR=4500")).toDouble(), 0.0);
}

TEST_F(VerwalterverguetungTest, MonthPostedForSomeHousesInformsAndAsksAboutAll)
{
    haus(2, QStringLiteral("Gartenhaus"));
    position(1, 1, {{"FESTBETRAG", 100.0}});
    ASSERT_TRUE(vv->VerwVergBerechnen());
    ASSERT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Erstellt);
    vv->AlleHaeuser = true;
    vv->HausListe = {1, 2};
    ASSERT_TRUE(vv->VerwVergBerechnen());
    messages.messages.clear();
    messages.answers = {mrOk, mrNo};
    EXPECT_EQ(vv->Sollstellen(QStringLiteral("31.05.2010")), Verwalterverguetung::Ausgang::Abgebrochen);
    EXPECT_TRUE(messages.contains(Verwalterverguetung::kMsgTeilweise));
    EXPECT_TRUE(messages.contains(QStringLiteral("Sind Sie sicher, dass Sie alle Häuser erneut sollstellen möchten?")));
    EXPECT_EQ(gebuehrBuchungen(), 1);
}

}
}
