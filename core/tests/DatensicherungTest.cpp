#include "core/Datensicherung.h"
#include "core/DatabaseLocation.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/SicherungsArchiv.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/tests/SchemaFixture.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

using namespace domv;

namespace {

QByteArray lesen(const QString& f)
{
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void schreiben(const QString& f, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(f).absolutePath());
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(inhalt);
}

QString echtesGbak()
{
    return QStandardPaths::findExecutable(QStringLiteral("gbak"));
}

// A stand-in for gbak: records its arguments and the account it was given, then
// ends with the code given, or hands a backup run (-t) to the real tool; a
// negative code hands every run to it.
QString falschesGbak(const QString& ordner, int code, bool sicherungEcht = false)
{
    const QString pfad = ordner + QStringLiteral("/gbak");
    QByteArray s = "#!/bin/sh\n"
                   "d=$(dirname \"$0\")\n"
                   "printf '%s\\n' \"$@\" >> \"$d/gbak.args\"\n"
                   "printf '%s|%s|%s\\n' \"$ISC_USER\" \"$ISC_PASSWORD\" \"$FIREBIRD\" >> \"$d/gbak.env\"\n";
    if (sicherungEcht || code < 0)
        s += (code < 0 ? "" : "if [ \"$2\" = \"-t\" ]; then ") + ("exec " + echtesGbak().toLocal8Bit() + " \"$@\"")
            + (code < 0 ? "\n" : "; fi\n");
    s += "exit " + QByteArray::number(code) + "\n";
    schreiben(pfad, s);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

QStringList unzipListe(const QString& archiv)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archiv});
    p.waitForFinished();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

void hausAnlegen(Database& db, int onr, const QString& name)
{
    QString cols, vals;
    for (int i = 1; i <= 99; ++i) {
        cols += QStringLiteral(", GA%1").arg(i);
        vals += QStringLiteral(", 0");
    }
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR%1) values (:ONR, :OBEZ, 1%2)").arg(cols, vals),
               {{QStringLiteral("ONR"), onr}, {QStringLiteral("OBEZ"), name}});
    db.commitRetaining();
}

// The program's folders in a temporary root: the database folder with the main
// and the report database (this PC holds the database), the per-user folder
// with its settings files, a target folder and the evidence folder.
class SicherungTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString daten, user, ziel, nachweise;
    std::unique_ptr<TVars> vars;
    std::unique_ptr<TMain_DM> dm;
    test::MessageRecorder messages;
    int beendet = -1; // programmBeenden(statusNichtSpeichern): 0 or 1
    QStringList timer;

    void SetUp() override
    {
        daten = root.path() + QStringLiteral("/daten/");
        user = root.path() + QStringLiteral("/user/");
        ziel = root.path() + QStringLiteral("/ziel/");
        nachweise = root.path() + QStringLiteral("/nachweise/");
        for (const QString& d : {daten, user, ziel, nachweise, root.path() + QStringLiteral("/tmp")})
            QDir().mkpath(d);
        ASSERT_TRUE(QFile::copy(test::templateFile(), daten + kHauptDatenbank));
        QFile::setPermissions(daten + kHauptDatenbank, QFile::ReadOwner | QFile::WriteOwner);
        Database::create(daten + kBerichteDatenbank);
        schreiben(user + QStringLiteral("DOMV.INI"), "[Voreinstellungen]\r\nAPPLICATIONSTYLE_2011=16\r\n");
        schreiben(user + QStringLiteral("Kontakte.lst"), "Liste\r\n");
        schreiben(user + QStringLiteral("notiz.txt"), "nicht gesichert\r\n");

        vars = std::make_unique<TVars>();
        Vars = vars.get();
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(daten + kHauptDatenbank);
        dm->reportDatabase.open(daten + kBerichteDatenbank);
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
        db().commitRetaining();

        HauptfensterDienste& d = hauptfensterDienste();
        d.programmBeenden = [this](bool nichtSpeichern) { beendet = nichtSpeichern ? 1 : 0; };
        d.crmTimerSetzen = [this](bool ein) { timer << (ein ? QStringLiteral("an") : QStringLiteral("aus")); };
    }
    void TearDown() override
    {
        hauptfensterDienste() = HauptfensterDienste();
        dm.reset();
        Main_DM = nullptr;
        Vars = nullptr;
    }
    Database& db() { return dm->mainDatabase; }

    SicherungsUmgebung umgebung(const QString& gbak = echtesGbak())
    {
        SicherungsUmgebung u;
        u.haupt = &dm->mainDatabase;
        u.berichte = &dm->reportDatabase;
        u.datenbankPfad = daten + kHauptDatenbank;
        u.datenPfad = daten;
        u.anmeldung.password = QStringLiteral("geheim");
        u.userDatenPfad = user;
        u.nachweisPfad = nachweise;
        u.programmTitel = QStringLiteral("Domvira 2011");
        u.gbak = gbak;
        u.tempPfad = root.path() + QStringLiteral("/tmp/");
        u.serverVerbindungsDatei = user + kServerVerbindungsDatei;
        u.jetzt = [] { return QDateTime(QDate(2011, 3, 31), QTime(17, 45, 12)); };
        u.nullSchluesselEntfernen = [this] { dm->DeleteNullKeyRows(); };
        u.schemaAktualisieren = [this] {
            dm->UpgradeSchema();
            return dm->SchemaUpgradeFehler;
        };
        return u;
    }
    int historienZeilen(int art)
    {
        return db().scalar(QStringLiteral("select count(*) from ZOZE_HISTORY where DATEN=:D"), {{QStringLiteral("D"), art}}).toInt();
    }
    int haeuser(int onr)
    {
        return db().scalar(QStringLiteral("select count(*) from OBJEKTE where ONR=:O"), {{QStringLiteral("O"), onr}}).toInt();
    }
    bool verbunden() { return dm->mainDatabase.isConnected() && dm->reportDatabase.isConnected(); }
    QStringList archive() { return QDir(ziel).entryList({QStringLiteral("*")}, QDir::Files); }
};

