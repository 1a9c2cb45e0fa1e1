// The result row of one person (NKMASTER) with its new advances (NKANPASS) and
// its credit or arrears (NKGUTNA), from the sums a pass leaves in the run context.
#include "core/Money.h"
#include "settlements/tests/Abrechnungshaus.h"

namespace domv::test {
namespace {

class AbrechnungsergebnisTest : public AbrechnungshausTest {
protected:
    void SetUp() override
    {
        AbrechnungshausTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(kHaus, 0);
        aktuellesHaus(kHaus);
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, 1, 'EG links', 'Wohnung')"));
        vz = std::make_unique<IstVorauszahlungen>(db(), *Vars);
        vz->oeffnen();
        berechnung = std::make_unique<Abrechnungsberechnung>(db(), *Vars, *dm, lauf, *vz);
        parameter.AbrVon = kVon;
        parameter.AbrBis = kBis;
        parameter.Datum = QDate(2014, 2, 1);
        setzen();
        lauf.kontext.PersonTage = 365;
    }
    // Hands the options to the computation as a run does.
    void setzen() { berechnung->LaufVorbereiten(parameter); }
    QVariantMap mieter(int knr = 100100, const QString& mawagnis = QStringLiteral("N"))
    {
        return {{QStringLiteral("KNR"), knr},
                {QStringLiteral("KNRSTR"), TVars::KNRToStr(knr)},
                {QStringLiteral("KBEZ"), QStringLiteral("Acker, Anna")},
                {QStringLiteral("NAME"), QStringLiteral("Acker")},
                {QStringLiteral("ENR"), 1},
                {QStringLiteral("MAWAGNIS"), mawagnis},
                {QStringLiteral("IHRABRVON"), kVon},
                {QStringLiteral("IHRABRBIS"), kBis}};
    }
    double nk(const char* spalte) { return berechnung->ergebnis().value(QLatin1String(spalte)).toDouble(); }
    int anpassungen(int knr)
    {
        return wert(QStringLiteral("select count(*) from NKANPASS where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}}).toInt();
    }
};

TEST_F(AbrechnungsergebnisTest, NewAdvancesRoundUpToTheStepAndFollowTheVatChangeOf2007)
{
    // A VAT-liable tenant's shares are gross: the VAT they contain is
    // share - share / (1 + rate), 19.00 of 119.00 at 19 %.
    struct Fall {
        const char* was;
        int runden;
        QDate bis;
        double ustSatz;
        double bkAnteil, hkAnteil;
        double bkNeuVZ;
        double nkAntUst;
    };
    const Fall faelle[] = {
        {"step 5", 5, QDate(2013, 12, 31), 0, 1000, 0, 85, 0},
        {"no rounding", 0, QDate(2013, 12, 31), 0, 1000, 0, 1000.0 / 365 * 365 / 12, 0},
        {"VAT, period ending 31.12.2006", 0, QDate(2006, 12, 31), 0.16, 1000, 0, 1000.0 / 12 * 1.025862, 1000 - 1000 / 1.16},
        {"VAT, period ending 30.12.2006", 0, QDate(2006, 12, 30), 0.16, 1000, 0, 1000.0 / 12, 1000 - 1000 / 1.16},
        {"VAT 19 % in a share of 100.00 and 19.00", 0, QDate(2013, 12, 31), 0.19, 100, 19, 100.0 / 12, 19.00},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lauf.kontext.Runden = f.runden;
        lauf.kontext.AbrBis = f.bis;
        lauf.kontext.PersonTage = 365;
        lauf.kontext.PersonUst = f.ustSatz != 0;
        lauf.kontext.PersonUstSatz = f.ustSatz;
        lauf.kontext.BKAnteil = f.bkAnteil;
        lauf.kontext.HKAnteil = f.hkAnteil;
        berechnung->NKMasterBerechnen(mieter());
        EXPECT_NEAR(nk("BKNEUVZ"), f.bkNeuVZ, 1e-9);
        EXPECT_NEAR(nk("NKANTUST"), f.nkAntUst, 1e-9);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from NKANPASS where ONR=1 and KNR=100100 and ART=1")).toDouble(), Money::Round2(f.bkNeuVZ));
    }

    struct Satz {
        double satz;
        QDate bis;
        double ergebnis;
    };
    const Satz saetze[] = {
        {0.19, QDate(2006, 12, 31), 0.16},
        {0.19, QDate(2006, 12, 30), 0.16},
        {0.16, QDate(2007, 1, 31), 0.19},
        {0.16, QDate(2006, 12, 31), 0.16},
        {0.07, QDate(2006, 12, 31), 0.07},
    };
    for (const Satz& s : saetze)
        EXPECT_DOUBLE_EQ(Abrechnungsberechnung::UstSatzZumStichtag(s.satz, s.bis), s.ergebnis) << s.satz << " " << s.bis.toString().toStdString();
}

TEST_F(AbrechnungsergebnisTest, TheRentLossRiskOnServiceChargesOnlyOrOnBoth)
{
    struct Fall {
        bool verwWWW;
        int kostenArt;
        double maw, bkErg, hkErg;
    };
    // BKANT 1000, HKANT 500, no advances, risk 2 %.
    const Fall faelle[] = {
        {true, 3, 20, -1020, -500},
        {false, 3, 30, -1030, -500},
        {false, 2, 30, 0, -530}, // only heating: the heating result bears it
        {true, 2, 20, 0, -500},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.verwWWW << " " << f.kostenArt);
        lauf.kontext.VerwWWW = f.verwWWW;
        lauf.kontext.KostenArt = f.kostenArt;
        lauf.kontext.BKAnteil = 1000;
        lauf.kontext.HKAnteil = 500;
        berechnung->NKMasterBerechnen(mieter(100100, QStringLiteral("J")));
        EXPECT_DOUBLE_EQ(nk("MAWAGNIS"), f.maw);
        EXPECT_DOUBLE_EQ(nk("BKERG"), f.bkErg);
        EXPECT_DOUBLE_EQ(nk("HKERG"), f.hkErg);
        EXPECT_DOUBLE_EQ(nk("GESERG"), f.bkErg + f.hkErg);
    }
    // Without the mark nobody pays the surcharge.
    berechnung->NKMasterBerechnen(mieter(100100, QStringLiteral("N")));
    EXPECT_DOUBLE_EQ(nk("MAWAGNIS"), 0);
}

TEST_F(AbrechnungsergebnisTest, AFormerTenantGetsNoNewAdvancesAndAZeroResultNoCreditRow)
{
    lauf.kontext.BKAnteil = 300;
    berechnung->NKMasterBerechnen(mieter(100101));
    EXPECT_EQ(wert(QStringLiteral("select ALT from NKMASTER where ONR=1 and KNR=100101")).toString(), QStringLiteral("J"));
    EXPECT_EQ(wert(QStringLiteral("select ENR from NKMASTER where ONR=1 and KNR=100101")).toInt(), 1);
    EXPECT_EQ(anpassungen(100101), 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select GESERG from NKGUTNA where ONR=1 and KNR=100101")).toDouble(), -300);

    berechnung->NKMasterBerechnen(mieter(100100));
    EXPECT_EQ(wert(QStringLiteral("select ALT from NKMASTER where ONR=1 and KNR=100100")).toString(), QStringLiteral("N"));
    EXPECT_EQ(anpassungen(100100), 2);
    EXPECT_EQ(wert(QStringLiteral("select WOHNUNG from NKANPASS where ONR=1 and KNR=100100 and ART=1")).toString(), QStringLiteral("Wohnung 1 EG links"));

    // A second run with nothing left to pay removes the former tenant's row.
    lauf.kontext.BKAnteil = 0;
    berechnung->NKMasterBerechnen(mieter(100101));
    EXPECT_FALSE(wert(QStringLiteral("select GESERG from NKGUTNA where ONR=1 and KNR=100101")).isValid());
}

TEST_F(AbrechnungsergebnisTest, OwnersHouseMoneyReservesAndBudgetPlans)
{
    Vars->AbrAuswArt = 3;
    db().execute(QStringLiteral("update OBJEKTE set BSONST=1 where ONR=1"));
    aktuellesHaus(kHaus);
    setzen();
    const QVariantMap eigentuemer{{QStringLiteral("KNR"), 200100}, {QStringLiteral("KNRSTR"), TVars::KNRToStr(200100)}, {QStringLiteral("ENR"), 1},
                                  {QStringLiteral("NAME"), QStringLiteral("Berg")}, {QStringLiteral("IHRABRVON"), kVon}, {QStringLiteral("IHRABRBIS"), kBis}};
    lauf.kontext.Seite = false;

    // Germany, kind 3: the reserve advances due join the share; counted 200 of 240 due.
    Dataset& t = vz->dxMemDataVZ;
    t.append();
    t.setValue(QStringLiteral("KNR"), 200100);
    t.setValue(QStringLiteral("Hausgeld"), 900.0);
    t.setValue(QStringLiteral("RL1"), 200.0);
    t.setValue(QStringLiteral("RL1_SOLL"), 240.0);
    t.post();
    lauf.kontext.SumBrutto = 1000;
    berechnung->NKMasterBerechnen(eigentuemer);
    EXPECT_DOUBLE_EQ(nk("HAUSGANT"), 1240);
    EXPECT_DOUBLE_EQ(nk("HAUSGVZ"), 1100);
    EXPECT_DOUBLE_EQ(nk("WEG_ZUF_GES_IST"), 200);
    EXPECT_DOUBLE_EQ(nk("WEG_ZUF_GES_SOLL"), 240);
    EXPECT_DOUBLE_EQ(nk("WEG_ZUF_ANTEIL_FEHLBETRAG"), 40);
    EXPECT_DOUBLE_EQ(nk("HAUSGERG"), -140);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select RL1 from NKGUTNA where ONR=1 and KNR=200100")).toDouble(), -40);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KOSTEN from NKGUTNA where ONR=1 and KNR=200100")).toDouble(), 1240);

