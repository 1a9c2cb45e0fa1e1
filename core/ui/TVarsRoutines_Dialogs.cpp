// The shared routines of TVarsRoutines that show a system dialog.
#include "core/TVarsRoutines.h"

#include <QApplication>
#include <QFileDialog>

namespace domv {

namespace {
// The dialog on the file and the filter (1-based) chosen before; both as chosen after OK.
bool dateiDialogAusfuehren(QFileDialog& dlg, const QStringList& filters, QString& fileName, int& filterIndex)
{
    dlg.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dlg.selectNameFilter(filters[filterIndex - 1]);
    if (!fileName.isEmpty())
        dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    fileName = dlg.selectedFiles().constFirst();
    filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    if (filterIndex < 1)
        filterIndex = 1;
    return true;
}
}

bool TVarsRoutines::OpenFileDlg(QString& fileName, int& filterIndex, const QString& filter, const QString& title,
                                QWidget* parent)
{
    QFileDialog dlg(parent ? parent : QApplication::activeWindow(),
                    title.isEmpty() ? QStringLiteral("Öffnen") : title);
    dlg.setObjectName(QStringLiteral("OpenDialogXP"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = (filter.isEmpty() ? QStringLiteral("Alle Dateien (*)") : filter).split(QStringLiteral(";;"));
    return dateiDialogAusfuehren(dlg, filters, fileName, filterIndex);
}

bool TVarsRoutines::SaveTxDialog(QString& fileName, int& filterIndex, const QString& filter, QWidget* parent)
{
    QFileDialog dlg(parent ? parent : QApplication::activeWindow(), QStringLiteral("Speichern unter"));
    dlg.setObjectName(QStringLiteral("SaveTxDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QStringList filters = filter.split(QStringLiteral(";;"));
    return dateiDialogAusfuehren(dlg, filters, fileName, filterIndex);
}

}
