#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace domv {

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

bool SingleInstance::erwerben(const QString& programmDatei, const QString& userDatenPfad)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/domvira-") + QString::number(::getuid());
    QDir().mkpath(dir);
    const QByteArray ordner = QDir::cleanPath(userDatenPfad).toUtf8();
    const QString key = QString::fromLatin1(QCryptographicHash::hash(ordner, QCryptographicHash::Sha1).toHex().left(16));
    m_file = dir + u'/' + QFileInfo(programmDatei).fileName() + u'-' + key + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(m_file);
    // A lock never goes stale by age while its process lives.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    m_lock.reset();
    return false;
}

void SingleInstance::freigeben()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

}
