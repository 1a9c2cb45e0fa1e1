// The advances of a settlement run and the reserve check of a German
// house-money settlement: position 1 of house 5 (advance kind 110, allocation
// 30000, withdrawal 30100, liability 840), two owners, the year 2013.
#include "reserves/IstVorauszahlungen.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/THinweisRLDlg.h"

namespace domv::test {
namespace {

const QDate kVon(2013, 1, 1);
const QDate kBis(2013, 12, 31);

class IstVorauszahlungenTest : public ReservesTest {
protected:
    std::unique_ptr<IstVorauszahlungen> vz;
    QList<IstVorauszahlungen::Pruefung> gezeigt;
    bool antwort = true;

    void SetUp() override
    {
        ReservesTest::SetUp();
        konto(kHaus, 200100, QStringLiteral("Eigentümer Acker"), 70, {{QStringLiteral("KABRECHNEN"), 1}, {QStringLiteral("KBEW"), QStringLiteral("N")}});
        konto(kHaus, 200200, QStringLiteral("Eigentümer Berg"), 70, {{QStringLiteral("KABRECHNEN"), 1}, {QStringLiteral("KBEW"), QStringLiteral("N")}});
        konto(kHaus, 100100, QStringLiteral("Mieter Cramer"), 60, {{QStringLiteral("KABRECHNEN"), 1}, {QStringLiteral("KBEW"), QStringLiteral("J")}});
        Vars->AbrAuswArt = 3;
        vz = std::make_unique<IstVorauszahlungen>(db(), *Vars);
        vz->pruefDialog = [this](const IstVorauszahlungen::Pruefung& p) {
            gezeigt << p;
            return antwort;
        };
        vz->oeffnen();
    }
    void TearDown() override
    {
        vz.reset();
        ReservesTest::TearDown();
    }
    // Both owners owe 2,400.00 of reserve advances in 2013.
    void faellig()
    {
        sollstellung(200100, 110, 2400);
        sollstellung(200200, 110, 2400);
    }
    void zugefuehrt(double betrag, const QDate& d = QDate(2013, 3, 31)) { buchung(kHaus, 30000, kHaus, 840, betrag, d, QStringLiteral("Zuführung")); }
    int restzufuehrungen()
    {
        return anzahl(QStringLiteral("BUCHUNG where ONRSOLL = 5 and KSOLL = 30000 and KHABEN = 840 and TEXT = 'Restzuführung'"));
    }
    double restzufuehrung()
    {
        return value(QStringLiteral("select BETRAG from BUCHUNG where ONRSOLL = 5 and KSOLL = 30000 and KHABEN = 840 "
                                    "and DATUM = '2013-12-31' and WDATUM = '2013-12-31' and TEXT = 'Restzuführung'"))
            .toDouble();
    }
    bool laden(bool istVZ = true) { return vz->LoadIstVorauszahlungen(istVZ, kVon, kBis); }
};

TEST_F(IstVorauszahlungenTest, PaidReservesAboveTheBookedAllocationBookTheRestAndTheRunGoesOn)
{
    faellig();
    zahlung(200100, 110, 2400);
    zahlung(200200, 110, 2400);
    zugefuehrt(4500);

    EXPECT_TRUE(laden()) << "the difference is booked and the run goes on";
    ASSERT_EQ(gezeigt.size(), 1);
    const IstVorauszahlungen::Pruefung& p = gezeigt.first();
    EXPECT_EQ(p.kontoText, QStringLiteral("30000"));
    EXPECT_DOUBLE_EQ(p.soll, 4800);
    EXPECT_DOUBLE_EQ(p.bezahlt, 4800);
    EXPECT_DOUBLE_EQ(p.gebucht, 4500);
    EXPECT_DOUBLE_EQ(p.differenz(), 300);
    EXPECT_EQ(THinweisRLDlg::ersteAktion(QStringLiteral("Konto 30000"), p.differenz()), QStringLiteral(" Differenz dem Konto 30000 zuführen"));
    EXPECT_EQ(restzufuehrungen(), 1);
    EXPECT_DOUBLE_EQ(restzufuehrung(), 300);
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from BUCHUNG where TEXT = 'Restzuführung'")).toInt(), 17)
        << "the house's running voucher number, not advanced";
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR = 5")).toInt(), 17);

    gezeigt.clear();
    EXPECT_TRUE(laden()) << "the next run passes the check";
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(restzufuehrungen(), 1);
}

TEST_F(IstVorauszahlungenTest, BookedAboveThePaidReservesWithdrawsAndASecondCheckAddsToTheSamePosting)
{
    faellig();
    zahlung(200100, 110, 2400);
    zahlung(200200, 110, 2400);
    zugefuehrt(5000);

    EXPECT_TRUE(laden());
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_DOUBLE_EQ(gezeigt.first().differenz(), -200);
    EXPECT_EQ(THinweisRLDlg::ersteAktion(QStringLiteral("Konto 30000"), gezeigt.first().differenz()),
              QStringLiteral(" Differenz dem Konto 30000 entnehmen"));
    EXPECT_DOUBLE_EQ(restzufuehrung(), -200);

    // More is booked by hand afterwards: the next check corrects the same rest supply.
    zugefuehrt(50, QDate(2013, 9, 30));
    EXPECT_TRUE(laden());
    EXPECT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(restzufuehrungen(), 1);
    EXPECT_DOUBLE_EQ(restzufuehrung(), -250);
    EXPECT_TRUE(laden());
    EXPECT_EQ(gezeigt.size(), 2);
}

TEST_F(IstVorauszahlungenTest, OneOwnersOverpaymentDoesNotCoverAnothersShortfall)
{
    // Acker paid 600.00 more than due, Berg 600.00 less: 4,200.00 of the due
    // reserves were paid, and 4,200.00 were booked.
    faellig();
    zahlung(200100, 110, 3000);
    zahlung(200200, 110, 1800);
    zugefuehrt(4200);
    EXPECT_TRUE(laden());
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(restzufuehrungen(), 0);
}

TEST_F(IstVorauszahlungenTest, CancelBooksNothingAndStopsTheRunSayingWhy)
{
    faellig();
    zahlung(200100, 110, 2400);
    zahlung(200200, 110, 2400);
    zugefuehrt(4500);
    antwort = false;
    EXPECT_FALSE(laden());
    EXPECT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(restzufuehrungen(), 0);
    EXPECT_EQ(IstVorauszahlungen::abbruchText(vz->letztePruefung()),
              QStringLiteral("Die Abrechnung wurde nicht erstellt: Die bisher gebuchte Zuführung auf Konto 30000 weicht um 300,00 "
                             "von den bezahlten Rücklagen ab. Buchen Sie die Differenz in der Überprüfung der "
                             "Instandhaltungsrücklage (\"Weiter\") oder buchen Sie die Vorauszahlungen um und starten Sie die "
                             "Abrechnung erneut."));

    // The re-booking in the dialog evened the figures out: nothing is booked and the run goes on.
    gezeigt.clear();
    antwort = true;
    vz->pruefDialog = [this](const IstVorauszahlungen::Pruefung& p) {
        gezeigt << p;
        zugefuehrt(300, QDate(2013, 10, 31));
        return true;
    };
    EXPECT_TRUE(laden());
    EXPECT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(restzufuehrungen(), 0);
}

TEST_F(IstVorauszahlungenTest, RunsThatDoNotCheckTheReserves)
{
    faellig();
    zahlung(200100, 110, 2400);
    zahlung(200200, 110, 2400);
    zugefuehrt(4500);
    struct Fall {
        const char* was;
        int land;
        int art;
        bool istVZ;
    };
    const Fall faelle[] = {
        {"service charges (kind 1)", 1, 1, true},
        {"Austria", 2, 3, true},
        {"Switzerland", 3, 2, true},
        {"debited advances instead of paid ones", 1, 3, false},
        {"budget plan", 1, 4, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Land = f.land;
        Vars->AbrAuswArt = f.art;
        gezeigt.clear();
        vz->oeffnen();
        EXPECT_TRUE(laden(f.istVZ));
        EXPECT_TRUE(gezeigt.isEmpty());
        EXPECT_EQ(restzufuehrungen(), 0);
    }
}

TEST(IstVorauszahlungenPruefung, DifferencesBelowACentAfterRoundingDoNotCount)
{
    struct Fall {
        double bezahlt, gebucht;
        bool abweichung;
    };
    const Fall faelle[] = {
        {4800.004, 4800.00, false},
        {4800.00, 4799.996, false},
        {4800.00, 4800.00, false},
        {4800.01, 4800.00, true},
        {4799.99, 4800.00, true},
    };
    for (const Fall& f : faelle) {
        IstVorauszahlungen::Pruefung p;
        p.bezahlt = f.bezahlt;
        p.gebucht = f.gebucht;
        EXPECT_EQ(p.weichtAb(), f.abweichung) << f.bezahlt << " / " << f.gebucht;
    }
}

TEST_F(IstVorauszahlungenTest, TheWorkTableAndTheRunTotals)
{
    faellig();
    sollstellung(200100, 15, 1200);
    zahlung(200100, 110, 2400);
    zahlung(200100, 15, 1000);
    zahlung(200100, 17, 500);
    zahlung(200200, 110, 2000);
    zahlung(100100, 11, 900);
    zahlung(100100, 12, 300);
    zugefuehrt(4400);
    buchung(kHaus, 1800, kHaus, 30100, 250, QDate(2013, 5, 5), QStringLiteral("Entnahme"));
    buchung(kHaus, 1800, kHaus, 30100, 99, QDate(2012, 5, 5), QStringLiteral("Entnahme Vorjahr"));

    // Kind 3 with paid advances: every field, and the check passes (4,400.00 paid and booked).
    EXPECT_TRUE(laden(true));
    Dataset& t = vz->dxMemDataVZ;
    ASSERT_EQ(t.recordCount(), 3);
    ASSERT_TRUE(t.locate(QStringLiteral("KNR"), 200100));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("Hausgeld")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("RL1")).toDouble(), 2400);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("RL1_SOLL")).toDouble(), 2400);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("SonUml")).toDouble(), 500);
    EXPECT_TRUE(t.value(QStringLiteral("HG_IST")).isNull()) << "only for debited advances";
    ASSERT_TRUE(t.locate(QStringLiteral("KNR"), 100100));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("BK")).toDouble(), 900);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("HK")).toDouble(), 300);
    const IstVorauszahlungen::Summen& s = vz->summen();
    EXPECT_DOUBLE_EQ(s.VZGesamt, 1000);
    EXPECT_DOUBLE_EQ(s.SummeRLSoll, 4800);
    EXPECT_DOUBLE_EQ(s.SummeRLEntnahmen, -250) << "the withdrawal account's balance in the period";
    EXPECT_DOUBLE_EQ(s.SummeSonderumlage, 500);
    EXPECT_DOUBLE_EQ(vz->sonderumlage(200100).brutto, 500);
    EXPECT_DOUBLE_EQ(vz->sonderumlage(200200).brutto, 0);
    EXPECT_DOUBLE_EQ(vz->sonderumlage(999999).brutto, 0) << "an account without row paid nothing";

    // Debited advances: the house money charged, and what was paid besides.
    vz->oeffnen();
    EXPECT_TRUE(laden(false));
    ASSERT_TRUE(t.locate(QStringLiteral("KNR"), 200100));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("Hausgeld")).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("HG_IST")).toDouble(), 3400);
    EXPECT_DOUBLE_EQ(vz->summen().VZGesamt, 1200);

    // Kind 1 fills only service charges, heating, house money and special levy.
    Vars->AbrAuswArt = 1;
    vz->oeffnen();
    EXPECT_TRUE(laden(true));
    ASSERT_TRUE(t.locate(QStringLiteral("KNR"), 200100));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("Hausgeld")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("SonUml")).toDouble(), 500);
    for (const char* f : {"RL1", "RL1_Netto", "RL1_SOLL", "HG_IST"})
        EXPECT_TRUE(t.value(QLatin1String(f)).isNull()) << f;
    EXPECT_DOUBLE_EQ(vz->summen().VZGesamt, 0);
    EXPECT_DOUBLE_EQ(vz->summen().SummeRLSoll, 0);
}

TEST_F(IstVorauszahlungenTest, APositionWithoutAllocationAccountOrOutsideTheReserveKindsIsNotChecked)
{
    faellig();
    zahlung(200100, 110, 2400);
    zahlung(200200, 110, 2400);
    db().execute(QStringLiteral("update KONTEN set RLPOS = null where ONR = 5 and KNR = 30000"));
    EXPECT_TRUE(laden());
    db().execute(QStringLiteral("update KONTEN set RLPOS = :P where ONR = 5 and KNR = 30000"), {{QStringLiteral("P"), pos1}});
    db().execute(QStringLiteral("update RUECKPOS set KONTO_VZ = 60180 where NR = :P"), {{QStringLiteral("P"), pos1}});
    EXPECT_TRUE(laden());
    EXPECT_TRUE(gezeigt.isEmpty());
}

}
}
