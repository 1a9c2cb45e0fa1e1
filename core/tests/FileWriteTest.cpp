// Files the program writes under a file-size limit (as a full disk would stop
// them): the old file stays as it was and the failure is reported in German.
#include "core/FileWrite.h"
#include "core/IniFile.h"
#include "core/ShellUtils.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/testing/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace domv;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A report of many rows, so that every export is larger than the limit.
report::ReportDocument bigDocument()
{
    report::ReportLayout l;
    l.title = QStringLiteral("Liste");
    l.dataSource = QStringLiteral("T");
    report::ReportBand d;
    d.type = report::BandType::Detail;
    d.name = QStringLiteral("D");
    d.height = 5;
    report::ReportElement f;
    f.type = report::ElementType::Field;
    f.name = QStringLiteral("dbText");
    f.field = QStringLiteral("TEXT");
    f.rect = QRectF(0, 0, 150, 5);
    d.elements.push_back(f);
    l.bands.push_back(d);
    report::ReportRows rows({QStringLiteral("TEXT")});
    for (int i = 0; i < 400; ++i)
        rows.append({QStringLiteral("Zeile %1 mit etwas Text für die Ausgabe").arg(i)});
    report::Report r(l);
    r.setDataSource(QStringLiteral("T"), &rows);
    return r.prepare();
}

} // namespace

TEST(FileWrite, UnderAFileSizeLimitTheOldFileStaysAndTheFailureIsReported)
{
    struct Fall {
        const char* name;
        const char* file;
        // writes the new content; false and the message when it failed
        std::function<bool(const QString& path, QString* error)> schreiben;
    };
    const Fall faelle[] = {
        {"INI-Datei", "DOMV.INI",
         [](const QString& path, QString* error) {
             try {
                 IniFile ini(path);
                 ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("Lang"), QString(20000, u'x'));
                 return true;
             } catch (const std::exception& e) {
                 *error = QString::fromUtf8(e.what());
                 return false;
             }
         }},
        {"HTML-Export", "liste.html", [](const QString& path, QString* error) { return bigDocument().writeHtml(path, error); }},
        {"RTF-Export", "liste.rtf", [](const QString& path, QString* error) { return bigDocument().writeRtf(path, error); }},
        {"PDF-Export", "liste.pdf", [](const QString& path, QString* error) { return bigDocument().writePdf(path, error); }},
        {"Excel-Export", "liste.xlsx", [](const QString& path, QString* error) { return bigDocument().writeXlsx(path, error); }},
    };
    const QByteArray alt = "[Voreinstellungen]\r\nMainActiveTAB=2\r\n\r\n";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (const bool begrenzt : {true, false}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(fall.file));
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(alt);
            }
            const test::ChildResult r = test::runInChild(
                [&](int fd) {
                    if (begrenzt) {
                        ::signal(SIGXFSZ, SIG_IGN);
                        const rlimit limit{4096, 4096};
                        ::setrlimit(RLIMIT_FSIZE, &limit);
                    }
                    QString error;
                    if (fall.schreiben(path, &error))
                        return 0;
                    test::writeText(fd, error);
                    return 1;
                },
                60000);
            ASSERT_FALSE(r.timedOut);
            if (begrenzt) {
                EXPECT_EQ(r.exitCode, 1) << r.text.toStdString();
                EXPECT_TRUE(r.text.contains(QStringLiteral("kann nicht geschrieben werden"))) << r.text.toStdString();
                EXPECT_TRUE(r.text.contains(QStringLiteral("Die bisherige Datei bleibt unverändert"))) << r.text.toStdString();
                EXPECT_EQ(readAll(path), alt);
                // no half-written file beside it either
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
                    << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
            } else {
                EXPECT_EQ(r.exitCode, 0) << r.text.toStdString();
                EXPECT_NE(readAll(path), alt);
            }
        }
    }
}

