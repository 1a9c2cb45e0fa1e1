// The program links neither GMime and libcurl, nor Qt Network, nor libzip,
// libxlsxwriter, libqrencode and libxml2, nor libical and Hunspell: they come with the mail, the network,
// the format, the calendar, the calendar rules' and the spell checker's library (libdomv_mail.so,
// libdomv_netz.so, libdomv_formate.so, libdomv_dav.so, libdomv_kalender.so, libdomv_rechtschreibung.so
// beside the program) when they are first used, so that a start does not load and relocate them
// and the libraries they bring.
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

// bibliotheken: what the module brings and the program must not.
void kommenMitDemModul(const char* modulDatei, std::initializer_list<const char*> bibliotheken)
{
    const QString programm = abhaengigkeiten(QStringLiteral(DOMVIRA_EXE));
    ASSERT_TRUE(programm.contains(QLatin1String("libQt6Widgets"))) << programm.toStdString();
    const QString modul = abhaengigkeiten(QFileInfo(QStringLiteral(DOMVIRA_EXE)).absolutePath() + u'/' + QLatin1String(modulDatei));
    EXPECT_FALSE(modul.contains(QLatin1String("not found"))) << modul.toStdString();
    for (const char* lib : bibliotheken) {
        EXPECT_FALSE(programm.contains(QLatin1String(lib))) << lib;
        EXPECT_TRUE(modul.contains(QLatin1String(lib))) << lib;
    }
}

TEST(ProgrammBibliotheken, MailBibliothekenKommenMitDemMailModul)
{
    kommenMitDemModul("libdomv_mail.so", {"libgmime", "libcurl"});
}

TEST(ProgrammBibliotheken, KalenderHttpKommtMitDemKalenderModul)
{
    kommenMitDemModul("libdomv_dav.so", {"libcurl"});
}

TEST(ProgrammBibliotheken, QtNetworkKommtMitDemNetzModul)
{
    kommenMitDemModul("libdomv_netz.so", {"libQt6Network", "libgssapi_krb5", "libproxy"});
}

TEST(ProgrammBibliotheken, ArchivTabellenUndXmlKommenMitDemFormatModul)
{
    kommenMitDemModul("libdomv_formate.so", {"libzip", "libxlsxwriter", "libqrencode", "libxml2"});
}

TEST(ProgrammBibliotheken, TerminserienUndICalendarKommenMitDemKalenderModul)
{
    kommenMitDemModul("libdomv_kalender.so", {"libical"});
}

TEST(ProgrammBibliotheken, HunspellKommtMitDemRechtschreibModul)
{
    kommenMitDemModul("libdomv_rechtschreibung.so", {"libhunspell"});
}

}
