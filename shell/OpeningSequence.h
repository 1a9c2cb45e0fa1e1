#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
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
// Whether an import left that file (importWiederherstellen has work to do).
bool importAbbruchVorhanden(const QString& userDatenPfad);

// The statements the opening after the log-in prepared at this user's last
// start ("STARTSQL.TXT" in the user's folder, one per line in Base64): the next
// log-in prepares them while it checks the password. Unreadable lines are left
// out; at most kStartanweisungen of at most 64 KB each.
inline constexpr int kStartanweisungen = 400;
QList<QByteArray> startanweisungenLesen(const QString& userDatenPfad);
// Written only when they differ from the file's.
void startanweisungenSchreiben(const QString& userDatenPfad, const QList<QByteArray>& texte);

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

// The what-is-new switch: set when the running program file is later than the
// one that ran last ([Voreinstellungen] ExeIniDate, default 11.01.2000);
// ExeIniDate then takes the program file's date, so the switch is set once per update.
bool wasIstNeuSchalter(IniFile& ini, const QDateTime& programmDatum);
// Whether the start shows "Was ist neu?": after a new program file, or while
// [Voreinstellungen] WasIstNeu ("Diesen Bildschirm nicht mehr automatisch
// anzeigen") is not ticked; never at the very first start of the database.
bool wasIstNeuZeigen(const IniFile& ini, bool schalter, bool ersterStart);

// The four budget-plan options of the settlements page ([Voreinstellungen] WIPL...).
struct WiplOptionen {
    bool gemeinsam = true;     // WIPLGemeinsam: "Eigentümer und Bewohner gemeinsam", else "Eigentümer"
    bool nullw = true;         // WIPLNullw: "Nullwerte unterdrücken"
    bool numlZuerst = false;   // WIPLNumlZuerst: "Konten zur Umlage auf evtl. Mieter zuerst"
    bool nullWGKosten = false; // WIPLNullWGKosten: only positions whose old and new planned costs are 0
    bool operator==(const WiplOptionen&) const = default;
};
WiplOptionen wiplOptionenLesen(const IniFile& ini);

// The booking view's choices ([MainBuchansicht]).
struct BuchAnsichtWahl {
    int letztTage = 0;   // LetztTage: index of the period combo
    int einfBuch = 0;    // EinfBuch: index of the display combo
    bool einHaus = true; // EinHaus: the current house only
    int buchanAus = 1;   // BUCHAN_AUS: notebook page of the classic layout (1: booking view)
    bool operator==(const BuchAnsichtWahl&) const = default;
};
BuchAnsichtWahl buchAnsichtWahlLesen(const IniFile& ini);

// The search options ([MAINSUCHE]): houses, units, contacts/appointments,
// bookings, whole words, and the two hints of the search panel.
struct Suchoptionen {
    bool cb1 = true, cb2 = false, cb3 = false, cb4 = false, cb6 = false;
    bool suchInfo = false, suchMonateInfo = false;
    bool operator==(const Suchoptionen&) const = default;
};
Suchoptionen suchoptionenLesen(const IniFile& ini);

// Visibility of the entries of the quick-access bar ([Voreinstellungen]
// QUICKSTARTBUTTONS n): shown by default for n up to 2 and from 9 on.
QList<bool> schnellzugriffLesen(const IniFile& ini, int anzahl);

// The ribbon tab to start on: 0 with Terminfenster, else MainActiveTAB when it
// names one of the four tabs, else -1 (leave the ribbon as designed).
int startTab(const IniFile& ini);

}
}