// A copy cut off by the limit is refused and never renamed over the old target.
TEST(FileWrite, ACopyUnderAFileSizeLimitKeepsTheOldTarget)
{
    QTemporaryDir dir;
    const QString quelle = dir.filePath(QStringLiteral("quelle.bin"));
    const QString ziel = dir.filePath(QStringLiteral("ziel.bin"));
    {
        QFile q(quelle), z(ziel);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly) && z.open(QIODevice::WriteOnly));
        q.write(QByteArray(64 * 1024, 'q'));
        z.write("alt");
    }
    const test::ChildResult r = test::runInChild(
        [&](int fd) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                CopyFileTo(quelle, ziel);
                return 0;
            } catch (const std::exception& e) {
                test::writeText(fd, QString::fromUtf8(e.what()));
                return 1;
            }
        },
        60000);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1) << r.text.toStdString();
    EXPECT_EQ(readAll(ziel), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(FileWrite, NewFilesCanBeOwnerOnly)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("domvira.ini")));
    ini.setPrivate(true);
    ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), QStringLiteral("SYSDBA"));
    EXPECT_EQ(QFile::permissions(ini.fileName()) & 0x0077, QFileDevice::Permissions());
    QString error;
    EXPECT_FALSE(FileWrite::replaceFile(dir.filePath(QStringLiteral("fehlt/datei.txt")), "x", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei "))) << error.toStdString();
}

// Keys are found through a hash: a file of 60,000 keys reads in a moment (the
// comparison of every key with all before it took minutes).
TEST(IniFile, ManyKeysReadInLinearTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GROSS.INI"));
    QByteArray text = "[Gross]\r\n";
    for (int i = 0; i < 60000; ++i)
        text += "Schluessel" + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + "\r\n";
    text += "schluessel5=doppelt\r\n[Zweite]\r\nA=1\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    QElapsedTimer t;
    t.start();
    const IniFile ini(path);
    EXPECT_EQ(ini.readInteger(QStringLiteral("GROSS"), QStringLiteral("SCHLUESSEL59999")), 59999 * 7);
    EXPECT_EQ(ini.readString(QStringLiteral("Gross"), QStringLiteral("Schluessel5")), QStringLiteral("35")); // first wins
    EXPECT_EQ(ini.keys(QStringLiteral("Gross")).size(), 60000);
    EXPECT_TRUE(ini.valueExists(QStringLiteral("zweite"), QStringLiteral("a")));
    EXPECT_LT(t.elapsed(), 5000);
}

// An object made anew reads what the file holds now: objects of one file share
// what one of them parsed only for the same bytes, so a file another program
// rewrote in place, to the same size and time, is read anew; what one object
// holds pending in its batch is seen by it alone until the batch is written.
TEST(IniFile, AFreshObjectReadsTheFileAsItStandsNow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DOMV.INI"));
    const auto schreiben = [&path](const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(text);
        f.resize(text.size());
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    };
    schreiben("[A]\r\nx=1\r\n");
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    schreiben("[A]\r\nx=2\r\n");
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    {
        IniFile ini(path);
        IniFile::Stapel stapel(ini);
        ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("3"));
        EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("3"));
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    }
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    schreiben("[A]\r\nx=1\r\n");
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));

    IniFile offen(path);
    IniFile::Stapel stapel(offen);
    offen.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("3"));
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    stapel.schreiben();
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("3"));
}

// A batch writes the file once, at its end; what another object wrote to the same
// file in between stays, except the keys the batch wrote itself.
TEST(IniFile, ABatchWritesOnceOnTopOfWhatOthersWroteMeanwhile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DOMV.INI"));
    IniFile vorher(path);
    vorher.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    vorher.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    vorher.writeString(QStringLiteral("Alt"), QStringLiteral("k"), QStringLiteral("3"));
    const QByteArray anfang = readAll(path);

    IniFile ini(path);
    IniFile::Stapel stapel(ini);
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("10"));
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("Y"));
    ini.eraseSection(QStringLiteral("ALT"));
    ini.writeInteger(QStringLiteral("Neu"), QStringLiteral("n"), 5);
    EXPECT_EQ(readAll(path), anfang);
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("10"));

    IniFile andere(path);
    andere.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("99"));
    andere.writeString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("4"));
    // The batch's own changes stay on top of the file read anew.
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("10"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("A"), QStringLiteral("y")));
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("z")), QStringLiteral("4"));

    stapel.schreiben();
    const IniFile danach(path);
    EXPECT_EQ(danach.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("10"));
    EXPECT_FALSE(danach.valueExists(QStringLiteral("A"), QStringLiteral("y")));
    EXPECT_FALSE(danach.sectionExists(QStringLiteral("Alt")));
    EXPECT_EQ(danach.readInteger(QStringLiteral("Neu"), QStringLiteral("n")), 5);
    EXPECT_EQ(danach.readString(QStringLiteral("B"), QStringLiteral("z")), QStringLiteral("4"));
    // After the batch every write reaches the file at once again.
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("11"));
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("11"));
}

