// Every file of firm data the program writes is its owner's alone (0600, its
// folders 0700), whatever the umask of the process; looser files already in the
// program's folders are tightened.
#include "core/FileWrite.h"
#include "core/IniFile.h"
#include "core/MailStore.h"
#include "core/ShellUtils.h"
#include "core/SicherungsArchiv.h"
#include "core/TVarsRoutines.h"
#include "core/db/Dataset.h"
#include "core/report/ReportDocument.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace domv;

namespace {

int modus(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The permissive umask of a user whose files others may read.
class OffeneUmask {
public:
    OffeneUmask() : m_alt(::umask(022)) {}
    ~OffeneUmask() { ::umask(m_alt); }

private:
    mode_t m_alt;
};

void schreiben(const QString& f, const QByteArray& inhalt)
{
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(inhalt);
}

}

TEST(FileModes, EveryFileOfFirmDataIsWrittenOwnerOnly)
{
    OffeneUmask umask;
    QTemporaryDir dir;
    const QString quelle = dir.filePath(QStringLiteral("quelle.dat"));
    schreiben(quelle, QByteArray(5000, 'q'));
    QFile::setPermissions(quelle, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    test::TempDatabase tdb;
    test::MessageRecorder messages;

    struct Fall {
        const char* was;
        QString datei;
        std::function<bool()> schreiben;
        int erwartet;
    };
    FileWrite::PendingFile zahlungsdatei;
    report::ReportDocument bericht;
    bericht.title = QStringLiteral("Liste");
    const Fall faelle[] = {
        {"report export, diagnostic dump, QIF file (FileWrite)", dir.filePath(QStringLiteral("bericht.html")),
         [&] { return FileWrite::replaceFile(dir.filePath(QStringLiteral("bericht.html")), "<html/>"); }, 0600},
        {"payment file (SEPA, DTAUS) before and after its run commits", dir.filePath(QStringLiteral("sepa.xml")),
         [&] { return zahlungsdatei.prepare(dir.filePath(QStringLiteral("sepa.xml")), "<xml/>") && zahlungsdatei.commit(); }, 0600},
        {"settings file DOMV.INI", dir.filePath(QStringLiteral("DOMV.INI")),
         [&] {
             IniFile(dir.filePath(QStringLiteral("DOMV.INI"))).writeString(QStringLiteral("BACKUP"), QStringLiteral("NACH"), dir.path());
             return true;
         },
         0600},
        {"safety copy of the database", dir.filePath(QStringLiteral("domvira2011.fdbvor_restore")),
         [&] {
             CopyFileTo(quelle, dir.filePath(QStringLiteral("domvira2011.fdbvor_restore")));
             return true;
         },
         0600},
        {"backup archive", dir.filePath(QStringLiteral("DOMVIRA2011vom26-12-01_Zeit_0900.001")),
         [&] {
             return SicherungsArchiv::schreiben(dir.filePath(QStringLiteral("DOMVIRA2011vom26-12-01_Zeit_0900.001")),
                                                {{quelle, QStringLiteral("domvira2011.fdg")}, {quelle, QStringLiteral("Haus 7/Brief.pdf")}})
                 .ok();
         },
         0600},
        {"empty evidence archive", dir.filePath(QStringLiteral("leer.001")),
         [&] { return SicherungsArchiv::schreiben(dir.filePath(QStringLiteral("leer.001")), {}).ok(); }, 0600},
        {"unpacked file of a restore", dir.filePath(QStringLiteral("entpackt/Haus 7/Brief.pdf")),
         [&] {
             return SicherungsArchiv::entpacken(dir.filePath(QStringLiteral("DOMVIRA2011vom26-12-01_Zeit_0900.001")),
                                                dir.filePath(QStringLiteral("entpackt")))
                 .ok();
         },
         0600},
        {"folder made by a restore", dir.filePath(QStringLiteral("entpackt/Haus 7")), [] { return true; }, 0700},
        {"report PDF", dir.filePath(QStringLiteral("bericht.pdf")),
         [&] { return bericht.writePdf(dir.filePath(QStringLiteral("bericht.pdf"))); }, 0600},
        {"report Excel export", dir.filePath(QStringLiteral("bericht.xlsx")),
         [&] { return bericht.writeXlsx(dir.filePath(QStringLiteral("bericht.xlsx"))); }, 0600},
        {"CSV export of a list", dir.filePath(QStringLiteral("liste.csv")),
         [&] {
             Dataset ds(tdb.db(), QStringLiteral("Liste"), QStringLiteral("select 1 as NR from RDB$DATABASE"));
             ds.open();
             return TVarsRoutines::ExportListCSV(ds, QStringLiteral("liste.csv"), dir.path() + u'/');
         },
         0600},
        {"mail store index", dir.filePath(QStringLiteral("email_index.dbi")),
         [&] { return MailStore::Index().speichern(dir.filePath(QStringLiteral("email_index.dbi"))); }, 0600},
        {"private folder", dir.filePath(QStringLiteral("a/b/c")),
         [&] { return FileWrite::makePrivatePath(dir.filePath(QStringLiteral("a/b/c"))); }, 0700},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_TRUE(f.schreiben()) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(modus(f.datei), f.erwartet) << f.datei.toStdString();
    }
    // Nothing else was left beside the files.
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').contains(QStringLiteral(".neu")));
}

TEST(FileModes, LooserFilesInTheProgramsFoldersAreTightenedAtStart)
{
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Daten"));
    QDir().mkpath(ordner + QStringLiteral("/nachweise/2026"));
    schreiben(ordner + QStringLiteral("/DOMV.INI"), "[x]");
    schreiben(ordner + QStringLiteral("/domvira2011.fdg"), "gbak");
    schreiben(ordner + QStringLiteral("/nachweise/Brief.pdf"), "%PDF");
    schreiben(dir.filePath(QStringLiteral("fremd.txt")), "bleibt");
    ::chmod(QFile::encodeName(ordner + QStringLiteral("/DOMV.INI")).constData(), 0644);
    ::chmod(QFile::encodeName(ordner + QStringLiteral("/domvira2011.fdg")).constData(), 0666);
    ::chmod(QFile::encodeName(ordner + QStringLiteral("/nachweise/Brief.pdf")).constData(), 0640);
    ::chmod(QFile::encodeName(ordner + QStringLiteral("/nachweise")).constData(), 0755);
    ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("fremd.txt"))).constData(), 0644);
    // A link is followed by nobody: what it points to stays as it is.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fremd.txt")), ordner + QStringLiteral("/verweis.txt")));

    ::chmod(QFile::encodeName(ordner).constData(), 0755);
    EXPECT_EQ(FileWrite::restrictToOwner(ordner), 6);
    EXPECT_EQ(modus(ordner), 0700);
    EXPECT_EQ(modus(ordner + QStringLiteral("/nachweise/2026")), 0700);
    EXPECT_EQ(modus(ordner + QStringLiteral("/DOMV.INI")), 0600);
    EXPECT_EQ(modus(ordner + QStringLiteral("/domvira2011.fdg")), 0600);
    EXPECT_EQ(modus(ordner + QStringLiteral("/nachweise/Brief.pdf")), 0600);
    EXPECT_EQ(modus(ordner + QStringLiteral("/nachweise")), 0700);
    EXPECT_EQ(modus(dir.filePath(QStringLiteral("fremd.txt"))), 0644);
    EXPECT_EQ(FileWrite::restrictToOwner(ordner), 0);
}
