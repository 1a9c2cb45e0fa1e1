// The detail rows of a person: the allocation of a cost account over its keys,
// the internal heating costs and the special levies paid.
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Kostendetail.h"
#include "settlements/tests/SettlementsFixture.h"

namespace domv::test {
namespace {

class KostendetailTest : public Bewohnerabrechnungshaus {
protected:
    Abrechnungslauf lauf;
    std::unique_ptr<Kostendetail> detail;

    void SetUp() override
    {
        Bewohnerabrechnungshaus::SetUp();
        if (HasFatalFailure())
            return;
        Land = 1;
        lauf.kontext.periodeSetzen(QDate(2013, 1, 1), QDate(2013, 12, 31)); // 365 days
        lauf.kontext.PersonTage = lauf.kontext.PeriodenTage;
        lauf.kontext.Seite = true;
        detail = std::make_unique<Kostendetail>(db(), *Vars, lauf);
        detail->konto.KNR = 4000;
        detail->konto.KBEZ = QStringLiteral("Hausmeister");
        detail->konto.KNRSTR = QStringLiteral("4000");
        detail->konto.KBEW = QStringLiteral("J");
        detail->person.KNR = 100100;
        detail->person.KBEZ = QStringLiteral("Acker, Anna");
        detail->person.KNRSTR = QStringLiteral("1/001/00");
    }
    void TearDown() override
    {
        detail.reset();
        Bewohnerabrechnungshaus::TearDown();
    }
    // Key n with its kind, run total and the person's share.
    void schluessel(int n, int art, double gesamt, double anteil)
    {
        TUmlageschluessel& k = Vars->Schluessel[size_t(n)];
        k.Art = art;
        k.Gesamt = gesamt;
        k.Verwendet = true;
        k.Bezeichnung = QStringLiteral("Schlüssel %1").arg(n);
        k.Einheit = QStringLiteral("qm");
        lauf.kontext.Anteile[size_t(n)] = anteil;
    }
    void einSchluessel(int n, double opbetrag, double maw)
    {
        detail->konto.KUSCHLNR1 = n;
        detail->konto.KUSCHLPROZ1 = 10000;
        detail->konto.KUSCHLPROZ2 = 0;
        detail->konto.OPBETRAG = opbetrag;
        detail->konto.MAW = maw;
    }
    int anzahl(const QString& bedingung = QStringLiteral("1=1")) { return wert(QStringLiteral("select count(*) from NKDETAIL where ") + bedingung).toInt(); }
    QVariant spalte(const QString& s, const QString& bedingung = QStringLiteral("1=1"))
    {
        return wert(QStringLiteral("select first 1 ") + s + QStringLiteral(" from NKDETAIL where ") + bedingung + QStringLiteral(" order by NR"));
    }
    // The owners' pass of a German house-money settlement (kind 3, owners only).
    void eigentuemer(bool ust)
    {
        db().execute(QStringLiteral("update OBJEKTE set BSONST=1 where ONR=1"));
        aktuellesHaus(1);
        Vars->AbrAuswArt = 3;
        lauf.kontext.Seite = false;
        lauf.kontext.PersonUst = ust;
        lauf.kontext.UstAusweisen = ust;
        lauf.kontext.PersonUstSatz = ust ? 0.19 : 0.0;
        detail->konto.KBEW = QStringLiteral("N");
        detail->konto.KVERTEILUNG = QStringLiteral("N");
        detail->person.KNR = 200100;
    }
};

TEST_F(KostendetailTest, AnAccountSplitOverTwoKeysGivesTwoNamedRows)
{
    schluessel(3, 1, 100, 10);
    schluessel(4, 1, 200, 20);
    detail->konto.KUSCHLNR1 = 3;
    detail->konto.KUSCHLNR2 = 4;
    detail->konto.KUSCHLPROZ1 = 6000;
    detail->konto.KUSCHLPROZ2 = 4000;
    detail->konto.OPBETRAG = 1000;
    detail->KostenkontoVerteilen();
    ASSERT_EQ(anzahl(), 2);
    EXPECT_EQ(spalte(QStringLiteral("KNAME"), QStringLiteral("KGESAMT = 600")).toString(), QStringLiteral("Hausmeister (1) 60,00%"));
    EXPECT_EQ(spalte(QStringLiteral("KNAME"), QStringLiteral("KGESAMT = 400")).toString(), QStringLiteral("Hausmeister (2) 40,00%"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(KANTEIL) from NKDETAIL")).toDouble(), 60 + 40);
    EXPECT_TRUE(lauf.kontext.SchluesselAnteilig);

    struct Fall {
        QString kbez;
        int slot;
        double prozent;
        QString kname;
    };
    const Fall faelle[] = {
        {QStringLiteral("Hausmeister"), 1, 100, QStringLiteral("Hausmeister")},
        {QStringLiteral("Gartenpflege und Winterdienst im Hof"), 1, 60, QStringLiteral("Gartenpflege und W (1) 60,00%")},
        {QStringLiteral("Gartenpflege und Winterdienst im Hof und Garten"), 1, 100, QStringLiteral("Gartenpflege und Winterdienst")},
        {QStringLiteral("Strom"), 2, 33.336, QStringLiteral("Strom (2) 33,34%")},
    };
    for (const Fall& f : faelle) {
        const QString k = Kostendetail::kname(f.kbez, f.slot, f.prozent);
        EXPECT_EQ(k, f.kname);
        EXPECT_LE(k.size(), 29);
    }
}

TEST_F(KostendetailTest, AProportionalShareCountsThePersonsDaysAPerDayShareIsHisOwn)
{
    lauf.kontext.PersonTage = 73;
    schluessel(5, 1, 100, 10);   // floor area
    schluessel(7, 2, 730, 73);   // per day: his 73 days in the share
    detail->konto.KUSCHLNR1 = 5;
    detail->konto.KUSCHLNR2 = 7;
    detail->konto.KUSCHLPROZ1 = 5000;
    detail->konto.KUSCHLPROZ2 = 5000;
    detail->konto.OPBETRAG = 7300;
    detail->KostenkontoVerteilen();
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL"), QStringLiteral("SART = 1")).toDouble(), 3650 * 0.1 * 73 / 365);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL"), QStringLiteral("SART = 2")).toDouble(), 365);
    EXPECT_DOUBLE_EQ(lauf.kontext.BKAnteil, 73 + 365);
}

TEST_F(KostendetailTest, PersonWithoutNameAndZeroSuppression)
{
    schluessel(5, 1, 100, 10);
    einSchluessel(5, 500, 500);
    detail->person.KBEZ.clear();
    detail->KostenkontoVerteilen();
    EXPECT_EQ(spalte(QStringLiteral("KBBEZ")).toString(), QStringLiteral("Unbelegt"));
    EXPECT_EQ(spalte(QStringLiteral("KNR")).toInt(), 100100);
    EXPECT_EQ(spalte(QStringLiteral("ABRNR")).toInt(), 1);

    db().execute(QStringLiteral("delete from NKDETAIL"));
    lauf.kontext.Anteile[5] = 0;
    lauf.kontext.NullwerteUnterdruecken = true;
    detail->KostenkontoVerteilen();
    EXPECT_EQ(anzahl(), 0) << "\"Nullwerte unterdrücken\": a share of 0 gets no row though the account has costs";
    lauf.kontext.NullwerteUnterdruecken = false;
    detail->KostenkontoVerteilen();
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(KostendetailTest, AnOwnerWithVatBearsTheGrossOfHisNetShare)
{
    eigentuemer(true);
    schluessel(60, 1, 3, 1); // ownership share 1/3
    einSchluessel(60, 1190, 1000);
    detail->konto.FESTBPROZ = 19;
    AbrUstTabelle::Zeile z;
    z.knr = 4000;
    z.satz[1] = 19;
    z.netto[1] = 1000;
    lauf.ustAufteilung.setzen(z);
    detail->KostenkontoVerteilen();
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KBRUTTOANTEIL")).toDouble(), 396.67);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), 396.67);
    EXPECT_DOUBLE_EQ(lauf.kontext.SumBrutto, 396.67);
    EXPECT_NEAR(lauf.kontext.SumUst, 396.67 - 333.33, 1e-9) << "the net share before the gross replaced it";
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("MWST1")).toDouble(), 19);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("NETTO1")).toDouble(), 333.33);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("MWST2")).toDouble(), -1);
}

