#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace domv::FileWrite {

// Writes `data` as the file `path`. The old file is replaced only when every byte
// reached the new one (written, flushed, committed): a full disk or a file-size
// limit leaves it exactly as it was. On failure false and the German message in
// *error. With `permissions` the new file gets them (e.g. owner only).
bool replaceFile(const QString& path, const QByteArray& data, QString* error = nullptr,
                 QFileDevice::Permissions permissions = {});
// The same; a failure throws std::runtime_error with the German message (UTF-8).
void replaceFileOrThrow(const QString& path, const QByteArray& data, QFileDevice::Permissions permissions = {});

// The German message for a file that could not be written.
QString failureText(const QString& path, const QString& reason);

}
