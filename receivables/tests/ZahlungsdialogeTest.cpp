/*
 * Drives the dialogs for payments, split items and split lines through their real widgets and
 * checks messages, results and, where a test books, the rows in the database. The fixture lays
 * down houses, payment kinds, a bank and tenants, then loads the kinds into Vars. A typical test
 * sets a dialog's public inputs, calls vorbereiten() and show(), and works on controls found by
 * object name. Where a call blocks in a modal dialog, a single-shot timer queued beforehand does
 * the clicking from inside that dialog's event loop. State that outlives a dialog, such as
 * buchungswerte() and the window registry, is reset around each test.
 */
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "receivables/Splitzeilenregeln.h"
#include "receivables/ui/TBASollEinzDlg.h"
#include "receivables/ui/TFragUEZSplitDlg.h"
#include "receivables/ui/TManSollBDlg.h"
#include "receivables/ui/TOnlSplitEdDlg.h"
#include "receivables/ui/TZPriorDlg.h"
#include "receivables/ui/Zahlungsdialoge.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

// House 1 (bank 1) with rent 500.00 (priority 1), service charges 150.00 (2) and
// heating 80.00 (3) for its tenants; house 2 (also bank 1) with rent and heating
// only; tenants 100100 and 100200 in house 1.
class Zahlungsdialoge : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        // buchungswerte() hands out one shared object into which accepted dialogs write their
        // voucher and statement numbers. Without a fresh value here a number left by an earlier
        // test would prefill the next dialog.
        buchungswerte() = Buchungswerte{};
        haus(1, QStringLiteral("Parkhaus"));
        haus(2, QStringLiteral("Gartenhaus"));
        // Clears whatever payment kinds the two houses already have, so that the rows tests see
        // come only from the art() calls below: three for house 1, two for house 2.
        db().execute(QStringLiteral("delete from VORAUSZ where ONR in (1, 2)"));
        art(901, 1, QStringLiteral("Miete"), 10, 1, 60000);
        art(902, 1, QStringLiteral("Betriebskosten"), 11, 2, 60010);
        art(903, 1, QStringLiteral("Heizung"), 12, 3, 60020);
        art(911, 2, QStringLiteral("Miete"), 10, 1, 60000);
        art(912, 2, QStringLiteral("Heizung"), 12, 2, 60020);
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"));
        konto(2, 1800, QStringLiteral("Sparkasse"), 20, {{QStringLiteral("BANKNR"), 1}});
        for (int onr = 1; onr <= 2; ++onr)
            db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, 1, 1800)"), {{QStringLiteral("O"), onr}});
        for (int knr : {100100, 100200}) {
            konto(1, knr, QStringLiteral("Mieter %1").arg(knr), 60);
            db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME) values (1, :K, 'Maier')"), {{QStringLiteral("K"), knr}});
        }
        db().commitRetaining();
        // The kinds are loaded only after their rows have been inserted and committed. Loading
        // them earlier would leave Vars without the kinds that the dialogs and the split booking
        // work with.
        Vars->AktVerwNr = 1;
        Vars->LoadVZArten(1, db());
        Vars->CopyVZArrays(100100);
        routinen = std::make_unique<Buchungsroutinen>(db(), *Vars);
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
        // Released before the base fixture takes down the database, because the object was built
        // from db() and Vars.
        routinen.reset();
        buchungswerte() = Buchungswerte{};
        AccountingTest::TearDown();
    }
    // Adds one payment kind. Prior is its place in the priority order (1 is served first) and knr
    // the account it is booked to; SOLL and MONAT are the same for all kinds, since the tests tell
    // them apart by name, priority and account.
    void art(int nr, int onr, const QString& bez, int klasse, int prior, int knr)
    {
        db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (:NR, :O, :B, :K, 1, 1, :P, :KNR)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("O"), onr}, {QStringLiteral("B"), bez},
                      {QStringLiteral("K"), klasse}, {QStringLiteral("P"), prior}, {QStringLiteral("KNR"), knr}});
    }
    // A plain open item of a tenant in house 1.
    int posten(int knr, double betrag, const QDate& datum, const QString& text = QStringLiteral("Soll Miete"))
    {
        // The tenant is on the debit side, and the sign of betrag decides what the item is: 400.00
        // makes a debit item, -500.00 a credit that the offset and conversion pages can use. The
        // booking number is returned so that tests can pass it as AktBNR and compare selections
        // with it.
        Buchungszeile z{.ONR = 1, .KSoll = knr, .KHaben = 60000, .KlasseSoll = 60, .KlasseHaben = 10, .Datum = datum,
                        .WDatum = datum, .Betrag = betrag, .Text = text, .Art = 7};
        const int bnr = routinen->InsertBuchung(z);
        db().commitRetaining();
        return bnr;
    }
    // The split item of 730.00 in the dialog's inputs.
    void splitVorgabe(TBASollEinzDlg& d)
    {
        d.Haus = 1;
        d.Konto = 100100;
        d.Modus = 1;
        d.OPArt = 1;
        d.Zahlung = 730.0;
        d.OPBetrag = 730.0;
        d.BankNr = 1;
        d.LastBank = 1;
        d.KontoText = QStringLiteral(", Konto 1001.00 Soll Miete März");
        d.ItemText = QStringLiteral("Soll Miete März");
        // Index 0 is a filler; 1 to 3 are rent, service charges and heating. 500.00 + 150.00 +
        // 80.00 gives the 730.00 of Zahlung and OPBetrag. Change one figure and the others must
        // follow, or the dialog starts with an over- or underpayment.
        d.Offen = {0, 500.0, 150.0, 80.0};
        d.Betraege = d.Offen;
        // Two parallel lists: the name at a position belongs to the bank number at the same
        // position.
        d.setBanken({QStringLiteral("Sparkasse")}, {1});
    }
    // Looks a control up by its object name, so renaming a widget in a dialog breaks these tests
    // at run time, not at compile time.
    template <class T>
    static T* c(QWidget& w, const char* name) { return control<T>(w, QString::fromLatin1(name)); }
    static void tippen(QLineEdit* e, const QString& text)
    {
        // QLineEdit::setText does not emit editingFinished. The signal is sent by hand, as leaving
        // the field would do, so that the dialog reformats the text and brings its totals up to
        // date.
        e->setText(text);
        emit e->editingFinished();
    }

    std::unique_ptr<Buchungsroutinen> routinen;
};