TEST_F(KostendetailTest, AKeyWithoutTotalLeavesEverythingAt0)
{
    eigentuemer(true);
    schluessel(60, 3, 0, 0);
    einSchluessel(60, 1190, 1000);
    AbrUstTabelle::Zeile z;
    z.knr = 4000;
    z.satz[1] = 19;
    z.netto[1] = 1000;
    lauf.ustAufteilung.setzen(z);
    detail->KostenkontoVerteilen();
    ASSERT_EQ(anzahl(), 1);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), 0);
    EXPECT_FALSE(spalte(QStringLiteral("KBRUTTOANTEIL")).isNull());
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KBRUTTOANTEIL")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("NETTO1")).toDouble(), 0) << "nobody bears the account's nets";
    EXPECT_DOUBLE_EQ(lauf.kontext.SumBrutto, 0);
}

TEST_F(KostendetailTest, ReservePositionAccountsOfAGermanOwnersSettlementGetNoRow)
{
    eigentuemer(false);
    Vars->AbrAuswArt = 2;
    schluessel(60, 1, 3, 1);
    // The withdrawal (income) of a reserve position: 300.00 taken from the reserve.
    einSchluessel(60, -300, -300);
    detail->konto.KKLASSE = 19;
    detail->konto.RLPOS = 1;
    detail->KostenkontoVerteilen();
    EXPECT_EQ(anzahl(), 0);
    EXPECT_DOUBLE_EQ(lauf.kontext.RLEntnahmeNetto, 100);
    EXPECT_DOUBLE_EQ(lauf.kontext.RLEntnahmeBrutto, 100);
    EXPECT_DOUBLE_EQ(lauf.kontext.SumBrutto, 0);
    // The allocation (expense) side: no row, no withdrawal.
    detail->konto.KKLASSE = 1;
    einSchluessel(60, 300, 300);
    detail->KostenkontoVerteilen();
    EXPECT_EQ(anzahl(), 0);
    EXPECT_DOUBLE_EQ(lauf.kontext.RLEntnahmeNetto, 100);
    // Austria treats them as every other account.
    Land = 2;
    detail->KostenkontoVerteilen();
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(KostendetailTest, TheHeatingLine)
{
    lauf.HeizIntern = true;
    lauf.HeizGesamt = 11900;
    lauf.HeizNetto = 10000;
    lauf.HeizKontoText = QStringLiteral("4500");
    lauf.kontext.HeizkAnteil = 595.5;
    lauf.kontext.PersonUst = true;
    lauf.kontext.UstAusweisen = true;

    lauf.kontext.KostenArt = 1; // "Nur Betriebskosten"
    detail->HeizkostenZeileAnfuegen();
    EXPECT_EQ(anzahl(), 0);
    lauf.kontext.KostenArt = 3;
    db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='J' where ONR=1")); // settled externally
    lauf.heizungLaden(db(), 1);
    EXPECT_FALSE(lauf.HeizIntern);
    detail->HeizkostenZeileAnfuegen();
    EXPECT_EQ(anzahl(), 0);

    db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='N' where ONR=1"));
    lauf.heizungLaden(db(), 1);
    EXPECT_TRUE(lauf.HeizIntern);
    detail->HeizkostenZeileAnfuegen();
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(spalte(QStringLiteral("KNAME")).toString(), QStringLiteral("Heizkosten siehe Heizk.-Abr."));
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KGESAMT")).toDouble(), 10000) << "a tenant with VAT sees the net total";
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KBRUTTOGESAMT")).toDouble(), 11900);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), 595.5) << "his share as the heating settlement gave it";
    EXPECT_EQ(spalte(QStringLiteral("KANRS")).toString(), QStringLiteral("4500"));
    EXPECT_EQ(spalte(QStringLiteral("SNAME")).toString(), QStringLiteral("Heizk. Abr."));
    EXPECT_DOUBLE_EQ(lauf.kontext.HKAnteil, 595.5);

    // The owners' pass of a house with tenants has no heating line of its own.
    db().execute(QStringLiteral("delete from NKDETAIL"));
    db().execute(QStringLiteral("update OBJEKTE set BSONST=2 where ONR=1"));
    aktuellesHaus(1);
    Vars->AbrAuswArt = 2;
    lauf.kontext.Seite = false;
    detail->HeizkostenZeileAnfuegen();
    EXPECT_EQ(anzahl(), 0);

    // "Positionen unterdrücken …": a share of 0 is not stored although the total is not 0.
    lauf.kontext.Seite = true;
    lauf.kontext.HeizkAnteil = 0;
    lauf.kontext.NullPositionenUnterdruecken = true;
    detail->HeizkostenZeileAnfuegen();
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(KostendetailTest, TheSpecialLevyLineOfAnOwner)
{
    eigentuemer(false);
    IstVorauszahlungen vz(db(), *Vars);
    vz.oeffnen();
    auto zeile = [&vz](int knr, double brutto, double netto) {
        vz.dxMemDataVZ.append();
        vz.dxMemDataVZ.setValue(QStringLiteral("KNR"), knr);
        vz.dxMemDataVZ.setValue(QStringLiteral("SonUml"), brutto);
        vz.dxMemDataVZ.setValue(QStringLiteral("SonUml_Netto"), netto);
        vz.dxMemDataVZ.post();
    };
    zeile(200100, 500, 500);
    zeile(200200, 1000, 1000);
    lauf.SummeSonderumlage = lauf.SummeSonderumlageNetto = 1500;
    lauf.kontext.SumBrutto = 2000;

    detail->SonderumlageZeileAnfuegen(vz);
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(spalte(QStringLiteral("KNAME")).toString(), QStringLiteral("Sonderumlage"));
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), -500);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KGESAMT")).toDouble(), -1500);
    EXPECT_DOUBLE_EQ(lauf.kontext.SumBrutto, 1500) << "500.00 lower";
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("FESTBPROZ")).toDouble(), 0) << "booked without VAT";
    EXPECT_EQ(spalte(QStringLiteral("KANRS")).toString(), QStringLiteral("60180"));

    // Booked with 19 % VAT the line carries 19 % and its net in that column.
    db().execute(QStringLiteral("delete from NKDETAIL"));
    vz.dxMemDataVZ.first();
    vz.dxMemDataVZ.edit();
    vz.dxMemDataVZ.setValue(QStringLiteral("SonUml"), 595);
    vz.dxMemDataVZ.post();
    lauf.SummeSonderumlage = 1595;
    lauf.SummeSonderumlageNetto = 1500;
    detail->SonderumlageZeileAnfuegen(vz);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("FESTBPROZ")).toDouble(), 19);
    int spalteNr = 0;
    for (int i = 1; i <= 6; ++i)
        if (spalte(QStringLiteral("MWST%1").arg(i)).toDouble() == 19)
            spalteNr = i;
    ASSERT_GT(spalteNr, 0);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("NETTO%1").arg(spalteNr)).toDouble(), -500);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select SATZ%1 from USTSAETZE where NR = 1").arg(spalteNr)).toDouble(), 19);

    // An owner without a row paid no special levy.
    db().execute(QStringLiteral("delete from NKDETAIL"));
    detail->person.KNR = 200300;
    detail->SonderumlageZeileAnfuegen(vz);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), 0);

    // Tenants and service-charge settlements get no such line.
    db().execute(QStringLiteral("delete from NKDETAIL"));
    lauf.kontext.Seite = true;
    detail->SonderumlageZeileAnfuegen(vz);
    Vars->AbrAuswArt = 1;
    lauf.kontext.Seite = false;
    detail->SonderumlageZeileAnfuegen(vz);
    EXPECT_EQ(anzahl(), 0);
}


