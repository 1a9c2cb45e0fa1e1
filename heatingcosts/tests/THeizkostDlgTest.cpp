#include "heatingcosts/Heizkosten.h"
#include "heatingcosts/Heizkostenanlage.h"
#include "heatingcosts/Heizkostenrechnung.h"
#include "heatingcosts/ui/HeatingCostsRegistration.h"
#include "heatingcosts/ui/THeizkostDlg.h"
#include "heatingcosts/ui/TForm_qmHeiz.h"
#include "heatingcosts/ui/TMainForm.h"
#include "heatingcosts/Heizkostenverteilung.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

class THeizkostDlgTest : public BenutzerdatenTest {
protected:
    void SetUp() override
    {
        BenutzerdatenTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 1; i <= 8; ++i)
            Vars->MwStSatz[size_t(i)] = i == 1 ? 19 : i == 2 ? 7 : 0;
        haus(1, 0);
        db().execute(QStringLiteral("update OBJEKTE set HKVON='2012-01-01', HKBIS='2012-12-31', HEIZEXTERN=null, FERNWAERME='N', "
                                    "HEIZEINH='Liter', HEIZPARA9='N' where ONR=1"));
        for (int knr : {40000, 41000, 42000})
            db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, BHEIZ, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                     "values (1, :KNR, :KS, :B, 1, 'N', 0, 0, 0)"),
                         {{QStringLiteral("KNR"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)},
                          {QStringLiteral("B"), QStringLiteral("Aufwand %1").arg(knr)}});
        db().commitRetaining();
        aktuellesHaus(1);
        Vars->LoadUmlageschluessel(1, false, db());
    }
    std::unique_ptr<THeizkostDlg> fenster()
    {
        auto d = std::make_unique<THeizkostDlg>(db(), *dm2, dm->ObjekteIBDataset);
        d->show();
        QApplication::processEvents();
        return d;
    }
    QVariant spalte(const QString& s) { return wert(QStringLiteral("select %1 from OBJEKTE where ONR=1").arg(s)); }
    static void verlassen(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->editingFinished();
    }
    IniFile ini() const { return IniFile(benutzer.filePath(QStringLiteral("DOMV.INI"))); }
};

TEST_F(THeizkostDlgTest, AnAccountOutsideTheExpenseAccountsOpensWithTheFirstAndIsStored)
{
    db().execute(QStringLiteral("update OBJEKTE set BRENNKOSTKTO=99999 where ONR=1"));
    db().commitRetaining();
    MessageRecorder m;
    auto d = fenster();
    auto* konten = control<QComboBox>(*d, QStringLiteral("KontenCBox"));
    EXPECT_EQ(konten->currentIndex(), 0);
    EXPECT_EQ(konten->currentData().toInt(), 40000);
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("MwstCBox"))->currentText(), QStringLiteral("19,00"));
    d->accept();
    EXPECT_EQ(spalte(QStringLiteral("BRENNKOSTKTO")).toInt(), 40000);
    EXPECT_EQ(wert(QStringLiteral("select BHEIZ from KONTEN where ONR=1 and KNR=40000")).toString(), QStringLiteral("J"));
    // Internal settlement writes the VAT and the 1,11 choice for the settlement run.
    EXPECT_EQ(ini().readString(QStringLiteral("INTHK"), QStringLiteral("1")), QStringLiteral("19,00"));
    EXPECT_TRUE(ini().valueExists(QStringLiteral("INTHK111"), QStringLiteral("1")));
    EXPECT_TRUE(m.messages.empty()) << m.texts().join(u'|').toStdString();
}

TEST_F(THeizkostDlgTest, ExternalSettlementStoresItsRowAndNoSettings)
{
    db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='J', EXTHEIZART=19 where ONR=1"));
    db().commitRetaining();
    MessageRecorder m;
    auto d = fenster();
    EXPECT_TRUE(control<QRadioButton>(*d, QStringLiteral("HeizExternRButton"))->isChecked());
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("cbHeizExtBrenn"))->currentText(), QStringLiteral("Öl laut Uhr"));
    EXPECT_FALSE(control<QPushButton>(*d, QStringLiteral("wButton"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*d, QStringLiteral("ZButton"))->isEnabled());
    control<QComboBox>(*d, QStringLiteral("cbHeizExtBrenn"))->setCurrentText(QStringLiteral("Fernwärme in MWh"));
    d->accept();
    EXPECT_EQ(spalte(QStringLiteral("EXTHEIZART")).toInt(), 45);
    EXPECT_EQ(spalte(QStringLiteral("HEIZEINH")).toString(), QStringLiteral("MWh"));
    EXPECT_FALSE(ini().valueExists(QStringLiteral("INTHK"), QStringLiteral("1")));
    EXPECT_FALSE(ini().valueExists(QStringLiteral("INTHK111"), QStringLiteral("1")));
}