// ---- TManSollBDlg --------------------------------------------------------------

TEST_F(Zahlungsdialoge, PaymentKindsShowTheRowsOfTheSideAndAddUp)
{
    TManSollBDlg dlg(db());
    dlg.Haus = 2;
    dlg.Konto = 100100;
    // SetUp loaded the kinds of house 1. The two rows expected below, with heating second rather
    // than third, show that the dialog has switched to the kinds of house 2.
    dlg.NeuLaden = true;
    dlg.setHausKtoLabel(QStringLiteral("Haus 2, Konto 1001.00 Maier"));
    dlg.vorbereiten();
    dlg.show();
    EXPECT_TRUE(c<QLineEdit>(dlg, "Z1Edit")->isVisible());
    EXPECT_TRUE(c<QLineEdit>(dlg, "Z2Edit")->isVisible());
    for (const char* n : {"Z3Edit", "Z4Edit", "Z8Edit"})
        EXPECT_FALSE(c<QLineEdit>(dlg, n)->isVisible()) << n;
    EXPECT_EQ(c<QLabel>(dlg, "Z1Label")->text(), QStringLiteral("Miete"));
    EXPECT_EQ(c<QLabel>(dlg, "Z2Label")->text(), QStringLiteral("Heizung"));

    // German notation: the dot groups thousands and the comma starts the decimals, so this is
    // 1234.5 and comes back with two decimals. Adding 80 gives 1314.5.
    tippen(c<QLineEdit>(dlg, "Z1Edit"), QStringLiteral("1.234,5"));
    EXPECT_EQ(c<QLineEdit>(dlg, "Z1Edit")->text(), QStringLiteral("1.234,50"));
    tippen(c<QLineEdit>(dlg, "Z2Edit"), QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(dlg.Summe(), 1314.5);
    // The amounts are also kept in VZBetraege outside the dialog, where index 1 belongs to Z1Edit.
    EXPECT_DOUBLE_EQ(VZBetraege[1], 1234.5);
    EXPECT_EQ(c<QLabel>(dlg, "SollLabel")->text(), QStringLiteral("1.314,50 €"));
    bild(dlg, QStringLiteral("TManSollBDlg"));

    // The letter o in place of a zero: input that starts like a number must be refused as a whole,
    // not read as 8.
    tippen(c<QLineEdit>(dlg, "Z2Edit"), QStringLiteral("8o"));
    EXPECT_TRUE(messages.contains(QStringLiteral("Der eingegebene Zahlenwert ist ungültig. Bitte Eingabe berichtigen")));
}

TEST_F(Zahlungsdialoge, PaymentKindsRefuseZeroAndAWrongOnlineTotal)
{
    TManSollBDlg dlg(db());
    dlg.Haus = 1;
    dlg.Konto = 100100;
    dlg.vorbereiten();
    dlg.show();
    // Nothing was entered, so the total is zero; the message must come and the dialog must stay
    // open for correction.
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte einen Betrag eingeben.")));
    EXPECT_TRUE(dlg.isVisible());

    // Set after vorbereiten(), so the total is compared when OK is clicked. 500.00 + 229.99 is one
    // cent short of 730.00 and is refused; with 230.00 it matches and the dialog closes.
    dlg.OnlinePruefen = true;
    dlg.OnlineBetrag = 730.0;
    tippen(c<QLineEdit>(dlg, "Z1Edit"), QStringLiteral("500"));
    tippen(c<QLineEdit>(dlg, "Z2Edit"), QStringLiteral("229,99"));
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("730,00 €"))) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(dlg.isVisible());
    tippen(c<QLineEdit>(dlg, "Z2Edit"), QStringLiteral("230"));
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

TEST_F(Zahlungsdialoge, SettlementCreditOfATenantIsOneAmount)
{
    TManSollBDlg dlg(db());
    dlg.Haus = 1;
    dlg.Konto = 100100;
    dlg.setGuthabenSichtbar(true);
    dlg.setPanel1Sichtbar(true);
    dlg.vorbereiten();
    dlg.show();
    // click() is used because it toggles the box and emits clicked, as a user would; setChecked
    // would not emit clicked. The three rows shrink to a single amount, and the prefill button
    // goes with them.
    c<QCheckBox>(dlg, "GNCheckBox")->click();
    EXPECT_TRUE(c<QLineEdit>(dlg, "Z1Edit")->isVisible());
    EXPECT_EQ(c<QLabel>(dlg, "Z1Label")->text(), QStringLiteral("Betrag:"));
    EXPECT_FALSE(c<QLineEdit>(dlg, "Z2Edit")->isVisible());
    EXPECT_FALSE(c<QWidget>(dlg, "Panel1")->isVisible());
    EXPECT_FALSE(c<QPushButton>(dlg, "AktZBitBtn")->isVisible());
    // Switching back must restore both the rows and their labels, since Z1Label had been changed
    // to "Betrag:".
    c<QCheckBox>(dlg, "GNCheckBox")->click();
    EXPECT_TRUE(c<QLineEdit>(dlg, "Z3Edit")->isVisible());
    EXPECT_EQ(c<QLabel>(dlg, "Z1Label")->text(), QStringLiteral("Miete"));
}

