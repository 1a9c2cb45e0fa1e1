#pragma once
#include "core/MailStore.h"
#include "core/Pop3Abruf.h"
#include "core/SmtpVersand.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace domv {

// One POP3 session of the mail library; ending it sends QUIT.
class Pop3Sitzung {
public:
    virtual ~Pop3Sitzung() = default;
    // One request; on failure no value and the reason in fehler. neuVerbunden is
    // set when the library had to open a new session after a lost connection.
    virtual std::optional<QByteArray> ausfuehren(const QString& pfad, const QByteArray& befehl, bool ohneInhalt,
                                                 QString& fehler, bool& neuVerbunden) = 0;
};

// Building, sending, fetching and reading mail with GMime and libcurl. They and
// the twenty-odd libraries they bring are loaded with the module libdomv_mail
// (core/plugin) when mail is first used, not at every start of the program.
// SmtpVersand, Pop3Abruf and the MIME readers of MailStore call it.
class MailBibliothek {
public:
    virtual ~MailBibliothek() = default;

    virtual QByteArray nachricht(const QString& absender, const QString& empfaenger, const QString& betreff,
                                 const QString& text, const QStringList& anhaenge, QString* fehler,
                                 QStringList* adressen) = 0;
    virtual QByteArray nachricht(const SmtpNachricht& n, bool mitBcc, QString* fehler) = 0;
    virtual QStringList umschlagAdressen(const SmtpNachricht& n) = 0;
    // umschlagAbsender: the bare address of the envelope (MAIL FROM).
    virtual bool senden(const SmtpKonto& konto, const QString& umschlagAbsender, const QString& betreff,
                        const QString& text, const QStringList& empfaenger, const QStringList& anhaenge,
                        QStringList& fehler, const std::function<void(const QString&)>& status) = 0;
    virtual bool einmalSenden(const SmtpKonto& konto, const QString& umschlagAbsender, const SmtpNachricht& n,
                              const QByteArray& daten, QStringList& fehler,
                              const std::function<bool(qint64)>& fortschritt) = 0;
    virtual void setSmtpZertifikatsdatei(const QString& pemDatei) = 0;

    // Null with the reason in fehler when no session can be set up.
    virtual std::unique_ptr<Pop3Sitzung> pop3(const Pop3Konto& konto, QString& fehler) = 0;
    virtual void setPop3Zertifikatsdatei(const QString& pemDatei) = 0;

    virtual MailStore::Kopf kopfLesen(const QByteArray& nachricht) = 0;
    virtual MailStore::Inhalt inhaltLesen(const QByteArray& nachricht) = 0;
};

// The module, loaded on the first call. When it cannot be loaded, every call
// fails with the reason ("Die Mail-Bibliothek kann nicht geladen werden: …").
MailBibliothek& mailBibliothek();

}

// The module's one entry point.
extern "C" domv::MailBibliothek* domvMailBibliothek();
