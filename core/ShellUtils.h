#pragma once
#include <functional>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace domv {

// A file that could not be read or written; the text is the program's German
// message ("Datei ... kann nicht geöffnet werden").
class DateiFehler : public std::runtime_error {
public:
    explicit DateiFehler(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Copies a file. A target that is an existing folder receives the file under the
// source's name. The copy is written under a temporary name beside the target
// and takes the target's name only when complete, so a failed copy never leaves
// half a file where the target was. Throws DateiFehler: "Datei %s kann nicht
// geöffnet werden" (source) or "Datei %s kann nicht erstellt werden" (target).
void CopyFileTo(const QString& source, const QString& target);

// File attributes as the callers name them, mapped to POSIX: read-only = the
// owner may not write; hidden = the name starts with "."; system = neither a
// regular file nor a folder (device, pipe, socket); archive = a regular file.
enum FileAttribute : int {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faDirectory = 0x10,
    faArchive = 0x20,
};
// True when the file exists and has all the given attributes.
bool HasAttr(const QString& fileName, int attributes);

// Runs a program with its arguments (no shell in between) and waits for it while
// the application's events are processed, so windows keep painting; the caller
// keeps the user from starting a second operation meanwhile. False when the
// program cannot be started. exitCode is the program's exit code, -1 when it
// crashed. Secrets go to the program through `environment`, never through the
// arguments (which any user of the system can read). `gestartet` learns the
// process id once the program runs.
bool ExecuteAndWait(const QString& program, const QStringList& arguments, int& exitCode,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                    const std::function<void(qint64)>& gestartet = {});

// The database server's backup tool gbak, which backup, restore and
// reorganisation run: the setting [Datenbank] Gbak of the installation's
// domvira.ini, else "gbak" on the PATH, else empty. (The program itself, not its
// folder: there is no server instance folder to look it up in.)
QString GetFirebirdInstanceDir();
// The same with the settings file and the folders to search given.
QString GetFirebirdInstanceDir(const QString& iniFileName, const QStringList& searchPaths);

// The folders of the PATH variable.
QStringList suchPfade();

}
