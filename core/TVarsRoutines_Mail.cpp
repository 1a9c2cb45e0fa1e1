#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcOrdner, "domv.ordner")

namespace domv {
namespace {
TVarsRoutines::FolderChooser& folderChooser()
{
    static TVarsRoutines::FolderChooser f;
    return f;
}

QString mitSchraegstrich(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
}

void TVarsRoutines::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

bool TVarsRoutines::FolderWritable(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString test = mitSchraegstrich(folder) + QStringLiteral("TEST.INI");
    // An INI file of the user's own must not be taken for the test file.
    if (QFileInfo::exists(test))
        return QFileInfo(test).isWritable() && QFileInfo(folder).isWritable();
    {
        IniFile ini(test);
        ini.writeInteger(QStringLiteral("START"), QStringLiteral("OK"), 1);
    }
    const bool written = IniFile(test).readInteger(QStringLiteral("START"), QStringLiteral("OK"), 0) == 1;
    QFile::remove(test);
    return written;
}

bool TVarsRoutines::SelectFolder(const QString& title, const QString& startFolder, bool writeTest, QString& folder)
{
    const FolderChooser& chooser = folderChooser();
    const QString chosen = chooser ? chooser(title, startFolder) : QString();
    if (chosen.isEmpty())
        return false;
    const QString f = mitSchraegstrich(QDir::fromNativeSeparators(chosen));
    if (writeTest && !FolderWritable(f)) {
        MsgDlg(QStringLiteral("Sie haben keine Schreibrechte für den Datenordner:\r") + f
                   + QStringLiteral("\rBitte stellen Sie die erforderlichen Schreibrechte ein (Administrator verständigen) "
                                    "oder wählen Sie einen anderen Ordner aus."),
               MsgKind::Information);
        return false;
    }
    folder = f;
    return true;
}

bool TVarsRoutines::CheckMailFolder(const QString& folder, bool silent)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (!silent)
            MsgDlg(QStringLiteral("Der Ordner:\r\r") + folder + QStringLiteral("\r\rwurde verschoben oder entfernt."),
                   MsgKind::Information);
        return false;
    }
    if (!FolderWritable(folder)) {
        if (!silent)
            MsgDlg(QStringLiteral("Sie haben keine Schreibrechte auf den Ordner:\r\r") + folder
                       + QStringLiteral("\r\rBitte stellen Sie die erforderlichen Schreibrechte ein oder ändern Sie den Ordner."),
                   MsgKind::Information);
        return false;
    }
    return true;
}

int TVarsRoutines::CountMsgFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    return int(QDir(folder).entryList({QStringLiteral("*.msg")}, QDir::Files | QDir::Hidden | QDir::System).size());
}

bool TVarsRoutines::DeleteToRecycleBin(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(QDir::cleanPath(path)))
        return false;
    QString p = QDir::cleanPath(path);
    const bool ok = QFile::moveToTrash(p);
    if (!ok)
        qCWarning(lcOrdner) << "cannot move to the trash:" << p;
    return ok;
}

QString TVarsRoutines::MailAddrOnly(const QString& text)
{
    QString s = text;
    const int lt = s.indexOf(u'<');
    if (lt >= 0)
        s = s.mid(lt + 1);
    const int gt = s.indexOf(u'>');
    if (gt >= 0)
        s = s.left(gt);
    return s.trimmed();
}

}
