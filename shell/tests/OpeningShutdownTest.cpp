#include "core/DatabaseLocation.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/db/Dataset.h"
#include "core/schema/SchemaScripts.h"
#include "core/tests/GlobalStateFixture.h"
#include "core/testing/TestSupport.h"
#include "shell/DiagnosticDump.h"
#include "shell/OpeningSequence.h"
#include "shell/Shutdown.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

namespace domv {
namespace {

QByteArray lesen(const QString& f)
{
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void schreibeDatei(const QString& f, const QByteArray& inhalt)
{
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(inhalt);
}

TEST(OpeningSequence, InterruptedImportRestoresTheSavedCopyOnlyWhenFlagged)
{
    QTemporaryDir user, daten;
    const QString u = user.path() + u'/', d = daten.path() + u'/';
    EXPECT_EQ(OpeningSequence::importWiederherstellen(u, d), OpeningSequence::Import::KeineDatei);

    schreibeDatei(d + kHauptDatenbank, "kaputt");
    schreibeDatei(u + kHauptDatenbank + u'_', "original");
    IniFile(u + QStringLiteral("IMP_STAT.INI")).writeInteger(QStringLiteral("IMPORT"), QStringLiteral("ABBRUCH"), 0);
    EXPECT_EQ(OpeningSequence::importWiederherstellen(u, d), OpeningSequence::Import::Wiederhergestellt);
    EXPECT_EQ(lesen(d + kHauptDatenbank), "kaputt");
    EXPECT_FALSE(QFileInfo::exists(u + QStringLiteral("IMP_STAT.INI")));

    IniFile(u + QStringLiteral("IMP_STAT.INI")).writeInteger(QStringLiteral("IMPORT"), QStringLiteral("ABBRUCH"), 1);
    EXPECT_EQ(OpeningSequence::importWiederherstellen(u, d), OpeningSequence::Import::Wiederhergestellt);
    EXPECT_EQ(lesen(d + kHauptDatenbank), "original");
    EXPECT_FALSE(QFileInfo::exists(u + QStringLiteral("IMP_STAT.INI")));
}

// The statements of the last start come back as they were written, with line
// breaks and quotes; lines that are not Base64 are left out; an unchanged list
// leaves the file alone; the file is its owner's.
TEST(OpeningSequence, TheLastStartsStatementsComeBackAndBadLinesAreLeftOut)
{
    QTemporaryDir dir;
    const QString u = dir.path() + u'/';
    EXPECT_TRUE(OpeningSequence::startanweisungenLesen(u).isEmpty()) << "no file yet";
    const QList<QByteArray> texte{"select NAME from T\nwhere ID = ?", "select 'a;b' from RDB$DATABASE"};
    OpeningSequence::startanweisungenSchreiben(u, texte);
    EXPECT_EQ(OpeningSequence::startanweisungenLesen(u), texte);
    QFile f(u + QStringLiteral("STARTSQL.TXT"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    const QDateTime geschrieben = QFileInfo(f).lastModified();
    ::usleep(20000);
    OpeningSequence::startanweisungenSchreiben(u, texte);
    EXPECT_EQ(QFileInfo(f).lastModified(), geschrieben) << "the same list is not written again";

    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("kein Base64 !\n\n" + QByteArray("select 1 from RDB$DATABASE").toBase64() + '\n');
    f.close();
    EXPECT_EQ(OpeningSequence::startanweisungenLesen(u), texte + QList<QByteArray>{"select 1 from RDB$DATABASE"});
}

TEST(OpeningSequence, StartTab)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    const QString v = QStringLiteral("Voreinstellungen");
    EXPECT_EQ(OpeningSequence::startTab(ini), 0);
    for (auto [tab, erwartet] : {std::pair{3, 3}, {4, -1}, {5, -1}, {-1, -1}}) {
        ini.writeInteger(v, QStringLiteral("MainActiveTAB"), tab);
        EXPECT_EQ(OpeningSequence::startTab(ini), erwartet) << tab;
    }
    ini.writeInteger(v, QStringLiteral("MainActiveTAB"), 2);
    ini.writeBool(v, QStringLiteral("Terminfenster"), true);
    EXPECT_EQ(OpeningSequence::startTab(ini), 0);
}

TEST(OpeningSequence, WhatIsNewSwitchIsSetOncePerNewProgramFile)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    const QDateTime datei(QDate(2026, 11, 30), QTime(14, 5, 9, 750));
    EXPECT_TRUE(OpeningSequence::wasIstNeuSchalter(ini, datei)) << "no date stored: 11.01.2000";
    EXPECT_FALSE(OpeningSequence::wasIstNeuSchalter(ini, datei)) << "the same file again";
    EXPECT_FALSE(OpeningSequence::wasIstNeuSchalter(ini, datei.addDays(-3))) << "an older file";
    EXPECT_TRUE(OpeningSequence::wasIstNeuSchalter(ini, datei.addSecs(60)));
    // "Service-Datei erneut aktualisieren" writes the plain date of long ago.
    ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate"), QStringLiteral("11.01.2000"));
    EXPECT_TRUE(OpeningSequence::wasIstNeuSchalter(ini, datei));
}

TEST(OpeningSequence, RecentDocumentsRoundTrip)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    const QString v = QStringLiteral("Voreinstellungen");
    ini.writeInteger(v, QStringLiteral("TX_ZULETZT1"), 42);
    ini.writeString(v, QStringLiteral("TX_NAMEZULETZT1"), QStringLiteral("Brief"));
    ini.writeInteger(v, QStringLiteral("TX_ZULETZT2"), -1);
    ini.writeInteger(v, QStringLiteral("TX_ZULETZT3"), 7);
    const QList<OpeningSequence::Dokument> intern = OpeningSequence::zuletztDokumenteLesen(ini, true);
    ASSERT_EQ(intern.size(), 2);
    EXPECT_EQ(intern[0].ref, QStringLiteral("000042"));
    EXPECT_EQ(intern[0].titel, QStringLiteral("Brief"));
    EXPECT_EQ(intern[1].ref, QStringLiteral("000007"));

    QList<OpeningSequence::Dokument> extern_;
    for (int i = 1; i <= 10; ++i)
        extern_.append({QStringLiteral("/doc/%1.odt").arg(i), QStringLiteral("Dok %1").arg(i)});
    Shutdown::zuletztDokumenteSchreiben(ini, extern_, false);
    const QList<OpeningSequence::Dokument> gelesen = OpeningSequence::zuletztDokumenteLesen(ini, false);
    ASSERT_EQ(gelesen.size(), 9); // the external word processor keeps nine
    EXPECT_EQ(gelesen[8].titel, QStringLiteral("Dok 9"));
}

using MarkerTest = test::GlobalStateTest;

TEST_F(MarkerTest, FirstStartMarkerBecomesZWithTour)
{
    status(QStringLiteral("\"FIRST\"=NULL, TOUR=NULL"));
    EXPECT_EQ(OpeningSequence::markerLesen(db()), OpeningSequence::Marker::ErsterStart);
    status(QStringLiteral("\"FIRST\"='I'"));
    EXPECT_EQ(OpeningSequence::markerLesen(db()), OpeningSequence::Marker::Uebernommen);
    OpeningSequence::markerSetzen(db());
    EXPECT_EQ(OpeningSequence::markerLesen(db()), OpeningSequence::Marker::Eingerichtet);
    EXPECT_EQ(db().scalar(QStringLiteral("select TOUR from status where NR=1")).toString(), QStringLiteral("J"));
}

// Stale application locks go only when nobody else is attached: checked on a
// real server with a second attachment.
TEST(OpeningSequence, StaleLocksClearedOnlyWhenAlone)
{
    QString error;
    test::FirebirdServer* server = test::sharedServer(&error);
    if (!server)
        GTEST_SKIP() << error.toStdString();
    const QString url = server->url(QStringLiteral("locks.fdb"));
    Database::create(url, server->options());
    Database a;
    a.open(url, server->options());
    a.executeScript(QStringLiteral("CREATE TABLE DOMVLOCK (SATZ INTEGER);"));
    a.commit();
    a.execute(QStringLiteral("insert into domvlock (satz) values (4711)"));
    a.commitRetaining();
    {
        Database b;
        b.open(url, server->options());
        EXPECT_EQ(OpeningSequence::veralteteSperrenLoeschen(a), 0);
        EXPECT_EQ(b.scalar(QStringLiteral("select count(*) from domvlock")).toInt(), 1);
    }
    EXPECT_EQ(OpeningSequence::veralteteSperrenLoeschen(a), 1);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from domvlock")).toInt(), 0);
}

TEST(Shutdown, BackupReminderIsDueAfterTheIntervalOnTheServerPcOnly)
{
    const QDate heute(2026, 12, 16);
    struct Fall {
        bool lokal, gesichert, abgebrochen;
        QDate letzte;
        bool erwartet;
    };
    const Fall faelle[] = {
        {true, false, false, heute.addDays(-3), true},
        {true, false, false, heute.addDays(-2), false},
        {true, false, false, QDate(), false}, // no date counts as today
        {false, false, false, heute.addDays(-30), false},
        {true, true, false, heute.addDays(-30), false},
        {true, false, true, heute.addDays(-30), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Shutdown::backupErinnerungFaellig(f.lokal, f.gesichert, f.abgebrochen, f.letzte, 3, heute), f.erwartet)
            << f.letzte.toString().toStdString() << f.lokal;
}

// The main window stays open while the CRM fetches mail; without the CRM, or
// once the fetch has ended, it closes without a word.
TEST(Shutdown, ClosingIsRefusedWhileMailIsFetched)
{
    Hook<bool()>& hook = hauptfensterDienste().crmMailHolenLaeuft;
    const auto vorher = hook.funktion();
    hook = nullptr;
    test::MessageRecorder meldungen;
    EXPECT_FALSE(Shutdown::mailAbrufVerhindertSchliessen());
    EXPECT_TRUE(meldungen.messages.empty());

    bool laeuft = true;
    {
        HookErsatz ersatz(hook, [&laeuft] { return laeuft; });
        EXPECT_TRUE(Shutdown::mailAbrufVerhindertSchliessen());
        ASSERT_EQ(meldungen.messages.size(), 1u);
        EXPECT_EQ(meldungen.messages[0].text,
                  QStringLiteral("Das Fenster kann nicht geschlossen werden, weil gerade Nachrichten vom E-Mail Server "
                                 "geholt werden."));
        EXPECT_EQ(meldungen.messages[0].kind, MsgKind::Information);
        laeuft = false;
        EXPECT_FALSE(Shutdown::mailAbrufVerhindertSchliessen());
        EXPECT_EQ(meldungen.messages.size(), 1u);
    }
    hook = vorher;
}

// The newsletter hint: three closings are counted, the fourth shows it, and it
// keeps coming until its box is ticked.
TEST(Shutdown, NewsletterHintFromTheFourthClosingUntilTicked)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    QList<bool> antworten = {false, true};
    int gezeigt = 0;
    QList<int> beiSchliessen;
    for (int schliessen = 1; schliessen <= 7; ++schliessen)
        Shutdown::newsletterHinweis(ini, [&] {
            ++gezeigt;
            beiSchliessen << schliessen;
            return antworten.isEmpty() ? false : antworten.takeFirst();
        });
    EXPECT_EQ(beiSchliessen, (QList<int>{4, 5})) << "shown from the fourth closing, never again once ticked";
    EXPECT_EQ(ini.readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("eMailNewsA")), 3);
    EXPECT_TRUE(ini.readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("eMailNews")));
    EXPECT_EQ(gezeigt, 2);
}

