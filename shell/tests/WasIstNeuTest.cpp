#include "shell/tests/MainFixture.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "shell/OpeningSequence.h"
#include "shell/ui/TWasIstNeuDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace domv::test {

// When the start shows "Was ist neu?".
TEST(WasIstNeu, ShownAfterAnUpdateOrWhileNotTickedNeverAtTheFirstStart)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    struct Fall {
        const char* name;
        bool angekreuzt, schalter, ersterStart, gezeigt;
    };
    const Fall faelle[] = {
        {"not ticked", false, false, false, true},
        {"ticked, same program", true, false, false, false},
        {"ticked, new program file", true, true, false, true},
        {"first start of the database", false, true, true, false},
    };
    for (const Fall& f : faelle) {
        ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WasIstNeu"), f.angekreuzt);
        EXPECT_EQ(OpeningSequence::wasIstNeuZeigen(ini, f.schalter, f.ersterStart), f.gezeigt) << f.name;
    }
}

class WasIstNeuFenster : public MainFixture {};

// After a restore left ExeIniDate at 11.01.2000 the next start shows the window,
// which runs the listed service scripts while it says to wait, and the program's
// date is kept; ticked and with the same program file, the start after shows nothing.
TEST_F(WasIstNeuFenster, AfterANewProgramFileTheWindowRunsTheServiceScripts)
{
    const QString folder = AppPaths::skriptePfad();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    auto schreiben = [&](const QString& name, const QByteArray& text) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    schreiben(QStringLiteral("serviceneu.lst"), "neu_tabelle\n");
    schreiben(QStringLiteral("neu_tabelle.sql"), "CREATE TABLE SVC_NEU (X INTEGER);\n");

    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate"), QStringLiteral("11.01.2000"));
    const QDateTime programm(QDate(2011, 3, 14), QTime(9, 30, 0));
    Vars->ProgrammDatum = programm;
    const bool schalter = OpeningSequence::wasIstNeuSchalter(ini, programm);
    EXPECT_TRUE(schalter);
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate")), QStringLiteral("14.03.2011 09:30:00"));
    ASSERT_TRUE(OpeningSequence::wasIstNeuZeigen(ini, schalter, false));

    MessageRecorder rec;
    bool wartenGezeigt = false, weiterGesperrt = false, kastenVerborgen = false;
    bool fertig = false;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TWasIstNeuDlg*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || !fertig)
            return;
        takt.stop();
        EXPECT_TRUE(control<QPushButton>(*d, QStringLiteral("BtnWeiter"))->isEnabled()) << "given back after the update";
        EXPECT_FALSE(control<QLabel>(*d, QStringLiteral("LabelWarten"))->isVisible());
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelVersion"))->text(), QStringLiteral("14.03.2011"));
        // no web address set up: no "Weitere Informationen unter " with nothing after it
        EXPECT_TRUE(control<QWidget>(*d, QStringLiteral("LabelWeitere"))->isHidden());
        d->grab().save(outputDir() + QStringLiteral("/TWasIstNeuDlg.png"));
        control<QCheckBox>(*d, QStringLiteral("CheckBox1"))->setChecked(true);
        control<QPushButton>(*d, QStringLiteral("BtnWeiter"))->click();
    });
    takt.start(10);
    TWasIstNeuDlg::Zeigen(ini, nullptr, schalter, [&] {
        if (TWasIstNeuDlg* d = TWasIstNeuDlg::instanz(nullptr)) {
            wartenGezeigt = control<QLabel>(*d, QStringLiteral("LabelWarten"))->isVisible();
            weiterGesperrt = !control<QPushButton>(*d, QStringLiteral("BtnWeiter"))->isEnabled();
            kastenVerborgen = control<QCheckBox>(*d, QStringLiteral("CheckBox1"))->isHidden();
        }
        dm->UpdateReportsFromService();
        fertig = true;
    });
    EXPECT_TRUE(fertig);
    EXPECT_TRUE(wartenGezeigt);
    EXPECT_TRUE(weiterGesperrt);
    EXPECT_TRUE(kastenVerborgen);
    EXPECT_EQ(db().scalar(QStringLiteral("select SERVICENEU from STATUS where NR = 1")).toString(), QStringLiteral("neu_tabelle"));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WasIstNeu")));

    // The next start with the same program file.
    const bool wieder = OpeningSequence::wasIstNeuSchalter(ini, programm);
    EXPECT_FALSE(wieder);
    EXPECT_FALSE(OpeningSequence::wasIstNeuZeigen(ini, wieder, false));
    QDir(folder).removeRecursively();
}

}