TEST_F(THeizkostDlgTest, FuelModesClearTheOpeningStockAndKeepQuantityUnits)
{
    db().execute(QStringLiteral("update OBJEKTE set HEIZANFMENGE=1000, HEIZANFBETRAG=800, HEIZWERT=0 where ONR=1"));
    db().commitRetaining();
    MessageRecorder m;
    auto d = fenster();
    Dataset& o = dm->ObjekteIBDataset;
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("HeizAnfMenge"))->text(), QStringLiteral("1000"));
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("HeizAnfPreisEinh"))->text(), QStringLiteral("0,8000"));
    EXPECT_EQ(o.value(QStringLiteral("HEIZWERT")).toDouble(), 10); // "Heizöl" preset when below 1

    control<QRadioButton>(*d, QStringLiteral("FernwaermeRButton"))->click();
    for (const char* f : {"HEIZANFMENGE", "HEIZANFBETRAG", "HEIZANFPREISEINH"})
        EXPECT_TRUE(o.isNull(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(control<QWidget>(*d, QStringLiteral("AnfStandPanel"))->isHidden());
    EXPECT_TRUE(control<QComboBox>(*d, QStringLiteral("BrennstoffCBox"))->isHidden());
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("FernWEinhCBox"))->count(), 5);

    control<QRadioButton>(*d, QStringLiteral("BrennstoffArtRButton"))->click();
    EXPECT_FALSE(control<QWidget>(*d, QStringLiteral("AnfStandPanel"))->isHidden());
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("HeizAnfMenge"))->text(), QString());
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("HeizAnfBetrag"))->text(), QString());

    auto* einheit = control<QComboBox>(*d, QStringLiteral("FernWEinhCBox"));
    einheit->setEditText(QStringLiteral("kWh"));
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.messages[0].text, Haeuser::kMsgEinheit);
    EXPECT_EQ(einheit->currentText(), QStringLiteral("Liter"));
    EXPECT_EQ(d->Einheit, QStringLiteral("Liter"));

    auto* brennstoff = control<QComboBox>(*d, QStringLiteral("BrennstoffCBox"));
    brennstoff->setCurrentIndex(Heizkosten::kErdwaerme);
    einheit->setEditText(QStringLiteral("kWh"));
    EXPECT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(einheit->currentText(), QStringLiteral("kWh"));

    o.setValue(QStringLiteral("HEIZWERT"), 0.5);
    brennstoff->setCurrentIndex(5); // "Pellets"
    EXPECT_EQ(o.value(QStringLiteral("HEIZWERT")).toDouble(), 4.9);
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("cbHeizwert"))->currentText(), QStringLiteral("Pellets 4,9 kWh/kg"));
    brennstoff->setCurrentIndex(0);
    EXPECT_EQ(o.value(QStringLiteral("HEIZWERT")).toDouble(), 4.9); // a heating value of 1 or more stays
}

TEST_F(THeizkostDlgTest, PercentagesStayBetweenZeroAndHundred)
{
    MessageRecorder m;
    auto d = fenster();
    Dataset& o = dm->ObjekteIBDataset;
    auto* ww = control<QLineEdit>(*d, QStringLiteral("WWFest"));
    auto* heiz = control<QLineEdit>(*d, QStringLiteral("HeizBrennKProz"));
    EXPECT_TRUE(ww->isEnabled());
    EXPECT_EQ(ww->text(), QStringLiteral("18"));
    EXPECT_EQ(heiz->text(), QStringLiteral("82"));
    verlassen(ww, QStringLiteral("120"));
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.messages[0].text, Heizkosten::kMsgProzentHeizung);
    EXPECT_EQ(heiz->text(), QStringLiteral("82"));
    EXPECT_EQ(o.value(QStringLiteral("WWFEST")).toDouble(), 120); // the typed value stays in the row
    verlassen(ww, QStringLiteral("25"));
    EXPECT_EQ(heiz->text(), QStringLiteral("75"));
    EXPECT_EQ(o.value(QStringLiteral("HEIZBRENNKPROZ")).toDouble(), 75);

    auto* p1 = control<QLineEdit>(*d, QStringLiteral("BUschlProz1"));
    auto* p2 = control<QLineEdit>(*d, QStringLiteral("BUschlProz2"));
    verlassen(p1, QStringLiteral("30"));
    EXPECT_EQ(p2->text(), QStringLiteral("70"));
    EXPECT_EQ(o.value(QStringLiteral("BUSCHLPROZ2")).toDouble(), 70);
    verlassen(p1, QStringLiteral("101"));
    ASSERT_EQ(m.messages.size(), 2u);
    EXPECT_EQ(m.messages[1].text, Heizkosten::kMsgProzentSchluessel);
    EXPECT_EQ(p2->text(), QStringLiteral("70"));

    p1->setText(QStringLiteral("60"));
    p2->setText(QStringLiteral("30"));
    control<QToolButton>(*control<QWidget>(*d, QStringLiteral("UpDown1")), QStringLiteral("hoch"))->click();
    EXPECT_EQ(p1->text(), QStringLiteral("61"));
    EXPECT_EQ(p2->text(), QStringLiteral("29"));
    control<QToolButton>(*control<QWidget>(*d, QStringLiteral("UpDown2")), QStringLiteral("runter"))->click();
    EXPECT_EQ(p1->text(), QStringLiteral("62"));
    EXPECT_EQ(p2->text(), QStringLiteral("28"));

    auto* w1 = control<QLineEdit>(*d, QStringLiteral("WUschlProz1"));
    auto* w2 = control<QLineEdit>(*d, QStringLiteral("WUschlProz2"));
    w1->setText(QStringLiteral("50"));
    w2->setText(QString());
    control<QToolButton>(*control<QWidget>(*d, QStringLiteral("UpDown3")), QStringLiteral("hoch"))->click();
    EXPECT_EQ(w1->text(), QStringLiteral("51"));
    EXPECT_EQ(o.value(QStringLiteral("WUSCHLPROZ2")).toDouble(), -1);
    EXPECT_EQ(m.messages.size(), 2u);
}

