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

}
