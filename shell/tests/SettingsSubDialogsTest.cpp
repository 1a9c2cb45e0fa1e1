#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TEnterEdit.h"
#include "shell/ui/TFileCtrls.h"
#include "shell/ui/TAntZuDlg.h"
#include "shell/ui/TWaehrEditForm.h"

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

namespace {
// A control of a window by its object name; fails the test when it is missing.
template <class T>
T* child(QWidget& window, const QString& name)
{
    T* c = window.findChild<T*>(name);
    EXPECT_TRUE(c) << name.toStdString();
    return c;
}
}

TEST(CurrencyDialog, BothSymbolsRequiredAndKeptAsTyped)
{
    test::MessageRecorder rec;
    TWaehrEditForm f;
    f.show();
    auto* ok = child<QPushButton>(f, QStringLiteral("OKBtn"));
    f.setWaehrungen(QString(), QStringLiteral("DM"));
    ok->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Geben Sie bitte eine Währung ein.")});
    f.setWaehrungen(QStringLiteral(" € "), QString());
    ok->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(rec.texts().last(), QStringLiteral("Geben Sie bitte eine frühere Währung ein."));
    f.setWaehrungen(QStringLiteral(" € "), QStringLiteral("DM"));
    ok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.neueWaehrung(), QStringLiteral(" € "));
    EXPECT_EQ(f.aktuelleWaehrung(), QStringLiteral("DM"));
    EXPECT_TRUE(child<TEnterEdit>(f, QStringLiteral("EnterEdit2"))->isReadOnly());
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
    auto combo = [](QWidget& w, int i) { return child<QComboBox>(w, QStringLiteral("cxComboBox%1").arg(i + 1)); };
    TAntZuDlg dlg;
    dlg.setMieter(false);
    dlg.show();
    QComboBox* c1 = combo(dlg, 0);
    ASSERT_EQ(c1->count(), 50);
    EXPECT_EQ(c1->itemText(0), QStringLiteral("50 - Schlüssel 50"));
    EXPECT_EQ(c1->itemText(49), QStringLiteral("99 - Schlüssel 99"));
    EXPECT_EQ(combo(dlg, 4)->currentIndex(), 4); // default of combo 5
    child<QPushButton>(dlg, QStringLiteral("cxButton2"))->click();
    EXPECT_TRUE(combo(dlg, 1)->currentText().isEmpty());
    child<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.schluessel(1).isEmpty());
    EXPECT_EQ(dlg.schluessel(0), QStringLiteral("50 - Schlüssel 50"));
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(QStringLiteral("EAntZu"), QStringLiteral("2")), -1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("EAntZu"), QStringLiteral("5")), 4);
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("BAntZu")));

    TAntZuDlg again;
    again.setMieter(false);
    again.show();
    EXPECT_EQ(combo(again, 1)->currentIndex(), -1);
    EXPECT_TRUE(combo(again, 1)->currentText().isEmpty());

    TAntZuDlg tenants;
    tenants.show();
    EXPECT_EQ(combo(tenants, 0)->count(), 49);
    EXPECT_EQ(combo(tenants, 0)->itemText(0), QStringLiteral("01 - Schlüssel 1"));
    EXPECT_EQ(combo(tenants, 2)->currentText(), QStringLiteral("03 - Schlüssel 3"));

    int opened = 0;
    setHelpHandler([&](int ctx) { opened = ctx; });
    child<QPushButton>(tenants, QStringLiteral("HelpBtn"))->click();
    EXPECT_EQ(opened, 290);
    setHelpHandler({});
}

TEST(FileDialog, DoubleClickNeedsAFileEnterAppliesMask)
{
    QTemporaryDir dir;
    TFileCtrls f;
    f.setDirectory(dir.path());
    f.show();
    auto* files = child<QListWidget>(f, QStringLiteral("FileListBox1"));
    auto* name = child<QLineEdit>(f, QStringLiteral("FileEdit"));
    EXPECT_EQ(files->count(), 0);
    emit files->itemDoubleClicked(nullptr);
    EXPECT_TRUE(f.isVisible());

    QFile(dir.filePath(QStringLiteral("brief.doc"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("liste.txt"))).open(QIODevice::WriteOnly);
    f.setDirectory(dir.path());
    EXPECT_EQ(files->count(), 1);
    name->setText(QStringLiteral("*.txt"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("liste.txt"));
    EXPECT_TRUE(f.isVisible());
    files->setCurrentRow(0);
    EXPECT_EQ(f.dateiName(), QStringLiteral("liste.txt"));
    emit files->itemDoubleClicked(files->item(0));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(QDir::fromNativeSeparators(f.ordner()), QDir(dir.path()).absolutePath());

    f.setFilter(QStringLiteral("Programme (*.exe)|*.exe|Alle Dateien (*.*)|*.*"));
    auto* types = child<QComboBox>(f, QStringLiteral("FilterComboBox1"));
    EXPECT_EQ(types->count(), 2);
    EXPECT_EQ(files->count(), 0);
    types->setCurrentIndex(1);
    EXPECT_EQ(files->count(), 2);
}
