#pragma once
// Inside the mail library only: what its files give the entry point.
#include "core/MailBibliothek.h"

namespace domv::mailmodul {

QByteArray smtpNachricht(const QString& absender, const QString& empfaenger, const QString& betreff, const QString& text,
                         const QStringList& anhaenge, QString* fehler, QStringList* adressen);
QByteArray smtpNachricht(const SmtpNachricht& n, bool mitBcc, QString* fehler);
QStringList smtpUmschlagAdressen(const SmtpNachricht& n);
bool smtpSenden(const SmtpKonto& konto, const QString& umschlagAbsender, const QString& betreff, const QString& text,
                const QStringList& empfaenger, const QStringList& anhaenge, QStringList& fehler,
                const std::function<void(const QString&)>& status);
bool smtpEinmalSenden(const SmtpKonto& kontoDesVersands, const QString& umschlagAbsender, const SmtpNachricht& n,
                      const QByteArray& daten, QStringList& fehler, const std::function<bool(qint64)>& fortschritt);
void smtpZertifikatsdatei(const QString& pemDatei);

std::unique_ptr<Pop3Sitzung> pop3Sitzung(const Pop3Konto& konto, QString& fehler);
void pop3Zertifikatsdatei(const QString& pemDatei);

MailStore::Kopf kopfLesen(const QByteArray& nachricht);
MailStore::Inhalt inhaltLesen(const QByteArray& nachricht);

}
