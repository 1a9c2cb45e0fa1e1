/*
 * Checks how an existing posting is loaded for changing and then saved, working on rows in a test
 * database. The fixture helpers post debits, payments and invoices through the regular booking
 * routines, and direct SQL updates then push single rows into the state a test needs. A test calls
 * laden, which decides whether the posting may be edited, turns the result into form input with
 * eingabe and passes that to speichern. Dates, accounts, the current bank, the posting lists and
 * the split amounts travel beside these calls in z and w, which are shared by the payment routine
 * and the class under test. laden therefore has to run first for the same posting, because it
 * fills the state that the input and the save depend on.
 */
#include "accounting/BuchenZustand.h"
#include "accounting/BuchungAendern.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/tests/BuchungsFixture.h"
#include "core/DisplayFormat.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

using namespace domv;

namespace {

// Holds one set of shared state per test. op and aendern are both built on the same z and w, so
// what a payment helper or laden leaves there is what the next call sees, and a test can steer a
// save by writing to them.
class BuchungAendernTest : public test::BuchungsTest {
protected:
    BuchenZustand z;
    Buchungswerte w;
    std::unique_ptr<OffenePosten> op;
    // Built from *op, so op has to exist first; declared after it, this one is also destroyed
    // first.
    std::unique_ptr<BuchungAendern> aendern;
    static constexpr int kBank2 = 6;
    static constexpr int kBankKonto2 = 1810;

    // The base fixture runs first because the calls after it use db, vars and r. A second tenant
    // (100201) and a second bank (6 with account 1810) are added as targets for tests that move a
    // payment.
    void SetUp() override
    {
        BuchungsTest::SetUp();
        konto(kHaus, 100201, 60);
        mieter(kHaus, 100201, 1, QStringLiteral("N"), QStringLiteral("N"));
        bank(kHaus, kBank2, kBankKonto2, QStringLiteral("Volksbank"));
        db.commitRetaining();
        op = std::make_unique<OffenePosten>(db, *vars, *r, z, w);
        aendern = std::make_unique<BuchungAendern>(db, *vars, *r, *op, z, w);
    }

    // The format ends in a space, so an expected label can append the currency symbol directly
    // after the amount.
    QString geld(double x) { return formatFloat(QStringLiteral("#,##0.00 "), x); }