TEST(Startup, DataFolderBelowTheDocumentsFolder)
{
    QTemporaryDir root;
    const QString docs = root.path() + QStringLiteral("/Dokumente");
    // Missing documents folder: created; the evidence base is "Domvira/".
    Datenordner neu = DatenordnerAnlegen(docs, root.path());
    ASSERT_TRUE(neu.ok);
    EXPECT_EQ(neu.pfad, docs + QStringLiteral("/Domvira/Daten/"));
    EXPECT_EQ(neu.benutzerDatenordner, docs + QStringLiteral("/Domvira/"));
    EXPECT_TRUE(QFileInfo(neu.pfad).isDir());
    // Existing documents folder: the evidence base is the data folder itself.
    Datenordner da = DatenordnerAnlegen(docs, root.path());
    EXPECT_EQ(da.benutzerDatenordner, da.pfad);
    // No documents folder known: the program folder.
    Datenordner ohne = DatenordnerAnlegen({}, root.path());
    EXPECT_EQ(ohne.pfad, root.path() + u'/');

    int stil = 0;
    IniFile(neu.pfad + QStringLiteral("DOMV.INI"))
        .writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("APPLICATIONSTYLE_2011"), 7);
    EXPECT_TRUE(Schreibtest(neu.pfad, &stil));
    EXPECT_EQ(stil, 7);
    EXPECT_EQ(IniFile(neu.pfad + QStringLiteral("DOMV.INI")).readInteger(QStringLiteral("START"), QStringLiteral("OK")), 1);
    if (::geteuid() != 0) {
        QFile::setPermissions(neu.pfad, QFile::ReadOwner | QFile::ExeOwner);
        QFile::setPermissions(neu.pfad + QStringLiteral("DOMV.INI"), QFile::ReadOwner);
        EXPECT_FALSE(Schreibtest(neu.pfad, &stil));
        QFile::setPermissions(neu.pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(Startup, MainWindowGeometryWithoutStoredSection)
{
    QTemporaryDir dir;
    IniFile forms(dir.path() + QStringLiteral("/DOMVFORMS.INI"));
    EXPECT_EQ(HauptfensterPositionLaden(forms, QSize(1280, 1024)), QRect(211, 118, 858, 788));
    forms.writeInteger(QStringLiteral("Main"), QStringLiteral("Width"), 1000);
    forms.writeInteger(QStringLiteral("Main"), QStringLiteral("Left"), 5);
    EXPECT_EQ(HauptfensterPositionLaden(forms, QSize(1280, 1024)), QRect(5, 118, 1000, 788));
}

TEST(Startup, OneInstancePerExecutableNameAndDataFolder)
{
    QTemporaryDir user;
    SingleInstance erste;
    ASSERT_TRUE(erste.erwerben(QStringLiteral("domvira"), user.path()));
    SingleInstance zweite;
    EXPECT_FALSE(zweite.erwerben(QStringLiteral("domvira"), user.path()));
    SingleInstance umbenannt;
    EXPECT_TRUE(umbenannt.erwerben(QStringLiteral("domvira-kopie"), user.path()));
    erste.freigeben();
    EXPECT_TRUE(zweite.erwerben(QStringLiteral("domvira"), user.path()));
}

using DumpTest = test::GlobalStateTest;

TEST_F(DumpTest, OpenDatasetsWithStateStatementAndNoPersonalParameterValues)
{
    Dataset closed(db(), QStringLiteral("ZuDataSet"), QStringLiteral("select * from verwalter"), QStringLiteral("VERWALTER"));
    EXPECT_TRUE(DiagnosticDump::zeilen({}, {{QStringLiteral("Main_DM"), {&closed}}}).isEmpty());

    Dataset ds(db(), QStringLiteral("VerwIBDataSet"),
               QStringLiteral("select * from verwalter where NR=:NR and VERWNAME<>:NAME"), QStringLiteral("VERWALTER"));
    ds.setParam(QStringLiteral("NR"), 1);
    ds.setParam(QStringLiteral("NAME"), QStringLiteral("Schmidt"));
    ds.open();
    ds.edit();
    ds.setValue(QStringLiteral("VERWORT"), QStringLiteral("Bonn"));
    const QStringList z = DiagnosticDump::zeilen(QStringLiteral("Main"), {{QStringLiteral("Main_DM"), {&closed, &ds}}});
    // The statement the dataset runs when it posts: the changed column by the key.
    const QStringList erwartet = {
        QStringLiteral("Activ -> Main"),
        QStringLiteral("Form -> Main_DM"),
        QStringLiteral("IBDataset -> VerwIBDataSet"),
        QStringLiteral("State -> dsEdit"),
        QStringLiteral("ModifySQL -> update \"VERWALTER\" set \"VERWORT\" = :P0 where \"NR\" = :K0"),
        QStringLiteral("Parameter 0 -> 1"),
        QStringLiteral("Parameter 1 -> (ausgelassen)"),
        QString(30, u'-'),
    };
    EXPECT_EQ(z, erwartet);
    ds.cancel();

    // An insert names the columns it fills.
    ds.append();
    ds.setValue(QStringLiteral("NR"), 9);
    ds.setValue(QStringLiteral("VERWNAME"), QStringLiteral("Neu"));
    const QStringList neu = DiagnosticDump::zeilen({}, {{QStringLiteral("Main_DM"), {&ds}}});
    ASSERT_GE(neu.size(), 4);
    EXPECT_EQ(neu[3], QStringLiteral("InsertSQL -> insert into \"VERWALTER\" (\"NR\",\"VERWNAME\") values (:P0,:P1)"));
    ds.cancel();

    QTemporaryDir out;
    const QDateTime t(QDate(2026, 12, 16), QTime(9, 5, 7));
    EXPECT_EQ(DiagnosticDump::dateiName(t), QStringLiteral("OpenCompo_2026-12-16_090507.txt"));
    const QString f = DiagnosticDump::schreiben(out.path() + u'/', z, t);
    EXPECT_TRUE(lesen(f).startsWith("Activ -> Main\r\nForm -> Main_DM\r\n"));
    EXPECT_TRUE(DiagnosticDump::schreiben(out.path() + u'/', {}, t).isEmpty());
}

}
}
