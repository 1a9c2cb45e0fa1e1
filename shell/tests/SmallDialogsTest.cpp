#include "core/AppStyles.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TVarsMessages_Look.h"
#include "core/ui/TNumberEdit.h"
#include "shell/ui/TWillSaveDlg.h"
#include "shell/ui/TZeitraumDlg.h"
#include "core/ui/TInputBetragDlg.h"
#include "shell/ui/TOberflaecheNeuAltForm.h"
#include "shell/ui/TQuickHelpForm.h"
#include "shell/ui/TSkinAuswahlDlg.h"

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
// A control of a window by its object name; fails the test when it is missing.
template <class T>
T* child(QWidget& window, const char* name)
{
    T* c = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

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

TEST_F(WithVars, PeriodPromptWholePeriodHidesTheDates)
{
    IniFile i = ini();
    i.writeInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1"), 8);
    TZeitraumDlg dlg;
    dlg.show();
    auto* zeit = child<QComboBox>(dlg, "ZeitCBox");
    auto* von = child<QLineEdit>(dlg, "VonMEdit");
    EXPECT_EQ(zeit->count(), 9);
    EXPECT_EQ(dlg.zeitraum(), 8);
    EXPECT_EQ(dlg.zeitraumText(), QStringLiteral("Gesamter Zeitraum"));
    EXPECT_FALSE(von->isVisible());
    EXPECT_FALSE(child<QLabel>(dlg, "BisLabel")->isVisible());
    EXPECT_EQ(dlg.von(), QStringLiteral("1.1.1753"));
    EXPECT_EQ(dlg.bis(), QStringLiteral("31.12.9999"));

    zeit->setCurrentIndex(1);
    EXPECT_TRUE(von->isVisible());
    const QString jahr = QString::number(QDate::currentDate().year());
    EXPECT_EQ(dlg.von(), QStringLiteral("01.01.") + jahr);
    EXPECT_EQ(dlg.bis(), QStringLiteral("31.12.") + jahr);
    EXPECT_EQ(vars->DatumBis, QDate(QDate::currentDate().year(), 12, 31));
    // Enter moves on; "Weiter" closes with OK; nothing is stored.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    zeit->setFocus();
    QTest::keyClick(zeit, Qt::Key_Return);
    EXPECT_TRUE(von->hasFocus());
    child<QPushButton>(dlg, "OKBtn")->click();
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
        dlg.setLetzteSicherung(QStringLiteral("01.03.2026"));
        dlg.show();
        EXPECT_EQ(child<QLabel>(dlg, "LabelDatum")->text(), QStringLiteral("01.03.2026"));
        child<QSpinBox>(dlg, "cxBarEditItemTage")->setValue(c.entered);
        if (c.result == mrOk)
            child<QPushButton>(dlg, "ButtonSichern")->click();
        else if (c.result == mrAbort)
            child<QPushButton>(dlg, "ButtonZurueck")->click();
        else if (c.entered == 14)
            dlg.close(); // the close box counts as "Beenden"
        else
            child<QPushButton>(dlg, "ButtonBeenden")->click();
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
        EXPECT_TRUE(child<QRadioButton>(f, "cxRadioButtonNeue")->isChecked());
        child<QRadioButton>(f, "cxRadioButtonAlte")->click();
        child<QPushButton>(f, "CancelBtn")->click();
        EXPECT_FALSE(KlassischeMenues);
    }
    TOberflaecheNeuAltForm f;
    f.show();
    child<QRadioButton>(f, "cxRadioButtonAlte")->click();
    child<QPushButton>(f, "OKBtn")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(KlassischeMenues);
    EXPECT_FALSE(f.layoutBeimZeigen());
    KlassischeMenues = false;
}

TEST_F(WithVars, StyleGalleryPreviewAndAbbruch)
{
    applyApplicationStyle(16);
    TSkinAuswahlDlg dlg;
    dlg.setSkinIndex(16);
    dlg.setImageIndex(14);
    dlg.show();
    EXPECT_TRUE(dlg.galleryButton(16)->isChecked());
    EXPECT_EQ(dlg.galleryButton(0), nullptr);
    EXPECT_GE(dlg.minimumWidth(), 760);
    EXPECT_EQ(dlg.maximumSize(), QSize(2048, 2048));
    dlg.galleryButton(2)->click(); // "Caramel"
    EXPECT_EQ(dlg.galleryButton(2)->text(), QStringLiteral("Caramel"));
    EXPECT_EQ(AnwendungsStil, 2);
    EXPECT_EQ(dlg.skinIndex(), 2);
    EXPECT_EQ(dlg.palette().color(QPalette::Window), appStyle(2).dialogBackground);
    EXPECT_EQ(dlg.imageIndex(), 1);
    child<QPushButton>(dlg, "CancelBtn")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.skinIndex(), 16);
    EXPECT_EQ(dlg.imageIndex(), 14);

    TSkinAuswahlDlg again;
    again.setSkinIndex(16);
    again.show();
    again.galleryButton(2)->click();
    again.close(); // title-bar button keeps the preview
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.skinIndex(), 2);
    again.setSkinIndex(16);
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
    auto* timer = f.findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* hinweis = child<QGroupBox>(f, "HinweisGroupBox");
    auto* nav = child<QTreeWidget>(f, "NavBar");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_EQ(hinweis->title(), QStringLiteral("Klicken Sie auf \"Buchhaltung\""));
    for (int i = 0; i < 7; ++i)
        f.NaechstesBild();
    EXPECT_EQ(f.aktBild(), 7);
    EXPECT_EQ(hinweis->title(), QStringLiteral("Mehr als 20 Oberflächen"));
    f.NaechstesBild();
    EXPECT_EQ(f.aktBild(), 0);

    const auto items = nav->findItems(QStringLiteral("Buchhaltung in Domvira"), Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    emit nav->itemClicked(items[0], 0);
    EXPECT_EQ(opened, 441);
    const auto manual = nav->findItems(QStringLiteral("Schnellstart-Handbuch"), Qt::MatchRecursive);
    emit nav->itemClicked(manual[0], 0);
    EXPECT_EQ(opened, 318); // no manual beside the program

    f.close();
    EXPECT_FALSE(timer->isActive());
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
    willSave.setLetzteSicherung(QStringLiteral("01.03.2026"));
    shoot(willSave, "willsave");
    TZeitraumDlg zeitraum;
    shoot(zeitraum, "zeitraum");
    TSkinAuswahlDlg skins;
    skins.setSkinIndex(16);
    shoot(skins, "skinauswahl");
    TQuickHelpForm quick;
    shoot(quick, "quickhelp");
    TInputBetragDlg betrag;
    child<TNumberEdit>(betrag, "NumberEdit1")->setValue(1234.5);
    shoot(betrag, "inputbetrag");
    TOberflaecheNeuAltForm layout;
    shoot(layout, "oberflaeche");
    applyApplicationStyle(kDefaultStyle);
}
