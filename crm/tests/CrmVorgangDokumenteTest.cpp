#include "core/Messages.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "core/MailStore.h"
#include "crm/CrmDateienRegeln.h"
#include "crm/tests/CrmFixture.h"
#include "crm/tests/ImFenster.h"
#include "crm/ui/TEMailShowForm.h"
#include "crm/ui/TcrmDateienHinzufuegenForm.h"
#include "crm/ui/TcrmVorgangEditForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QStandardPaths>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace domv {
namespace {

using test::imFenster;

// A case's documents folder below a documents root of the test's own.
class CrmVorgangDokumenteTest : public test::CrmNachweisFixture {
protected:

    void SetUp() override
    {
        CrmNachweisFixture::SetUp();
        haus(1, 0, 1, QStringLiteral("Lindenhof"), QStringLiteral("Lindenstraße 1"));
        for (int id : {17, 18})
            db().execute(QStringLiteral("insert into VORGANG (ID, ONR, STATUS, STARTDATUM, ENDDATUM, ENDET, PRIORITAET, BETREFF, ISVORLAGE, IDM1, "
                                        "ANZ_DOC) values (:ID, 1, 0, :S, :S, 'J', 0, 'Dach undicht', 0, :M, 0)"),
                         {{QStringLiteral("ID"), id}, {QStringLiteral("S"), QDateTime(QDate(2026, 5, 1), QTime(9, 0))}, {QStringLiteral("M"), ich}});
        db().commitRetaining();
        listen();
        QDir().mkpath(NachweisPfad + QStringLiteral("Dokumente_Vorgaenge"));
    }
    QString ordner(int id) const { return NachweisPfad + QStringLiteral("Dokumente_Vorgaenge/%1").arg(id, 8, 10, QLatin1Char('0')); }
    static void datei(const QString& pfad, const QByteArray& inhalt = "x")
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Waits for the folder watcher until the caption reads text.
    static bool warteAufCaption(TcrmVorgangEditForm& e, const QString& text)
    {
        QElapsedTimer uhr;
        uhr.start();
        const int seite = e.seiten()->indexOf(e.dokumente()->parentWidget());
        while (e.seiten()->tabText(seite) != text && uhr.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return e.seiten()->tabText(seite) == text;
    }
};

TEST_F(CrmVorgangDokumenteTest, TheFolderFollowsTheCaseAndItsFiles)
{
    bool gesehen = false;
    imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
        gesehen = true;
        EXPECT_TRUE(QDir(ordner(17)).exists());
        EXPECT_EQ(e.seiten()->tabText(e.seiten()->indexOf(e.dokumente()->parentWidget())), QStringLiteral("Dokumente"));
        // a file dropped in from outside
        datei(ordner(17) + QStringLiteral("/Foto.jpg"));
        EXPECT_TRUE(warteAufCaption(e, QStringLiteral("Dokumente (1)")));
        EXPECT_EQ(e.dataset().value(QStringLiteral("ANZ_DOC")).toInt(), 1);
        e.seiten()->setCurrentWidget(e.dokumente()->parentWidget());
        EXPECT_TRUE(e.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_vorgang_dokumente.png"))));
        // deleting asks and removes the file for good
        {
            test::MessageRecorder m;
            m.answers = {mrYes};
            e.dokumente()->item(0)->setSelected(true);
            e.dokumenteLoeschen();
            EXPECT_EQ(m.texts().value(0), QStringLiteral("Möchten Sie die Datei(en):\n\nFoto.jpg\nwirklich löschen?"));
        }
        EXPECT_FALSE(QFileInfo::exists(ordner(17) + QStringLiteral("/Foto.jpg")));
        EXPECT_TRUE(warteAufCaption(e, QStringLiteral("Dokumente")));
        {
            test::MessageRecorder m;
            e.dokumenteLoeschen();
            e.dokumenteBearbeiten();
            EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Kein Dokument markiert. Funktion nicht möglich."),
                                              QStringLiteral("Noch kein Dokument vorhanden. Bearbeiten nicht möglich.")}));
        }
        datei(ordner(17) + QStringLiteral("/Angebot.pdf"));
        EXPECT_TRUE(warteAufCaption(e, QStringLiteral("Dokumente (1)")));
        test::control<QPushButton>(e, QStringLiteral("dxBarButtonSpeichern"))->click();
    });
    EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(17));
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(db().scalar(QStringLiteral("select ANZ_DOC from VORGANG where ID = 17")).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(ordner(17) + QStringLiteral("/Angebot.pdf")));

    // a case closed without documents leaves no folder
    gesehen = false;
    imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
        gesehen = true;
        EXPECT_TRUE(QDir(ordner(18)).exists());
        test::control<QPushButton>(e, QStringLiteral("dxBarButtonAbbruch"))->click();
    });
    TcrmVorgangEditForm::EditVorgang(18);
    ASSERT_TRUE(gesehen);
    EXPECT_FALSE(QDir(ordner(18)).exists());
}

