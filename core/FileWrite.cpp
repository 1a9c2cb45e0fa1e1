#include "core/FileWrite.h"

#include <QSaveFile>
#include <stdexcept>

namespace domv::FileWrite {

QString failureText(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden (%2). Die bisherige Datei bleibt unverändert.")
        .arg(path, reason);
}

bool replaceFile(const QString& path, const QByteArray& data, QString* error, QFileDevice::Permissions permissions)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = failureText(path, reason);
        return false;
    };
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    if (permissions)
        f.setPermissions(permissions);
    // The buffered bytes are pushed out before the commit: a commit alone would put
    // a short file in place of the old one when only the last write failed.
    if (f.write(data) != data.size() || !f.flush()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return fail(reason);
    }
    if (!f.commit())
        return fail(f.errorString());
    return true;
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
