#include "core/SmtpVersand.h"
#include "core/MailBibliothek.h"
#include "core/TVarsRoutines.h"

namespace domv {

namespace {
QString umschlagAbsender(const QString& absender)
{
    return TVarsRoutines::MailAddrOnly(absender).trimmed();
}
}

SmtpVersand::SmtpVersand(SmtpKonto konto) : m_konto(std::move(konto)) {}

QString SmtpVersand::absenderText(const QString& name, const QString& adresse)
{
    const QString a = TVarsRoutines::MailAddrOnly(adresse);
    QString n = name.simplified();
    if (n.isEmpty() || a.isEmpty())
        return a;
    n.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + n + QStringLiteral("\" <") + a + u'>';
}

void SmtpVersand::setZertifikatsdatei(const QString& pemDatei)
{
    mailBibliothek().setSmtpZertifikatsdatei(pemDatei);
}

QByteArray SmtpVersand::nachricht(const QString& absender, const QString& empfaenger, const QString& betreff,
                                  const QString& text, const QStringList& anhaenge, QString* fehler,
                                  QStringList* adressen)
{
    return mailBibliothek().nachricht(absender, empfaenger, betreff, text, anhaenge, fehler, adressen);
}

bool SmtpVersand::senden(const QString& betreff, const QString& text, const QStringList& empfaenger,
                         const QStringList& anhaenge, QStringList& fehler,
                         const std::function<void(const QString&)>& status)
{
    return mailBibliothek().senden(m_konto, umschlagAbsender(m_konto.absender), betreff, text, empfaenger, anhaenge, fehler,
                                   status);
}

QStringList SmtpVersand::umschlagAdressen(const SmtpNachricht& n)
{
    return mailBibliothek().umschlagAdressen(n);
}

QByteArray SmtpVersand::nachricht(const SmtpNachricht& n, bool mitBcc, QString* fehler)
{
    return mailBibliothek().nachricht(n, mitBcc, fehler);
}

bool SmtpVersand::einmalSenden(const SmtpNachricht& n, const QByteArray& daten, QStringList& fehler,
                               const std::function<bool(qint64)>& fortschritt)
{
    return mailBibliothek().einmalSenden(m_konto, umschlagAbsender(n.absender), n, daten, fehler, fortschritt);
}

}
