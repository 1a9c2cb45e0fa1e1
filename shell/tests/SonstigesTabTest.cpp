// The "Sonstiges" tab of the main window with core's backup page.
#include "shell/tests/MainFixture.h"

#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/ui/CoreUiCommands.h"
#include "core/ui/PageRegistry.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/TMain.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace domv::test {
namespace {

class SonstigesTabTest : public MainFixture {
protected:
    QString ziel;

    void SetUp() override
    {
        MainFixture::SetUp();
        if (HasFatalFailure())
            return;
        registerCoreUiCommands();
        Database::create(dir.path() + u'/' + kBerichteDatenbank);
        dm->reportDatabase.open(dir.path() + u'/' + kBerichteDatenbank);
        Vars->DatenbankPfad = db().path();
        Vars->DatenPfad = dir.path() + QStringLiteral("/daten/");
        UserDatenPfad = AppPaths::userDatenPfad();
        QDir().mkpath(UserDatenPfad);
        ProgrammTitel = QStringLiteral("Domvira 2011");
        ziel = dir.path() + QStringLiteral("/sicherungen/");
        QDir().mkpath(ziel);
        IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("BACKUP"), QStringLiteral("BNACH"), ziel);
        haus(2, QStringLiteral("Rosenhof"));
        Vars->AktONR = 2;
    }
    void TearDown() override
    {
        PageRegistry::instance().remove(QStringLiteral("TSonstigesForm"));
        CommandRegistry::instance().remove(QStringLiteral("DatensicherungOeffnen"));
        MainFixture::TearDown();
    }
};

TEST_F(SonstigesTabTest, ReportBackupFromTheEmbeddedPage)
{
    MessageRecorder messages;
    TMain w;
    w.resize(1280, 800);
    w.AnsichtStarten();
    EXPECT_TRUE(hauptfensterDienste().programmBeenden); // the main window ends the program after a restore
    w.findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteSonstiges);
    QWidget* seite = w.Seitenformular(RibbonPages::SeiteSonstiges);
    ASSERT_TRUE(seite);
    EXPECT_EQ(seite->objectName(), QStringLiteral("SonstigesForm"));
    EXPECT_FALSE(control<QPushButton>(*seite, QStringLiteral("ZurueckButtonSichern"))->isVisibleTo(seite));

    control<QRadioButton>(*seite, QStringLiteral("RadioButtonBerichte"))->click();
    control<QLineEdit>(*seite, QStringLiteral("EditBeschreibung"))->setText(QStringLiteral("vor dem Update"));
    auto* start = control<QPushButton>(*seite, QStringLiteral("SichernBitBtn"));
    EXPECT_EQ(start->text(), QStringLiteral("&Berichtssicherung starten"));
    start->click();

    const QStringList archive = QDir(ziel).entryList({QStringLiteral("BerichteDOMVIRAvom*_Zeit_*.001")}, QDir::Files);
    ASSERT_EQ(archive.size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Domvira 2011 Berichte wurden erfolgreich auf ")));
    Query q(db(), QStringLiteral("select PFAD, BEMERKUNG from ZOZE_HISTORY where DATEN=1"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), ziel + archive.first());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("vor dem Update"));
    // The page stays, connected again, with the new row in its history.
    ASSERT_EQ(w.Seitenformular(RibbonPages::SeiteSonstiges), seite);
    EXPECT_TRUE(db().isConnected());
    EXPECT_TRUE(dm->reportDatabase.isConnected());
    EXPECT_EQ(control<QTableView>(*seite, QStringLiteral("cxGridHistorie"))->model()->rowCount(), 1);
    EXPECT_TRUE(w.grab().save(outputDir() + QStringLiteral("/sonstiges_tab.png")));
}

}
}
