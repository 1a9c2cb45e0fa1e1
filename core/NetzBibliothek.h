#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace domv {

// The values of QNetworkInformation::Reachability.
enum class Erreichbarkeit { Unbekannt = 0, Getrennt = 1, Lokal = 2, Standort = 3, Online = 4 };

// An outgoing TCP connection (the chat's), a QTcpSocket of the network library.
class TcpVerbindung {
public:
    // The values of QAbstractSocket::SocketState.
    enum class Zustand { Getrennt, Namenssuche, Verbindet, Verbunden, Gebunden, Lauscht, Schliesst };

    virtual ~TcpVerbindung() = default;
    virtual Zustand zustand() const = 0;
    // The host name verbinden was given.
    virtual QString gegenstelleName() const = 0;
    // The peer's address, an IPv4 one (also mapped into IPv6) in dotted form; empty when there is none.
    virtual QString gegenstelleAdresse() const = 0;
    // The own end's address before verbinden (any port).
    virtual bool binden(const QString& adresse) = 0;
    virtual void verbinden(const QString& rechner, quint16 port) = 0;
    // The bytes taken for sending, -1 on an error.
    virtual qint64 schreiben(const QByteArray& daten) = 0;
    virtual void leeren() = 0;
    virtual qint64 ausstehend() const = 0;
    virtual bool warteGeschrieben(int ms) = 0;
    virtual void abbrechen() = 0;
    // Called as the socket reports them; none after the connection is destroyed.
    virtual void setBeiVerbunden(std::function<void()> f) = 0;
    virtual void setBeiFehler(std::function<void()> f) = 0;
    virtual void setBeiGetrennt(std::function<void()> f) = 0;
    // What arrives, piece by piece as it is read; also while warteGelesen waits.
    virtual void setBeiEmpfang(std::function<void(const QByteArray&)> f) = 0;
    // Wait without the event loop (a request that needs its answer at once).
    virtual bool warteVerbunden(int ms) = 0;
    virtual bool warteGelesen(int ms) = 0;
};

// A listening TCP port (the chat's), a QTcpServer of the network library. It
// keeps the connections it accepts until their peers close them or it is
// destroyed.
class TcpLauscher {
public:
    virtual ~TcpLauscher() = default;
    // adresse empty: every IPv4 address.
    virtual bool lauschen(const QString& adresse, quint16 port) = 0;
    virtual bool lauscht() const = 0;
    virtual void schliessen() = 0;
    virtual QString fehlerText() const = 0;
    // Each piece read from an accepted connection as it arrives, with the
    // peer's address as gegenstelleAdresse gives it.
    virtual void setBeiEmpfang(std::function<void(const QString& absender, const QByteArray& daten)> f) = 0;
};

// What the program does on the network: Qt Network and the libraries it brings
// (Kerberos, libproxy, the resolver …) are loaded with the module libdomv_netz
// (core/plugin) when the network is first used, not at every start.
class NetzBibliothek {
public:
    virtual ~NetzBibliothek() = default;

    // The system's reachability; no value when it cannot tell (no backend).
    virtual std::optional<Erreichbarkeit> erreichbarkeit() = 0;
    // An HTTP GET in a local event loop without user input; redirects only to as
    // safe a scheme, given up after timeoutMs without data, ohneProxy: never
    // through a proxy. The body, or no value and the error text in fehler.
    virtual std::optional<QByteArray> abrufen(const QUrl& url, int timeoutMs, bool ohneProxy, QString& fehler) = 0;
    // The first IPv4 address of the host's own name, else the first of its
    // interfaces but the loopback; empty when there is none.
    virtual QString eigeneIPv4Adresse() = 0;
    virtual std::unique_ptr<TcpVerbindung> tcpVerbindung() = 0;
    virtual std::unique_ptr<TcpLauscher> tcpLauscher() = 0;
};

// The module, loaded on the first call. When it cannot be loaded, every call
// fails with the reason ("Die Netzwerk-Bibliothek kann nicht geladen werden: …").
NetzBibliothek& netzBibliothek();
// What stands in then.
std::unique_ptr<NetzBibliothek> ohneNetzBibliothek(const QString& grund);

}

// The module's one entry point.
extern "C" domv::NetzBibliothek* domvNetzBibliothek();
