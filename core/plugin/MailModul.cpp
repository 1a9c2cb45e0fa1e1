// The entry point of the mail library (libdomv_mail), loaded on first use.
#include "core/plugin/MailModul.h"

namespace domv::mailmodul {
namespace {

class Modul : public MailBibliothek {
public:
    QByteArray nachricht(const QString& absender, const QString& empfaenger, const QString& betreff, const QString& text,
                         const QStringList& anhaenge, QString* fehler, QStringList* adressen) override
    {
        return smtpNachricht(absender, empfaenger, betreff, text, anhaenge, fehler, adressen);
    }
    QByteArray nachricht(const SmtpNachricht& n, bool mitBcc, QString* fehler) override
    {
        return smtpNachricht(n, mitBcc, fehler);
    }
    QStringList umschlagAdressen(const SmtpNachricht& n) override { return smtpUmschlagAdressen(n); }
    bool senden(const SmtpKonto& konto, const QString& umschlagAbsender, const QString& betreff, const QString& text,
                const QStringList& empfaenger, const QStringList& anhaenge, QStringList& fehler,
                const std::function<void(const QString&)>& status) override
    {
        return smtpSenden(konto, umschlagAbsender, betreff, text, empfaenger, anhaenge, fehler, status);
    }
    bool einmalSenden(const SmtpKonto& konto, const QString& umschlagAbsender, const SmtpNachricht& n, const QByteArray& daten,
                      QStringList& fehler, const std::function<bool(qint64)>& fortschritt) override
    {
        return smtpEinmalSenden(konto, umschlagAbsender, n, daten, fehler, fortschritt);
    }
    void setSmtpZertifikatsdatei(const QString& pemDatei) override { smtpZertifikatsdatei(pemDatei); }
    std::unique_ptr<Pop3Sitzung> pop3(const Pop3Konto& konto, QString& fehler) override { return pop3Sitzung(konto, fehler); }
    void setPop3Zertifikatsdatei(const QString& pemDatei) override { pop3Zertifikatsdatei(pemDatei); }
    MailStore::Kopf kopfLesen(const QByteArray& n) override { return mailmodul::kopfLesen(n); }
    MailStore::Inhalt inhaltLesen(const QByteArray& n) override { return mailmodul::inhaltLesen(n); }
};

}
}

extern "C" Q_DECL_EXPORT domv::MailBibliothek* domvMailBibliothek()
{
    static domv::mailmodul::Modul modul;
    return &modul;
}