TEST_F(Zahlungsdialoge, PrefillTakesTheRentStepBeginningThatDay)
{
    // ZPOS names the row to be filled: 1 goes to Z1Edit and 3 to Z3Edit. The rent has two steps,
    // 500 from January and 520 from April, the heating only one.
    db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) "
                                "values (1, 100100, 1, '2010-01-01', 500, '2010-04-01', 520)"));
    db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (1, 100100, 3, '2010-01-01', 80)"));
    db().commitRetaining();
    TManSollBDlg dlg(db());
    dlg.Haus = 1;
    dlg.Konto = 100100;
    // Exactly the first day of the second rent step, which is the edge of the rule: the new 520.00
    // counts already, not the 500.00 of the day before. With heating at 80.00 the total is 600.00.
    dlg.PrefillDatum = QDate(2010, 4, 1);
    dlg.vorbereiten();
    dlg.show();
    c<QPushButton>(dlg, "AktZBitBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Aktuelle Zahlungen wurden vorbelegt.")));
    EXPECT_EQ(c<QLineEdit>(dlg, "Z1Edit")->text(), QStringLiteral("520,00"));
    EXPECT_EQ(c<QLineEdit>(dlg, "Z3Edit")->text(), QStringLiteral("80,00"));
    EXPECT_DOUBLE_EQ(dlg.Summe(), 600.0);
}

TEST_F(Zahlungsdialoge, PaymentKindsAnswerTheBookingDialog)
{
    TManSollBDlg dlg(db());
    Zahlungsartenwerte v;
    v.Haus = 1;
    v.KNR = 100100;
    v.Kontotext = QStringLiteral("1001.00 Maier");
    // An amount handed in by the caller has to survive: 600.00 from here and 80.00 typed into
    // Z3Edit return as 680.00.
    v.VZBetraege[1] = 600.0;
    // zahlungsartenErfassen() runs the dialog modally and returns only when it closes. The timer
    // must therefore be queued first; it fires inside the dialog's event loop and enters the data
    // there.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(c<QPushButton>(dlg, "OKBtn")->text(), QStringLiteral("&Buchen"));
        tippen(c<QLineEdit>(dlg, "Z3Edit"), QStringLiteral("80"));
        c<QRadioButton>(dlg, "UezRadioButton")->setChecked(true);
        c<QPushButton>(dlg, "OKBtn")->click();
    });
    ASSERT_TRUE(dlg.zahlungsartenErfassen(v));
    EXPECT_DOUBLE_EQ(v.Summe, 680.0);
    EXPECT_DOUBLE_EQ(v.VZBetraege[3], 80.0);
    EXPECT_TRUE(v.Ueberzahlung);
}

// ---- TBASollEinzDlg -------------------------------------------------------------

TEST_F(Zahlungsdialoge, PrioritySplitOfAPaymentReceiptIsReturned)
{
    TBASollEinzDlg dlg(db());
    splitVorgabe(dlg);
    dlg.vorbereiten();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zahlung buchen"));
    EXPECT_EQ(c<QLabel>(dlg, "BleibtLabel")->text(), QStringLiteral("0,00 €"));
    EXPECT_TRUE(c<QLabel>(dlg, "UezLabel")->text().isEmpty());
    c<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(0);
    bild(dlg, QStringLiteral("TBASollEinzDlg_einzeln"));
    bool gesehen = false;
    // The click on PriorBitBtn blocks in the priority dialog, so the answer is queued before it. A
    // failed ASSERT leaves only the lambda, which is why gesehen is checked afterwards to prove
    // that the dialog really appeared.
    QTimer::singleShot(0, &dlg, [&] {
        auto* prior = qobject_cast<TZPriorDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(prior);
        gesehen = true;
        EXPECT_EQ(c<QLineEdit>(*prior, "NumberEdit1")->text(), QStringLiteral("730,00"));
        // 600.00 is handed out by priority: rent takes its full 500.00, service charges get the
        // remaining 100.00 of their 150.00, and heating gets nothing. 730.00 - 600.00 leaves
        // 130.00 open.
        c<QLineEdit>(*prior, "NumberEdit1")->setText(QStringLiteral("600"));
        bild(*prior, QStringLiteral("TZPriorDlg"));
        c<QPushButton>(*prior, "OKBtn")->click();
    });
    c<QPushButton>(dlg, "PriorBitBtn")->click();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(c<QLineEdit>(dlg, "Z2Edit")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(c<QLabel>(dlg, "BleibtLabel")->text(), QStringLiteral("130,00 €"));
    c<QPushButton>(dlg, "OKBtn")->click();
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(dlg.Seite(), 0);
    EXPECT_DOUBLE_EQ(dlg.Betraege[1], 500.0);
    EXPECT_DOUBLE_EQ(dlg.Betraege[2], 100.0);
    EXPECT_DOUBLE_EQ(dlg.Betraege[3], 0.0);
    // Zahlung is input and output: it went in as 730.00 and holds the amount actually paid once OK
    // is accepted.
    EXPECT_DOUBLE_EQ(dlg.Zahlung, 600.0);
    EXPECT_EQ(dlg.BuchText, QStringLiteral("Soll Miete März"));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Zahlungsdialoge, OverpaymentOfASplitItem)
{
    // Service charges stay at 150.00 in each case. 500 + 150 + 80 is exactly 730. 600 + 150 + 70
    // is 820, more than the item, yet refused because heating is 10.00 short: an overpayment is no
    // excuse for an underpaid kind. 520 + 150 + 80 is 750, so 20.00 are announced as overpaid
    // rent. A null meldung means that no message at all may appear.
    struct Fall {
        const char* name;
        const char* miete;
        const char* heizung;
        bool angenommen;
        const char* meldung;
    } faelle[] = {
        {"exact", "500", "80", true, nullptr},
        {"heating underpaid", "600", "70", false, "Betrag für Heizung muss mindestens gleich 80,00 € sein."},
        {"rent overpaid", "520", "80", true, "Die Überzahlung von 20,00 € wird wie folgt gebucht:\r\rMiete: 20,00 €\r\r"},
    };
    for (const Fall& f : faelle) {
        // The recorder is shared by all cases; without clearing it, a message from one case would
        // satisfy or spoil the check of the next.
        messages.messages.clear();
        TBASollEinzDlg dlg(db());
        splitVorgabe(dlg);
        dlg.vorbereiten();
        dlg.show();
        c<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(0);
        tippen(c<QLineEdit>(dlg, "Z1Edit"), QString::fromLatin1(f.miete));
        tippen(c<QLineEdit>(dlg, "Z3Edit"), QString::fromLatin1(f.heizung));
        c<QPushButton>(dlg, "OKBtn")->click();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, f.angenommen) << f.name;
        if (f.meldung)
            EXPECT_TRUE(messages.contains(QString::fromUtf8(f.meldung))) << f.name << ": " << messages.texts().join(u'|').toStdString();
        else
            EXPECT_TRUE(messages.messages.empty()) << f.name;
    }
    // Cancel on the confirmation leaves the dialog open.
    TBASollEinzDlg dlg(db());
    splitVorgabe(dlg);
    dlg.vorbereiten();
    dlg.show();
    c<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(0);
    tippen(c<QLineEdit>(dlg, "Z1Edit"), QStringLiteral("520"));
    EXPECT_EQ(c<QLabel>(dlg, "UezLabel")->text(), QStringLiteral("OP Überzahlung"));
    // Queues the answer to the next message. In the table above no answer was queued and the
    // overpayment went through, so the refusal here comes from this Cancel alone.
    messages.answers = {mrCancel};
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // A settlement credit or arrears is taken without asking.
    messages.messages.clear();
    // The same dialog still holds the 520.00 that was just cancelled. Only this flag changes, and
    // it takes effect although it is set after vorbereiten().
    dlg.IstGN = true;
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Zahlungsdialoge, StatementLineIsSplitByPriorityWhenItDiffers)
{
    TBASollEinzDlg dlg(db());
    splitVorgabe(dlg);
    dlg.Online = true;
    // The statement line carries 600.00 against an item of 730.00. vorbereiten() spreads it by
    // priority without any click, giving 500.00, 100.00 and 0.00, and the ways to choose another
    // split are hidden.
    dlg.OnlineBetrag = 600.0;
    dlg.OnlineAnzahl = 1;
    dlg.vorbereiten();
    dlg.show();
    EXPECT_FALSE(dlg.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isTabVisible(1));
    EXPECT_FALSE(c<QPushButton>(dlg, "PriorBitBtn")->isVisible());
    EXPECT_EQ(c<QLineEdit>(dlg, "Z2Edit")->text(), QStringLiteral("100,00"));
    c<QPushButton>(dlg, "OKBtn")->click();
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << messages.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(dlg.Betraege[3], 0.0);

    // A difference of 0.01 is not split, and the payment must still match.
    TBASollEinzDlg knapp(db());
    splitVorgabe(knapp);
    knapp.Online = true;
    knapp.OnlineBetrag = 730.01;
    knapp.OnlineAnzahl = 1;
    knapp.vorbereiten();
    knapp.show();
    EXPECT_EQ(c<QLineEdit>(knapp, "Z1Edit")->text(), QStringLiteral("500,00"));
    c<QPushButton>(knapp, "OKBtn")->click();
    EXPECT_NE(knapp.result(), int(QDialog::Accepted));
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Summe \"Zahlung\" muss gleich dem Online-Betrag von 730,01 € sein.")));
}

