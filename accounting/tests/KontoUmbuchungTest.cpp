/*
 * Checks the re-booking of amounts from one account to others without a dialog, by filling the
 * input structure directly. pruefen() turns that input into either a message with the row
 * concerned or a parsed date and a total; buchen() then posts the rows and returns their booking
 * numbers, which the tests use to read BUCHUNG. The reserve position created in SetUp makes 4100
 * and 5000 special, so tests that need an unrestricted target use 4200 or 5100.
 */
#include "accounting/Buchungsroutinen.h"
#include "accounting/KontoUmbuchung.h"
#include "accounting/tests/AccountingFixture.h"

using namespace domv;

namespace {

// House 1 of the sample chart with expense accounts 4000, 4100 and 4200, income 5000 and 5100, and
// a reserve position that allocates through 4100 and withdraws through 5000.
class KontoUmbuchungTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        konto(1, 4200, QStringLiteral("Gartenpflege"), 1);
        konto(1, 5100, QStringLiteral("Zinserträge"), 19);
        db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KZUF, KENTN, KONTO_VZ) values (99, 1, 'Instandhaltung', 4100, 5000, 60120)"));
        // Committed so that a later rollback could not remove the accounts and the reserve
        // position.
        db().commitRetaining();
    }

    // A re-booking of source with the given rows (account, amount), all ticked, 19 %.
    static KontoUmbuchungEingabe eingabe(int von, bool einnahme, std::initializer_list<std::pair<int, double>> zeilen)
    {
        KontoUmbuchungEingabe e;
        e.Haus = 1;
        e.VonKonto = von;
        e.Einnahme = einnahme;
        // The date is given as text, as typed. pruefen() parses it and hands it back as Datum,
        // while WDatum is set per row and may differ.
        e.DatumText = QStringLiteral("15.03.2010");
        size_t i = 0;
        // i is already incremented when the text is built, so Zeilen[0] gets "Umbuchung Zeile 1".
        // Rows beyond the list keep their defaults and count as not ticked.
        for (const auto& [knr, betrag] : zeilen) {
            KontoUmbuchungZeile& z = e.Zeilen[i++];
            z.Aktiv = true;
            z.Konto = knr;
            z.Betrag = betrag;
            z.Mwst = 19.0;
            z.Text = QStringLiteral("Umbuchung Zeile %1").arg(i);
            z.WDatum = QDate(2010, 3, 1);
        }
        return e;
    }
    // Counts bookings of the whole table, to show that a call added no more rows than it returned.
    int buchungen() { return value(QStringLiteral("select count(*) from BUCHUNG")).toInt(); }
    QVariant spalte(int bnr, const char* c)
    {
        return value(QStringLiteral("select %1 from BUCHUNG where BNR = :B").arg(QLatin1String(c)), {{QStringLiteral("B"), bnr}});
    }
};

