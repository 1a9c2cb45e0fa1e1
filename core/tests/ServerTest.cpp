#include "core/Banksperren.h"
#include "core/DatabaseLocation.h"
#include "core/MailKennwort.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TNetzIniDlg.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// The other tests of the process find the installation's settings as they were.
class InstallationsIniZurueck {
public:
    InstallationsIniZurueck()
    {
        QFile f(m_ini);
        m_hatteDatei = f.open(QIODevice::ReadOnly);
        if (m_hatteDatei)
            m_vorher = f.readAll();
    }
    ~InstallationsIniZurueck()
    {
        QFile::remove(m_ini);
        if (!m_hatteDatei)
            return;
        QFile f(m_ini);
        f.open(QIODevice::WriteOnly);
        f.write(m_vorher);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private:
    QString m_ini = AppPaths::installationIni();
    QByteArray m_vorher;
    bool m_hatteDatei = false;
};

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

    // A program folder on the server with a main database (an empty one is refused
    // as damaged) and an empty report database in its daten folder; gives the folder.
    QString programmordner(const char* name)
    {
        const QString root = server->folder() + name;
        QDir().mkpath(root + "/daten");
        test::copyTemplate(root + "/daten", kHauptDatenbank);
        Database::create(QStringLiteral("127.0.0.1/%1:%2/daten/%3").arg(server->port()).arg(root, kBerichteDatenbank),
                         server->options());
        return root;
    }
    // A new database at url with the tables of ddl, committed, and two attachments to it.
    void zweiAnmeldungen(const QString& url, const char* ddl, Database& erste, Database& zweite)
    {
        Database::create(url, server->options());
        erste.open(url, server->options());
        erste.executeScript(ddl);
        erste.commitRetaining();
        zweite.open(url, server->options());
    }
};

TEST_F(ServerTest, NoWaitLockConflictReadCommittedAndAttachmentCount)
{
    Database a, b;
    zweiAnmeldungen(server->url("shared.fdb"),
                    "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(20));"
                    "INSERT INTO T VALUES (1, 'alt');",
                    a, b);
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

// Before the log-in a workstation names what went wrong in German: the server
// refused the account, or nobody answers at the server's address and port.
TEST_F(ServerTest, ARefusedAccountAndASilentServerAreNamedInGerman)
{
    const QString url = server->url("anmeldung.fdb");
    Database::create(url, server->options());
    test::FirebirdServer weg;
    QString error;
    ASSERT_TRUE(weg.start(&error)) << error.toStdString();
    weg.stop();
    struct Fall {
        const char* was;
        QString pfad;
        QString kennwort;
        QString grund;
    };
    const Fall faelle[] = {
        {"a wrong password", url, "falsch", kMsgAnmeldungAbgelehnt},
        {"a server that is down", weg.url("anmeldung.fdb"), server->password(), kMsgServerAntwortetNicht},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        DatabaseSettings settings;
        settings.user = "SYSDBA";
        settings.password = f.kennwort;
        TMain_DM dm;
        test::MessageRecorder rec;
        EXPECT_EQ(connectDatabase(dm, f.pfad, settings), 0);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].text, "Verbindung zur Datenbank " + f.pfad + " nicht möglich.\r\r" + f.grund);
        EXPECT_FALSE(dm.mainDatabase.isConnected());
    }
}

// A workstation names the server in the network dialog; the dialog connects both
// databases through the server and stores the connection file.
TEST_F(ServerTest, NetworkDialogConnectsThroughTheServer)
{
    const InstallationsIniZurueck zurueck;
    DatabaseSettings settings;
    settings.user = "SYSDBA";
    settings.password = server->password();
    settings.serverPort = server->port();
    // The report database is completed by the connection.
    const QString root = programmordner("/domv2011");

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
    EXPECT_TRUE(dm.berichte().isConnected());
    const QString expected = QStringLiteral("127.0.0.1/%1:%2/daten/domvira2011.fdb").arg(server->port()).arg(root);
    EXPECT_EQ(dm.mainDatabase.path(), expected);
    const NetzDaten stored = NetzDaten::read(file);
    EXPECT_EQ(stored.datenbankName, expected);
    EXPECT_EQ(stored.datenPfad, root);
    EXPECT_EQ(stored.ip[0], "127");
}

