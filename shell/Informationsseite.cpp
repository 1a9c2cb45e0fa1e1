/*
 * Builds the lines of text for the information page and reads and writes the two settings for the
 * automatic web check. The text functions keep no state and work only on the values passed in, so
 * paths and dates have to be determined by the caller.
 */
#include "shell/Informationsseite.h"
#include "core/IniFile.h"

#include <QDir>

namespace domv {

namespace {
const QString kSektion = QStringLiteral("VOREINSTELLUNGEN");

QString ohneSchraegstrich(QString p)
{
    // Stops at one character, so the root folder "/" stays as it is.
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}
}

QString Informationsseite::versionText()
{
    return QStringLiteral("Hausverwaltungs Software (Version ") + QStringLiteral("9") + u')';
}

QString Informationsseite::installationsordner(const QString& basisPfad)
{
    return ohneSchraegstrich(basisPfad);
}

QString Informationsseite::datenbank(const QString& verbindungsPfad)
{
    return QStringLiteral("Datenbank: ") + verbindungsPfad;
}

QString Informationsseite::lokaleDaten(const QString& pfad, const QString& dokumente)
{
    const QString p = ohneSchraegstrich(QDir::cleanPath(pfad));
    const QString d = ohneSchraegstrich(QDir::cleanPath(dokumente));
    // An empty documents folder has to be ruled out first, because the prefix would then be "/"
    // and match every absolute path. With "/home/u/Documents" the folder "/home/u/Documents/Domv/"
    // is shown as "Dokumente/Domv", while "/home/u/Documents2" keeps its full path.
    if (!dokumente.isEmpty() && p.startsWith(d + u'/'))
        return QStringLiteral("Lokale Daten: Dokumente/") + p.mid(d.size() + 1);
    return QStringLiteral("Lokale Daten: ") + p;
}

QString Informationsseite::nachweise(const QString& pfad)
{
    return QStringLiteral("Nachweisdokumente: ") + pfad;
}

QString Informationsseite::programmDatum(const QDateTime& datum)
{
    if (!datum.isValid())
        return {};
    return QStringLiteral("Programmversion vom ") + datum.date().toString(QStringLiteral("dd.MM.yyyy"));
}

Informationsseite::Websuche Informationsseite::Websuche::lesen(const IniFile& ini)
{
    Websuche w;
    // The defaults for missing keys equal the initial values of the struct, so an empty file and a
    // new object mean the same.
    w.automatisch = ini.readBool(kSektion, QStringLiteral("WEBSUCHE"), true);
    w.wieOft = ini.readInteger(kSektion, QStringLiteral("WEBSUCHE_WIEOFT"), 1);
    return w;
}

void Informationsseite::Websuche::schreiben(IniFile& ini) const
{
    ini.writeBool(kSektion, QStringLiteral("WEBSUCHE"), automatisch);
    ini.writeInteger(kSektion, QStringLiteral("WEBSUCHE_WIEOFT"), wieOft);
}

}