TEST_F(Zahlungsdialoge, VoucherNumberAndArrows)
{
    TBASollEinzDlg dlg(db());
    splitVorgabe(dlg);
    // Has to be set before vorbereiten(), which fills the voucher field from it; 0 is the lowest
    // number the arrows can reach.
    buchungswerte().LfdBelegNr = 0;
    dlg.vorbereiten();
    dlg.show();
    c<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(0);
    // The first argument picks the field (1 the voucher number, 2 the statement number), the
    // second the direction. Down from 0 stays at 0, then two steps up give 2.
    dlg.UpDownClick(1, -1);
    EXPECT_EQ(c<QLineEdit>(dlg, "EnterEdit1")->text(), QStringLiteral("0"));
    dlg.UpDownClick(1, 1);
    dlg.UpDownClick(1, 1);
    EXPECT_EQ(c<QLineEdit>(dlg, "EnterEdit1")->text(), QStringLiteral("2"));
    c<QLineEdit>(dlg, "EnterEdit1")->setText(QStringLiteral("A12"));
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Bel.-Nr. ist ungültig.")));
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    c<QLineEdit>(dlg, "EnterEdit1")->setText(QStringLiteral("12"));
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // An accepted number is stored as the running voucher number for the following bookings; the
    // refused "A12" before it closed nothing.
    EXPECT_EQ(buchungswerte().LfdBelegNr, 12);
}

TEST_F(Zahlungsdialoge, StatementNumberAndSheetPerBank)
{
    db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KONTO, KSTAND, KAUSZUGNR, KAUSZUGBLATT) "
                                "values (2, 0, 'Volksbank', '999', 0, 7, 2)"));
    db().commitRetaining();
    // Switched on before the dialog is prepared, so that it shows the statement fields with the
    // numbers of the chosen bank.
    buchungswerte().KAuszugNrAktiv = true;
    TBASollEinzDlg dlg(db());
    splitVorgabe(dlg);
    // Replaces the single bank set by splitVorgabe(); the test needs a second one to change to.
    dlg.setBanken({QStringLiteral("Sparkasse"), QStringLiteral("Volksbank")}, {1, 2});
    dlg.vorbereiten();
    dlg.show();
    c<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(0);
    EXPECT_EQ(c<QLineEdit>(dlg, "EnterEdit2")->text(), QStringLiteral("41"));
    EXPECT_EQ(c<QLineEdit>(dlg, "EnterEdit3")->text(), QStringLiteral("3"));
    // Leaving a bank keeps its numbers with it.
    dlg.UpDownClick(2, 1);
    // Changing the bank first writes the raised number (41 + 1 = 42) back to the bank being left,
    // then loads the 7 of the new one. In the other order the two banks would mix up their
    // numbers.
    c<QComboBox>(dlg, "BankCBox")->setCurrentIndex(1);
    EXPECT_EQ(value(QStringLiteral("select KAUSZUGNR from BANKEN where NR=1")).toInt(), 42);
    EXPECT_EQ(c<QLineEdit>(dlg, "EnterEdit2")->text(), QStringLiteral("7"));
    c<QLineEdit>(dlg, "EnterEdit3")->setText(QStringLiteral("x"));
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Blatt-Nr. ist ungültig.")));
    c<QLineEdit>(dlg, "EnterEdit3")->setText(QStringLiteral("4"));
    c<QPushButton>(dlg, "OKBtn")->click();
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.BankNr, 2);
    // Both values are those of the second bank, which is selected at OK: its stored statement
    // number 7 and the sheet 4 typed in place of its 2.
    EXPECT_EQ(buchungswerte().LfdKAuszugNr, 7);
    EXPECT_EQ(buchungswerte().LfdKAuszugBlatt, 4);
}