// The network dialog offers the usual port and account; a wrong password is
// refused by the connection test and stores no account, the right one is kept
// (owner-only) with the port for the next start, which then logs in.
TEST_F(ServerTest, NetworkDialogTakesPortAndAccountAndStoresThemOnlyAfterATest)
{
    const InstallationsIniZurueck zurueck;
    QFile::remove(AppPaths::installationIni()); // a fresh workstation
    const QString root = programmordner("/domv-port");
    QTemporaryDir user;
    const QString file = user.path() + "/" + kServerVerbindungsDatei;
    TMain_DM dm;
    test::MessageRecorder rec;
    TNetzIniDlg dlg(dm, file, DatabaseSettings{});
    EXPECT_EQ(test::control<QLineEdit>(dlg, QStringLiteral("PortEdit"))->text(), "3050");
    EXPECT_EQ(test::control<QLineEdit>(dlg, QStringLiteral("BenutzerEdit"))->text(), "SYSDBA");
    EXPECT_EQ(test::control<QLineEdit>(dlg, QStringLiteral("KennwortEdit"))->echoMode(), QLineEdit::Password);
    const char* ip[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i)
        test::control<QLineEdit>(dlg, QStringLiteral("IP%1MaskEdit").arg(i + 1))->setText(QString::fromLatin1(ip[i]));
    test::control<QLineEdit>(dlg, QStringLiteral("PfadEnterEdit"))->setText(root);
    test::control<QLineEdit>(dlg, QStringLiteral("PortEdit"))->setText(QString::number(server->port()));
    test::control<QLineEdit>(dlg, QStringLiteral("KennwortEdit"))->setText("falsch");
    test::control<QLineEdit>(dlg, QStringLiteral("SchluesselEdit"))->setText("geheimer-schluessel");
    dlg.show();
    dlg.grab().save(test::outputDir() + "/TNetzIniDlg.png");
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dm.mainDatabase.isConnected());
    EXPECT_TRUE(DatabaseSettings::load().password.isEmpty());
    EXPECT_NE(MailKennwort::installationsSchluessel(), "geheimer-schluessel");

    test::control<QLineEdit>(dlg, QStringLiteral("KennwortEdit"))->setText(server->password());
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << rec.texts().join("\n").toStdString();
    const DatabaseSettings gespeichert = DatabaseSettings::load();
    EXPECT_EQ(gespeichert.password, server->password());
    EXPECT_EQ(gespeichert.serverPort, server->port());
    EXPECT_EQ(MailKennwort::installationsSchluessel(), "geheimer-schluessel");
    EXPECT_EQ(QFile::permissions(AppPaths::installationIni()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    dm.reportDatabase.close();
    dm.mainDatabase.close();

    // the next start: the stored connection and account log in
    const DatenbankOrt ort = datenbankOrtBestimmen(user.path() + "/keine-daten/", file, gespeichert);
    ASSERT_EQ(ort.quelle, DatenbankOrt::Verbindungsdatei);
    TMain_DM naechster;
    EXPECT_EQ(connectDatabase(naechster, ort.datenbankPfad, gespeichert), 1) << rec.texts().join("\n").toStdString();
    EXPECT_TRUE(naechster.mainDatabase.isConnected());
}

// A workstation takes a bank lock and goes without releasing it: its program
// ends without tidying up (the connection detached) or the server drops its
// attachment (a crashed or killed workstation). The next workstation gets the
// bank although a third one is attached; a live holder still keeps it.
TEST_F(ServerTest, ABankLockOfAnAttachmentThatIsGoneIsFree)
{
    enum class Weg { Getrennt, Abgebrochen };
    for (const Weg weg : {Weg::Getrennt, Weg::Abgebrochen}) {
        SCOPED_TRACE(weg == Weg::Getrennt ? "detached" : "attachment killed");
        const QString url = server->url(weg == Weg::Getrennt ? "sperre-getrennt.fdb" : "sperre-abgebrochen.fdb");
        Database dritter, zweiter;
        zweiAnmeldungen(url,
                        "CREATE TABLE DOMVLOCK (SATZ INTEGER NOT NULL, ATTACHMENT_ID BIGINT DEFAULT CURRENT_CONNECTION, "
                        "CONSTRAINT PK_DOMVLOCK PRIMARY KEY (SATZ));",
                        dritter, zweiter);

        auto erster = std::make_unique<Database>();
        erster->open(url, server->options());
        auto sperre = std::make_unique<Banksperren>(*erster);
        ASSERT_EQ(sperre->sperren({7, 8}), Banksperren::Ergebnis::Gesperrt);
        {
            // while the first is there, the bank is its
            Banksperren andere(zweiter);
            EXPECT_EQ(andere.sperren({7}), Banksperren::Ergebnis::Belegt);
        }
        const qint64 id = erster->scalar("select CURRENT_CONNECTION from RDB$DATABASE").toLongLong();
        if (weg == Weg::Getrennt) {
            erster->close(); // the holder's release finds no connection
        } else {
            dritter.execute("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID", {{"ID", id}});
            dritter.commitRetaining();
        }
        sperre.reset();
        erster.reset();
        ASSERT_FALSE(zweiter.attachmentIds().contains(id));
        ASSERT_EQ(zweiter.attachmentCount(), 2);

        Banksperren andere(zweiter);
        EXPECT_EQ(andere.sperren({7}), Banksperren::Ergebnis::Gesperrt);
        const qint64 meine = zweiter.scalar("select CURRENT_CONNECTION from RDB$DATABASE").toLongLong();
        EXPECT_EQ(dritter.scalar("select ATTACHMENT_ID from DOMVLOCK where SATZ = 7").toLongLong(), meine);
        // the other bank of the gone holder stays until someone takes it
        EXPECT_EQ(dritter.scalar("select count(*) from DOMVLOCK where SATZ = 8").toInt(), 1);
        {
            // and the new holder's lock keeps the third out
            Banksperren dritte(dritter);
            EXPECT_EQ(dritte.sperren({7}), Banksperren::Ergebnis::Belegt);
            EXPECT_EQ(dritte.sperren({8}), Banksperren::Ergebnis::Gesperrt);
            // releasing removes only its own rows
            dritte.freigeben();
            EXPECT_EQ(dritter.scalar("select count(*) from DOMVLOCK where SATZ = 7").toInt(), 1);
        }
        andere.freigeben({7});
        EXPECT_EQ(dritter.scalar("select count(*) from DOMVLOCK").toInt(), 0);
    }
}

namespace {

// Starts the test's own server and opens a new database of this name on it; false with the reason in error.
bool eigeneDatenbank(test::FirebirdServer& eigener, const char* datei, QString& url, Database& db, QString* error)
{
    if (!eigener.start(error))
        return false;
    url = eigener.url(QString::fromLatin1(datei));
    Database::create(url, eigener.options());
    db.open(url, eigener.options());
    return true;
}

}

// The server goes away under an open connection: every statement afterwards
// fails with the one German message (not the engine's English text) and the
// process knows that the connection is gone; a new connection clears it.
TEST(ServerVerloren, AStoppedServerGivesTheGermanMessage)
{
    test::FirebirdServer eigener;
    QString error, url;
    Database db;
    ASSERT_TRUE(eigeneDatenbank(eigener, "verloren.fdb", url, db, &error)) << error.toStdString();
    db.executeScript("CREATE TABLE T (ID INTEGER);");
    db.commitRetaining();
    db.execute("INSERT INTO T VALUES (7)");
    db.commitRetaining();
    EXPECT_FALSE(Database::connectionLost());
    eigener.stop();
    for (const char* sql : {"INSERT INTO T VALUES (1)", "SELECT COUNT(*) FROM T"}) {
        try {
            db.scalar(QString::fromLatin1(sql));
            ADD_FAILURE() << sql << " ran without the server";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
            EXPECT_EQ(e.message(), kMsgVerbindungUnterbrochen);
        }
    }
    EXPECT_TRUE(Database::connectionLost());
    try {
        db.commitRetaining();
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), kMsgVerbindungUnterbrochen);
    }
    db.close(); // closing a lost connection does not throw
    EXPECT_FALSE(db.isConnected());

    // the server is back: a new connection goes on with what was committed
    ASSERT_TRUE(eigener.restart(&error)) << error.toStdString();
    Database neu;
    neu.open(url, eigener.options());
    EXPECT_FALSE(Database::connectionLost());
    EXPECT_EQ(neu.scalar("SELECT COUNT(*) FROM T").toInt(), 1);
}