    // A debit position of the tenant over rent (slot 1) and the advance payment on 60010 (slot 2).
    int sollstellung(double miete, double vorschuss = 0.0)
    {
        // Order matters: the kinds of the house are loaded, then the tenant's set is copied into
        // VZAktiv, which the debit below takes over. Another test may have the owner's set active
        // at this point, so it is selected afresh on each call.
        vars->LoadVZArten(kHaus, db);
        vars->CopyVZArrays(kMieter);
        Sollstellung s{.ONR = kHaus, .KNR = kMieter, .Datum = QDate(2024, 3, 1), .Total = miete + vorschuss,
                       .Text = QStringLiteral("Miete"), .VZArten = vars->VZAktiv};
        // Slot 2 is marked as used even when vorschuss is 0. Such a debit still ends up as an
        // ordinary single item; only with an amount in both slots, such as 500 and 100, do two
        // rows appear under one OPNR.
        s.VZArten.Belegt[2] = true;
        s.VZArten.Konto[2] = 60010;
        s.Betraege[1] = miete;
        s.Betraege[2] = vorschuss;
        // The returned number serves the tests both as the BNR of a single debit and as the OPNR
        // and SPLITNR of a split one.
        const int opnr = r->SollstellungBuchen(s);
        db.commitRetaining();
        return opnr;
    }
    // A payment through the open item's own routine (per kind for a split item).
    int zahlen(int opnr, double betrag, std::array<double, 9> teile = {}, int bankNr = kBank)
    {
        const auto p = op->direkt(opnr);
        EXPECT_TRUE(p.has_value());
        if (p->split()) {
            // LoadOPSplit fills the amounts from the item, so teile has to be assigned after it or
            // the test's own distribution would be lost. The index is the payment kind and index 0
            // stays 0: {0, 300.0, 100.0} pays 300 on the rent and 100 on the advance. The parts
            // should add up to betrag. For an item without a split, teile is ignored.
            op->LoadOPSplit(p->SPLITNR, w.Split.VZBetraege);
            w.Split.VZBetraege = teile;
        }
        int bankKonto = op->bankKonto(kHaus, bankNr);
        int zaehler = 0;
        UnitOfWork uow(db);
        op->OPZahlungBuchen(*p, bankNr, bankKonto, QDate(2024, 3, 10), betrag, QStringLiteral("Zahlung"), 1, zaehler, 2);
        uow.commit();
        // The booking routine reports the number of the new payment through z, so it must be read
        // before another posting is made.
        return z.LetzteBNR;
    }
    // A supplier invoice as an open item (expense against the creditor).
    int rechnung(double betrag)
    {
        Buchungszeile b{.ONR = kHaus, .KSoll = kAufwand, .KHaben = kKreditor, .KlasseSoll = 1, .KlasseHaben = 71,
                        .Datum = QDate(2024, 3, 2), .WDatum = QDate(2024, 3, 2), .Mwst = 19.0, .Betrag = betrag,
                        .Text = QStringLiteral("Rechnung"), .Art = 7};
        // b is not const because its OPNR is read back after the insert; it is not set in the
        // initializer.
        r->InsertBuchung(b);
        db.commitRetaining();
        return b.OPNR;
    }
    // Builds the input a user would send after changing nothing but the text; tests then overwrite
    // single fields.
    BuchungAendern::Eingabe eingabe(const BuchungAendern::Ansicht& a, const QString& text)
    {
        BuchungAendern::Eingabe e;
        e.text = text;
        // For a split debit the row holds only one part, while zahlungGesamt holds the whole: 600
        // for a debit of 500 and 100. Where it is 0, the row's own amount is used.
        e.betrag = a.zahlungGesamt != 0.0 ? a.zahlungGesamt : a.satz.BETRAG;
        e.betragSchreibbar = a.betragSchreibbar;
        e.mwst = a.satz.MWST;
        e.belegNr = a.satz.BELEGNR;
        // laden sets AktBankNr, so this is the bank of the posting loaded last. Loading another
        // one before calling eingabe would make the save look like a change of bank.
        e.bankNr = z.AktBankNr;
        return e;
    }
    // A payment turned into an offset: a credit instead of the bank, no bank on either side.
    void verrechnung(int bnr)
    {
        // Only the debit side and the bank numbers change. The row keeps its OPNR, so it still
        // counts towards its open item, but no longer as money received.
        db.execute(QStringLiteral("update BUCHUNG set KSOLL=:K, ARTSOLL=19, BANKNRSOLL=null, BANKNRHABEN=null where BNR=:B"),
                   {{QStringLiteral("K"), kErtrag}, {QStringLiteral("B"), bnr}});
    }
    double opBetrag(int bnr) { return spalte(bnr, "OPBETRAG").toDouble(); }
};

// ---- Loading ----

TEST_F(BuchungAendernTest, LoadingOpensEachKindOrRefusesItWithItsText)
{
    const QString teil = QStringLiteral("Hinweis: Dieser Sollstellung wurde bereits zum Teil gebucht. OP-Betrag kann unter "
                                        "Sollstellungen buchen gelöscht werden.");
    const QString gebucht = QStringLiteral("Hinweis: Diese Sollstellung wurde bereits gebucht. Konto und Betrag kann nicht mehr "
                                           "geändert werden.");
    const QString op = QStringLiteral("Dieser OP kann nicht geändert werden. Löschen Sie den OP und geben Sie diesen neu ein.");
    struct Fall {
        double opBetrag;
        BuchungAendern::Ergebnis ergebnis;
        QString meldung;
        bool hinweis;
        QString hinweisText;
        bool schreibbar;
        int art;
    };
    using E = BuchungAendern::Ergebnis;
    // The debit is always 100.00 and only its open amount varies: 100 is unpaid, 40 partly paid, 0
    // fully paid, and a negative one is refused.
    const Fall faelle[] = {
        {100.0, E::Bearbeiten, {}, false, {}, true, BuchungAendern::kSollOffen},
        {40.0, E::Bearbeiten, {}, true, teil, false, BuchungAendern::kSollOffen},
        {0.0, E::Bearbeiten, {}, true, gebucht, false, BuchungAendern::kSollBezahlt},
        {-100.0, E::Abgelehnt, op, false, {}, true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.opBetrag);
        const int item = sollstellung(100.0);
        // The open amount is set without booking a payment, so the result can only follow from
        // BETRAG and OPBETRAG of the row itself.
        db.execute(QStringLiteral("update BUCHUNG set OPBETRAG=:O where BNR=:B"),
                   {{QStringLiteral("O"), f.opBetrag}, {QStringLiteral("B"), item}});
        const auto a = aendern->laden(item);
        EXPECT_EQ(a.ergebnis, f.ergebnis);
        EXPECT_EQ(a.meldung, f.meldung);
        // A refusal is judged by result and message alone; the remaining columns of that table row
        // are not compared.
        if (a.ergebnis != E::Bearbeiten)
            continue;
        EXPECT_EQ(a.gruppe, QStringLiteral("Sollstellung ändern:"));
        EXPECT_EQ(a.hinweis, f.hinweis);
        EXPECT_EQ(a.opLabels, f.hinweis);
        if (f.hinweis)
            EXPECT_EQ(a.hinweisText, f.hinweisText);
        EXPECT_EQ(a.betragSchreibbar, f.schreibbar);
        EXPECT_EQ(a.kontoKnoepfe, f.schreibbar);
        EXPECT_EQ(aendern->AendernArt, f.art);
        EXPECT_EQ(z.AendernBNR, item);
        EXPECT_TRUE(z.Aenderungsmodus);
    }
    // The partly paid one: 40.00 open of a debit of 100.00 with 60.00 paid.
    const int item = sollstellung(100.0);
    db.execute(QStringLiteral("update BUCHUNG set OPBETRAG=40 where BNR=%1").arg(item));
    const auto a = aendern->laden(item);
    EXPECT_EQ(a.opBetragText, QStringLiteral("OP-Betrag: ") + geld(40.0) + vars->Geldsymbol);
    // The paid amount is the difference of the two columns: 100.00 - 40.00 = 60.00.
    EXPECT_EQ(a.bezahltText, QStringLiteral("Soll: ") + geld(100.0) + QStringLiteral("  Bezahlt: ") + geld(60.0));
}

TEST_F(BuchungAendernTest, RefusalsOfOpeningBalancesOffsetsCreditsAndSupplierSplits)
{
    using E = BuchungAendern::Ergebnis;
    const QString eb = QStringLiteral("Anfangsbestand/Saldovortrag darf nicht geändert werden. Sie können einen anderen Betrag "
                                      "für den Anfangsbestand/Saldovortrag unter Register Verwaltung - Konten "
                                      "-Anfangsbestand(EB-Wert) eingeben.");
    // Account 98000 is tried on the debit and on the credit side, since either one makes the
    // posting an opening balance.
    EXPECT_EQ(aendern->laden(buchen(kBankKonto, 20, 98000, 30, 10.0)).meldung, eb);
    EXPECT_EQ(aendern->laden(buchen(98000, 30, kBankKonto, 20, 10.0)).meldung, eb);
    EXPECT_EQ(aendern->laden(987654).meldung, vars->MsgListeLeer);

    const int sev = buchen(kAufwand, 1, kBankKonto, 20, 10.0);
    db.execute(QStringLiteral("update BUCHUNG set SEVKNR=300001 where BNR=%1").arg(sev));
    EXPECT_TRUE(aendern->laden(sev).meldung.startsWith(QStringLiteral("Diese Buchung gehört zum Buchungskreis")));

    const int sammler = buchen(kAufwand, 1, kBankKonto, 20, 10.0);
    db.execute(QStringLiteral("update BUCHUNG set LBNR=55 where BNR=%1").arg(sammler));
    const auto s = aendern->laden(sammler);
    // A row with an LBNR is not refused with a message but gets a result of its own, and the row
    // is handed back so that the caller can read the LBNR from it.
    EXPECT_EQ(s.ergebnis, E::Sammler);
    EXPECT_EQ(s.satz.LBNR.value_or(0), 55);

    // A payment without a bank on either side is an offset, before the class tests.
    const int item = sollstellung(100.0);
    const int verr = zahlen(item, 30.0);
    verrechnung(verr);
    EXPECT_TRUE(aendern->laden(verr).meldung.startsWith(QStringLiteral("Diese Buchung ist eine Verrechnung")));

    const int gutschrift = buchen(kErtrag, 19, kMieter, 60, 10.0);
    EXPECT_EQ(aendern->laden(gutschrift).meldung,
              QStringLiteral("Diese Buchung kann nicht geändert werden. Löschen Sie die Buchung und geben Sie diese neu ein."));

    // A creditor's payment: opens with one debit row, refused with two.
    const int re = rechnung(200.0);
    const int zahlung = zahlen(re, 200.0);
    const auto offen = aendern->laden(zahlung);
    ASSERT_EQ(offen.ergebnis, E::Bearbeiten);
    EXPECT_EQ(offen.gruppe, QStringLiteral("Zahlung ändern:"));
    EXPECT_FALSE(offen.fragezeichen);
    EXPECT_TRUE(offen.betragSchreibbar);
    const int zweite = rechnung(50.0);
    // The payment itself is not touched. Moving a second invoice under the same OPNR is enough to
    // turn the same laden call from editable into refused.
    db.execute(QStringLiteral("update BUCHUNG set OPNR=%1 where BNR=%2").arg(re).arg(zweite));
    EXPECT_EQ(aendern->laden(zahlung).meldung,
              QStringLiteral("Diese Buchung kann nicht geändert werden, da sie Teil einer Splitbuchung ist. Löschen Sie die "
                             "Buchung und geben Sie diese neu ein."));
}

TEST_F(BuchungAendernTest, BankPostingsShowTheCounterAccountAndTheirDirection)
{
    // Class 20 on either side makes a bank posting. For 1 against 19 neither side is a bank.
    EXPECT_TRUE(BuchungAendern::IstBankBuchung(1, 20));
    EXPECT_TRUE(BuchungAendern::IstBankBuchung(20, 60));
    EXPECT_FALSE(BuchungAendern::IstBankBuchung(1, 19));
    const auto einnahme = aendern->laden(buchen(kBankKonto, 20, kErtrag, 19, 10.0));
    EXPECT_TRUE(einnahme.bankBuchung);
    // The direction follows from the side the bank is on: bank on the debit side is income, on the
    // credit side it is an expense.
    EXPECT_TRUE(einnahme.einnahme);
    EXPECT_EQ(z.AktBankNr, kBank);
    EXPECT_EQ(z.BankKontoNr, kBankKonto);
    const auto ausgabe = aendern->laden(buchen(kAufwand, 1, kBankKonto, 20, 10.0));
    EXPECT_FALSE(ausgabe.einnahme);
    EXPECT_EQ(ausgabe.gruppe, QStringLiteral("Buchung ändern:"));
}

TEST_F(BuchungAendernTest, AnOwnersPaymentTakesTheOwnersKindsAndASupplierSplitItsPaidSum)
{
    vars->LoadVZArten(kHaus, db);
    vars->CopyVZArrays(kEigentuemer);
    Sollstellung s{.ONR = kHaus, .KNR = kEigentuemer, .Datum = QDate(2024, 3, 1), .Total = 300.0,
                   .Text = QStringLiteral("Hausgeld"), .VZArten = vars->VZAktiv};
    s.Betraege[1] = 300.0;
    const int item = r->SollstellungBuchen(s);
    const int eigentuemerKonto = vars->VZAktiv.Konto[1];
    vars->CopyVZArrays(kMieter);
    // Without two different accounts the check below would pass even if laden never switched the
    // kinds, so the test stops here if they are equal.
    ASSERT_NE(vars->VZAktiv.Konto[1], eigentuemerKonto);
    // The tenant's set is active at this moment. laden has to notice that the payment belongs to
    // an owner and replace VZAktiv as a side effect.
    aendern->laden(zahlen(item, 100.0));
    EXPECT_EQ(vars->VZAktiv.Konto[1], eigentuemerKonto);

    // A supplier's split invoice with a part paid: the change keeps its amounts.
    const int erster = buchen(kAufwand, 1, kKreditor, 71, 60.0);
    const int zweiter = buchen(kAufwand, 1, kKreditor, 71, 40.0);
    db.execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (%1, 100, 100)").arg(erster));
    // Both rows get the number of the first as SPLITNR and OPNR, and an open amount equal to their
    // amount, which makes a split invoice of 60 + 40 = 100 with nothing paid.
    db.execute(QStringLiteral("update BUCHUNG set SPLITNR=:S, OPNR=:S, OPBETRAG=BETRAG where BNR in (:A, :B)"),
               {{QStringLiteral("S"), erster}, {QStringLiteral("A"), erster}, {QStringLiteral("B"), zweiter}});
    auto a = aendern->laden(zweiter);
    EXPECT_TRUE(a.anderSplit);
    EXPECT_FALSE(a.hinweis);
    db.execute(QStringLiteral("update BUCHUNG set OPBETRAG=0 where BNR=%1").arg(erster));
    a = aendern->laden(zweiter);
    // The paid sum covers all parts, not just the loaded one: (60 - 0) + (40 - 40) = 60. The
    // SPLITBUCH row still says 100 open, so the sum has to come from the parts in BUCHUNG.
    EXPECT_DOUBLE_EQ(aendern->BezahltSumme, 60.0);
    EXPECT_TRUE(a.hinweis);
}

// ---- Saving ----

TEST_F(BuchungAendernTest, ANewTextOnAPaidDebitKeepsItsAmounts)
{
    const int item = sollstellung(100.0);
    zahlen(item, 60.0);
    const auto a = aendern->laden(item);
    ASSERT_TRUE(a.hinweis);
    aendern->speichern(eingabe(a, QStringLiteral("Miete März")));
    EXPECT_EQ(spalte(item, "TEXT").toString(), QStringLiteral("Miete März"));
    EXPECT_DOUBLE_EQ(spalte(item, "BETRAG").toDouble(), 100.0);
    // 100 - 60 paid = 40 open, the same as before the save.
    EXPECT_DOUBLE_EQ(opBetrag(item), 40.0);
}

TEST_F(BuchungAendernTest, ANewTextOnOneSplitPartReachesEveryPart)
{
    const int item = sollstellung(500.0, 100.0);
    // Debit parts and payments share the OPNR. A part has an OPBETRAG, a payment has null there,
    // and the conditions in these tests tell them apart that way.
    ASSERT_EQ(anzahl(QStringLiteral("OPNR=%1 and OPBETRAG is not null").arg(item)), 2);
    zahlen(item, 100.0, {0, 100.0});
    zahlen(item, 50.0, {0, 50.0});
    // Picks the part with the highest number, so that the save starts from a part whose BNR is not
    // the split number and still has to reach the other one.
    const int zweiter = wert(QStringLiteral("select max(BNR) from BUCHUNG where OPNR=%1 and OPBETRAG is not null").arg(item)).toInt();
    const auto a = aendern->laden(zweiter);
    ASSERT_TRUE(a.hinweis);
    // The dates are not part of Eingabe; speichern takes them from z.
    z.BuchDatum = QDate(2024, 4, 1);
    z.WertDatum = QDate(2024, 4, 2);
    auto e = eingabe(a, QStringLiteral("Miete April"));
    e.mwst = 7.0;
    aendern->speichern(e);
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1 and OPBETRAG is not null and TEXT='Miete April' and DATUM='2024-04-01' and "
                                    "WDATUM='2024-04-02' and MWST=7")
                         .arg(item)),
              2);
    // 600 - 100 - 50 = 450. The save changes text, dates and rate, but must not touch what is
    // open.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where SPLITNR=%1").arg(item)).toDouble(), 450.0);
    // Both payments follow the new rate, not only the first one found.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHZAHL where OPNR in (select BNR from BUCHUNG where SPLITNR=%1)")
                       .arg(item))
                  .toInt(),
              2);
    // The minimum covers both payments at once: one left at a lower rate would pull it below 7.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select min(MWSTOP) from BUCHZAHL where OPNR in (select BNR from BUCHUNG where "
                                         "SPLITNR=%1)")
                              .arg(item))
                         .toDouble(),
                     7.0);
}

