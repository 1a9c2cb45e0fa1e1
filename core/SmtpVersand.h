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
    bool anmeldung = false;
    QString benutzer;
    QString passwort;
    QString absender;
};

// The one way a message leaves the program: one message per recipient entry,
// built as MIME (GMime) and sent over one SMTP connection per call (libcurl).
// TLS connections verify the server's certificate and name. In mode 1 a server
// that offers no STARTTLS never receives the password: with a login the call
// fails instead of sending it in clear. The password never appears in an
// error text.
class SmtpVersand {
public:
    explicit SmtpVersand(SmtpKonto konto);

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

    // Tests hand in the certificate of their local server (PEM file); empty:
    // the system's trusted roots.
    static void setZertifikatsdatei(const QString& pemDatei);

private:
    SmtpKonto m_konto;
};

}
