#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

namespace domv::FileWrite {

// Firm data is its owner's alone: files 0600, folders 0700.
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser;
inline constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser;

// Writes `data` as the file `path`. The old file is replaced only when every byte
// reached the new one (written, flushed, committed): a full disk or a file-size
// limit leaves it exactly as it was. On failure false and the German message in
// *error. The new file is its owner's alone unless `permissions` give others more.
bool replaceFile(const QString& path, const QByteArray& data, QString* error = nullptr,
                 QFileDevice::Permissions permissions = kOwnerOnly);
// The same for a file too large to be made in memory first: `write` puts the
// bytes into the new file and says whether it could make them all; a write error
// or false leaves the old file as it was (false; *error holds the German message,
// or `writeFailure` when `write` said false without a device error).
bool replaceFileStreamed(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr,
                         QFileDevice::Permissions permissions = kOwnerOnly, const QString& writeFailure = {});
// The same as replaceFile; a failure throws std::runtime_error with the German message (UTF-8).
void replaceFileOrThrow(const QString& path, const QByteArray& data, QFileDevice::Permissions permissions = kOwnerOnly);

// Creates a folder with the folders above it that are missing, each 0700.
bool makePrivatePath(const QString& path);
// Takes group and other rights from `folder` and the files and folders below
// it (down to `depth` levels) that belong to this user: files keep their owner
// bits only, folders become 0700. Links are left alone. The number changed.
int restrictToOwner(const QString& folder, int depth = 2);

// The German message for a file that could not be written.
QString failureText(const QString& path, const QString& reason);

// A file written in two steps, for a run whose file must appear only together
// with its database rows: prepare() writes every byte under a temporary name
// beside the target; commit() puts it in place of the target. A file not
// committed (discard(), destruction) is removed and the old target stays.
class PendingFile {
public:
    PendingFile();
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False with the German message in *error when the file cannot be written.
    bool prepare(const QString& path, const QByteArray& data, QString* error = nullptr);
    bool commit(QString* error = nullptr);
    void discard();
    bool pending() const { return m_file != nullptr; }
    const QString& path() const { return m_path; }

private:
    std::unique_ptr<QSaveFile> m_file;
    QString m_path;
};

}