TEST_F(BuchungAendernTest, APaymentMovedToAnotherBankIsBookedAgainUnderANewNumber)
{
    const int item = sollstellung(500.0);
    const int alt = zahlen(item, 200.0);
    ASSERT_DOUBLE_EQ(opBetrag(item), 300.0);
    // The 7 stands for an unrelated entry. After the save the new number has to sit in the old
    // one's place, with the 7 and the order unchanged.
    z.BuchListeAlle = {alt, 7};
    z.BuchListeHaus = {alt};
    const auto a = aendern->laden(alt);
    ASSERT_EQ(a.ergebnis, BuchungAendern::Ergebnis::Bearbeiten);
    EXPECT_EQ(aendern->AendernArt, BuchungAendern::kZahlung);
    auto e = eingabe(a, QStringLiteral("Zahlung Volksbank"));
    e.bankNr = kBank2;
    e.betrag = 150.0;
    const int neu = aendern->speichern(e);
    EXPECT_NE(neu, alt);
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(alt)), 0);
    EXPECT_EQ(spalte(neu, "OPNR").toInt(), item);
    EXPECT_EQ(spalte(neu, "BANKNRSOLL").toInt(), kBank2);
    // The old payment is given back to the item before the new one is taken off: 300 + 200 - 150 =
    // 350.
    EXPECT_DOUBLE_EQ(opBetrag(item), 300.0 + 200.0 - 150.0);
    EXPECT_EQ(z.BuchListeAlle, (QList<int>{neu, 7}));
    EXPECT_EQ(z.BuchListeHaus, QList<int>{neu});
}

