#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace domv {

// The SMTP account a message leaves through.
struct SmtpKonto {
    QString host;
    int port = 0; // 0: 25, or 465 for implicit TLS
    // The account's USETLS: 0 plain, 1 STARTTLS when offered, 2 implicit TLS,
    // 3 STARTTLS required; port 465 is always implicit TLS. Other values count as 0.
    int tls = 0;
    // Whether to log in: the account has a password (SmtpVersand::mitAnmeldung).
    bool anmeldung = false;
    QString benutzer;
    QString passwort;
    // The sender: the bare address or "Name" <address> (SmtpVersand::absenderText);
    // the From header carries the name, the envelope the address alone.
    QString absender;
};

// One message for all its recipients (the CRM's own mail window): To and Cc in
// the header, Bcc only in the envelope of what is sent.
struct SmtpNachricht {
    QString absender;        // the bare address or "Name" <address>
    QStringList an, cc, bcc; // each a bare address or "Name <address>"
    QString betreff;
    QString html;            // the text/html part
    QString text;            // its plain-text alternative; empty: the HTML part alone
    QStringList anhaenge;    // full paths
    QString messageId;       // without angle brackets; empty: one is made
    // A reply: the answered message's ID and its own References (without angle
    // brackets); the reply's References are those followed by that ID.
    QString antwortAuf;
    QStringList referenzen;
};

// The one way a message leaves the program: one message per recipient entry,
// built as MIME (GMime) and sent over one SMTP connection per call (libcurl).
// TLS connections verify the server's certificate and name. In mode 1 a server
// that offers no STARTTLS never receives the password: with a login the call
// fails instead of sending it in clear. The password never appears in an
// error text.
//
// Logging in: whenever the account has a password and the server offers AUTH
// (without AUTH in its EHLO no login is tried). The password leaves in clear
// only on an account set to no encryption (USETLS 0), which the user chose; in
// every other mode it goes over TLS, and in mode 1 a server that offers no
// STARTTLS never receives it: the call fails and says why.
class SmtpVersand {
public:
    explicit SmtpVersand(SmtpKonto konto);

    // Whether an account logs in: it has a password (the user name is the
    // account's USERNAME, or its address when that is empty).
    static bool mitAnmeldung(const QString& passwort) { return !passwort.isEmpty(); }
    static QString anmeldename(const QString& benutzer, const QString& adresse)
    {
        return benutzer.trimmed().isEmpty() ? adresse.trimmed() : benutzer.trimmed();
    }
    // "Name" <address> for the From header (quotes and backslashes of the name
    // escaped); the address alone without a name.
    static QString absenderText(const QString& name, const QString& adresse);

    // Sends subject, body and the attachments (full paths) to each entry of
    // empfaenger (an entry may hold a list of addresses separated by "," or ";")
    // as a message of its own; a failed entry does not stop the next. The error
    // text of each failed entry is appended to fehler and handed to status.
    // True only when every message was accepted by the server.
    bool senden(const QString& betreff, const QString& text, const QStringList& empfaenger,
                const QStringList& anhaenge, QStringList& fehler,
                const std::function<void(const QString&)>& status = {});

    // The message as it goes to the server (CRLF line ends): multipart/mixed with
    // a UTF-8 text part and the attachments base64-encoded; empty with the reason
    // in *fehler when an attachment cannot be read or a field holds a line break.
    static QByteArray nachricht(const QString& absender, const QString& empfaenger, const QString& betreff,
                                const QString& text, const QStringList& anhaenge, QString* fehler,
                                QStringList* adressen = nullptr);

    // n as MIME text (CRLF line ends): multipart/mixed with the HTML part and the
    // attachments. mitBcc adds the Bcc header (the sender's own filed copy; the
    // copy that is sent never carries it). Empty with the reason in *fehler when
    // an attachment cannot be read, an address list holds no address or a field
    // holds a line break.
    static QByteArray nachricht(const SmtpNachricht& n, bool mitBcc, QString* fehler);
    // The bare addresses of n's To, Cc and Bcc lists, each once, in that order.
    static QStringList umschlagAdressen(const SmtpNachricht& n);

    // Sends daten in one SMTP transaction to every address of umschlagAdressen(n)
    // with n.absender as the envelope sender, logging in by AUTH LOGIN. fortschritt gets the bytes written
    // so far; when it returns false the transfer is broken off. On failure the
    // reason (with the server's answer) is appended to fehler.
    bool einmalSenden(const SmtpNachricht& n, const QByteArray& daten, QStringList& fehler,
                      const std::function<bool(qint64 geschrieben)>& fortschritt = {});

    // Tests hand in the certificate of their local server (PEM file); empty:
    // the system's trusted roots.
    static void setZertifikatsdatei(const QString& pemDatei);

private:
    SmtpKonto m_konto;
};

}
