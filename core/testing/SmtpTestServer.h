#pragma once
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace domv::test {

// A real SMTP server for tests (python3-aiosmtpd) on 127.0.0.1 at a free port.
// Every received message is stored as msg-NNN.eml beside msg-NNN.json (envelope
// sender and recipients, whether the connection was encrypted and logged in);
// server.log holds the STARTTLS, RCPT and AUTH commands it saw. The TLS modes use a
// certificate for 127.0.0.1 made with openssl, which zertifikat() names for the
// client to trust. Stopped when destroyed.
class SmtpTestServer {
public:
    enum class Modus { Klartext, StartTls, Implizit };
    struct Optionen {
        Modus modus = Modus::Klartext;
        bool anmeldung = false; // AUTH required: user "benutzer", password "geheim"
        QStringList ablehnen;   // recipients answered with 550
    };

    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // Starts the server; false with the reason in fehler().
    bool starten(const Optionen& optionen);
    void anhalten();
    int port() const { return m_port; }
    QString zertifikat() const;
    QString fehler() const { return m_fehler; }

    // The stored messages (.eml files) in the order received.
    QStringList nachrichten() const;
    // The envelope of a stored message (its .json).
    QJsonObject umschlag(const QString& eml) const;
    QString protokoll() const;
    // A stored message read back with Python's email module: From, To, Subject,
    // body text, Date and Message-ID present, and each attachment's file name
    // and SHA-256 of its bytes (keys "name", "sha256").
    QJsonObject lesen(const QString& eml) const;

private:
    QTemporaryDir m_dir;
    QProcess m_prozess;
    int m_port = 0;
    QString m_fehler;
};

}