TEST_F(CrmVorgangDokumenteTest, ADeletedCaseLeavesNoDocumentsFolderBehindNorThoseOfItsTasks)
{
    // Case 17 with a document and a task with its own; case 18 stays untouched.
    const int aufgabe = int(db().genId(QStringLiteral("AUFGABE_ID_GEN")));
    db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, VORGANG_ID, ISVORLAGE, ANZ_DOC) "
                                "values (:ID, 1, 0, 0, 'Angebot', :T, :T, 17, 0, 1)"),
                 {{QStringLiteral("ID"), aufgabe}, {QStringLiteral("T"), QDateTime(QDate(2026, 5, 2), QTime(9, 0))}});
    db().execute(QStringLiteral("update VORGANG set ANZ_DOC = 1 where ID = 17"));
    db().commitRetaining();
    const QString aufgabenOrdner = NachweisPfad + QStringLiteral("Dokumente_Aufgaben/%1").arg(aufgabe, 8, 10, QLatin1Char('0'));
    for (const QString& o : {ordner(17), aufgabenOrdner, ordner(18)}) {
        ASSERT_TRUE(QDir().mkpath(o));
        datei(o + QStringLiteral("/Brief.txt"));
    }
    messages->answers = {mrYes};
    imFenster<TcrmVorgangEditForm>([](TcrmVorgangEditForm& e) { e.findChild<QPushButton*>(QStringLiteral("dxBarButtonLoeschen"))->click(); });
    EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(17));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VORGANG where ID = 17")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(ordner(17)));
    EXPECT_FALSE(QFileInfo::exists(aufgabenOrdner));
    EXPECT_TRUE(QFileInfo::exists(ordner(18) + QStringLiteral("/Brief.txt")));
    // in the desktop's trash, not gone for good
    const QDir papierkorb(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files"));
    const QStringList weg = papierkorb.entryList({QStringLiteral("00000017*")}, QDir::Dirs);
    ASSERT_FALSE(weg.isEmpty()) << papierkorb.entryList().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(papierkorb.filePath(weg.last() + QStringLiteral("/Brief.txt"))));
}

TEST_F(CrmVorgangDokumenteTest, AddingFilesSearchesAndNeverOverwrites)
{
    QTemporaryDir quelle, ziel;
    datei(quelle.filePath(QStringLiteral("Angebot.pdf")), "neu");
    datei(quelle.filePath(QStringLiteral("Rechnung.pdf")));
    datei(ziel.filePath(QStringLiteral("Angebot.pdf")), "alt");
    TcrmDateienHinzufuegenForm d;
    d.Zielordner = ziel.path();
    d.ordnerZeigen(quelle.path());
    d.resize(900, 500);
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_dateien_hinzufuegen.png"))));
    {
        test::MessageRecorder m;
        d.Suchen(QStringLiteral("ab"));
        EXPECT_EQ(m.texts(), QStringList{CrmDateienRegeln::kMsgMindestens3});
        EXPECT_FALSE(d.suchseiteAktiv());
    }
    d.Suchen(QStringLiteral("ang*"));
    ASSERT_TRUE(d.suchseiteAktiv());
    ASSERT_EQ(d.treffer()->rowCount(), 1);
    EXPECT_EQ(d.treffer()->item(0, 1)->text(), QStringLiteral("Angebot.pdf"));
    EXPECT_EQ(d.info()->text(), QStringLiteral("Gefundene Dateien: 1"));
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_dateien_suchen.png"))));
    {
        test::MessageRecorder m;
        d.treffer()->clearSelection();
        d.hinzufuegen();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Wählen Sie bitte im rechten Bereich zuerst eine oder mehrere Dateien aus.")});
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    d.treffer()->selectRow(0);
    d.hinzufuegen();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.LetzteDatei, quelle.filePath(QStringLiteral("Angebot.pdf")));
    QFile alt(ziel.filePath(QStringLiteral("Angebot.pdf"))), kopie(ziel.filePath(QStringLiteral("Angebot(1).pdf")));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));
    EXPECT_EQ(kopie.readAll(), QByteArray("neu"));
}

