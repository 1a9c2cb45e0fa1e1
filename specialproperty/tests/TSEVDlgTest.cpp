// The window "SE-Verwaltung" with its contracts page, and the contract chooser.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVVertraege.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/SpecialPropertyRegistration.h"
#include "specialproperty/ui/TSEVAuswDlg.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace domv::test {

class TSEVDlgTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        registerSpecialProperty(nullptr);
        sevHaus(1, QStringLiteral("WEG Lindenhof"), 1); // an owners' association only
        sevHaus(2, QStringLiteral("Mietshaus Nord"));
        sevHaus(3, QStringLiteral("Gemischtes Haus"), 2);
        sevHaus(4, QStringLiteral("Fremdes Haus"), 0, 2); // another administrator's
        for (int enr = 1; enr <= 3; ++enr)
            einheit(2, enr, QStringLiteral("Whg %1").arg(enr));
        einheit(3, 1, QStringLiteral("Laden"));
        einheit(4, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("MÜLLER"), QStringLiteral("Hans"));
        person(8, QStringLiteral("Schmidt"), QStringLiteral("Eva"));
        const QDate heute = QDate::currentDate();
        vertrag(2, 1, 7, QDate(2020, 1, 1), heute);              // ends today
        vertrag(2, 2, 8, QDate(2020, 1, 1));                     // open end
        vertrag(2, 3, 8, QDate(2020, 1, 1), heute.addDays(-1)); // ended yesterday
        vertrag(3, 1, 8);
        vertrag(4, 1, 7);
        Vars->AktONR = 2;
        db().commitRetaining();
    }
    void TearDown() override
    {
        CommandRegistry::instance().remove(QStringLiteral("dxBarButtonSEVClick"));
        WindowRegistry::instance().remove(QStringLiteral("TSEVDatenDlg"));
        SEVTest::TearDown();
    }
    static QStringList zeilen(QTableView* grid, const QString& feld)
    {
        auto* ds = qobject_cast<Dataset*>(grid->model());
        QStringList r;
        for (int i = 0; ds && i < ds->recordCount(); ++i)
            r << ds->text(i, feld);
        return r;
    }
    static QStringList eintraege(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

TEST_F(TSEVDlgTest, WithoutARentalHouseTheWindowDoesNotOpen)
{
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=2 where ONR in (2, 3)"));
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButtonSEVClick"), QStringLiteral("SE-Verwaltung")));
    ASSERT_EQ(messages.texts(), QStringList{SEVVertraege::kMsgKeineObjekte});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("SEVDlg") && w->isVisible());
}

TEST_F(TSEVDlgTest, TheHouseListHoldsTheRentalAndMixedHousesOfTheAdministrator)
{
    Vars->AktONR = 1; // an owners' association only: not in the list
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    auto* haus = control<QComboBox>(dlg, QStringLiteral("HausCBox"));
    EXPECT_EQ(eintraege(haus), (QStringList{QStringLiteral("002 Mietshaus Nord, Lindenstraße 1"),
                                            QStringLiteral("003 Gemischtes Haus, Lindenstraße 1")}));
    EXPECT_EQ(dlg.HausONR, 2);
    EXPECT_EQ(haus->currentIndex(), 0);

    Vars->AktONR = 3;
    TSEVDlg zweites(db());
    ASSERT_TRUE(zweites.vorbereiten());
    EXPECT_EQ(zweites.HausONR, 3);
    EXPECT_EQ(control<QComboBox>(zweites, QStringLiteral("HausCBox"))->currentIndex(), 1);
}

