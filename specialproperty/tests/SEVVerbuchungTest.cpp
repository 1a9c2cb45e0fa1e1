// Posting special-property items and collectors into the house ledger.
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "core/Voreinstellungen.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVVerbuchung.h"
#include "specialproperty/tests/SEVPostenFixture.h"

namespace domv::test {

class SEVVerbuchungTest : public SEVPostenTest {
protected:
    static constexpr int kHaus = 1;
    static constexpr int kBank = 7;
    static constexpr int kBankKonto = 1100;
    static constexpr int kHgBank = 8;
    static constexpr int kHgBankKonto = 1200;
    int sevknr = 0;
    int eigknr = 0;
    std::unique_ptr<SEVVerbuchung> v;

    void SetUp() override
    {
        SEVPostenTest::SetUp();
        sevHaus(kHaus, QStringLiteral("Mietshaus Nord"), 2);
        unterkontenAnlegen(kHaus);
        bank(kBank, kHaus, kBankKonto, 0, QStringLiteral("SEV-Konto"));
        bank(kHgBank, kHaus, kHgBankKonto, 0, QStringLiteral("WEG-Konto"));
        for (int b : {kBank, kHgBank})
            db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, :B, :K)"),
                         {{QStringLiteral("B"), b}, {QStringLiteral("K"), b == kBank ? kBankKonto : kHgBankKonto}});
        bank(9, 2, 1900, 0, QStringLiteral("Fremdbank")); // a bank of another house only
        einheit(kHaus, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        sevknr = vertrag(kHaus, 1, 7);
        eigknr = SEVRegeln::eigentuemerKonto(1);
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=:B, HGBANKNR=:H, HGWEG=1, BELEGNR=40"),
                     {{QStringLiteral("B"), kBank}, {QStringLiteral("H"), kHgBank}});
        voreinstellungen().KauszugNr = false;
        voreinstellungen().BuchAutoBel = true;
        buchungswerte().OnlineModus = false;
        db().commitRetaining();
        v = std::make_unique<SEVVerbuchung>(db(), *vars, *dm2);
    }
    void TearDown() override
    {
        v.reset();
        SEVPostenTest::TearDown();
    }
    int item(int knr, double betrag, const QString& text, int status = 2, const QVariant& lbnr = {}, int bank = kBank)
    {
        return sevPosten(knr, sevknr, betrag, text, status, bank, lbnr, QDate(2024, 3, 15), 0);
    }
    int verbuchen(int bnr)
    {
        UnitOfWork uow(db());
        const int b = v->SollstellungVerbuchen(bnr, QDate(2024, 4, 2));
        uow.commit();
        return b;
    }
    QVariant buchungsfeld(int bnr, const QString& feld)
    {
        return value(QStringLiteral("select %1 from BUCHUNG where BNR=:B").arg(feld), {{QStringLiteral("B"), bnr}});
    }
    QVariant postenfeld(int bnr, const QString& feld)
    {
        return value(QStringLiteral("select %1 from SEVMIETEN where BNR=:B").arg(feld), {{QStringLiteral("B"), bnr}});
    }
    // A debit position of the owner: one payment kind, or split over two.
    int hausgeld(const QDate& datum, double betrag, double zweiter = 0.0)
    {
        // The owners' payment kinds: house money and reserve.
        db().execute(QStringLiteral("update or insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) "
                                    "values (991, 1, 'Hausgeld', 15, 1, 1, 1, 60100) matching (ONR, KNR)"));
        db().execute(QStringLiteral("update or insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) "
                                    "values (993, 1, 'Rücklage', 15, 1, 1, 3, 60120) matching (ONR, KNR)"));
        Buchungsroutinen r(db(), *vars);
        vars->LoadVZArten(kHaus, db());
        vars->CopyVZArrays(eigknr);
        Sollstellung s;
        s.ONR = kHaus;
        s.KNR = eigknr;
        s.Datum = datum;
        s.Total = betrag + zweiter;
        s.Text = QStringLiteral("Soll Hausgeld");
        s.VZArten = vars->VZAktiv;
        s.Betraege[1] = betrag;
        s.Betraege[3] = zweiter;
        const int op = r.SollstellungBuchen(s);
        db().commitRetaining();
        return op;
    }
};

