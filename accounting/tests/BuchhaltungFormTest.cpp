#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/AccountingRegistrierung.h"
#include "accounting/tests/Hauptfenster.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TBuchhaltungForm.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/PageRegistry.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TMain.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace domv;
using test::bild;
using test::control;

namespace {

class BuchhaltungFormTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        haus(2, QStringLiteral("Rosenhof"));
        konto(2, 4000, QStringLiteral("Hausmeister"), 1);
        bank(3, 2, 1810, 0, QStringLiteral("Volksbank"), 500);
        for (const auto& [onr, nr, knr] : {std::tuple{1, 1, 1800}, std::tuple{2, 3, 1810}})
            db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, :B, :K)"),
                         {{QStringLiteral("O"), onr}, {QStringLiteral("B"), nr}, {QStringLiteral("K"), knr}});
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        Vars->AnzHaeuser = 2;
        Vars->AlleObjekte = true;
    }
    // The page embedded in a host panel as the main window makes it.
    void seite()
    {
        form.reset();
        host = std::make_unique<QWidget>();
        host->resize(1100, 500);
        form.reset(new TBuchhaltungForm(db(), nullptr, host.get()));
        form->HouseChanged(Vars->AktONR);
        host->show();
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        form.release(); // the host owns it
        host.reset();
        AccountingTest::TearDown();
    }
    QStringList texte()
    {
        Dataset& ds = form->liste();
        ds.fetchAll();
        QStringList t;
        for (int r = 0; r < ds.recordCount(); ++r)
            t << ds.value(r, QStringLiteral("TEXT")).toString().trimmed();
        return t;
    }
    QString kopf(const char* feld)
    {
        Dataset& ds = form->liste();
        return ds.headerData(ds.fieldIndex(QString::fromLatin1(feld)), Qt::Horizontal).toString();
    }
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TBuchhaltungForm> form;
};

TEST_F(BuchhaltungFormTest, ViewCaptionsAndTheViewOfTheNextBookingDialog)
{
    seite();
    EXPECT_EQ(kopf("KSOLLSTR"), QStringLiteral("Konto"));
    EXPECT_EQ(kopf("KHABENSTR"), QStringLiteral("B-Konto"));
    control<QComboBox>(*form, QStringLiteral("BuchAnsichtComboBox"))->setCurrentIndex(1);
    EXPECT_EQ(kopf("KSOLLSTR"), QStringLiteral("Konto (S)"));
    EXPECT_EQ(kopf("KHABENSTR"), QStringLiteral("Konto (H)"));
    KtoAuswDlg = new TKtoAuswDlg(*dm2);
    {
        TBuchenDlg d(*dm, *dm2);
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("BuchEinfDoppCBox"))->currentText(), QStringLiteral("Doppelte Buchführung"));
    }
    delete KtoAuswDlg;
    KtoAuswDlg = nullptr;
}

TEST_F(BuchhaltungFormTest, PeriodsAndHouses)
{
    const QDate heute = QDate::currentDate();
    buchung(1, 4000, 1, 1800, 10, heute.addDays(-91), QStringLiteral("Zu alt"));
    buchung(1, 4000, 1, 1800, 11, heute.addDays(-90), QStringLiteral("Grenze"));
    buchung(1, 4000, 1, 1800, 12, heute.addDays(-10), QStringLiteral("Neu"));
    buchung(2, 4000, 2, 1810, 13, heute, QStringLiteral("Anderes Haus"));
    db().commitRetaining();
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("MainBuchansicht"), QStringLiteral("LetztTage"), 4);
    seite();
    EXPECT_EQ(texte(), (QStringList{QStringLiteral("Neu"), QStringLiteral("Grenze")}));
    control<QComboBox>(*form, QStringLiteral("AnzTageBuchCBox"))->setCurrentIndex(3);
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Neu")});

    // All houses: another house in the combo becomes current without a reload.
    control<QToolButton>(*form, QStringLiteral("AlleHausSpeedButton"))->click();
    EXPECT_EQ(texte(), (QStringList{QStringLiteral("Anderes Haus"), QStringLiteral("Neu")}));
    QSignalSpy neu(&form->liste(), &QAbstractItemModel::modelReset);
    auto* haus = control<QComboBox>(*form, QStringLiteral("HausCBox"));
    ASSERT_EQ(haus->count(), 2);
    haus->setCurrentIndex(1);
    EXPECT_EQ(Vars->AktONR, 2);
    EXPECT_EQ(neu.count(), 0);
    // One house: the list follows the combo.
    control<QToolButton>(*form, QStringLiteral("AktHausSpeedButton"))->click();
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Anderes Haus")});
    haus->setCurrentIndex(0);
    EXPECT_EQ(Vars->AktONR, 1);
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Neu")});

    // The last 20 of the house from "BUCHLETZT20.INI".
    TVars::SaveBuchLetzt20(TVars::BuchLetzt20IniFileName(), 1, {buchung(1, 4000, 1, 1800, 14, heute, QStringLiteral("Eben"))});
    db().commitRetaining();
    control<QComboBox>(*form, QStringLiteral("AnzTageBuchCBox"))->setCurrentIndex(0);
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Eben")});
    QFile::remove(TVars::BuchLetzt20IniFileName());
}

