#pragma once
#include <QString>

namespace domv {

// What the e-mail account editor holds for one row of EMAIL_KONTEN, and the
// rules of its input, free of widgets.
struct EMailKontoEingaben {
    QString name;
    QString email;
    QString host;     // incoming (POP3) server
    QString smtp;     // outgoing server
    QString benutzer; // USERNAME, the log-in at both servers
    QString kennwort; // the plain password as typed
    int port = 0;
    int smtpPort = 0;

    // The page and field the first failing check names.
    enum class Seite { Kontoeinstellungen, WeitereEinstellungen };
    enum class Feld { Keins, Name, EMail, Host, Smtp, Benutzer, Kennwort, Port, SmtpPort };
    struct Fehler {
        Feld feld = Feld::Keins;
        QString nachricht;
        Seite seite = Seite::Kontoeinstellungen;
        // The address check keeps the page the user is on.
        bool seiteWechseln = true;
        explicit operator bool() const { return feld != Feld::Keins; }
    };
    // The checks in the order the editor runs them; the first failure, or none.
    Fehler pruefen() const;

    // The stored signature (HTML with "<br>" for line breaks) as the memo shows
    // it, and the memo text as it is stored.
    static QString signaturAnzeigen(const QString& gespeichert);
    static QString signaturSpeichern(const QString& memo);

    // DOMV.INI [Voreinstellungen] key of a staff member's default account.
    static QString standardKontoSchluessel(int mitarbeiterId);
};

}
