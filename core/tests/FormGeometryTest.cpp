#include "core/AppPaths.h"
#include "core/FormGeometry.h"
#include "core/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace domv;

namespace {

TEST(FormGeometryRules, MinimumOnSmallScreens)
{
    EXPECT_EQ(minimumForScreen({990, 720}, {1024, 600}), QSize(990, 540));
    EXPECT_EQ(minimumForScreen({990, 720}, {800, 600}), QSize(760, 540));
    EXPECT_EQ(minimumForScreen({990, 720}, {1920, 1080}), QSize(990, 720));
}

// The geometry file of the user, empty at the start of each test.
class FormGeometryIni : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(formsIniPath()); }
    IniFile ini{formsIniPath()};
};

TEST_F(FormGeometryIni, StoredValuesOfMinusOneAndMissingKeysLeaveTheDesign)
{
    ini.writeInteger(QStringLiteral("X"), QStringLiteral("Width"), 640);
    ini.writeInteger(QStringLiteral("X"), QStringLiteral("Height"), -1);
    ini.writeInteger(QStringLiteral("X"), QStringLiteral("Left"), 7);
    const FormGeometry g = loadFormSize(ini, QStringLiteral("X"), {QRect(1, 2, 300, 200), false}, {1000, 800});
    EXPECT_EQ(g.normal, QRect(7, 2, 640, 200));
    EXPECT_FALSE(g.maximized);
}

TEST_F(FormGeometryIni, MainKeepsBruttoNetto)
{
    ini.writeBool(QStringLiteral("Main"), QStringLiteral("BRUTTO/NETTO"), true);
    saveFormPos(ini, QStringLiteral("Main"), {QRect(0, 0, 990, 720), false});
    EXPECT_TRUE(ini.readBool(QStringLiteral("Main"), QStringLiteral("BRUTTO/NETTO"), false));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Main"), QStringLiteral("Width")), 990);
    saveFormPos(ini, QStringLiteral("Main"), {QRect(0, 0, 990, 720), true}, false);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Main"), QStringLiteral("BRUTTO/NETTO"), true));
    saveFormPos(ini, QStringLiteral("HausAuswDlg"), {QRect(0, 0, 9, 7), false}, true);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("HausAuswDlg"), QStringLiteral("BRUTTO/NETTO")));
}

}
