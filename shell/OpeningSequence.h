#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace domv {

class Database;
class IniFile;

inline const QString kMsgImportAbgebrochen = QStringLiteral(
    "Das Import-Programm zur Übernahme aus früheren Versionen wurde abgebrochen. Die Originaldatenbank wurde "
    "wiederhergestellt.");
inline const QString kMsgAndererBenutzer = QStringLiteral(
    "Ein anderer Benutzer hat noch Zugriff auf die Domvira Datenbank. Stellen Sie sicher, dass alle Benutzer Domvira "
    "geschlossen haben. Starten Sie evtl. den PC neu. Programmstart wird abgebrochen.");
inline const QString kMsgDatenbankVerschoben = QStringLiteral(
    "Programm oder Datenbank wurde verschoben oder entfernt. \rStellen Sie sicher, dass Sie Domvira aus dem "
    "Installationsordner starten.\rProgrammstart wird abgebrochen. ");

// Steps of the opening sequence that need no window.
namespace OpeningSequence {

// Recovery of an interrupted import of an earlier version ("IMP_STAT.INI").
enum class Import { KeineDatei, Wiederhergestellt, Fehler };
// With [IMPORT] ABBRUCH = 1 and the saved copy present, the copy replaces the
// database in datenPfad; then the INI file is deleted.
Import importWiederherstellen(const QString& userDatenPfad, const QString& datenPfad);

// The first-start marker STATUS.FIRST of the settings row.
enum class Marker { ErsterStart, Eingerichtet /* "Z" */, Uebernommen /* "I" */ };
Marker markerLesen(Database& db);
// FIRST := "Z" and TOUR := "J" in one write; commits retaining.
void markerSetzen(Database& db);

// Removes stale application locks (DOMVLOCK) when this program is the only
// attachment to the main database; the number removed (0 when others are attached).
int veralteteSperrenLoeschen(Database& db);

// The recent documents of [Voreinstellungen]: with the built-in word processor
// (TEXTV INTERN) the document numbers ("000000") and titles of TX_ZULETZT n /
// TX_NAMEZULETZT n other than -1, else the files and titles of WORD_ZULETZT n /
// WORD_NAMEZULETZT n that are not empty; n = 1..10.
struct Dokument {
    QString ref; // document number or file
    QString titel;
};
QList<Dokument> zuletztDokumenteLesen(const IniFile& ini, bool intern);

// A new program file: its date programmDatum is later than [Voreinstellungen]
// ExeIniDate ("dd.mm.yyyy"; missing counts as older), which then takes it. For an
// established database (marker "Z") the bank-code directory is then reloaded from
// its file by the command "ImportBankDirectory" where one is registered. True for
// a new program file.
bool programmUpdate(IniFile& ini, const QDate& programmDatum, Marker marker);

// The ribbon tab to start on: 0 with Terminfenster, else MainActiveTAB when it
// names one of the four tabs, else -1 (leave the ribbon as designed).
int startTab(const IniFile& ini);

}
}
