#pragma once
#include "core/AppPaths.h"
#include "core/db/DbError.h"

#include <QString>

namespace domv {

inline const QString kHauptDatenbank = QStringLiteral("domvira2011.fdb");
inline const QString kBerichteDatenbank = QStringLiteral("berichte.fdb");
inline const QString kGbakDatei = QStringLiteral("domvira2011.fdg");
inline const QString kServerVerbindungsDatei = QStringLiteral("WHPFAD2011.INI");
inline const QString kMsgVerbindungsdatenPruefen =
    QStringLiteral("Bitte überprüfen Sie die Verbindungsdaten und versuchen Sie es erneut.");

// The report database lies beside the main one: everything up to the last path
// separator (with an address prefix) is kept and the file name replaced.
QString berichtePfad(const QString& datenbankPfad);

// "127.0.0.1:" (or the address that server listens on, with its port) when this
// PC serves its own database through a local Firebird server (so that
// workstations share it); empty for the embedded engine.
QString lokalerServerPraefix(const DatabaseSettings& settings);
// The folder of this PC's databases: the server's folder (scripts/server.sh)
// when the local server keeps them, else datenPfad; with a trailing "/".
QString lokalerDatenbankOrdner(const QString& datenPfad, const DatabaseSettings& settings);

// The [NETZ] section of the server-connection file of a workstation.
struct NetzDaten {
    QString ip[4];
    QString datenbankName;
    QString gbakName;
    QString datenPfad;

    static bool exists(const QString& file);
    static NetzDaten read(const QString& file);
    void write(const QString& file) const;
};

// Where the main database is: this PC's own (step 1), the server named in the
// server-connection file (step 2), or nowhere yet (the dialog must ask).
struct DatenbankOrt {
    enum Quelle { Lokal, Verbindungsdatei, Unbekannt };
    Quelle quelle = Unbekannt;
    QString datenbankPfad;
    QString gbakDateiName;
};
DatenbankOrt datenbankOrtBestimmen(const QString& datenPfad, const QString& verbindungsDatei,
                                   const DatabaseSettings& settings);

// Creates the main and the report database of this PC where they are missing.
// Each is built under a temporary name and renamed when complete (the main
// database last), so that a creation cut off at any point leaves no half-made
// file under the final name; the next start builds it again. Throws DbError
// naming the file.
void lokaleDatenbankenAnlegen(const QString& datenPfad, const DatabaseSettings& settings);
// Builds a complete report database (table, generator, shipped layouts) as `datei`.
void berichteDatenbankAnlegen(const QString& datei, const DatabaseSettings& settings);

// The file of a connection path when the database lies on this PC (a plain
// path, or the local server's address in front of it); empty otherwise.
QString lokaleDatei(const QString& verbindungsPfad);

// Why a database cannot be reached or opened, in German: a server that does not
// answer, an account it refuses, a connection that broke; anything else as the
// reasons of a file (Datensicherung::oeffnenFehler). The engine's text is logged.
QString verbindungsFehlerText(const DbError& e);
inline const QString kMsgServerAntwortetNicht = QStringLiteral(
    "Der Datenbankserver antwortet nicht. Bitte prüfen Sie, ob der Domvira Server-PC eingeschaltet und sein "
    "Firebird-Server gestartet ist und ob Adresse und Port stimmen.");
inline const QString kMsgAnmeldungAbgelehnt = QStringLiteral(
    "Der Datenbankserver hat die Anmeldung abgelehnt: Benutzername oder Kennwort des Datenbankkontos sind falsch.");

// The databases of this PC and the installation's settings file are its owner's
// alone: a looser mode is tightened (not when a local server opens the files).
void dateirechteEinschraenken(const QString& datenPfad, const DatabaseSettings& settings);

// The checks and the path building of "Verbinden" on a workstation.
struct VerbindungsPruefung {
    enum Ergebnis { Ok, IpFehlt, PfadFehlt, PfadForm };
    Ergebnis ergebnis = Ok;
    int fehlendesFeld = -1; // first missing address part
    QString datenbankPfad;
    QString gbakDateiName;
};
VerbindungsPruefung verbindungsdatenPruefen(const QString (&ip)[4], const QString& pfad, int serverPort = 0);

inline const QString kMsgIpUnvollstaendig = QStringLiteral("Geben Sie die IP-Adresse vollständig ein.");
inline const QString kMsgPfadFehlt = QStringLiteral(
    "Bitte geben Sie den lokalen Pfad auf dem Server-PC an, in den Sie die Server-Version von Domvira installiert haben.");
inline const QString kMsgPfadForm =
    QStringLiteral("Bitte den lokalen Pfad in der Form \"Laufwerksbuchstabe:\\Ordner\" eingeben.");
inline const QString kMsgStartAbgebrochen = QStringLiteral("Start von Domvira wird abgebrochen.");
inline const QString kMsgNeustart = QStringLiteral("Die Einstellungen werden erst nach einem Neustart des Programms gültig.");

// A random password of 24 letters and digits.
QString zufallsKennwort();
// The first start of a server PC whose domvira.ini holds no password (a server
// set up by hand): the account's default password is replaced by a random one,
// stored owner-only in domvira.ini. True when a password is set (or none is
// needed); false when the server refused (then the program never uses the
// default password).
bool serverKennwortEinrichten(DatabaseSettings& settings, const QString& datenbankPfad);
inline const QString kMsgServerOhneKennwort = QStringLiteral(
    "Der Firebird-Server dieses PCs hat kein eigenes Kennwort für das Datenbankkonto. Richten Sie diesen PC mit "
    "\"scripts/server.sh\" als Server-PC ein; das Kennwort steht danach in domvira.ini.");

}

