// The program's start and close with telephony on: the missed calls of the last
// exit are read at start and written back at the close, also when the softphone
// is not running.
#include "core/IniFile.h"
#include "core/testing/TestSoftphone.h"
#include "core/testing/TestSupport.h"
#include "shell/tests/Programmlauf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {


TEST(TelefonieStart, TheMissedCallsOfTheLastExitComeBackAndAreKept)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString user = dir.filePath(QStringLiteral("user"));
    QDir().mkpath(user);
    const auto starten = [&](const QByteArray& skript) {
        QFile::remove(user + QStringLiteral("/log"));
        EXPECT_TRUE(test::dateiSchreiben(user + QStringLiteral("/skript"), skript));
        auto p = test::programmStarten(QStringLiteral(DOMVIRA_EXE), test::testumgebung(home, user, user + QStringLiteral("/skript"),
                                                                                      user + QStringLiteral("/log")));
        EXPECT_TRUE(p->waitForStarted());
        EXPECT_TRUE(p->waitForFinished(90000));
        EXPECT_EQ(p->exitCode(), 0) << test::dateiZeilen(user + QStringLiteral("/log")).join(u'\n').toStdString();
        return test::dateiZeilen(user + QStringLiteral("/log"));
    };
    starten("OberflaecheNeuAltForm: check cxRadioButtonAlte; click OKBtn\n"
            "PasswFirstDlg: click BtnWeiter\n"
            "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Muster; click cxButtonMitarbeiterDaten; click OKBtn\n"
            "MitarbeiterEdDlg: set cxDBTextEditLoginName=mus; check cxRadioButtonKennwortJa; click cxButtonKennwort; click OKBtn\n"
            "NewPasswordDlg: set Edit1=geheim1; set Edit2=geheim1; click BtnSpeichern\n"
            "Main: close\n");

    // Telephony switched on; the last exit kept a placeholder and one call.
    {
        IniFile ini(user + QStringLiteral("/DOMV.INI"));
        ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("TAPITelefonie"), true);
        // No softphone listens at this port.
        ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("TAPISteuerport"), test::freierPort());
        ini.writeString(QStringLiteral("TAPITEL1"), QStringLiteral("TELNR"), QStringLiteral("0"));
        ini.writeString(QStringLiteral("TAPITEL1"), QStringLiteral("NAME"), QStringLiteral("Platzhalter"));
        ini.writeString(QStringLiteral("TAPITEL2"), QStringLiteral("TELNR"), QStringLiteral("08912345"));
        ini.writeString(QStringLiteral("TAPITEL2"), QStringLiteral("NAME"), QStringLiteral("Müller, Hans"));
        ini.writeString(QStringLiteral("TAPITEL2"), QStringLiteral("DATUM"), QStringLiteral("09.05.2026 17:30:00"));
        ini.writeString(QStringLiteral("TAPITEL2"), QStringLiteral("KATEGORIE"), QStringLiteral("Bewohner"));
    }
    const QStringList log = starten("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n");
    EXPECT_EQ(log.filter(QStringLiteral("MSG Das Softphone ist nicht erreichbar (Steuerung über 127.0.0.1:")).size(), 1)
        << log.join(u'\n').toStdString();

    // Read at start (the placeholder skipped), written back at the close: the call is now the newest.
    const IniFile ini(user + QStringLiteral("/DOMV.INI"));
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL1"), QStringLiteral("TELNR")), QStringLiteral("08912345"));
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL1"), QStringLiteral("NAME")), QStringLiteral("Müller, Hans"));
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL1"), QStringLiteral("DATUM")), QStringLiteral("09.05.2026 17:30:00"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("TAPITEL2")));
}

}
}
