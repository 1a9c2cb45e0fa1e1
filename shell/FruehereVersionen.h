#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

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

// The search of the import command: each noted installation is offered with
// its question (a 2010 accepted there goes the 2009 path), then the folder
// dialog (its version stays, 2010 too) and its question. The version, -1 when
// none was accepted; `datei` gets the database.
int suchen(const IniFile& installation, const std::function<bool(const QString& frage)>& ja,
           const std::function<std::optional<Fund>()>& ordnerDialog, QString& datei);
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
