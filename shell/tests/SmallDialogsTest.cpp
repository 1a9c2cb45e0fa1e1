#include "core/AppStyles.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TVarsLook.h"
#include "core/ui/numedit.h"
#include "shell/ui/Willsave.h"
#include "shell/ui/Zeitraum.h"
#include "shell/ui/inputbetrag.h"
#include "shell/ui/oberflaeche_alt_neu.h"
#include "shell/ui/quickhelp.h"
#include "shell/ui/skinauswahl.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace domv;

namespace {
// A fresh global state and per-user settings file for each test.
class WithVars : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(TVars::DomvIniFileName());
        vars = std::make_unique<TVars>();
        Vars = vars.get();
    }
    void TearDown() override
    {
        Vars = nullptr;
        vars.reset();
    }
    IniFile ini() const { return IniFile(TVars::DomvIniFileName()); }
    std::unique_ptr<TVars> vars;
};

}

TEST(AmountPrompt, NegativeAmountStaysOpenAbbruchStillHandsBackTheValue)
{
    test::MessageRecorder rec;
    TInputBetragDlg dlg;
    double betrag = 10;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        dlg.NumberEdit1->setFocus();
        dlg.NumberEdit1->setText(QStringLiteral("-5,00"));
        dlg.OKBtn->click();
        stayedOpen = dlg.isVisible();
        dlg.CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Execute(betrag, true));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(betrag, -5.0);
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Geben Sie bitte einen Betrag grösser gleich Null ein.")});

    TInputBetragDlg second;
    betrag = 3;
    QTimer::singleShot(0, [&] {
        second.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
        QTest::keyClicks(second.NumberEdit1, QStringLiteral("1234,5"));
        QTest::keyClick(second.NumberEdit1, Qt::Key_S, Qt::ControlModifier);
        if (second.isVisible())
            second.done(-1); // the shortcut did not reach the dialog
    });
    EXPECT_TRUE(second.Execute(betrag, true));
    EXPECT_EQ(betrag, 1234.5);
}

TEST_F(WithVars, PeriodPromptWholePeriodHidesTheDates)
{
    IniFile i = ini();
    i.writeInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1"), 8);
    TZeitraumDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.ZeitCBox->count(), 9);
    EXPECT_EQ(dlg.ZeitCBox->currentIndex(), 8);
    EXPECT_EQ(dlg.ZeitCBox->currentText(), QStringLiteral("Gesamter Zeitraum"));
    EXPECT_FALSE(dlg.VonMEdit->isVisible());
    EXPECT_FALSE(dlg.BisLabel->isVisible());
    EXPECT_EQ(dlg.VonMEdit->text(), QStringLiteral("1.1.1753"));
    EXPECT_EQ(dlg.BisMEdit->text(), QStringLiteral("31.12.9999"));

    dlg.ZeitCBox->setCurrentIndex(1);
    EXPECT_TRUE(dlg.VonMEdit->isVisible());
    const QString jahr = QString::number(QDate::currentDate().year());
    EXPECT_EQ(dlg.VonMEdit->text(), QStringLiteral("01.01.") + jahr);
    EXPECT_EQ(dlg.BisMEdit->text(), QStringLiteral("31.12.") + jahr);
    EXPECT_EQ(vars->DatumBis, QDate(QDate::currentDate().year(), 12, 31));
    // Enter moves on; "Weiter" closes with OK; nothing is stored.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.ZeitCBox->setFocus();
    QTest::keyClick(dlg.ZeitCBox, Qt::Key_Return);
    EXPECT_TRUE(dlg.VonMEdit->hasFocus());
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1")), 8);
}

TEST_F(WithVars, BackupReminderDays)
{
    vars->BackupTage = 7;
    const struct {
        int entered;
        int stored; // -1: nothing written
        int result;
    } cases[] = {{0, 1, mrOk}, {-5, 30, mrCancel}, {7, -1, mrAbort}, {14, 14, mrCancel}};
    for (const auto& c : cases) {
        QFile::remove(TVars::DomvIniFileName());
        vars->BackupTage = 7;
        TWillSaveDlg dlg;
        dlg.LabelDatum->setText(QStringLiteral("01.03.2026"));
        dlg.show();
        dlg.cxBarEditItemTage->setValue(c.entered);
        if (c.result == mrOk)
            dlg.ButtonSichern->click();
        else if (c.result == mrAbort)
            dlg.ButtonZurueck->click();
        else if (c.entered == 14)
            dlg.close(); // the close box counts as "Beenden"
        else
            dlg.ButtonBeenden->click();
        EXPECT_EQ(dlg.result(), c.result);
        EXPECT_EQ(vars->BackupTage, c.stored < 0 ? 7 : c.stored);
        EXPECT_EQ(ini().readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("BackupTage"), -1), c.stored);
    }
}