TEST_F(SEVVerbuchungTest, TheBookingRowOfExpenseAndIncomeItems)
{
    struct Fall {
        int knr;
        double betrag;
        bool kauszug;
        int soll, haben;
        QVariant bankSoll, bankHaben;
    };
    const QString lang = QStringLiteral("  ") + QString(66, u'x') + QStringLiteral("  ");
    // Kind 60, a rent credit, is the lowest income kind.
    for (const Fall& f : {Fall{51, 450.0, false, 51, kBankKonto, QVariant(), kBank},
                          Fall{64, -20.0, true, kBankKonto, 64, kBank, QVariant()}, Fall{60, 300.0, false, kBankKonto, 60, kBank, QVariant()}}) {
        SCOPED_TRACE(f.knr);
        voreinstellungen().KauszugNr = f.kauszug;
        const int p = item(f.knr, f.betrag, lang);
        const int b = verbuchen(p);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("KSOLL")).toInt(), f.soll);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("KHABEN")).toInt(), f.haben);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("ONRSOLL")).toInt(), kHaus);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("ONRHABEN")).toInt(), kHaus);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("BANKNRSOLL")), f.bankSoll);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("BANKNRHABEN")), f.bankHaben);
        EXPECT_DOUBLE_EQ(buchungsfeld(b, QStringLiteral("BETRAG")).toDouble(), f.betrag);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("DATUM")).toDate(), QDate(2024, 4, 2));
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("WDATUM")).toDate(), QDate(2024, 3, 15));
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("SEVKNR")).toInt(), sevknr);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("SEVJAHRMONAT")).toInt(), 202403);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("BELEGNR")).toInt(), 12);
        EXPECT_DOUBLE_EQ(buchungsfeld(b, QStringLiteral("BRENNSTMENGE")).toDouble(), 0.0);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("GN")).toInt(), 0);
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("NICHTUMLEGEN")).toString(), QStringLiteral("N"));
        EXPECT_TRUE(buchungsfeld(b, QStringLiteral("OPNR")).isNull());
        EXPECT_TRUE(buchungsfeld(b, QStringLiteral("OPBETRAG")).isNull());
        EXPECT_TRUE(buchungsfeld(b, QStringLiteral("LBNR")).isNull());
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("TEXT")).toString(), QString(66, u'x'));
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("KAUSZUGNR")), f.kauszug ? QVariant(0) : QVariant());
        EXPECT_EQ(buchungsfeld(b, QStringLiteral("KAUSZUGBLATT")), f.kauszug ? QVariant(0) : QVariant());
        EXPECT_EQ(postenfeld(p, QStringLiteral("STATUS")).toInt(), 10);
        EXPECT_EQ(postenfeld(p, QStringLiteral("BUCHDATUM")).toDate(), QDate(2024, 4, 2));
        EXPECT_EQ(postenfeld(p, QStringLiteral("BUCHNR")).toInt(), b);
    }
}