    // Nothing paid: the share alone is the arrears, open items are not offset.
    Vars->AbrAuswArt = 2;
    parameter.OPGNVerrechnen = true;
    setzen();
    lauf.kontext.Seite = false;
    t.close();
    t.open();
    lauf.kontext.SumBrutto = 800;
    berechnung->NKMasterBerechnen(eigentuemer);
    EXPECT_DOUBLE_EQ(nk("HAUSGERG"), -800);
    EXPECT_DOUBLE_EQ(nk("HAUSGERG"), -nk("HAUSGANT"));

    // Budget plans: over 400 days the month is a 365th of a year; the planned
    // reserve allocation 12,000.00 over a key of 1,000 gives a share of 100 a 100.00 a month.
    Vars->AbrAuswArt = 4;
    parameter.ZahlweiseMonate = 1;
    setzen();
    lauf.kontext.Seite = false;
    lauf.kontext.periodeSetzen(kVon, kVon.addDays(399));
    ASSERT_EQ(lauf.kontext.PeriodenTage, 400);
    lauf.kontext.SumBrutto = 3650;
    berechnung->NKMasterBerechnen(eigentuemer);
    EXPECT_NEAR(nk("HGNEUVZ"), 3650.0 / 365 * 365 / 12, 1e-9);

    lauf.kontext.periodeSetzen(kVon, kBis);
    Vars->Schluessel[60].Gesamt = 1000;
    lauf.kontext.Anteile[60] = 100;
    lauf.kontext.RLKonto[2] = 60110;
    lauf.kontext.RLName[2] = QStringLiteral("Instandhaltungsrücklage");
    lauf.kontext.RLPlan[2] = 12000;
    lauf.kontext.RLSchluessel[2] = 60;
    lauf.kontext.SumBrutto = 3650;
    berechnung->NKMasterBerechnen(eigentuemer);
    const double hgNeu = nk("HGNEUVZ");
    EXPECT_NEAR(hgNeu, 3650.0 / 365 * 365 / 12, 1e-9);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from NKANPASS where ONR=1 and KNR=200100 and ART=210")).toDouble(), 100.00);
    EXPECT_EQ(wert(QStringLiteral("select RUECKLBEZ from NKANPASS where ONR=1 and KNR=200100 and ART=210")).toString(),
              QStringLiteral("Anteil Instandhaltungsrücklage"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from NKANPASS where ONR=1 and KNR=200100 and ART=18")).toDouble(), Money::Round2(hgNeu - 100));
    EXPECT_EQ(wert(QStringLiteral("select RUECKLBEZ from NKANPASS where ONR=1 and KNR=200100 and ART=18")).toString(), QStringLiteral("Anteil Kosten und Lasten"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKANPASS where ONR=1 and KNR=200100 and ART=3")).toInt(), 0);
}

// An owner's result in Germany (kind 3, owners' house): house money paid 900.00
// against a share of 1,000.00. His share of a repair paid from the reserve is in
// the share and comes back to him as his share of the withdrawal; open items of
// earlier settlements are offset only with the option on, also when he paid nothing.
TEST_F(AbrechnungsergebnisTest, AnOwnersResultWithAReserveWithdrawalAndOpenItems)
{
    Vars->AbrAuswArt = 3;
    db().execute(QStringLiteral("update OBJEKTE set BSONST=1 where ONR=1"));
    aktuellesHaus(kHaus);
    const QVariantMap eigentuemer{{QStringLiteral("KNR"), 200100}, {QStringLiteral("KNRSTR"), TVars::KNRToStr(200100)}, {QStringLiteral("ENR"), 1},
                                  {QStringLiteral("NAME"), QStringLiteral("Berg")}, {QStringLiteral("IHRABRVON"), kVon}, {QStringLiteral("IHRABRBIS"), kBis}};
    // The shipped procedure reports open items for tenant accounts only; this
    // database's one reports them (payments of kind 13) for owner accounts as
    // well, so that the offsetting has something to offset.
    db().commitRetaining();
    db().executeScript(QStringLiteral("SET TERM ^ ;\n"
                                      "CREATE OR ALTER PROCEDURE ABRECHNUNG_VZ (IONR INTEGER, IKNR INTEGER, DTVON DATE, DTBIS DATE, BISTVZ CHAR(1)) "
                                      "RETURNS (OPGN NUMERIC(18,2), OPGN_NETTO NUMERIC(18,2)) AS BEGIN "
                                      "SELECT SUM_VZ, SUM_VZ_NETTO FROM ABRECHNUNG_VZ_ZPOS(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ, 13, 0) "
                                      "INTO :OPGN, :OPGN_NETTO; SUSPEND; END^\n"
                                      "SET TERM ; ^\n"));
    const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT) "
                                "values (:BNR, 1, 1800, 1, 200100, '2013-04-15', '2013-04-15', 120, 13, 0, 'Nachzahlung 2012')"),
                 {{QStringLiteral("BNR"), bnr}});

    struct Fall {
        const char* was;
        double entnahmeBrutto, entnahmeNetto; // his share of the withdrawal
        bool verrechnen;                      // "Offene Guthaben/Nachzahlungen verrechnen"
        double hausgErg, opgn, kosten;
        double hausgeld = 900; // paid
    };
    const Fall faelle[] = {
        {"a repair of 119.00 paid from the reserve", 119, 100, false, 900 - 1000 + 119, 0, 1000 - 119},
        {"open items of 120.00 offset", 0, 0, true, (900 - 120) - 1000, 120, 1000},
        {"open items left alone", 0, 0, false, 900 - 1000, 0, 1000},
        {"nothing paid, open items of 120.00 offset", 0, 0, true, (0 - 120) - 1000, 120, 1000, 0},
    };
    Dataset& t = vz->dxMemDataVZ;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        parameter.IstVZ = true;
        parameter.OPGNVerrechnen = f.verrechnen;
        setzen();
        lauf.kontext.Seite = false;
        t.close();
        t.open();
        t.append();
        t.setValue(QStringLiteral("KNR"), 200100);
        t.setValue(QStringLiteral("Hausgeld"), f.hausgeld);
        t.post();
        lauf.kontext.SumBrutto = 1000;
        lauf.kontext.RLEntnahmeBrutto = f.entnahmeBrutto;
        lauf.kontext.RLEntnahmeNetto = f.entnahmeNetto;
        berechnung->NKMasterBerechnen(eigentuemer);
        EXPECT_DOUBLE_EQ(nk("HAUSGANT"), 1000);
        EXPECT_DOUBLE_EQ(nk("HAUSGVZ"), f.hausgeld);
        EXPECT_NEAR(nk("HAUSGERG"), f.hausgErg, 1e-9);
        EXPECT_NEAR(nk("GESERG"), f.hausgErg, 1e-9);
        EXPECT_NEAR(nk("ENTRL_ANTEIL"), f.entnahmeBrutto, 1e-9);
        EXPECT_NEAR(nk("ENTRL_ANTEIL_UST"), f.entnahmeBrutto - f.entnahmeNetto, 1e-9);
        EXPECT_NEAR(nk("OPGN"), f.opgn, 1e-9);
        // The credit or arrears handed to receivables.
        const SqlParams k{{QStringLiteral("K"), 200100}};
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select GESERG from NKGUTNA where ONR=1 and KNR=:K"), k).toDouble(), Money::Round2(f.hausgErg));
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KOSTEN from NKGUTNA where ONR=1 and KNR=:K"), k).toDouble(), f.kosten);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select VZ from NKGUTNA where ONR=1 and KNR=:K"), k).toDouble(), f.hausgeld);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPGN from NKGUTNA where ONR=1 and KNR=:K"), k).toDouble(), f.opgn);
    }
}

