/*
 * Prepares what must be settled before the main window appears: the data folder, proof that it can
 * be written to, and the window's first position. A Datenordner result carries its success in ok,
 * and its paths end in a slash so file names can be appended directly. The message functions only
 * build text for the caller to show.
 */
#include "shell/Startup.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace domv {

QString msgKeineSchreibrechte(const QString& ordner)
{
    return QStringLiteral("Sie haben keine Schreibrechte für den Datenordner:\r") + ordner
        + QStringLiteral("Bitte stellen Sie die erforderlichen Schreibrechte ein und starten Sie Domvira erneut.") + u'\r'
        + QStringLiteral("Der Start von Domvira wird jetzt abgebrochen.");
}

QString msgDatenordnerFehlt(const QString& ordner)
{
    return QStringLiteral("Der aktuell eingestellte Domvira Datenordner \r") + ordner + u'\r'
        + QStringLiteral("ist nicht mehr vorhanden.") + u'\r'
        + QStringLiteral("Starten Sie die Setup-Datei erneut und wählen Sie \"Reparieren\".") + QStringLiteral("\r\r")
        + QStringLiteral("Der Start von Domvira wird jetzt abgebrochen.");
}

namespace {
QString withSlash(QString p)
{
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}
}

// Creates the path one level at a time and returns at the first failure. In that case ok is false
// and pfad stays empty, though benutzerDatenordner may already be filled, so check ok before using
// either path.
Datenordner DatenordnerAnlegen(const QString& dokumente, const QString& programmOrdner)
{
    Datenordner d;
    if (dokumente.isEmpty()) {
        d.pfad = d.benutzerDatenordner = withSlash(programmOrdner);
        // The program folder is only checked for existence here, never created.
        d.ok = QFileInfo(d.pfad).isDir();
        return d;
    }
    QString p = withSlash(dokumente);
    if (QFileInfo(p).isDir()) {
        p += QStringLiteral("Domvira/");
        if (!QDir().mkpath(p))
            return d;
        p += QStringLiteral("Daten/");
        d.benutzerDatenordner = p;
        if (!QDir().mkpath(p))
            return d;
    } else {
        if (!QDir().mkpath(p))
            return d;
        p += QStringLiteral("Domvira/");
        d.benutzerDatenordner = p;
        if (!QDir().mkpath(p))
            return d;
        p += QStringLiteral("Daten/");
        if (!QDir().mkpath(p))
            return d;
    }
    d.pfad = p;
    d.ok = true;
    return d;
}

Datenordner DatenordnerVorgegeben(const QString& pfad)
{
    Datenordner d;
    // cleanPath drops doubled and trailing slashes before one is added, so "/srv/daten//" becomes
    // "/srv/daten/".
    d.pfad = d.benutzerDatenordner = withSlash(QDir::cleanPath(pfad));
    d.ok = QDir().mkpath(d.pfad);
    return d;
}

bool Schreibtest(const QString& ordner, int* anwendungsStil)
{
    // Writing the key is the test itself: a failure reported as an exception turns into false.
    // anwendungsStil may be null, and keeps its old value when anything throws before the
    // assignment.
    try {
        IniFile ini(withSlash(ordner) + QStringLiteral("DOMV.INI"));
        ini.writeInteger(QStringLiteral("START"), QStringLiteral("OK"), 1);
        if (anwendungsStil)
            *anwendungsStil = ini.readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("APPLICATIONSTYLE_2011"), 16);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QRect HauptfensterPositionLaden(const IniFile& formsIni, QSize bildschirm)
{
    const QString sec = QStringLiteral("Main");
    // On a 1920 x 1080 screen with nothing stored, the size is 1286 x 832 and the centred corner
    // lies at 317, 124.
    const int w = formsIni.readInteger(sec, QStringLiteral("Width"), qRound(bildschirm.width() * 0.67));
    const int h = formsIni.readInteger(sec, QStringLiteral("Height"), qRound(bildschirm.height() * 0.77));
    QRect r((bildschirm.width() - w) / 2, (bildschirm.height() - h) / 2, w, h);
    // Left and Top are applied separately, so one stored value replaces only its own axis.
    // moveLeft and moveTop keep the size, where setLeft and setTop would change it.
    if (formsIni.valueExists(sec, QStringLiteral("Left")))
        r.moveLeft(formsIni.readInteger(sec, QStringLiteral("Left")));
    if (formsIni.valueExists(sec, QStringLiteral("Top")))
        r.moveTop(formsIni.readInteger(sec, QStringLiteral("Top")));
    return r;
}

}