// "Pfad:" over the folder tree: a typed folder opens in tree and list, a typed
// file is selected for "Hinzufügen", a folder chosen in the tree shows there, and
// a path that is not there is named and changes nothing. Enter never adds.
TEST_F(CrmVorgangDokumenteTest, ThePathFieldOpensWhatIsTypedAndNamesAWrongPath)
{
    QTemporaryDir quelle, ziel;
    const QString briefe = quelle.filePath(QStringLiteral("Briefe 2026"));
    QDir().mkpath(briefe);
    datei(briefe + QStringLiteral("/Angebot Dach.pdf"), "dach");
    TcrmDateienHinzufuegenForm d;
    d.Zielordner = ziel.path();
    d.resize(900, 500);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* pfad = d.findChild<QLineEdit*>(QStringLiteral("cxTextEditPfad"));
    auto* baum = d.findChild<QTreeView*>(QStringLiteral("cxShellTreeViewOrdner"));
    ASSERT_NE(pfad, nullptr);
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(pfad->text(), QDir::toNativeSeparators(d.aktuellerOrdner()));
    const auto tippen = [&](const QString& text) {
        pfad->selectAll();
        QTest::keyClicks(pfad, text);
        QTest::keyClick(pfad, Qt::Key_Return);
    };
    const auto baumOrdner = [&] { return QDir::cleanPath(baum->currentIndex().data(QFileSystemModel::FilePathRole).toString()); };

    {
        test::MessageRecorder m;
        tippen(briefe);
        EXPECT_TRUE(m.messages.empty()) << m.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(d.aktuellerOrdner(), briefe);
    EXPECT_EQ(baumOrdner(), briefe);
    EXPECT_TRUE(d.isVisible());

    // the tree's choice shows in the field
    auto* modell = qobject_cast<QFileSystemModel*>(baum->model());
    ASSERT_NE(modell, nullptr);
    baum->setCurrentIndex(modell->index(quelle.path()));
    EXPECT_EQ(pfad->text(), QDir::toNativeSeparators(quelle.path()));
    EXPECT_EQ(d.aktuellerOrdner(), quelle.path());

    // not there: said, and the folder stays
    const QString falsch = quelle.filePath(QStringLiteral("Briefe 2025"));
    {
        test::MessageRecorder m;
        tippen(falsch);
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Der Pfad \"%1\" ist nicht vorhanden.\n\nBitte einen vorhandenen Ordner oder eine "
                                                        "vorhandene Datei eingeben.")
                                             .arg(QDir::toNativeSeparators(falsch))});
    }
    EXPECT_EQ(d.aktuellerOrdner(), quelle.path());
    EXPECT_EQ(baumOrdner(), quelle.path());
    EXPECT_EQ(pfad->text(), falsch);
    EXPECT_TRUE(d.isVisible());

    // a file: its folder, the file selected, and "Hinzufügen" takes it
    tippen(briefe + QStringLiteral("/Angebot Dach.pdf"));
    EXPECT_EQ(d.aktuellerOrdner(), briefe);
    EXPECT_EQ(pfad->text(), QDir::toNativeSeparators(briefe));
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_dateien_pfad.png"))));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cxButtonOK")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.LetzteDatei, briefe + QStringLiteral("/Angebot Dach.pdf"));
    QFile kopie(ziel.filePath(QStringLiteral("Angebot Dach.pdf")));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("dach"));
}

