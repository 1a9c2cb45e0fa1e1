#include "core/DatabaseLocation.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TNetzIniDlg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// The server of the test process: starting one costs about a second.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        server = test::sharedServer(&error);
        if (!server)
            FAIL() << "Firebird server did not start: " << error.toStdString();
    }
    test::FirebirdServer* server = nullptr;
};

TEST_F(ServerTest, NoWaitLockConflictReadCommittedAndAttachmentCount)
{
    const QString url = server->url("shared.fdb");
    Database::create(url, server->options());
    Database a, b;
    a.open(url, server->options());
    a.executeScript("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(20));"
                    "INSERT INTO T VALUES (1, 'alt');");
    a.commitRetaining();
    b.open(url, server->options());
    EXPECT_EQ(a.attachmentCount(), 2);

    b.execute("UPDATE T SET V = :V WHERE ID = 1", {{"V", "von B"}}); // held uncommitted
    QElapsedTimer t;
    t.start();
    try {
        a.execute("UPDATE T SET V = 'von A' WHERE ID = 1");
        FAIL() << "no conflict";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    a.rollbackRetaining();
    EXPECT_EQ(a.scalar("SELECT V FROM T WHERE ID = 1").toString(), "alt");

    b.commitRetaining();
    EXPECT_EQ(a.scalar("SELECT V FROM T WHERE ID = 1").toString(), "von B");
    b.close();
    EXPECT_EQ(a.attachmentCount(), 1);
}

TEST_F(ServerTest, WrongPasswordIsAConnectionFailure)
{
    const QString url = server->url("pw.fdb");
    Database::create(url, server->options());
    ConnectOptions wrong = server->options();
    wrong.password = "falsch";
    Database db;
    try {
        db.open(url, wrong);
        FAIL() << "opened with a wrong password";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionFailure()) << e.message().toStdString();
    }
    EXPECT_FALSE(db.isConnected());
}

// A workstation names the server in the network dialog; the dialog connects both
// databases through the server and stores the connection file.
TEST_F(ServerTest, NetworkDialogConnectsThroughTheServer)
{
    const QString root = server->folder() + "/domv2011";
    QDir().mkpath(root + "/daten");
    DatabaseSettings settings;
    settings.user = "SYSDBA";
    settings.password = server->password();
    settings.serverPort = server->port();
    // A main database of the program (an empty one is refused as damaged); the
    // report database is completed by the connection.
    test::copyTemplate(root + "/daten", kHauptDatenbank);
    Database::create(QStringLiteral("127.0.0.1/%1:%2/daten/%3").arg(server->port()).arg(root, kBerichteDatenbank), server->options());

    QTemporaryDir user;
    const QString file = user.path() + "/" + kServerVerbindungsDatei;
    TMain_DM dm;
    test::MessageRecorder rec;
    TNetzIniDlg dlg(dm, file, settings);
    test::control<QLineEdit>(dlg, QStringLiteral("IP1MaskEdit"))->setText("127");
    test::control<QLineEdit>(dlg, QStringLiteral("IP2MaskEdit"))->setText("0");
    test::control<QLineEdit>(dlg, QStringLiteral("IP3MaskEdit"))->setText("0");
    test::control<QLineEdit>(dlg, QStringLiteral("IP4MaskEdit"))->setText("1");
    test::control<QLineEdit>(dlg, QStringLiteral("PfadEnterEdit"))->setText(root);
    dlg.show();
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << rec.texts().join("\n").toStdString();
    EXPECT_TRUE(dm.mainDatabase.isConnected());
    EXPECT_TRUE(dm.reportDatabase.isConnected());
    const QString expected = QStringLiteral("127.0.0.1/%1:%2/daten/domvira2011.fdb").arg(server->port()).arg(root);
    EXPECT_EQ(dm.mainDatabase.path(), expected);
    const NetzDaten stored = NetzDaten::read(file);
    EXPECT_EQ(stored.datenbankName, expected);
    EXPECT_EQ(stored.datenPfad, root);
    EXPECT_EQ(stored.ip[0], "127");
}

}
