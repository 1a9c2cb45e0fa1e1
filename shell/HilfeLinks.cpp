/*
 * Carries out the help commands that lead out of the program: web pages, PDF manuals and remote
 * support. Two tables turn a command's name into a path; that path is then joined to the
 * configured web address or to the program folder, checked, and handed to the desktop. Each target
 * is tested before it is opened, and a refusal is explained to the user by a message or a help
 * topic. The addresses and the remote-support program come from settings, so none are fixed in the
 * code.
 */
#include "shell/HilfeLinks.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "shell/Hilfethemen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

// The category name is the same as in Hilfethemen.cpp, so one logging rule covers both. The
// identifiers must differ, because the macro defines a global function in each file.
Q_LOGGING_CATEGORY(lcHilfeLinks, "domv.hilfe")

namespace domv {

namespace {

struct Link {
    const char* befehl;
    const char* pfad;
};
// These paths start with "/" and are joined to the web address by adresse().
const Link kLinks[] = {
    {"dxBarLargeButtonHilfeSchulungsangebotClick", "/schulungen.html"},
    {"dxBarLargeButtonHilfeShopClick", "/shop"},
    {"dxBarButtonHilfeLinkFAQClick", "/service/faqs.html"},
    {"dxBarButtonHilfeLinkStartseiteClick", "/"},
    {"dxBarButtonHilfeLinkNeuigkeitenClick", "/#NEWS_A"},
    {"dxBarLargeButtonKundenmeinungenClick", "/unternehmen/referenzen.html"},
    {"dxBarLargeButtonNewsletterClick", "/unternehmen/newsletter.html"},
    {"dxBarButtonHilfeTippsClick", "/index.php/service/tipps_tricks"},
    {"VideoUeberblick", "/nicht-im-menue/video-galerie.html"},
};

// These paths are relative to the program folder and have no leading "/".
const Link kHandbuecher[] = {
    {"SchnellstartHandbuch48Seiten1Click", "handbuch/domviraschnellstart.pdf"},
    {"Vollhandbuch235Seiten1Click", "handbuch/hilfe_im_handbuchformat.pdf"},
    {"WasIstNeuClick", "handbuch/wasistneu.pdf"},
};

const QString kService = QStringLiteral("Service");

IniFile installation()
{
    return IniFile(AppPaths::installationIni());
}

// A bare server name without a scheme has no host for QUrl and fails, as do file and mail links.
// Both the maker's address and the remote-support page pass through this test.
bool webAdresseGueltig(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace level would be visible in this file only.
const QString HilfeLinks::kKeineWebAdresse = QStringLiteral(
    "Für diese Installation ist keine Internetadresse des Herstellers eingerichtet.\r"
    "Sie wird in der Datei domvira.ini im Programmordner im Abschnitt [Service] unter \"WebAdresse\" eingetragen.");

// The comparison is exact, including letter case. An unknown command gives an empty path, which
// adresse() would turn into the home page, so callers have to test the result before opening it.
QString HilfeLinks::pfad(const QString& befehl)
{
    for (const Link& l : kLinks)
        if (befehl == QLatin1String(l.befehl))
            return QString::fromLatin1(l.pfad);
    return {};
}

QString HilfeLinks::webAdresse()
{
    return TVars::WebAdresse();
}

QString HilfeLinks::adresse(const QString& basis, const QString& pfad)
{
    QString b = basis.trimmed();
    // All final slashes go, so that the join below puts exactly one between base and path: a base
    // ending in "//" gives the same address for "shop" and "/shop".
    while (b.endsWith(u'/'))
        b.chop(1);
    if (b.isEmpty() || !webAdresseGueltig(QUrl(b)))
        return {};
    if (pfad.isEmpty() || pfad == u"/")
        return b + u'/';
    return pfad.startsWith(u'/') ? b + pfad : b + u'/' + pfad;
}

bool HilfeLinks::seiteOeffnen(const QString& pfad)
{
    const QString basis = webAdresse();
    // A missing address and an unusable one get different messages; the second quotes the
    // configured value so that it can be found and corrected.
    if (basis.isEmpty()) {
        MsgDlg(kKeineWebAdresse, MsgKind::Information);
        return false;
    }
    const QString url = adresse(basis, pfad);
    if (url.isEmpty()) {
        MsgDlg(QStringLiteral("Die eingerichtete Internetadresse des Herstellers \"%1\" ist keine http- oder https-Adresse "
                              "und wird nicht geöffnet.")
                   .arg(basis),
               MsgKind::Information);
        return false;
    }
    // The global state's rules open web addresses only, never a file or program.
    if (Vars)
        Vars->DialOrOpen(url, {});
    else
        QDesktopServices::openUrl(QUrl(url));
    return true;
}

QString HilfeLinks::handbuch(const QString& befehl)
{
    for (const Link& l : kHandbuecher)
        if (befehl == QLatin1String(l.befehl))
            return QString::fromLatin1(l.pfad);
    return {};
}

bool HilfeLinks::handbuchOeffnen(const QString& relativ)
{
    // Canonical paths have links and ".." resolved, so the comparison below sees where the file
    // really lies. They are empty when the target does not exist.
    const QString ordner = QDir(AppPaths::programFolder()).canonicalPath();
    const QFileInfo datei(AppPaths::programFolder() + relativ);
    const QString ziel = datei.canonicalFilePath();
    // Only a file inside the program folder is handed to the desktop.
    if (!relativ.isEmpty() && datei.isFile() && !ordner.isEmpty() && ziel.startsWith(ordner + u'/')) {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(ziel)))
            return true;
        // The manual exists but no program took it, so the user is told this instead of being sent
        // to the topic on missing manuals.
        MsgDlg(QStringLiteral("Es ist kein Programm eingerichtet, das die PDF-Datei %1 öffnen kann.").arg(ziel),
               MsgKind::Information);
        return false;
    }
    qCInfo(lcHilfeLinks).noquote() << "manual not installed:" << datei.filePath();
    showHelp(Hilfethemen::kHandbuchFehlt);
    return false;
}

// A configured program takes precedence over the page. If it cannot be started, the method ends
// with an error and does not fall back to the page.
void HilfeLinks::fernwartung()
{
    const IniFile ini = installation();
    const QString programm = ini.readString(kService, QStringLiteral("Fernwartung")).trimmed();
    if (!programm.isEmpty()) {
        // The whole setting is taken as one file path, so arguments written after the program name
        // would become part of that name and the file would not be found.
        const QFileInfo fi(programm);
        // Started directly, without a shell and without arguments.
        if (fi.isFile() && fi.isExecutable() && QProcess::startDetached(fi.absoluteFilePath(), {}))
            return;
        MsgDlg(QStringLiteral("Das Fernwartungsprogramm \"%1\" konnte nicht gestartet werden.").arg(programm), MsgKind::Error);
        return;
    }
    const QString seite = ini.readString(kService, QStringLiteral("FernwartungSeite")).trimmed();
    if (!seite.isEmpty()) {
        if (!webAdresseGueltig(QUrl(seite))) {
            MsgDlg(QStringLiteral("Die eingerichtete Fernwartungsseite \"%1\" ist keine http- oder https-Adresse "
                                  "und wird nicht geöffnet.")
                       .arg(seite),
                   MsgKind::Information);
            return;
        }
        // `Vars` may be null; the address, already checked above, then goes straight to the
        // desktop.
        if (Vars)
            Vars->DialOrOpen(seite, {});
        else
            QDesktopServices::openUrl(QUrl(seite));
        return;
    }
    MsgDlg(QStringLiteral("Für die Fernwartung ist weder ein Programm noch eine Internetseite eingerichtet.\r"
                          "Sie werden in der Datei domvira.ini im Programmordner im Abschnitt [Service] unter "
                          "\"Fernwartung\" (Programm) oder \"FernwartungSeite\" (Internetseite) eingetragen."),
           MsgKind::Information);
}

}
