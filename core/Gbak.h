#pragma once
#include "core/db/Database.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace domv {

// A run of the database server's backup tool.
struct GbakLauf {
    bool gestartet = false; // false: the tool could not be started
    int code = -1;          // its exit code
    bool ok() const { return gestartet && code == 0; }
};

// The database server's backup tool gbak. It runs in the environment of the
// embedded engine (AppPaths::firebirdToolEnvironment: configuration with
// ServerMode = SuperClassic, lock and temporary folders), so that it opens a
// database file this program uses as a peer; user and password reach it through
// ISC_USER and ISC_PASSWORD in its environment, never on its command line.
class Gbak {
public:
    // programm: the tool (GetFirebirdInstanceDir()); empty when none is installed.
    Gbak(QString programm, ConnectOptions anmeldung);

    // "-v -t" (verbose, transportable) from a database (connection path) into a backup file.
    GbakLauf sichern(const QString& datenbank, const QString& datei) const;
    // "-c -v" from a backup file into a new database; `ersetzen` adds "-rep" (an
    // existing database is replaced), `ohneGueltigkeit` "-n" (validity
    // conditions are not restored). `punktWaehrend` names the crash point of the
    // tests that is reached while the tool writes the new database.
    GbakLauf wiederherstellen(const QString& datei, const QString& datenbank, bool ersetzen, bool ohneGueltigkeit,
                              const char* punktWaehrend = nullptr) const;

    static QStringList sicherungsArgumente(const QString& datenbank, const QString& datei);
    static QStringList wiederherstellungsArgumente(const QString& datei, const QString& datenbank, bool ersetzen,
                                                   bool ohneGueltigkeit);
    QProcessEnvironment umgebung() const;
    const QString& programm() const { return m_programm; }

private:
    GbakLauf starten(const QStringList& argumente, const char* punktWaehrend = nullptr, const QString& ziel = {}) const;

    QString m_programm;
    ConnectOptions m_anmeldung;
};

}
