// The entry point of the network library (libdomv_netz), loaded on first use.
#include "core/NetzBibliothek.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>

namespace domv::netzmodul {
namespace {

using Zustand = TcpVerbindung::Zustand;
static_assert(int(Zustand::Getrennt) == QAbstractSocket::UnconnectedState
              && int(Zustand::Namenssuche) == QAbstractSocket::HostLookupState
              && int(Zustand::Verbindet) == QAbstractSocket::ConnectingState
              && int(Zustand::Verbunden) == QAbstractSocket::ConnectedState
              && int(Zustand::Gebunden) == QAbstractSocket::BoundState
              && int(Zustand::Lauscht) == QAbstractSocket::ListeningState
              && int(Zustand::Schliesst) == QAbstractSocket::ClosingState);
using R = QNetworkInformation::Reachability;
static_assert(int(Erreichbarkeit::Unbekannt) == int(R::Unknown) && int(Erreichbarkeit::Getrennt) == int(R::Disconnected)
              && int(Erreichbarkeit::Lokal) == int(R::Local) && int(Erreichbarkeit::Standort) == int(R::Site)
              && int(Erreichbarkeit::Online) == int(R::Online));

// An IPv4 peer reached over an IPv6 socket shows as ::ffff:a.b.c.d; the
// directory keeps the dotted form.
QString adresseText(const QHostAddress& a)
{
    bool v4 = false;
    const quint32 wert = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(wert).toString() : a.toString();
}

class Verbindung : public TcpVerbindung {
public:
    Verbindung()
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] { melden(m_verbunden); });
        QObject::connect(&m_socket, &QTcpSocket::errorOccurred, [this] { melden(m_fehler); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { melden(m_getrennt); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
            const QByteArray daten = m_socket.readAll();
            if (m_empfang)
                m_empfang(daten);
        });
    }
    // Nothing is reported while the socket goes.
    ~Verbindung() override
    {
        m_verbunden = m_fehler = m_getrennt = nullptr;
        m_empfang = nullptr;
    }

    Zustand zustand() const override { return Zustand(m_socket.state()); }
    QString gegenstelleName() const override { return m_socket.peerName(); }
    QString gegenstelleAdresse() const override { return adresseText(m_socket.peerAddress()); }
    bool binden(const QString& adresse) override { return m_socket.bind(QHostAddress(adresse)); }
    void verbinden(const QString& rechner, quint16 port) override { m_socket.connectToHost(rechner, port); }
    qint64 schreiben(const QByteArray& daten) override { return m_socket.write(daten); }
    void leeren() override { m_socket.flush(); }
    qint64 ausstehend() const override { return m_socket.bytesToWrite(); }
    bool warteGeschrieben(int ms) override { return m_socket.waitForBytesWritten(ms); }
    void abbrechen() override { m_socket.abort(); }
    void setBeiVerbunden(std::function<void()> f) override { m_verbunden = std::move(f); }
    void setBeiFehler(std::function<void()> f) override { m_fehler = std::move(f); }
    void setBeiGetrennt(std::function<void()> f) override { m_getrennt = std::move(f); }
    void setBeiEmpfang(std::function<void(const QByteArray&)> f) override { m_empfang = std::move(f); }
    bool warteVerbunden(int ms) override { return m_socket.waitForConnected(ms); }
    bool warteGelesen(int ms) override { return m_socket.waitForReadyRead(ms); }

private:
    static void melden(const std::function<void()>& f)
    {
        if (f)
            f();
    }
    std::function<void()> m_verbunden;
    std::function<void()> m_fehler;
    std::function<void()> m_getrennt;
    std::function<void(const QByteArray&)> m_empfang;
    QTcpSocket m_socket; // last: it goes first
};

class Lauscher : public TcpLauscher {
public:
    Lauscher()
    {
        // The accepted sockets are the server's children.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QString absender = adresseText(s->peerAddress());
                    const QByteArray daten = s->readAll();
                    if (m_empfang)
                        m_empfang(absender, daten);
                });
            }
        });
    }
    ~Lauscher() override { m_empfang = nullptr; }

    bool lauschen(const QString& adresse, quint16 port) override
    {
        return m_server.listen(adresse.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(adresse), port);
    }
    bool lauscht() const override { return m_server.isListening(); }
    void schliessen() override { m_server.close(); }
    QString fehlerText() const override { return m_server.errorString(); }
    void setBeiEmpfang(std::function<void(const QString&, const QByteArray&)> f) override { m_empfang = std::move(f); }

private:
    std::function<void(const QString&, const QByteArray&)> m_empfang;
    QTcpServer m_server; // last: it and the accepted sockets go first
};

class Modul : public NetzBibliothek {
public:
    std::optional<Erreichbarkeit> erreichbarkeit() override
    {
        if (!QNetworkInformation::instance()
            && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return std::nullopt;
        return Erreichbarkeit(int(QNetworkInformation::instance()->reachability()));
    }

    std::optional<QByteArray> abrufen(const QUrl& url, int timeoutMs, bool ohneProxy, QString& fehler) override
    {
        QNetworkAccessManager netz;
        if (ohneProxy)
            netz.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest anfrage(url);
        anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        anfrage.setTransferTimeout(timeoutMs);
        QNetworkReply* antwort = netz.get(anfrage);
        QEventLoop schleife;
        QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
        antwort->deleteLater();
        if (antwort->error() != QNetworkReply::NoError) {
            fehler = antwort->errorString();
            return std::nullopt;
        }
        return antwort->readAll();
    }

    QString eigeneIPv4Adresse() override
    {
        const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
        for (const QHostAddress& a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                return a.toString();
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        return {};
    }

    std::unique_ptr<TcpVerbindung> tcpVerbindung() override { return std::make_unique<Verbindung>(); }
    std::unique_ptr<TcpLauscher> tcpLauscher() override { return std::make_unique<Lauscher>(); }
};

}
}

extern "C" Q_DECL_EXPORT domv::NetzBibliothek* domvNetzBibliothek()
{
    static domv::netzmodul::Modul modul;
    return &modul;
}
