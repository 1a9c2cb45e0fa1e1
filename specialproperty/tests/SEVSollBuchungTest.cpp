// The posting page's rules: bank choice and list, the confirmation of an item,
// single, collector and batch posting, deletion and the date check.
#include "accounting/Buchungswerte.h"
#include "core/Voreinstellungen.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVManuelleSollstellung.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/tests/SEVPostenFixture.h"

namespace domv::test {

class SEVSollBuchungTest : public SEVPostenTest {
protected:
    static constexpr int kHaus = 1;
    static constexpr int kBank = 7;
    static constexpr int kBank2 = 8;     // a second account of the same bank code
    static constexpr int kFremdBank = 9; // an account of another house only
    int sevknr = 0;
    std::unique_ptr<SEVSollBuchung> r;

    void SetUp() override
    {
        SEVPostenTest::SetUp();
        sevHaus(kHaus, QStringLiteral("Mietshaus Nord"), 0);
        unterkontenAnlegen(kHaus);
        bank(kBank, kHaus, 1100, 0, QStringLiteral("SEV-Konto"));
        bank(kBank2, kHaus, 1200, 0, QStringLiteral("SEV-Konto 2"));
        for (int b : {kBank, kBank2})
            db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, :B, :K)"),
                         {{QStringLiteral("B"), b}, {QStringLiteral("K"), b == kBank ? 1100 : 1200}});
        bank(kFremdBank, 2, 1900, 0, QStringLiteral("Fremdbank"));
        db().execute(QStringLiteral("update BANKEN set BLZ='10020030', BEZEICHNUNG='Stadtsparkasse' where NR in (7, 8)"));
        db().execute(QStringLiteral("update BANKEN set BLZ='50060070', BEZEICHNUNG='Fremde Bank' where NR=9"));
        einheit(kHaus, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        sevknr = vertrag(kHaus, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7, HGWEG=1"));
        voreinstellungen().KauszugNr = false;
        buchungswerte().OnlineModus = false;
        db().commitRetaining();
        r = std::make_unique<SEVSollBuchung>(db(), *vars, *dm2);
    }
    void TearDown() override
    {
        r.reset();
        SEVPostenTest::TearDown();
    }
    int item(int knr, double betrag, const QString& text, int status = 2, int bank = kBank, const QVariant& lbnr = {},
             const QDate& datum = QDate(2024, 3, 15))
    {
        const int bnr = sevPosten(knr, sevknr, betrag, text, status, bank, lbnr, datum, 0.19);
        db().commitRetaining();
        return bnr;
    }
    QVariant postenfeld(int bnr, const QString& feld)
    {
        return value(QStringLiteral("select %1 from SEVMIETEN where BNR=:B").arg(feld), {{QStringLiteral("B"), bnr}});
    }
    QVariant buchungsfeld(int bnr, const QString& feld)
    {
        return value(QStringLiteral("select %1 from BUCHUNG where BNR=:B").arg(feld), {{QStringLiteral("B"), bnr}});
    }
    SEVSollBuchenEingabe eingabe(int bnr, const QDate& datum)
    {
        return {datum, postenfeld(bnr, QStringLiteral("TEXT")).toString(), postenfeld(bnr, QStringLiteral("BETRAG")).toDouble(),
                12, false, false, 0.0};
    }
    int buchungen() { return anzahl(QStringLiteral("select count(*) from BUCHUNG")); }
};

TEST_F(SEVSollBuchungTest, BankChoicePerAccountAndPerBankCodeListsTheItemsOfBothAccounts)
{
    EXPECT_TRUE(r->SollBuBankenLaden(true).isEmpty());
    item(54, 100.0, QStringLiteral("Glaser"), 2, kBank);
    item(54, 50.0, QStringLiteral("Maler"), 0, kBank2);
    item(54, 70.0, QStringLiteral("Auszahlung"), 4, kBank);
    const int gebucht = item(54, 30.0, QStringLiteral("Alt"), 10, kFremdBank);
    Q_UNUSED(gebucht);

    const QList<SEVBankEintrag> konten = r->SollBuBankenLaden(true);
    ASSERT_EQ(konten.size(), 2);
    EXPECT_EQ(konten[0].bankNr, kBank);
    EXPECT_TRUE(konten[0].text.startsWith(QStringLiteral("SEV-Konto - Stadtsparkasse, Konto 12345, BLZ 10020030")));

    const QList<SEVBankEintrag> blz = r->SollBuBankenLaden(false);
    ASSERT_EQ(blz.size(), 1);
    EXPECT_EQ(blz[0].text, QStringLiteral("Stadtsparkasse (10020030)"));
    const QList<SEVSollBuZeile> liste = r->SollBuListeLaden(blz[0].blz, -1);
    ASSERT_EQ(liste.size(), 2) << "both accounts of the code, without the payout of status 4";
    EXPECT_EQ(r->SollBuListeLaden(QString(), kBank).size(), 1);
}

TEST_F(SEVSollBuchungTest, TheDialogsDateBecomesTheItemsDateAndMonthAndTheBookingsDates)
{
    const int p = item(54, 119.0, QStringLiteral("Reparatur"), 2, kBank, {}, QDate(2024, 3, 15));
    const int b = r->SollstellungBuchen(p, eingabe(p, QDate(2024, 4, 5)));
    EXPECT_EQ(postenfeld(p, QStringLiteral("DATUM")).toDate(), QDate(2024, 4, 5));
    EXPECT_EQ(postenfeld(p, QStringLiteral("JAHRMONAT")).toInt(), 202404);
    EXPECT_EQ(postenfeld(p, QStringLiteral("STATUS")).toInt(), 10);
    EXPECT_DOUBLE_EQ(postenfeld(p, QStringLiteral("MWST")).toDouble(), 0.19) << "rate 0 keeps the stored VAT";
    EXPECT_EQ(buchungsfeld(b, QStringLiteral("DATUM")).toDate(), QDate(2024, 4, 5));
    EXPECT_EQ(buchungsfeld(b, QStringLiteral("WDATUM")).toDate(), QDate(2024, 4, 5));

    // A change alone: 15.03. to 02.04. moves the month.
    const int q = item(54, 10.0, QStringLiteral("Schlüssel"));
    {
        UnitOfWork uow(db());
        r->SollstellungAendern(q, eingabe(q, QDate(2024, 4, 2)));
        uow.commit();
    }
    EXPECT_EQ(postenfeld(q, QStringLiteral("JAHRMONAT")).toInt(), 202404);
}

TEST_F(SEVSollBuchungTest, AReserveItemConfirmedWithTheBoxClearedIsPostedWithoutWithdrawal)
{
    const int p = item(54, 200.0, QStringLiteral("Dach"), 3);
    SEVSollBuchenEingabe e = eingabe(p, QDate(2024, 4, 5));
    e.srlSichtbar = true;
    e.srl = false;
    e.mwst = 0.07;
    r->SollstellungBuchen(p, e);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=52")), 0);
    EXPECT_DOUBLE_EQ(postenfeld(p, QStringLiteral("MWST")).toDouble(), 0.07);
}

TEST_F(SEVSollBuchungTest, DialogChecksInTheirOrder)
{
    const int p = item(54, 10.0, QStringLiteral("X"));
    const int fremd = item(54, 10.0, QStringLiteral("Y"), 2, kFremdBank);
    SEVSollBuchenEingabe e = eingabe(p, QDate(2024, 4, 5));
    EXPECT_EQ(r->eingabePruefen(p, e), QString());
    e.text = QStringLiteral("  ");
    EXPECT_EQ(r->eingabePruefen(p, e), QStringLiteral("Bitte einen Text eingeben."));
    e.text = QStringLiteral("X");
    e.betrag = 0.0;
    EXPECT_EQ(r->eingabePruefen(p, e), QStringLiteral("Bitte einen Betrag eingeben."));
    EXPECT_EQ(r->eingabePruefen(fremd, eingabe(fremd, QDate(2024, 4, 5))), SEVManuelleSollstellung::kMsgBankNichtImObjekt);
}

TEST_F(SEVSollBuchungTest, AFailedSinglePostingLeavesTheBooksAsTheyWere)
{
    const int fremd = item(54, 10.0, QStringLiteral("Fremd"), 2, kFremdBank, {}, QDate(2024, 3, 15));
    EXPECT_THROW(r->SollstellungBuchen(fremd, eingabe(fremd, QDate(2024, 4, 5))), DbError);
    db().rollbackRetaining();
    EXPECT_EQ(postenfeld(fremd, QStringLiteral("DATUM")).toDate(), QDate(2024, 3, 15)) << "the change went with the posting";
    EXPECT_EQ(postenfeld(fremd, QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(buchungen(), 0);
}

TEST_F(SEVSollBuchungTest, ABatchPostsEachRowForItselfAndReportsTheUnassignedBank)
{
    for (int i = 0; i < 4; ++i)
        item(54, 10.0 + i, QStringLiteral("Posten %1").arg(i), 2, i % 2 ? kBank2 : kBank);
    item(54, 99.0, QStringLiteral("Fremd"), 2, kFremdBank);
    QList<SEVSollBuZeile> zeilen = r->SollBuListeLaden(QStringLiteral("10020030"), -1);
    zeilen += r->SollBuListeLaden(QString(), kFremdBank);
    ASSERT_EQ(zeilen.size(), 5);
    QStringList status;
    const SEVStapelErgebnis e = r->StapelBuchen(zeilen, QDate(2024, 4, 5), [&](int, const QString& t) { status << t; });
    EXPECT_EQ(e.gebucht, 4);
    EXPECT_TRUE(e.fehler.isEmpty());
    ASSERT_EQ(e.abgelehnt.size(), 1);
    EXPECT_EQ(e.abgelehnt[0], SEVSollBuchung::stapelBankMeldung(status.last()));
    EXPECT_TRUE(status.last().startsWith(QStringLiteral("Gebucht: ")));
    EXPECT_TRUE(status.last().contains(QStringLiteral("Fremd")));
    EXPECT_EQ(SEVSollBuchung::stapelErgebnisText(e.gebucht), QStringLiteral("Es wurden 4 Sollstellungen gebucht!"));

    db().rollbackRetaining();
    EXPECT_EQ(buchungen(), 4) << "what the message counts stays booked";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where WDATUM='2024-03-15' and DATUM='2024-04-05'")), 4)
        << "the batch keeps the item's own date as value date";
    EXPECT_EQ(r->SollBuListeLaden(QString(), kFremdBank).size(), 1);
}

TEST_F(SEVSollBuchungTest, ACollectorInTheBatchIsOneSlevbuchRowAndOneBookingPerItemCountedOnce)
{
    item(54, 10.0, QStringLiteral("A"), 2, kBank, 500);
    item(54, 20.0, QStringLiteral("B"), 2, kBank, 500);
    item(54, 5.0, QStringLiteral("C"), 2, kBank);
    const QList<SEVSollBuZeile> zeilen = r->SollBuListeLaden(QString(), kBank);
    ASSERT_EQ(zeilen.size(), 2);
    const SEVStapelErgebnis e = r->StapelBuchen(zeilen, QDate(2024, 4, 5));
    EXPECT_EQ(e.gebucht, 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SLEVBUCH where LBNR=500")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where LBNR=500")), 2);
    EXPECT_EQ(buchungen(), 3);
}

TEST_F(SEVSollBuchungTest, ACollectorWithAnUnassignedBankWritesNothing)
{
    item(54, 10.0, QStringLiteral("A"), 2, kFremdBank, 600);
    EXPECT_FALSE(r->SammlerBuchen(600, kFremdBank, QDate(2024, 4, 5)));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SLEVBUCH")), 0);
    EXPECT_EQ(buchungen(), 0);
    item(54, 10.0, QStringLiteral("B"), 2, kBank, 601);
    EXPECT_TRUE(r->SammlerBuchen(601, kBank, QDate(2024, 4, 5)));
    EXPECT_EQ(buchungen(), 1);
}

TEST_F(SEVSollBuchungTest, DeletingAnItemOrACollectorWithItsCountQuestion)
{
    const int p = item(54, 10.0, QStringLiteral("Weg"));
    item(54, 10.0, QStringLiteral("A"), 2, kBank, 700);
    item(54, 20.0, QStringLiteral("B"), 2, kBank, 700);
    const QList<SEVSollBuZeile> zeilen = r->SollBuListeLaden(QString(), kBank);
    const auto einzel = std::find_if(zeilen.begin(), zeilen.end(), [&](const SEVSollBuZeile& z) { return z.BNR == p; });
    ASSERT_NE(einzel, zeilen.end());
    const QString frage = r->loeschFrage(*einzel);
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Sollstellung:")));
    EXPECT_TRUE(frage.contains(QStringLiteral("Text:            Weg")));
    EXPECT_TRUE(frage.endsWith(QStringLiteral(" wirklich löschen?")));
    r->SollstellungLoeschen(p);
    EXPECT_TRUE(postenfeld(p, QStringLiteral("BNR")).isNull());

    EXPECT_TRUE(r->sammlerLoeschFrage(700).contains(QStringLiteral("2 Sollstellung(en) von 1 Vertrag")));
    r->SammlerLoeschen(700);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 0);
}

TEST(SEVSollBuchungDatum, TheWindowsDateCheck)
{
    const QString bereich = QStringLiteral("Das Datum 01.01.1882 ist kein gültiges Datum. Bitte ein gültiges Datum eingeben.");
    const struct {
        const char* text;
        QString meldung;
    } faelle[] = {{"01.01.1882", bereich},
                  {"02.01.1882", {}},
                  {"02.01.2100", {}},
                  {"03.01.2100", QStringLiteral("Das Datum 03.01.2100 ist kein gültiges Datum. Bitte ein gültiges Datum eingeben.")},
                  {"31.02.2024", QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein.")}};
    for (const auto& f : faelle)
        EXPECT_EQ(SEVSollBuchung::DatumPruefen(QString::fromLatin1(f.text)), f.meldung) << f.text;
}

}
