#include "accounting/Buchungsroutinen.h"
#include "core/db/DbError.h"
#include "receivables/GuthabenNachzahlungen.h"
#include "receivables/tests/ManuelleSollstellungFixture.h"

namespace domv::test {
namespace {

using G = GuthabenNachzahlungen;

TEST(GuthabenNachzahlungenRegeln, OwnersKindsVatSlotAndPurpose)
{
    G::Zeile z;
    z.geserg = -100.0;
    z.rl[1] = 20.0;
    const auto b = G::eigentuemerBetraege(z);
    EXPECT_DOUBLE_EQ(b[2], -20.0);
    EXPECT_DOUBLE_EQ(b[1], 120.0);
    EXPECT_DOUBLE_EQ(b[1] + b[2], 100.0);

    std::array<double, 9> saetze{};
    saetze[1] = 0.20;
    saetze[2] = 0.10;
    saetze[3] = 0.13;
    EXPECT_EQ(G::mwstSlot(13.0, saetze), 3);
    EXPECT_EQ(G::mwstSlot(12.0, saetze), 0) << "an unmatched rate: slot 0";
    saetze[5] = 0.10;
    EXPECT_EQ(G::mwstSlot(10.0, saetze), 5) << "the last matching slot";

    EXPECT_EQ(G::zweck(QDate(2023, 1, 1), QDate(2023, 12, 31)), QStringLiteral("Guth.Abr. 01.01.23-31.12.23"));
}

// Settlement results of house 1: tenant 100100 and owner 200100.
class GuthabenNachzahlungenTest : public ManuelleSollstellungTest {
protected:
    void SetUp() override
    {
        ManuelleSollstellungTest::SetUp();
        art(903, QStringLiteral("Heizung"), 12, 60020);
        db().commitRetaining();
    }
    void ergebnis(int knr, const QString& name, double geserg, int status = 0, const SqlParams& extra = {})
    {
        QString cols = QStringLiteral("ONR, KNR, KNRSTR, KBEZ, ABRVON, ABRBIS, GESERG, STATUS, SOLLG");
        QString vals = QStringLiteral("1, :KNR, :KS, :KB, '2023-01-01', '2023-12-31', :G, :S, 'N'");
        SqlParams p{{QStringLiteral("KNR"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}, {QStringLiteral("KB"), name},
                    {QStringLiteral("G"), geserg}, {QStringLiteral("S"), status}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            cols += u',' + it.key();
            vals += QStringLiteral(",:") + it.key();
            p.insert(it.key(), it.value());
        }
        db().execute(QStringLiteral("insert into NKGUTNA (%1) values (%2)").arg(cols, vals), p);
        db().commitRetaining();
    }
    G::Auftrag auftrag(const QString& text)
    {
        G::Auftrag a;
        a.von = -1;
        a.bis = 0;
        a.datum = QDate(2024, 3, 1);
        a.text = text;
        return a;
    }
    int status(int knr)
    {
        return value(QStringLiteral("select STATUS from NKGUTNA where KNR = :K"), {{QStringLiteral("K"), knr}}).toInt();
    }
    // An open advance item of the tenant over the kinds.
    void vorauszahlung(const QDate& datum, double bk, double hk)
    {
        Vars->LoadVZArten(1, db());
        Vars->CopyVZArrays(100100);
        Sollstellung s;
        s.ONR = 1;
        s.KNR = 100100;
        s.Datum = datum;
        s.Text = QStringLiteral("Miete");
        s.VZArten = Vars->VZAktiv;
        s.Betraege[2] = bk;
        s.Betraege[3] = hk;
        s.Total = bk + hk;
        Buchungsroutinen(db(), *Vars).SollstellungBuchen(s);
        db().commitRetaining();
    }
};

TEST_F(GuthabenNachzahlungenTest, TotalsOfArrearsAndCredits)
{
    ergebnis(100100, QStringLiteral("Maier"), -150.0);
    ergebnis(200100, QStringLiteral("Ernst"), 40.0);
    const G::Summen s = G::summen(db(), 1);
    EXPECT_DOUBLE_EQ(s.nachzahlungen, 150.0);
    EXPECT_DOUBLE_EQ(s.guthaben, 40.0);
    EXPECT_DOUBLE_EQ(s.gesamt, -110.0);
    EXPECT_EQ(G::zeilen(db(), 1, false, -1, 2).size(), 1u);
    EXPECT_EQ(G::zeilen(db(), 1, true, -1, 5).size(), 1u);
    EXPECT_TRUE(G::zeilen(db(), 2, true, -1, 5).empty());
}

TEST_F(GuthabenNachzahlungenTest, ATenantsArrearIsOneItemOn60090AndAnOwnersIsSplitByItsReserveParts)
{
    ergebnis(100100, QStringLiteral("Maier"), -150.0);
    ergebnis(200100, QStringLiteral("Ernst"), -100.0, 0, {{QStringLiteral("RL1"), 20.0}});
    EXPECT_EQ(G(db(), *Vars).NachzahlungenSollstellen(1, auftrag(QStringLiteral("Nachz. aus Abr."))), 2);
    db().rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 100100")), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where KSOLL = 100100 and KHABEN = 60090 "
                                          "and TEXT = 'Nachz. aus Abr. Maier' and DATUM = '2024-03-01'"))
                         .toDouble(),
                     150.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where KSOLL = 200100 and KHABEN = 60100")).toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where KSOLL = 200100 and KHABEN = 60110")).toDouble(), -20.0);
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 200100 and GN = 1")), 2);
    EXPECT_GE(status(100100), 1);
    EXPECT_GE(status(200100), 1);
    EXPECT_TRUE(G::bereitsGebucht(db(), 1, false, -1, 2));
    EXPECT_FALSE(G::bereitsGebucht(db(), 1, true, -1, 5));
}

