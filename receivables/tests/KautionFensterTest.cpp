#include "core/testing/Druckmerker.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "receivables/Kaution.h"
#include "receivables/tests/ManuelleSollstellungFixture.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TBuKautEdDlg.h"
#include "receivables/ui/TBuKautListDlg.h"
#include "receivables/ui/TKautAbrechnungDlg.h"
#include "receivables/ui/TKautListDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace domv::test {
namespace {

// Runs `schritt` on the modal window that the next action opens.
void imNaechstenFenster(std::function<void(QWidget*)> schritt)
{
    QTimer::singleShot(0, [schritt] { schritt(QApplication::activeModalWidget()); });
}

// House 1 with tenant 100100 Maier (agreed deposit 1,500.00, no settlement date)
// and tenant 100200 Roth of house 1 whose deposit is fully paid.
class KautionFenster : public ManuelleSollstellungTest {
protected:
    void SetUp() override
    {
        ManuelleSollstellungTest::SetUp();
        SEPAFormat = true;
        IniFile(TVars::DomvIniFileName()).eraseSection(QStringLiteral("KautListSort"));
        db().execute(QStringLiteral("update BEWOHNER set KAUT_VEREINBART = 1500, BVNAME = 'Jörg', BSTR = 'Ring 2', "
                                    "BPLZORT = '50667 Köln' where KNR = 100100"));
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, KAUT_VEREINBART) values (1, 100200, 'Roth', 800)"));
        db().commitRetaining();
        eintrag(100200, QStringLiteral("Einzahlung"), 800.0, true);
    }
    void TearDown() override
    {
        SEPAFormat = false;
        for (const char* n : {"TBuKautListDlg"})
            WindowRegistry::instance().remove(QLatin1String(n));
        CommandRegistry::instance().remove(QStringLiteral("KautionslisteAbrechnung1Click"));
        ManuelleSollstellungTest::TearDown();
    }
    void eintrag(int knr, const QString& text, double betrag, bool einzahlung)
    {
        db().execute(QStringLiteral("insert into BUCHKAUT (NR, ONR, KNR, DATUM, TEXT, BETRAG, EINZAHLUNG) "
                                    "values (next value for BUCHKAUT_NR_GEN, 1, :K, '2024-01-02', :T, :B, :E)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("T"), text}, {QStringLiteral("B"), betrag},
                      {QStringLiteral("E"), einzahlung ? QStringLiteral("J") : QStringLiteral("N")}});
        db().commitRetaining();
    }
    QVariant abgerechnet(int knr = 100100)
    {
        return value(QStringLiteral("select KAUT_ABGERECHNET from BEWOHNER where KNR = :K"), {{QStringLiteral("K"), knr}});
    }
    static QString label(QWidget& w, const char* name) { return control<QLabel>(w, QString::fromLatin1(name))->text(); }
    // The ledger of 100100 as the deposit list opens it.
    std::unique_ptr<TBuKautListDlg> ledger()
    {
        auto dlg = std::make_unique<TBuKautListDlg>(db(), dm->BuKautIBDataSet);
        dlg->ONR = 1;
        dlg->KNR = 100100;
        dlg->SelbstBearbeiten = true;
        dlg->show();
        QApplication::processEvents();
        return dlg;
    }
    // The accounts the deposit list shows in "Nicht abger.".
    QList<int> nichtAbgerechnet()
    {
        TKautListDlg liste(*dm, *dm2);
        control<QRadioButton>(liste, QStringLiteral("NichtAbgerechnetRButton"))->setChecked(true);
        liste.show();
        QApplication::processEvents();
        QList<int> konten;
        for (int r = 0; r < liste.liste().recordCount(); ++r)
            konten << liste.liste().value(r, QStringLiteral("KNR")).toInt();
        liste.reject();
        return konten;
    }
};

