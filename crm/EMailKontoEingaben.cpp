#include "crm/EMailKontoEingaben.h"
#include "core/TVarsRoutines.h"

#include <QRegularExpression>

namespace domv {

EMailKontoEingaben::Fehler EMailKontoEingaben::pruefen() const
{
    const auto fehler = [](Feld feld, const QString& text, Seite seite = Seite::Kontoeinstellungen) {
        Fehler f;
        f.feld = feld;
        f.nachricht = text;
        f.seite = seite;
        return f;
    };
    if (name.trimmed().isEmpty())
        return fehler(Feld::Name, QStringLiteral("Bitte Ihren Namen eingeben. Damit identifizeren Sie sich als Absender Ihrer E-Mails."));
    if (email.trimmed().isEmpty())
        return fehler(Feld::EMail, QStringLiteral("Bitte Ihre eigene E-Mail Adresse eingeben."));
    if (!TVarsRoutines::ValidEMail(email.trimmed(), true)) {
        Fehler f = fehler(Feld::EMail, TVarsRoutines::ValidEMailText(email.trimmed()));
        f.seiteWechseln = false;
        return f;
    }
    if (host.trimmed().isEmpty())
        return fehler(Feld::Host, QStringLiteral("Bitte den Namen des Posteingangsservers eingeben."));
    if (smtp.trimmed().isEmpty())
        return fehler(Feld::Smtp, QStringLiteral("Bitte den Namen des Postausgangsservers eingeben."));
    if (benutzer.trimmed().isEmpty())
        return fehler(Feld::Benutzer, QStringLiteral("Bitte den Benutzernamen für die Anmeldung am E-Mail Server eingeben."));
    if (kennwort.isEmpty())
        return fehler(Feld::Kennwort, QStringLiteral("Bitte das Kennwort für die Anmeldung am E-Mail Server eingeben."));
    if (port == 0)
        return fehler(Feld::Port, QStringLiteral("Bitte den Port eingeben (Standatd: 110) eingeben."), Seite::WeitereEinstellungen);
    if (smtpPort == 0)
        return fehler(Feld::SmtpPort, QStringLiteral("Bitte den Port eingeben (Standatd: 25) eingeben."), Seite::WeitereEinstellungen);
    return {};
}

QString EMailKontoEingaben::signaturAnzeigen(const QString& gespeichert)
{
    return TVarsRoutines::SignaturAlsText(gespeichert);
}

QString EMailKontoEingaben::signaturSpeichern(const QString& memo)
{
    // The memo may hand over LF or CR LF; either is one line break.
    QString s = memo;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s.replace(u'\n', QStringLiteral("<br>"));
}

QString EMailKontoEingaben::standardKontoSchluessel(int mitarbeiterId)
{
    return QStringLiteral("CRM_MAIL_KONTO_") + QString::number(mitarbeiterId);
}

}
