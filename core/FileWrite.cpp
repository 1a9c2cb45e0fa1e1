#include "core/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace domv::FileWrite {

QString failureText(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden (%2). Die bisherige Datei bleibt unverändert.")
        .arg(path, reason);
}

bool replaceFileStreamed(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error,
                         QFileDevice::Permissions permissions, const QString& writeFailure)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = failureText(path, reason);
        return false;
    };
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    // Firm data unless the caller gives others more.
    f.setPermissions(permissions ? permissions : kOwnerOnly);
    // The buffered bytes are pushed out before the commit: a commit alone would put
    // a short file in place of the old one when only the last write failed.
    const bool made = write(f);
    if (f.error() != QFileDevice::NoError || !f.flush()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return fail(reason);
    }
    if (!made) {
        f.cancelWriting();
        if (error)
            *error = writeFailure.isEmpty() ? failureText(path, QString()) : writeFailure;
        return false;
    }
    if (!f.commit())
        return fail(f.errorString());
    return true;
}

bool replaceFile(const QString& path, const QByteArray& data, QString* error, QFileDevice::Permissions permissions)
{
    return replaceFileStreamed(
        path, [&](QIODevice& d) { return d.write(data) == data.size(); }, error, permissions);
}

bool makePrivatePath(const QString& path)
{
    const QString sauber = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(sauber).isDir())
        return true;
    const QString oben = QFileInfo(sauber).absolutePath();
    if (oben != sauber && !makePrivatePath(oben))
        return false;
    return ::mkdir(QFile::encodeName(sauber).constData(), 0700) == 0 || QFileInfo(sauber).isDir();
}

namespace {
// Takes group and other rights from one file or folder of this user; true when changed.
bool tighten(const QString& path, bool* isDir = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || st.st_uid != ::geteuid())
        return false;
    if (isDir)
        *isDir = S_ISDIR(st.st_mode);
    if ((st.st_mode & 077) == 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
        return false;
    return ::chmod(name.constData(), (st.st_mode & 0700) | (S_ISDIR(st.st_mode) ? 0700 : 0)) == 0;
}
}

int restrictToOwner(const QString& folder, int depth)
{
    bool isDir = false;
    int changed = tighten(folder, &isDir) ? 1 : 0;
    if (!isDir)
        return changed;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        if (fi.isSymLink())
            continue;
        if (fi.isDir() && depth > 1)
            changed += restrictToOwner(fi.absoluteFilePath(), depth - 1);
        else if (tighten(fi.absoluteFilePath()))
            ++changed;
    }
    return changed;
}

void replaceFileOrThrow(const QString& path, const QByteArray& data, QFileDevice::Permissions permissions)
{
    QString error;
    if (!replaceFile(path, data, &error, permissions))
        throw std::runtime_error(error.toStdString());
}

PendingFile::PendingFile() = default;

PendingFile::~PendingFile()
{
    discard();
}

bool PendingFile::prepare(const QString& path, const QByteArray& data, QString* error)
{
    discard();
    m_path = path;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = failureText(path, reason);
        discard();
        return false;
    };
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly))
        return fail(m_file->errorString());
    m_file->setPermissions(kOwnerOnly);
    if (m_file->write(data) != data.size() || !m_file->flush())
        return fail(m_file->errorString());
    return true;
}

bool PendingFile::commit(QString* error)
{
    if (!m_file)
        return false;
    const bool ok = m_file->commit();
    if (!ok && error)
        *error = failureText(m_path, m_file->errorString());
    m_file.reset();
    return ok;
}

void PendingFile::discard()
{
    if (!m_file)
        return;
    m_file->cancelWriting();
    m_file.reset();
}

}