TEST_F(GuthabenNachzahlungenTest, ACreditGetsItsPayoutOrderOrStatusTwoWithoutBankData)
{
    SEPAFormat = true;
    ergebnis(100100, QStringLiteral("Maier"), 40.0);
    ergebnis(200100, QStringLiteral("Ernst"), 25.0);
    db().execute(QStringLiteral("update EIGADR set EIBAN = null where EIGNR = 1"));
    db().execute(QStringLiteral("update BANKEN set INHABER = 'WEG Parkhaus', IBAN = 'DE12500105170648489890', BIC = 'INGDDEFFXXX' "
                                "where NR in (1, 2)"));
    db().commitRetaining();
    EXPECT_EQ(G(db(), *Vars).GuthabenSollstellen(1, auftrag(QStringLiteral("Guth. aus Abr."))), 2);
    SEPAFormat = false;
    const int opnr = value(QStringLiteral("select OPNR from BUCHUNG where KSOLL = 100100 and KHABEN = 60090")).toInt();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), opnr}}).toDouble(), -40.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select VZWECK1 from AUFTRAG where KNR = 100100")).toString(), QStringLiteral("Guth.Abr. 01.01.23-31.12.23"));
    EXPECT_EQ(value(QStringLiteral("select OP from AUFTRAG where KNR = 100100")).toInt(), opnr);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from AUFTRAG where KNR = 100100")).toDouble(), 40.0);
    EXPECT_EQ(status(100100), 1);
    EXPECT_EQ(status(200100), 2) << "posted, but no order without the payee's IBAN";
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 200100")), 1);
}

TEST_F(GuthabenNachzahlungenTest, IstVzWithOperatingCostsOnlyClosesTheirAdvancesAndLeavesHeating)
{
    vorauszahlung(QDate(2023, 3, 1), 80.0, 40.0);
    vorauszahlung(QDate(2024, 3, 1), 80.0, 40.0); // after the period
    ergebnis(100100, QStringLiteral("Maier"), -30.0, -1);
    G::Auftrag a = auftrag(QStringLiteral("Nachz. aus Abr."));
    a.istvz = true;
    a.bkhk = 2;
    G(db(), *Vars).NachzahlungenSollstellen(1, a);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where KHABEN = 60010 and DATUM = '2023-03-01'")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where KHABEN = 60020 and DATUM = '2023-03-01'")).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where KHABEN = 60010 and DATUM = '2024-03-01'")).toDouble(), 80.0);
    EXPECT_EQ(anzahl(QStringLiteral("TEXT = 'Verr. BK 01.03.23 mit Nachz. aus Abr.' and BETRAG = -80 and DATUM = '2023-12-31'")), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHZAHL where BETRAG = -80 and KNR = 60010")).toInt(), 1);
}