TEST_F(SicherungTest, DataBackupWithRealGbakWritesArchiveHistoryAndIni)
{
    schreiben(user + kGbakDatei, "vorige Sicherung");
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    QStringList dateien;
    int letzteProzent = -1;
    bool rueckwaerts = false;
    SicherungsUmgebung u = umgebung();
    u.anzeige.fortschritt = [&](const QString& datei, int prozent) {
        if (dateien.isEmpty() || dateien.last() != datei)
            dateien << datei;
        rueckwaerts |= prozent < letzteProzent;
        letzteProzent = prozent;
    };

    Datensicherung s(u);
    ASSERT_EQ(s.sichern(Datensicherung::Daten, ziel, QStringLiteral("Jahresabschluß 2010")), Datensicherung::Ergebnis::Erfolgreich)
        << messages.texts().join(u'\n').toStdString();
    const QString archiv = ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001");
    EXPECT_EQ(s.archiv(), archiv);
    ASSERT_TRUE(QFileInfo::exists(archiv));
    EXPECT_EQ(archive(), QStringList{QFileInfo(archiv).fileName()}); // no temporary file left
    const QStringList liste = unzipListe(archiv);
    EXPECT_TRUE(liste.contains(QStringLiteral("domvira2011.fdg")));
    EXPECT_TRUE(liste.contains(QStringLiteral("DOMV.INI")));
    EXPECT_TRUE(liste.contains(QStringLiteral("Kontakte.lst")));
    EXPECT_FALSE(liste.contains(QStringLiteral("notiz.txt")));
    EXPECT_EQ(lesen(user + kAlteGbakDatei), "vorige Sicherung");
    EXPECT_GT(QFileInfo(user + kGbakDatei).size(), 10000);
    // The gbak file and the archive hold all firm data: the owner's alone.
    EXPECT_EQ(QFile::permissions(user + kGbakDatei) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(archiv) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(dateien.first(), QStringLiteral("domvira2011.fdg"));
    EXPECT_EQ(letzteProzent, 100);
    EXPECT_FALSE(rueckwaerts);

    ASSERT_TRUE(verbunden());
    EXPECT_EQ(timer, (QStringList{QStringLiteral("aus"), QStringLiteral("an")}));
    Query q(db(), QStringLiteral("select DATUM_ZEIT, PFAD, BEMERKUNG from ZOZE_HISTORY where DATEN=0"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime(), QDateTime(QDate(2011, 3, 31), QTime(17, 45, 12)));
    EXPECT_EQ(q.value(1).toString(), archiv);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Jahresabschluß 2010"));
    EXPECT_EQ(IniFile(user + QStringLiteral("DOMV.INI")).readString(QStringLiteral("BACKUP"), QStringLiteral("NACH")), ziel);
    EXPECT_EQ(Vars->LastBackup, QDate(2011, 3, 31));
    EXPECT_TRUE(Vars->SicherungErfolgt);
    EXPECT_EQ(db().scalar(QStringLiteral("select LASTBACKUP from STATUS where NR=1")).toDate(), QDate());
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Domvira 2011 Daten wurden erfolgreich auf ") + ziel
                                  + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745 gesichert.")));
    EXPECT_TRUE(hauptfensterDienste().crmUebersichtNeuLaden);
}

TEST_F(SicherungTest, RefusedBackupsMoveNothing)
{
    schreiben(user + kGbakDatei, "vorige Sicherung");
    const QString bin = root.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString falsch = falschesGbak(bin, 0);
    // A folder nobody may write to, also for the super user.
    QString schreibgeschuetzt = root.path() + QStringLiteral("/nur-lesen");
    QDir().mkpath(schreibgeschuetzt);
    QFile::setPermissions(schreibgeschuetzt, QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() == 0)
        schreibgeschuetzt = QStringLiteral("/proc");

    struct Fall {
        const char* name;
        QString ziel;
        bool zweiteVerbindung;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"second attachment", ziel, true,
         QStringLiteral("Es sind noch 1 Benutzer an die Domvira Datenbank angeschlossen. Datensicherung nicht möglich. Stellen Sie "
                        "sicher, dass alle Benutzer Domvira geschlossen haben und rufen Sie die Datensicherung erneut auf.")},
        {"read-only target", schreibgeschuetzt, false,
         QStringLiteral("Sie haben keine Schreibrechte auf den Zielordner:\r\r") + schreibgeschuetzt},
        {"missing target", root.path() + QStringLiteral("/fehlt"), false,
         QStringLiteral("In den Ordner ") + root.path() + QStringLiteral("/fehlt kann nicht geschrieben werden.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages.messages.clear();
        Database zweite;
        if (f.zweiteVerbindung)
            zweite.open(daten + kHauptDatenbank);
        Datensicherung s(umgebung(falsch));
        EXPECT_EQ(s.sichern(Datensicherung::Daten, f.ziel, {}), Datensicherung::Ergebnis::Abgebrochen);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(messages.messages[0].text.startsWith(f.erwartet)) << messages.messages[0].text.toStdString();
        EXPECT_TRUE(verbunden());
        EXPECT_FALSE(QFileInfo::exists(bin + QStringLiteral("/gbak.args")));
        EXPECT_EQ(lesen(user + kGbakDatei), "vorige Sicherung");
        EXPECT_FALSE(QFileInfo::exists(user + kAlteGbakDatei));
        EXPECT_TRUE(timer.isEmpty());
    }
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_EQ(historienZeilen(0), 0);
}

TEST_F(SicherungTest, FailingGbakReconnectsAndReportsWithoutPassingThePasswordOnTheCommandLine)
{
    schreiben(user + kGbakDatei, "vorige Sicherung");
    const QString bin = root.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    struct Fall {
        const char* name;
        QString gbak;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"gbak missing", bin + QStringLiteral("/gibt-es-nicht"),
         QStringLiteral("Das Datenbanksicherungsprogramm gbak konnte nicht gefunden werden. Eine Datensicherung wurde nicht "
                        "durchgeführt.")},
        {"gbak not installed", QString(), QStringLiteral("Das Datenbanksicherungsprogramm gbak konnte nicht gefunden werden.")},
        {"gbak exits 1", falschesGbak(bin, 1),
         QStringLiteral("Achtung: Die Datenbank konnte nicht gesichert werden (GBAK-Fehlercode 1). Kontaktieren Sie den technischen "
                        "Support.")},
        {"gbak writes nothing", falschesGbak(bin + QStringLiteral("/leer"), 0),
         QStringLiteral("Achtung: Die Datenbank konnte nicht gesichert werden (GBAK-Fehler).")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages.messages.clear();
        timer.clear();
        Datensicherung s(umgebung(f.gbak));
        EXPECT_EQ(s.sichern(Datensicherung::Daten, ziel, {}), Datensicherung::Ergebnis::Fehler);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(messages.messages[0].text.startsWith(f.erwartet)) << messages.messages[0].text.toStdString();
        EXPECT_TRUE(verbunden());
        EXPECT_EQ(timer, (QStringList{QStringLiteral("aus"), QStringLiteral("an")}));
        // The previous backup file stays as the old one.
        EXPECT_TRUE(QFileInfo::exists(user + kAlteGbakDatei));
    }
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_EQ(historienZeilen(0), 0);
    EXPECT_FALSE(Vars->SicherungErfolgt);

    // The account reaches the tool through its environment only.
    const QString args = QString::fromLocal8Bit(lesen(bin + QStringLiteral("/gbak.args")));
    EXPECT_EQ(args, QStringLiteral("-v\n-t\n") + daten + kHauptDatenbank + u'\n' + user + kGbakDatei + u'\n');
    EXPECT_FALSE(args.contains(QStringLiteral("geheim")));
    // ... in the environment of the embedded engine, whose configuration it shares.
    ASSERT_FALSE(qgetenv("FIREBIRD").isEmpty());
    EXPECT_EQ(lesen(bin + QStringLiteral("/gbak.env")), "SYSDBA|geheim|" + qgetenv("FIREBIRD") + "\n");
}

TEST_F(SicherungTest, ReportAndEvidenceBackupsHaveTheirNamesAndContent)
{
    schreiben(nachweise + QStringLiteral("Brief 2010.pdf"), "%PDF-1.4");
    schreiben(nachweise + QStringLiteral("Haus 7/Abrechnung.txt"), "Abrechnung");
    Datensicherung b(umgebung());
    ASSERT_EQ(b.sichern(Datensicherung::Berichte, ziel, QStringLiteral("Berichte")), Datensicherung::Ergebnis::Erfolgreich);
    EXPECT_EQ(unzipListe(ziel + QStringLiteral("BerichteDOMVIRAvom11-03-31_Zeit_1745.001")), QStringList{QStringLiteral("berichte.fdg")});
    SicherungsUmgebung spaeter = umgebung();
    spaeter.jetzt = [] { return QDateTime(QDate(2011, 4, 1), QTime(8, 5)); };
    Datensicherung n(spaeter);
    ASSERT_EQ(n.sichern(Datensicherung::Nachweise, ziel, {}), Datensicherung::Ergebnis::Erfolgreich);
    EXPECT_EQ(unzipListe(ziel + QStringLiteral("DOMVIRA2011NACHWEISEvom11-04-01_Zeit_0805.001")),
              (QStringList{QStringLiteral("Brief 2010.pdf"), QStringLiteral("Haus 7/Abrechnung.txt")}));
    EXPECT_EQ(historienZeilen(1), 1);
    EXPECT_EQ(historienZeilen(2), 1);
    const IniFile ini(user + QStringLiteral("DOMV.INI"));
    EXPECT_EQ(ini.readString(QStringLiteral("BACKUP"), QStringLiteral("BNACH")), ziel);
    EXPECT_EQ(ini.readString(QStringLiteral("BACKUP"), QStringLiteral("NNACH")), ziel);
    EXPECT_FALSE(Vars->SicherungErfolgt); // only a data backup counts for the reminder
}


TEST_F(SicherungTest, DataRestoreBringsBackADeletedHouseAndEndsTheProgram)
{
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    ASSERT_EQ(Datensicherung(umgebung()).sichern(Datensicherung::Daten, ziel, {}), Datensicherung::Ergebnis::Erfolgreich);
    const QString archiv = ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001");
    db().execute(QStringLiteral("delete from OBJEKTE where ONR=7"));
    db().commitRetaining();
    ASSERT_EQ(haeuser(7), 0);
    // Settings changed since the backup come back from the archive.
    IniFile(user + QStringLiteral("DOMV.INI")).writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("APPLICATIONSTYLE_2011"), QStringLiteral("3"));
    messages.messages.clear();
    timer.clear();

    Datensicherung s(umgebung());
    ASSERT_EQ(s.wiederherstellen(Datensicherung::Daten, archiv), Datensicherung::Ergebnis::Beenden)
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(beendet, 1); // the settings row of the restored database is not overwritten
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("domvira2011.fdbvor_restore")));
    const IniFile ini(user + QStringLiteral("DOMV.INI"));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate")), QStringLiteral("11.01.2000"));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("APPLICATIONSTYLE_2011")), QStringLiteral("16"));
    EXPECT_EQ(ini.readString(QStringLiteral("BACKUP"), QStringLiteral("NACH")), ziel);
    EXPECT_EQ(messages.messages.front().kind, MsgKind::Confirmation);
    EXPECT_TRUE(messages.contains(QStringLiteral("Wiederherstellung von DOMVIRA2011vom11-03-31_Zeit_1745 wurde erfolgreich durchgeführt.")));
    EXPECT_EQ(messages.messages.back().text,
              QStringLiteral("Ein Neustart von Domvira 2011 ist erforderlich. Domvira 2011 wird deshalb jetzt beendet. Bitte starten Sie "
                             "Domvira 2011 anschließend neu."));
    // The restored file is connected and its schema brought up to date.
    ASSERT_TRUE(db().isConnected());
    EXPECT_EQ(haeuser(7), 1);
    EXPECT_TRUE(dm->SchemaUpgradeFehler.isEmpty());
}