// Each load resets the list's columns: the grid shows the same ten again, in
// their order and widths, and the header's note is up only while it reads.
TEST_F(BuchhaltungFormTest, EachLoadShowsTheNoteWhileReadingAndTheSameColumnsAfter)
{
    seite();
    auto* grid = control<QTableView>(*form, QStringLiteral("AktBuchDBGrid"));
    auto* hinweis = control<QLabel>(*form, QStringLiteral("AktualisiereLabel"));
    std::vector<bool> hinweisBeimLesen;
    form->liste().beforeOpen = [&](Dataset&) { hinweisBeimLesen.push_back(hinweis->isVisible()); };
    const std::vector<std::pair<QString, int>> erwartet = {
        {QStringLiteral("ONR"), 50},       {QStringLiteral("DATUM"), 84},     {QStringLiteral("WDATUM"), 84}, {QStringLiteral("KSOLLSTR"), 190},
        {QStringLiteral("KHABENSTR"), 190}, {QStringLiteral("BELEGNR"), 70},  {QStringLiteral("BEMERKUNG"), 50},
        {QStringLiteral("TEXT"), 260},     {QStringLiteral("MWST"), 60},      {QStringLiteral("BETRAG"), 110}};
    const auto spalten = [&] {
        const QHeaderView* h = grid->horizontalHeader();
        const QStringList felder = form->liste().fieldNames();
        std::vector<std::pair<QString, int>> gezeigt;
        for (int v = 0; v < h->count(); ++v)
            if (const int col = h->logicalIndex(v); !h->isSectionHidden(col))
                gezeigt.emplace_back(felder[col], h->sectionSize(col));
        // The last one takes the rest of the width, if there is any.
        if (!gezeigt.empty() && gezeigt.back().second > 110)
            gezeigt.back().second = 110;
        return gezeigt;
    };
    EXPECT_EQ(spalten(), erwartet);
    for (int ansicht : {1, 2, 0}) {
        control<QComboBox>(*form, QStringLiteral("BuchAnsichtComboBox"))->setCurrentIndex(ansicht);
        EXPECT_EQ(spalten(), erwartet) << ansicht;
    }
    EXPECT_EQ(hinweisBeimLesen, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(hinweis->isVisible());
}

TEST_F(BuchhaltungFormTest, ReopeningRestoresTheChoices)
{
    seite();
    control<QComboBox>(*form, QStringLiteral("AnzTageBuchCBox"))->setCurrentIndex(2);
    control<QComboBox>(*form, QStringLiteral("BuchAnsichtComboBox"))->setCurrentIndex(2);
    control<QToolButton>(*form, QStringLiteral("AlleHausSpeedButton"))->click();
    seite();
    EXPECT_EQ(control<QComboBox>(*form, QStringLiteral("AnzTageBuchCBox"))->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(*form, QStringLiteral("BuchAnsichtComboBox"))->currentIndex(), 2);
    EXPECT_TRUE(control<QToolButton>(*form, QStringLiteral("AlleHausSpeedButton"))->isChecked());
    EXPECT_FALSE(Vars->BuchAnsichtEinHaus);
    // Changed meanwhile by the main window's own booking list.
    form.release();
    host.reset();
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("MainBuchansicht"), QStringLiteral("LetztTage"), 1);
    ini.writeBool(QStringLiteral("MainBuchansicht"), QStringLiteral("EinHaus"), true);
    seite();
    EXPECT_EQ(control<QComboBox>(*form, QStringLiteral("AnzTageBuchCBox"))->currentIndex(), 1);
    EXPECT_TRUE(control<QToolButton>(*form, QStringLiteral("AktHausSpeedButton"))->isChecked());
}

