#pragma once
#include <QString>
#include <QUrl>

namespace domv {

class IniFile;

// Where a staff member keeps his calendar and address book: the addresses of the
// CalDAV calendar and the CardDAV address book, the user name and the password,
// kept in DOMV.INI section "KALENDER_<staff ID>" (the password in the protected
// form of the mail passwords, MailKennwort).
struct KalenderKonto {
    QString kalender;
    QString adressbuch;
    QString benutzer;
    QString kennwortGeschuetzt;

    static KalenderKonto laden(const IniFile& ini, int mitarbeiterId);
    void speichern(IniFile& ini, int mitarbeiterId) const;
    // Protects a typed password (empty: none); the plain password for a request.
    void setKennwort(const QString& klartext);
    QString kennwort() const;

    static QString abschnitt(int mitarbeiterId);
};

}