TEST_F(CrmVorgangDokumenteTest, TheMailPageListsTheCasesMailsAndUnlinks)
{
    QTemporaryDir post;
    const QString gemerkt = EMailPfad;
    EMailPfad = post.path() + u'/';
    const QString eingang = MailStore::ordnerPfad(EMailPfad, MailStore::kPosteingang);
    QDir().mkpath(eingang);
    QDir().mkpath(MailStore::ordnerPfad(EMailPfad, MailStore::kPapierkorb));
    MailStore::Index index;
    for (const auto& [id, vorgang] : {std::pair{"m1", "17"}, std::pair{"m2", "18"}}) {
        const int z = index.anfuegen();
        index.setzen(z, QStringLiteral("MSG_ID"), QString::fromLatin1(id));
        index.setzen(z, QStringLiteral("BETREFF"), QStringLiteral("Wasser im Keller"));
        index.setzen(z, QStringLiteral("VORGANG_ID"), QString::fromLatin1(vorgang));
        ASSERT_TRUE(MailStore::nachrichtSpeichern(eingang + QString::fromLatin1(id) + QStringLiteral(".msg"), "Subject: x\r\n\r\nText\r\n"));
    }
    ASSERT_TRUE(index.speichern(eingang + MailStore::kIndexDatei));
    bool gesehen = false;
    imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
        gesehen = true;
        const int seite = e.seiten()->indexOf(e.mails()->parentWidget());
        EXPECT_TRUE(e.seiten()->isTabVisible(seite));
        EXPECT_EQ(e.seiten()->tabText(seite), QStringLiteral("E-Mail (1)"));
        ASSERT_EQ(e.mails()->rowCount(), 1);
        e.seiten()->setCurrentIndex(seite);
        EXPECT_TRUE(e.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_vorgang_email.png"))));
        // an answer carries the case and marks the mail answered in index and file
        Vars->AnzEMailKonten = 1;
        int vorgang = 0;
        QString betreff;
        e.mailSenden = [&](const MailSeite::Zitat& z, const QString&, int v) {
            vorgang = v;
            betreff = z.betreff;
            return true;
        };
        e.mails()->selectRow(0);
        EXPECT_TRUE(e.MailVerfassen(MailSeite::Antworten));
        EXPECT_EQ(vorgang, 17);
        EXPECT_EQ(betreff, QStringLiteral("AW: x"));
        MailStore::Index nachher;
        nachher.laden(eingang + MailStore::kIndexDatei);
        EXPECT_EQ(nachher.wert(0, QStringLiteral("STATUS")), QStringLiteral("2"));
        EXPECT_EQ(MailStore::crmHeaderLesen(MailStore::nachrichtLaden(eingang + QStringLiteral("m1.msg")), QStringLiteral("STATUS")),
                  QStringLiteral("2"));
        // reading: the viewer without "Zuordnen"
        bool gelesen = false;
        imFenster<TEMailShowForm>([&](TEMailShowForm& v) {
            gelesen = true;
            EXPECT_FALSE(test::control<QAction>(v, QStringLiteral("dxBarButtonZuordnen"))->isVisible());
            v.reject();
        });
        e.mails()->selectRow(0);
        EXPECT_FALSE(e.MailVerfassen(99));
        EXPECT_TRUE(gelesen);
        // the case's documents as attachments
        QStringList anhaenge;
        e.mailSenden = [&](const MailSeite::Zitat& z, const QString&, int) {
            anhaenge = z.anhaenge;
            return false;
        };
        datei(ordner(17) + QStringLiteral("/Plan.pdf"));
        e.dokumenteAktualisieren();
        e.dokumente()->item(0)->setSelected(true);
        EXPECT_FALSE(e.MailVerfassen(5));
        EXPECT_EQ(anhaenge, QStringList{QDir(ordner(17)).filePath(QStringLiteral("Plan.pdf"))});
        QFile::remove(ordner(17) + QStringLiteral("/Plan.pdf"));
        e.dokumenteAktualisieren();
        Vars->AnzEMailKonten = 0;
        ASSERT_EQ(e.mails()->rowCount(), 1);
        e.mails()->selectRow(0);
        e.mailVerknuepfungEntfernen();
        EXPECT_EQ(e.mails()->rowCount(), 0);
        EXPECT_EQ(e.seiten()->tabText(seite), QStringLiteral("E-Mail"));
        test::control<QPushButton>(e, QStringLiteral("dxBarButtonAbbruch"))->click();
    });
    TcrmVorgangEditForm::EditVorgang(17);
    EMailPfad = gemerkt;
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(QFile::exists(eingang + QStringLiteral("m1.msg")));
}

}
}