TEST_F(TSEVDlgTest, TheContractListByTimeHouseAndSearch)
{
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    dlg.show();
    auto* grid = control<QTableView>(dlg, QStringLiteral("cxGridSEV1"));
    auto* zeit = control<QComboBox>(dlg, QStringLiteral("VertraegeCBox"));
    EXPECT_EQ(zeit->currentText(), QStringLiteral("Aktuelle Verträge"));
    EXPECT_EQ(zeilen(grid, QStringLiteral("SEVKNR")), (QStringList{QStringLiteral("S.001.00"), QStringLiteral("S.002.00")}));
    EXPECT_EQ(zeilen(grid, QStringLiteral("DATUMBIS")), (QStringList{QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), QString()}));
    zeit->setCurrentIndex(SEVVertraege::Abgelaufen);
    EXPECT_EQ(zeilen(grid, QStringLiteral("SEVKNR")), QStringList{QStringLiteral("S.003.00")});

    // All houses: those of the list, never another administrator's.
    zeit->setCurrentIndex(SEVVertraege::Alle);
    control<QRadioButton>(dlg, QStringLiteral("AlleORButton"))->click();
    EXPECT_EQ(zeilen(grid, QStringLiteral("ONR")), (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}));

    control<QLineEdit>(dlg, QStringLiteral("EnterEdit1"))->setText(QStringLiteral("mül"));
    control<QPushButton>(dlg, QStringLiteral("SuchBitBtn"))->click();
    EXPECT_EQ(zeilen(grid, QStringLiteral("EIGKNR")), QStringList{QStringLiteral("E.001.00 MÜLLER Hans, Whg 1")});
    control<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("EnterEdit1"))->text(), QString());
    EXPECT_EQ(zeilen(grid, QStringLiteral("SEVKNR")).size(), 4);

    // A house chosen again limits the list to it.
    auto* haus = control<QComboBox>(dlg, QStringLiteral("HausCBox"));
    haus->setCurrentIndex(1);
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("NurHRButton"))->isChecked());
    EXPECT_EQ(dlg.HausONR, 3);
    EXPECT_EQ(zeilen(grid, QStringLiteral("ONR")), QStringList{QStringLiteral("3")});
}

TEST_F(TSEVDlgTest, DeletingFromTheContractsPage)
{
    posten(2, 300100, 50, 30, 4711); // collected
    posten(2, 300200, 50, 30);       // open only
    db().commitRetaining();
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    dlg.show();
    Dataset& ds = dlg.daten().SEVIBDataSet;
    ASSERT_EQ(ds.recordCount(), 2);

    ds.setCurrentRow(0);
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    ASSERT_EQ(messages.texts(), QStringList{SEVVertraege::kMsgSammlerVorhanden});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=2")), 3);

    messages.messages.clear();
    messages.answers = {mrNo};
    ds.setCurrentRow(1);
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.texts().front().endsWith(QStringLiteral("2-E.002.00 Schmidt Eva, Whg 2\r\rwirklich löschen?")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=2")), 3) << "No deletes nothing";

    messages.answers = {mrYes};
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=2 and SEVKNR=300200")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where SEVKNR=300200")), 0);
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(TSEVDlgTest, AContractBeyondTheFirstPageKeepsItsPlaceAndTheEditorStepsThroughEveryContract)
{
    for (int enr = 4; enr <= 260; ++enr) {
        einheit(2, enr, QStringLiteral("Whg %1").arg(enr));
        vertrag(2, enr, 8, QDate(2020, 1, 1));
    }
    db().commitRetaining();
    int listenLaenge = -1;
    WindowRegistry::instance().add(QStringLiteral("TSEVDatenDlg"), [&](QVariantMap& f) {
        listenLaenge = int(f.value(QStringLiteral("Liste")).toList().size());
        return true;
    });
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    dlg.show();
    Dataset& ds = dlg.daten().SEVIBDataSet;
    ASSERT_TRUE(ds.isFetching()) << "the list is read in pages";
    ds.setCurrentRow(4);
    control<QPushButton>(dlg, QStringLiteral("EditBitBtn"))->click();
    EXPECT_EQ(listenLaenge, 259) << "the editor gets every contract, not only those read so far";

    const int weitHinten = SEVRegeln::vertragsKonto(250);
    ASSERT_TRUE(ds.locate(QStringLiteral("ONR;SEVKNR"), QVariantList{2, weitHinten}));
    control<QPushButton>(dlg, QStringLiteral("EditBitBtn"))->click();
    EXPECT_EQ(ds.value(QStringLiteral("SEVKNR")).toInt(), weitHinten) << "the list read anew stands on the same contract";
}

TEST_F(TSEVDlgTest, TheSettingsAreReadAtCreationAndWrittenAtClosing)
{
    {
        TSEVDlg dlg(db());
        EXPECT_DOUBLE_EQ(dlg.einstellungen().UEBERSCHUSSMINBETRAG, 5.0);
        EXPECT_TRUE(dlg.einstellungen().ABREIG);
        EXPECT_EQ(dlg.LSTextschluessel, QStringLiteral("05000"));
        EXPECT_EQ(dlg.AktJahr, QDate::currentDate().year());
        ASSERT_TRUE(dlg.vorbereiten());
        dlg.show();
        control<QComboBox>(dlg, QStringLiteral("VertraegeCBox"))->setCurrentIndex(SEVVertraege::Alle);
        control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(QStringLiteral("SEV"), QStringLiteral("VERTRAEGE_ZEIT")), 2);
    EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("SEV"), QStringLiteral("UEBERSCHUSSMINBETRAG")), 5.0);
    TSEVDlg wieder(db());
    EXPECT_EQ(control<QComboBox>(wieder, QStringLiteral("VertraegeCBox"))->currentIndex(), SEVVertraege::Alle);
}

