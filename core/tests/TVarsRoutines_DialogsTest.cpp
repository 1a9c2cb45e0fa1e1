#include "core/TVars.h"
#include "core/tests/Dateien.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace domv;

// ---- File dialog -------------------------------------------------------------------------

TEST(OpenFileDlg, ChosenFileAndFilter)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/daten.csv");
    test::writeFile(file, "a");
    QString fileName;
    int filterIndex = 2;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), QStringLiteral("OpenDialogXP"));
        EXPECT_EQ(dlg->selectedNameFilter(), QStringLiteral("CSV-Dateien (*.csv)"));
        dlg->setDirectory(dir.path());
        dlg->selectFile(file);
        static_cast<QDialog*>(dlg)->accept();
    });
    ASSERT_TRUE(TVars::OpenFileDlg(fileName, filterIndex, QStringLiteral("Textdateien (*.txt);;CSV-Dateien (*.csv)"),
                                   QStringLiteral("Datei wählen")));
    EXPECT_EQ(fileName, file);
    EXPECT_EQ(filterIndex, 2);

    QTimer::singleShot(0, [] {
        if (QWidget* dlg = QApplication::activeModalWidget())
            qobject_cast<QDialog*>(dlg)->reject();
    });
    EXPECT_FALSE(TVars::OpenFileDlg(fileName, filterIndex));
}
