#include "core/testing/TestSoftphone.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace domv::test {

namespace {

int gebunden(int art, int port)
{
    const int s = ::socket(AF_INET, art, 0);
    if (s < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

bool annehmbar(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// One second of silence, 8 kHz 16 bit mono: what the phone "says" in a call.
QByteArray stilleWav()
{
    const quint32 daten = 16000;
    QByteArray w;
    const auto u32 = [&w](quint32 v) {
        for (int i = 0; i < 4; ++i)
            w.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&w](quint16 v) {
        w.append(char(v & 0xFF));
        w.append(char(v >> 8));
    };
    w.append("RIFF");
    u32(36 + daten);
    w.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    w.append("data");
    u32(daten);
    w.append(QByteArray(int(daten), '\0'));
    return w;
}

}

int freierPort(int folgende)
{
    for (int versuch = 0; versuch < 50; ++versuch) {
        const int s = gebunden(SOCK_STREAM, 0);
        if (s < 0)
            return 0;
        sockaddr_in a{};
        socklen_t l = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
        const int port = ntohs(a.sin_port);
        std::vector<int> offen{s};
        bool frei = port + folgende < 65536;
        for (int i = 0; frei && i <= folgende; ++i) {
            for (int art : {SOCK_STREAM, SOCK_DGRAM}) {
                if (i == 0 && art == SOCK_STREAM)
                    continue;
                const int t = gebunden(art, port + i);
                if (t < 0)
                    frei = false;
                else
                    offen.push_back(t);
            }
        }
        for (int t : offen)
            ::close(t);
        if (frei)
            return port;
    }
    return 0;
}

TestSoftphone::TestSoftphone(QString nummer)
    : m_nummer(std::move(nummer))
{
    // SIP on UDP and TCP at the port, TLS at the next one.
    m_sipPort = freierPort(1);
    m_steuerport = freierPort();
}

TestSoftphone::~TestSoftphone()
{
    anhalten();
}

QString TestSoftphone::adresse() const
{
    return QStringLiteral("sip:%1@127.0.0.1:%2").arg(m_nummer).arg(m_sipPort);
}

QString TestSoftphone::konto() const
{
    return QStringLiteral("sip:%1@127.0.0.1").arg(m_nummer);
}

QString TestSoftphone::protokoll() const
{
    QFile f(m_dir.filePath(QStringLiteral("baresip.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool TestSoftphone::starten(int weiterleitungsPort)
{
    anhalten();
    const QString wav = m_dir.filePath(QStringLiteral("stille.wav"));
    QFile w(wav);
    if (!w.open(QIODevice::WriteOnly) || w.write(stilleWav()) < 0) {
        m_fehler = QStringLiteral("Testordner nicht beschreibbar");
        return false;
    }
    w.close();
    const QString config = QStringLiteral("poll_method epoll\n"
                                          "call_local_timeout 120\n"
                                          "call_max_calls 4\n"
                                          "net_interface 127.0.0.1\n"
                                          "sip_listen 127.0.0.1:%1\n"
                                          "rtp_ports 20000-40000\n"
                                          "audio_player aufile,/dev/null\n"
                                          "audio_alert aufile,/dev/null\n"
                                          "audio_source aufile,%2\n"
                                          "module_path /usr/lib/baresip/modules\n"
                                          "module g711.so\n"
                                          "module aufile.so\n"
                                          "module ctrl_tcp.so\n"
                                          "module_tmp account.so\n"
                                          "module_app menu.so\n"
                                          "ctrl_tcp_listen 127.0.0.1:%3\n")
                               .arg(m_sipPort)
                               .arg(wav)
                               .arg(m_steuerport);
    const QString konten = QStringLiteral("<%1>;regint=0;outbound=\"sip:127.0.0.1:%2\"\n").arg(konto()).arg(weiterleitungsPort);
    for (const auto& [name, inhalt] : {std::pair{QStringLiteral("config"), config}, std::pair{QStringLiteral("accounts"), konten}}) {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt.toUtf8()) < 0) {
            m_fehler = QStringLiteral("Testordner nicht beschreibbar");
            return false;
        }
    }
    m_prozess.setStandardOutputFile(m_dir.filePath(QStringLiteral("baresip.log")));
    m_prozess.setProcessChannelMode(QProcess::MergedChannels);
    m_prozess.setWorkingDirectory(m_dir.path());
    m_prozess.start(QStringLiteral("baresip"), {QStringLiteral("-f"), m_dir.path()});
    if (!m_prozess.waitForStarted(10000)) {
        m_fehler = QStringLiteral("baresip startet nicht (Paket baresip installiert?): ") + m_prozess.errorString();
        return false;
    }
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 15000) {
        if (annehmbar(m_steuerport))
            return true;
        if (m_prozess.state() == QProcess::NotRunning)
            break;
        QThread::msleep(20);
    }
    m_fehler = QStringLiteral("baresip nimmt keine Befehle an: ") + protokoll();
    return false;
}

void TestSoftphone::anhalten()
{
    if (m_prozess.state() != QProcess::NotRunning) {
        m_prozess.terminate();
        if (!m_prozess.waitForFinished(3000)) {
            m_prozess.kill();
            m_prozess.waitForFinished(3000);
        }
    }
}

}