TEST_F(KautionFenster, LedgerShowsPaidInAndBalanceWithTheCurrency)
{
    eintrag(100100, QStringLiteral("Einzahlung"), 1500.00, true);
    eintrag(100100, QStringLiteral("Zinsen"), 12.34, false);
    eintrag(100100, QStringLiteral("ZaSt."), -3.09, false);
    auto dlg = ledger();
    EXPECT_EQ(label(*dlg, "LabelEinbezahlt"), QStringLiteral("1.500,00 €"));
    EXPECT_EQ(label(*dlg, "LabelStand"), QStringLiteral("1.509,25 €"));
    EXPECT_TRUE(control<QWidget>(*dlg, QStringLiteral("cxGroupBoxStammdaten"))->isVisible());
    EXPECT_TRUE(label(*dlg, "LabelStammdaten").contains(QStringLiteral("Maier Jörg")));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kaution Bewohner"));
    bild(*dlg, QStringLiteral("TBuKautListDlg"));

    // Deleting asks with the entry's text.
    dm->BuKautIBDataSet.locate(QStringLiteral("TEXT"), QStringLiteral("Zinsen"));
    messages.answers = {mrYes};
    dlg->DelBtnClick();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Eintrag \"Zinsen\" wirklich löschen?"));
    EXPECT_EQ(label(*dlg, "LabelStand"), QStringLiteral("1.496,91 €"));
    dlg->reject();
}

TEST_F(KautionFenster, SettlementDateStaysEmptyUntilTheDepositIsSettled)
{
    eintrag(100100, QStringLiteral("Einzahlung"), 1500.00, true);
    {
        auto dlg = ledger();
        EXPECT_TRUE(control<Datumsfeld>(*dlg, QStringLiteral("cxDBDateEditAbgerechnet"))->leer());
        control<QLineEdit>(*dlg, QStringLiteral("cxDBTextEditKonto"))->setText(QStringLiteral("4711"));
        dlg->OKBtnClick();
    }
    db().rollbackRetaining();
    EXPECT_TRUE(abgerechnet().isNull()) << "opened and saved: still not settled";
    EXPECT_EQ(value(QStringLiteral("select KAUT_KONTO from BEWOHNER where KNR = 100100")).toString(), QStringLiteral("4711"));
    EXPECT_EQ(nichtAbgerechnet(), (QList<int>{100100, 100200}));

    // The settlement (box 3 alone) fills today, kept even when the window is cancelled then.
    auto dlg = ledger();
    int gezeigt = 0;
    dlg->zeigen = [&](QDialog& d) {
        ++gezeigt;
        bild(d, QStringLiteral("TKautAbrechnungDlg"));
        EXPECT_EQ(label(d, "cxLabelBetrag"), QStringLiteral("Betrag: 1.500,00 €"));
        control<QCheckBox>(d, QStringLiteral("cxCheckBox3"))->setChecked(true);
        control<QPushButton>(d, QStringLiteral("cxButtonAbrechnen"))->click();
        return d.result();
    };
    dlg->cxButtonAbrechnenClick();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(label(*dlg, "LabelStand"), QStringLiteral("0,00 €"));
    dlg->CancelBtnClick();
    dlg.reset();
    db().rollbackRetaining();
    EXPECT_EQ(abgerechnet().toDate(), QDate::currentDate());
    EXPECT_EQ(nichtAbgerechnet(), (QList<int>{100200}));
}