// The statements kept with a connection (the generator's, the savepoints') outlive
// a server that went away: they fail with the one German message, and after the
// same Database object reconnected they are prepared anew and the keys go on.
TEST(ServerVerloren, KeptStatementsServeAgainAfterTheReconnect)
{
    test::FirebirdServer eigener;
    QString error, url;
    Database db;
    ASSERT_TRUE(eigeneDatenbank(eigener, "wieder.fdb", url, db, &error)) << error.toStdString();
    db.executeScript("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY); CREATE GENERATOR T_GEN;");
    auto zeileInEigenerEinheit = [&db] {
        UnitOfWork aussen(db);
        {
            UnitOfWork innen(db);
            db.execute("INSERT INTO T (ID) VALUES (:ID)", {{"ID", db.genId("T_GEN")}});
            innen.commit();
        }
        aussen.commit();
    };
    zeileInEigenerEinheit();
    zeileInEigenerEinheit();
    eigener.stop();
    try {
        db.genId("T_GEN");
        ADD_FAILURE() << "a key was drawn without the server";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), kMsgVerbindungUnterbrochen);
    }
    EXPECT_THROW(zeileInEigenerEinheit(), DbError);
    EXPECT_EQ(db.openUnitsOfWork(), 0);

    ASSERT_TRUE(eigener.restart(&error)) << error.toStdString();
    db.open(url, eigener.options());
    EXPECT_FALSE(Database::connectionLost());
    zeileInEigenerEinheit();
    EXPECT_EQ(db.scalar("SELECT LIST(ID, ',') FROM (SELECT ID FROM T ORDER BY ID)").toString(), "1,2,3");
    EXPECT_EQ(db.genId("T_GEN", 0), 3);
}

