// Closing while another workstation closes, and the files written on the way.
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/testing/TestSupport.h"
#include "core/tests/SchemaFixture.h"
#include "shell/DiagnosticDump.h"
#include "shell/Shutdown.h"
#include "shell/tests/Programmlauf.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

namespace domv {

// The settings row that another connection holds for an instant is written as
// soon as it is free; one held for good ends in "record in use".
TEST(Closing, ALockedSettingsRowIsRetriedThenReportedAsInUse)
{
    QTemporaryDir dir;
    const QString path = test::copyTemplate(dir.path());
    Database andere, eigene;
    andere.open(path);
    eigene.open(path);
    auto speichern = [&] {
        eigene.execute(QStringLiteral("update STATUS set CHATPORT = 4711 where NR = 1"));
        eigene.commit();
    };

    andere.execute(QStringLiteral("update STATUS set LASTBACKUP = CURRENT_DATE where NR = 1"));
    std::thread frei([&] {
        QThread::msleep(400);
        andere.commitRetaining();
    });
    const bool gespeichert = Shutdown::statusSpeichern(eigene, speichern);
    frei.join();
    EXPECT_TRUE(gespeichert);
    EXPECT_EQ(andere.scalar(QStringLiteral("select CHATPORT from STATUS where NR = 1")).toInt(), 4711);
    EXPECT_TRUE(andere.scalar(QStringLiteral("select LASTBACKUP from STATUS where NR = 1")).toDate().isValid());

    andere.execute(QStringLiteral("update STATUS set CHATPORT = 1 where NR = 1"));
    EXPECT_FALSE(Shutdown::statusSpeichern(eigene, speichern, 3, 10));
    andere.rollbackRetaining();
    // other failures are not retried
    EXPECT_THROW(Shutdown::statusSpeichern(eigene, [&] { eigene.execute(QStringLiteral("update GIBTS_NICHT set X = 1")); }),
                 DbError);
}

// Two workstations on one database, both closed at the same moment, again and
// again: both close, and what each wrote at closing is there.
TEST(Closing, TwoInstancesClosingAtOnceBothCloseAndLoseNothing)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    auto starten = [&](const QString& name, const QByteArray& skript) {
        const QString user = dir.filePath(name);
        QDir().mkpath(user);
        QFile::remove(user + QStringLiteral("/log"));
        QFile::remove(user + QStringLiteral("/DOMV.INI"));
        EXPECT_TRUE(test::dateiSchreiben(user + QStringLiteral("/skript"), skript));
        QProcessEnvironment env = test::testumgebung(home, user, user + QStringLiteral("/skript"), user + QStringLiteral("/log"));
        auto p = test::programmStarten(QStringLiteral(DOMVIRA_EXE), env);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    };
    {
        auto erst = starten(QStringLiteral("erst"),
                            "OberflaecheNeuAltForm: check cxRadioButtonAlte; click OKBtn\n"
                            "PasswFirstDlg: click BtnWeiter\n"
                            "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Muster; click cxButtonMitarbeiterDaten; click OKBtn\n"
                            "MitarbeiterEdDlg: set cxDBTextEditLoginName=mus; check cxRadioButtonKennwortJa; click cxButtonKennwort; click OKBtn\n"
                            "NewPasswordDlg: set Edit1=geheim1; set Edit2=geheim1; click BtnSpeichern\n"
                            "Main: close\n");
        ASSERT_TRUE(erst->waitForFinished(90000));
        ASSERT_EQ(erst->exitCode(), 0) << test::dateiZeilen(dir.filePath(QStringLiteral("erst/log"))).join(u'\n').toStdString();
    }
    const QByteArray anmelden = "LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n";
    for (int runde = 1; runde <= 4; ++runde) {
        SCOPED_TRACE(runde);
        {
            Database db;
            db.open(home + QStringLiteral("/daten/") + kHauptDatenbank);
            db.execute(QStringLiteral("update STATUS set BDMVOREIN = 'N', EUROKONV = 2 where NR = 1"));
            db.execute(QStringLiteral("update VERWALTER set IAKTEINH = null"));
            db.commit();
        }
        auto a = starten(QStringLiteral("a"), anmelden);
        auto b = starten(QStringLiteral("b"), anmelden);
        // a wait for readiness, not a limit on speed: two starts on a loaded machine
        QDeadlineTimer frist(180000);
        auto bereit = [&](const char* name) {
            return test::dateiZeilen(dir.filePath(QString::fromLatin1(name)) + QStringLiteral("/log")).contains(QStringLiteral("BEREIT"));
        };
        while (!(bereit("a") && bereit("b")) && !frist.hasExpired())
            QThread::msleep(20);
        ASSERT_TRUE(bereit("a") && bereit("b"));
        ::kill(pid_t(a->processId()), SIGTERM);
        ::kill(pid_t(b->processId()), SIGTERM);
        for (auto* p : {a.get(), b.get()}) {
            if (!p->waitForFinished(90000)) {
                p->kill();
                p->waitForFinished();
                ADD_FAILURE() << "an instance did not close";
            }
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        }
        for (const char* name : {"a", "b"}) {
            const QString user = dir.filePath(QString::fromLatin1(name));
            const QStringList log = test::dateiZeilen(user + QStringLiteral("/log"));
            EXPECT_TRUE(log.contains(QStringLiteral("BEENDET"))) << log.join(u'\n').toStdString();
            // no message but the hint on the small offscreen screen
            for (const QString& z : log)
                EXPECT_FALSE(z.startsWith(QStringLiteral("MSG")) && !z.contains(QStringLiteral("Bildschirm-Mindestauflösung")))
                    << z.toStdString();
            // the user's keys follow the settings row at closing
            EXPECT_EQ(IniFile(user + QStringLiteral("/DOMV.INI")).readString(QStringLiteral("Voreinstellungen"),
                                                                               QStringLiteral("iAktEinh")),
                      QStringLiteral("1"));
        }
        Database db;
        db.open(home + QStringLiteral("/daten/") + kHauptDatenbank);
        EXPECT_EQ(db.scalar(QStringLiteral("select BDMVOREIN from STATUS where NR = 1")).toString(), QStringLiteral("J"));
        EXPECT_EQ(db.scalar(QStringLiteral("select EUROKONV from STATUS where NR = 1")).toDouble(), 1.0);
        EXPECT_EQ(db.scalar(QStringLiteral("select IAKTEINH from VERWALTER where NR = 1")).toInt(), 1);
    }
}

// A dump that does not fit (full disk, size limit) leaves the dump of the same
// second as it was, and none is reported as written.
TEST(Closing, DumpUnderAFileSizeLimitKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QDateTime zeit(QDate(2026, 12, 16), QTime(9, 5, 7));
    const QString datei = dir.filePath(DiagnosticDump::dateiName(zeit));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt\r\n");
    }
    QStringList zeilen;
    for (int i = 0; i < 2000; ++i)
        zeilen << QStringLiteral("SelectSQL -> select * from BUCHUNG where ONR = %1").arg(i);
    const test::ChildResult r = test::runInChild(
        [&](int fd) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                DiagnosticDump::schreiben(dir.path() + u'/', zeilen, zeit);
            } catch (const std::exception& e) {
                test::writeText(fd, QString::fromUtf8(e.what()));
                return 1;
            }
            return 0;
        },
        30000);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.text.contains(QStringLiteral("kann nicht geschrieben werden"))) << r.text.toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}