TEST_F(THeizkostDlgTest, TheModuleNeedsACurrencySymbol)
{
    db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='J' where ONR=1"));
    db().commitRetaining();
    Vars->Geldsymbol.clear();
    MessageRecorder m;
    auto d = fenster();
    control<QPushButton>(*d, QStringLiteral("btnDVEXIM"))->click();
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.messages[0].text, QStringLiteral("Bevor Sie das Heizkostenmodul verwenden können, geben\r"
                                                 "Sie bitte unter: Stammdaten - Voreinstellungen - Währung,\r"
                                                 "ein Währungssymbol ein."));
    Vars->Geldsymbol = QStringLiteral("€");
    // The module opens modally on its start page; "Beenden" closes it.
    bool geoeffnet = false;
    QTimer::singleShot(0, [&] {
        auto* modul = qobject_cast<TMainForm*>(QApplication::activeModalWidget());
        ASSERT_NE(modul, nullptr);
        geoeffnet = true;
        EXPECT_EQ(modul->seite(), TMainForm::Startseite);
        control<QPushButton>(*modul, QStringLiteral("Btn_Beenden"))->click();
    });
    control<QPushButton>(*d, QStringLiteral("btnDVEXIM"))->click();
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(m.messages.size(), 1u);
    // The row was written before the module and is edited again afterwards.
    EXPECT_EQ(spalte(QStringLiteral("WWFEST")).toDouble(), 18);
    EXPECT_TRUE(dm->ObjekteIBDataset.isEditing());
    EXPECT_TRUE(control<QPushButton>(*d, QStringLiteral("btnDVEXIM"))->isEnabled());
}

TEST_F(THeizkostDlgTest, ANewUserStartsTheModuleAndPutsAHouseIntoTheExportList)
{
    db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='J' where ONR=1"));
    db().execute(QStringLiteral("insert into SET_A (ORDNUNGSBEGRIFF, ONR, ENR) values ('1234567890001', 1, 1)"));
    db().commitRetaining();
    Vars->Geldsymbol = QStringLiteral("€");
    Vars->AlleObjekte = 1;
    const QString alterPfad = UserDatenPfad;
    UserDatenPfad = benutzer.path() + u'/';
    MessageRecorder m;
    auto d = fenster();
    bool geoeffnet = false;
    QTimer::singleShot(0, [&] {
        auto* modul = qobject_cast<TMainForm*>(QApplication::activeModalWidget());
        ASSERT_NE(modul, nullptr);
        geoeffnet = true;
        control<QPushButton>(*modul, QStringLiteral("Btn_Export"))->click();
        EXPECT_EQ(modul->seite(), TMainForm::Export);
        control<QPushButton>(*modul, QStringLiteral("Btn_Include_All"))->click();
        auto* ziel = control<QListWidget>(*modul, QStringLiteral("DstList_Export"));
        ASSERT_EQ(ziel->count(), 1);
        EXPECT_TRUE(ziel->item(0)->text().startsWith(QStringLiteral("001 -> ")));
        ziel->setCurrentRow(0);
        // The double click starts checking the house; its key dialog is cancelled here.
        QTimer::singleShot(0, [] {
            if (auto* qm = qobject_cast<TForm_qmHeiz*>(QApplication::activeModalWidget()))
                control<QPushButton>(*qm, QStringLiteral("Btn_Abbruch"))->click();
        });
        emit ziel->itemDoubleClicked(ziel->item(0));
        EXPECT_FALSE(m.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung")));
        EXPECT_EQ(modul->seite(), TMainForm::Export);
        control<QPushButton>(*modul, QStringLiteral("Btn_Zurueck"))->click();
        control<QPushButton>(*modul, QStringLiteral("Btn_Beenden"))->click();
    });
    control<QPushButton>(*d, QStringLiteral("btnDVEXIM"))->click();
    UserDatenPfad = alterPfad;
    EXPECT_TRUE(geoeffnet);
    // The list is kept for the next run.
    QFile liste(benutzer.filePath(QStringLiteral("liDst.vmo")));
    ASSERT_TRUE(liste.open(QIODevice::ReadOnly));
    EXPECT_TRUE(liste.readAll().startsWith("001 -> "));
    EXPECT_TRUE(dm->ObjekteIBDataset.isEditing());
}

TEST_F(THeizkostDlgTest, AnOwnersAssociationListsTheOwnersKeys)
{
    db().execute(QStringLiteral("update OBJEKTE set BSONST=1 where ONR=1"));
    db().commitRetaining();
    MessageRecorder m;
    auto d = fenster();
    for (const char* name : {"BUSchlCBox", "BUschl2CBox", "WUschlCBox", "WUschl2CBox", "KaltWasserCBox"}) {
        auto* box = control<QComboBox>(*d, QString::fromLatin1(name));
        ASSERT_EQ(box->count(), 50) << name;
        EXPECT_TRUE(box->itemText(0).startsWith(QStringLiteral("50 - "))) << box->itemText(0).toStdString();
        EXPECT_TRUE(box->itemText(0).endsWith(QStringLiteral("Eig."))) << name;
    }
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("WUschl2CBox"))->currentIndex(), 7); // key 57
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("KaltWasserCBox"))->currentIndex(), 5); // key 55
    d->accept();
    EXPECT_EQ(spalte(QStringLiteral("WUSCHL2")).toInt(), 57);
    EXPECT_EQ(spalte(QStringLiteral("KWUSCHL")).toInt(), 55);
}

