#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TEnterEdit.h"
#include "shell/ui/Fileform.h"
#include "shell/ui/antzu.h"
#include "shell/ui/waeredit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace domv;

TEST(CurrencyDialog, BothSymbolsRequiredAndKeptAsTyped)
{
    test::MessageRecorder rec;
    TWaehrEditForm f;
    f.show();
    f.EnterEdit2->setText(QStringLiteral("DM"));
    f.OKBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Geben Sie bitte eine Währung ein.")});
    f.EnterEdit1->setText(QStringLiteral(" € "));
    f.EnterEdit2->clear();
    f.OKBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(rec.texts().last(), QStringLiteral("Geben Sie bitte eine frühere Währung ein."));
    f.EnterEdit2->setText(QStringLiteral("DM"));
    f.OKBtn->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.EnterEdit1->text(), QStringLiteral(" € "));
    EXPECT_TRUE(f.EnterEdit2->isReadOnly());
}

class ShareAssignment : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(TVars::DomvIniFileName());
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        for (int k = 1; k <= 99; ++k)
            vars->Schluessel[std::size_t(k)].Bezeichnung = QStringLiteral("Schlüssel %1").arg(k);
    }
    void TearDown() override
    {
        Vars = nullptr;
        vars.reset();
    }
    std::unique_ptr<TVars> vars;
};

TEST_F(ShareAssignment, OwnersSeeKeys50To99AndAClearedComboIsStoredAsNone)
{
    TAntZuDlg dlg;
    dlg.Mieter = false;
    dlg.show();
    QComboBox* c1 = dlg.cxComboBox[0];
    ASSERT_EQ(c1->count(), 50);
    EXPECT_EQ(c1->itemText(0), QStringLiteral("50 - Schlüssel 50"));
    EXPECT_EQ(c1->itemText(49), QStringLiteral("99 - Schlüssel 99"));
    EXPECT_EQ(dlg.cxComboBox[4]->currentIndex(), 4); // default of combo 5
    dlg.cxButton[1]->click();
    EXPECT_TRUE(dlg.cxComboBox[1]->currentText().isEmpty());
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(QStringLiteral("EAntZu"), QStringLiteral("2")), -1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("EAntZu"), QStringLiteral("5")), 4);
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("BAntZu")));

    TAntZuDlg again;
    again.Mieter = false;
    again.show();
    EXPECT_EQ(again.cxComboBox[1]->currentIndex(), -1);
    EXPECT_TRUE(again.cxComboBox[1]->currentText().isEmpty());

    TAntZuDlg tenants;
    tenants.show();
    EXPECT_EQ(tenants.cxComboBox[0]->count(), 49);
    EXPECT_EQ(tenants.cxComboBox[0]->itemText(0), QStringLiteral("01 - Schlüssel 1"));
    EXPECT_EQ(tenants.cxComboBox[2]->currentText(), QStringLiteral("03 - Schlüssel 3"));

    int opened = 0;
    setHelpHandler([&](int ctx) { opened = ctx; });
    tenants.HelpBtn->click();
    EXPECT_EQ(opened, 290);
    setHelpHandler({});
}

TEST(FileDialog, DoubleClickNeedsAFileEnterAppliesMask)
{
    QTemporaryDir dir;
    TFileCtrls f;
    f.setDirectory(dir.path());
    f.show();
    EXPECT_EQ(f.FileListBox1->count(), 0);
    f.FileListBox1DblClick();
    EXPECT_TRUE(f.isVisible());

    QFile(dir.filePath(QStringLiteral("brief.doc"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("liste.txt"))).open(QIODevice::WriteOnly);
    f.setDirectory(dir.path());
    EXPECT_EQ(f.FileListBox1->count(), 1);
    f.FileEdit->setText(QStringLiteral("*.txt"));
    f.FileEdit->setFocus();
    QTest::keyClick(f.FileEdit, Qt::Key_Return);
    ASSERT_EQ(f.FileListBox1->count(), 1);
    EXPECT_EQ(f.FileListBox1->item(0)->text(), QStringLiteral("liste.txt"));
    EXPECT_TRUE(f.isVisible());
    f.FileListBox1->setCurrentRow(0);
    EXPECT_EQ(f.FileEdit->text(), QStringLiteral("liste.txt"));
    f.FileListBox1DblClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(QDir::fromNativeSeparators(f.PathLabel->text()), QDir(dir.path()).absolutePath());

    f.setFilter(QStringLiteral("Programme (*.exe)|*.exe|Alle Dateien (*.*)|*.*"));
    EXPECT_EQ(f.FilterComboBox1->count(), 2);
    EXPECT_EQ(f.FileListBox1->count(), 0);
    f.FilterComboBox1->setCurrentIndex(1);
    EXPECT_EQ(f.FileListBox1->count(), 2);
}
