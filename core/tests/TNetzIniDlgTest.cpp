#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/datamod/TMain_DM.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TNetzIniDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace domv;

namespace {

class NetzIniDlgTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.path() + "/WHPFAD2011.INI";
    TMain_DM dm;
    test::MessageRecorder rec;
};

TEST_F(NetzIniDlgTest, IncompleteInputKeepsTheDialogOpen)
{
    TNetzIniDlg dlg(dm, file, DatabaseSettings{});
    dlg.show();
    test::control<QLineEdit>(dlg, QStringLiteral("IP1MaskEdit"))->setText("192");
    test::control<QLineEdit>(dlg, QStringLiteral("IP2MaskEdit"))->setText("168");
    test::control<QLineEdit>(dlg, QStringLiteral("IP4MaskEdit"))->setText("15");
    test::control<QLineEdit>(dlg, QStringLiteral("PfadEnterEdit"))->setText("c:\\domv2011");
    QTest::mouseClick(test::control<QPushButton>(dlg, QStringLiteral("OKBtn")), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(rec.texts(), QStringList{kMsgIpUnvollstaendig});
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : dlg.focusWidget()->objectName(),
              "IP3MaskEdit");

    test::control<QLineEdit>(dlg, QStringLiteral("IP3MaskEdit"))->setText("2");
    test::control<QLineEdit>(dlg, QStringLiteral("PfadEnterEdit"))->setText("\\\\server\\domv");
    QTest::mouseClick(test::control<QPushButton>(dlg, QStringLiteral("OKBtn")), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(rec.texts().last(), kMsgPfadForm);
    EXPECT_FALSE(test::control<QLabel>(dlg, QStringLiteral("ErrorLabel"))->isVisible());

    test::control<QLineEdit>(dlg, QStringLiteral("PfadEnterEdit"))->clear();
    QTest::mouseClick(test::control<QPushButton>(dlg, QStringLiteral("OKBtn")), Qt::LeftButton);
    EXPECT_EQ(rec.texts().last(), kMsgPfadFehlt);
}

TEST_F(NetzIniDlgTest, UnreachableServerShowsTheErrorLabel)
{
    DatabaseSettings s;
    s.serverPort = 1; // nothing listens there
    TNetzIniDlg dlg(dm, file, s);
    dlg.show();
    test::control<QLineEdit>(dlg, QStringLiteral("IP1MaskEdit"))->setText("127");
    test::control<QLineEdit>(dlg, QStringLiteral("IP2MaskEdit"))->setText("0");
    test::control<QLineEdit>(dlg, QStringLiteral("IP3MaskEdit"))->setText("0");
    test::control<QLineEdit>(dlg, QStringLiteral("IP4MaskEdit"))->setText("1");
    test::control<QLineEdit>(dlg, QStringLiteral("PfadEnterEdit"))->setText("/srv/domv2011");
    QTest::mouseClick(test::control<QPushButton>(dlg, QStringLiteral("OKBtn")), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(test::control<QLabel>(dlg, QStringLiteral("ErrorLabel"))->isVisible());
    EXPECT_EQ(test::control<QLabel>(dlg, QStringLiteral("ErrorLabel"))->text(), kMsgVerbindungsdatenPruefen);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.startsWith("Verbindung zur Datenbank 127.0.0.1/1:/srv/domv2011/daten/domvira2011.fdb"));
    EXPECT_FALSE(dm.mainDatabase.isConnected());
}

TEST_F(NetzIniDlgTest, CancelStillWritesTheShownValues)
{
    NetzDaten old;
    old.ip[0] = "10";
    old.ip[1] = "1";
    old.ip[2] = "1";
    old.ip[3] = "7";
    old.datenbankName = "10.1.1.7:C:\\alt\\daten\\domvira2011.fdb";
    old.datenPfad = "C:\\alt";
    old.write(file);
    TNetzIniDlg dlg(dm, file, DatabaseSettings{});
    QTimer::singleShot(0, &dlg, [&] {
        test::control<QLineEdit>(dlg, QStringLiteral("IP4MaskEdit"))->setText("8");
        QTest::mouseClick(test::control<QPushButton>(dlg, QStringLiteral("CancelBtn")), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.Execute(), mrNo);
    EXPECT_EQ(rec.texts(), QStringList{kMsgStartAbgebrochen});
    const NetzDaten now = NetzDaten::read(file);
    EXPECT_EQ(now.ip[3], "8");
    EXPECT_EQ(now.datenPfad, "C:\\alt");
    EXPECT_EQ(now.datenbankName, old.datenbankName);
}

}
