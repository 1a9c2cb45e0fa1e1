// Starting a letter: the accounts of a letter for the current unit, the folder
// and the documents of the external word processor, its recent documents and
// the start of its program.
#include "correspondence/Briefstart.h"
#include "correspondence/tests/Startprogramm.h"

#include <QFile>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

TEST(Briefstart, TheAccountsAndRecipientKindOfALetterForTheCurrentUnit)
{
    struct Fall {
        int enr, objektArt;
        bool kontextAktiv;
        int gewaehlt;
        Briefstart::Konten erwartet;
    };
    const Fall faelle[] = {
        // Owners' association: the owners; rental house and both: the tenants.
        {12, 1, false, 0, {101200, 201200, 2}},
        {12, 0, false, 0, {101200, 201200, 1}},
        {12, 2, false, 0, {101200, 201200, 1}},
        // A follow-up action for an account chosen elsewhere: that account decides,
        // even a former person's, whatever the house's kind.
        {3, 0, true, 200301, {100300, 200301, 2}},
        {3, 1, true, 100301, {100301, 200300, 1}},
        {3, 1, true, 199999, {199999, 200300, 1}},
        // A chosen account without the action running does not count.
        {3, 0, false, 200301, {100300, 200300, 1}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Briefstart::kontenDerWohnung(f.enr, f.objektArt, f.kontextAktiv, f.gewaehlt), f.erwartet)
            << f.enr << " " << f.objektArt << " " << f.kontextAktiv << " " << f.gewaehlt;
}

TEST(Briefstart, TheDialogStartsInTheStoredFolderElseAboveThePerUserDataFolder)
{
    EXPECT_EQ(Briefstart::startOrdner({}, "/home/anna/Dokumente/Domvira/Daten/"), "/home/anna/Dokumente/Domvira/");
    EXPECT_EQ(Briefstart::startOrdner("  ", "/home/anna/Domvira/Daten"), "/home/anna/Domvira/");
    EXPECT_EQ(Briefstart::startOrdner("/srv/briefe/", "/home/anna/Domvira/Daten/"), "/srv/briefe/");
}

TEST(Briefstart, DocumentsOfTheFolderAreTheWordFilesNewestFirst)
{
    QTemporaryDir dir;
    const QDateTime basis(QDate(2024, 3, 1), QTime(10, 0));
    struct Datei {
        const char* name;
        int tage;
    };
    for (const Datei& d : {Datei{"alt.doc", 0}, Datei{"Mieterhöhung 2024.docx", 5}, Datei{"vorlage.dot", 2}, Datei{"GROSS.DOC", 3},
                           Datei{"notiz.txt", 9}, Datei{"tabelle.xls", 8}}) {
        QFile f(dir.filePath(QString::fromUtf8(d.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        f.setFileTime(basis.addDays(d.tage), QFileDevice::FileModificationTime);
    }
    QStringList namen;
    for (const Briefstart::Dokument& d : Briefstart::dokumente(dir.path()))
        namen << d.name;
    EXPECT_EQ(namen, (QStringList{"Mieterhöhung 2024.docx", "GROSS.DOC", "vorlage.dot", "alt.doc"}));
    EXPECT_TRUE(Briefstart::dokumente({}).isEmpty());
    EXPECT_TRUE(Briefstart::dokumente(dir.filePath("fehlt")).isEmpty());
}

TEST(Briefstart, ADocumentUsedAgainMovesToTheTopAndNineAreKept)
{
    QList<ZuletztDokument> l;
    for (int i = 1; i <= 9; ++i)
        l.append({QStringLiteral("/briefe/%1.doc").arg(i), QStringLiteral("%1.doc").arg(i)});
    Briefstart::zuletztVerwenden(l, "/briefe/5.doc", "5.doc");
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0], (ZuletztDokument{"/briefe/5.doc", "5.doc"}));
    EXPECT_EQ(l[5].titel, "6.doc");
    // A new one pushes out the oldest; the same name from another folder replaces its entry.
    Briefstart::zuletztVerwenden(l, "/neu/a.doc", "a.doc");
    EXPECT_EQ(l.size(), 9);
    EXPECT_EQ(l.last().titel, "8.doc");
    Briefstart::zuletztVerwenden(l, "/anders/a.doc", "a.doc");
    EXPECT_EQ(l.size(), 9);
    EXPECT_EQ(l[0].ref, "/anders/a.doc");
    EXPECT_EQ(l[1].titel, "5.doc");
}

TEST(Briefstart, TheProgramGetsTheDocumentAsItsOneArgumentAndRunsWithoutShell)
{
    {
        Startprogramm p;
        QString fehler;
        ASSERT_TRUE(Briefstart::programmStarten(p.pfad(), "/home/anna/Briefe/Brief an Müller; \"neu\" $HOME.doc", fehler)) << fehler.toStdString();
        EXPECT_EQ(p.argumente(), QStringList{"/home/anna/Briefe/Brief an Müller; \"neu\" $HOME.doc"});
    }
    {
        Startprogramm p;
        QString fehler;
        ASSERT_TRUE(Briefstart::programmStarten(p.pfad(), {}, fehler));
        EXPECT_EQ(p.argumente(), QStringList{});
    }
}

TEST(Briefstart, APathThatIsNoExecutableFileIsRefusedWithItsCode)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("liesmich.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    for (const QString& pfad : {dir.filePath("fehlt"), dir.path(), dir.filePath("liesmich.txt"), QString(),
                                QStringLiteral("echo x > /tmp/domvira-nie")}) {
        QString fehler;
        EXPECT_FALSE(Briefstart::programmStarten(pfad, "brief.doc", fehler)) << pfad.toStdString();
        EXPECT_FALSE(fehler.isEmpty());
    }
    EXPECT_FALSE(QFile::exists("/tmp/domvira-nie"));
    EXPECT_EQ(Briefstart::startFehlerText("2"),
              "Fehlercode 2. Textverarbeitung konnte nicht gestartet werden. Bitte überprüfen Sie den Pfad zur Textverarbeitung im "
              "Register Verwaltung -> Gruppe Voreinstellungen -> Einstellungen -> Textverarbeitung.");
}

}
}