TEST_F(SicherungTest, RestoreRefusalsChangeNothing)
{
    // Archives made without gbak: their names and content are what is checked.
    const QString bericht = ziel + QStringLiteral("BerichteDOMVIRAvom11-03-31_Zeit_1745.001");
    schreiben(user + QStringLiteral("berichte.fdg"), "Berichte");
    ASSERT_TRUE(SicherungsArchiv::schreiben(bericht, {{user + QStringLiteral("berichte.fdg"), QStringLiteral("berichte.fdg")}}).ok());
    schreiben(nachweise + QStringLiteral("Brief.pdf"), "%PDF");
    const QString umbenannt = ziel + QStringLiteral("DOMVIRA2011vom11-04-01_Zeit_0900.001");
    ASSERT_TRUE(SicherungsArchiv::schreiben(umbenannt, SicherungsArchiv::ordnerInhalt(nachweise)).ok());
    const QString boese = ziel + QStringLiteral("DOMVIRA2011NACHWEISEvom11-04-01_Zeit_0900.001");
    ASSERT_TRUE(SicherungsArchiv::schreiben(boese, {{nachweise + QStringLiteral("Brief.pdf"), QStringLiteral("../x")}}).ok());
    const QString datenArchiv = ziel + QStringLiteral("DOMVIRA2011vom11-04-02_Zeit_0900.001");
    ASSERT_TRUE(SicherungsArchiv::schreiben(datenArchiv, {{user + QStringLiteral("berichte.fdg"), QStringLiteral("domvira2011.fdg")}}).ok());
    const QByteArray ini = lesen(user + QStringLiteral("DOMV.INI"));

    struct Fall {
        const char* name;
        int art;
        QString archiv;
        int antwort;
        bool zweiteVerbindung;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"report archive as data", Datensicherung::Daten, bericht, mrYes, false,
         QStringLiteral("BerichteDOMVIRAvom11-03-31_Zeit_1745.001 ist keine gültige Domvira 2011 Datensicherung. Wählen Sie eine "
                        "Datei vom Typ Domvira2011*.001 aus.")},
        {"renamed evidence archive as data", Datensicherung::Daten, umbenannt, mrYes, false,
         QStringLiteral("DOMVIRA2011vom11-04-01_Zeit_0900.001 enthält keine Datenbanksicherung \"domvira2011.fdg\"")},
        {"data archive as reports", Datensicherung::Berichte, datenArchiv, mrYes, false,
         QStringLiteral("DOMVIRA2011vom11-04-02_Zeit_0900.001 ist keine gültige Domvira Berichtssicherung.")},
        {"entry ../x", Datensicherung::Nachweise, boese, mrYes, false,
         QStringLiteral("DOMVIRA2011NACHWEISEvom11-04-01_Zeit_0900.001 enthält den unzulässigen Dateinamen \"../x\".")},
        {"second attachment", Datensicherung::Daten, datenArchiv, mrYes, true,
         QStringLiteral("Ein anderer Benutzer hat noch Zugriff auf die Domvira Datenbank. Wiederherstellung nicht möglich.")},
        {"user declines", Datensicherung::Daten, datenArchiv, mrNo, false,
         QStringLiteral("Warnung! Sie führen jetzt eine Wiederherstellung von Domvira 2011 Daten durch.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages.messages.clear();
        messages.answers = {f.antwort};
        Database zweite;
        if (f.zweiteVerbindung)
            zweite.open(daten + kHauptDatenbank);
        Datensicherung s(umgebung());
        EXPECT_EQ(s.wiederherstellen(f.art, f.archiv), Datensicherung::Ergebnis::Abgebrochen);
        EXPECT_TRUE(messages.messages.back().text.startsWith(f.erwartet)) << messages.messages.back().text.toStdString();
        EXPECT_TRUE(verbunden());
        EXPECT_TRUE(timer.isEmpty());
        EXPECT_EQ(beendet, -1);
    }
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("domvira2011.fdbvor_restore")));
    EXPECT_EQ(lesen(user + QStringLiteral("DOMV.INI")), ini);
}

