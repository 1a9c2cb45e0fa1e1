#include "accounting/Anfangsbestand.h"
#include "accounting/Belegzaehler.h"
#include "accounting/Umbuchung.h"
#include "accounting/Wertstellung.h"
#include "accounting/tests/AccountingFixture.h"

using namespace domv;

namespace {

class AnfangsbestandTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
    }
    Anfangsbestand::Konto konto(int knr, int klasse, int bank = -1) { return {1, knr, klasse, bank}; }
    int anzahl() { return value(QStringLiteral("select count(*) from BUCHUNG")).toInt(); }
    QVariant spalte(int bnr, const char* col)
    {
        return value(QStringLiteral("select %1 from BUCHUNG where BNR=:B").arg(QLatin1String(col)), {{QStringLiteral("B"), bnr}});
    }
    static bool ja(const QString&) { return true; }
};

TEST_F(AnfangsbestandTest, NewBalanceOfZeroIsNotPostedALiabilityIsStoredNegated)
{
    Anfangsbestand a(db(), Buchungsschnittstelle::fuer(db()));
    a.laden(konto(2700, 27), QDate(2011, 5, 3));
    EXPECT_TRUE(a.neuModus());
    EXPECT_EQ(a.datum(), QDate(2010, 12, 31));
    EXPECT_EQ(a.buchen(0.0, a.datum(), ja), Anfangsbestand::Ergebnis::NichtGebucht);
    EXPECT_EQ(anzahl(), 0);

    EXPECT_EQ(a.buchen(1000.0, a.datum(), ja), Anfangsbestand::Ergebnis::Gebucht);
    const int bnr = a.bnr();
    EXPECT_EQ(spalte(bnr, "BETRAG").toDouble(), -1000.0);
    EXPECT_EQ(spalte(bnr, "KSOLL").toInt(), 2700);
    EXPECT_EQ(spalte(bnr, "ONRSOLL").toInt(), 1);
    EXPECT_EQ(spalte(bnr, "KHABEN").toInt(), 98000);
    EXPECT_EQ(spalte(bnr, "ONRHABEN").toInt(), 0);
    EXPECT_EQ(spalte(bnr, "ARTHABEN").toInt(), 30);
    EXPECT_EQ(spalte(bnr, "TEXT").toString(), QStringLiteral("EB-Wert"));
    EXPECT_EQ(spalte(bnr, "MWST").toDouble(), 0.0);
    EXPECT_EQ(spalte(bnr, "WDATUM").toDate(), QDate(2010, 12, 31));
    EXPECT_TRUE(spalte(bnr, "BANKNRSOLL").isNull());

    Anfangsbestand wieder(db(), Buchungsschnittstelle::fuer(db()));
    wieder.laden(konto(2700, 27));
    EXPECT_FALSE(wieder.neuModus());
    EXPECT_EQ(wieder.betrag(), 1000.0);
    EXPECT_EQ(wieder.buchen(1000.0, QDate(2010, 12, 31), ja), Anfangsbestand::Ergebnis::Unveraendert);
}

TEST_F(AnfangsbestandTest, BankBalanceCarriesTheBankAndGoesThroughThePostingRoutine)
{
    std::vector<Buchungszeile> gebucht;
    Buchungsschnittstelle b = Buchungsschnittstelle::fuer(db());
    auto direkt = b.InsertBuchung;
    b.InsertBuchung = [&](const Buchungszeile& z) {
        gebucht.push_back(z);
        return direkt(z);
    };
    Anfangsbestand a(db(), b);
    a.laden(konto(1800, 20, 1));
    a.buchen(250.456, QDate(2010, 1, 1), ja);
    ASSERT_EQ(gebucht.size(), 1u);
    EXPECT_EQ(gebucht[0].KlasseHaben, 30);
    EXPECT_EQ(gebucht[0].BankNrSoll, 1);
    EXPECT_EQ(spalte(a.bnr(), "BETRAG").toDouble(), 250.46);
    EXPECT_EQ(spalte(a.bnr(), "BANKNRSOLL").toInt(), 1);
}

TEST_F(AnfangsbestandTest, BalanceWith98000OnTheDebitSideIsChangedInPlace)
{
    const int bnr = buchung(0, 98000, 1, 2400, 500.0, QDate(2009, 12, 31), QStringLiteral("EB-Wert"));
    Anfangsbestand a(db(), Buchungsschnittstelle::fuer(db()));
    a.laden(konto(2400, 24));
    ASSERT_EQ(a.bnr(), bnr);
    EXPECT_EQ(a.betrag(), -500.0) << "the account is credited";
    EXPECT_EQ(a.buchen(-600.0, QDate(2009, 12, 30), ja), Anfangsbestand::Ergebnis::Geaendert);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(spalte(bnr, "BETRAG").toDouble(), 600.0);
    EXPECT_EQ(spalte(bnr, "DATUM").toDate(), QDate(2009, 12, 30));
    EXPECT_EQ(spalte(bnr, "WDATUM").toDate(), QDate(2009, 12, 30));
}

