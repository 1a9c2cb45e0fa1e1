// The master data in the running program: its commands and the very first start.
#include "core/CommandRegistry.h"
#include "core/Passwords.h"
#include "core/db/Database.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/ui/Stammdaten.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(StammdatenStart, RegistersItsCommandsAndTheFirstStartDialog)
{
    StammdatenRegistrieren();
    EXPECT_TRUE(CommandRegistry::instance().has(QStringLiteral("VerwalterClick")));
    EXPECT_TRUE(CommandRegistry::instance().has(QStringLiteral("BankkontenClick")));
    EXPECT_TRUE(CommandRegistry::instance().has(QStringLiteral("HStammdatenClick")));
    EXPECT_TRUE(CommandRegistry::instance().has(QStringLiteral("HNeuClick")));
    EXPECT_TRUE(bool(WindowHooks::ersterStartDialog()));
}

// The real program on a fresh data folder, driven by the test hook as a new user would.
class Programm : public ::testing::Test {
protected:
    QTemporaryDir dir;
    int laeufe = 0;

    QStringList laufen(const QByteArray& script, int* rc)
    {
        const QString s = dir.path() + QStringLiteral("/script%1").arg(++laeufe);
        const QString log = dir.path() + QStringLiteral("/log%1").arg(laeufe);
        QFile f(s);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DOMVIRA_HOME"), dir.path() + QStringLiteral("/home"));
        env.insert(QStringLiteral("DOMVIRA_USERDATA"), dir.path() + QStringLiteral("/user"));
        env.insert(QStringLiteral("DOMVIRA_TEST_SCRIPT"), s);
        env.insert(QStringLiteral("DOMVIRA_TEST_LOG"), log);
        env.insert(QStringLiteral("DOMVIRA_TEST_DRUCKER"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral(DOMVIRA_EXE), {});
        EXPECT_TRUE(p.waitForStarted());
        if (!p.waitForFinished(90000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "program did not end";
        }
        *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        QFile l(log);
        if (!l.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(l.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(Programm, FirstStartRecordsTheAdministrationAndItsStaffMemberWhoLogsInNextTime)
{
    int rc = -1;
    QStringList log = laufen("OberflaecheNeuAltForm: check cxRadioButtonAlte; click OKBtn\n"
                             "PasswFirstDlg: click BtnWeiter\n"
                             "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Hausverwaltung Muster; click cxButtonMitarbeiterDaten; click OKBtn\n"
                             "MitarbeiterEdDlg: set cxDBTextEditLoginName=mus; check cxRadioButtonKennwortJa; click cxButtonKennwort; click OKBtn\n"
                             "NewPasswordDlg: set Edit1=geheim1; set Edit2=geheim1; click BtnSpeichern\n"
                             "ListenEdDlg: check SollBuchhRButton; click OKBtn\n"
                             "Main: close\n",
                             &rc);
    ASSERT_EQ(rc, 0) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW crmVerwDatenDlg")));
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW MitarbeiterEdDlg")));
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW NewPasswordDlg")));
    EXPECT_FALSE(log.contains(QStringLiteral("SHOW ErsterVerwalterDlg")));
    EXPECT_TRUE(log.filter(QStringLiteral("UNERWARTET")).isEmpty()) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("FEHLT")).isEmpty()) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ANGEMELDET 1 1")));
    {
        Database db;
        db.open(dir.path() + QStringLiteral("/home/daten/domvira2011.fdb"));
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VERWALTER")).toInt(), 1);
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from MITARBEITER")).toInt(), 1);
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VERW_MITARBEITER where VERW_ID=1 and MITARBEITER_ID=1")).toInt(), 1);
        EXPECT_EQ(db.scalar(QStringLiteral("select VERWNAME from VERWALTER")).toString(), QStringLiteral("Hausverwaltung Muster"));
        EXPECT_EQ(db.scalar(QStringLiteral("select LOGINNAME from MITARBEITER")).toString(), QStringLiteral("mus"));
        // The accounting mode chosen in the settings dialog that the first start opened.
        EXPECT_EQ(db.scalar(QStringLiteral("select ISTBUCHHALTUNG from STATUS")).toInt(), 0);
        const QString cppw = db.scalar(QStringLiteral("select CPPW from MITARBEITER")).toString();
        EXPECT_TRUE(Kennwort::istGeschuetzt(cppw));
        EXPECT_TRUE(Kennwort::stimmt(QStringLiteral("geheim1"), cppw));
    }

    log = laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n", &rc);
    ASSERT_EQ(rc, 0) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW LogInDlg")));
    EXPECT_FALSE(log.contains(QStringLiteral("SHOW crmVerwDatenDlg")));
    EXPECT_TRUE(log.contains(QStringLiteral("ANGEMELDET 1 1")));
}

}
}