TEST_F(BuchungAendernTest, ANewTenantOnAPaymentMovesTheItem)
{
    const int item = sollstellung(500.0);
    const int alt = zahlen(item, 500.0);
    const auto a = aendern->laden(alt);
    // The tenant is on the credit side of a payment, and the new account is passed in z, not in
    // Eingabe. The debit has to follow on its own debit side, otherwise payment and item would
    // belong to different tenants.
    z.KontoHaben = 100201;
    const int neu = aendern->speichern(eingabe(a, QStringLiteral("Zahlung")));
    EXPECT_EQ(spalte(item, "KSOLL").toInt(), 100201);
    EXPECT_EQ(spalte(neu, "KHABEN").toInt(), 100201);
    // The 500 is released and booked again in full, so the item is still settled after the move.
    EXPECT_DOUBLE_EQ(opBetrag(item), 0.0);
}

TEST_F(BuchungAendernTest, ANewVatRateReachesThePayments)
{
    const int item = sollstellung(500.0);
    const int zahlung = zahlen(item, 100.0);
    const auto a = aendern->laden(item);
    auto e = eingabe(a, QStringLiteral("Miete"));
    e.mwst = 19.0;
    aendern->speichern(e);
    EXPECT_DOUBLE_EQ(spalte(item, "MWST").toDouble(), 19.0);
    // The rate is changed on the debit, but the payment keeps a copy in MWSTOP that has to be
    // brought into line.
    EXPECT_DOUBLE_EQ(spalte(zahlung, "MWSTOP").toDouble(), 19.0);
}

