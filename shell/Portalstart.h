#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class Database;

// The start of the owners' portal upload program, which publishes the documents
// marked for the portal. The program, the portal's address and the test-access
// data are settings of the installation (domvira.ini, section [Portal]):
// Programm (default "domviraportal" in the program folder), Adresse,
// TestEigentuemer, TestEigentuemerKennwort, TestBewohner, TestBewohnerKennwort.
namespace Portalstart {

struct Einstellungen {
    QString programm;
    QString adresse;
    QString testEigentuemer, testEigentuemerKennwort;
    QString testBewohner, testBewohnerKennwort;
};
Einstellungen einstellungen();

// The nine values handed to the upload program, each an argument of its own and
// unchanged: evidence folder, connection path, "2" (rental and owners'
// associations), style, administrator, all houses (1/0), country, "1" (report
// designer), and "1" when the upload program is to verify the access data.
struct Werte {
    QString nachweisPfad;
    QString verbindung;
    int stil = 0;
    int verwNr = 0;
    bool alleObjekte = false;
    int land = 1;
    bool zugangPruefen = false;
};
QStringList argumente(const Werte& w);

enum class Ergebnis {
    Gestartet,
    ProgrammFehlt,    // the upload program is not there
    BereitsGestartet, // another workstation runs it
    StartFehlgeschlagen,
};
// Starts the upload program unless another workstation runs it: PORTALGESTARTET
// is read under a lock of the settings row and set in the same unit of work; with
// this program as the database's only attachment a set flag is stale and ignored.
// When the program cannot be started the flag is set back to 0. starter starts
// the program with its arguments (tests record them).
Ergebnis starten(Database& db, const QString& programm, const QStringList& argumente, int anhaenge,
                 const std::function<bool(const QString& programm, const QStringList& argumente)>& starter);

inline const QString kMsgProgrammFehlt = QStringLiteral(
    "Die Portalanwendung zum Übertragen von Dokumente ins Internet wurde nicht gefunden. Klicken Sie bitte den "
    "Hilfe-Schalter für weitere Informationen.");
inline const QString kMsgBereitsGestartet = QStringLiteral(
    "Das Portal zum Übertragen ist bereits gestartet und kann nicht erneut gestartet werden. Hinweis Netzwerkversion: "
    "Das Portal kann auch auf einem anderen Arbeitsplatz bereits gestartet sein.");
inline const QString kMsgErstmalig = QStringLiteral(
    "Bevor Sie Dokumente im Internet erstmalig veröffentlichen können, müssen Ihre Zugangsdaten überprüft werden.\r\r"
    "Klicken Sie im nachfolgenden Fenster den Schalter \"Ich bin bereits Mitglied und habe Zugangsdaten erhalten\" und "
    "geben Sie danach Ihre Zugangsdaten ein.");
inline constexpr int kHilfeProgrammFehlt = 517;

}

}