TEST_F(TSEVDlgTest, TheExtendedHouseChoiceActsAsAHouseChoice)
{
    int angeboten = -1;
    TVars::setHausPicker([&](int& onr) {
        angeboten = onr;
        onr = 3;
        return true;
    });
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    dlg.show();
    control<QRadioButton>(dlg, QStringLiteral("AlleORButton"))->click();
    control<QPushButton>(dlg, QStringLiteral("HausSpeedButton"))->click();
    TVars::setHausPicker({});
    EXPECT_EQ(angeboten, 2);
    EXPECT_EQ(dlg.HausONR, 3);
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("NurHRButton"))->isChecked());
    EXPECT_EQ(zeilen(control<QTableView>(dlg, QStringLiteral("cxGridSEV1")), QStringLiteral("SEVKNR")), QStringList{QStringLiteral("S.001.00")});
}

class TSEVAuswDlgTest : public TSEVDlgTest {
protected:
    std::unique_ptr<TSEVDlg> fenster;
    TSEVAuswDlg* auswahl = nullptr;
    void SetUp() override
    {
        TSEVDlgTest::SetUp();
        fenster = std::make_unique<TSEVDlg>(db());
        ASSERT_TRUE(fenster->vorbereiten());
        auswahl = &fenster->auswahl();
    }
    void TearDown() override
    {
        fenster.reset();
        TSEVDlgTest::TearDown();
    }
};

TEST_F(TSEVAuswDlgTest, APresetContractIsCurrent)
{
    auswahl->AuswONR = 2;
    auswahl->AuswSEVKNR = 300300;
    auswahl->show();
    EXPECT_EQ(control<QComboBox>(*auswahl, QStringLiteral("VertraegeCBox"))->currentText(), QStringLiteral("Alle"));
    EXPECT_TRUE(control<QRadioButton>(*auswahl, QStringLiteral("NurHRButton"))->isChecked());
    EXPECT_EQ(control<QLineEdit>(*auswahl, QStringLiteral("SuchF4Edit"))->text(), QStringLiteral("Suche starten... (Hier klicken oder F4)"));
    ASSERT_EQ(auswahl->liste().recordCount(), 3);
    EXPECT_EQ(auswahl->liste().value(QStringLiteral("SEVKNR")).toInt(), 300300);
    bild(*auswahl, QStringLiteral("TSEVAuswDlg"));
    control<QPushButton>(*auswahl, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(auswahl->result(), QDialog::Accepted);
    EXPECT_EQ(auswahl->AuswONR, 2);
    EXPECT_EQ(auswahl->AuswSEVKNR, 300300);
}

TEST_F(TSEVAuswDlgTest, AHouseNotInTheListChoosesTheFirst)
{
    for (int haus : {0, 1, 4}) {
        auswahl->AuswONR = haus;
        auswahl->AuswSEVKNR = 0;
        auswahl->show();
        EXPECT_EQ(auswahl->AuswONR, 2) << haus;
        EXPECT_EQ(control<QComboBox>(*auswahl, QStringLiteral("HausCBox"))->currentIndex(), 0) << haus;
        auswahl->reject();
    }
}

TEST_F(TSEVAuswDlgTest, AnEmptyListKeepsTheChooserOpen)
{
    auswahl->AuswONR = 3;
    auswahl->show();
    auto* suche = control<QLineEdit>(*auswahl, QStringLiteral("SuchF4Edit"));
    suche->setFocus();
    suche->clear(); // as entering the field does
    QTest::keyClicks(suche, QStringLiteral("Niemand"));
    QTest::keyClick(suche, Qt::Key_Return);
    EXPECT_TRUE(auswahl->liste().isEmpty());
    messages.messages.clear();
    control<QPushButton>(*auswahl, QStringLiteral("OKBtn"))->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front().instruction, QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));
    EXPECT_EQ(messages.messages.front().title, QStringLiteral("Informationen"));
    EXPECT_TRUE(auswahl->isVisible());
    // Ending the search lists the house's contracts again.
    control<QPushButton>(*auswahl, QStringLiteral("AlleBitBtn"))->click();
    EXPECT_EQ(auswahl->liste().recordCount(), 1);
}