TEST_F(BuchungAendernTest, PlainPostingsChangeInPlaceAndUnpaidSplitsArePostedAgain)
{
    const int bnr = buchen(kAufwand, 1, kBankKonto, 20, 80.0);
    const auto a = aendern->laden(bnr);
    auto e = eingabe(a, QStringLiteral("Reparatur"));
    e.betrag = 95.5;
    e.nichtUmlegen = true;
    // An ordinary posting keeps its number, unlike a payment moved to another bank or an unpaid
    // split, which are posted again under a new one.
    EXPECT_EQ(aendern->speichern(e), bnr);
    EXPECT_DOUBLE_EQ(spalte(bnr, "BETRAG").toDouble(), 95.5);
    EXPECT_EQ(spalte(bnr, "NICHTUMLEGEN").toString(), QStringLiteral("J"));

    const int item = sollstellung(500.0, 100.0);
    const auto s = aendern->laden(item);
    EXPECT_FALSE(s.hinweis);
    EXPECT_EQ(aendern->AendernArt, BuchungAendern::kSplitOffen);
    auto es = eingabe(s, QStringLiteral("Miete neu"));
    es.gewerblichMwst = QStringLiteral("0,00");
    const int neu = aendern->speichern(es);
    EXPECT_NE(neu, item);
    // No row may be left under the old OPNR; both parts reappear under the new number.
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1").arg(item)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1 and OPBETRAG is not null and TEXT='Miete neu'").arg(neu)), 2);
}

