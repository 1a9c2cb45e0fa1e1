#pragma once
#include <QDateTime>
#include <QString>

namespace domv {

class IniFile;

// The texts of the help window's information page and the settings of the
// automatic service-file check it edits.
namespace Informationsseite {
QString versionText();                                   // "Hausverwaltungs Software (Version 9)"
QString installationsordner(const QString& basisPfad);   // the folder without its final "/"
QString datenbank(const QString& verbindungsPfad);       // "Datenbank: " + path
// "Lokale Daten: " + the per-user data folder: below the documents folder as
// "Dokumente/" and the rest of its path, any other folder with its full path.
QString lokaleDaten(const QString& pfad, const QString& dokumente);
QString nachweise(const QString& pfad);                  // "Nachweisdokumente: " + path
// "Programmversion vom dd.mm.yyyy"; empty for an unknown date, so that the label keeps its text.
QString programmDatum(const QDateTime& datum);

// DOMV.INI [VOREINSTELLUNGEN] WEBSUCHE and WEBSUCHE_WIEOFT (0 daily, 1 weekly,
// 2 every 14 days, 3 every 30 days).
struct Websuche {
    bool automatisch = true;
    int wieOft = 1;
    static Websuche lesen(const IniFile& ini);
    void schreiben(IniFile& ini) const;
};
}

}