// An archive that is no archive at all is refused before anything is done, one
// whose content fails its checksum when it is unpacked; both are named in German
// (not the archive library's words), and the database is as it was.
TEST_F(SicherungTest, BrokenArchivesAreNamedInGerman)
{
    const QString keinZip = ziel + QStringLiteral("DOMVIRA2011vom11-04-03_Zeit_0900.001");
    schreiben(keinZip, QByteArray(70000, 'x'));
    // Random bytes are stored as they are; one of them changed fails the checksum.
    schreiben(user + kGbakDatei, test::zufallsBytes(200000, 7));
    const QString pruefsumme = ziel + QStringLiteral("DOMVIRA2011vom11-04-04_Zeit_0900.001");
    ASSERT_TRUE(SicherungsArchiv::hinzufuegen(pruefsumme, {{user + kGbakDatei, kGbakDatei}}).ok());
    {
        QFile f(pruefsumme);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        const char c = f.peek(1).at(0);
        f.write(QByteArray(1, char(c ^ 0x5a)));
    }
    QFile::remove(user + kGbakDatei);
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    struct Fall {
        const char* name;
        QString archiv;
        Datensicherung::Ergebnis ergebnis;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"no archive", keinZip, Datensicherung::Ergebnis::Abgebrochen,
         QStringLiteral("DOMVIRA2011vom11-04-03_Zeit_0900.001 kann nicht gelesen werden. Eine Wiederherstellung ist nicht möglich.\r\r")
             + keinZip + QStringLiteral(": Die Datei ist kein Sicherungsarchiv")},
        {"a checksum that fails", pruefsumme, Datensicherung::Ergebnis::Beenden,
         QStringLiteral("Beim Wiederherstellen aus dem Ordner ") + ziel
             + QStringLiteral(" sind Fehler aufgetreten. Fehlercode 7.\r\rdomvira2011.fdg: Das Archiv ist beschädigt: der Inhalt einer "
                              "Datei stimmt nicht mit seiner Prüfsumme überein.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages.messages.clear();
        messages.answers = {mrYes};
        Datensicherung s(umgebung());
        EXPECT_EQ(s.wiederherstellen(Datensicherung::Daten, f.archiv), f.ergebnis);
        EXPECT_TRUE(messages.contains(f.erwartet)) << messages.texts().join(u'|').toStdString();
        for (const QString& t : messages.texts())
            for (const char* englisch : {"Not a zip", "CRC", "error", "archive"})
                EXPECT_FALSE(t.contains(QString::fromLatin1(englisch))) << t.toStdString();
        if (!dm->mainDatabase.isConnected())
            dm->mainDatabase.open(daten + kHauptDatenbank);
        EXPECT_EQ(haeuser(7), 1);
    }
}

TEST_F(SicherungTest, FailingRealRestoreReactivatesTheOriginalDatabase)
{
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    // A "backup file" that gbak cannot read.
    schreiben(root.path() + QStringLiteral("/kaputt.fdg"), QByteArray(5000, 'x'));
    const QString archiv = ziel + QStringLiteral("DOMVIRA2011vom11-04-02_Zeit_0900.001");
    ASSERT_TRUE(SicherungsArchiv::schreiben(archiv, {{root.path() + QStringLiteral("/kaputt.fdg"), QStringLiteral("domvira2011.fdg")}}).ok());

    Datensicherung s(umgebung());
    EXPECT_EQ(s.wiederherstellen(Datensicherung::Daten, archiv), Datensicherung::Ergebnis::Beenden);
    EXPECT_TRUE(messages.contains(QStringLiteral("Wiederherstellung von DOMVIRA2011vom11-04-02_Zeit_0900 konnte NICHT erfolgreich "
                                                 "durchgeführt werden [Fehlercode 1]. Die ursprüngliche Datenbank (vor der "
                                                 "Wiederherstellung) wurde wieder aktiviert.")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Ein Neustart von Domvira 2011 ist erforderlich.")));
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(IniFile(user + QStringLiteral("DOMV.INI")).valueExists(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate")));
    Database wieder;
    wieder.open(daten + kHauptDatenbank);
    EXPECT_EQ(wieder.scalar(QStringLiteral("select count(*) from OBJEKTE where ONR=7")).toInt(), 1);
}

// A backup that gbak reads back but that is no database of the program (no
// settings row) never takes the database's place: the database stays as it was,
// the new file beside it is gone, and a file left there by a crash is removed at
// the next start.
TEST_F(SicherungTest, ARestoredFileFailingItsChecksLeavesTheDatabaseUntouched)
{
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    const QString fremd = root.path() + QStringLiteral("/fremd.fdb");
    Database::create(fremd);
    const QString fdg = root.path() + QStringLiteral("/fremd.fdg");
    ASSERT_TRUE(Gbak(echtesGbak(), {}).sichern(fremd, fdg).ok());
    const QString archiv = ziel + QStringLiteral("DOMVIRA2011vom11-04-02_Zeit_0900.001");
    ASSERT_TRUE(SicherungsArchiv::schreiben(archiv, {{fdg, QStringLiteral("domvira2011.fdg")}}).ok());

    Datensicherung s(umgebung());
    EXPECT_EQ(s.wiederherstellen(Datensicherung::Daten, archiv), Datensicherung::Ergebnis::Beenden);
    EXPECT_TRUE(messages.contains(QStringLiteral("Wiederherstellung von DOMVIRA2011vom11-04-02_Zeit_0900 konnte NICHT erfolgreich "
                                                 "durchgeführt werden [Die wiederhergestellte Datenbank enthält keine "
                                                 "Programmeinstellungen (Tabelle STATUS)].")))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(Datensicherung::wiederherstellungsDatei(daten, Datensicherung::Daten)));
    ASSERT_TRUE(db().isConnected());
    EXPECT_EQ(haeuser(7), 1);
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("domvira2011.fdbvor_restore")));

    schreiben(Datensicherung::wiederherstellungsDatei(daten, Datensicherung::Daten), "halb");
    schreiben(Datensicherung::wiederherstellungsDatei(daten, Datensicherung::Berichte), "halb");
    EXPECT_EQ(Datensicherung::unfertigeDateienEntfernen(daten).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(Datensicherung::wiederherstellungsDatei(daten, Datensicherung::Daten)));
    EXPECT_TRUE(QFileInfo::exists(daten + kHauptDatenbank));
}

// What a write or an unpacking cut off by a crash left behind goes at the next
// start: the archive library's temporary archive, a document's and an export's
// temporary file, an unpacking's folder; files of the user and fresh temporary
// files (another workstation may be writing them now) stay.
TEST_F(SicherungTest, TemporaryFilesOfCutOffWritesAreRemovedAtTheNextStart)
{
    IniFile ini(user + QStringLiteral("DOMV.INI"));
    ini.writeString(QStringLiteral("BACKUP"), QStringLiteral("NACH"), ziel);
    ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("NACHWEISPFAD"), nachweise);
    const QStringList alt{ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001.Ab3xZ9"),
                          nachweise + QStringLiteral("Abrechnung 2026.pdf.q1W2e3"), user + QStringLiteral("liste.xlsx.neu-4711"),
                          user + QStringLiteral(".entpacken-Zz9Yy8"), daten + QStringLiteral("domvira2011.fdb.pruefung-Kl3mN0")};
    const QStringList bleiben{ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001"), nachweise + QStringLiteral("Abrechnung 2026.pdf"),
                              user + QStringLiteral("Kontakte.lst"), nachweise + QStringLiteral("Brief.pdf.backup"),
                              ziel + QStringLiteral("DOMVIRA2011vom11-04-01_Zeit_0900.001.Cd4Ef5")};
    for (const QString& f : alt + bleiben) {
        if (f.endsWith(QStringLiteral("Zz9Yy8"))) {
            QDir().mkpath(f + QStringLiteral("/Haus 7"));
            schreiben(f + QStringLiteral("/Haus 7/Brief.pdf"), "halb");
        } else if (!QFileInfo::exists(f)) {
            schreiben(f, "halb");
        }
    }
    const timespec zeiten[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    for (const QString& f : alt + QStringList{nachweise + QStringLiteral("Brief.pdf.backup")})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), zeiten, 0), 0);

    const QStringList entfernt = Datensicherung::unfertigeDateienEntfernen(daten, user);
    for (const QString& f : alt)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    for (const QString& f : bleiben)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_EQ(entfernt.size(), alt.size());
}