TEST_F(Zahlungsdialoge, SeveralItemsOffsetAndConversionPages)
{
    const int jan = posten(100100, 400.0, QDate(2010, 1, 1));
    const int feb = posten(100100, 300.0, QDate(2010, 2, 1));
    // March is booked to stay unselected: it makes the third row in the grids and shows that the
    // preselection stops before it.
    const int mar = posten(100100, 200.0, QDate(2010, 3, 1));
    {
        TBASollEinzDlg dlg(db());
        dlg.Haus = 1;
        dlg.Konto = 100100;
        dlg.Modus = 1;
        dlg.OPArt = 1;
        dlg.Zahlung = 300.0;
        dlg.OPBetrag = 300.0;
        dlg.BankNr = 1;
        // The item the user came from. Its row is already selected when the page opens, which is
        // why one selected row is expected before any click.
        dlg.AktBNR = feb;
        dlg.Offen = {0, 300.0};
        dlg.Betraege = dlg.Offen;
        dlg.setBanken({QStringLiteral("Sparkasse")}, {1});
        dlg.vorbereiten();
        dlg.show();
        auto* seiten = c<QTabWidget>(dlg, "PageControl1");
        seiten->setCurrentIndex(1);
        auto* grid = c<QTableWidget>(dlg, "cxGridBAsoEinzGrid1");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_FALSE(c<QCheckBox>(dlg, "AlleEigCheckBox")->isVisible()) << "a tenant account";
        EXPECT_EQ(seiten->tabText(1), QStringLiteral("Sollstellungen (3 OP)"));
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("400,00"));
        EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
        // Selecting a row adds it to the selection instead of replacing it: January's 400.00 joins
        // February's 300.00 for 700.00. The payment is still 300.00, so 400.00 remain.
        grid->selectRow(0);
        EXPECT_EQ(c<QLineEdit>(dlg, "NumberEdit2")->text(), QStringLiteral("700,00"));
        EXPECT_EQ(c<QLineEdit>(dlg, "NumberEdit3")->text(), QStringLiteral("400,00"));
        EXPECT_EQ(c<QLabel>(dlg, "Label9")->text(), QStringLiteral("Verbleiben:"));
        bild(dlg, QStringLiteral("TBASollEinzDlg_mehrere"));
        c<QPushButton>(dlg, "OKBtn")->click();
        ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(dlg.Seite(), 1);
        // The numbers come in row order, January first, although February was selected before it.
        // OPBetrag changes from the single item's 300.00 to the total of the selection.
        EXPECT_EQ(dlg.AuswahlBNR, (QList<int>{jan, feb}));
        EXPECT_DOUBLE_EQ(dlg.OPBetrag, 700.0);
    }
    // A credit of -500.00 offsets January and February (400.00 + 300.00 reach it).
    const int gutschrift = posten(100100, -500.0, QDate(2010, 4, 1), QStringLiteral("Guthaben"));
    {
        TBASollEinzDlg dlg(db());
        dlg.Haus = 1;
        dlg.Konto = 100100;
        // Modus decides the page: 1 pays, 2 offsets a credit against debit items, 3 converts
        // credits. Here the third page must open with its own title and button text.
        dlg.Modus = 2;
        dlg.OPArt = 1;
        dlg.Zahlung = -500.0;
        dlg.OPBetrag = -500.0;
        dlg.BankNr = 1;
        dlg.AktBNR = gutschrift;
        dlg.ItemText = QStringLiteral("Guthaben");
        dlg.setBanken({QStringLiteral("Sparkasse")}, {1});
        dlg.vorbereiten();
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Verrechnen"));
        EXPECT_EQ(c<QPushButton>(dlg, "OKBtn")->text(), QStringLiteral("&Verrechnen"));
        auto* grid = c<QTableWidget>(dlg, "cxGridBAsoEinzGrid2");
        // The credit itself is not listed, only the three debit items. Preselection goes on until
        // the credit is covered: 400.00 is less than 500.00, 400.00 + 300.00 is enough, so March
        // is left out and 200.00 remain open.
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 2);
        EXPECT_EQ(c<QLineEdit>(dlg, "NumberEdit5")->text(), QStringLiteral("700,00"));
        EXPECT_EQ(c<QLineEdit>(dlg, "NumberEdit6")->text(), QStringLiteral("200,00"));
        bild(dlg, QStringLiteral("TBASollEinzDlg_verrechnen"));
        c<QPushButton>(dlg, "OKBtn")->click();
        ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(dlg.Seite(), 2);
        EXPECT_EQ(dlg.AuswahlBNR, (QList<int>{jan, feb}));
        EXPECT_DOUBLE_EQ(dlg.Restbetrag, 200.0);
    }
    {
        TBASollEinzDlg dlg(db());
        dlg.Haus = 1;
        dlg.Konto = 100100;
        dlg.Modus = 3;
        dlg.OPArt = 1;
        dlg.Zahlung = -500.0;
        dlg.OPBetrag = -500.0;
        dlg.BankNr = 1;
        dlg.AktBNR = gutschrift;
        dlg.setBanken({QStringLiteral("Sparkasse")}, {1});
        dlg.vorbereiten();
        dlg.show();
        auto* grid = c<QTableWidget>(dlg, "cxGridBAsoEinzGrid3");
        // This page is the reverse of the offset page: it lists the one credit and none of the
        // debit items. Nothing is preselected, so OK without a click has to ask for a selection.
        ASSERT_EQ(grid->rowCount(), 1);
        c<QPushButton>(dlg, "OKBtn")->click();
        EXPECT_TRUE(messages.contains(QStringLiteral("Bitte mindestens ein Guthaben anklicken.")));
        grid->selectRow(0);
        EXPECT_EQ(c<QLineEdit>(dlg, "NumberEdit7")->text(), QStringLiteral("-500,00"));
        bild(dlg, QStringLiteral("TBASollEinzDlg_umwandeln"));
    }
    (void)mar;
}