TEST_F(KostendetailTest, WhoTheRowNamesInEachPass)
{
    schluessel(5, 1, 10, 1);
    einSchluessel(5, 1190, 1000);
    detail->konto.KWBRUTTO = 2000;
    detail->person.NAME = QStringLiteral("Acker");
    detail->person.VNAME = QStringLiteral("Anna");
    detail->person.eigentuemerKNR = 200100;
    lauf.kontext.PersonVon = QDate(2013, 1, 1);
    lauf.kontext.PersonBis = QDate(2013, 6, 30);
    struct Fall {
        const char* was;
        int art, hausArt;
        bool seite, ust;
        int knr;
        QString name;
        double kanteil;
        int abrnr;
    };
    const Fall faelle[] = {
        {"tenant with VAT pays his net share plus VAT", 1, 0, true, true, 100100, QString(), 119.00, 1},
        {"tenant without VAT pays the gross share", 1, 0, true, false, 100100, QString(), 119.00, 1},
        {"budget plan with tenants: the tenant's part goes to the unit's owner", 5, 2, true, false, 200100,
         QStringLiteral("Umlage Bewohner"), 200.00, 1},
        {"combined pass: the tenant's costs on his owner's result", 3, 2, true, false, 200100,
         QStringLiteral("Zur Umlage auf Bewohner Acker Anna (01.01.2013 bis 30.06.2013) bestimmte Kosten"), 119.00, 1},
        {"owners' budget plan: costs the owner may pass on", 4, 1, false, false, 100100, QString(), 200.00, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        db().execute(QStringLiteral("delete from NKDETAIL"));
        db().execute(QStringLiteral("update OBJEKTE set BSONST=:B where ONR=1"), {{QStringLiteral("B"), f.hausArt}});
        aktuellesHaus(1);
        Vars->AbrAuswArt = f.art;
        lauf.kontext.Seite = f.seite;
        lauf.kontext.PersonUst = f.ust;
        lauf.kontext.PersonUstSatz = f.ust ? 0.19 : 0.0;
        detail->KostenkontoVerteilen();
        ASSERT_EQ(anzahl(), 1);
        EXPECT_EQ(spalte(QStringLiteral("KNR")).toInt(), f.knr);
        EXPECT_EQ(spalte(QStringLiteral("NAME")).toString(), f.name);
        EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), f.kanteil);
        EXPECT_EQ(spalte(QStringLiteral("ABRNR")).toInt(), f.abrnr);
    }
    EXPECT_EQ(spalte(QStringLiteral("EAR")).toInt(), 1);
}