TEST_F(GuthabenNachzahlungenTest, EarlierResultsAreOffsetAndAFailureInTheSecondPassLeavesThemUntouched)
{
    const int alt = buchung(1, 200100, 1, 60190, 50.0, QDate(2023, 6, 1), QStringLiteral("Nachz. 2022"));
    db().execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = 50 where BNR = :B"), {{QStringLiteral("B"), alt}});
    ergebnis(200100, QStringLiteral("Ernst"), -100.0, 0, {{QStringLiteral("OPGN"), 50.0}});
    fehlerBeiText(QStringLiteral("Nachz. aus Abr. Ernst"));
    EXPECT_THROW(G(db(), *Vars).NachzahlungenSollstellen(1, auftrag(QStringLiteral("Nachz. aus Abr."))), DbError);
    db().commitRetaining();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), alt}}).toDouble(), 50.0);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(status(200100), 0);

    db().executeScript(QStringLiteral("DROP TRIGGER T_TEST_MS;\n"));
    db().commitRetaining();
    G(db(), *Vars).NachzahlungenSollstellen(1, auftrag(QStringLiteral("Nachz. aus Abr.")));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), alt}}).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where TEXT = 'Verr. mit neuer Abr. Nachz. 2022' "
                                          "and KSOLL = 200100 and KHABEN = 60190 and DATUM = '2024-03-01'"))
                         .toDouble(),
                     -50.0);
}

TEST_F(GuthabenNachzahlungenTest, InAustriaTheSettlementsVatMarksThePostingEvenWithoutAMatchingSlot)
{
    Land = 2;
    Vars->MwStSatz[1] = 0.20;
    Vars->MwStSatz[2] = 0.10;
    db().execute(QStringLiteral("update VORAUSZ set MWSTSATZ_P = 10, MWSTSATZ_G = 20 where ONR = 1"));
    db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, MWSTAUS) values (1, 200100, 13)"));
    ergebnis(200100, QStringLiteral("Ernst"), -100.0);
    G(db(), *Vars).NachzahlungenSollstellen(1, auftrag(QStringLiteral("Nachz. aus Abr.")));
    // The marker "AUSTRIA" posts at the commercial rate of the kind.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select MWST from BUCHUNG where KSOLL = 200100 and KHABEN = 60100")).toDouble(), 20.0);

    // Without a settlement VAT the owner's own flag counts (private here).
    db().execute(QStringLiteral("delete from NKMASTER"));
    db().execute(QStringLiteral("delete from BUCHUNG"));
    db().execute(QStringLiteral("update NKGUTNA set STATUS = 0"));
    db().commitRetaining();
    G(db(), *Vars).NachzahlungenSollstellen(1, auftrag(QStringLiteral("Nachz. aus Abr.")));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select MWST from BUCHUNG where KSOLL = 200100 and KHABEN = 60100")).toDouble(), 10.0);
    Land = 1;
}

TEST_F(GuthabenNachzahlungenTest, ACreditOfAHouseWithoutPayingBankIsPostedWithoutOrder)
{
    SEPAFormat = true;
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR = null, LEVBANKNR2 = null where ONR = 1"));
    ergebnis(100100, QStringLiteral("Maier"), 40.0);
    EXPECT_EQ(G(db(), *Vars).GuthabenSollstellen(1, auftrag(QStringLiteral("Guth. aus Abr."))), 1);
    SEPAFormat = false;
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 100100 and KHABEN = 60090 and BETRAG = -40")), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 0);
    EXPECT_EQ(status(100100), 2);
}

}
}