// A value written as it stands already leaves the file untouched; one that another
// object changed meanwhile is written again.
TEST(IniFile, AnUnchangedValueDoesNotRewriteTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DOMV.INI"));
    IniFile ini(path);
    ini.writeString(QStringLiteral("Zeit"), QStringLiteral("1"), QStringLiteral("3"));
    const QDateTime alt = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(alt, QFileDevice::FileModificationTime));
    }
    const QByteArray anfang = readAll(path);
    ini.writeInteger(QStringLiteral("zeit"), QStringLiteral("1"), 3);
    EXPECT_EQ(QFileInfo(path).lastModified(), alt);
    EXPECT_EQ(readAll(path), anfang);

    // Nor does a batch whose writes give the bytes the file holds; the file is
    // still made its owner's alone, as a write would.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    {
        IniFile::Stapel stapel(ini);
        ini.writeString(QStringLiteral("Zeit"), QStringLiteral("1"), QStringLiteral("3"));
        stapel.schreiben();
    }
    EXPECT_EQ(QFileInfo(path).lastModified(), alt);
    EXPECT_EQ(readAll(path), anfang);
    EXPECT_FALSE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));

    IniFile(path).writeString(QStringLiteral("Zeit"), QStringLiteral("1"), QStringLiteral("5"));
    ini.writeString(QStringLiteral("Zeit"), QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("Zeit"), QStringLiteral("1")), QStringLiteral("3"));
    // A batch that changes a value writes it.
    {
        IniFile::Stapel stapel(ini);
        ini.writeString(QStringLiteral("Zeit"), QStringLiteral("1"), QStringLiteral("4"));
        stapel.schreiben();
    }
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("Zeit"), QStringLiteral("1")), QStringLiteral("4"));
}

// A batch that ends without being written (an error on the way) leaves the file
// as it was, also for the object that made it.
TEST(IniFile, ABatchNotWrittenLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DOMV.INI"));
    IniFile ini(path);
    ini.writeString(QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("800"));
    const QByteArray anfang = readAll(path);
    {
        IniFile::Stapel aussen(ini);
        {
            // an inner batch (a routine that batches its own keys) writes with the outer one
            IniFile::Stapel innen(ini);
            ini.eraseSection(QStringLiteral("Main"));
            ini.writeString(QStringLiteral("Main"), QStringLiteral("Top"), QStringLiteral("5"));
            innen.schreiben();
        }
        EXPECT_EQ(readAll(path), anfang);
    }
    EXPECT_EQ(readAll(path), anfang);
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("Width")), QStringLiteral("800"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Main"), QStringLiteral("Top")));
}

TEST(FileWrite, APendingFileTakesItsPlaceOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/DTAUS1");
    ASSERT_TRUE(FileWrite::replaceFile(path, "alt"));
    auto dateien = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    {
        FileWrite::PendingFile f;
        ASSERT_TRUE(f.prepare(path, "neu"));
        EXPECT_TRUE(f.pending());
        EXPECT_EQ(readAll(path), QByteArray("alt"));
        // dropped when it goes without a commit
    }
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("DTAUS1")});
    EXPECT_EQ(readAll(path), QByteArray("alt"));
    FileWrite::PendingFile f;
    ASSERT_TRUE(f.prepare(path, "neu"));
    ASSERT_TRUE(f.commit());
    EXPECT_FALSE(f.pending());
    EXPECT_EQ(readAll(path), QByteArray("neu"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("DTAUS1")});
    QString fehler;
    EXPECT_FALSE(f.prepare(dir.path() + QStringLiteral("/fehlt/DTAUS1"), "x", &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("kann nicht geschrieben werden"))) << fehler.toStdString();
    EXPECT_FALSE(f.commit());
}
