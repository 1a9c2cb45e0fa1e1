#include "core/MailKennwort.h"
#include "core/SmtpVersand.h"
#include "core/TVars.h"

#include <QSysInfo>

namespace domv {
namespace {

// Position just after the folder part of a path written with "/" or "\".
qsizetype dateinameAnfang(const QString& pfad)
{
    return std::max(pfad.lastIndexOf(u'/'), pfad.lastIndexOf(u'\\')) + 1;
}

QString ohneSchraegstrich(QString ordner)
{
    while (ordner.size() > 1 && (ordner.endsWith(u'/') || ordner.endsWith(u'\\')))
        ordner.chop(1);
    return ordner;
}

}

bool TVars::SendEMail(const QString& subject, const QString& body, const QStringList& recipients,
                      const QStringList& attachments, int index, int count)
{
    // Index and count opened and closed a session of the Outlook profile; this
    // program has none, every call sends through the SMTP account.
    Q_UNUSED(index);
    Q_UNUSED(count);
    if (SmtpHost.trimmed().isEmpty()) {
        // A stored Outlook choice counts as none: every mail needs the SMTP account.
        const QString grund = QStringLiteral("Es ist kein E-Mail-Konto mit SMTP-Server eingerichtet. Bitte richten Sie in "
                                             "den Mitarbeiter-Stammdaten ein E-Mail-Konto ein.");
        MailFehlerListe << grund;
        SMTPStatus(QStringLiteral("Error: ") + grund);
        return false;
    }
    SmtpKonto konto;
    konto.host = SmtpHost;
    konto.port = SmtpPort;
    konto.tls = SmtpTLS;
    konto.anmeldung = SmtpAnmeldung;
    konto.benutzer = SmtpBenutzer;
    // Opened only for the connection; the settings keep the protected form.
    konto.passwort = MailKennwort::lesen(SmtpPasswort);
    // The From header names the firm as the compose dialog shows it.
    QString name = AbsenderName();
    if (name.isEmpty() && VerwMail.contains(u'<'))
        name = VerwMail.section(u'<', 0, 0).remove(u'"');
    konto.absender = SmtpVersand::absenderText(name, VerwMail);
    SmtpVersand versand(konto);
    return versand.senden(subject, body, recipients, attachments, MailFehlerListe,
                          [this](const QString& text) { SMTPStatus(QStringLiteral("Error: ") + text); });
}

QString TVars::AbsenderName() const
{
    QString name = VerwName.trimmed();
    if (!VerwFirma.trimmed().isEmpty())
        name += u' ' + VerwFirma.trimmed();
    return name.trimmed();
}

QString TVars::NachweisPfadPlatzhalter(const QString& path)
{
    const qsizetype anfang = dateinameAnfang(path);
    if (anfang <= 0 || NachweisPfad.trimmed().isEmpty())
        return path;
    const QString ordner = ohneSchraegstrich(path.left(anfang));
    if (ordner.compare(ohneSchraegstrich(NachweisPfad.trimmed()), Qt::CaseInsensitive) != 0)
        return path;
    return QStringLiteral("[Nachweispfad]\\") + path.mid(anfang);
}

QString TVars::UniqueFileName(const QString& name)
{
    const qsizetype anfang = dateinameAnfang(name);
    const QString ordner = name.left(anfang);
    QString datei = name.mid(anfang);
    const qsizetype auf = datei.indexOf(u'(');
    const qsizetype zu = datei.indexOf(u')');
    if (auf < 0 || zu < 0) {
        const qsizetype punkt = datei.indexOf(u'.');
        if (punkt < 0)
            datei += QStringLiteral("(1)");
        else
            datei.insert(punkt, QStringLiteral("(1)"));
        return ordner + datei;
    }
    // The whole number before the first ")", so that "(99)" becomes "(100)" and
    // callers that repeat until the name is free always get a new name.
    qsizetype von = zu;
    while (von > 0 && datei.at(von - 1).isDigit())
        --von;
    const QString ziffern = datei.mid(von, zu - von);
    if (ziffern.isEmpty() || von == 0 || datei.at(von - 1) != u'(') {
        datei.insert(auf, QStringLiteral("(1)"));
        return ordner + datei;
    }
    const QString neu = QString::number(ziffern.toLongLong() + 1);
    datei.replace(u'(' + ziffern + u')', u'(' + neu + u')');
    return ordner + datei;
}

QString TVars::GetComputerName()
{
    return QSysInfo::machineHostName().trimmed();
}

}