// The save refused by the server: its text is shown and the window stays open with what was entered.
TEST_F(THeizkostDlgTest, AFailedSaveKeepsTheWindowOpen)
{
    MessageRecorder m;
    auto d = fenster();
    verlassen(control<QLineEdit>(*d, QStringLiteral("WWFest")), QStringLiteral("25"));
    schreibenVerweigern(QStringLiteral("OBJEKTE"));
    d->accept();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_TRUE(m.messages[0].text.startsWith(QStringLiteral("Die Aktion im Fenster \"Heizkostenabrechnung\" konnte nicht ausgeführt werden.")));
    EXPECT_TRUE(m.messages[0].text.contains(QStringLiteral("SCHLUESSEL_GESPERRT"))) << m.messages[0].text.toStdString();
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("WWFest"))->text(), QStringLiteral("25"));
    EXPECT_EQ(dm->ObjekteIBDataset.value(QStringLiteral("WWFEST")).toDouble(), 25);
    EXPECT_FALSE(ini().valueExists(QStringLiteral("INTHK111"), QStringLiteral("1")));
}

// As a new user: the command, the own settlement, the hot-water split, closing and opening again.
TEST_F(THeizkostDlgTest, ANewUserSettlesInternallyAndFindsTheValuesAgain)
{
    db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='J', HEIZPARA9=null, HEIZBRENNKPROZ=null, WWFEST=null where ONR=1"));
    db().commitRetaining();
    registerHeatingCosts(nullptr);
    MessageRecorder m;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<THeizkostDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Heizkostenabrechnung"));
        EXPECT_EQ(d->size(), QSize(776, 558));
        control<QRadioButton>(*d, QStringLiteral("HeizDOMVRButton"))->click();
        EXPECT_TRUE(m.contains(Heizkosten::kMsgIntern));
        auto* seiten = control<QStackedWidget>(*d, QStringLiteral("Notebook1"));
        auto* weiter = control<QPushButton>(*d, QStringLiteral("wButton"));
        auto* zurueck = control<QPushButton>(*d, QStringLiteral("ZButton"));
        EXPECT_TRUE(weiter->isEnabled());
        EXPECT_FALSE(zurueck->isEnabled());
        bild(*d, QStringLiteral("THeizkostDlg_1_Abrechnungsart"));
        weiter->click();
        bild(*d, QStringLiteral("THeizkostDlg_2_Brennstoffkosten"));
        weiter->click();
        EXPECT_EQ(seiten->currentIndex(), 2);
        control<QRadioButton>(*d, QStringLiteral("HeizProzRButton"))->click();
        verlassen(control<QLineEdit>(*d, QStringLiteral("WWFest")), QStringLiteral("18"));
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("HeizBrennKProz"))->text(), QStringLiteral("82"));
        bild(*d, QStringLiteral("THeizkostDlg_3_Warmwasserkosten"));
        weiter->click();
        bild(*d, QStringLiteral("THeizkostDlg_4_Zusatzkosten"));
        weiter->click();
        EXPECT_EQ(seiten->currentIndex(), 4);
        EXPECT_FALSE(weiter->isEnabled());
        EXPECT_TRUE(zurueck->isEnabled());
        EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("BUSchlCBox"))->currentIndex(), 0);
        EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("BUschl2CBox"))->currentIndex(), 6);
        bild(*d, QStringLiteral("THeizkostDlg_5_Ergebnis"));
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    CommandCall call;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Heizkostenabrechnung1Click"), QStringLiteral("Heizkostenabrechnung"), call));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(spalte(QStringLiteral("HEIZEXTERN")).toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(QStringLiteral("HEIZPARA9")).toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(QStringLiteral("WWFEST")).toDouble(), 18);
    EXPECT_EQ(spalte(QStringLiteral("HEIZBRENNKPROZ")).toDouble(), 82);

    gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<THeizkostDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_TRUE(control<QRadioButton>(*d, QStringLiteral("HeizDOMVRButton"))->isChecked());
        EXPECT_TRUE(control<QRadioButton>(*d, QStringLiteral("HeizProzRButton"))->isChecked());
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("WWFest"))->text(), QStringLiteral("18"));
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("HeizBrennKProz"))->text(), QStringLiteral("82"));
        EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("FernWEinhCBox"))->currentText(), QStringLiteral("Liter"));
        d->accept();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Heizkostenabrechnung1Click"), QStringLiteral("Heizkostenabrechnung"), call));
    EXPECT_TRUE(gesehen);
    CommandRegistry::instance().remove(QStringLiteral("Heizkostenabrechnung1Click"));
}


// ---- The cost chain in the window -------------------------------------------------------------