TEST_F(KautionFenster, SettlementOfAnEmptyOrBalancedLedger)
{
    QStringList gedruckt;
    int gezeigt = 0;
    {
        auto dlg = ledger();
        dlg->berichtDrucken = [&](const QString& typ, const report::ReportBinder&) { gedruckt << typ; };
        dlg->zeigen = [&](QDialog&) { return ++gezeigt, int(QDialog::Rejected); };
        dlg->cxButtonAbrechnenClick();
        EXPECT_EQ(messages.texts(), QStringList{Kaution::kMsgKeineZahlung});
        EXPECT_EQ(Kaution::kMsgKeineZahlung, QStringLiteral("Geben Sie bitte mindestens eine Kautionszahlung ein (Schalter \"Neu\")."));
        dlg->reject();
    }
    EXPECT_TRUE(gedruckt.isEmpty());
    EXPECT_TRUE(abgerechnet().isNull()) << "a refused settlement settles nothing";

    eintrag(100100, QStringLiteral("Einzahlung"), 1500.00, true);
    eintrag(100100, QStringLiteral("Rückzahlung Kaution"), -1500.00, false);
    auto dlg = ledger();
    report::ReportBinder binder;
    dlg->berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
        gedruckt << typ;
        binder = b;
    };
    dlg->zeigen = [&](QDialog&) { return ++gezeigt, int(QDialog::Rejected); };
    dlg->cxButtonAbrechnenClick();
    EXPECT_EQ(gezeigt, 0) << "nothing to repay: no settlement dialog";
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("TKautAbrDlg")});
    dlg->OKBtnClick();
    dlg.reset();
    EXPECT_EQ(abgerechnet().toDate(), QDate::currentDate());

    // The statement carries the ledger and the settlement date.
    const report::ReportDocument doc = report::prepareReport(layout(QStringLiteral("TKautAbrDlg")), binder, {}, {});
    const QString pdf = outputDir() + QStringLiteral("/kautionsabrechnung.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& erwartet : {QStringLiteral("Kautionsabrechnung"), QStringLiteral("Jörg Maier"), QStringLiteral("Rückzahlung Kaution"),
                                    QStringLiteral("-1.500,00"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
}

// From the unit dialog: the dialog's tenant row in edit state takes the deposit
// columns and is saved by the dialog, not by the ledger.
TEST_F(KautionFenster, FromTheUnitDialogTheLedgerEditsTheDialogsTenantRow)
{
    db().execute(QStringLiteral("update BEWOHNER set ENR = 1 where KNR = 100100"));
    db().execute(QStringLiteral("update or insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG links') matching (ONR, ENR)"));
    db().commitRetaining();
    Dataset& bew = dm->BewohnerIBDataSet;
    bew.close();
    bew.setParam(QStringLiteral("IONR"), 1);
    bew.setParam(QStringLiteral("IKNR"), 100100);
    bew.open();
    bew.edit();
    {
        TBuKautListDlg dlg(db(), dm->BuKautIBDataSet);
        dlg.ONR = 1;
        dlg.KNR = 100100;
        dlg.Bewohner = &bew;
        dlg.show();
        QApplication::processEvents();
        EXPECT_FALSE(control<QWidget>(dlg, QStringLiteral("cxGroupBoxStammdaten"))->isVisible());
        EXPECT_EQ(label(dlg, "LabelEinheit"), QStringLiteral("Einheit 1 - EG links"));
        EXPECT_EQ(label(dlg, "LabelName"), QStringLiteral("Maier Jörg"));
        control<QComboBox>(dlg, QStringLiteral("DBComboBox1"))->setCurrentText(QStringLiteral("Sparbuch"));
        // The bank directory: a chosen bank fills name and code.
        dlg.zeigen = [](QDialog& d) {
            auto& b = static_cast<TBankOrtDlg&>(d);
            b.Bank = QStringLiteral("Sparkasse KölnBonn");
            b.BLZ = QStringLiteral("37050198");
            return int(QDialog::Accepted);
        };
        dlg.ListeBtnClick();
        EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("cxDBTextEditBank"))->text(), QStringLiteral("Sparkasse KölnBonn"));
        EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("cxDBTextEditBLZ"))->text(), QStringLiteral("37050198"));
        dlg.OKBtnClick();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    EXPECT_TRUE(bew.isEditing());
    EXPECT_EQ(bew.value(QStringLiteral("KAUT_BEZ_KONTO")).toString(), QStringLiteral("Sparbuch"));
    EXPECT_EQ(bew.value(QStringLiteral("KAUT_BLZ")).toString(), QStringLiteral("37050198"));
    EXPECT_TRUE(value(QStringLiteral("select KAUT_BANK from BEWOHNER where KNR = 100100")).isNull()) << "the dialog saves the row";
    bew.post();
    EXPECT_EQ(value(QStringLiteral("select KAUT_BANK from BEWOHNER where KNR = 100100")).toString(), QStringLiteral("Sparkasse KölnBonn"));
    bew.close();
}

