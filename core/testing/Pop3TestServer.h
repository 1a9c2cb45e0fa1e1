#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace domv::test {

// A small POP3 server for tests (Python, /usr/bin/python3) on 127.0.0.1 at a
// free port: USER/PASS, CAPA, STLS, LIST, TOP, RETR, DELE (carried out at
// QUIT), UIDL, NOOP. Each account has a mailbox folder whose "*.eml" files are
// its messages in name order; a file "<name>.fehler" beside one makes RETR of it
// fail, "<name>.abbruch" makes the server drop the connection instead. The TLS modes use a certificate for 127.0.0.1 made with openssl, which
// zertifikat() names for the client to trust. server.log holds the commands it
// saw (PASS without its value). Stopped when destroyed.
class Pop3TestServer {
public:
    enum class Modus { Klartext, StartTls, Implizit };

    Pop3TestServer();
    ~Pop3TestServer();
    Pop3TestServer(const Pop3TestServer&) = delete;
    Pop3TestServer& operator=(const Pop3TestServer&) = delete;

    // Starts the server; false with the reason in fehler().
    bool starten(Modus modus);
    void anhalten();
    int port() const { return m_port; }
    QString zertifikat() const;
    QString fehler() const { return m_fehler; }

    void konto(const QString& benutzer, const QString& kennwort);
    // Puts a message (LF or CR LF) into the account's mailbox as <name>.eml.
    void ablegen(const QString& benutzer, const QString& name, const QByteArray& nachricht);
    // RETR of the message fails while set.
    void lieferfehler(const QString& benutzer, const QString& name, bool an);
    // RETR of the message drops the connection while set; entfernen names a
    // message that is removed from the mailbox at that moment (another client).
    void verbindungsabbruch(const QString& benutzer, const QString& name, bool an, const QString& entfernen = {});
    // The names (without ".eml") still in the mailbox.
    QStringList postfach(const QString& benutzer) const;
    QString protokoll() const;

private:
    QTemporaryDir m_dir;
    QProcess m_prozess;
    int m_port = 0;
    QString m_fehler;
};

}
