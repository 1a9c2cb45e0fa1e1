#pragma once
#include <QList>
#include <QString>

namespace domv {

class IniFile;

// Where the data of an earlier program version lie: the folders the earlier
// installations noted in the installation's settings (domvira.ini
// [FruehereVersionen]) and what a folder the user names holds.
namespace FruehereVersionen {

struct Fund {
    int version = -1;  // 7, 2009, 2010; 4, 5, 6 for the oldest versions; -1 none
    QString ordner;    // with "DATEN/" appended when the data lie there, ending in "/"
    QString datei;     // the database (or its backup file) to import
    QString fehler;    // the message when the folder is refused
};

// A noted installation: the version asked for, its folder and its database.
struct Kandidat {
    int jahr = 0; // 2010, 2009 or 7
    QString ordner;
    QString datei;
};

// The noted installations whose database exists, in the order they are offered
// (2010, 2009, then 7).
QList<Kandidat> kandidaten(const IniFile& installation);

// The check of the folder dialog: empty, missing folder, then which version's
// files it holds (names in any letter case, also in its "DATEN/" folder). A
// backup file of the earlier version's database is accepted as well.
Fund erkennen(const QString& eingabe);

QString frage(int version, const QString& ordner);
QString neuereVersionText(int version);
QString version6Text();
QString aelterAls6Text(int version);
QString netzArbeitsplatzText();
QString ersetztDatenFrage();
QString andereBenutzerText(int weitere);
QString mehrereVerwalterText();
QString erfolgText();

}
}