TEST_F(KautionFenster, TypedDateSwitchesThePeriodAndReopeningRestoresTheChoice)
{
    {
        TKautListDlg liste(*dm, *dm2);
        liste.show();
        QApplication::processEvents();
        auto* zeit = control<QComboBox>(liste, QStringLiteral("ZeitCBox"));
        EXPECT_EQ(zeit->currentText(), QStringLiteral("Alle Bewohner"));
        EXPECT_EQ(control<QComboBox>(liste, QStringLiteral("HausCBox"))->currentText(), QStringLiteral("<alle>"));
        EXPECT_EQ(label(liste, "dxStatusBar1"), QStringLiteral(" Anzahl: 2"));
        bild(liste, QStringLiteral("TKautListDlg"));

        zeit->setCurrentIndex(3); // "Vorjahr"
        const int vorher = liste.ladevorgaenge();
        auto* von = control<Datumsfeld>(liste, QStringLiteral("VonDateEdit"));
        von->setFocus();
        von->selectAll();
        QTest::keyClicks(von, QStringLiteral("01.01.2020"));
        emit von->editingFinished();
        EXPECT_EQ(zeit->currentText(), QStringLiteral("Eingegebenes Datum"));
        EXPECT_EQ(liste.ladevorgaenge(), vorher + 1) << "reloaded once";
        EXPECT_EQ(liste.filter().von, QDate(2020, 1, 1));
        EXPECT_FALSE(liste.filter().alleBewohner);

        // One house and "Offen" are kept for the next time.
        control<QComboBox>(liste, QStringLiteral("HausCBox"))->setCurrentIndex(1);
        control<QRadioButton>(liste, QStringLiteral("OffenRButton"))->setChecked(true);
        liste.accept();
    }
    TKautListDlg wieder(*dm, *dm2);
    EXPECT_TRUE(control<QRadioButton>(wieder, QStringLiteral("OffenRButton"))->isChecked());
    EXPECT_TRUE(control<QComboBox>(wieder, QStringLiteral("HausCBox"))->currentText().startsWith(QStringLiteral("  1")) ||
                control<QComboBox>(wieder, QStringLiteral("HausCBox"))->currentIndex() == 1)
        << control<QComboBox>(wieder, QStringLiteral("HausCBox"))->currentText().toStdString();
    control<QComboBox>(wieder, QStringLiteral("HausCBox"))->setCurrentIndex(0);
    wieder.show();
    QApplication::processEvents();
    wieder.accept();
    TKautListDlg dritte(*dm, *dm2);
    EXPECT_EQ(control<QComboBox>(dritte, QStringLiteral("HausCBox"))->currentText(), QStringLiteral("<alle>"));
}

TEST_F(KautionFenster, RemindersSwitchToOpenAndPrintOneLetterPerRow)
{
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, KAUT_VEREINBART) values (1, 100300, 'Berg', 600)"));
    db().commitRetaining();
    eintrag(100100, QStringLiteral("Einzahlung"), 1000.00, true);
    TKautListDlg liste(*dm, *dm2);
    liste.show();
    QApplication::processEvents();
    EXPECT_EQ(liste.liste().recordCount(), 3);
    QString typ;
    report::ReportBinder binder;
    liste.berichtDrucken = test::druckMerken(typ, binder);
    messages.answers = {mrNo};
    liste.MahnBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Zum Drucken von Mahnungen wird in die Ansicht \"Offen\" gewechselt. Fortfahren?")});
    EXPECT_TRUE(typ.isEmpty());
    EXPECT_TRUE(control<QRadioButton>(liste, QStringLiteral("AlleRButton"))->isChecked());

    messages.answers = {mrYes};
    liste.MahnBtnClick();
    EXPECT_TRUE(control<QRadioButton>(liste, QStringLiteral("OffenRButton"))->isChecked());
    EXPECT_EQ(liste.liste().recordCount(), 2) << "Maier (500 open) and Berg (600 open)";
    EXPECT_EQ(typ, QStringLiteral("TKautListMahn"));
    const report::ReportDocument doc = report::prepareReport(layout(typ), binder, {}, {});
    const QString pdf = outputDir() + QStringLiteral("/kaution_mahnungen.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList seiten = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(seiten.size(), 2) << text.toStdString();
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Maier Jörg")) && seiten[0].contains(QStringLiteral("500,00")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Berg")) && seiten[1].contains(QStringLiteral("600,00")));
    EXPECT_EQ(text.count(QStringLiteral("Mahnung: Mietkaution")), 2);

    // The list print carries the heading values.
    liste.PrintBtnClick();
    EXPECT_EQ(typ, QStringLiteral("TKautListDlg"));
    const report::ReportDocument l = report::prepareReport(layout(typ), binder, {}, {});
    const QString lpdf = outputDir() + QStringLiteral("/kautionsliste.pdf");
    ASSERT_TRUE(l.writePdf(lpdf));
    QProcess q;
    q.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), lpdf, QStringLiteral("-")});
    ASSERT_TRUE(q.waitForFinished(30000));
    const QString ltext = QString::fromUtf8(q.readAllStandardOutput());
    for (const QString& erwartet : {QStringLiteral("Kautionsliste 01.01.1900 bis 01.01.2050"), QStringLiteral("Alle Häuser"),
                                    QStringLiteral("Zeitraum: Alle Bewohner"), QStringLiteral("Berg")})
        EXPECT_TRUE(ltext.contains(erwartet)) << erwartet.toStdString() << "\n" << ltext.toStdString();
    liste.reject();
}