// A damaged database gets the newest copy in its place: the data backup of the
// backup folder when it is newer than the safety copy; the damaged file is kept.
TEST_F(SicherungTest, TheNewestBackupTakesTheDamagedDatabasesPlace)
{
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    EXPECT_TRUE(Datensicherung::neuesteSicherung(user).datei.isEmpty());
    schreiben(user + QStringLiteral("domvira2011.fdbvor_restore"), "alte Sicherheitskopie");
    const timespec zeiten[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(user + QStringLiteral("domvira2011.fdbvor_restore")).constData(), zeiten, 0);
    ASSERT_EQ(Datensicherung(umgebung()).sichern(Datensicherung::Daten, ziel, {}), Datensicherung::Ergebnis::Erfolgreich);
    dm->mainDatabase.close();
    dm->reportDatabase.close();
    QFile::remove(daten + kHauptDatenbank);
    Database::create(daten + kHauptDatenbank);
    {
        Database kaputt;
        kaputt.open(daten + kHauptDatenbank);
        EXPECT_EQ(Datensicherung::grundtabellenPruefen(kaputt),
                  QStringLiteral("Es fehlen Grundtabellen der Datenbank (STATUS, VERWALTER, OBJEKTE, KONTEN, BUCHUNG)."));
    }

    const Ersatzsicherung ersatz = Datensicherung::neuesteSicherung(user);
    ASSERT_TRUE(ersatz.archiv);
    EXPECT_EQ(ersatz.datei, ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001"));
    QString beiseite;
    EXPECT_EQ(Datensicherung::ersatzEinsetzen(ersatz, daten, {}, echtesGbak(), {}, &beiseite), QString());
    EXPECT_EQ(beiseite, daten + kHauptDatenbank + QStringLiteral(".defekt"));
    EXPECT_TRUE(QFileInfo::exists(beiseite));
    EXPECT_EQ(QDir(daten).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{kBerichteDatenbank, kHauptDatenbank, kHauptDatenbank + QStringLiteral(".defekt")}));
    dm->mainDatabase.open(daten + kHauptDatenbank);
    EXPECT_EQ(haeuser(7), 1);
    EXPECT_TRUE(Datensicherung::grundtabellenPruefen(db()).isEmpty());

    // The safety copy that is no database is refused; the database stays.
    dm->mainDatabase.close();
    EXPECT_FALSE(Datensicherung::ersatzEinsetzen({user + QStringLiteral("domvira2011.fdbvor_restore"), false, {}}, daten, {},
                                                 echtesGbak(), {})
                     .isEmpty());
    dm->mainDatabase.open(daten + kHauptDatenbank);
    EXPECT_EQ(haeuser(7), 1);
}