TEST_F(AbrechnungsergebnisTest, TheOnlyOwnerOfTheUnitIssuesTheTenantsStatementEvenWithoutOverlap)
{
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT, EBANK, EIBAN, EBIC, EKONTOINH) "
                                "values (7, 'Berg', 'Bruno', 'Am Hang 2', '82110 Germering', 'Kreissparkasse', 'DE02120300000000202051', 'BYLADEM1001', 'Bruno Berg')"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=7, EZBEGINN='2014-01-01' where ONR=1 and KNR=200100"));
    parameter.EigBew = true;
    parameter.BankText1 = QStringLiteral("Hausbank");
    setzen();
    berechnung->NKMasterBerechnen(mieter());
    EXPECT_EQ(nk("GESERG"), 0);
    EXPECT_EQ(berechnung->ergebnis().value(QStringLiteral("VERW_NAME")).toString(), QStringLiteral("Bruno Berg"));
    EXPECT_EQ(berechnung->ergebnis().value(QStringLiteral("VERW_BANK")).toString(),
              QStringLiteral("Kreissparkasse, IBAN DE02120300000000202051, BIC BYLADEM1001 Bruno Berg"));

    // Without the box the administrator issues it, with the tenants' bank text.
    parameter.EigBew = false;
    setzen();
    berechnung->NKMasterBerechnen(mieter());
    EXPECT_EQ(berechnung->ergebnis().value(QStringLiteral("VERW_NAME")).toString(), Vars->VerwName);
    EXPECT_EQ(berechnung->ergebnis().value(QStringLiteral("VERW_BANK")).toString(), QStringLiteral("Hausbank"));
}

}
}