TEST_F(Zahlungsdialoge, OwnerSeesTheItemsOfAllHisUnits)
{
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (7, 'Ernst')"));
    // The same account number exists in both houses and is tied to one owner by EIGNR 7. That link
    // lets the dialog find items outside house 1.
    for (int onr = 1; onr <= 2; ++onr) {
        konto(onr, 200100, QStringLiteral("Eigentümer Ernst"), 62);
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, 200100, 7)"), {{QStringLiteral("O"), onr}});
    }
    int hausgeld = 0;
    for (int onr = 1; onr <= 2; ++onr) {
        Buchungszeile z{.ONR = onr, .KSoll = 200100, .KHaben = 60100, .KlasseSoll = 62, .KlasseHaben = 15,
                        .Datum = QDate(2010, 3, onr), .WDatum = QDate(2010, 3, onr), .Betrag = 250.0,
                        .Text = QStringLiteral("Hausgeld März"), .Art = 7};
        const int bnr = routinen->InsertBuchung(z);
        // Only the item of house 1 is remembered, as the dialog is opened for that house.
        if (onr == 1)
            hausgeld = bnr;
    }
    db().commitRetaining();
    TBASollEinzDlg dlg(db());
    dlg.Haus = 1;
    dlg.Konto = 200100;
    dlg.Zahlung = 250.0;
    dlg.OPBetrag = 250.0;
    dlg.OPArt = 1;
    dlg.BankNr = 1;
    dlg.LastBank = 1;
    dlg.AktBNR = hausgeld;
    dlg.setBanken({QStringLiteral("Sparkasse")}, {1});
    dlg.vorbereiten();
    dlg.show();
    auto* alle = c<QCheckBox>(dlg, "AlleEigCheckBox");
    ASSERT_TRUE(alle->isVisible());
    // setChecked does not emit clicked, so the handler is called directly. With the box off just
    // the item of house 1 is listed, with it on both.
    alle->setChecked(false);
    dlg.AlleEigCheckBoxClick();
    EXPECT_EQ(c<QTableWidget>(dlg, "cxGridBAsoEinzGrid1")->rowCount(), 1);
    alle->setChecked(true);
    dlg.AlleEigCheckBoxClick();
    EXPECT_EQ(c<QTableWidget>(dlg, "cxGridBAsoEinzGrid1")->rowCount(), 2);
}

TEST_F(Zahlungsdialoge, OffsetWithoutDebitItemsSaysSo)
{
    // The only item of this tenant is a credit, so there is nothing to offset it against and the
    // grid stays empty.
    const int gutschrift = posten(100200, -50.0, QDate(2010, 4, 1), QStringLiteral("Guthaben"));
    TBASollEinzDlg dlg(db());
    dlg.Haus = 1;
    dlg.Konto = 100200;
    dlg.Modus = 2;
    dlg.Zahlung = -50.0;
    dlg.OPBetrag = -50.0;
    dlg.BankNr = 1;
    dlg.AktBNR = gutschrift;
    dlg.setBanken({QStringLiteral("Sparkasse")}, {1});
    dlg.vorbereiten();
    dlg.show();
    EXPECT_EQ(c<QTableWidget>(dlg, "cxGridBAsoEinzGrid2")->rowCount(), 0);
    // Stands for leaving the amount field; the message comes here already, and OK must still not
    // close the dialog.
    dlg.NumberEditExit();
    EXPECT_TRUE(messages.contains(QStringLiteral("Es gibt keine Sollstellungen (OP) die verrechnet werden können.")));
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
}

TEST_F(Zahlungsdialoge, PaymentReceiptAnswersTheBookingDialog)
{
    TBASollEinzDlg dlg(db());
    Zahlungswerte w;
    w.Haus = 1;
    w.KNR = 100100;
    w.Modus = 1;
    w.Funktion = 1;
    w.OPBetrag = 730.0;
    w.Zahlung = 730.0;
    w.Text = QStringLiteral("Soll Miete März");
    w.Banken = {QStringLiteral("Sparkasse")};
    w.BankNummern = {1};
    // A position in Banken and BankNummern, not a bank number: entry 0 is bank 1. The answer gives
    // the position again and adds that bank's account, 1800.
    w.BankItem = 0;
    w.VZBetraege = {0, 500.0, 150.0, 80.0};
    w.OPTeilBetrag = w.VZBetraege;
    // zahlungErfassen() blocks until the dialog closes, so the input is queued ahead of it. The
    // text is changed on the way to show that the edited text, not the one handed in, is returned.
    QTimer::singleShot(0, &dlg, [&] {
        c<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(0);
        c<QLineEdit>(dlg, "BuTextEnterEdit")->setText(QStringLiteral("Miete März Maier"));
        c<QPushButton>(dlg, "OKBtn")->click();
    });
    ASSERT_TRUE(dlg.zahlungErfassen(w));
    EXPECT_EQ(w.Seite, 0);
    EXPECT_DOUBLE_EQ(w.ZahlungGesamt, 730.0);
    EXPECT_DOUBLE_EQ(w.VZBetraege[2], 150.0);
    EXPECT_EQ(w.Text, QStringLiteral("Miete März Maier"));
    EXPECT_EQ(w.BankItemGewaehlt, 0);
    EXPECT_EQ(w.BankKontoGewaehlt, 1800);
}