class THeizkostenRechnungTest : public THeizkostDlgTest {
protected:
    void SetUp() override
    {
        THeizkostDlgTest::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, 18000, '18000', 'Girokonto', 20, 0, 0, 0)"));
        db().execute(QStringLiteral("update KONTEN set BHEIZ='J', KBEZ='Heizöl' where ONR=1 and KNR=41000"));
        db().execute(QStringLiteral("update OBJEKTE set BRENNKOSTKTO=41000, HEIZANFMENGE=1000, HEIZANFBETRAG=500, HEIZRESTMENGE=1800 "
                                    "where ONR=1"));
        // Opening 1000 l at 0,50; 2000 l for 1200,00 in January, an advance payment, 1500 l for 1050,00 in October.
        buchung(QStringLiteral("2012-01-20"), 1200.00, 2000, QStringLiteral("Heizöl Januar"));
        buchung(QStringLiteral("2012-03-01"), 300.00, 0, QStringLiteral("Abschlag"));
        buchung(QStringLiteral("2012-10-15"), 1050.00, 1500, QStringLiteral("Heizöl Oktober"));
        buchung(QStringLiteral("2012-11-01"), 77.00, QVariant(), QStringLiteral("keine Brennstoffbuchung"));
        buchung(QStringLiteral("2013-01-10"), 999.00, 900, QStringLiteral("nächste Periode"));
        db().commitRetaining();
    }
    void buchung(const QString& datum, double betrag, const QVariant& menge, const QString& text)
    {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BETRAG, DATUM, "
                                    "WDATUM, TEXT, BRENNSTMENGE) values (next value for BUCHUNG_BNR_GEN, 1, 1, 41000, 18000, 1, 20, "
                                    ":B, :D, :D, :T, :M)"),
                     {{QStringLiteral("B"), betrag}, {QStringLiteral("D"), datum}, {QStringLiteral("T"), text},
                      {QStringLiteral("M"), menge}});
    }
    QString text(THeizkostDlg& d, const char* name) { return control<QLineEdit>(d, QString::fromLatin1(name))->text(); }
};

TEST_F(THeizkostenRechnungTest, TheFuelStockIsValuedFirstInFirstOutAndSplitUnderParagraph9)
{
    MessageRecorder m;
    auto d = fenster();
    EXPECT_DOUBLE_EQ(d->GekaufteMenge, 3500);
    EXPECT_DOUBLE_EQ(d->GekaufterBetrag, 2550.00);
    EXPECT_EQ(text(*d, "ZwiMenge"), QStringLiteral("4.500,00"));
    EXPECT_EQ(text(*d, "ZwiBetrag"), QStringLiteral("3.050,00"));
    EXPECT_EQ(text(*d, "RestWert"), QStringLiteral("1.230,00"));
    EXPECT_EQ(text(*d, "HeizBrennK"), QStringLiteral("1.820,00"));
    EXPECT_EQ(text(*d, "HeizVerbrMenge"), QStringLiteral("2700"));
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("Label17"))->text(), Heizkostenrechnung::kHinweisFifo);
    Dataset& o = dm->ObjekteIBDataset;
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("HEIZBRENNK")).toDouble(), 1820.00);
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("GESHEIZANLK")).toDouble(), 1820.00);
    // 82/18 of the plant
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("Label65"))->text(), QStringLiteral("(82,00 % der Gesamtheizkosten von 1.820,00 €)"));
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("WWK")).toDouble(), 327.60);
    // The net: 1820,00 / 1,19
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("GESHEIZKNETTO")).toDouble(), 1529.41);

    // A lower closing stock is valued at the price of the latest delivery.
    verlassen(control<QLineEdit>(*d, QStringLiteral("HeizRestMenge")), QStringLiteral("1000"));
    EXPECT_EQ(text(*d, "RestWert"), QStringLiteral("700,00"));
    EXPECT_EQ(text(*d, "HeizBrennK"), QStringLiteral("2.350,00"));
    verlassen(control<QLineEdit>(*d, QStringLiteral("HeizRestMenge")), QStringLiteral("1800"));
    auto* weiter = control<QPushButton>(*d, QStringLiteral("wButton"));
    weiter->click();
    bild(*d, QStringLiteral("THeizkostDlg_2_Brennstoffkosten_FIFO"));

    weiter->click();
    control<QRadioButton>(*d, QStringLiteral("HeizPara9RButton"))->click();
    verlassen(control<QLineEdit>(*d, QStringLiteral("WarmWassTemp")), QStringLiteral("60"));
    verlassen(control<QLineEdit>(*d, QStringLiteral("Heizwert")), QStringLiteral("10"));
    verlassen(control<QLineEdit>(*d, QStringLiteral("WarmWassVerbr")), QStringLiteral("100"));
    EXPECT_EQ(text(*d, "WWEinheiten"), QStringLiteral("1.250,00"));
    EXPECT_EQ(text(*d, "WWProzentAnteil"), QStringLiteral("46,30"));
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("Label66"))->text(), QStringLiteral("(46,30 % der Gesamtheizkosten von 1.820,00 €)"));
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("WWK")).toDouble() + o.value(QStringLiteral("HEIZK")).toDouble(), 1820.00);
    bild(*d, QStringLiteral("THeizkostDlg_3_Warmwasserkosten_Para9"));

    // 100 m³ more than the fuel can heat: named, kept as computed.
    verlassen(control<QLineEdit>(*d, QStringLiteral("WarmWassVerbr")), QStringLiteral("300"));
    EXPECT_TRUE(m.contains(Heizkostenrechnung::kMsgWarmwasserZuViel));
    EXPECT_EQ(text(*d, "WWProzentAnteil"), QStringLiteral("138,89"));

    control<QRadioButton>(*d, QStringLiteral("rbEnergieWarmwasser"))->click();
    verlassen(control<QLineEdit>(*d, QStringLiteral("ENERGWW")), QStringLiteral("20000"));
    verlassen(control<QLineEdit>(*d, QStringLiteral("ENERGHEIZ")), QStringLiteral("80000"));
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("WWFEST")).toDouble(), 20.00);
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("HEIZBRENNKPROZ")).toDouble(), 80.00);
    EXPECT_EQ(text(*d, "lblGesamtmenge"), QStringLiteral("100.000,00"));
    d->accept();
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("HEIZBRENNK")).toDouble(), 1820.00);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("WWK")).toDouble(), 364.00);
}

