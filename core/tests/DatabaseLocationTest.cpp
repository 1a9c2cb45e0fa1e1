#include "core/DatabaseLocation.h"
#include "core/Gbak.h"
#include "core/IniFile.h"
#include "core/SicherungsArchiv.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/schema/Schemastand.h"
#include "core/testing/TestSupport.h"
#include "core/tests/ReportFixtures.h"
#include "core/tests/SchemaFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace domv;

namespace {

TEST(BerichtePfad, KeepsFolderAndAddressPrefix)
{
    const std::pair<QString, QString> cases[] = {
        {"192.168.2.15:C:\\domv2011\\daten\\domvira2011.fdb", "192.168.2.15:C:\\domv2011\\daten\\berichte.fdb"},
        {"/home/u/.local/share/domvira/daten/domvira2011.fdb", "/home/u/.local/share/domvira/daten/berichte.fdb"},
        {"127.0.0.1/3051:/srv/domv/daten/domvira2011.fdb", "127.0.0.1/3051:/srv/domv/daten/berichte.fdb"},
        {"server:domvira2011.fdb", "server:berichte.fdb"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(berichtePfad(in), out) << in.toStdString();
}

struct PruefCase {
    QString ip[4];
    QString pfad;
    VerbindungsPruefung::Ergebnis ergebnis;
    int feld;
    QString datenbank;
};

TEST(VerbindungsdatenPruefen, AddressAndPathRules)
{
    const PruefCase cases[] = {
        {{"192", "168", " 2", "15"}, "c:\\domv2011", VerbindungsPruefung::Ok, -1,
         "192.168.2.15:c:\\domv2011\\daten\\domvira2011.fdb"},
        {{"10", "0", "0", "1"}, "D:\\Programme\\Domv\\", VerbindungsPruefung::Ok, -1,
         "10.0.0.1:D:\\Programme\\Domv\\daten\\domvira2011.fdb"},
        {{"10", "0", "0", "1"}, "/srv/domv2011", VerbindungsPruefung::Ok, -1, "10.0.0.1:/srv/domv2011/daten/domvira2011.fdb"},
        {{"192", "168", "   ", "15"}, "c:\\x", VerbindungsPruefung::IpFehlt, 2, {}},
        {{"", "168", "2", "15"}, "c:\\x", VerbindungsPruefung::IpFehlt, 0, {}},
        {{"1", "2", "3", "4"}, "  ", VerbindungsPruefung::PfadFehlt, -1, {}},
        {{"1", "2", "3", "4"}, "\\\\server\\share", VerbindungsPruefung::PfadForm, -1, {}},
        {{"1", "2", "3", "4"}, "domv2011", VerbindungsPruefung::PfadForm, -1, {}},
        {{"1", "2", "3", "4"}, "//server/share", VerbindungsPruefung::PfadForm, -1, {}},
    };
    for (const PruefCase& c : cases) {
        const VerbindungsPruefung r = verbindungsdatenPruefen(c.ip, c.pfad);
        EXPECT_EQ(r.ergebnis, c.ergebnis) << c.pfad.toStdString();
        EXPECT_EQ(r.fehlendesFeld, c.feld) << c.pfad.toStdString();
        EXPECT_EQ(r.datenbankPfad, c.datenbank) << c.pfad.toStdString();
        if (c.ergebnis == VerbindungsPruefung::Ok) {
            EXPECT_TRUE(r.gbakDateiName.endsWith("domvira2011.fdg"));
        }
    }
}

TEST(DatenbankOrt, LocalFileThenConnectionFileThenUnknown)
{
    QTemporaryDir dir;
    const QString daten = dir.path() + "/daten/";
    const QString file = dir.path() + "/WHPFAD2011.INI";
    DatabaseSettings s;
    EXPECT_EQ(datenbankOrtBestimmen(daten, file, s).quelle, DatenbankOrt::Unbekannt);

    NetzDaten n;
    n.datenbankName = "1.2.3.4:C:\\d\\daten\\domvira2011.fdb";
    n.gbakName = "1.2.3.4:C:\\d\\daten\\domvira2011.fdg";
    n.write(file);
    DatenbankOrt o = datenbankOrtBestimmen(daten, file, s);
    EXPECT_EQ(o.quelle, DatenbankOrt::Verbindungsdatei);
    EXPECT_EQ(o.datenbankPfad, n.datenbankName);

    lokaleDatenbankenAnlegen(daten, s);
    EXPECT_TRUE(QFile::exists(daten + "berichte.fdb"));
    o = datenbankOrtBestimmen(daten, file, s);
    EXPECT_EQ(o.quelle, DatenbankOrt::Lokal);
    EXPECT_EQ(o.datenbankPfad, daten + "domvira2011.fdb");
    EXPECT_EQ(o.gbakDateiName, daten + "domvira2011.fdg");
    s.localServer = true;
    EXPECT_EQ(datenbankOrtBestimmen(daten, file, s).datenbankPfad, "127.0.0.1:" + daten + "domvira2011.fdb");
    EXPECT_EQ(datenbankOrtBestimmen(daten, file, s).gbakDateiName, daten + "domvira2011.fdg");

    TMain_DM dm;
    s.localServer = false;
    EXPECT_EQ(connectDatabase(dm, o.datenbankPfad, s), 1);
    EXPECT_TRUE(dm.berichte().isConnected());
    EXPECT_EQ(dm.AttachmentCount(), 1);
    // the shipped layouts reach a new report database
    EXPECT_GT(dm.reportDatabase.scalar("SELECT COUNT(*) FROM QRREPORT WHERE NR < 1000").toInt(), 0);
}

// The shipped layouts are compared by number and date at every connect and
// written only where one is missing or older than the program's. A database found
// complete is remembered on the workstation (the layouts are not read again for
// it); a layout deleted or dated back in it is still written again.
TEST(ConnectDatabase, ShippedLayoutsAreWrittenOnlyWhereMissingOrOlder)
{
    QFile::remove(schema::fullCheckFile());
    auto gemerkt = [] { return IniFile(schema::fullCheckFile()).keys(QStringLiteral("Berichte")).size(); };
    QTemporaryDir dir;
    const QString daten = dir.path() + "/daten/";
    DatabaseSettings s;
    lokaleDatenbankenAnlegen(daten, s);
    TMain_DM dm;
    ASSERT_EQ(connectDatabase(dm, daten + "domvira2011.fdb", s), 1);
    Database& rep = dm.berichte();
    const int anzahl = rep.scalar("select count(*) from QRREPORT where NR < 1000").toInt();
    ASSERT_GT(anzahl, 1);

    const quint64 vorher = rep.writeCount();
    dm.UpgradeReportSchema();
    EXPECT_EQ(rep.writeCount(), vorher) << "up to date: nothing is written";
    EXPECT_EQ(gemerkt(), 1) << "the complete set is remembered";
    dm.UpgradeReportSchema();
    EXPECT_EQ(rep.writeCount(), vorher);
    EXPECT_EQ(gemerkt(), 1);

    const int fehlt = rep.scalar("select min(NR) from QRREPORT").toInt();
    const int aelter = rep.scalar("select max(NR) from QRREPORT where NR < 1000 and DATUM > '2000-01-01'").toInt();
    ASSERT_NE(fehlt, aelter);
    rep.execute(QStringLiteral("delete from QRREPORT where NR = %1").arg(fehlt));
    rep.execute(QStringLiteral("update QRREPORT set DATUM = '2000-01-01', NAME = 'alt' where NR = %1").arg(aelter));
    rep.commitRetaining();
    dm.UpgradeReportSchema();
    EXPECT_EQ(rep.scalar("select count(*) from QRREPORT where NR < 1000").toInt(), anzahl);
    EXPECT_NE(rep.scalar(QStringLiteral("select NAME from QRREPORT where NR = %1").arg(aelter)).toString(), QStringLiteral("alt"));
    // the repaired set has the numbers and dates it had before: known, nothing written
    const quint64 repariert = rep.writeCount();
    dm.UpgradeReportSchema();
    EXPECT_EQ(rep.writeCount(), repariert);
    EXPECT_EQ(gemerkt(), 1);
}

// The main database opened ahead while the window is built is taken over only
// for the path and account the connect asks for; any other is dropped and the
// connect opens its own. Either way the connection reads the database asked for,
// the upgrade's questions asked ahead serve the one upgrade that follows, and the
// report database is attached beside the database asked for when first used.
TEST(ConnectDatabase, ConnectionsOpenedAheadAreTakenOverOnlyForTheirPath)
{
    QTemporaryDir dir;
    DatabaseSettings s;
    const QString a = dir.path() + "/a/", b = dir.path() + "/b/";
    lokaleDatenbankenAnlegen(a, s);
    lokaleDatenbankenAnlegen(b, s);
    {
        Database db;
        db.open(b + kHauptDatenbank);
        db.execute("update STATUS set MAHNTAGE1 = 77 where NR = 1");
        db.commit();
    }
    struct Fall {
        const char* was;
        QString vorab;
        QString ziel;
    };
    const Fall faelle[] = {
        {"the same path", a, a},
        {"another path", a, b},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ConnectOptions o;
        o.user = s.user;
        hauptVorabOeffnen(f.vorab + kHauptDatenbank, o);
        TMain_DM dm;
        ASSERT_EQ(connectDatabase(dm, f.ziel + kHauptDatenbank, s), 1);
        EXPECT_EQ(dm.mainDatabase.path(), f.ziel + kHauptDatenbank);
        EXPECT_FALSE(dm.reportDatabase.isConnected());
        EXPECT_EQ(dm.mainDatabase.scalar("select MAHNTAGE1 from STATUS where NR = 1").toInt() == 77, f.ziel == b);
        EXPECT_GT(dm.berichte().scalar("select count(*) from QRREPORT").toInt(), 0);
        EXPECT_EQ(dm.reportDatabase.path(), f.ziel + kBerichteDatenbank);
        EXPECT_FALSE(dm.UpgradeFragenVorab.has_value());
    }
    vorabVerwerfen();
}

// A report database in use (the report chooser holds it) moves along when the
// program connects to another database; one not yet used stays unattached.
TEST(ConnectDatabase, AReportDatabaseInUseMovesToTheNextDatabase)
{
    QTemporaryDir dir;
    DatabaseSettings s;
    const QString a = dir.path() + "/a/", b = dir.path() + "/b/";
    lokaleDatenbankenAnlegen(a, s);
    lokaleDatenbankenAnlegen(b, s);
    TMain_DM dm;
    ASSERT_EQ(connectDatabase(dm, a + kHauptDatenbank, s), 1);
    ASSERT_TRUE(dm.berichte().isConnected());
    dm.mainDatabase.close();
    ASSERT_EQ(connectDatabase(dm, b + kHauptDatenbank, s), 1);
    EXPECT_TRUE(dm.reportDatabase.isConnected());
    EXPECT_EQ(dm.reportDatabase.path(), b + kBerichteDatenbank);
    dm.reportDatabase.close();
    dm.mainDatabase.close();
    ASSERT_EQ(connectDatabase(dm, a + kHauptDatenbank, s), 1);
    EXPECT_FALSE(dm.reportDatabase.isConnected());
    EXPECT_EQ(dm.berichte().path(), a + kBerichteDatenbank);
}

// The reason is German; the engine's own text goes to the log only.
TEST(ConnectDatabase, FailureNamesPathAndClientText)
{
    QTemporaryDir dir;
    TMain_DM dm;
    test::MessageRecorder rec;
    const QString path = dir.path() + "/daten/domvira2011.fdb";
    EXPECT_EQ(connectDatabase(dm, path, DatabaseSettings{}), 0);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.startsWith("Verbindung zur Datenbank " + path + " nicht möglich.\r\r"));
    EXPECT_TRUE(rec.messages[0].text.endsWith("Die Datenbankdatei ist nicht vorhanden.")) << rec.messages[0].text.toStdString();
    EXPECT_FALSE(rec.messages[0].text.contains("No such file")) << rec.messages[0].text.toStdString();
    EXPECT_EQ(rec.messages[0].kind, MsgKind::Warning);
    EXPECT_FALSE(dm.mainDatabase.isConnected());
}

// A report database of this PC that is missing, empty or no database is built
// again with the shipped layouts when it is first used (a defective file is kept
// beside it); one that fails for another reason is reported under its own name,
// and the program goes on with its main database.
TEST(ConnectDatabase, UnusableReportDatabaseIsRebuiltOrReportedUnderItsName)
{
    struct Fall {
        const char* name;
        std::function<void(const QString&)> anlegen;
        bool neu;
        bool beiseite;
    };
    const Fall faelle[] = {
        {"fehlt", [](const QString&) {}, true, false},
        {"leer", [](const QString& f) { QFile(f).open(QIODevice::WriteOnly); }, true, true},
        {"keine Datenbank",
         [](const QString& f) {
             QFile d(f);
             d.open(QIODevice::WriteOnly);
             d.write(QByteArray(20000, 'x'));
         },
         true, true},
        {"Ordner", [](const QString& f) { QDir().mkpath(f); }, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QTemporaryDir dir;
        const QString path = test::copyTemplate(dir.path());
        const QString berichte = dir.path() + "/berichte.fdb";
        fall.anlegen(berichte);
        TMain_DM dm;
        test::MessageRecorder rec;
        EXPECT_EQ(connectDatabase(dm, path, DatabaseSettings{}), 1);
        EXPECT_TRUE(dm.mainDatabase.isConnected());
        EXPECT_TRUE(rec.messages.empty());
        EXPECT_EQ(dm.berichte().isConnected(), fall.neu);
        if (fall.neu)
            EXPECT_GT(dm.reportDatabase.scalar("SELECT COUNT(*) FROM QRREPORT WHERE NR < 1000").toInt(), 0);
        else
            EXPECT_TRUE(rec.contains("Verbindung zur Datenbank " + berichte + " nicht möglich")) << rec.texts().join("|").toStdString();
        EXPECT_EQ(QFileInfo::exists(berichte + ".defekt"), fall.beiseite);
        EXPECT_EQ(rec.contains(berichte + ".defekt"), fall.beiseite);
        EXPECT_EQ(rec.contains("Die Berichtsdatenbank " + berichte + " fehlte und wurde neu angelegt."), fall.neu && !fall.beiseite);
        EXPECT_FALSE(QFileInfo::exists(berichte + ".neu"));
    }
}

// A report database cut to half or with random bytes inside is found at its
// first use, read by the check in a process of its own: it is kept as
// ….defekt, unwritten, and built anew. The message says why in German, the
// shipped layouts are there, the firm's own come back from the newest report
// backup that holds them, and a print of one works.
TEST(ConnectDatabase, ADamagedReportDatabaseIsRebuiltWithTheFirmsLayoutsOfTheBackup)
{
    QTemporaryDir dir;
    const QString daten = dir.path() + "/daten/";
    DatabaseSettings s;
    lokaleDatenbankenAnlegen(daten, s);
    const QString berichte = daten + kBerichteDatenbank;
    int eigene = 0;
    {
        Database rep;
        rep.open(berichte);
        eigene = report::ReportStore(rep).createCopy(101, "TAuftragsListe", QStringLiteral("Eigene Auftragsliste"));
        rep.commit();
    }
    const QString sicherungen = dir.path() + "/sicherungen";
    QDir().mkpath(sicherungen);
    const QString fdg = dir.path() + "/berichte.fdg";
    ASSERT_TRUE(Gbak(QStandardPaths::findExecutable("gbak"), {}).sichern(berichte, fdg).ok());
    ASSERT_TRUE(SicherungsArchiv::schreiben(sicherungen + "/BerichteDOMVIRAvom26-12-01_Zeit_0900.001", {{fdg, "berichte.fdg"}}).ok());
    IniFile domv((UserDatenPfad.isEmpty() ? AppPaths::userDatenPfad() : UserDatenPfad) + "DOMV.INI");
    domv.writeString("BACKUP", "BNACH", sicherungen);
    QByteArray gesund;
    {
        QFile f(berichte);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        gesund = f.readAll();
    }
    struct Fall {
        const char* name;
        std::function<void(QFile&)> beschaedigen;
    };
    const Fall faelle[] = {
        {"cut to half", [&](QFile& f) { f.resize(gesund.size() / 2 / 8192 * 8192); }},
        {"512 KB of random bytes inside",
         [&](QFile& f) {
             f.seek(qint64(gesund.size() * 0.4) / 8192 * 8192);
             f.write(test::zufallsBytes(512 * 1024, 4));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(berichte + ".defekt");
        QByteArray beschaedigt;
        {
            QFile f(berichte);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(gesund);
            fall.beschaedigen(f);
            f.close();
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            beschaedigt = f.readAll();
        }
        TMain_DM dm;
        test::MessageRecorder rec;
        ASSERT_EQ(connectDatabase(dm, daten + kHauptDatenbank, s), 1);
        ASSERT_TRUE(dm.berichte().isConnected()) << rec.texts().join("|").toStdString();
        ASSERT_EQ(rec.messages.size(), 1u) << rec.texts().join("|").toStdString();
        const QString text = rec.messages[0].text;
        EXPECT_TRUE(text.startsWith("Die Berichtsdatenbank " + berichte + " war beschädigt und wurde neu angelegt.\r\rDie ")) << text.toStdString();
        EXPECT_TRUE(text.contains("Ihre eigenen Berichte (1) wurden aus der Berichtssicherung " + sicherungen
                                  + "/BerichteDOMVIRAvom26-12-01_Zeit_0900.001 vom "))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Die beschädigte Datei wurde als " + berichte + ".defekt aufbewahrt.")) << text.toStdString();
        for (const char* englisch : {"I/O error", "corrupt", "page type", "operation"})
            EXPECT_FALSE(text.contains(QString::fromLatin1(englisch))) << text.toStdString();
        QFile defekt(berichte + ".defekt");
        ASSERT_TRUE(defekt.open(QIODevice::ReadOnly));
        EXPECT_TRUE(defekt.readAll() == beschaedigt) << "the damaged file was written";

        Database& rep = dm.reportDatabase;
        EXPECT_GT(rep.scalar("select count(*) from QRREPORT where NR < 1000").toInt(), 1);
        report::ReportStore store(rep);
        ASSERT_TRUE(store.entry(eigene).has_value());
        EXPECT_EQ(store.entry(eigene)->name, QStringLiteral("Eigene Auftragsliste"));
        EXPECT_GT(dm.ExecScalar(), eigene) << "a new layout gets a number after the ones taken over";
        report::ReportRows rows = test::transferOrders();
        const report::ReportDocument doc = report::prepareReport(
            store.layoutText(eigene), [&](report::Report& r) { r.setDataSource(QStringLiteral("AUFTRAG"), &rows); }, {}, {});
        EXPECT_GT(doc.pageCount(), 0);
        EXPECT_TRUE(doc.writePdf(test::outputDir() + "/BerichteNeuAufgebaut.pdf"));
    }
    domv.deleteKey("BACKUP", "BNACH");
}

TEST(IniFile, WindowsRules)
{
    QTemporaryDir dir;
    const QString name = dir.path() + "/DOMV.INI";
    {
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write("[Netz]\r\nIP1 = 192 \r\nPfad=\"C:\\x\"\r\nListe/Spalte=M\xfcller\r\nIP1=doppelt\r\n");
    }
    IniFile ini(name);
    EXPECT_EQ(ini.readString("NETZ", "ip1"), "192");
    EXPECT_EQ(ini.readString("netz", "PFAD"), "C:\\x");
    EXPECT_EQ(ini.readString("Netz", "liste/spalte"), QStringLiteral("Müller"));
    EXPECT_EQ(ini.readInteger("Netz", "IP1", 7), 192);
    EXPECT_EQ(ini.readInteger("Netz", "Pfad", 7), 7);
    ini.writeString("netz", "LISTE/SPALTE", QStringLiteral("Straße"));
    ini.writeBool("Neu", "An", true);
    IniFile other(name);
    EXPECT_EQ(other.readString("Netz", "Liste/Spalte"), QStringLiteral("Straße"));
    EXPECT_TRUE(other.readBool("neu", "an"));
    EXPECT_EQ(other.sections(), (QStringList{"Netz", "Neu"}));
    other.eraseSection("NEU");
    EXPECT_FALSE(ini.sectionExists("Neu"));
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    EXPECT_TRUE(f.readAll().contains("Stra\xdf" "e")); // WIN1252 on disk
}

}