TEST_F(SEVVerbuchungTest, AnExpenseOutOfTheReserveGetsItsWithdrawalWhichGoesWithItsBooking)
{
    const int p = item(54, 200.0, QStringLiteral("Reparatur"), 3);
    const int b = verbuchen(p);
    const QString entnahme = QStringLiteral("select %1 from SEVMIETEN where KNR=52");
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=52")), 1);
    EXPECT_DOUBLE_EQ(value(entnahme.arg(QStringLiteral("BETRAG"))).toDouble(), -200.0);
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("TEXT"))).toString(), QStringLiteral("Entnahme Reparatur"));
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("STATUS"))).toInt(), 10);
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("BELEGNR"))).toInt(), 13);
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("DATUM"))).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("BUCHDATUM"))).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("JAHRMONAT"))).toInt(), 202403);
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("SEVBANKNR"))).toInt(), kBank);
    EXPECT_EQ(value(entnahme.arg(QStringLiteral("BUCHNR"))).toInt(), b);
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG")).toInt(), 40) << "the contract's counter stays";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG")), 1) << "the withdrawal is no booking of its own";

    // Status 2 (no reserve) gets no withdrawal.
    verbuchen(item(54, 80.0, QStringLiteral("Glaser")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=52")), 1);

    Buchungsroutinen r(db(), *vars);
    ASSERT_TRUE(r.BuchungLoeschen(b, false, 0.0, true, false));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=52")), 0);
    EXPECT_TRUE(postenfeld(p, QStringLiteral("BNR")).isNull());
}

TEST_F(SEVVerbuchungTest, HouseMoneyPaysTheOwnersOpenItemsOfTheItemsMonth)
{
    db().execute(QStringLiteral("update SEVERTRAG set HGWEG=0"));
    const int maerz = hausgeld(QDate(2024, 3, 1), 250.0);
    const int april = hausgeld(QDate(2024, 4, 1), 250.0);
    buchungswerte().LfdBelegNr = 99;
    const int p = item(51, 250.0, QStringLiteral("Hausgeld 03.2024"));
    verbuchen(p);

    const QString zahlungen = QStringLiteral("select %1 from BUCHUNG where KHABEN=:K and OPBETRAG is null");
    const SqlParams k{{QStringLiteral("K"), eigknr}};
    ASSERT_EQ(value(zahlungen.arg(QStringLiteral("count(*)")), k).toInt(), 1);
    EXPECT_DOUBLE_EQ(value(zahlungen.arg(QStringLiteral("BETRAG")), k).toDouble(), 250.0);
    EXPECT_EQ(value(zahlungen.arg(QStringLiteral("KSOLL")), k).toInt(), kHgBankKonto);
    EXPECT_EQ(value(zahlungen.arg(QStringLiteral("BANKNRSOLL")), k).toInt(), kHgBank);
    EXPECT_EQ(value(zahlungen.arg(QStringLiteral("TEXT")), k).toString(), QStringLiteral("Hausgeld"));
    EXPECT_EQ(value(zahlungen.arg(QStringLiteral("DATUM")), k).toDate(), QDate(2024, 4, 2));
    EXPECT_EQ(value(zahlungen.arg(QStringLiteral("WDATUM")), k).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(value(zahlungen.arg(QStringLiteral("BELEGNR")), k).toInt(), 17) << "the house's counter";
    EXPECT_EQ(value(zahlungen.arg(QStringLiteral("OPNR")), k).toInt(), maerz);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), maerz}}).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), april}}).toDouble(), 250.0);
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR=1")).toInt(), 18);
    EXPECT_EQ(buchungswerte().LfdBelegNr, 99) << "the running number of the booking dialog is restored";
}

TEST_F(SEVVerbuchungTest, HouseMoneyFollowUpDependsOnTheContractAndThePreference)
{
    struct Fall {
        int hgweg;
        bool autoBel;
        int zahlungen;
        int belnr;
    };
    for (const Fall& f : {Fall{1, true, 0, 17}, Fall{0, false, 1, 17}}) {
        SCOPED_TRACE(f.hgweg * 10 + int(f.autoBel));
        db().execute(QStringLiteral("delete from BUCHUNG"));
        db().execute(QStringLiteral("update OBJEKTE set BELNR=17 where ONR=1"));
        db().execute(QStringLiteral("update SEVERTRAG set HGWEG=:H"), {{QStringLiteral("H"), f.hgweg}});
        voreinstellungen().BuchAutoBel = f.autoBel;
        hausgeld(QDate(2024, 3, 1), 250.0);
        verbuchen(item(51, 250.0, QStringLiteral("Hausgeld")));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where KSOLL=:K"), {{QStringLiteral("K"), kHgBankKonto}}),
                  f.zahlungen);
        EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR=1")).toInt(), f.belnr);
    }
}

TEST_F(SEVVerbuchungTest, ASplitHouseMoneyItemIsPaidInOneWithAPartRowEach)
{
    db().execute(QStringLiteral("update SEVERTRAG set HGWEG=0"));
    hausgeld(QDate(2024, 3, 1), 300.0, 50.0);
    verbuchen(item(51, 350.0, QStringLiteral("Hausgeld")));
    const SqlParams k{{QStringLiteral("K"), kHgBankKonto}};
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where KSOLL=:K"), k), 1);
    const int zahlung = value(QStringLiteral("select BNR from BUCHUNG where KSOLL=:K"), k).toInt();
    EXPECT_DOUBLE_EQ(buchungsfeld(zahlung, QStringLiteral("BETRAG")).toDouble(), 350.0);
    const SqlParams z{{QStringLiteral("B"), zahlung}};
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHZAHL where BNR=:B"), z), 2);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(BETRAG) from BUCHZAHL where BNR=:B"), z).toDouble(), 350.0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where SPLITNR is not null and OPBETRAG<>0")), 0)
        << "both parts are paid";
}