// A server PC whose server was set up by hand still has the engine's default
// password and domvira.ini holds none: the first start gives the account a
// random password, keeps it owner-only in domvira.ini, and the default no
// longer opens the database. A second start changes nothing.
TEST(ServerKennwort, TheFirstStartOfAServerPcReplacesTheDefaultPassword)
{
    const InstallationsIniZurueck zurueck;
    test::FirebirdServer server;
    server.setPassword(QStringLiteral("masterkey"));
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    const QString url = server.url("erststart.fdb");
    Database::create(url, server.options());
    DatabaseSettings s;
    s.user = QStringLiteral("SYSDBA");
    s.localServer = true;
    s.serverPort = server.port();
    ASSERT_TRUE(serverKennwortEinrichten(s, url));
    EXPECT_EQ(s.password.size(), 24);
    EXPECT_NE(s.password, QStringLiteral("masterkey"));
    const DatabaseSettings gespeichert = DatabaseSettings::load();
    EXPECT_EQ(gespeichert.password, s.password);
    EXPECT_EQ(QFile::permissions(AppPaths::installationIni()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    Database db;
    EXPECT_THROW(db.open(url, server.options()), DbError); // the default password
    ConnectOptions neu = server.options();
    neu.password = s.password;
    db.open(url, neu);
    EXPECT_TRUE(db.isConnected());
    db.close();

    DatabaseSettings zweiter = gespeichert;
    EXPECT_TRUE(serverKennwortEinrichten(zweiter, url));
    EXPECT_EQ(zweiter.password, s.password);
    // without a stored password and with a server that refuses the default, nothing is guessed further
    DatabaseSettings ohne = s;
    ohne.password.clear();
    EXPECT_FALSE(serverKennwortEinrichten(ohne, url));
    EXPECT_TRUE(ohne.password.isEmpty());
}

}