TEST_F(BuchungAendernTest, AnEmptyTextOrAmountIsRefusedBeforeAnythingIsWritten)
{
    BuchungAendern::Eingabe e;
    e.betrag = 10.0;
    // pruefen needs only the input, no database and no loaded posting. An empty result means that
    // the input is accepted.
    auto p = BuchungAendern::pruefen(e);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->meldung, QStringLiteral("Bitte geben Sie einen Buchungstext ein."));
    EXPECT_TRUE(p->fokusText);
    e.split = true;
    // The text is still empty here, but a split does not need one, so the amount of 10 is enough.
    EXPECT_FALSE(BuchungAendern::pruefen(e));
    e.text = QStringLiteral("x");
    e.betrag = 0.0;
    EXPECT_EQ(BuchungAendern::pruefen(e)->meldung, QStringLiteral("Bitte geben Sie einen Buchungsbetrag ein."));
    // With the amount not freely editable, a zero can only be cured by adding a split posting, so
    // the message changes although the amount is the same.
    e.betragFrei = false;
    EXPECT_EQ(BuchungAendern::pruefen(e)->meldung, QStringLiteral("Bitte fügen Sie eine Splitbuchung hinzu."));
}

TEST_F(BuchungAendernTest, AFailureAfterTheDeletionLeavesTheOldPayment)
{
    // The exception has to exist before the trigger that names it. The trigger lets ordinary
    // postings through and fails only an insert with the text FEHLER, so the setup below still
    // works.
    db.execute(QStringLiteral("create exception E_TEST_AENDERN 'erzwungen'"));
    db.execute(QStringLiteral("create trigger T_TEST_AENDERN for BUCHUNG before insert as begin "
                              "if (new.TEXT = 'FEHLER') then exception E_TEST_AENDERN; end"));
    db.commitRetaining();
    const int item = sollstellung(500.0);
    const int alt = zahlen(item, 200.0);
    z.BuchListeAlle = {alt};
    const auto a = aendern->laden(alt);
    auto e = eingabe(a, QStringLiteral("FEHLER"));
    // The change of bank forces the path that deletes the payment and books it anew. The insert
    // then fails when the old row is already gone, and only a rollback of the whole save can bring
    // it back.
    e.bankNr = kBank2;
    EXPECT_THROW(aendern->speichern(e), DbError);
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(alt)), 1);
    EXPECT_DOUBLE_EQ(opBetrag(item), 300.0);
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1 and OPBETRAG is null").arg(item)), 1);
    // The list lives in memory, where no rollback reaches it, so the number may be exchanged only
    // once the save has succeeded.
    EXPECT_EQ(z.BuchListeAlle, QList<int>{alt});
}

