#include "core/IniFile.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/DbError.h"
#include "receivables/ManuelleSollstellung.h"
#include "receivables/tests/ManuelleSollstellungFixture.h"

#include <QTemporaryDir>

namespace domv::test {
namespace {

using M = ManuelleSollstellung;

TEST(ManuelleSollstellungRegeln, RefusalsOfPostingAndOfTheTransferOrder)
{
    struct Fall {
        int knr;
        double betrag;
        QString buchen, ueberweisung;
    } faelle[] = {
        {-1, 10.0, M::kMsgKontoWaehlen, M::kMsgKontoZuerstUeb},
        {100100, 0.0, M::kMsgBetrag, M::kMsgBetrag},
        {100100, 10.0, {}, M::kMsgNurGuthaben},
        {200100, -120.0, {}, {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(M::buchenPruefen(f.knr, f.betrag), f.buchen) << f.knr << ' ' << f.betrag;
        EXPECT_EQ(M::ueberweisungPruefen(f.knr, f.betrag), f.ueberweisung) << f.knr << ' ' << f.betrag;
    }
    EXPECT_EQ(M::kMsgNurGuthaben, QStringLiteral("Eine Überweisung kann nur für ein Guthaben (-Betrag) erstellt werden."));
    EXPECT_EQ(M::kMsgKontoWaehlen, QStringLiteral("Bitte klicken Sie den Schalter \"K\" und wählen Sie ein Konto aus."));
}

TEST(ManuelleSollstellungRegeln, TextsCaptionsAndDates)
{
    EXPECT_EQ(M::buchungstext(QStringLiteral("Miete"), QStringLiteral("B.001.00 Maier")), QStringLiteral("Miete Maier"));
    EXPECT_EQ(M::buchungstext(QStringLiteral("G/N"), QStringLiteral("E.001.00 Ernst")), QStringLiteral("G/N Ernst"));
    EXPECT_EQ(M::buchungstext(QStringLiteral("Miete"), QString()), QStringLiteral("Miete"));
    EXPECT_EQ(M::tabTitel(true), QStringLiteral("Guthaben/Nachzahlung für einen Bew./Eig."));
    EXPECT_EQ(M::tabTitel(false), QStringLiteral("Sollstellung für einen Bewohner oder Eigentümer"));
    EXPECT_EQ(M::betragTitel(false, QStringLiteral("CHF")), QStringLiteral("Betrag (CHF):"));
    EXPECT_EQ(M::betragTitel(true, QStringLiteral("CHF")), QStringLiteral("Guthaben(-)/Nachzahlung:"));
    // Only a tenant's G/N amount is typed directly.
    EXPECT_TRUE(M::betragDirekt(true, 100100));
    EXPECT_FALSE(M::betragDirekt(true, 200100));
    EXPECT_FALSE(M::betragDirekt(false, 100100));
    EXPECT_FALSE(M::betragDirekt(true, -1));

    struct Tag {
        int solltag;
        QDate heute, vorschlag;
    } tage[] = {
        {0, QDate(2024, 2, 10), QDate(2024, 2, 1)},
        {15, QDate(2024, 2, 10), QDate(2024, 2, 15)},
        {31, QDate(2024, 2, 10), QDate(2024, 2, 29)},
    };
    for (const Tag& t : tage)
        EXPECT_EQ(M::vorschlagsDatum(t.solltag, t.heute), t.vorschlag) << t.solltag;

    EXPECT_EQ(M::folgeKonto(100200, 0, 5), 100200);
    EXPECT_EQ(M::folgeKonto(-1, 0, 5), 100500);
    EXPECT_EQ(M::folgeKonto(-1, 1, 5), 200500) << "a pure owners' association: the owner account";
    EXPECT_EQ(M::wohnung(200500), 5);
}

TEST(ManuelleSollstellungRegeln, PrefixesFromTheSettingsOrGN)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    EXPECT_EQ(M::Praefixe::laden(ini, false).bewohner, QStringLiteral("Miete"));
    EXPECT_EQ(M::Praefixe::laden(ini, false).eigentuemer, QStringLiteral("Hausgeld"));
    ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("BSOLLTEXT"), QStringLiteral("Nutzungsentgelt"));
    EXPECT_EQ(M::Praefixe::laden(ini, false).bewohner, QStringLiteral("Nutzungsentgelt"));
    EXPECT_EQ(M::Praefixe::laden(ini, true).bewohner, QStringLiteral("G/N"));
    EXPECT_EQ(M::Praefixe::laden(ini, true).eigentuemer, QStringLiteral("G/N"));
}

class ManuelleSollstellungBuchen : public ManuelleSollstellungTest {
protected:
    M::Eingabe eingabe(int knr, double betrag)
    {
        M::Eingabe e;
        e.onr = 1;
        e.knr = knr;
        e.betrag = betrag;
        e.text = QStringLiteral("Miete Maier");
        e.datum = QDate(2024, 6, 5);
        return e;
    }
};

TEST_F(ManuelleSollstellungBuchen, RentAndServiceChargesBecomeOneOpenItemOfTwoRows)
{
    M::Eingabe e = eingabe(100100, 450.0);
    e.betraege[1] = 400.0;
    e.betraege[2] = 50.0;
    const int bnr = M(db(), *Vars).buchen(e);
    ASSERT_GT(bnr, 0);
    db().rollbackRetaining(); // what follows must have been committed
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 100100")), 2);
    EXPECT_EQ(value(QStringLiteral("select count(distinct OPNR) from BUCHUNG where KSOLL = 100100")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select min(OPNR) from BUCHUNG where KSOLL = 100100")).toInt(), bnr);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where KSOLL = 100100 and KHABEN = 60000")).toDouble(), 400.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where KSOLL = 100100 and KHABEN = 60010")).toDouble(), 50.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 100100 and GN = 1")).toInt(), 0);
}

