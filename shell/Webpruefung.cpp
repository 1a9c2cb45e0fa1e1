#include "shell/Webpruefung.h"
#include "core/DateProc.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWebpruefung, "domv.webpruefung")

namespace domv {

namespace {
const QString kSektion = QStringLiteral("VOREINSTELLUNGEN");

void downloadSeiteOeffnen()
{
    // Only a web address is opened (the global state's rules).
    Vars->DialOrOpen(TVars::DownloadAdresse(), {});
}
}

int Webpruefung::intervallTage(int wieOft)
{
    switch (wieOft) {
    case 0:
        return 1;
    case 1:
        return 7;
    case 2:
        return 14;
    case 3:
        return 30;
    default:
        return wieOft;
    }
}

bool Webpruefung::faellig(bool websuche, int wieOft, const QDate& zuletzt, const QDate& heute, bool fuerNeustart)
{
    if (!websuche || fuerNeustart)
        return false;
    // A date that cannot be read counts as long ago.
    if (!zuletzt.isValid())
        return true;
    return zuletzt.daysTo(heute) > intervallTage(wieOft);
}

QString Webpruefung::fehlerText(const QString& fehler)
{
    return QStringLiteral("Bei der Prüfung einer neuen Service-Datei für Domvira 2011 ist folgender Fehler aufgetreten: \r\r")
        + fehler
        + QStringLiteral("\r\rProbleme können auftauchen, wenn z.B. keine Internet-Verbindung verfügbar ist oder eine "
                         "Firewall Domvira blockt und damit verhindert wird, dass eine Prüfung durchgeführt werden kann.");
}

void Webpruefung::automatisch(IniFile& ini, bool fuerNeustart, const std::function<bool()>& hinweisZeigen, const QDate& heute)
{
    const bool websuche = ini.readBool(kSektion, QStringLiteral("WEBSUCHE"), true);
    const int wieOft = ini.readInteger(kSektion, QStringLiteral("WEBSUCHE_WIEOFT"), 1);
    const QDate zuletzt = DateProc::StrToDate(ini.readString(kSektion, QStringLiteral("WEBSUCHE_Zuletzt"), QStringLiteral("01.01.2010")));
    if (!faellig(websuche, wieOft, zuletzt, heute, fuerNeustart))
        return;
    // Without the maker's address there is nothing to ask.
    if (TVars::DownloadAdresse().isEmpty()) {
        qCInfo(lcWebpruefung) << "no download page set up; the automatic check is skipped";
        return;
    }
    const QString ergebnis = Vars->CheckServiceUpdate();
    if (ergebnis == u"Ja") {
        if (hinweisZeigen && hinweisZeigen())
            downloadSeiteOeffnen();
    } else if (ergebnis != u"Nein") {
        MsgDlg(fehlerText(ergebnis), MsgKind::Error);
    }
    ini.writeString(kSektion, QStringLiteral("WEBSUCHE_Zuletzt"), DateProc::DateToStr(heute));
}

void Webpruefung::aufAnfrage()
{
    if (TVars::DownloadAdresse().isEmpty()) {
        MsgDlg(QStringLiteral("Für diese Installation ist keine Internetadresse des Herstellers eingerichtet.\r"
                              "Sie wird in der Datei domvira.ini im Programmordner im Abschnitt [Service] unter "
                              "\"WebAdresse\" eingetragen."),
               MsgKind::Information);
        return;
    }
    QString frage = QStringLiteral("Die Domvira Download-Seite wird nun in Ihrem Browser aufgerufen und Sie können hier die "
                                   "aktuellste Servicedatei laden.\rHier sind auch die aktuellsten Änderungen dokumentiert.\r\r"
                                   "Bevor Sie die Service-Datei installieren, schließen Sie Domvira. Fortfahren?");
    if (!TVars::InternetConnected())
        return;
    const QString ergebnis = Vars->CheckServiceUpdate();
    if (ergebnis == u"Ja") {
        frage = QStringLiteral("Es gibt eine neuere Servicedatei vom \r\r") + DateProc::DateToStr(Vars->WebDatum)
            + QStringLiteral("\r\r auf unserer Internetseite ") + TVars::WebAdresse() + QStringLiteral(".\r\r") + frage;
    } else if (ergebnis == u"Nein") {
        frage = QStringLiteral("Ihre Programmversion ist aktuell. Es gibt keine neuere Servicedatei im Internet.\r\r"
                               "Wollen Sie dennoch die Domvira Download-Seite mit der Dokumentation der Neuerungen in "
                               "Ihrem Browser aufrufen?");
    } else {
        MsgDlg(fehlerText(ergebnis), MsgKind::Error);
        return;
    }
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
        downloadSeiteOeffnen();
}

}