TEST_F(KostendetailTest, AustriaTakesTheRateOfTheAdvanceClassesForServiceChargesAndHeating)
{
    Land = 2;
    lauf.ATUstBKPrivat = 0.10;
    lauf.ATUstHKPrivat = 0.20;
    lauf.ATUstBKGewerblich = 0.10;
    lauf.ATUstHKGewerblich = 0.20;
    lauf.kontext.UstAusweisen = true;
    schluessel(5, 1, 10, 1);
    einSchluessel(5, 1100, 1000);
    detail->KostenkontoVerteilen();
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KBRUTTOANTEIL")).toDouble(), 110);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("MWST1")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(lauf.kontext.BKAnteil, 110);
    EXPECT_DOUBLE_EQ(lauf.kontext.BKNetto, 100);
    EXPECT_DOUBLE_EQ(lauf.kontext.UstSatz2Summe, 10) << "VAT at a rate other than the heating rate";

    db().execute(QStringLiteral("delete from NKDETAIL"));
    lauf.HeizIntern = true;
    lauf.HeizGesamt = 1200;
    lauf.kontext.HeizkAnteil = 120;
    detail->HeizkostenZeileAnfuegen();
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KGESAMT")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KANTEIL")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("KBRUTTOANTEIL")).toDouble(), 120);
    EXPECT_DOUBLE_EQ(lauf.kontext.HKAnteil, 120);
    EXPECT_DOUBLE_EQ(lauf.kontext.HKNetto, 100);
    EXPECT_DOUBLE_EQ(lauf.kontext.UstSatz1Summe, 20);
}

}
}