TEST_F(BuchhaltungFormTest, AListThatCannotBeReadSaysSo)
{
    seite();
    const QString pfad = db().path();
    db().close();
    form->RefreshBookings();
    auto* fehler = control<QLabel>(*form, QStringLiteral("FehlerLabel"));
    EXPECT_TRUE(fehler->isVisible());
    EXPECT_TRUE(fehler->text().startsWith(QStringLiteral("Die Buchungsliste konnte nicht geladen werden: "))) << fehler->text().toStdString();
    EXPECT_FALSE(control<QLabel>(*form, QStringLiteral("AktualisiereLabel"))->isVisible());
    EXPECT_FALSE(QApplication::overrideCursor());
    db().open(pfad);
    form->RefreshBookings();
    EXPECT_FALSE(fehler->isVisible());
}

// As a new user would: the tab "Buchhaltung", another view and period, a double click.
TEST_F(BuchhaltungFormTest, FromTheMainWindowTab)
{
    const int bnr = buchung(1, 4000, 1, 1800, 250, QDate::currentDate().addDays(-3), QStringLiteral("Hausmeister März"));
    db().commitRetaining();
    TU2_DM u2(db());
    U2_DM = &u2;
    registerAccounting(nullptr);
    int geaendert = -1;
    CommandRegistry::instance().add(QStringLiteral("BuchAnsichtBuchAndernClick"),
                                    [&](CommandCall& call) { geaendert = call.buchungNr; });
    {
        auto haupt = test::gestartetesHauptfenster();
        auto* page = test::buchhaltungsseiteOeffnen(*haupt);
        ASSERT_TRUE(page);
        auto* ansicht = control<QComboBox>(*page, QStringLiteral("BuchAnsichtComboBox"));
        auto* zeitraum = control<QComboBox>(*page, QStringLiteral("AnzTageBuchCBox"));
        ansicht->setCurrentIndex(1);
        zeitraum->setCurrentIndex(1);
        auto* grid = control<QTableView>(*page, QStringLiteral("AktBuchDBGrid"));
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_FALSE(control<QLabel>(*page, QStringLiteral("LeerLabel"))->isVisible());
        bild(*haupt, QStringLiteral("buchhaltung_seite"));
        const int spalte = page->liste().fieldIndex(QStringLiteral("TEXT"));
        const QRect zelle = grid->visualRect(grid->model()->index(0, spalte));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
        EXPECT_EQ(geaendert, bnr);
        // Another current house chosen in the main window: the combo follows, the list of one house too.
        zeitraum->setCurrentIndex(4);
        control<QToolButton>(*page, QStringLiteral("AktHausSpeedButton"))->click();
        haupt->AktObjektSetzen(2, 0, false);
        QApplication::processEvents();
        EXPECT_TRUE(control<QComboBox>(*page, QStringLiteral("HausCBox"))->currentText().startsWith(QStringLiteral("002")));
        EXPECT_EQ(page->liste().recordCount(), 0);
        // Another tab frees the page; its choices stay.
        QTabBar* tabs = haupt->findChild<Ribbon*>()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QApplication::processEvents();
        EXPECT_FALSE(haupt->findChild<TBuchhaltungForm*>());
        EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("MainBuchansicht"), QStringLiteral("LetztTage"), -1), 4);
    }
    delete KtoAuswDlg;
    KtoAuswDlg = nullptr;
    delete WDatumDlg;
    test::accountingRegistrierungEntfernen();
    U2_DM = nullptr;
}

}