TEST_F(SicherungTest, EvidenceWithSubfoldersRoundTripsIntoAChangedEvidenceFolder)
{
    schreiben(nachweise + QStringLiteral("Brief 2010.pdf"), "%PDF-1.4 Brief");
    schreiben(nachweise + QStringLiteral("Haus 7/2010/Abrechnung.txt"), "Abrechnung");
    ASSERT_EQ(Datensicherung(umgebung()).sichern(Datensicherung::Nachweise, ziel, {}), Datensicherung::Ergebnis::Erfolgreich);
    timer.clear();

    SicherungsUmgebung u = umgebung();
    u.nachweisPfad = root.path() + QStringLiteral("/neue Nachweise");
    schreiben(u.nachweisPfad + QStringLiteral("/Brief 2010.pdf"), "wird überschrieben");
    Datensicherung s(u);
    ASSERT_EQ(s.wiederherstellen(Datensicherung::Nachweise, ziel + QStringLiteral("DOMVIRA2011NACHWEISEvom11-03-31_Zeit_1745.001")),
              Datensicherung::Ergebnis::Erfolgreich);
    EXPECT_EQ(lesen(u.nachweisPfad + QStringLiteral("/Brief 2010.pdf")), "%PDF-1.4 Brief");
    EXPECT_EQ(lesen(u.nachweisPfad + QStringLiteral("/Haus 7/2010/Abrechnung.txt")), "Abrechnung");
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Dokumente wurden erfolgreich in das Verzeichnis \"") + u.nachweisPfad
                                  + QStringLiteral("\" wiederhergestellt")));
    // The databases were never closed for documents.
    EXPECT_TRUE(verbunden());
    EXPECT_TRUE(timer.isEmpty());
    EXPECT_EQ(beendet, -1);
}

TEST_F(SicherungTest, ReorganisationKeepsEveryRowOrLeavesTheDatabaseAsItWas)
{
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    const auto zeilen = [](Database& d) {
        qint64 n = 0;
        Query t(d, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null"));
        t.exec();
        QStringList tabellen;
        while (t.next())
            tabellen << t.value(0).toString();
        for (const QString& name : std::as_const(tabellen))
            n += d.scalar(QStringLiteral("select count(*) from \"%1\"").arg(name)).toLongLong();
        return n;
    };
    const qint64 vorher = zeilen(db());
    ASSERT_GT(vorher, 10);
    schreiben(user + kGbakDatei, "vorige Sicherung");

    // A second attachment: only the refusal.
    {
        Database zweite;
        zweite.open(daten + kHauptDatenbank);
        EXPECT_EQ(Datensicherung(umgebung()).reorganisieren(), Datensicherung::Ergebnis::Abgebrochen);
        EXPECT_EQ(messages.messages.back().text,
                  QStringLiteral("Ein anderer Benutzer hat noch Zugriff auf die Domvira Datenbank. Reorganisation nicht möglich. Stellen "
                                 "Sie sicher, dass alle Benutzer Domvira geschlossen haben."));
        EXPECT_TRUE(verbunden());
        EXPECT_EQ(lesen(user + kGbakDatei), "vorige Sicherung");
        EXPECT_TRUE(timer.isEmpty());
    }

    // The run that reads the backup back fails: the database stays as it was.
    const QString bin = root.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    EXPECT_EQ(Datensicherung(umgebung(falschesGbak(bin, 3, true))).reorganisieren(), Datensicherung::Ergebnis::Fehler);
    EXPECT_TRUE(messages.messages.back().text.startsWith(QStringLiteral("Achtung: Die Datenbank konnte nicht reorganisiert werden (GBAK-Fehlercode 3).")));
    ASSERT_TRUE(verbunden());
    EXPECT_EQ(zeilen(db()), vorher);
    EXPECT_EQ(lesen(user + kAlteGbakDatei), "vorige Sicherung");
    EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("domvira2011_reorg.fdb")));
    EXPECT_EQ(beendet, -1);

    // With the real tool: every row is kept and the program ends.
    struct stat vorherStat {};
    ::stat(QFile::encodeName(daten + kHauptDatenbank).constData(), &vorherStat);
    EXPECT_EQ(Datensicherung(umgebung()).reorganisieren(), Datensicherung::Ergebnis::Beenden)
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(db().isConnected());
    EXPECT_TRUE(dm->reportDatabase.isConnected());
    struct stat nachherStat {};
    ::stat(QFile::encodeName(daten + kHauptDatenbank).constData(), &nachherStat);
    EXPECT_NE(vorherStat.st_ino, nachherStat.st_ino); // a new file took the database's place
    EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("domvira2011_reorg.fdb")));
    db().open(daten + kHauptDatenbank);
    EXPECT_EQ(zeilen(db()), vorher);
    EXPECT_EQ(haeuser(7), 1);
}

