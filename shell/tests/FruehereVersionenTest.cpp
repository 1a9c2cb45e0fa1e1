// Finding the data of an earlier version: noted installations and the folder check.
#include "core/IniFile.h"
#include "shell/FruehereVersionen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// Creates the file together with its missing parent folders, so a test can name a nested path in
// one step. The content defaults to a single byte, as most cases depend on name and place alone.
// The assertion needs a void function, and a failure leaves just this helper: the calling test
// runs on and fails at its own checks.
void datei(const QString& pfad, const QByteArray& inhalt = "x")
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

}

TEST(FruehereVersionen, TheFolderCheckRecognisesEachVersion)
{
    // One row lists the files to create and the result expected for them. A null unterordner or
    // datei means that the field is not compared, while a null fehler demands an empty error text.
    struct Fall {
        const char* name;
        QStringList dateien;
        int version;
        const char* unterordner; // appended to the folder
        const char* datei;       // the file found, relative
        const char* fehler;
    };
    // Upper and lower case are mixed on purpose: the path found has to repeat the spelling of the
    // row, as in DATEN/ against daten/. The rows for versions 6 and 4 both hold the BUSCHLU table
    // and differ by the list file beside it.
    const Fall faelle[] = {
        {"version 7 in DATEN", {"DATEN/DOMV70.FDB"}, 7, "DATEN/", "DATEN/DOMV70.FDB", nullptr},
        {"version 7 beside", {"domv70.fdb"}, 7, "", "domv70.fdb", nullptr},
        {"2010 in lower case", {"domvira2010.fdb"}, 2010, "", "domvira2010.fdb", nullptr},
        {"2009 in daten", {"daten/Domvira2009.FDB"}, 2009, "daten/", "daten/Domvira2009.FDB", nullptr},
        {"a backup of 2009", {"domvira2009.fbk"}, 2009, "", "domvira2009.fbk", nullptr},
        {"version 6", {"BUSCHLU.DB", "CPSTATUS.LST"}, 6, "", nullptr, nullptr},
        {"version 4 without list", {"buschlu.db"}, 4, "", nullptr, nullptr},
        {"nothing", {"andere.txt"}, -1, nullptr, nullptr,
         "Es wurden keine Domvira Datendateien gefunden. Bitte ändern Sie den Pfad."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        // The list file needs real content, since the row with Version=6.1 expects the whole
        // number 6. The other files hold only the placeholder byte.
        for (const QString& d : f.dateien)
            datei(dir.filePath(d), d == QLatin1String("CPSTATUS.LST") ? QByteArray("[STATVER]\nVersion=6.1\n") : QByteArray("x"));
        const FruehereVersionen::Fund fund = FruehereVersionen::erkennen(dir.path());
        EXPECT_EQ(fund.version, f.version);
        // This tests for a null pointer, not for an empty text: a row with "" still checks that
        // the folder ends in a slash.
        if (f.unterordner)
            EXPECT_EQ(fund.ordner, dir.path() + u'/' + QString::fromLatin1(f.unterordner));
        if (f.datei)
            EXPECT_EQ(fund.datei, dir.filePath(QString::fromLatin1(f.datei)));
        EXPECT_EQ(fund.fehler, f.fehler ? QString::fromUtf8(f.fehler) : QString());
    }
    // Two blanks count as no entry and get another message than a folder that does not exist.
    EXPECT_EQ(FruehereVersionen::erkennen(QStringLiteral("  ")).fehler,
              QStringLiteral("Kein Pfad eingegeben. Bitte geben Sie einen Pfad ein."));
    EXPECT_EQ(FruehereVersionen::erkennen(QStringLiteral("/gibt/es/nicht")).fehler,
              QStringLiteral("Der Pfad ist ungültig. Bitte ändern Sie den Pfad."));
}

TEST(FruehereVersionen, NotedInstallationsAreOfferedNewestFirst)
{
    QTemporaryDir dir;
    datei(dir.filePath(QStringLiteral("d2010/daten/domvira2010.fdb")));
    datei(dir.filePath(QStringLiteral("d2009/DATEN/DOMVIRA2009.FDB")));
    datei(dir.filePath(QStringLiteral("d7/daten/domv70.fdb")));
    IniFile ini(dir.filePath(QStringLiteral("domvira.ini")));
    // Written from the oldest to the newest, so the order expected below cannot come from the
    // order of the entries. Each entry names the installation folder, while the database lies in
    // its daten or DATEN subfolder.
    ini.writeString(QStringLiteral("FruehereVersionen"), QStringLiteral("DOMV7PFAD"), dir.filePath(QStringLiteral("d7")));
    ini.writeString(QStringLiteral("FruehereVersionen"), QStringLiteral("DOMVIRA2009PFAD"), dir.filePath(QStringLiteral("d2009")));
    ini.writeString(QStringLiteral("FruehereVersionen"), QStringLiteral("DOMVIRA2010PFAD"), dir.filePath(QStringLiteral("d2010")));
    const auto k = FruehereVersionen::kandidaten(ini);
    // Has to stop the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(k.size(), 3);
    EXPECT_EQ(k[0].jahr, 2010);
    EXPECT_EQ(k[1].jahr, 2009);
    EXPECT_EQ(k[1].datei, dir.filePath(QStringLiteral("d2009/DATEN/DOMVIRA2009.FDB")));
    EXPECT_EQ(k[2].jahr, 7);
    // a noted folder without its database is not offered
    QFile::remove(dir.filePath(QStringLiteral("d2010/daten/domvira2010.fdb")));
    // The entry for 2010 is still in the ini file, so this shows that the disk is looked at on
    // each call.
    EXPECT_EQ(FruehereVersionen::kandidaten(ini).first().jahr, 2009);
}

TEST(FruehereVersionen, TheSearchOffersNewestFirstThenTheFolderDialog)
{
    QTemporaryDir dir;
    datei(dir.filePath(QStringLiteral("d2010/daten/domvira2010.fdb")));
    datei(dir.filePath(QStringLiteral("d2009/daten/domvira2009.fdb")));
    datei(dir.filePath(QStringLiteral("d7/daten/domv70.fdb")));
    IniFile ini(dir.filePath(QStringLiteral("domvira.ini")));
    const QString s = QStringLiteral("FruehereVersionen");
    ini.writeString(s, QStringLiteral("DOMVIRA2010PFAD"), dir.filePath(QStringLiteral("d2010")));
    ini.writeString(s, QStringLiteral("DOMVIRA2009PFAD"), dir.filePath(QStringLiteral("d2009")));
    ini.writeString(s, QStringLiteral("DOMV7PFAD"), dir.filePath(QStringLiteral("d7")));
    // The file named here is never created: what the dialog returns is expected back as it is.
    FruehereVersionen::Fund ausDialog{2010, dir.filePath(QStringLiteral("x/")), dir.filePath(QStringLiteral("x/domvira2010.fdb")), {}};
    struct Fall {
        const char* name;
        QList<bool> antworten;
        bool dialog; // the folder dialog answers "&Weiter"
        int version;
        QString datei;
        int fragen;
    };
    // A noted 2010 that is accepted yields version 2009 with the file of 2010, whereas a 2010 from
    // the dialog stays 2010. In the fourth row three refusals lead to the dialog, whose find is
    // the fourth question. A cancelled dialog asks nothing more, so the count stays at 3.
    const Fall faelle[] = {
        {"2010 accepted: the 2009 path", {true}, false, 2009, dir.filePath(QStringLiteral("d2010/daten/domvira2010.fdb")), 1},
        {"2010 refused, 2009 accepted", {false, true}, false, 2009, dir.filePath(QStringLiteral("d2009/daten/domvira2009.fdb")), 2},
        {"then version 7", {false, false, true}, false, 7, dir.filePath(QStringLiteral("d7/daten/domv70.fdb")), 3},
        {"the folder dialog's 2010 stays 2010", {false, false, false, true}, true, 2010, ausDialog.datei, 4},
        {"the folder dialog cancelled", {false, false, false}, false, -1, {}, 3},
        {"its question answered no", {false, false, false, false}, true, -1, {}, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList fragen;
        // A copy, because the answers are used up one by one and the row is const.
        QList<bool> antworten = f.antworten;
        QString gefunden;
        const int v = FruehereVersionen::suchen(
            ini,
            [&](const QString& frage) {
                fragen << frage;
                // Surplus questions are answered no, so one too many shows up as a wrong count
                // below instead of taking from an empty list.
                return antworten.isEmpty() ? false : antworten.takeFirst();
            },
            [&]() -> std::optional<FruehereVersionen::Fund> {
                // No value stands for the cancelled dialog.
                if (!f.dialog)
                    return std::nullopt;
                return ausDialog;
            },
            gefunden);
        EXPECT_EQ(v, f.version);
        EXPECT_EQ(gefunden, f.datei);
        EXPECT_EQ(fragen.size(), f.fragen);
        // Guards the call of first() below, which needs a list that is not empty.
        ASSERT_FALSE(fragen.isEmpty());
        EXPECT_TRUE(fragen.first().contains(QStringLiteral("Domvira Version 2010")));
    }
}
