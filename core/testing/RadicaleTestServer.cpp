#include "core/testing/RadicaleTestServer.h"

#include "core/testing/TestZertifikat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

namespace domv::test {

namespace {

bool schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

}

RadicaleTestServer::RadicaleTestServer() = default;

RadicaleTestServer::~RadicaleTestServer()
{
    anhalten();
}

QString RadicaleTestServer::zertifikat() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

QUrl RadicaleTestServer::kalender() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/benutzer/termine/").arg(m_port));
}

QUrl RadicaleTestServer::adressbuch() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/benutzer/kontakte/").arg(m_port));
}

bool RadicaleTestServer::starten()
{
    anhalten();
    if (!testZertifikatErzeugen(zertifikat(), m_fehler))
        return false;
    const QString sammlungen = m_dir.filePath(QStringLiteral("sammlungen"));
    const QString wurzel = sammlungen + QStringLiteral("/collection-root/benutzer/");
    const QByteArray config = QStringLiteral("[server]\nhosts = 127.0.0.1:0\nssl = True\ncertificate = %1\nkey = %2\n"
                                             "[auth]\ntype = htpasswd\nhtpasswd_filename = %3\nhtpasswd_encryption = plain\n"
                                             "delay = 0\n"
                                             "[storage]\nfilesystem_folder = %4\n"
                                             "[logging]\nlevel = info\n")
                                  .arg(zertifikat(), m_dir.filePath(QStringLiteral("key.pem")),
                                       m_dir.filePath(QStringLiteral("benutzer")), sammlungen)
                                  .toUtf8();
    if (!schreiben(m_dir.filePath(QStringLiteral("config")), config)
        || !schreiben(m_dir.filePath(QStringLiteral("benutzer")), "benutzer:geheim\n")
        || !schreiben(wurzel + QStringLiteral("termine/.Radicale.props"),
                      R"({"C:supported-calendar-component-set": "VEVENT,VTODO", "tag": "VCALENDAR"})")
        || !schreiben(wurzel + QStringLiteral("kontakte/.Radicale.props"), R"({"tag": "VADDRESSBOOK"})")) {
        m_fehler = QStringLiteral("Testordner nicht beschreibbar");
        return false;
    }
    // The log goes to a file: a pipe nobody reads would stop the server once full.
    const QString log = m_dir.filePath(QStringLiteral("radicale.log"));
    m_prozess.setProcessChannelMode(QProcess::MergedChannels);
    m_prozess.setStandardOutputFile(log);
    m_prozess.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"), m_dir.filePath(QStringLiteral("config"))});
    static const QRegularExpression lauscht(QStringLiteral("Listening on '?\\[?127\\.0\\.0\\.1\\]?:(\\d+)"));
    QByteArray ausgabe;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 20000 && m_prozess.state() != QProcess::NotRunning) {
        m_prozess.waitForFinished(50);
        QFile f(log);
        if (f.open(QIODevice::ReadOnly))
            ausgabe = f.readAll();
        const auto m = lauscht.match(QString::fromUtf8(ausgabe));
        if (m.hasMatch() && ausgabe.contains("ready")) {
            m_port = m.captured(1).toInt();
            return true;
        }
    }
    m_fehler = QStringLiteral("radicale startet nicht (Paket radicale installiert?): ") + QString::fromUtf8(ausgabe);
    return false;
}

void RadicaleTestServer::anhalten()
{
    if (m_prozess.state() != QProcess::NotRunning) {
        m_prozess.kill();
        m_prozess.waitForFinished(5000);
    }
}

}