TEST_F(ManuelleSollstellungBuchen, ATenantsCreditIsOneRowOn60090AndThePreparedOrderGetsTheItem)
{
    const int anr = auftrag(120.0);
    M::Eingabe e = eingabe(100100, -120.0);
    e.gn = true;
    e.text = QStringLiteral("G/N Maier");
    e.auftrag = anr;
    const int bnr = M(db(), *Vars).buchen(e);
    db().rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 100100")), 1);
    EXPECT_EQ(value(QStringLiteral("select KHABEN from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toInt(), 60090);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toDouble(), -120.0);
    EXPECT_EQ(value(QStringLiteral("select OP from AUFTRAG where ANR = :A"), {{QStringLiteral("A"), anr}}).toInt(), bnr);
}

TEST_F(ManuelleSollstellungBuchen, AnOwnersGNIsSplitOverTheKindsAndMarked)
{
    M::Eingabe e = eingabe(200100, 100.0);
    e.gn = true;
    e.betraege[1] = 80.0;
    e.betraege[2] = 20.0;
    M(db(), *Vars).buchen(e);
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 200100 and GN = 1")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("KHABEN = 60090")), 0);
}

TEST_F(ManuelleSollstellungBuchen, AnOwnerUnderASpecialPropertyContractPostsWithThatAccount)
{
    seVertrag();
    M::Eingabe e = eingabe(200100, 300.0);
    e.betraege[1] = 300.0;
    e.sevknr = TU1_DM::SEVKontoZuEigentuemer(db(), 1, 200100, e.datum);
    EXPECT_EQ(e.sevknr, 300100);
    M(db(), *Vars).buchen(e);
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from BUCHUNG where KSOLL = 200100")).toInt(), 300100);
}

TEST_F(ManuelleSollstellungBuchen, AFailureUndoesEveryRowAndLeavesTheOrderWithoutItem)
{
    fehlerBeiText(QStringLiteral("Miete Maier"));
    const int anr = auftrag(450.0);
    M::Eingabe e = eingabe(100100, 450.0);
    e.betraege[1] = 400.0;
    e.betraege[2] = 50.0;
    e.auftrag = anr;
    EXPECT_THROW(M(db(), *Vars).buchen(e), DbError);
    db().commitRetaining();
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from SPLITBUCH")).toInt(), 0);
    EXPECT_TRUE(value(QStringLiteral("select OP from AUFTRAG where ANR = :A"), {{QStringLiteral("A"), anr}}).isNull());
}

TEST_F(ManuelleSollstellungBuchen, TheCreditIsPaidFromTheHousesBankAndOwnersFromTheSecond)
{
    EXPECT_EQ(M::zahlerBank(db(), 1, 100100), 1);
    EXPECT_EQ(M::zahlerBank(db(), 1, 200100), 2) << "a house of both kinds pays owners from its second account";
    db().execute(QStringLiteral("update OBJEKTE set BSONST = 1 where ONR = 1"));
    EXPECT_EQ(M::zahlerBank(db(), 1, 200100), 1);
    EXPECT_EQ(M::zahlerBank(db(), 7, 100100), -1);
    const QVariantMap w = M::auftragWerte(1, 100100, -120.0, QStringLiteral("G/N Maier"));
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("BETRAG")).toDouble(), 120.0);
    EXPECT_EQ(w.value(QStringLiteral("VZWECK1")).toString(), QStringLiteral("G/N Maier"));
    EXPECT_EQ(w.value(QStringLiteral("KNR")).toInt(), 100100);
    EXPECT_FALSE(w.contains(QStringLiteral("OP"))) << "the item follows with the posting";
    EXPECT_EQ(M::empfaengerArt(100100), 3);
    EXPECT_EQ(M::empfaengerArt(200100), 1);
}

}
}