TEST_F(TSEVAuswDlgTest, CancelLeavesBothFields)
{
    auswahl->AuswONR = 2;
    auswahl->AuswSEVKNR = 300200;
    auswahl->show();
    control<QComboBox>(*auswahl, QStringLiteral("HausCBox"))->setCurrentIndex(1); // another house meanwhile
    EXPECT_EQ(auswahl->AuswONR, 3);
    control<QPushButton>(*auswahl, QStringLiteral("CancelBtn"))->click();
    EXPECT_EQ(auswahl->result(), QDialog::Rejected);
    EXPECT_EQ(auswahl->AuswONR, 2);
    EXPECT_EQ(auswahl->AuswSEVKNR, 300200);
}

// As a new user: the command, a house, a search text, "&Finde", "&Löschen", "Ja".
TEST_F(TSEVDlgTest, ANewUserFindsAndDeletesAContract)
{
    Vars->AktONR = 3;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QPointer<TSEVDlg> dlg;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TSEVDlg*>(w); d && d->isVisible())
                dlg = d;
        if (!dlg)
            return;
        gesehen = true;
        auto* haus = control<QComboBox>(*dlg, QStringLiteral("HausCBox"));
        EXPECT_EQ(haus->currentText(), QStringLiteral("003 Gemischtes Haus, Lindenstraße 1"));
        haus->setCurrentIndex(0);
        auto* suche = control<QLineEdit>(*dlg, QStringLiteral("EnterEdit1"));
        suche->setFocus();
        QTest::keyClicks(suche, QStringLiteral("schmidt"));
        QTest::mouseClick(control<QPushButton>(*dlg, QStringLiteral("SuchBitBtn")), Qt::LeftButton);
        auto* grid = control<QTableView>(*dlg, QStringLiteral("cxGridSEV1"));
        EXPECT_EQ(zeilen(grid, QStringLiteral("EIGKNR")), QStringList{QStringLiteral("E.002.00 Schmidt Eva, Whg 2")});
        bild(*dlg, QStringLiteral("TSEVDlg_Vertraege"));
        messages.answers = {mrYes};
        QTest::mouseClick(control<QPushButton>(*dlg, QStringLiteral("DelBitBtn")), Qt::LeftButton);
        EXPECT_TRUE(zeilen(grid, QStringLiteral("EIGKNR")).isEmpty());
        QTest::mouseClick(control<QPushButton>(*dlg, QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    CommandCall call;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButtonSEVClick"), QStringLiteral("Sondereigentumsverwaltung"), call));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(call.ergebnis, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=2 and SEVKNR=300200")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG")), 4);
}

TEST_F(TSEVDlgTest, TheMonthlyRunMarksTheMonth)
{
    const int jahr = QDate::currentDate().year();
    // Whatever today is, the three contracts of house 2 run in March.
    db().execute(QStringLiteral("update SEVERTRAG set DATUMBIS='5000-12-31' where ONR=2"));
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    dlg.show();
    auto* bereiche = control<QListWidget>(dlg, QStringLiteral("ListView"));
    bereiche->setCurrentItem(bereiche->findItems(QStringLiteral("Monatliche Verarbeitung"), Qt::MatchExactly).value(0));
    ASSERT_EQ(dlg.seite(), TSEVDlg::Automatik);
    EXPECT_TRUE(messages.messages.empty());
    auto* monat = control<QComboBox>(dlg, QStringLiteral("MonatCBox"));
    monat->setCurrentIndex(monat->findText(QStringLiteral("März")));
    auto* datum = control<QLineEdit>(dlg, QStringLiteral("MaskEditSollDatum"));
    datum->setText(QStringLiteral("01.03.%1").arg(jahr));
    EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("JahrCBox"))->currentText(), QString::number(jahr));
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("Image3"))->toolTip(), QStringLiteral("nicht verarbeitet"));

    auto* start = control<QPushButton>(dlg, QStringLiteral("AutomatischeSollstellungBitBtn"));
    ASSERT_EQ(start->text(), QStringLiteral("&Automatische Sollstellung starten"));
    start->click();
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_TRUE(messages.texts().back().startsWith(QStringLiteral("Es wurden 3 Verträge sollgestellt."))) << messages.texts().back().toStdString();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("Image3"))->toolTip(), QStringLiteral("verarbeitet"));
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SEVSOLLGEST where ONR=2 and JAHR=:J"), {{QStringLiteral("J"), jahr}}).toString(),
              QStringLiteral("001000000000"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=2 and LETZTJAHRMON=:M"), {{QStringLiteral("M"), jahr * 100 + 3}}),
              3);
    EXPECT_EQ(start->text(), QStringLiteral("&Automatische Sollstellung starten"));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(control<QWidget>(dlg, QStringLiteral("AsollstProgressBar"))->isVisible());
    bild(dlg, QStringLiteral("TSEVDlg_AutomatischeSollstellung"));
}