TEST_F(SEVVerbuchungTest, ACollectorIsOneRowAndABookingPerItem)
{
    const int lbnr = 555;
    item(54, 100.0, QStringLiteral("Handwerker"), 0, lbnr);
    item(50, 30.0, QStringLiteral("Verwaltung"), 0, lbnr);
    item(54, 20.0, QStringLiteral("Glaser"), 0, lbnr);
    db().commitRetaining();
    const auto zeile = v->sammlerLesen(lbnr, kBank);
    ASSERT_TRUE(zeile);
    {
        UnitOfWork uow(db());
        ASSERT_TRUE(v->SammlerVerbuchen(*zeile, QDate(2024, 4, 2)));
        uow.commit();
    }
    const QString sl = QStringLiteral("select %1 from SLEVBUCH where LBNR=555");
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from SLEVBUCH")), 1);
    EXPECT_DOUBLE_EQ(value(sl.arg(QStringLiteral("BETRAG"))).toDouble(), -150.0);
    EXPECT_EQ(value(sl.arg(QStringLiteral("TEXT"))).toString(), QStringLiteral("SEV-Sammler (Überweisungen: 3)"));
    EXPECT_EQ(value(sl.arg(QStringLiteral("OPNR"))).toInt(), lbnr);
    EXPECT_EQ(value(sl.arg(QStringLiteral("BANKNR"))).toInt(), kBank);
    EXPECT_EQ(value(sl.arg(QStringLiteral("ONR"))).toInt(), kHaus);
    EXPECT_EQ(value(sl.arg(QStringLiteral("DATUM"))).toDate(), QDate(2024, 4, 2));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where LBNR=555 and KHABEN=:K"), {{QStringLiteral("K"), kBankKonto}}), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where LBNR=555 and STATUS=10")), 3);
}

TEST_F(SEVVerbuchungTest, ACollectorWithAnItemOfABankOutsideItsHouseWritesNothing)
{
    const int lbnr = 556;
    item(54, 100.0, QStringLiteral("Handwerker"), 0, lbnr);
    item(54, 20.0, QStringLiteral("Glaser"), 0, lbnr, 9);
    db().commitRetaining();
    SEVSammlerZeile s{.LBNR = lbnr, .BETRAG = 120.0, .VZ = QStringLiteral("-"), .TEXT = QStringLiteral("Sammler"),
                      .BELEGNR = 0, .SEVBANKNR = kBank, .ONR = kHaus};
    UnitOfWork uow(db());
    EXPECT_FALSE(v->SammlerVerbuchen(s, QDate(2024, 4, 2)));
    uow.commit();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SLEVBUCH")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where STATUS=10")), 0);

    // A single item of such a bank is refused rather than booked against no account.
    const int fremd = item(54, 20.0, QStringLiteral("Glaser"), 2, {}, 9);
    db().commitRetaining();
    EXPECT_THROW(verbuchen(fremd), DbError);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG")), 0);
    EXPECT_EQ(postenfeld(fremd, QStringLiteral("STATUS")).toInt(), 2);
}

TEST_F(SEVVerbuchungTest, TheHousesVoucherCounterIsReadAndWrittenInTheCallersUnit)
{
    EXPECT_EQ(v->HausBelegNrLesen(kHaus), 17);
    buchungswerte().LfdBelegNr = 23;
    {
        UnitOfWork uow(db());
        v->HausBelegNrSchreiben(kHaus);
        v->HausBelegNrSchreiben(0);
        // leaving without commit undoes it
    }
    EXPECT_EQ(v->HausBelegNrLesen(kHaus), 17);
    {
        UnitOfWork uow(db());
        v->HausBelegNrSchreiben(kHaus);
        uow.commit();
    }
    EXPECT_EQ(v->HausBelegNrLesen(kHaus), 23);
}

}
