#include "shell/tests/MainFixture.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "shell/Portalstart.h"
#include "shell/ui/ShellRegistration.h"
#include "shell/ui/TMain.h"
#include "shell/ui/TcpLogInDlg.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace domv::test {

class Portalstart_ : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        if (HasFatalFailure())
            return;
        programm = ordner.path() + QStringLiteral("/domviraportal");
        // The upload program as installed: writes each argument it gets on a line of its own.
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        IniFile(AppPaths::installationIni()).writeString(QStringLiteral("Portal"), QStringLiteral("Programm"), programm);
        vorher = portalStarter();
        portalStarter() = [this](const QString& p, const QStringList& a) {
            starts << (QStringList{p} + a);
            return vorher(p, a);
        };
        PortalKennung = QStringLiteral("M4711");
        NachweisPfad = QStringLiteral("/srv/nachweise/\"Haus\" A/");
        AnwendungsStil = 7;
        Land = 2;
        Vars->AlleObjekte = 1;
    }
    void TearDown() override
    {
        portalStarter() = vorher;
        IniFile(AppPaths::installationIni()).eraseSection(QStringLiteral("Portal"));
        PortalKennung.clear();
        NachweisPfad.clear();
        Land = 1;
        MainFixture::TearDown();
    }
    int flagge() { return db().scalar(QStringLiteral("select PORTALGESTARTET from STATUS where NR=1")).toInt(); }
    void flaggeSetzen(int v)
    {
        db().execute(QStringLiteral("update STATUS set PORTALGESTARTET=:V where NR=1"), {{QStringLiteral("V"), v}});
        db().commitRetaining();
    }
    // What the started program wrote, once it has written it.
    QStringList empfangen()
    {
        QFile f(programm + QStringLiteral(".args"));
        QDeadlineTimer frist(20000);
        while (!f.exists() && !frist.hasExpired())
            QThread::msleep(20);
        QThread::msleep(100);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Answers the portal information dialog with one of its buttons.
    void antworten(QTimer& takt, const char* knopf, bool* demoVerborgen = nullptr)
    {
        QObject::connect(&takt, &QTimer::timeout, [&takt, knopf, demoVerborgen] {
            auto* d = qobject_cast<TcpLogInDlg*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            takt.stop();
            if (demoVerborgen)
                *demoVerborgen = d->cxLabelDemo()->isHidden();
            d->grab().save(outputDir() + QStringLiteral("/TcpLogInDlg.png"));
            control<QPushButton>(*d, QString::fromLatin1(knopf))->click();
        });
        takt.start(10);
    }

    QTemporaryDir ordner;
    QString programm;
    std::function<bool(const QString&, const QStringList&)> vorher;
    QList<QStringList> starts;
};

// A member starts the upload program with the nine values, each an argument of
// its own as it is (a final "/" and quotes in the evidence folder kept).
TEST_F(Portalstart_, AMemberStartsTheUploadProgramWithItsNineValues)
{
    MessageRecorder rec;
    ASSERT_TRUE(StartPortal(nullptr)) << rec.texts().join(u'|').toStdString();
    const QStringList erwartet = {NachweisPfad, db().path(), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")};
    EXPECT_EQ(empfangen(), erwartet);
    EXPECT_EQ(flagge(), 1);
    EXPECT_TRUE(rec.messages.empty());
}

// The flag: alone on the database a set flag is stale; with another attachment
// nothing starts.
TEST_F(Portalstart_, ASetFlagBlocksOnlyWhileAnotherWorkstationIsAttached)
{
    flaggeSetzen(1);
    MessageRecorder rec;
    EXPECT_TRUE(StartPortal(nullptr));
    EXPECT_EQ(starts.size(), 1);
    EXPECT_EQ(flagge(), 1);

    Database zweite;
    zweite.open(db().path());
    EXPECT_FALSE(StartPortal(nullptr));
    EXPECT_EQ(starts.size(), 1) << "nothing started";
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, Portalstart::kMsgBereitsGestartet);
}