// The booking dialog with the registered dialogs: a split item of 730.00 paid
// with 600.00 spread by priority.
TEST_F(Zahlungsdialoge, BookingDialogPaysASplitItemThroughThePaymentReceipt)
{
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=1 where ONR=1"));
    Sollstellung soll;
    soll.ONR = 1;
    soll.KNR = 100100;
    soll.Datum = QDate(2010, 3, 1);
    soll.Total = 730.0;
    soll.Text = QStringLiteral("Soll Miete März");
    // Uses the kinds loaded by SetUp, so each position in Betraege meets its kind: 500.00 rent,
    // 150.00 service charges and 80.00 heating, together the Total of 730.00.
    soll.VZArten = Vars->VZAktiv;
    soll.Betraege = {0, 500.0, 150.0, 80.0};
    const int split = routinen->SollstellungBuchen(soll);
    db().commitRetaining();
    // Makes the payment dialogs available to the booking dialog, which reaches them through a
    // registry and not directly.
    registerZahlungsdialoge();
    // Takes the registered dialogs out again in its destructor. A failed ASSERT returns from the
    // test at once, and a plain call at the end would then be skipped and leave them to later
    // tests.
    struct Weg {
        ~Weg()
        {
            for (const char* n : {"TManSollBDlg", "TBASollEinzDlg", "TOnlSplitEdDlg"})
                Begleitdialoge::instance().remove(QLatin1String(n));
        }
    } weg;
    Vars->AktONR = 1;
    Vars->AnzHaeuser = 1;
    TBuchenDlg buchen(*dm, *dm2);
    buchen.Z.SollstModus = true;
    buchen.prepare();
    buchen.show();
    QApplication::processEvents();
    auto* zeit = c<QComboBox>(buchen, "ZeitCBox");
    // The last entry of the period list is chosen and the open items are then loaded by hand. The
    // split item counts as one entry, not as three.
    zeit->setCurrentIndex(zeit->count() - 1);
    buchen.OffeneSollstellungenLaden();
    ASSERT_EQ(buchen.opListe().size(), 1);
    c<QLineEdit>(buchen, "DatumMaskEdit")->setText(QStringLiteral("05.03.2010"));
    c<QTableView>(buchen, "SollBuGrid")->selectRow(0);
    bool gezeigt = false;
    // Two modal dialogs are nested here. This timer fires inside the payment receipt; before it
    // opens the priority dialog it queues a second timer to answer that one. The click on
    // PriorBitBtn returns only when the inner dialog is closed, so the OK after it already sees
    // the new split.
    QTimer::singleShot(0, &buchen, [&] {
        auto* zahlung = qobject_cast<TBASollEinzDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(zahlung);
        gezeigt = true;
        c<QTabWidget>(*zahlung, "PageControl1")->setCurrentIndex(0);
        QTimer::singleShot(0, zahlung, [] {
            auto* prior = qobject_cast<TZPriorDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(prior);
            c<QLineEdit>(*prior, "NumberEdit1")->setText(QStringLiteral("600"));
            c<QPushButton>(*prior, "OKBtn")->click();
        });
        c<QPushButton>(*zahlung, "PriorBitBtn")->click();
        c<QPushButton>(*zahlung, "OKBtn")->click();
    });
    c<QPushButton>(buchen, "ManuellBitBtn")->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(messages.messages.empty()) << messages.texts().join(u'|').toStdString();
    // 730.00 - 600.00 leaves 130.00 on the split item, and its lines must agree: rent is paid,
    // service charges keep 150.00 - 100.00 = 50.00, heating keeps its 80.00, and 50.00 + 80.00 is
    // 130.00 again.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=:B"), {{QStringLiteral("B"), split}}).toDouble(), 130.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where SPLITNR=:B and KHABEN=60010"), {{QStringLiteral("B"), split}}).toDouble(),
                     50.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where SPLITNR=:B and KHABEN=60020"), {{QStringLiteral("B"), split}}).toDouble(),
                     80.0);
}

// ---- TOnlSplitEdDlg and TFragUEZSplitDlg -----------------------------------------

class SplitzeilenDlg : public Zahlungsdialoge {
protected:
    // One line of a split booking of 100.00, of which 60.00 are already spread. A new line starts
    // at 0.00; an existing one holds 20.00 that are part of those 60.00, so the dialog must take
    // them out before adding a changed amount.
    Splitzeile zeile(bool neu)
    {
        Splitzeile z;
        z.Neu = neu;
        z.Gesamt = 100.0;
        z.Bisher = 60.0;
        z.Verbleiben = 40.0;
        z.Betrag = neu ? 0.0 : 20.0;
        z.Haus = 1;
        z.HausEintrag = 1;
        z.BankNr = 1;
        z.Gegenkonto = 1800;
        z.Auswahlart = 4;
        z.Text = QStringLiteral("Aufteilung");
        z.Texte = {QStringLiteral("Aufteilung")};
        z.MwstListe = {QStringLiteral("0,00"), QStringLiteral("19,00")};
        return z;
    }
    // The account picker answers with this account.
    void picker(int knr, int rlpos = -1)
    {
        // Registering again replaces the earlier answer, so a test can change the account between
        // clicks. The values are captured by copy because the function runs long after picker()
        // has returned; true means that an account was chosen.
        WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [knr, rlpos](QVariantMap& f) {
            f.insert(QStringLiteral("AktKNR"), knr);
            f.insert(QStringLiteral("KontoNrStr"), QString::number(knr));
            f.insert(QStringLiteral("KontoBez"), QStringLiteral("Konto %1").arg(knr));
            f.insert(QStringLiteral("KontoKlasse"), 1);
            // 1 marks a reserve account in these tests, the default -1 an ordinary one.
            f.insert(QStringLiteral("RLPos"), rlpos);
            // Matches the entry "19,00" in the MwstListe of zeile(), which the dialog is then
            // expected to select.
            f.insert(QStringLiteral("UstVor"), 19.0);
            f.insert(QStringLiteral("Buchungstexte"), QStringList{QStringLiteral("Eigener Text")});
            return true;
        });
    }
};

