// The import command of an earlier version's data and its two windows.
#include "shell/tests/MainFixture.h"
#include "core/Messages.h"
#include "core/datamod/TUpdate_DM.h"
#include "shell/FruehereVersionen.h"
#include "shell/ui/TBghHilfeDlg.h"
#include "shell/ui/TImpPfadDlg.h"
#include "shell/ui/TMain.h"
#include "core/ui/TSonstigesForm.h"
#include <QProgressBar>
#include <QTabWidget>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace domv;

namespace {

class DatenimportTest : public test::MainFixture {
protected:
    std::unique_ptr<TMain> fenster()
    {
        auto w = std::make_unique<TMain>();
        w->resize(1280, 800);
        w->AnsichtStarten();
        return w;
    }
};

}

TEST_F(DatenimportTest, AnsweringNoChangesNothing)
{
    haus(3, QStringLiteral("Haus am See"));
    TUpdate_DM update(*dm);
    Update_DM = &update;
    auto w = fenster();
    test::MessageRecorder msgs;
    msgs.answers = {mrNo};
    w->BefehlAusfuehren(QStringLiteral("DatenimportausfrherenVersionen1Click"), QStringLiteral("Daten einer älteren Version laden"));
    ASSERT_FALSE(msgs.messages.empty());
    if (w->DatenbankLokal())
        EXPECT_EQ(msgs.texts().first(), FruehereVersionen::ersetztDatenFrage());
    else
        EXPECT_EQ(msgs.texts().first(), FruehereVersionen::netzArbeitsplatzText());
    EXPECT_EQ(msgs.messages.size(), 1u);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from OBJEKTE where ONR = 3")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(db().path() + QStringLiteral("vor_restore")));
    Update_DM = nullptr;
}

TEST_F(DatenimportTest, TheFolderDialogChecksTheFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("DATEN")));
    {
        QFile f(dir.filePath(QStringLiteral("DATEN/DOMV70.FDB")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    TImpPfadDlg dlg;
    dlg.show();
    dlg.grab().save(test::outputDir() + QStringLiteral("/TImpPfadDlg.png"));
    test::MessageRecorder msgs;
    dlg.setOrdner({});
    EXPECT_FALSE(dlg.PfadPruefen());
    dlg.setOrdner(dir.filePath(QStringLiteral("fehlt")));
    EXPECT_FALSE(dlg.PfadPruefen());
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("Kein Pfad eingegeben. Bitte geben Sie einen Pfad ein."),
                                         QStringLiteral("Der Pfad ist ungültig. Bitte ändern Sie den Pfad.")}));
    dlg.setOrdner(dir.path());
    ASSERT_TRUE(dlg.PfadPruefen());
    EXPECT_EQ(dlg.fund().version, 7);
    EXPECT_EQ(dlg.fund().ordner, dir.path() + QStringLiteral("/DATEN/"));
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("EnterEdit3")) != nullptr, true);
}

TEST_F(DatenimportTest, TheInformationWindowAfterAnImportFromBefore2010)
{
    TBghHilfeDlg dlg;
    dlg.show();
    dlg.grab().save(test::outputDir() + QStringLiteral("/TBghHilfeDlg.png"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Wichtige Informationen für Kunden einer früheren Version"));
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("DruckenBitBtn")));
    EXPECT_TRUE(dlg.text().contains(QStringLiteral("Rücklagen-Vorauszahlung")));
}

TEST_F(DatenimportTest, TheChecksAfterAnImportFromVersion6)
{
    haus(3, QStringLiteral("Haus am See"));
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KKLASSE, EA, KBRUTTOWJ, OPBETRAG, RFREI1) values (3, 60100, 60, 0, 0, 0, 0) matching (ONR, KNR)"));
    db().commitRetaining();
    auto w = fenster();
    {
        test::MessageRecorder msgs;
        w->BefehlAusfuehren(QStringLiteral("SammlerprfennachImportausDomvira61Click"),
                            QStringLiteral("Sammler prüfen (nach Import aus Domvira 6)"));
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Alle Sammler sind in Ordnung.")});
    }
    {
        // "Nein" changes nothing
        test::MessageRecorder msgs;
        msgs.answers = {mrNo};
        w->BefehlAusfuehren(QStringLiteral("BuchhaltungprfennachImportausDomvira61Click"),
                            QStringLiteral("Buchhaltung prüfen (nach Import aus Domvira 6)"));
        EXPECT_EQ(msgs.messages.size(), 1u);
        EXPECT_EQ(db().scalar(QStringLiteral("select EA from KONTEN where ONR = 3 and KNR = 60100")).toInt(), 0);
    }
    {
        test::MessageRecorder msgs;
        msgs.answers = {mrYes};
        w->BefehlAusfuehren(QStringLiteral("BuchhaltungprfennachImportausDomvira61Click"),
                            QStringLiteral("Buchhaltung prüfen (nach Import aus Domvira 6)"));
        EXPECT_TRUE(msgs.contains(QStringLiteral("Buchhaltung überprüft"))) << msgs.texts().join(u'|').toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("select EA from KONTEN where ONR = 3 and KNR = 60100")).toInt(), 6);
    }
}

TEST_F(DatenimportTest, TheImportPageShowsStatusAndProgress)
{
    TSonstigesForm seite(nullptr);
    seite.show();
    auto* reiter = seite.findChild<QTabWidget*>();
    ASSERT_TRUE(reiter);
    EXPECT_FALSE(reiter->isTabVisible(2));
    seite.ImportSeiteZeigen(true);
    seite.ImportStatus(QStringLiteral("Datenimport läuft."));
    seite.ImportSchritt(60);
    for (int i = 0; i < 70; ++i)
        seite.ImportSchritt();
    EXPECT_TRUE(reiter->isTabVisible(2));
    EXPECT_EQ(reiter->currentIndex(), 2);
    auto* balken = seite.findChild<QProgressBar*>(QStringLiteral("cxProgressBarImport"));
    ASSERT_TRUE(balken);
    EXPECT_EQ(balken->value(), 70);
    EXPECT_LE(balken->value(), balken->maximum());
    seite.grab().save(test::outputDir() + QStringLiteral("/TSonstigesForm_Import.png"));
    seite.ImportSeiteZeigen(false);
    EXPECT_FALSE(reiter->isTabVisible(2));
    EXPECT_EQ(reiter->currentIndex(), 0);
}