// A start that fails sets the flag back, so no workstation is blocked by it.
TEST_F(Portalstart_, AFailedStartResetsTheFlag)
{
    portalStarter() = [](const QString&, const QStringList&) { return false; };
    MessageRecorder rec;
    EXPECT_FALSE(StartPortal(nullptr));
    EXPECT_EQ(flagge(), 0);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].kind, MsgKind::Error);
}

// Without the upload program: the message with its help topic, nothing started.
TEST_F(Portalstart_, AMissingProgramIsNamedWithItsHelpTopic)
{
    QFile::remove(programm);
    MessageRecorder rec;
    EXPECT_FALSE(StartPortal(nullptr));
    EXPECT_TRUE(starts.isEmpty());
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, Portalstart::kMsgProgrammFehlt);
    EXPECT_EQ(rec.messages[0].helpContext, 517);
    EXPECT_EQ(flagge(), 0);
}

// The first publication: the information dialog (its test-access line hidden);
// cancelled nothing starts, confirmed the program verifies the access data.
TEST_F(Portalstart_, TheFirstPublicationAsksInTheInformationDialog)
{
    PortalKennung.clear();
    MessageRecorder rec;
    {
        QTimer takt;
        bool demoVerborgen = false;
        antworten(takt, "cxButtonZurueck", &demoVerborgen);
        EXPECT_FALSE(StartPortal(nullptr));
        EXPECT_TRUE(demoVerborgen);
    }
    EXPECT_TRUE(starts.isEmpty());
    ASSERT_FALSE(rec.messages.empty());
    EXPECT_EQ(rec.messages[0].text, Portalstart::kMsgErstmalig);
    {
        QTimer takt;
        antworten(takt, "cxButtonMitglied");
        EXPECT_TRUE(StartPortal(nullptr));
    }
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].value(8), QStringLiteral("1"));
    EXPECT_EQ(starts[0].value(9), QStringLiteral("1")) << "the access data are to be verified";
}

// From the main window: the first publication ends the program, so that the next
// start reads the member identifier the upload program stored; a cancelled
// information dialog leaves it open.
TEST_F(Portalstart_, TheMainWindowClosesAfterTheFirstPublication)
{
    PortalKennung.clear();
    auto w = std::make_unique<TMain>();
    w->resize(1280, 800);
    w->AnsichtStarten();
    registerShell(w.get());
    w->show();
    MessageRecorder rec;
    {
        QTimer takt;
        antworten(takt, "cxButtonZurueck");
        w->BefehlAusfuehren(QStringLiteral("dxBarButtonPortalRegClick"), QStringLiteral("Dokumente im Internet veröffentlichen"));
    }
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(starts.isEmpty());
    {
        QTimer takt;
        antworten(takt, "cxButtonMitglied");
        w->BefehlAusfuehren(QStringLiteral("dxBarButtonPortalRegClick"), QStringLiteral("Dokumente im Internet veröffentlichen"));
    }
    QApplication::processEvents();
    EXPECT_EQ(starts.size(), 1);
    EXPECT_FALSE(w->isVisible()) << rec.texts().join(u'|').toStdString();
    unregisterShell();
}

TEST_F(Portalstart_, TestAccessDialogShowsTheConfiguredAccessData)
{
    IniFile ini(AppPaths::installationIni());
    ini.writeString(QStringLiteral("Portal"), QStringLiteral("Adresse"), QStringLiteral("https://portal.example"));
    ini.writeString(QStringLiteral("Portal"), QStringLiteral("TestEigentuemer"), QStringLiteral("muster-eig"));
    ini.writeString(QStringLiteral("Portal"), QStringLiteral("TestEigentuemerKennwort"), QStringLiteral("Eig999"));
    TcpDemoInfoDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Informationen zum Testzugang auf das Portal https://portal.example"));
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("cxTextEigentuemerName"))->text(), QStringLiteral("muster-eig"));
    EXPECT_EQ(control<QPushButton>(dlg, QStringLiteral("cxButtonStart"))->text(), QStringLiteral("https://portal.example"));
    dlg.show();
    dlg.grab().save(outputDir() + QStringLiteral("/TcpDemoInfoDlg.png"));
}

}
