// The global state's routines that act on the telephony settings: the line,
// the contact action, the last-20 list and the mail status.
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Telephony.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

Q_LOGGING_CATEGORY(lcContact, "domv.contact")

namespace domv {

namespace {

std::function<void(const QString&)>& smtpStatusLabel()
{
    static std::function<void(const QString&)> label;
    return label;
}

bool oeffnen(const QUrl& url, const QString& ohneProgramm)
{
    if (QDesktopServices::openUrl(url))
        return true;
    qCWarning(lcContact).noquote() << "nothing took" << url.toString();
    MsgDlg(ohneProgramm, MsgKind::Information);
    return false;
}

void mailOeffnen(const QString& text)
{
    QString adresse = text;
    if (adresse.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        adresse.remove(0, 7);
    // The address is the path of the link: a "?" in it cannot add headers or
    // attachments.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(adresse);
    oeffnen(url, QStringLiteral("Es ist kein E-Mail-Programm eingerichtet, das die Adresse ") + adresse
                     + QStringLiteral(" öffnen kann."));
}

// Only web addresses are opened: a text naming a file, a program or any other
// kind of link is never started.
void webOeffnen(const QString& text)
{
    // A scheme is a name before ":" that is not a port ("host:8080").
    static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+\\-]*):(?!\\d)"));
    const auto m = schemeRe.match(text);
    const QUrl url(m.hasMatch() ? text : QStringLiteral("http://") + text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        qCInfo(lcContact).noquote() << "not a web address, not opened:" << text;
        MsgDlg(u'"' + text + QStringLiteral("\" ist keine Internetadresse und wird nicht geöffnet."),
               MsgKind::Information);
        return;
    }
    oeffnen(url, QStringLiteral("Es ist kein Programm eingerichtet, das die Internetadresse ") + text
                     + QStringLiteral(" öffnen kann."));
}

} // namespace

bool TVars::TapiRestart(bool stop, QString* fehler)
{
    TelefonLeitung& leitung = telefonLeitung();
    if (OffeneTapiLeitung >= 0 || leitung.offen()) {
        leitung.schliessen();
        OffeneTapiLeitung = -1;
    }
    leitung.herunterfahren();
    if (stop)
        return true;
    leitung.setSteuerport(TAPISteuerport);
    QString f;
    const int geraete = leitung.initialisieren(QStringLiteral("Domvira 2011"), &anrufMelden, &f);
    if (geraete < 0) {
        TapiGeraete = 0;
        qCWarning(lcContact).noquote() << "telephony not started:" << f;
        if (fehler)
            *fehler = f;
        return false;
    }
    TapiGeraete = geraete;
    return true;
}

bool TVars::TapiLeitungOeffnen(QString* fehler)
{
    TelefonLeitung& leitung = telefonLeitung();
    if (OffeneTapiLeitung >= 0 || leitung.offen()) {
        leitung.schliessen();
        OffeneTapiLeitung = -1;
    }
    QString f;
    if (!leitung.oeffnen(TAPITreiber, &f)) {
        qCWarning(lcContact).noquote() << "telephony line" << TAPITreiber << "not opened:" << f;
        if (fehler)
            *fehler = f;
        return false;
    }
    OffeneTapiLeitung = TAPITreiber;
    return true;
}

QStringList TVars::TapiGeraeteNamen() const
{
    QStringList namen;
    const TelefonLeitung& leitung = telefonLeitung();
    for (int i = 0; i < TapiGeraete; ++i)
        namen << leitung.geraetName(i);
    return namen;
}

void TVars::DialOrOpen(const QString& text, const QString& angerufener)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        MsgDlg(QStringLiteral("Kein Eintrag. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    if (t.contains(u'@')) {
        mailOeffnen(t);
        return;
    }
    if (t.contains(u'.')) {
        webOeffnen(t);
        return;
    }
    const QString nummer = DialString(t, TapiAktiv && TAPIAmtsvorwahl ? TAPIAmtsvorwahlNR : -1);
    if (nummer.isEmpty()) {
        MsgDlg(u'"' + t + QStringLiteral("\" ist keine Telefonnummer."), MsgKind::Information);
        return;
    }
    if (TapiAktiv) {
        QString fehler;
        if (!telefonLeitung().waehlen(TAPITreiber, nummer, &fehler)) {
            qCWarning(lcContact).noquote() << "dialling" << nummer << "for" << angerufener << "failed:" << fehler;
            MsgDlg(fehler.isEmpty() ? QStringLiteral("Die Nummer ") + nummer + QStringLiteral(" konnte nicht gewählt werden.")
                                    : fehler,
                   MsgKind::Information);
        }
        return;
    }
    // The system's dialling program: the number as written, without its separators.
    const QUrl url(QStringLiteral("tel:") + (t.startsWith(u'+') ? QStringLiteral("+") + DialString(t.mid(1)) : DialString(t)));
    oeffnen(url, QStringLiteral("Es ist kein Programm zum Wählen von Telefonnummern eingerichtet."));
}

void TVars::LoadBuchLetzt20(int house)
{
    const std::array<int, 20> b = LoadBuchLetzt20(BuchLetzt20IniFileName(), house);
    for (int i = 0; i < 20; ++i)
        LetzteBuchungen[i + 1] = b[i];
}

void TVars::SMTPStatus(const QString& status)
{
    if (!status.contains(QLatin1String("Error")))
        return;
    const QString zeile = QStringLiteral("SMTP-Status: ") + status;
    if (SmtpStatusListe)
        SmtpStatusListe->append(zeile);
    if (const auto& label = smtpStatusLabel())
        label(zeile);
}

void TVars::setSmtpStatusLabel(std::function<void(const QString&)> label)
{
    smtpStatusLabel() = std::move(label);
}

}