// ---- Amounts per payment kind ----

TEST_F(BuchungAendernTest, ASplitDebitWithOpenPartsEditsOnlyWhatIsOpen)
{
    const int item = sollstellung(500.0, 100.0);
    zahlen(item, 400.0, {0, 300.0, 100.0});
    const auto a = aendern->laden(item);
    EXPECT_DOUBLE_EQ(aendern->BezahltSumme, 400.0);
    EXPECT_EQ(aendern->AendernArt, BuchungAendern::kSplitOffen);
    // w now holds what is still open per kind, not the original amounts: 500 - 300 = 200 for the
    // rent and 100 - 100 = 0 for the advance. A kind with nothing open is locked in felderFrei.
    EXPECT_DOUBLE_EQ(w.Split.VZBetraege[1], 200.0);
    EXPECT_DOUBLE_EQ(w.Split.VZBetraege[2], 0.0);
    EXPECT_EQ(a.zahlungGesamt, 600.0);
    EXPECT_TRUE(a.fragezeichen);
    EXPECT_TRUE(a.habenGesperrt);
    const auto frei = aendern->felderFrei(a.hinweis);
    EXPECT_TRUE(frei[1]);
    EXPECT_FALSE(frei[2]);
    // The total is corrected by the change in the open parts: 600 - 200 + 150 = 550.
    EXPECT_DOUBLE_EQ(aendern->betragNachZahlungsarten(600.0, 200.0, 150.0), 550.0);

    // Saving the lowered rent lowers the rent part and the split row.
    w.Split.VZBetraege[1] = 150.0;
    aendern->speichern(eingabe(a, QStringLiteral("Miete")));
    const int miete = wert(QStringLiteral("select BNR from BUCHUNG where OPNR=%1 and KHABEN=60000").arg(item)).toInt();
    // The paid share is added back to the edited open one: 300 + 150 = 450. With the advance of
    // 100 this gives the 550 of the split row.
    EXPECT_DOUBLE_EQ(spalte(miete, "BETRAG").toDouble(), 450.0);
    EXPECT_DOUBLE_EQ(opBetrag(miete), 150.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from SPLITBUCH where BNR=%1").arg(item)).toDouble(), 550.0);
}

TEST_F(BuchungAendernTest, PaidAmountsPerKind)
{
    const int item = sollstellung(500.0, 100.0);
    zahlen(item, 600.0, {0, 500.0, 100.0});
    const auto a = aendern->laden(item);
    EXPECT_EQ(aendern->AendernArt, BuchungAendern::kSplitBezahlt);
    const auto frei = aendern->felderFrei(a.hinweis);
    EXPECT_FALSE(frei[1]);
    EXPECT_FALSE(frei[2]);

    const int zweites = sollstellung(500.0, 100.0);
    zahlen(zweites, 50.0, {0, 50.0});
    zahlen(zweites, 50.0, {0, 50.0});
    const int verr = zahlen(zweites, 20.0, {0, 0, 20.0});
    std::array<double, 9> bezahlt{};
    EXPECT_DOUBLE_EQ(BuchungAendern::OPZahlungenSummieren(db, zweites, bezahlt), 120.0);
    verrechnung(verr);
    // The offset now counts against the sum: 50 + 50 - 20 = 80, where it was 120 as a payment. The
    // same array is passed again and kind 1 is still 100, so the amounts must not pile up from one
    // call to the next.
    EXPECT_DOUBLE_EQ(BuchungAendern::OPZahlungenSummieren(db, zweites, bezahlt), 80.0);
    EXPECT_DOUBLE_EQ(bezahlt[1], 100.0);
    EXPECT_DOUBLE_EQ(bezahlt[2], -20.0);

    std::array<double, 9> teile{};
    // Read on its own, the offset keeps its positive amount; the sign is applied only when the
    // payments of an item are summed.
    EXPECT_DOUBLE_EQ(BuchungAendern::ZahlungTeileLaden(db, verr, teile), 20.0);
    EXPECT_DOUBLE_EQ(teile[2], 20.0);
}

TEST_F(BuchungAendernTest, AOneKindPaymentOfAnItemOfAmountZeroIsAnOverpayment)
{
    const int item = sollstellung(100.0);
    const int zahlung = zahlen(item, 40.0);
    const auto a = aendern->laden(zahlung);
    EXPECT_EQ(a.ergebnis, BuchungAendern::Ergebnis::Bearbeiten);
    EXPECT_DOUBLE_EQ(a.opGesamt, 100.0);
    // Only the item is set to zero and the payment of 40 stays as it is, so the refusal depends on
    // the item's amount.
    db.execute(QStringLiteral("update BUCHUNG set BETRAG=0, OPBETRAG=0 where BNR=%1").arg(item));
    EXPECT_EQ(aendern->laden(zahlung).meldung,
              QStringLiteral("Überzahlungen können nicht nachträglich geändert werden. Löschen und neu buchen berichtigt die "
                             "Überzahlung."));
}

}
