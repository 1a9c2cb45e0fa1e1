#pragma once
#include <QString>

namespace domv {

// One running instance per user and executable name. A locked file of our own
// takes the place of a named system object: it lives in the user's runtime
// folder, its name is built from the executable's file name and the per-user
// data folder, and the lock of a crashed process ends with it.
class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    // False when another instance holds the lock.
    bool erwerben(const QString& programmDatei, const QString& userDatenPfad);
    QString lockDatei() const { return m_file; }
    // Released only when the process ends.
    void freigeben();

private:
    int m_fd = -1;
    QString m_file;
};

}