TEST_F(SicherungTest, WorkstationBacksUpThroughTheServerAndTestRestoresInTheTempFolder)
{
    test::FirebirdServer server;
    QString fehler;
    ASSERT_TRUE(server.start(&fehler)) << fehler.toStdString();
    dm->mainDatabase.close();
    dm->reportDatabase.close();
    ASSERT_TRUE(QFile::copy(test::templateFile(), server.folder() + QStringLiteral("/domvira2011.fdb")));
    QFile::setPermissions(server.folder() + QStringLiteral("/domvira2011.fdb"), QFile::ReadOwner | QFile::WriteOwner);
    Database::create(server.url(QStringLiteral("berichte.fdb")), server.options());
    dm->mainDatabase.open(server.url(QStringLiteral("domvira2011.fdb")), server.options());
    dm->reportDatabase.open(server.url(QStringLiteral("berichte.fdb")), server.options());
    hausAnlegen(db(), 7, QStringLiteral("Lindenstraße 7"));
    schreiben(user + kServerVerbindungsDatei, "[NETZ]\r\nIP1=127\r\n");

    const QString bin = root.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    SicherungsUmgebung u = umgebung(falschesGbak(bin, -1));
    u.datenbankPfad = server.url(QStringLiteral("domvira2011.fdb"));
    u.datenPfad = root.path() + QStringLiteral("/arbeitsplatz/daten"); // this PC holds no database
    u.anmeldung = server.options();

    ASSERT_EQ(Datensicherung(u).sichern(Datensicherung::Daten, ziel, {}), Datensicherung::Ergebnis::Erfolgreich)
        << messages.texts().join(u'\n').toStdString();
    db().execute(QStringLiteral("delete from OBJEKTE where ONR=7"));
    db().commitRetaining();
    ASSERT_EQ(Datensicherung(u).wiederherstellen(Datensicherung::Daten, ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001")),
              Datensicherung::Ergebnis::Beenden)
        << messages.texts().join(u'\n').toStdString();
    ASSERT_TRUE(db().isConnected());
    EXPECT_EQ(haeuser(7), 1);

    const QStringList args = QString::fromLocal8Bit(lesen(bin + QStringLiteral("/gbak.args"))).split(u'\n');
    const QString probe = u.tempPfad + QStringLiteral("DOMVIRA2011.FDBlokal_");
    ASSERT_TRUE(args.contains(probe));
    // The test restore on this PC runs before the server's database is replaced.
    EXPECT_LT(args.indexOf(probe), args.lastIndexOf(u.datenbankPfad));
    EXPECT_FALSE(QFileInfo::exists(probe));
    EXPECT_FALSE(args.contains(server.password()));
    EXPECT_TRUE(QFileInfo::exists(user + kServerVerbindungsDatei + u'_'));
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("domvira2011.fdbvor_restore")));

    // The reorganisation of a workstation also proves the backup file on this PC
    // before it replaces the server's database.
    QFile::remove(bin + QStringLiteral("/gbak.args"));
    beendet = -1;
    ASSERT_EQ(Datensicherung(u).reorganisieren(), Datensicherung::Ergebnis::Beenden) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(beendet, 1);
    const QStringList reorg = QString::fromLocal8Bit(lesen(bin + QStringLiteral("/gbak.args"))).split(u'\n');
    EXPECT_EQ(reorg.mid(0, 4), (QStringList{QStringLiteral("-v"), QStringLiteral("-t"), u.datenbankPfad, user + kGbakDatei}));
    EXPECT_LT(reorg.indexOf(probe), reorg.lastIndexOf(u.datenbankPfad));
    EXPECT_FALSE(QFileInfo::exists(probe));
    db().open(u.datenbankPfad, server.options());
    EXPECT_EQ(haeuser(7), 1);
}

