#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include "shell/OpeningSequence.h"

namespace domv {

class Database;
class IniFile;

namespace Shutdown {

inline const QString kMsgMailAbrufLaeuft = QStringLiteral(
    "Das Fenster kann nicht geschlossen werden, weil gerade Nachrichten vom E-Mail Server geholt werden.");

// While the CRM fetches mail (its thread writes the mail store) the main window
// stays open: says so and answers true. Without the CRM nothing is fetched.
bool mailAbrufVerhindertSchliessen();

// The backup reminder is due on the PC holding the database when no backup or
// import ran in this run, the program does not close for a restart, and the
// last backup is at least `backupTage` days old (no date counts as today).
bool backupErinnerungFaellig(bool datenbankLokal, bool sicherungErfolgt, bool startAbgebrochen,
                             const QDate& letzteSicherung, int backupTage, const QDate& heute);

// Saves the settings row at closing. Another workstation closing at the same
// moment holds the same rows for an instant: a lock conflict is undone and tried
// again a few times, with growing pauses, before it counts as "record in use"
// (false). Other failures go on to the caller.
bool statusSpeichern(Database& db, const std::function<void()>& speichern, int versuche = 8, int ersterAbstandMs = 50);

// The window and view keys of the main window written to "DOMV.INI" at closing.
struct Fensterzustand {
    int mainActiveTab = 0;
    int anwendungsStil = 16;
    int aktObj = 0;
    int aktEinh = 0;
    bool klassisch = false;
    QDate datumVon;
    QDate datumBis;
    bool dveximNeuStd = false;
    OpeningSequence::WiplOptionen wipl;
    bool maximiert = true;
};
// Writes [Voreinstellungen] in the order the next start reads them.
void benutzerSchluesselSchreiben(IniFile& ini, const Fensterzustand& z);
// [MainBuchansicht]: written in the classic layout only, where the view is the main window's.
void buchAnsichtWahlSchreiben(IniFile& ini, const OpeningSequence::BuchAnsichtWahl& b);
void suchoptionenSchreiben(IniFile& ini, const OpeningSequence::Suchoptionen& o);
// QUICKSTARTBUTTONS n: written in the ribbon layout only.
void schnellzugriffSchreiben(IniFile& ini, const QList<bool>& sichtbar);
// The newsletter hint at closing ([Voreinstellungen] eMailNewsA, eMailNews): the
// first three closings are counted; from the fourth on the hint is shown until its
// "Diesen Tipp nicht mehr automatisch anzeigen" is ticked. zeigen shows it and
// answers the check box.
void newsletterHinweis(IniFile& ini, const std::function<bool()>& zeigen);
// The recent documents: every entry as TX_ZULETZT n / TX_NAMEZULETZT n with the
// built-in word processor, else the first nine as WORD_ZULETZT n / WORD_NAMEZULETZT n.
void zuletztDokumenteSchreiben(IniFile& ini, const QList<OpeningSequence::Dokument>& dokumente, bool intern);

}
}
