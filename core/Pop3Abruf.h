#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace domv {

// A POP3 account as the fetch connects to it.
struct Pop3Konto {
    QString host;
    int port = 110;
    QString benutzer;
    QString kennwort; // plain, only for the length of the connection
    // USETLS: 0 plain, 1 STLS when the server offers it, 2 TLS from the first
    // byte (as on port 995), 3 STLS required; other values count as 0.
    int tls = 0;
};

// One POP3 connection (libcurl) with log-in; every call goes over the same
// connection, which the destructor or trennen() ends with QUIT, so that the
// server carries out the deletions marked on it. After a lost connection the
// next call opens a new session (neuVerbunden()), in which a message number may
// name another message when the mailbox changed meanwhile. TLS verifies the server's
// certificate chain and host name against the system's roots. Error texts are
// German and never hold the password.
class Pop3Abruf {
public:
    explicit Pop3Abruf(Pop3Konto konto);
    ~Pop3Abruf();
    Pop3Abruf(const Pop3Abruf&) = delete;
    Pop3Abruf& operator=(const Pop3Abruf&) = delete;

    // Connects, logs in and lists the messages: the byte size of message 1..n
    // (index 0 is message 1). No value on failure; the reason in fehler().
    std::optional<QList<qint64>> liste();
    // The header block of message n (TOP n 0).
    std::optional<QByteArray> kopf(int n);
    // Message n (RETR n), dots unstuffed.
    std::optional<QByteArray> nachricht(int n);
    // Marks message n deleted (DELE n); the server deletes it at QUIT.
    bool loeschen(int n);
    // QUIT and close, when connected.
    void trennen();

    QString fehler() const { return m_fehler; }
    // True once a call had to open a new session.
    bool neuVerbunden() const { return m_neuVerbunden; }

    // Tests hand in the certificate of their local server (PEM file); empty:
    // the system's trusted roots.
    static void setZertifikatsdatei(const QString& pemDatei);

private:
    struct Impl;
    std::optional<QByteArray> ausfuehren(const QString& pfad, const QByteArray& befehl, bool ohneInhalt);

    Pop3Konto m_konto;
    std::unique_ptr<Impl> m_impl;
    QString m_fehler;
    bool m_neuVerbunden = false;
};

}