TEST_F(THeizkostenRechnungTest, AVatThatIsNoNumberStopsTheAnnexWithVatAndGoesToTheFuelPage)
{
    MessageRecorder m;
    auto d = fenster();
    QStringList gedruckt;
    d->berichtDrucken = [&](const QString& typ, const report::ReportBinder&) { gedruckt << typ; };
    auto* seiten = control<QStackedWidget>(*d, QStringLiteral("Notebook1"));
    seiten->setCurrentIndex(4);
    auto* mwst = control<QComboBox>(*d, QStringLiteral("MwstCBox"));
    mwst->setEditText(QStringLiteral("abc"));
    d->HeizkostenBerechnen();
    EXPECT_TRUE(m.contains(Heizkostenrechnung::kMsgMwst));
    EXPECT_EQ(seiten->currentIndex(), 1);
    EXPECT_TRUE(control<QPushButton>(*d, QStringLiteral("wButton"))->isEnabled());

    auto* ausweisen = control<QCheckBox>(*d, QStringLiteral("MwstCheckBox"));
    ausweisen->setChecked(true);
    m.messages.clear();
    control<QPushButton>(*d, QStringLiteral("btnDruckAnlHKAbr"))->click();
    EXPECT_TRUE(m.contains(Heizkostenrechnung::kMsgMwst));
    EXPECT_TRUE(gedruckt.isEmpty());
    // Without the VAT the annex prints.
    ausweisen->setChecked(false);
    control<QPushButton>(*d, QStringLiteral("btnDruckAnlHKAbr"))->click();
    EXPECT_EQ(gedruckt, QStringList{Heizkostenanlage::kBerichtTyp});

    // With a valid rate the fuel's net joins only for the print.
    mwst->setEditText(QStringLiteral("19,00"));
    ausweisen->setChecked(true);
    const double vorher = d->NettoBetrag;
    control<QPushButton>(*d, QStringLiteral("btnDruckAnlHKAbr"))->click();
    EXPECT_EQ(gedruckt.size(), 2);
    EXPECT_DOUBLE_EQ(d->NettoBetrag, vorher);
    EXPECT_TRUE(d->HeizkostenAnlage);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("HEIZWARMWPROZ")).toDouble(), 18);
    d->accept();
}

TEST_F(THeizkostenRechnungTest, TheColdWaterAnnexNeedsColdWaterCosts)
{
    MessageRecorder m;
    auto d = fenster();
    int gedruckt = 0;
    d->berichtDrucken = [&](const QString&, const report::ReportBinder&) { ++gedruckt; };
    control<QPushButton>(*d, QStringLiteral("btnDruckAnlKWAbr"))->click();
    EXPECT_TRUE(m.contains(QStringLiteral("Keine Kaltwasserkosten gebucht. Ausdruck nicht möglich.")));
    EXPECT_EQ(gedruckt, 0);
    d->accept();

    // A cold-water account with a balance in the period prints.
    db().execute(QStringLiteral("update KONTEN set IHEIZK=4 where ONR=1 and KNR=42000"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BETRAG, MWST, DATUM, WDATUM, "
                                "TEXT) values (next value for BUCHUNG_BNR_GEN, 1, 1, 42000, 18000, 1, 20, 214, 7, '2012-06-01', "
                                "'2012-06-01', 'Wasser')"));
    db().commitRetaining();
    m.messages.clear();
    d.reset();
    d = fenster();
    d->berichtDrucken = [&](const QString&, const report::ReportBinder&) { ++gedruckt; };
    EXPECT_DOUBLE_EQ(d->Kaltwasserkosten, 214.00);
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("KWLabel"))->text(), QStringLiteral("214,00 €"));
    control<QCheckBox>(*d, QStringLiteral("MwstCheckBox"))->setChecked(true);
    control<QPushButton>(*d, QStringLiteral("btnDruckAnlKWAbr"))->click();
    EXPECT_EQ(gedruckt, 1);
    EXPECT_DOUBLE_EQ(d->NettoBetrag, 0); // restored after the print
    EXPECT_NEAR(d->UstProzent, 7.0, 1e-9);
    EXPECT_FALSE(d->HeizkostenAnlage);
    d->accept();
}

