#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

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

QString TVarsRoutines::SignaturAlsText(const QString& gespeichert)
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    QString s = gespeichert;
    return s.replace(br, QStringLiteral("\n"));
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
    // QString::trimmed() keeps control characters other than white space.
    qsizetype a = 0, e = s.size();
    while (a < e && s.at(a).unicode() <= 0x20)
        ++a;
    while (e > a && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(a, e - a);
}

namespace {
bool istAtomZeichen(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    if (c >= 128 && c <= 255)
        return true;
    return QStringView(u"!#$%&'*+-=?^_{|}~`").contains(QChar(c));
}
bool istBuchstabeOderZiffer(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
}

QString TVarsRoutines::ValidEMailText(const QString& address)
{
    return u'"' + address + QStringLiteral("\" ist keine gültige E-Mail. Bitte berichtigen.");
}

bool TVarsRoutines::ValidEMail(const QString& address, bool silent)
{
    enum Zustand { Anfang, Atom, Zitat, ZitatPaar, NachZitat, NachPunkt, LabelAnfang, Label, Bindestrich };
    Zustand z = Anfang;
    int domainTeile = 0;
    bool gueltig = !address.isEmpty();
    for (qsizetype i = 0; gueltig && i < address.size(); ++i) {
        const char16_t c = address.at(i).unicode();
        switch (z) {
        case Anfang:
        case NachPunkt:
            if (istAtomZeichen(c))
                z = Atom;
            else if (c == u'"')
                z = Zitat;
            else
                gueltig = false;
            break;
        case Atom:
            if (c == u'@') {
                z = LabelAnfang;
                domainTeile = 1;
            } else if (c == u'.')
                z = NachPunkt;
            else if (!istAtomZeichen(c))
                gueltig = false;
            break;
        case Zitat:
            if (c == u'\\')
                z = ZitatPaar;
            else if (c == u'"')
                z = NachZitat;
            else if (c == 13)
                gueltig = false;
            break;
        case ZitatPaar:
            z = Zitat;
            break;
        case NachZitat:
            if (c == u'@') {
                z = LabelAnfang;
                domainTeile = 1;
            } else if (c == u'.')
                z = NachPunkt;
            else
                gueltig = false;
            break;
        case LabelAnfang:
            if (istBuchstabeOderZiffer(c) || c == u'-')
                z = Label;
            else
                gueltig = false;
            break;
        case Label:
            if (c == u'.') {
                z = LabelAnfang;
                ++domainTeile;
            } else if (c == u'-')
                z = Bindestrich;
            else if (!istBuchstabeOderZiffer(c))
                gueltig = false;
            break;
        case Bindestrich:
            if (istBuchstabeOderZiffer(c))
                z = Label;
            else if (c != u'-')
                gueltig = false;
            break;
        }
    }
    gueltig = gueltig && z == Label && domainTeile >= 2;
    if (!gueltig && !silent)
        MsgDlg(ValidEMailText(address), MsgKind::Information);
    return gueltig;
}

}
