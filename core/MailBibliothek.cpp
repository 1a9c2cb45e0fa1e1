#include "core/MailBibliothek.h"

#include "core/Modul.h"


namespace domv {

namespace {

// Stands in when the module cannot be loaded: every call fails with the reason.
class OhneBibliothek : public MailBibliothek {
public:
    explicit OhneBibliothek(QString grund)
        : m_grund(QStringLiteral("Die Mail-Bibliothek kann nicht geladen werden: ") + grund)
    {
    }
    QByteArray nachricht(const QString&, const QString&, const QString&, const QString&, const QStringList&, QString* fehler,
                         QStringList*) override
    {
        if (fehler)
            *fehler = m_grund;
        return {};
    }
    QByteArray nachricht(const SmtpNachricht&, bool, QString* fehler) override
    {
        if (fehler)
            *fehler = m_grund;
        return {};
    }
    QStringList umschlagAdressen(const SmtpNachricht&) override { return {}; }
    bool senden(const SmtpKonto&, const QString&, const QString&, const QString&, const QStringList&, const QStringList&,
                QStringList& fehler, const std::function<void(const QString&)>& status) override
    {
        fehler << m_grund;
        if (status)
            status(m_grund);
        return false;
    }
    bool einmalSenden(const SmtpKonto&, const QString&, const SmtpNachricht&, const QByteArray&, QStringList& fehler,
                      const std::function<bool(qint64)>&) override
    {
        fehler << m_grund;
        return false;
    }
    void setSmtpZertifikatsdatei(const QString&) override {}
    std::unique_ptr<Pop3Sitzung> pop3(const Pop3Konto&, QString& fehler) override
    {
        fehler = m_grund;
        return nullptr;
    }
    void setPop3Zertifikatsdatei(const QString&) override {}
    MailStore::Kopf kopfLesen(const QByteArray&) override { return {}; }
    MailStore::Inhalt inhaltLesen(const QByteArray&) override { return {}; }

private:
    QString m_grund;
};

MailBibliothek* laden()
{
    return modulObjekt<MailBibliothek>(QStringLiteral("libdomv_mail.so"), "domvMailBibliothek",
                                       [](const QString& grund) { return new OhneBibliothek(grund); });
}

}

MailBibliothek& mailBibliothek()
{
    // Loaded once and kept to the end of the process, as the libraries it brings.
    static MailBibliothek* b = laden();
    return *b;
}

}