// The consumption from the allocation keys: the accounts of the heating period
// are marked, the chosen keys summed over them.
class THeizkostenVerbrauchTest : public THeizkostDlgTest {
protected:
    void SetUp() override
    {
        THeizkostDlgTest::SetUp();
        if (HasFatalFailure())
            return;
        // Key 7 counts heating meters (meter 1), key 5 hot-water meters (meter 2),
        // key 10 person-days, key 1 is the area.
        art(1, 1, 0);
        art(7, 4, 1);
        art(5, 4, 2);
        art(10, 2, 0);
        db().execute(QStringLiteral("update OBJEKTE set BUSCHL1=1, BUSCHL2=7, WUSCHL1=1, WUSCHL2=10, KWUSCHL=6, HEIZPARA9='J', "
                                    "WARMWASSTEMP=60, HEIZWERT=10, WARMWASSVERBR=8, ENERGHEIZ=1234 where ONR=1"));
        bewohner(100100, QDate(2005, 1, 1), QDate(), 600, 30);
        bewohner(100200, QDate(2008, 1, 1), QDate(2012, 6, 30), 400, 20);
        bewohner(100201, QDate(2001, 1, 1), QDate(2007, 12, 31), 500, 50); // before the period
        // Marks of an earlier run, also on a ledger account.
        db().execute(QStringLiteral("update KONTEN set KABRECHNEN=2 where ONR=1"));
        db().commitRetaining();
        Vars->LoadUmlageschluessel(1, false, db());
    }
    void art(int nr, int art, int zsumme)
    {
        db().execute(QStringLiteral("update BUSCHLU set ART=:A, ZSUMME=:Z where ONR=1 and NR=:N"),
                     {{QStringLiteral("A"), art}, {QStringLiteral("Z"), zsumme}, {QStringLiteral("N"), nr}});
    }
    void bewohner(int knr, QDate b, QDate e, double heizung, double warmwasser)
    {
        konto(1, knr, 2, QDate(2000, 1, 1), QDate(2000, 12, 31));
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, VBEGINN, VENDE) values (1, :K, :E, :K, 'Mieter', :B, :V)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 100000) / 100}, {QStringLiteral("B"), b},
                      {QStringLiteral("V"), e.isValid() ? QVariant(e) : QVariant(QMetaType(QMetaType::QDate))}});
        zaehler(1, knr, 1, 0, heizung);
        zaehler(1, knr, 2, 0, warmwasser);
    }
    QVariant kontoSpalte(int knr, const QString& s)
    {
        return wert(QStringLiteral("select %1 from KONTEN where ONR=1 and KNR=:K").arg(s), {{QStringLiteral("K"), knr}});
    }
    double zeile(const QString& s) { return dm->ObjekteIBDataset.value(s).toDouble(); }
};

TEST_F(THeizkostenVerbrauchTest, TheHeatingMetersPresetTheEnergyAndMarkTheAccountsOfThePeriod)
{
    MessageRecorder m;
    auto d = fenster();
    auto* bUschl2 = control<QComboBox>(*d, QStringLiteral("BUschl2CBox"));
    ASSERT_EQ(bUschl2->currentIndex(), 6);
    const QString wwEinheitenVorher = control<QLineEdit>(*d, QStringLiteral("WWEinheiten"))->text();

    // Hot water: key 10 counts person-days, not a meter; the area does not either.
    control<QPushButton>(*d, QStringLiteral("cxButtonWWHausBerechnen"))->click();
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.messages[0].text, Heizkostenverteilung::kMsgWarmwasserNichtBerechnet);
    EXPECT_EQ(zeile(QStringLiteral("WARMWASSVERBR")), 8);
    // With the hot-water meters: their total, and no recalculation.
    control<QComboBox>(*d, QStringLiteral("WUschl2CBox"))->setCurrentIndex(4);
    control<QPushButton>(*d, QStringLiteral("cxButtonWWHausBerechnen"))->click();
    ASSERT_EQ(m.messages.size(), 2u);
    EXPECT_EQ(m.messages[1].text, Heizkostenverteilung::kMsgWarmwasserVorbelegt + QStringLiteral("\r\r")
                                      + control<QComboBox>(*d, QStringLiteral("WUschl2CBox"))->currentText());
    EXPECT_EQ(zeile(QStringLiteral("WARMWASSVERBR")), 50);
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("WarmWassVerbr"))->text(), QStringLiteral("50"));
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("WWEinheiten"))->text(), wwEinheitenVorher);

    // Heating: the meters of the two tenants of 2012; the former tenant of 2007 is not marked.
    control<QPushButton>(*d, QStringLiteral("cxButtonHeizHausBerech"))->click();
    ASSERT_EQ(m.messages.size(), 3u);
    EXPECT_EQ(m.messages[2].text, Heizkostenverteilung::kMsgHeizungVorbelegt + QStringLiteral("\r\r") + bUschl2->currentText());
    EXPECT_EQ(zeile(QStringLiteral("ENERGHEIZ")), 1000);
    // The heating button recalculates: the hot-water units follow the new consumption.
    EXPECT_NE(control<QLineEdit>(*d, QStringLiteral("WWEinheiten"))->text(), wwEinheitenVorher);

    EXPECT_EQ(kontoSpalte(100100, QStringLiteral("KABRECHNEN")).toInt(), 1);
    EXPECT_EQ(kontoSpalte(100100, QStringLiteral("IHRABRVON")).toDate(), QDate(2012, 1, 1));
    EXPECT_EQ(kontoSpalte(100100, QStringLiteral("IHRABRBIS")).toDate(), QDate(2012, 12, 31));
    EXPECT_EQ(kontoSpalte(100200, QStringLiteral("IHRABRBIS")).toDate(), QDate(2012, 6, 30));
    EXPECT_TRUE(kontoSpalte(100201, QStringLiteral("KABRECHNEN")).isNull());
    EXPECT_TRUE(kontoSpalte(40000, QStringLiteral("KABRECHNEN")).isNull());

    d->findChild<QStackedWidget*>()->setCurrentIndex(2);
    QApplication::processEvents();
    bild(*d, QStringLiteral("THeizkostDlg-Verbrauch-aus-Schluesseln"));
}

