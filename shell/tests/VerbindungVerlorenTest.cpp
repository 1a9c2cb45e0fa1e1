// The main window of a workstation whose server goes away and comes back.
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/Messages.h"
#include "shell/tests/MainFixture.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

namespace domv {
namespace {

// Counts the close events the main window receives.
struct SchliessenZaehler : QObject {
    explicit SchliessenZaehler(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            ++anzahl;
        return false;
    }
    int anzahl = 0;
};

class VerbindungVerlorenTest : public test::MainFixture {
protected:
    test::FirebirdServer server;
    QString url;
    QByteArray iniVorher;
    bool iniDa = false;

    void SetUp() override
    {
        MainFixture::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        test::copyTemplate(server.folder(), kHauptDatenbank);
        DatabaseSettings s;
        s.user = QStringLiteral("SYSDBA");
        s.password = server.password();
        s.localServer = true; // builds the report database through the server
        s.serverPort = server.port();
        berichteDatenbankAnlegen(server.folder() + u'/' + kBerichteDatenbank, s);
        // the workstation's account, as the network dialog stores it
        QFile ini(AppPaths::installationIni());
        iniDa = ini.open(QIODevice::ReadOnly);
        if (iniDa)
            iniVorher = ini.readAll();
        s.localServer = false;
        s.save();

        url = server.url(kHauptDatenbank);
        dm->mainDatabase.open(url, server.options());
        dm->reportDatabase.open(berichtePfad(url), server.options());
        Vars->DatenbankPfad = url;
        // one administrator without password: the new log-in needs no dialog
        db().execute(QStringLiteral("delete from VERWALTER where NR <> 1"));
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwaltung') matching (NR)"));
        db().commitRetaining();
        Vars->IstMitarbeiter = false;
    }
    void TearDown() override
    {
        QFile::remove(AppPaths::installationIni());
        if (iniDa) {
            QFile ini(AppPaths::installationIni());
            ini.open(QIODevice::WriteOnly);
            ini.write(iniVorher);
            ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        MainFixture::TearDown();
    }
};

// The server stops under the open main window: the next statement fails with the
// German message, the window asks whether to reconnect and, the server being
// back, connects anew, logs in and goes on.
TEST_F(VerbindungVerlorenTest, TheWindowReconnectsAfterANewLogIn)
{
    auto w = std::make_unique<TMain>();
    SchliessenZaehler geschlossen(*w);
    test::MessageRecorder rec;
    rec.answers = {mrYes};

    server.stop();
    try {
        db().scalar(QStringLiteral("select count(*) from OBJEKTE"));
        FAIL() << "a statement ran without the server";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), kMsgVerbindungUnterbrochen);
    }
    EXPECT_TRUE(Database::connectionLost());
    QString error;
    ASSERT_TRUE(server.restart(&error)) << error.toStdString();

    QDeadlineTimer frist(30000);
    while (Database::connectionLost() && !frist.hasExpired())
        QTest::qWait(20);
    ASSERT_FALSE(rec.messages.empty());
    EXPECT_TRUE(rec.messages.front().text.startsWith(kMsgVerbindungUnterbrochen)) << rec.messages.front().text.toStdString();
    EXPECT_TRUE(rec.messages.front().text.contains(QStringLiteral("neu verbinden")));
    EXPECT_FALSE(Database::connectionLost());
    EXPECT_EQ(geschlossen.anzahl, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VERWALTER")).toInt(), 1);
    EXPECT_EQ(Vars->AktVerwNr, 1);
}

// Answered with "Nein", the main window closes (the program ends).
TEST_F(VerbindungVerlorenTest, NoClosesTheMainWindow)
{
    auto w = std::make_unique<TMain>();
    SchliessenZaehler geschlossen(*w);
    test::MessageRecorder rec;
    rec.answers = {mrNo};
    server.stop();
    EXPECT_THROW(db().scalar(QStringLiteral("select count(*) from OBJEKTE")), DbError);
    QDeadlineTimer frist(30000);
    while (geschlossen.anzahl == 0 && !frist.hasExpired())
        QTest::qWait(20);
    EXPECT_EQ(geschlossen.anzahl, 1);
    ASSERT_EQ(rec.messages.size(), 1u) << rec.texts().join(u'\n').toStdString();
    EXPECT_TRUE(rec.messages.front().text.startsWith(kMsgVerbindungUnterbrochen));
}

}
}