TEST_F(KontoUmbuchungTest, ChecksRefuseInTheirOrder)
{
    struct Fall {
        const char* name;
        KontoUmbuchungEingabe e;
        QString meldung; // empty: accepted
        // Zero-based row the message refers to; -1 when it concerns the input as a whole.
        int zeile = -1;
    };
    KontoUmbuchungEingabe keine = eingabe(4000, false, {});
    // Account -1 stands for none chosen. The fault is in the second row, so the expected Zeile is
    // 1.
    KontoUmbuchungEingabe ohneKonto = eingabe(4000, false, {{4100, 10.0}, {-1, 5.0}});
    KontoUmbuchungEingabe gleich = eingabe(4000, false, {{4100, 10.0}, {4000, 5.0}});
    KontoUmbuchungEingabe ohneDatum = eingabe(5000, true, {{5100, 10.0}});
    ohneDatum.DatumText.clear();
    // Both rows are ticked and have an account, so the missing amount is the one thing left to
    // refuse.
    KontoUmbuchungEingabe nullen = eingabe(5000, true, {{5100, 0.0}, {5100, 0.0}});
    KontoUmbuchungEingabe ohneSatz = eingabe(5000, true, {{5100, 10.0}, {5100, 0.0}, {5100, 4.0}});
    ohneSatz.Zeilen[1].Mwst.reset(); // a row of 0 is not posted and needs none
    // The third row has an amount of 4, so its missing rate is refused. The message counts from 1
    // and says Zeile 3, while the Zeile field counts from 0 and holds 2.
    ohneSatz.Zeilen[2].Mwst.reset();
    KontoUmbuchungEingabe nichtAngeklickt = eingabe(4000, false, {{4200, 10.0}});
    nichtAngeklickt.Zeilen[1].Konto = 4000; // the source in a row that is not ticked counts for nothing
    // Breaks two rules at once, same account and amount 0. The message returned shows which of the
    // two is tested first.
    const KontoUmbuchungEingabe nurEinNull = eingabe(4000, false, {{4000, 0.0}});
    const std::vector<Fall> faelle{
        {"no row ticked", keine, QStringLiteral("Es muss mindestens 1 Umbuchungs-Konto angegeben werden. Ändern Sie bitte Ihre Angaben.")},
        {"ticked without account", ohneKonto,
         QStringLiteral("Sie haben \"Auf Konto\" angeklickt aber kein Konto ausgewählt. Ändern Sie bitte Ihre Angaben."), 1},
        {"row 2 is the source although row 1 is fine", gleich,
         QStringLiteral("Die Konten \"Von Konto\" und \"Auf Konto\" sind gleich, bitte ändern Sie Ihre Angaben."), 1},
        {"the source before the amounts", nurEinNull,
         QStringLiteral("Die Konten \"Von Konto\" und \"Auf Konto\" sind gleich, bitte ändern Sie Ihre Angaben."), 0},
        {"empty date", ohneDatum, QStringLiteral("Bitte geben Sie ein gültiges Umbuchungs-Datum ein.")},
        {"all amounts 0", nullen, QStringLiteral("Bitte geben Sie einen Umbuchungs-Betrag ein.")},
        {"a posted row without rate", ohneSatz, QStringLiteral("Bitte wählen Sie in Zeile 3 einen Mehrwertsteuersatz aus."), 2},
        {"an unticked row is ignored", nichtAngeklickt, {}},
    };
    for (const Fall& f : faelle) {
        const KontoUmbuchungPruefung p = KontoUmbuchung::pruefen(db(), f.e);
        EXPECT_EQ(p.Meldung, f.meldung) << f.name;
        EXPECT_EQ(p.Zeile, f.zeile) << f.name;
        // The flag for putting the focus on the date must be set exactly in the case with the
        // empty date; the other cases carry a date.
        EXPECT_EQ(p.DatumFokus, f.e.DatumText.isEmpty()) << f.name;
    }
}

TEST_F(KontoUmbuchungTest, AReserveAccountIsNoTargetOfAnExpenseButOfAnIncome)
{
    // 4100 allocates to the reserve: an expense may not be moved onto it.
    const KontoUmbuchungPruefung aufwand = KontoUmbuchung::pruefen(db(), eingabe(4000, false, {{4100, 10.0}}));
    EXPECT_EQ(aufwand.Meldung,
              QStringLiteral("Konten für Zuführungen- oder Entnahmen aus Rücklagen können nicht umgebucht werden. Konto: 4100"));
    // The refusal names the first row by its index 0, in addition to the account number in the
    // text.
    EXPECT_EQ(aufwand.Zeile, 0);
    // Income targets are not tested against the positions, though 5000 withdraws.
    EXPECT_TRUE(KontoUmbuchung::pruefen(db(), eingabe(5100, true, {{5000, 10.0}})).ok());
    // The source itself is tested before the dialog opens, by either column of the position.
    EXPECT_FALSE(KontoUmbuchung::ruecklagenKontoFrei(db(), 1, 4100));
    // 4100 is found through KZUF and 5000 through KENTN. The house is part of the test too, so the
    // same number in house 2 is free.
    EXPECT_FALSE(KontoUmbuchung::ruecklagenKontoFrei(db(), 1, 5000));
    EXPECT_TRUE(KontoUmbuchung::ruecklagenKontoFrei(db(), 1, 4000));
    EXPECT_TRUE(KontoUmbuchung::ruecklagenKontoFrei(db(), 2, 4100)) << "another house's position";
}