TEST_F(THeizkostenVerbrauchTest, WithoutAMeterKeyTheEnergyStaysAndTheUserIsTold)
{
    MessageRecorder m;
    auto d = fenster();
    control<QComboBox>(*d, QStringLiteral("BUschl2CBox"))->setCurrentIndex(0); // both heating keys the area
    control<QPushButton>(*d, QStringLiteral("cxButtonHeizHausBerech"))->click();
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.messages[0].text, Heizkostenverteilung::kMsgHeizungNichtBerechnet);
    EXPECT_EQ(zeile(QStringLiteral("ENERGHEIZ")), 1234);

    // Heating takes person-days (any kind but the share), base key first after the consumption key.
    control<QComboBox>(*d, QStringLiteral("BUSchlCBox"))->setCurrentIndex(9);
    control<QComboBox>(*d, QStringLiteral("BUschl2CBox"))->setCurrentIndex(6);
    control<QPushButton>(*d, QStringLiteral("cxButtonHeizHausBerech"))->click();
    ASSERT_EQ(m.messages.size(), 2u);
    EXPECT_EQ(m.messages[1].text, Heizkostenverteilung::kMsgHeizungVorbelegt + QStringLiteral("\r\r")
                                      + control<QComboBox>(*d, QStringLiteral("BUschl2CBox"))->currentText() + u'\r'
                                      + control<QComboBox>(*d, QStringLiteral("BUSchlCBox"))->currentText());
    EXPECT_EQ(zeile(QStringLiteral("ENERGHEIZ")), 1000 + Vars->Schluessel[10].Gesamt);
}


TEST_F(THeizkostenVerbrauchTest, TheDistributionStoresTheKeysAndWritesTheRunsShares)
{
    MessageRecorder m;
    auto d = fenster();
    for (int knr : {100100, 100200})
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1) values (1, :K, :S) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("S"), knr == 100100 ? 60 : 40}});
    db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S1, S7, S5) values (3, 1, 100100, 60, 600, 30)"));
    db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S1, S7, S5) values (3, 1, 100200, 40, 400, 20)"));
    control<QComboBox>(*d, QStringLiteral("WUschl2CBox"))->setCurrentIndex(4);
    // The key totals of the period, as the settlement run leaves them.
    control<QPushButton>(*d, QStringLiteral("cxButtonHeizHausBerech"))->click();
    ASSERT_EQ(Vars->Schluessel[1].Gesamt, 100);
    ASSERT_EQ(Vars->Schluessel[5].Gesamt, 50);

    Dataset& o = dm->ObjekteIBDataset;
    for (const auto& [spalte, wert] : {std::pair{"GESHEIZK", 1000}, std::pair{"BUSCHLPROZ1", 30}, std::pair{"BUSCHLPROZ2", 70},
                                       std::pair{"WUSCHLPROZ1", 30}, std::pair{"WUSCHLPROZ2", 70}})
        o.setValue(QString::fromLatin1(spalte), wert);
    d->Warmwasserkosten = 300;
    d->WWZusatzkosten = 100;
    d->Kaltwasserkosten = 0;
    const auto r = d->HeizkostenVerteilen(3);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(d->GrundanteilHeizung, 300);
    EXPECT_EQ(d->VerbrauchsanteilWarmwasser, 280);
    // 180 + 420 + 72 + 168; the tenant who left on 30.06.2012: 70 + 280 + 40 × 182/366 × 1,2 + 112.
    EXPECT_EQ(wert(QStringLiteral("select HEIZK from ANTEILE where KNR=100100")).toDouble(), 840);
    EXPECT_EQ(wert(QStringLiteral("select HEIZK from ANTEILE where KNR=100200")).toDouble(), 485.87);
    // The keys and the hot-water percentage went into the house row, which is posted.
    EXPECT_FALSE(o.isEditing());
    EXPECT_EQ(spalte(QStringLiteral("WUSCHL2")).toInt(), 5);
    EXPECT_EQ(spalte(QStringLiteral("BUSCHL2")).toInt(), 7);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("HEIZWARMWPROZ")).toDouble(), Money::Round2(d->WWProzent));
    // Nothing committed: the caller decides.
    db().rollbackRetaining();
    EXPECT_NE(wert(QStringLiteral("select HEIZK from ANTEILE where KNR=100100")).toDouble(), 840);
}


TEST_F(THeizkostenVerbrauchTest, WithoutAHeatingPeriodNothingIsMarkedOrWritten)
{
    db().execute(QStringLiteral("update OBJEKTE set HKBIS=null where ONR=1"));
    db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S1, S7, S5) values (3, 1, 100100, 60, 600, 30)"));
    db().commitRetaining();
    MessageRecorder m;
    auto d = fenster();
    control<QPushButton>(*d, QStringLiteral("cxButtonHeizHausBerech"))->click();
    EXPECT_TRUE(d->HeizkostenVerteilen(3).empty());
    ASSERT_EQ(m.messages.size(), 2u);
    EXPECT_EQ(m.messages[0].text, Heizkostenverteilung::kMsgKeinZeitraum);
    EXPECT_EQ(m.messages[1].text, Heizkostenverteilung::kMsgKeinZeitraum);
    EXPECT_EQ(zeile(QStringLiteral("ENERGHEIZ")), 1234);
    EXPECT_EQ(kontoSpalte(100100, QStringLiteral("KABRECHNEN")).toInt(), 2);
    EXPECT_TRUE(wert(QStringLiteral("select HEIZK from ANTEILE where ONR=1 and KNR=100100")).isNull());
}

}
}