TEST_F(TSEVDlgTest, APartlyProcessedMonthShowsItsQuestionButtonAndRunsTheRest)
{
    const int jahr = QDate::currentDate().year();
    db().execute(QStringLiteral("update SEVERTRAG set MIETBERECHNUNG=2, MIETFESTBETRAG=100"));
    db().execute(QStringLiteral("insert into SEVSOLLGEST (ONR, JAHR, SMONAT) values (2, :J, '001000000000')"), {{QStringLiteral("J"), jahr}});
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    dlg.show();
    control<QListWidget>(dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("SpeedButton3"))->isVisible()) << "house 2 alone is done";
    control<QRadioButton>(dlg, QStringLiteral("AlleORButton"))->click();
    EXPECT_EQ(dlg.Monatsstatus[2], 2);
    EXPECT_TRUE(control<QPushButton>(dlg, QStringLiteral("SpeedButton3"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("SpeedButton4"))->isVisible());
    bild(dlg, QStringLiteral("TSEVDlg_AutomatikTeilweise"));

    // "?" lists each house with Ja or Nein.
    QStringList liste;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("SSollStateDlg") && w->isVisible()) {
                auto* l = w->findChild<QTreeWidget*>(QStringLiteral("TabListBox1"));
                for (int i = 0; l && i < l->topLevelItemCount(); ++i)
                    liste << l->topLevelItem(i)->text(1);
                static_cast<QDialog*>(w)->reject();
            }
    });
    control<QPushButton>(dlg, QStringLiteral("SpeedButton3"))->click();
    EXPECT_TRUE(liste.contains(QStringLiteral("Ja")));
    EXPECT_TRUE(liste.contains(QStringLiteral("Nein")));

    auto* monat = control<QComboBox>(dlg, QStringLiteral("MonatCBox"));
    monat->setCurrentIndex(2);
    control<QLineEdit>(dlg, QStringLiteral("MaskEditSollDatum"))->setText(QStringLiteral("01.03.%1").arg(jahr));
    messages.messages.clear();
    messages.answers = {mrOk, mrYes, mrOk};
    control<QPushButton>(dlg, QStringLiteral("AutomatischeSollstellungBitBtn"))->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where ONR=2")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where ONR=3")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where ONR=4")), 0) << "another administrator's house";
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("SpeedButton3"))->isVisible());
}

// A firm's contracts: the chooser shows its first screen at once and reads the
// rest on the event loop; a preset contract further down is read up to and stood on.
TEST_F(TSEVAuswDlgTest, ALongListShowsItsFirstScreenAndStandsOnAPresetContractFurtherDown)
{
    for (int enr = 4; enr <= 150; ++enr) {
        einheit(2, enr, QStringLiteral("Whg %1").arg(enr));
        vertrag(2, enr, 8, QDate(2020, 1, 1));
    }
    db().commitRetaining();
    Dataset& l = auswahl->liste();
    const auto zuEnde = [&] {
        for (int i = 0; i < 1000 && l.isFetching(); ++i)
            QCoreApplication::processEvents();
    };
    auswahl->AuswONR = 2;
    auswahl->AuswSEVKNR = 0;
    auswahl->show();
    EXPECT_EQ(l.recordCount(), 60);
    EXPECT_TRUE(l.isFetching());
    zuEnde();
    EXPECT_EQ(l.recordCount(), 150);
    auswahl->reject();

    const int gesucht = SEVRegeln::vertragsKonto(100);
    auswahl->AuswSEVKNR = gesucht;
    auswahl->show();
    EXPECT_LT(l.recordCount(), 150);
    EXPECT_EQ(l.value(QStringLiteral("SEVKNR")).toInt(), gesucht);
    zuEnde();
    EXPECT_EQ(l.recordCount(), 150);
    control<QPushButton>(*auswahl, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(auswahl->result(), QDialog::Accepted);
    EXPECT_EQ(auswahl->AuswONR, 2);
    EXPECT_EQ(auswahl->AuswSEVKNR, gesucht);
}

}