TEST_F(KontoUmbuchungTest, OneRowPerTickedRowWithAnAmountBetweenSourceAndTarget)
{
    Buchungsroutinen r(db(), *vars);
    // Expense: the target is debited, the source credited, both in the house.
    KontoUmbuchungEingabe e = eingabe(4000, false, {{4200, 100.0}});
    // Runs before buchen() because the parsed date it returns is passed on there.
    KontoUmbuchungPruefung p = KontoUmbuchung::pruefen(db(), e);
    ASSERT_TRUE(p.ok()) << p.Meldung.toStdString();
    // With the running number off and a value of 0, BELEGNR must end up null rather than 0.
    int beleg = 0;
    const QList<int> eins = KontoUmbuchung::buchen(r, e, p.Datum, beleg, false);
    ASSERT_EQ(eins.size(), 1);
    const int b = eins[0];
    // For an expense 100.00 moves from 4000 to 4200: the target is debited, which raises its cost,
    // and the source is credited, which lowers it.
    EXPECT_EQ(spalte(b, "KSOLL").toInt(), 4200);
    EXPECT_EQ(spalte(b, "KHABEN").toInt(), 4000);
    EXPECT_EQ(spalte(b, "ONRSOLL").toInt(), 1);
    EXPECT_EQ(spalte(b, "ONRHABEN").toInt(), 1);
    EXPECT_DOUBLE_EQ(spalte(b, "BETRAG").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(spalte(b, "MWST").toDouble(), 19.0);
    // DATUM comes from the date of the whole input, WDATUM from the row.
    EXPECT_EQ(spalte(b, "DATUM").toDate(), QDate(2010, 3, 15));
    EXPECT_EQ(spalte(b, "WDATUM").toDate(), QDate(2010, 3, 1));
    EXPECT_EQ(spalte(b, "TEXT").toString(), QStringLiteral("Umbuchung Zeile 1"));
    EXPECT_EQ(spalte(b, "NICHTUMLEGEN").toString(), QStringLiteral("N"));
    EXPECT_TRUE(spalte(b, "BELEGNR").isNull());

    // Income: the source is debited. Rows 1 (50.00) and 3 (0): one row, total 50.
    e = eingabe(5000, true, {{5100, 50.0}, {5100, 0.0}, {5100, 0.0}});
    // Row 2 drops out because it is not ticked and row 3 because its amount is 0, which leaves one
    // booking.
    e.Zeilen[1].Aktiv = false;
    p = KontoUmbuchung::pruefen(db(), e);
    ASSERT_TRUE(p.ok());
    EXPECT_DOUBLE_EQ(p.Summe, 50.0);
    const int vorher = buchungen();
    const QList<int> zwei = KontoUmbuchung::buchen(r, e, p.Datum, beleg, false);
    ASSERT_EQ(zwei.size(), 1);
    EXPECT_EQ(buchungen(), vorher + 1);
    // Income is posted the other way round: source 5000 in debit, target 5100 in credit.
    EXPECT_EQ(spalte(zwei[0], "KSOLL").toInt(), 5000);
    EXPECT_EQ(spalte(zwei[0], "KHABEN").toInt(), 5100);
}

TEST_F(KontoUmbuchungTest, VoucherNumbersComeFromTheRunningNumber)
{
    struct Fall {
        int start;
        bool auto_;
        std::vector<QVariant> belege;
        int ende;
    };
    // With numbering on, the number rises by one per row and ends on the next free one: 17 gives
    // 17, 18, 19 and leaves 20. A start of 0 is stored as null but still counts on, giving null,
    // 1, 2 and 3. With numbering off, the rows share the start value, which stays unchanged.
    const std::vector<Fall> faelle{
        {17, true, {17, 18, 19}, 20},
        {0, true, {QVariant(), 1, 2}, 3},
        {0, false, {QVariant(), QVariant(), QVariant()}, 0},
        {5, false, {5, 5, 5}, 5},
    };
    Buchungsroutinen r(db(), *vars);
    for (const Fall& f : faelle) {
        const KontoUmbuchungEingabe e = eingabe(5000, true, {{5100, 1.0}, {5100, 2.0}, {5100, 3.0}});
        // Passed by reference: buchen() reads the start value from it and leaves the next number
        // in it, so it is set anew for each case.
        int beleg = f.start;
        const QList<int> bnr = KontoUmbuchung::buchen(r, e, QDate(2010, 3, 15), beleg, f.auto_);
        ASSERT_EQ(bnr.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(spalte(bnr[i], "BELEGNR"), f.belege[size_t(i)]) << "start " << f.start << " row " << i;
        EXPECT_EQ(beleg, f.ende) << "start " << f.start;
    }
}

}
