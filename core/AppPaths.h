#pragma once
#include <QProcessEnvironment>
#include <QString>

namespace domv {

// Where the program keeps its files. The program folder of a Windows installation
// is a data root the user can write: $DOMVIRA_HOME, else the XDG data location.
namespace AppPaths {
QString programFolder();     // with trailing "/"
QString datenPfad();         // programFolder() + "daten/": the databases of this PC
QString skriptePfad();       // datenPfad() + "skripte/": service scripts and report files of an update
QString userDatenPfad();     // per-user data folder "Domvira/Daten/" below the documents folder ($DOMVIRA_USERDATA)
QString installationIni();   // per-installation settings: database account, local server

// Points the embedded engine at the program's own firebird.conf (ServerMode =
// SuperClassic, so that several local processes, gbak among them, share a
// database) and at lock and temporary folders below the program folder, so that
// any user who owns the program folder can start it. Must run before the first
// database call; variables that are already set are left alone.
void prepareFirebirdEnvironment();
// A Firebird root folder with the given firebird.conf and the engine's character
// sets and messages (also used for the servers that tests start).
void prepareFirebirdRoot(const QString& dir, const QByteArray& conf);
// The environment for the engine's own tools (gbak): this process's environment
// after prepareFirebirdEnvironment, so that a tool opens the databases with the
// configuration, lock and temporary folders of the embedded engine.
QProcessEnvironment firebirdToolEnvironment();
}

// The database account and how this PC serves its database; kept in the
// installation's settings file, readable by its owner only.
struct DatabaseSettings {
    QString user;
    QString password;
    bool localServer = false; // serve the local database through a Firebird server on this PC
    int serverPort = 0;       // 0: the client's default port
    QString serverAddress;    // the address that server listens on; empty: 127.0.0.1
    QString datenbankOrdner;  // the folder the server keeps the databases in; empty: the program's daten/

    static DatabaseSettings load();
    void save() const;
    // Writes the file with the defaults (owner only) when the installation has none.
    static void ensureFile();
};

}
