#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace domv {

// One running instance per user and executable name. A lock file of our own
// takes the place of a named system object: it lives in the user's runtime
// folder, its name is built from the executable's file name and the per-user
// data folder, and a lock left by a crashed process is taken over.
class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    // False when another instance holds the lock.
    bool erwerben(const QString& programmDatei, const QString& userDatenPfad);
    QString lockDatei() const { return m_file; }
    // Released only when the process ends.
    void freigeben();

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_file;
};

}