// The whole way: the list from its command, a double click on a tenant, a new
// deposit payment typed in, saved twice.
TEST_F(KautionFenster, NewPaymentFromTheListShowsAsReceived)
{
    registerReceivables(nullptr);
    bool gelaufen = false;
    imNaechstenFenster([&](QWidget* w) {
        auto* liste = qobject_cast<TKautListDlg*>(w);
        ASSERT_NE(liste, nullptr);
        auto* grid = control<QTableView>(*liste, QStringLiteral("cxGridKautList"));
        ASSERT_TRUE(liste->liste().locate(QStringLiteral("KNR"), 100100));
        const int zeile = liste->liste().currentRow();
        imNaechstenFenster([&](QWidget* w2) {
            auto* kaution = qobject_cast<TBuKautListDlg*>(w2);
            ASSERT_NE(kaution, nullptr);
            imNaechstenFenster([&](QWidget* w3) {
                auto* ed = qobject_cast<TBuKautEdDlg*>(w3);
                ASSERT_NE(ed, nullptr);
                auto* datum = control<Datumsfeld>(*ed, QStringLiteral("cxDBDateEdit1"));
                datum->clear();
                QTest::keyClicks(datum, QStringLiteral("05.03.2024"));
                auto* text = control<QComboBox>(*ed, QStringLiteral("cxDBComboBox1"));
                text->setCurrentText(QStringLiteral("Einzahlung"));
                auto* betrag = control<QLineEdit>(*ed, QStringLiteral("cxDBCurrencyEdit1"));
                betrag->setFocus();
                betrag->selectAll();
                QTest::keyClicks(betrag, QStringLiteral("500"));
                control<QCheckBox>(*ed, QStringLiteral("cxDBCheckBox1"))->click();
                bild(*ed, QStringLiteral("TBuKautEdDlg"));
                control<QPushButton>(*ed, QStringLiteral("OKBtn"))->click();
            });
            control<QPushButton>(*kaution, QStringLiteral("NeuBtn"))->click();
            EXPECT_EQ(label(*kaution, "LabelEinbezahlt"), QStringLiteral("500,00 €"));
            control<QPushButton>(*kaution, QStringLiteral("OKBtn"))->click();
        });
        emit grid->doubleClicked(grid->model()->index(zeile, 0));
        EXPECT_EQ(liste->liste().value(QStringLiteral("KNR")).toInt(), 100100) << "back on the same row";
        EXPECT_EQ(liste->liste().text(QStringLiteral("ERHALTEN")), QStringLiteral("500,00"));
        gelaufen = true;
        liste->accept();
    });
    CommandRegistry::instance().run(QStringLiteral("KautionslisteAbrechnung1Click"), QStringLiteral("Kautionsverwaltung"));
    EXPECT_TRUE(gelaufen);
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHKAUT where KNR = 100100 and EINZAHLUNG = 'J' and BETRAG = 500 "
                                   "and DATUM = '2024-03-05' and TEXT = 'Einzahlung'")).toInt(), 1);
}

}
}
