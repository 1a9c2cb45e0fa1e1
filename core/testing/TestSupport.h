#pragma once
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/testing/TestDatabase.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace domv::test {

// Folder for screenshots and PDFs that the tests write (build folder/test-output).
QString outputDir();
// The outside test material: testdata/ of the project, one folder per topic.
QString testdataDir();
// The project's source tree (the folder of the top CMakeLists.txt).
QString sourceDir();
// n bytes of a seeded generator, one byte a draw: the same bytes every run.
QByteArray zufallsBytes(qsizetype n, quint32 saat);

// A control of a window found by its object name (the name the windows give it);
// throws std::logic_error when the window has no such control.
template <class T>
T* control(const QObject& window, const QString& objectName)
{
    T* c = window.findChild<T*>(objectName);
    if (!c)
        throw std::logic_error("no control " + objectName.toStdString());
    return c;
}

// A row's values as one text ("<null>" for NULL), and every row of a select so,
// for tests that compare whole result sets.
QString zeileAlsText(const QVariantList& row, const QString& trenner = QStringLiteral(" | "));
std::vector<std::string> zeilenAlsText(Database& db, const QString& sql, const SqlParams& params = {});

// A fresh, empty embedded database in a folder of its own, removed afterwards
// (for tests of the wrapper and of schema creation; tests on the program's
// schema take a TemplateDatabase or derive from DatabaseFixture).
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    Database& db() { return m_db; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;
};

// A Firebird server of the test's own on 127.0.0.1 and a free port, with its own
// configuration, security database and lock folder; stopped by the destructor.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    bool start(QString* error = nullptr);
    // Starts the stopped server again: same port, account and databases.
    bool restart(QString* error = nullptr);
    void stop();
    // Ends the server at once (SIGKILL), as a crash or a power cut of its PC would.
    void kill();
    int port() const { return m_port; }
    const QString& password() const { return m_password; }
    // The account's password for the next start (a server set up by hand has the engine's default).
    void setPassword(const QString& password) { m_password = password; }
    QString folder() const { return m_dir.path(); }
    // Connection path of a database file below the server's folder.
    QString url(const QString& fileName) const;
    ConnectOptions options() const;

private:
    QTemporaryDir m_dir;
    bool launch(QString* error);
    QProcess m_proc;
    int m_port = 0;
    QString m_password = QStringLiteral("srvtest");
};

// The server of the whole test process, started at its first use and stopped
// when the process ends; nullptr (with the reason) when it does not start. Each
// test names databases of its own below it. A test that stops its server or
// needs other settings starts a FirebirdServer of its own.
FirebirdServer* sharedServer(QString* error = nullptr);
void stopSharedServer();

// Records the program's messages and answers them from a script (default: the
// first of OK, Yes, Cancel, No).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    std::vector<Message> messages;
    std::vector<int> answers; // consumed front to back
    QStringList texts() const;
    bool contains(const QString& part) const;
};

// Runs `body` in a forked child process, so that a crash, a stack overflow or a
// hang of what it tests fails the test instead of ending or blocking the binary.
// The body returns the child's exit code and may write a text to the descriptor
// it gets (writeText); gtest assertions belong in the parent.
struct ChildResult {
    bool timedOut = false;
    int exitCode = -1; // -1 when ended by a signal or the timeout
    int signal = 0;
    QString text;
};
ChildResult runInChild(const std::function<int(int fd)>& body, int timeoutMs);
void writeText(int fd, const QString& text);

}
