#include "accounting/BuchenZustand.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/ui/Zahlungsarteneingabe.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/AccountingRegistrierung.h"
#include "accounting/tests/Hauptfenster.h"
#include "accounting/tests/Zahlungsartenattrappe.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TBuSuchDlg.h"
#include "accounting/ui/TBuchhaltungForm.h"
#include "accounting/ui/TSplitZeigForm.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/PageRegistry.h"
#include "core/ui/TNumberEdit.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TMain.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace domv;
using test::bild;
using test::control;
using test::ZahlungsartenAttrappe;

namespace {

class BuchungAendernDlgTest : public test::AccountingTest {
protected:
    std::unique_ptr<QTimer> warten;

    void SetUp() override
    {
        AccountingTest::SetUp();
        QFile::remove(TVarsRoutines::BuchLetzt20IniFileName());
        buchungswerte() = Buchungswerte{};
        musterhaus();
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        Vars->AnzHaeuser = 1;
        Vars->AlleObjekte = true;
        KtoAuswDlg = new TKtoAuswDlg(*dm2);
    }
    void TearDown() override
    {
        warten.reset();
        delete BuchenDlg;
        BuchenDlg = nullptr;
        delete KtoAuswDlg;
        KtoAuswDlg = nullptr;
        buchungswerte() = Buchungswerte{};
        AccountingTest::TearDown();
    }
    // Runs schritt on the booking dialog once it is shown modally.
    void wennOffen(std::function<void(TBuchenDlg&)> schritt)
    {
        warten = std::make_unique<QTimer>();
        warten->setInterval(20);
        QObject::connect(warten.get(), &QTimer::timeout, [this, schritt] {
            if (!BuchenDlg || !BuchenDlg->isVisible())
                return;
            warten->stop();
            schritt(*BuchenDlg);
        });
        warten->start();
    }
    // A tenant's debit position of 100.00 with the open amount given.
    int sollstellung(double offen)
    {
        const int bnr = buchung(1, 100100, 1, 60000, 100.0, QDate(2024, 3, 1), QStringLiteral("Miete März"));
        db().execute(QStringLiteral("update BUCHUNG set OPNR=BNR, OPBETRAG=:O where BNR=:B"),
                     {{QStringLiteral("O"), offen}, {QStringLiteral("B"), bnr}});
        db().commitRetaining();
        return bnr;
    }
};

TEST_F(BuchungAendernDlgTest, APartlyPaidDebitOpensWithItsHintAndLockedAmount)
{
    const int item = sollstellung(40.0);
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    bool gesehen = false;
    wennOffen([&](TBuchenDlg& d) {
        gesehen = true;
        EXPECT_EQ(d.size(), QSize(660, 536));
        EXPECT_EQ(control<QGroupBox>(d, QStringLiteral("BuchGroupBox"))->title(), QStringLiteral("Sollstellung ändern:"));
        EXPECT_EQ(control<QPushButton>(d, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Speichern"));
        auto* hinweis = control<QLabel>(d, QStringLiteral("LabelOPZahl"));
        EXPECT_TRUE(hinweis->isVisible());
        EXPECT_TRUE(hinweis->text().startsWith(QStringLiteral("Hinweis: Dieser Sollstellung wurde bereits zum Teil gebucht.")));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("OPBetragLabel"))->text(), QStringLiteral("OP-Betrag: 40,00 €"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("BezahltLabel"))->text(), QStringLiteral("Soll: 100,00   Bezahlt: 60,00 "));
        EXPECT_TRUE(control<TNumberEdit>(d, QStringLiteral("BetragNumberEdit"))->isReadOnly());
        EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("KtoSAuswBitBtn"))->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("KtoSMaskEdit"))->isReadOnly());
        EXPECT_FALSE(control<QTabBar>(d, QStringLiteral("TabSet1"))->isVisible());
        bild(d, QStringLiteral("buchung_aendern"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(BuchenDlg->BuchungBearbeiten(item), -1);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(BuchenDlg->Z.Aenderungsmodus);

    // The voucher spin of the open-items page: 0 becomes 1.
    auto* sBelNr = control<QLineEdit>(*BuchenDlg, QStringLiteral("OPBelegNrEdit"));
    sBelNr->setText(QStringLiteral("1"));
    BuchenDlg->UpDownSBelNrChangingEx(false);
    EXPECT_EQ(sBelNr->text(), QStringLiteral("1"));
    BuchenDlg->UpDownSBelNrChangingEx(true);
    EXPECT_EQ(sBelNr->text(), QStringLiteral("2"));

    // Back to new entries: the full window and its caption.
    BuchenDlg->NeueBuchungModus(0);
    EXPECT_EQ(BuchenDlg->size(), QSize(998, 728));
    EXPECT_EQ(control<QPushButton>(*BuchenDlg, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Buchen"));
    EXPECT_EQ(control<QGroupBox>(*BuchenDlg, QStringLiteral("BuchGroupBox"))->title(), QStringLiteral("Neue Buchung erfassen:"));
}

TEST_F(BuchungAendernDlgTest, ARefusedPostingShowsWhyAndAnEmptyTextKeepsTheDialogOpen)
{
    const int eb = buchung(1, 1800, 0, 98000, 10.0, QDate(2024, 1, 1), QStringLiteral("EB-Wert"));
    db().commitRetaining();
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    // A bank held for the open-items page is given free, not only forgotten.
    ASSERT_TRUE(BuchenDlg->BankSperren(1));
    BuchenDlg->Z.GesperrteBankNr = 1;
    ASSERT_EQ(value(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 1);
    EXPECT_EQ(BuchenDlg->BuchungBearbeiten(eb), -1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 0);
    EXPECT_EQ(BuchenDlg->Z.GesperrteBankNr, -1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Anfangsbestand/Saldovortrag darf nicht geändert werden.")));
    // A member of a collective opens the collective's viewer instead.
    const int mitglied = buchung(1, 1800, 1, 100100, 10.0, QDate(2024, 1, 5), QStringLiteral("LEV"));
    db().execute(QStringLiteral("update BUCHUNG set LBNR=42 where BNR=%1").arg(mitglied));
    int gezeigt = -1;
    BuchenDlg->sammlerZeigen = [&](int lbnr) { gezeigt = lbnr; };
    EXPECT_EQ(BuchenDlg->BuchungBearbeiten(mitglied), -1);
    EXPECT_EQ(gezeigt, 42);

    const int item = sollstellung(100.0);
    int versuche = 0;
    wennOffen([&](TBuchenDlg& d) {
        auto* text = control<QComboBox>(d, QStringLiteral("BTextCBox"));
        EXPECT_EQ(text->currentText(), QStringLiteral("Miete März"));
        EXPECT_FALSE(control<TNumberEdit>(d, QStringLiteral("BetragNumberEdit"))->isReadOnly());
        EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("KtoSAuswBitBtn"))->isEnabled());
        EXPECT_FALSE(control<QLabel>(d, QStringLiteral("LabelOPZahl"))->isVisible());
        text->setEditText(QString());
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        ++versuche;
        EXPECT_TRUE(d.isVisible());
        text->setEditText(QStringLiteral("Miete März korrigiert"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(BuchenDlg->BuchungBearbeiten(item), item);
    EXPECT_EQ(versuche, 1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte geben Sie einen Buchungstext ein.")));
    EXPECT_EQ(value(QStringLiteral("select TEXT from BUCHUNG where BNR=%1").arg(item)).toString(), QStringLiteral("Miete März korrigiert"));
}

TEST_F(BuchungAendernDlgTest, AnIncomeOnTheBankShowsItsCreditAccountAndTheBank)
{
    const int bnr = buchung(1, 1800, 1, 5000, 55.0, QDate(2024, 4, 2), QStringLiteral("Waschmaschine"));
    db().execute(QStringLiteral("update BUCHUNG set MWST=12.34 where BNR=%1").arg(bnr));
    db().commitRetaining();
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    bool gesehen = false;
    wennOffen([&](TBuchenDlg& d) {
        gesehen = true;
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("KtoSMaskEdit"))->text(), BuchenRegeln::KontoNrText(5000));
        EXPECT_TRUE(control<QRadioButton>(d, QStringLiteral("EinRButton"))->isChecked());
        EXPECT_TRUE(control<QComboBox>(d, QStringLiteral("BankCBox"))->currentText().contains(QStringLiteral("Sparkasse")));
        // A rate that matches no slot leaves the first.
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("BMwstCBox"))->currentIndex(), 0);
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(BuchenDlg->BuchungBearbeiten(bnr), -1);
    EXPECT_TRUE(gesehen);
}

TEST_F(BuchungAendernDlgTest, TheQuestionMarkChangesOnlyTheOpenKindsOfASplitDebit)
{
    // Rent 500.00 and advance payment 100.00 on 60010, paid 300.00 and 100.00.
    int item = 0;
    {
        Buchungsroutinen r(db(), *Vars);
        Vars->LoadVZArten(1, db());
        Vars->CopyVZArrays(100100);
        Sollstellung s{.ONR = 1, .KNR = 100100, .Datum = QDate(2024, 3, 1), .Total = 600.0, .Text = QStringLiteral("Miete"),
                       .VZArten = Vars->VZAktiv};
        s.VZArten.Belegt[2] = true;
        s.VZArten.Konto[2] = 60010;
        s.Betraege[1] = 500.0;
        s.Betraege[2] = 100.0;
        item = r.SollstellungBuchen(s);
        BuchenZustand z;
        OffenePosten op(db(), *Vars, r, z, buchungswerte());
        const auto p = op.direkt(item);
        ASSERT_TRUE(p);
        op.LoadOPSplit(p->SPLITNR, buchungswerte().Split.VZBetraege);
        buchungswerte().Split.VZBetraege = {0, 300.0, 100.0};
        int konto = 1800, zaehler = 0;
        UnitOfWork uow(db());
        op.OPZahlungBuchen(*p, 1, konto, QDate(2024, 3, 10), 400.0, QStringLiteral("Zahlung"), 1, zaehler, 2);
        uow.commit();
    }
    Begleitdialoge::instance().add(QStringLiteral("TManSollBDlg"), [](QWidget* p) { return new ZahlungsartenAttrappe(p); });
    ZahlungsartenAttrappe::skript = [](Zahlungsartenwerte& w) {
        w.VZBetraege[1] = 150.0;
        return true;
    };
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    wennOffen([](TBuchenDlg& d) {
        auto* betrag = control<TNumberEdit>(d, QStringLiteral("BetragNumberEdit"));
        EXPECT_EQ(betrag->text(), QStringLiteral("600,00"));
        EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("SplitBetragSButton"))->isVisible());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("KtoHBezLabel"))->text(), QStringLiteral("Miete + Nebenkosten siehe \"?\""));
        control<QPushButton>(d, QStringLiteral("SplitBetragSButton"))->click();
        const Zahlungsartenwerte& w = ZahlungsartenAttrappe::gesehen;
        EXPECT_EQ(w.Titel, QStringLiteral("Sollstellung enthält noch folgende nicht bezahlte Beträge (OP):"));
        EXPECT_EQ(w.BetragLabel, QStringLiteral("OP:"));
        EXPECT_DOUBLE_EQ(w.VZBetraege[1], 200.0);
        EXPECT_TRUE(w.Frei[1]);
        EXPECT_FALSE(w.Frei[2]);
        EXPECT_EQ(betrag->text(), QStringLiteral("550,00"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("OPBetragLabel"))->text(), QStringLiteral("OP-Betrag: 150,00 €"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(BuchenDlg->BuchungBearbeiten(item), item);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SPLITBUCH where BNR=%1").arg(item)).toDouble(), 550.0);
    Begleitdialoge::instance().remove(QStringLiteral("TManSollBDlg"));
    ZahlungsartenAttrappe::skript = nullptr;
}

TEST_F(BuchungAendernDlgTest, TheDeleteCommandAsksAndTheLastBookingsHandTheRowToTheReopenLoop)
{
    const int bnr = buchung(1, 4000, 1, 1800, 15.0, QDate(2024, 5, 2), QStringLiteral("Porto"));
    db().commitRetaining();
    TU2_DM u2(db());
    U2_DM = &u2;
    registerAccounting(nullptr);
    CommandCall call;
    call.buchungNr = bnr;
    messages.answers = {mrNo};
    CommandRegistry::instance().run(QStringLiteral("BuchAnsichtBuchungLoeschenClick"), QStringLiteral("Buchung löschen"), call);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BNR=%1").arg(bnr)).toInt(), 1);
    messages.answers = {mrYes};
    CommandRegistry::instance().run(QStringLiteral("BuchAnsichtBuchungLoeschenClick"), QStringLiteral("Buchung löschen"), call);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BNR=%1").arg(bnr)).toInt(), 0);
    EXPECT_TRUE(call.geaendert);

    // "Buchung ändern" in the dialog's list closes it with the marker for the main window.
    const int zweite = buchung(1, 4000, 1, 1800, 25.0, QDate(2024, 5, 3), QStringLiteral("Papier"));
    db().commitRetaining();
    TVars::SaveBuchLetzt20(TVarsRoutines::BuchLetzt20IniFileName(), 1, {zweite});
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    BuchenDlg->prepare();
    BuchenDlg->show();
    QApplication::processEvents();
    auto* liste = control<QTableView>(*BuchenDlg, QStringLiteral("Akt20Grid"));
    ASSERT_EQ(liste->model()->rowCount(), 1);
    BuchenDlg->MenuItemBuchEdClick();
    EXPECT_EQ(Vars->AktionsCode, 8888);
    EXPECT_EQ(BuchenDlg->Z.LetzteBNR, zweite);
    EXPECT_FALSE(BuchenDlg->isVisible());
    Vars->AktionsCode = 0;

    delete WDatumDlg;
    test::accountingRegistrierungEntfernen();
    U2_DM = nullptr;
}

TEST_F(BuchungAendernDlgTest, TheSplitViewerChangesOnePartWithDateAndBankLocked)
{
    const int teil = buchung(1, 4000, 1, 1800, 80.0, QDate(2024, 5, 2), QStringLiteral("Hausmeister Mai"));
    db().execute(QStringLiteral("update BUCHUNG set ARTOP=BNR, BANKNRHABEN=1 where BNR=%1").arg(teil));
    db().commitRetaining();
    TSplitZeigForm form(db());
    form.SplitBNR = teil;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("AnzahlLabel"))->text(), QStringLiteral("Anzahl: 1"));
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("SummeLabel"))->text(), QStringLiteral("80,00 €"));
    bild(form, QStringLiteral("split_anzeigen"));
    wennOffen([](TBuchenDlg& d) {
        EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("DatumBuchEdit"))->isEnabled());
        EXPECT_FALSE(control<QComboBox>(d, QStringLiteral("BankCBox"))->isEnabled());
        control<QComboBox>(d, QStringLiteral("BTextCBox"))->setEditText(QStringLiteral("Hausmeister Juni"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(form, QStringLiteral("EditButton"))->click();
    EXPECT_FALSE(BuchenDlg);
    EXPECT_EQ(control<QTableWidget>(form, QStringLiteral("cxGrid1"))->item(0, 5)->text(), QStringLiteral("Hausmeister Juni"));
    EXPECT_TRUE(form.DeleteSplitParts());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BNR=%1").arg(teil)).toInt(), 0);
}

TEST_F(BuchungAendernDlgTest, TheSearchGoesToTheFirstHitWithoutASelection)
{
    const int erste = buchung(1, 4000, 1, 1800, 20.0, QDate(2024, 5, 2), QStringLiteral("Strom Mai"));
    buchung(1, 4000, 1, 1800, 30.0, QDate(2024, 6, 2), QStringLiteral("Strom Juni"));
    buchung(1, 4000, 1, 1800, 40.0, QDate(2024, 6, 3), QStringLiteral("Wasser"));
    db().commitRetaining();
    Dataset liste(db(), QStringLiteral("Liste"),
                  QStringLiteral("select BNR, DATUM as Datum, BETRAG as Betrag, KSTRSOLL as GKontoSTR, BELEGNR as BelegNR, "
                                 "TEXT as Text from BUCHUNG order by BNR"));
    liste.open();
    TBuSuchDlg dlg(liste, QStringLiteral("Konto"), QString(), false);
    dlg.show();
    QApplication::processEvents();
    auto* grid = control<QTableWidget>(dlg, QStringLiteral("TrefferGrid"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_TRUE(messages.contains(QStringLiteral("Keine Buchungen mit den angegebenen Suchkriterien im Zeitraum gefunden.")));
    EXPECT_TRUE(dlg.isVisible());
    control<QPushButton>(dlg, QStringLiteral("SuchenBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte geben Sie mindestens ein Suchkriterium ein.")));
    control<QLineEdit>(dlg, QStringLiteral("TextEdit"))->setText(QStringLiteral("strom"));
    control<QPushButton>(dlg, QStringLiteral("SuchenBtn"))->click();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 6)->text(), QStringLiteral("30,00 €"));
    bild(dlg, QStringLiteral("buchung_suchen"));
    control<QPushButton>(dlg, QStringLiteral("GeheZuBtn"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GefundeneBNR, erste);
}

// As a new user would: a double click on a booking of the accounting page,
// another text, "&Speichern"; the list shows it.
TEST_F(BuchungAendernDlgTest, ADoubleClickInTheBookingViewChangesTheText)
{
    const int bnr = buchung(1, 4000, 1, 1800, 250, QDate::currentDate().addDays(-3), QStringLiteral("Hausmeister März"));
    db().commitRetaining();
    TU2_DM u2(db());
    U2_DM = &u2;
    registerAccounting(nullptr);
    {
        auto haupt = test::gestartetesHauptfenster();
        auto* page = test::buchhaltungsseiteOeffnen(*haupt);
        ASSERT_TRUE(page);
        control<QComboBox>(*page, QStringLiteral("BuchAnsichtComboBox"))->setCurrentIndex(1);
        control<QComboBox>(*page, QStringLiteral("AnzTageBuchCBox"))->setCurrentIndex(1);
        auto* grid = control<QTableView>(*page, QStringLiteral("AktBuchDBGrid"));
        ASSERT_EQ(grid->model()->rowCount(), 1);
        const int spalte = page->liste().fieldIndex(QStringLiteral("TEXT"));
        const QRect zelle = grid->visualRect(grid->model()->index(0, spalte));
        wennOffen([](TBuchenDlg& d) {
            EXPECT_EQ(control<QGroupBox>(d, QStringLiteral("BuchGroupBox"))->title(), QStringLiteral("Buchung ändern:"));
            control<QComboBox>(d, QStringLiteral("BTextCBox"))->setEditText(QStringLiteral("Hausmeister April"));
            QTest::mouseClick(control<QPushButton>(d, QStringLiteral("OKBtn")), Qt::LeftButton);
        });
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
        QApplication::processEvents();
        EXPECT_FALSE(BuchenDlg);
        EXPECT_EQ(value(QStringLiteral("select TEXT from BUCHUNG where BNR=%1").arg(bnr)).toString(), QStringLiteral("Hausmeister April"));
        ASSERT_EQ(page->liste().recordCount(), 1);
        EXPECT_EQ(page->liste().value(0, QStringLiteral("TEXT")).toString(), QStringLiteral("Hausmeister April"));
        EXPECT_EQ(grid->model()->index(0, spalte).data().toString(), QStringLiteral("Hausmeister April"));
    }
    delete WDatumDlg;
    test::accountingRegistrierungEntfernen();
    U2_DM = nullptr;
}

}
