// The program does not link GMime and libcurl: they come with the mail library
// (libdomv_mail.so beside the program) when mail is first used, so that a start
// does not load and relocate them and the libraries they bring.
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString abhaengigkeiten(const QString& datei)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {datei});
    if (!ldd.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

TEST(ProgrammBibliotheken, MailBibliothekenKommenMitDemMailModul)
{
    const QString programm = abhaengigkeiten(QStringLiteral(DOMVIRA_EXE));
    ASSERT_TRUE(programm.contains(QLatin1String("libQt6Widgets"))) << programm.toStdString();
    const QString modul = abhaengigkeiten(QFileInfo(QStringLiteral(DOMVIRA_EXE)).absolutePath() + QStringLiteral("/libdomv_mail.so"));
    EXPECT_FALSE(modul.contains(QLatin1String("not found"))) << modul.toStdString();
    for (const char* lib : {"libgmime", "libcurl"}) {
        EXPECT_FALSE(programm.contains(QLatin1String(lib))) << lib;
        EXPECT_TRUE(modul.contains(QLatin1String(lib))) << lib;
    }
}

}