TEST_F(WithVars, LayoutChoice)
{
    KlassischeMenues = false;
    {
        TOberflaecheNeuAltForm f;
        f.show();
        EXPECT_TRUE(f.cxRadioButtonNeue->isChecked());
        f.cxRadioButtonAlte->click();
        f.CancelBtn->click();
        EXPECT_FALSE(KlassischeMenues);
    }
    TOberflaecheNeuAltForm f;
    f.show();
    f.cxRadioButtonAlte->click();
    f.OKBtn->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(KlassischeMenues);
    EXPECT_FALSE(f.LayoutBeimZeigen);
    KlassischeMenues = false;
}

TEST_F(WithVars, StyleGalleryPreviewAndAbbruch)
{
    applyApplicationStyle(16);
    TSkinAuswahlDlg dlg;
    dlg.SkinIndex = 16;
    dlg.ImageIndex = 14;
    dlg.show();
    EXPECT_TRUE(dlg.galleryButton(16)->isChecked());
    EXPECT_EQ(dlg.galleryButton(0), nullptr);
    EXPECT_GE(dlg.minimumWidth(), 760);
    EXPECT_EQ(dlg.maximumSize(), QSize(2048, 2048));
    dlg.galleryButton(2)->click(); // "Caramel"
    EXPECT_EQ(dlg.galleryButton(2)->text(), QStringLiteral("Caramel"));
    EXPECT_EQ(AnwendungsStil, 2);
    EXPECT_EQ(dlg.SkinIndex, 2);
    EXPECT_EQ(dlg.palette().color(QPalette::Window), appStyle(2).dialogBackground);
    EXPECT_EQ(dlg.ImageIndex, 1);
    dlg.CancelBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.SkinIndex, 16);
    EXPECT_EQ(dlg.ImageIndex, 14);

    TSkinAuswahlDlg again;
    again.SkinIndex = 16;
    again.show();
    again.galleryButton(2)->click();
    again.close(); // title-bar button keeps the preview
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.SkinIndex, 2);
    again.SkinIndex = 16;
    again.show();
    EXPECT_EQ(AnwendungsStil, 16);
    EXPECT_TRUE(again.galleryButton(16)->isChecked());
    applyApplicationStyle(kDefaultStyle);
}

TEST_F(WithVars, QuickHelpCyclesAndSaysGoodbye)
{
    test::MessageRecorder rec;
    int opened = 0;
    setHelpHandler([&](int ctx) { opened = ctx; });
    TQuickHelpForm f;
    f.show();
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 2000);
    EXPECT_EQ(f.HinweisGroupBox->title(), QStringLiteral("Klicken Sie auf \"Buchhaltung\""));
    for (int i = 0; i < 7; ++i)
        f.NaechstesBild();
    EXPECT_EQ(f.AktBild, 7);
    EXPECT_EQ(f.HinweisGroupBox->title(), QStringLiteral("Mehr als 20 Oberflächen"));
    f.NaechstesBild();
    EXPECT_EQ(f.AktBild, 0);

    const auto items = f.NavBar->findItems(QStringLiteral("Buchhaltung in Domvira"), Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    emit f.NavBar->itemClicked(items[0], 0);
    EXPECT_EQ(opened, 441);
    const auto manual = f.NavBar->findItems(QStringLiteral("Schnellstart-Handbuch"), Qt::MatchRecursive);
    emit f.NavBar->itemClicked(manual[0], 0);
    EXPECT_EQ(opened, 318); // no manual beside the program

    f.close();
    EXPECT_FALSE(f.Timer1->isActive());
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.endsWith(QStringLiteral("\rSie finden diese Hilfethemen im Register \"Hilfe\" von Domvira.")));
    setHelpHandler({});

    EXPECT_EQ(TQuickHelpForm::startPosition({300, 200}, QRect(0, 0, 1920, 1080), true, {}), QPoint(1620, 820));
    EXPECT_EQ(TQuickHelpForm::startPosition({300, 200}, QRect(0, 0, 1920, 1080), false, QRect(100, 100, 1000, 700)),
              QPoint(800, 600));
}

TEST_F(WithVars, DialogScreenshots)
{
    test::MessageRecorder rec;
    applyApplicationStyle(16);
    auto shoot = [](QWidget& w, const char* name) {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(test::outputDir() + QStringLiteral("/%1.png").arg(QLatin1String(name))));
        w.hide();
    };
    TWillSaveDlg willSave;
    willSave.LabelDatum->setText(QStringLiteral("01.03.2026"));
    shoot(willSave, "willsave");
    TZeitraumDlg zeitraum;
    shoot(zeitraum, "zeitraum");
    TSkinAuswahlDlg skins;
    skins.SkinIndex = 16;
    shoot(skins, "skinauswahl");
    TQuickHelpForm quick;
    shoot(quick, "quickhelp");
    TInputBetragDlg betrag;
    betrag.NumberEdit1->setValue(1234.5);
    shoot(betrag, "inputbetrag");
    TOberflaecheNeuAltForm layout;
    shoot(layout, "oberflaeche");
    applyApplicationStyle(kDefaultStyle);
}