TEST_F(AnfangsbestandTest, ZeroDeletesAfterYesAndKeepsAfterNo)
{
    const int bnr = buchung(1, 2700, 0, 98000, -1000.0, QDate(2009, 12, 31), QStringLiteral("EB-Wert"));
    std::vector<int> geloescht;
    Buchungsschnittstelle b = Buchungsschnittstelle::fuer(db());
    auto direkt = b.BuchungLoeschen;
    b.BuchungLoeschen = [&](int n, double betrag) {
        geloescht.push_back(n);
        return direkt(n, betrag);
    };
    QString frage;
    Anfangsbestand a(db(), b);
    a.laden(konto(2700, 27));
    EXPECT_EQ(a.betrag(), 1000.0);
    EXPECT_EQ(a.buchen(0.0, a.datum(), [&](const QString& f) {
        frage = f;
        return false;
    }), Anfangsbestand::Ergebnis::Behalten);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(frage, QStringLiteral("Buchung \r\rDatum:   31.12.2009\r\rText:   EB-Wert\r\rBetrag:   1.000,00 €\r\rwirklich löschen?\r"));
    EXPECT_EQ(a.buchen(0.0, a.datum(), ja), Anfangsbestand::Ergebnis::Geloescht);
    EXPECT_EQ(geloescht, std::vector<int>{bnr});
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(AnfangsbestandTest, FailedPostRollsBackAndPassesTheReasonOn)
{
    Buchungsschnittstelle b = Buchungsschnittstelle::fuer(db());
    b.InsertBuchung = [&](const Buchungszeile&) -> int {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) values (1, 1, 0, 1, 2, 0)"));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) values (1, 1, 0, 1, 2, 0)"));
        return 1;
    };
    Anfangsbestand a(db(), b);
    a.laden(konto(2400, 24));
    EXPECT_THROW(a.buchen(10.0, a.datum(), ja), DbError);
    EXPECT_EQ(anzahl(), 0) << "the first row went with the rollback";
}

TEST(Umbuchung, ChecksInTheirOrder)
{
    EXPECT_EQ(Umbuchung::pruefen(0, 1, 2), QStringLiteral("Bite geben Sie einen Betrag ein."));
    EXPECT_EQ(Umbuchung::pruefen(10, -1, 2), QStringLiteral("Bite wählen Sie beide Bestandskonten für die Umbuchung aus."));
    EXPECT_EQ(Umbuchung::pruefen(10, 2, 2), QStringLiteral("Bitte wählen Sie unterschiedliche Konten aus. Umbuchung nicht möglich."));
    EXPECT_TRUE(Umbuchung::pruefen(-10, 1, 2).isEmpty());
    EXPECT_EQ(Umbuchung::texte({QStringLiteral("Umbuchung")}),
              (QStringList{QStringLiteral("Umbuchung"), QStringLiteral("Auszahlung"), QString()}));
}

TEST_F(AnfangsbestandTest, StatementFieldsOnlyForABankTarget)
{
    const Umbuchung::KAuszug bank = Umbuchung::kauszugFelder(db(), 1, true);
    EXPECT_TRUE(bank.sichtbar);
    EXPECT_EQ(bank.nr, 41);
    EXPECT_EQ(bank.blatt, 3);
    EXPECT_FALSE(Umbuchung::kauszugFelder(db(), 2, true).sichtbar) << "cash";
    EXPECT_FALSE(Umbuchung::kauszugFelder(db(), 1, false).sichtbar);
    EXPECT_FALSE(Umbuchung::kauszugFelder(db(), -1, true).sichtbar);
}

TEST_F(AnfangsbestandTest, VoucherCounterAndValueDate)
{
    Belegzaehler z(db());
    EXPECT_EQ(z.lesen(1).belnr, 17);
    EXPECT_EQ(Belegzaehler::statusText(1, z.lesen(1).obez), QStringLiteral(" Für Haus 1-> Parkhaus"));
    EXPECT_EQ(z.speichern(1, 1234.6), 1235);
    EXPECT_EQ(z.lesen(1).belnr, 1235);
    EXPECT_FALSE(z.lesen(9).gefunden);

    EXPECT_EQ(Wertstellung::abrechnungszeitraum(db(), 1), QStringLiteral("01.01.2010 bis 31.12.2010"));
    EXPECT_EQ(Wertstellung::datumLesen(QStringLiteral("3.2.2009")), QDate(2009, 2, 3));
    EXPECT_FALSE(Wertstellung::datumLesen(QStringLiteral("31.02.2009")));
    EXPECT_FALSE(Wertstellung::datumLesen(QStringLiteral("morgen")));
}

}
