#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace domv {

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    freigeben();
}

bool SingleInstance::erwerben(const QString& programmDatei, const QString& userDatenPfad)
{
    freigeben();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/domvira-") + QString::number(::getuid());
    QDir().mkpath(dir);
    const QByteArray ordner = QDir::cleanPath(userDatenPfad).toUtf8();
    const QString key = QString::fromLatin1(QCryptographicHash::hash(ordner, QCryptographicHash::Sha1).toHex().left(16));
    m_file = dir + u'/' + QFileInfo(programmDatei).fileName() + u'-' + key + QStringLiteral(".lock");
    // The kernel's lock on the open file: it ends with the process however that
    // ends, so a crashed instance leaves nothing to take over, and nothing has to
    // be written to the file (or synced) first. The file itself stays: removing it
    // would let a later start lock a new file beside one still locked.
    const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void SingleInstance::freigeben()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

}
