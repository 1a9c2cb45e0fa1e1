#include "core/testing/TestSupport.h"
#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>
#include <QDeadlineTimer>
#include <memory>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace domv::test {

QString outputDir()
{
    QString dir = qEnvironmentVariable("DOMV_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QStringLiteral(DOMV_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return dir;
}

QString sourceDir()
{
    return QDir::cleanPath(QStringLiteral(DOMV_SOURCE_DIR));
}

QString testdataDir()
{
    return QDir::cleanPath(QStringLiteral(DOMV_SOURCE_DIR "/testdata"));
}

QByteArray zufallsBytes(qsizetype n, quint32 saat)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(saat);
    for (char& c : b)
        c = char(gen.generate() & 0xff);
    return b;
}

TempDatabase::TempDatabase()
{
    m_path = m_dir.path() + QStringLiteral("/test.fdb");
    Database::create(m_path);
    setAsyncWrites(m_path);
    m_db.open(m_path);
}

TempDatabase::~TempDatabase()
{
    m_db.close();
}

FirebirdServer::FirebirdServer() = default;

FirebirdServer::~FirebirdServer()
{
    stop();
}

namespace {
sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

bool listening(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_in a = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

bool run(const QString& program, const QStringList& args, const QProcessEnvironment& env, QString* out)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        *out = QStringLiteral("%1 did not finish").arg(program);
        p.kill();
        return false;
    }
    *out = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}

bool FirebirdServer::start(QString* error)
{
    const QString root = m_dir.path() + QStringLiteral("/root");
    const QString lock = m_dir.path() + QStringLiteral("/lock");
    QDir().mkpath(root);
    QDir().mkpath(lock);
    m_port = freePort();
    const QString sec = root + QStringLiteral("/security3.fdb");
    AppPaths::prepareFirebirdRoot(root, QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n"
                              "ServerMode = Super\n")
                   .arg(m_port)
                   .arg(sec)
                   .toLocal8Bit());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), lock);
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    QString out;
    // A fresh security database of our own with the SYSDBA account.
    QFile sql(m_dir.path() + QStringLiteral("/sec.sql"));
    sql.open(QIODevice::WriteOnly);
    sql.write(QStringLiteral("CREATE DATABASE '%1' USER SYSDBA;\nCOMMIT;\n"
                             "CREATE OR ALTER USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\nCOMMIT;\n")
                  .arg(sec, m_password)
                  .toLocal8Bit());
    sql.close();
    if (!run(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-i"), sql.fileName()}, env, &out)) {
        if (error)
            *error = QStringLiteral("security database: ") + out;
        return false;
    }
    m_proc.setProcessEnvironment(env);
    return launch(error);
}

bool FirebirdServer::restart(QString* error)
{
    if (m_port == 0 || m_proc.state() != QProcess::NotRunning)
        return false;
    return launch(error);
}

bool FirebirdServer::launch(QString* error)
{
    m_proc.setProcessChannelMode(QProcess::MergedChannels);
    // A test process that crashes takes its server with it.
    m_proc.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_proc.start(QStringLiteral("/usr/sbin/firebird"), {});
    if (!m_proc.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("firebird did not start: ") + m_proc.errorString();
        return false;
    }
    for (int i = 0; i < 400; ++i) {
        if (listening(m_port))
            return true;
        if (m_proc.state() != QProcess::Running)
            break;
        QThread::msleep(25);
    }
    if (error)
        *error = QStringLiteral("firebird does not listen: ") + QString::fromLocal8Bit(m_proc.readAll());
    return false;
}

void FirebirdServer::stop()
{
    if (m_proc.state() == QProcess::NotRunning)
        return;
    m_proc.terminate();
    if (!m_proc.waitForFinished(10000)) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
}

void FirebirdServer::kill()
{
    if (m_proc.state() == QProcess::NotRunning)
        return;
    m_proc.kill();
    m_proc.waitForFinished(5000);
}

QString FirebirdServer::url(const QString& fileName) const
{
    return QStringLiteral("127.0.0.1/%1:%2/%3").arg(m_port).arg(m_dir.path(), fileName);
}

ConnectOptions FirebirdServer::options() const
{
    ConnectOptions o;
    o.user = QStringLiteral("SYSDBA");
    o.password = m_password;
    return o;
}

namespace {
std::unique_ptr<FirebirdServer>& shared()
{
    static std::unique_ptr<FirebirdServer> server;
    return server;
}
}

FirebirdServer* sharedServer(QString* error)
{
    static QString startError;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto server = std::make_unique<FirebirdServer>();
        if (server->start(&startError))
            shared() = std::move(server);
    }
    if (!shared() && error)
        *error = startError;
    return shared().get();
}

void stopSharedServer()
{
    shared().reset();
}

MessageRecorder::MessageRecorder()
{
    setMessageHandler([this](const Message& m) {
        messages.push_back(m);
        if (!answers.empty()) {
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return defaultAnswer(m.buttons);
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

bool MessageRecorder::contains(const QString& part) const
{
    // A task dialog's question may stand in its main instruction alone.
    for (const Message& m : messages)
        if (m.text.contains(part) || m.instruction.contains(part))
            return true;
    return false;
}

void writeText(int fd, const QString& text)
{
    const QByteArray b = text.toUtf8();
    qsizetype done = 0;
    while (done < b.size()) {
        const ssize_t n = ::write(fd, b.constData() + done, size_t(b.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

ChildResult runInChild(const std::function<int(int fd)>& body, int timeoutMs)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        int code = 97;
        try {
            code = body(fds[1]);
        } catch (const std::exception& e) {
            writeText(fds[1], QStringLiteral("exception: ") + QString::fromUtf8(e.what()));
            code = 98;
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    ChildResult r;
    QByteArray text;
    QDeadlineTimer deadline(timeoutMs);
    bool open = true;
    int status = 0;
    for (;;) {
        if (open) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[4096];
                const ssize_t n = ::read(fds[0], buf, sizeof buf);
                if (n > 0)
                    text.append(buf, n);
                else
                    open = false;
            }
        } else {
            QThread::msleep(5);
        }
        if (::waitpid(pid, &status, WNOHANG) == pid)
            break;
        if (deadline.hasExpired()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
    }
    for (char buf[4096];;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, n);
    }
    ::close(fds[0]);
    r.text = QString::fromUtf8(text);
    if (!r.timedOut) {
        if (WIFEXITED(status))
            r.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            r.signal = WTERMSIG(status);
    }
    return r;
}

QString zeileAlsText(const QVariantList& row, const QString& trenner)
{
    QStringList z;
    for (const QVariant& v : row)
        z << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return z.join(trenner);
}

std::vector<std::string> zeilenAlsText(Database& db, const QString& sql, const SqlParams& params)
{
    Query q(db, sql);
    q.bind(params);
    q.exec();
    std::vector<std::string> out;
    while (q.next())
        out.push_back(zeileAlsText(q.takeRow()).toStdString());
    return out;
}

}