TEST_F(SplitzeilenDlg, TotalsFollowTheAmount)
{
    TOnlSplitEdDlg dlg(db());
    dlg.setzen(zeile(true));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Neue Splitbuchung"));
    // New line: 60.00 + 30.00 = 90.00 spread, 10.00 left of 100.00.
    tippen(c<QLineEdit>(dlg, "BetragNumberEdit"), QStringLiteral("30"));
    EXPECT_EQ(c<QLineEdit>(dlg, "NumberEditSumSplit")->text(), QStringLiteral("90,00"));
    EXPECT_EQ(c<QLineEdit>(dlg, "NumberEditVerbleiben")->text(), QStringLiteral("10,00"));
    bild(dlg, QStringLiteral("TOnlSplitEdDlg"));

    TOnlSplitEdDlg edit(db());
    edit.setzen(zeile(false));
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("Splitbuchung bearbeiten"));
    // Existing line: the old 20.00 is replaced, not added to, so 60.00 - 20.00 + 25.00 = 65.00.
    tippen(c<QLineEdit>(edit, "BetragNumberEdit"), QStringLiteral("25"));
    EXPECT_EQ(c<QLineEdit>(edit, "NumberEditSumSplit")->text(), QStringLiteral("65,00"));

    EXPECT_TRUE(c<QComboBox>(edit, "HausListCBox")->isEnabled());
    Splitzeile mieter = zeile(true);
    // The selection kind decides whether the house may be changed: 4 leaves the list open, 10
    // locks it. The same dialog is filled a second time, so setzen() has to set the state anew.
    mieter.Auswahlart = 10;
    edit.setzen(mieter);
    EXPECT_FALSE(c<QComboBox>(edit, "HausListCBox")->isEnabled());

    c<QLineEdit>(edit, "BelNrEdit")->setText(QStringLiteral("1"));
    // From 1 down to 0, and the second step stays there: the voucher number does not become
    // negative.
    edit.UpDownClick(-1);
    edit.UpDownClick(-1);
    EXPECT_EQ(c<QLineEdit>(edit, "BelNrEdit")->text(), QStringLiteral("0"));
}

TEST_F(SplitzeilenDlg, AccountChecks)
{
    TOnlSplitEdDlg dlg(db());
    dlg.setzen(zeile(true));
    dlg.show();
    // A reserve account is refused and leaves the line as it was.
    picker(4900, 1);
    c<QPushButton>(dlg, "KtoAusBitBtn")->click();
    EXPECT_TRUE(messages.contains(Splitzeilenregeln::kRuecklagenkonto));
    EXPECT_TRUE(c<QLineEdit>(dlg, "KtoMaskEdit")->text().isEmpty());
    // A negative amount on an expense account passes.
    picker(4000);
    c<QPushButton>(dlg, "KtoAusBitBtn")->click();
    // The answer of the picker fills more than the account: its own texts go to the top of the
    // text list and its tax rate is selected.
    EXPECT_EQ(c<QLineEdit>(dlg, "KtoMaskEdit")->text(), QStringLiteral("4000"));
    EXPECT_EQ(c<QComboBox>(dlg, "BTextCBox")->itemText(0), QStringLiteral("Eigener Text"));
    EXPECT_EQ(c<QComboBox>(dlg, "BMwstCBox")->currentText(), QStringLiteral("19,00"));
    c<QLineEdit>(dlg, "BetragNumberEdit")->setText(QStringLiteral("-5"));
    c<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << messages.texts().join(u'|').toStdString();

    // The counter account: refused on a line opened with the booking house, even
    // after another house was chosen; the house change clears the account.
    TOnlSplitEdDlg neu(db());
    neu.setzen(zeile(true));
    neu.show();
    auto* haus = c<QComboBox>(neu, "HausListCBox");
    ASSERT_GE(haus->count(), 2);
    picker(1800);
    c<QPushButton>(neu, "KtoAusBitBtn")->click();
    // An account belongs to a house, so changing the house empties the field and the account has
    // to be picked again. The second pick gives 1800 once more, now under house 2.
    haus->setCurrentIndex(haus->findData(2));
    EXPECT_TRUE(c<QLineEdit>(neu, "KtoMaskEdit")->text().isEmpty());
    EXPECT_EQ(c<QLabel>(neu, "KBezLabel")->text(), QStringLiteral("Bitte ein Konto auswählen."));
    c<QPushButton>(neu, "KtoAusBitBtn")->click();
    c<QLineEdit>(neu, "BetragNumberEdit")->setText(QStringLiteral("10"));
    // Clears the messages of the earlier dialog, so that the one found next comes from this OK.
    messages.messages.clear();
    c<QPushButton>(neu, "OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("das Gegenkonto der Splitbuchung")));
    EXPECT_NE(neu.result(), int(QDialog::Accepted));

    Splitzeile andere = zeile(true);
    // Only Haus changes while HausEintrag stays 1. The line is thus opened for a house other than
    // the booking house, and the same account 1800 is accepted there.
    andere.Haus = 2;
    TOnlSplitEdDlg anders(db());
    anders.setzen(andere);
    c<QPushButton>(anders, "KtoAusBitBtn")->click();
    c<QLineEdit>(anders, "BetragNumberEdit")->setText(QStringLiteral("10"));
    c<QPushButton>(anders, "OKBtn")->click();
    EXPECT_EQ(anders.result(), int(QDialog::Accepted));
}

TEST_F(Zahlungsdialoge, OverpaymentQuestion)
{
    TFragUEZSplitDlg dlg;
    // The overpayment comes in as a negative amount and is shown without its sign. The first kind
    // is chosen from the start, so gewaehlt() gives 0 before any click.
    dlg.setzen(-12.5, {QStringLiteral("Miete"), QStringLiteral("Heizung")});
    dlg.show();
    EXPECT_EQ(c<QLabel>(dlg, "BetragLabel")->text(), QStringLiteral("12,50 €"));
    EXPECT_EQ(dlg.gewaehlt(), 0);
    bild(dlg, QStringLiteral("TFragUEZSplitDlg"));
}

}
}