// An archive made to harm: a link, a device, a second entry for one file (what
// a hard link would be in a zip), a bomb, a name with ".." or an absolute one.
// Each is refused before anything is written: the target folder stays empty and
// nothing appears outside it.
TEST(SicherungsArchivTest, HostileArchivesAreRefusedAndNothingIsUnpacked)
{
    QTemporaryDir dir;
    struct Eintrag {
        QString name;
        QByteArray inhalt;
        mode_t art = S_IFREG;
    };
    const QByteArray gut = "harmlos";
    struct Fall {
        const char* was;
        QList<Eintrag> eintraege;
        const char* grund;
    };
    const Fall faelle[] = {
        {"symbolic link", {{QStringLiteral("a.txt"), gut}, {QStringLiteral("passwd"), "/etc/passwd", S_IFLNK}}, "symbolischer Link"},
        {"hard link (second entry for one file)", {{QStringLiteral("a.txt"), gut}, {QStringLiteral("./A.TXT"), "anders"}},
         "kommt mehrfach vor"},
        {"character device", {{QStringLiteral("a.txt"), gut}, {QStringLiteral("null"), "", S_IFCHR}}, "Gerät oder Sonderdatei"},
        {"named pipe", {{QStringLiteral("a.txt"), gut}, {QStringLiteral("pipe"), "", S_IFIFO}}, "Gerät oder Sonderdatei"},
        {"bomb", {{QStringLiteral("a.txt"), gut}, {QStringLiteral("null.bin"), QByteArray(40 << 20, '\0')}}, "mehr als das 50-fache"},
        {"..", {{QStringLiteral("a.txt"), gut}, {QStringLiteral("sub/../../x.txt"), gut}}, "unzulässigen Namen"},
        {"absolute", {{QStringLiteral("a.txt"), gut}, {dir.filePath(QStringLiteral("x.txt")), gut}}, "unzulässigen Namen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString archiv = dir.filePath(QStringLiteral("boese.001"));
        QFile::remove(archiv);
        int code = 0;
        zip_t* za = zip_open(QFile::encodeName(archiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_TRUE(za);
        std::vector<QByteArray> puffer;
        for (const Eintrag& e : f.eintraege) {
            puffer.push_back(e.inhalt);
            zip_source_t* src = zip_source_buffer(za, puffer.back().constData(), zip_uint64_t(puffer.back().size()), 0);
            const zip_int64_t idx = zip_file_add(za, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(idx, 0) << zip_strerror(za);
            zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.art | 0644) << 16);
        }
        ASSERT_EQ(zip_close(za), 0);
        const QString ziel = dir.filePath(QStringLiteral("ziel"));
        QDir(ziel).removeRecursively();
        QDir().mkpath(ziel);
        const ArchivErgebnis geprueft = SicherungsArchiv::pruefen(archiv, ziel);
        EXPECT_FALSE(geprueft.ok());
        EXPECT_TRUE(geprueft.text.contains(QString::fromUtf8(f.grund))) << geprueft.text.toStdString();
        const ArchivErgebnis r = SicherungsArchiv::entpacken(archiv, ziel);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.text, geprueft.text);
        // read into memory by the same checks of the entries, a bound of its own for the bomb
        QList<std::pair<QString, QByteArray>> inhalt;
        const ArchivErgebnis gelesen = SicherungsArchiv::lesen(archiv, 1 << 20, inhalt);
        EXPECT_FALSE(gelesen.ok());
        EXPECT_TRUE(gelesen.text == geprueft.text || gelesen.text.contains(QStringLiteral("mehr als die erlaubten")))
            << gelesen.text.toStdString();
        EXPECT_TRUE(inhalt.isEmpty());
        EXPECT_TRUE(QDir(ziel).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            << QDir(ziel).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.txt"))));
    }
}

// A restore whose archive the checks refuse gets the reason and changes nothing.
TEST_F(SicherungTest, AHostileEvidenceArchiveIsRefusedWithTheReason)
{
    const QString archiv = ziel + QStringLiteral("DOMVIRA2011NACHWEISEvom11-04-01_Zeit_0900.001");
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(za);
    static const char ziel[] = "/etc/passwd";
    const zip_int64_t idx = zip_file_add(za, "Brief.pdf", zip_source_buffer(za, ziel, sizeof ziel - 1, 0), 0);
    zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    ASSERT_EQ(zip_close(za), 0);
    Datensicherung s(umgebung());
    EXPECT_EQ(s.wiederherstellen(Datensicherung::Nachweise, archiv), Datensicherung::Ergebnis::Abgebrochen);
    EXPECT_TRUE(messages.contains(QStringLiteral("DOMVIRA2011NACHWEISEvom11-04-01_Zeit_0900.001 kann nicht wiederhergestellt werden.")))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("ist eine Verknüpfung (symbolischer Link)")));
    EXPECT_TRUE(QDir(nachweise).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(beendet, -1);
}

TEST(SicherungsArchivTest, NamesProgressAndTheTemporaryFile)
{
    struct Name {
        const char* name;
        bool sicher;
    };
    for (const Name& n : {Name{"a.txt", true}, Name{"Haus 7/Brief.pdf", true}, Name{"..", false}, Name{"../x", false},
                          Name{"a/../../x", false}, Name{"/etc/passwd", false}, Name{"\\x", false}, Name{"C:/x", false},
                          Name{"a\\..\\x", false}, Name{"..a/b..", true}, Name{"", false}})
        EXPECT_EQ(SicherungsArchiv::sichererName(QString::fromUtf8(n.name)), n.sicher) << n.name;

    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.dat"));
    const QString b = dir.filePath(QStringLiteral("b.dat"));
    schreiben(a, QByteArray(300000, 'a'));
    schreiben(b, QByteArray(100000, 'b'));
    const QString archiv = dir.filePath(QStringLiteral("x.001"));
    QList<QPair<QString, int>> gemeldet;
    ASSERT_TRUE(SicherungsArchiv::schreiben(archiv, {{a, QStringLiteral("a.dat")}, {b, QStringLiteral("b.dat")}},
                                            [&](const QString& d, int p) { gemeldet.append({d, p}); })
                    .ok());
    ASSERT_FALSE(gemeldet.isEmpty());
    EXPECT_EQ(gemeldet.first(), qMakePair(QStringLiteral("a.dat"), 0));
    EXPECT_TRUE(gemeldet.contains(qMakePair(QStringLiteral("b.dat"), 75)));
    EXPECT_EQ(gemeldet.last().second, 100);
    EXPECT_LT(QFileInfo(archiv).size(), 10000); // deflated
    const QByteArray vorher = lesen(archiv);
    // read into memory, within the most it may hold
    QList<std::pair<QString, QByteArray>> inhalt;
    const QString zufall = dir.filePath(QStringLiteral("zufall.001"));
    QByteArray bytes(20000, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    schreiben(b, bytes);
    ASSERT_TRUE(SicherungsArchiv::schreiben(zufall, {{b, QStringLiteral("z/b.dat")}}).ok());
    ASSERT_TRUE(SicherungsArchiv::lesen(zufall, 20000, inhalt).ok());
    ASSERT_EQ(inhalt.size(), 1);
    EXPECT_EQ(inhalt[0].first, QStringLiteral("z/b.dat"));
    EXPECT_EQ(inhalt[0].second, bytes);
    const ArchivErgebnis zuViel = SicherungsArchiv::lesen(zufall, 19999, inhalt);
    EXPECT_EQ(zuViel.code, ZIP_ER_INCONS);
    EXPECT_TRUE(zuViel.text.contains(QStringLiteral("mehr als die erlaubten"))) << zuViel.text.toStdString();
    EXPECT_TRUE(inhalt.isEmpty());
    // a run of one letter deflates beyond what a backup may unpack to, not beyond memory
    EXPECT_TRUE(SicherungsArchiv::lesen(archiv, 400000, inhalt).ok());
    EXPECT_FALSE(SicherungsArchiv::pruefen(archiv, dir.filePath(QStringLiteral("ziel"))).ok());
    schreiben(b, QByteArray(100000, 'b'));
    QFile::remove(zufall);

    // A file that goes away while the archive is written: the earlier archive
    // of the name stays as it was, and nothing else is left behind.
    const ArchivErgebnis r = SicherungsArchiv::schreiben(archiv, {{a, QStringLiteral("a.dat")}, {b, QStringLiteral("b.dat")}},
                                                         [&](const QString& d, int) {
                                                             if (d == u"a.dat")
                                                                 QFile::remove(b);
                                                         });
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.code, ZIP_ER_OPEN);
    EXPECT_EQ(lesen(archiv), vorher);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("a.dat"), QStringLiteral("x.001")}));

    // Unpacking refuses an unsafe entry before it writes anything.
    const QString boese = dir.filePath(QStringLiteral("boese.001"));
    ASSERT_TRUE(SicherungsArchiv::schreiben(boese, {{a, QStringLiteral("gut.dat")}, {a, QStringLiteral("sub/../../x.dat")}}).ok());
    const QString ziel = dir.filePath(QStringLiteral("ziel"));
    EXPECT_EQ(SicherungsArchiv::entpacken(boese, ziel).code, ZIP_ER_INCONS);
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("/gut.dat")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.dat"))));
    // An empty folder gives an empty archive, which unpacks to nothing.
    const QString leer = dir.filePath(QStringLiteral("leer.001"));
    ASSERT_TRUE(SicherungsArchiv::schreiben(leer, {}).ok());
    QStringList namen{QStringLiteral("x")};
    EXPECT_TRUE(SicherungsArchiv::inhalt(leer, namen).ok());
    EXPECT_TRUE(namen.isEmpty());
    EXPECT_TRUE(SicherungsArchiv::entpacken(leer, ziel).ok());
}

}
