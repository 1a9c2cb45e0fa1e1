#pragma once
#include <QRect>
#include <QSize>
#include <QString>


namespace domv {
class IniFile;
}

namespace domv {

inline const QString kMsgLaeuftBereits = QStringLiteral(
    "Domvira läuft bereits auf diesem Computer. Der erneute Start wird abgebrochen. Sie können z.B. mit Alt-TAB zu "
    "Domvira wechseln.");
inline const QString kMsgKeinDrucker = QStringLiteral(
    "Wichtiger Hinweis!\r\rZur Zeit ist kein Drucker im System vorhanden. Um mit Domvira arbeiten zu können, muss "
    "mindestens ein Drucker installiert sein.\r\rDer Start von Domvira wird abgebrochen.\r\rBitte gehen Sie in die "
    "Systemsteuerung, doppelklicken Sie das Drucker-Symbol und fügen Sie Ihren Drucker hinzu. (Falls Sie keinen "
    "Drucker haben, installieren Sie bitte einen Drucker eines beliebigen Herstellers).\r\rDanach können Sie Domvira "
    "erneut starten.");
QString msgKeineSchreibrechte(const QString& ordner);
QString msgDatenordnerFehlt(const QString& ordner);

// Creation of the per-user data folder below the documents folder.
struct Datenordner {
    QString pfad;                // ".../Domvira/Daten/" (trailing "/")
    QString benutzerDatenordner; // base of the default evidence folder
    bool ok = false;
};
// With an empty documents folder both become the program folder.
Datenordner DatenordnerAnlegen(const QString& dokumente, const QString& programmOrdner);
// The per-user folder named by the environment ($DOMVIRA_USERDATA), created when missing.
Datenordner DatenordnerVorgegeben(const QString& pfad);

// Write test: [START] OK = 1 in "DOMV.INI"; on success *anwendungsStil gets
// [Voreinstellungen] APPLICATIONSTYLE_2011 (default 16).
bool Schreibtest(const QString& ordner, int* anwendungsStil);

// Geometry of the main window when it does not start maximised ("DOMVFORMS.INI"
// [Main]): Width and Height as stored, else 67 % and 77 % of the screen, centred;
// Left and Top only when stored.
QRect HauptfensterPositionLaden(const IniFile& formsIni, QSize bildschirm);

}
