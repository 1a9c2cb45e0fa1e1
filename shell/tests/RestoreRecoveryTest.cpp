// The real program, started offscreen and driven by the test hook's script:
// killed at every crash point of a restore, started on a damaged database, and
// ended on every path of the start. Afterwards it must start on a usable
// database (never an empty or new one), and every run must end.
#include "core/DatabaseLocation.h"
#include "core/Gbak.h"
#include "core/IniFile.h"
#include "core/SicherungsArchiv.h"
#include "core/db/Database.h"
#include "core/testing/TestSupport.h"
#include "shell/tests/Programmlauf.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace domv {
namespace {

const QByteArray kErsterStart = test::ersterStartSkript(true);
const QByteArray kAnmelden = "LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n";
const QByteArray kWiederherstellen = "LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                                     "Main: trigger Wiederherstellung1Click\n"
                                     "SonstigesForm: click ButtonAuswahl; click RestoreBitBtn\n";



void ordnerKopieren(const QString& von, const QString& nach)
{
    QDirIterator it(von, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        const QString ziel = nach + u'/' + QDir(von).relativeFilePath(datei);
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        ASSERT_TRUE(QFile::copy(datei, ziel)) << ziel.toStdString();
    }
}

// The program's folders of one installation (program folder "home", per-user
// folder "user") and its runs.
struct Installation {
    QString ordner;
    int laeufe = 0;
    QList<std::pair<QString, QString>> umgebung = {}; // set for every run

    QString home() const { return ordner + QStringLiteral("/home"); }
    QString user() const { return ordner + QStringLiteral("/user"); }
    QString daten() const { return home() + QStringLiteral("/daten/"); }
    QString datenbank() const { return daten() + kHauptDatenbank; }

    // Starts the program with a script; abbruch: the crash point to be killed at.
    std::unique_ptr<QProcess> starten(const QByteArray& skript, QString* log, int abbruch = 0, const QString& punkte = {})
    {
        QDir().mkpath(user());
        const int n = ++laeufe;
        const QString s = ordner + QStringLiteral("/skript%1").arg(n);
        *log = ordner + QStringLiteral("/log%1").arg(n);
        EXPECT_TRUE(test::dateiSchreiben(s, skript));
        QProcessEnvironment env = test::testumgebung(home(), user(), s, *log);
        // An engine killed on purpose must not leave a lock folder that others share.
        for (const char* name : {"FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP", "DOMVIRA_TEST_ABBRUCH", "DOMVIRA_TEST_ABBRUCH_PROTOKOLL"})
            env.remove(QString::fromLatin1(name));
        if (abbruch > 0)
            env.insert(QStringLiteral("DOMVIRA_TEST_ABBRUCH"), QString::number(abbruch));
        if (!punkte.isEmpty())
            env.insert(QStringLiteral("DOMVIRA_TEST_ABBRUCH_PROTOKOLL"), punkte);
        for (const auto& [name, wert] : umgebung)
            env.insert(name, wert);
        auto p = test::programmStarten(QStringLiteral(DOMVIRA_EXE), env);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    struct Ergebnis {
        bool beendet = false;
        bool abgestuerzt = false;
        int exitCode = -1;
        QStringList log;
    };

    // Runs the program to its end.
    Ergebnis laufen(const QByteArray& skript, int abbruch = 0, const QString& punkte = {})
    {
        QString logDatei;
        auto p = starten(skript, &logDatei, abbruch, punkte);
        Ergebnis e;
        e.beendet = p->waitForFinished(90000);
        if (!e.beendet) {
            p->kill();
            p->waitForFinished();
        }
        e.abgestuerzt = p->exitStatus() == QProcess::CrashExit;
        e.exitCode = e.abgestuerzt ? -1 : p->exitCode();
        e.log = test::dateiZeilen(logDatei);
        return e;
    }
};

void hausAnlegen(Database& db, int onr, const QString& obez)
{
    QString cols, vals;
    for (int i = 1; i <= 99; ++i) {
        cols += QStringLiteral(", GA%1").arg(i);
        vals += QStringLiteral(", 0");
    }
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR%1) values (:ONR, :OBEZ, 1%2)").arg(cols, vals),
               {{QStringLiteral("ONR"), onr}, {QStringLiteral("OBEZ"), obez}});
}

int haeuser(Database& db, int onr)
{
    return db.scalar(QStringLiteral("select count(*) from OBJEKTE where ONR=:O"), {{QStringLiteral("O"), onr}}).toInt();
}

// An installation after its first start, holding house 8; its backup archive
// (with house 7 and without house 8) is the current row of the backup history.
class Wiederherstellung : public ::testing::Test {
protected:
    static inline QTemporaryDir* s_dir = nullptr;
    static inline Installation* s_vorlage = nullptr;
    static inline QString s_archiv;

    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_vorlage = new Installation{s_dir->filePath(QStringLiteral("vorlage"))};
        const Installation::Ergebnis e = s_vorlage->laufen(kErsterStart);
        ASSERT_EQ(e.exitCode, 0) << e.log.join(u'\n').toStdString();
        Database db;
        db.open(s_vorlage->datenbank());
        hausAnlegen(db, 7, QStringLiteral("Parkblick"));
        db.commit();
        db.close();
        const QString fdg = s_dir->filePath(QStringLiteral("domvira2011.fdg"));
        ASSERT_TRUE(Gbak(QStandardPaths::findExecutable(QStringLiteral("gbak")), {}).sichern(s_vorlage->datenbank(), fdg).ok());
        s_archiv = s_dir->filePath(QStringLiteral("DOMVIRA2011vom26-12-01_Zeit_0900.001"));
        ASSERT_TRUE(SicherungsArchiv::schreiben(s_archiv, {{fdg, kGbakDatei}}).ok());
        db.open(s_vorlage->datenbank());
        db.execute(QStringLiteral("delete from OBJEKTE where ONR=7"));
        hausAnlegen(db, 8, QStringLiteral("Neubau"));
        db.execute(QStringLiteral("insert into ZOZE_HISTORY (DATUM_ZEIT, PFAD, DATEN, BEMERKUNG) values (:D, :P, 0, 'Test')"),
                   {{QStringLiteral("D"), QDateTime(QDate(2026, 12, 1), QTime(9, 0))}, {QStringLiteral("P"), s_archiv}});
        db.commit();
    }
    static void TearDownTestSuite()
    {
        delete s_vorlage;
        delete s_dir;
        s_vorlage = nullptr;
        s_dir = nullptr;
    }

    // A copy of the installation in a folder of its own.
    static Installation kopie(const QString& name)
    {
        Installation i{s_dir->filePath(name), s_vorlage->laeufe};
        ordnerKopieren(s_vorlage->home(), i.home());
        ordnerKopieren(s_vorlage->user(), i.user());
        return i;
    }
};

// A restore killed before gbak, while gbak writes, after it, before the rename
// and after it: the next start logs in on a usable database that holds either
// the old data (house 8) or the restored (house 7), never an empty or new one;
// the half-made file beside the database is gone, the safety copy is there.
TEST_F(Wiederherstellung, KilledAtEachPointTheNextStartHasTheOldOrTheRestoredData)
{
    Installation ref = kopie(QStringLiteral("ref"));
    const QString punkteDatei = ref.ordner + QStringLiteral("/punkte");
    const Installation::Ergebnis r = ref.laufen(kWiederherstellen, 0, punkteDatei);
    ASSERT_EQ(r.exitCode, 0) << r.log.join(u'\n').toStdString();
    ASSERT_TRUE(test::logEnthaelt(r.log, QStringLiteral("wurde erfolgreich durchgeführt"))) << r.log.join(u'\n').toStdString();
    // The restored file is its owner's alone at once, not only after the next start.
    const auto nurEigentuemer = [](const QString& datei) {
        return (QFileInfo(datei).permissions()
                & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser))
            == QFileDevice::Permissions();
    };
    EXPECT_TRUE(nurEigentuemer(ref.datenbank()));
    {
        Database db;
        db.open(ref.datenbank());
        EXPECT_EQ(haeuser(db, 7), 1);
        EXPECT_EQ(haeuser(db, 8), 0);
    }
    const QStringList punkte = test::dateiZeilen(punkteDatei);
    struct Fall {
        const char* punkt;
        bool neueDatei; // the new file beside the database was begun when the program died
        bool wiederhergestellt;
    };
    const Fall faelle[] = {{"Wiederherstellung vor gbak", false, false},
                           {"Wiederherstellung gbak läuft", true, false},
                           {"Wiederherstellung gbak fertig", true, false},
                           {"Wiederherstellung vor Umbenennen", true, false},
                           {"Wiederherstellung umbenannt", false, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.punkt);
        const int k = int(punkte.indexOf(QString::fromUtf8(f.punkt))) + 1;
        ASSERT_GT(k, 0) << punkte.join(u'|').toStdString();
        Installation i = kopie(QStringLiteral("k%1").arg(k));
        const Installation::Ergebnis a = i.laufen(kWiederherstellen, k);
        EXPECT_TRUE(a.abgestuerzt) << a.log.join(u'\n').toStdString();
        const QString neu = i.daten() + QStringLiteral("domvira2011_restore.fdb");
        EXPECT_EQ(QFileInfo::exists(neu), f.neueDatei);
        if (f.wiederhergestellt)
            EXPECT_TRUE(nurEigentuemer(i.datenbank()));
        const Installation::Ergebnis n = i.laufen(kAnmelden);
        EXPECT_EQ(n.exitCode, 0) << n.log.join(u'\n').toStdString();
        EXPECT_TRUE(test::logEnthaelt(n.log, QStringLiteral("ANGEMELDET"))) << n.log.join(u'\n').toStdString();
        EXPECT_FALSE(n.log.contains(QStringLiteral("SHOW OberflaecheNeuAltForm")));
        EXPECT_FALSE(QFileInfo::exists(neu));
        EXPECT_TRUE(QFileInfo::exists(i.user() + QStringLiteral("/domvira2011.fdbvor_restore")));
        Database db;
        db.open(i.datenbank());
        EXPECT_EQ(haeuser(db, 7), f.wiederhergestellt ? 1 : 0);
        EXPECT_EQ(haeuser(db, 8), f.wiederhergestellt ? 0 : 1);
        EXPECT_GT(db.scalar(QStringLiteral("select count(*) from VERWALTER")).toInt(), 0);
    }
}

// A database file without its base tables (a copy or restore cut off) is never
// taken for a new one: one message names the file and the reason and offers the
// newest safety copy; declined, the start ends without a first-start dialog and
// the file is unchanged; accepted, the copy takes its place and the log-in follows.
TEST_F(Wiederherstellung, ADatabaseWithoutBaseTablesIsReportedAndTheSafetyCopyOffered)
{
    Installation i = kopie(QStringLiteral("beschaedigt"));
    ASSERT_TRUE(QFile::copy(i.datenbank(), i.user() + QStringLiteral("/domvira2011.fdbvor_restore")));
    QFile::remove(i.datenbank());
    Database::create(i.datenbank());
    const qint64 groesse = QFileInfo(i.datenbank()).size();

    const Installation::Ergebnis nein = i.laufen("msg: no\n");
    EXPECT_EQ(nein.exitCode, 1) << nein.log.join(u'\n').toStdString();
    const QString meldung = QStringLiteral("MSG Die Datenbank ") + i.datenbank()
        + QStringLiteral(" kann nicht verwendet werden.||Es fehlen Grundtabellen der Datenbank (STATUS, "
                         "VERWALTER, OBJEKTE, KONTEN, BUCHUNG).||Soll die Sicherheitskopie ");
    EXPECT_TRUE(test::logEnthaelt(nein.log, meldung)) << nein.log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(nein.log, QStringLiteral("SHOW OberflaecheNeuAltForm"))) << nein.log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(nein.log, QStringLiteral("SHOW PasswFirstDlg")));
    EXPECT_EQ(QFileInfo(i.datenbank()).size(), groesse);
    {
        Database db;
        db.open(i.datenbank());
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")).toInt(), 0);
    }

    const Installation::Ergebnis ja = i.laufen("msg: yes\n" + kAnmelden);
    EXPECT_EQ(ja.exitCode, 0) << ja.log.join(u'\n').toStdString();
    EXPECT_TRUE(test::logEnthaelt(ja.log, QStringLiteral("ANGEMELDET"))) << ja.log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(ja.log, QStringLiteral("SHOW OberflaecheNeuAltForm")));
    EXPECT_TRUE(QFileInfo::exists(i.datenbank() + QStringLiteral(".defekt")));
    Database db;
    db.open(i.datenbank());
    EXPECT_EQ(haeuser(db, 8), 1);
}

// A database file the engine cannot open at all, with neither a safety copy nor
// a backup: the message names the file and the engine's reason, the start ends,
// and the file is left as it was.
TEST_F(Wiederherstellung, AnUnreadableDatabaseWithoutACopyIsReportedAndKept)
{
    Installation i = kopie(QStringLiteral("unlesbar"));
    const QByteArray muell(300000, 'x');
    {
        QFile f(i.datenbank());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(muell);
    }
    const Installation::Ergebnis e = i.laufen("");
    EXPECT_TRUE(e.beendet);
    EXPECT_EQ(e.exitCode, 1) << e.log.join(u'\n').toStdString();
    EXPECT_TRUE(test::logEnthaelt(e.log, QStringLiteral("MSG Die Datenbank ") + i.datenbank() + QStringLiteral(" kann nicht verwendet werden.||")))
        << e.log.join(u'\n').toStdString();
    EXPECT_TRUE(test::logEnthaelt(e.log, QStringLiteral("Es wurde keine Sicherheitskopie und keine Datensicherung gefunden.")));
    EXPECT_FALSE(test::logEnthaelt(e.log, QStringLiteral("SHOW OberflaecheNeuAltForm")));
    EXPECT_FALSE(test::logEnthaelt(e.log, QStringLiteral("keine Domvira-Datenbank gefunden")));
    QFile f(i.datenbank());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), muell);
}

// Damaged database files of every kind: each is refused before the log-in with
// the one message that names the file and a German reason and offers the safety
// copy; declined, the start ends and the file is as it was (never opened for
// work, never replaced by a new firm). Accepted for a cut file and a link that
// points nowhere, the copy takes its place, owner-only at once, and the log-in follows.
TEST_F(Wiederherstellung, DamagedFilesAreRefusedWithTheMessageAndTheOffer)
{
    const auto schreiben = [](const QString& datei, qint64 pos, const QByteArray& bytes) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(pos));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    const auto kuerzen = [](double anteil) {
        return [anteil](Installation& i) {
            const qint64 groesse = QFileInfo(i.datenbank()).size();
            ASSERT_TRUE(QFile::resize(i.datenbank(), qint64(double(groesse) * anteil) / 8192 * 8192));
        };
    };
    struct Fall {
        const char* was;
        std::function<void(Installation&)> beschaedigen;
        const char* grund; // the German reason in the message
        bool annehmen;     // the offer is accepted
    };
    const Fall faelle[] = {
        {"cut to 50 %", kuerzen(0.5), "Die Datei ist kürzer als die Datenbank", true},
        {"cut to 90 %", kuerzen(0.9), "Die Datei ist kürzer als die Datenbank", false},
        {"random bytes in the middle",
         [&](Installation& i) {
             const qint64 groesse = QFileInfo(i.datenbank()).size();
             QByteArray zufall(512 * 1024, Qt::Uninitialized);
             for (char& c : zufall)
                 c = char(QRandomGenerator::global()->generate() & 0xff);
             schreiben(i.datenbank(), qint64(double(groesse) * 0.4) / 8192 * 8192, zufall);
         },
         "Die Prüfung der Datenbankseiten", false},
        // A clean close lets the next start skip the validation of every page;
        // bytes written into the file since, its time set back, still count.
        {"random bytes in the middle after a clean close, the file's time set back",
         [&](Installation& i) {
             const Installation::Ergebnis sauber = i.laufen(kAnmelden);
             ASSERT_EQ(sauber.exitCode, 0) << sauber.log.join(u'\n').toStdString();
             ASSERT_TRUE(IniFile(i.user() + QStringLiteral("/SCHEMASTAND.INI")).sectionExists(QStringLiteral("Datenbankdatei")));
             const QDateTime zeit = QFileInfo(i.datenbank()).lastModified();
             const qint64 groesse = QFileInfo(i.datenbank()).size();
             QByteArray zufall(512 * 1024, Qt::Uninitialized);
             for (char& c : zufall)
                 c = char(QRandomGenerator::global()->generate() & 0xff);
             schreiben(i.datenbank(), qint64(double(groesse) * 0.4) / 8192 * 8192, zufall);
             QFile f(i.datenbank());
             ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(zeit, QFileDevice::FileModificationTime));
         },
         "Die Prüfung der Datenbankseiten", false},
        {"a zeroed header page", [&](Installation& i) { schreiben(i.datenbank(), 0, QByteArray(8192, '\0')); },
         "Die Datei ist keine lesbare Datenbank", false},
        {"a link that points nowhere",
         [](Installation& i) {
             QFile::remove(i.datenbank());
             ASSERT_TRUE(QFile::link(i.daten() + QStringLiteral("verschoben.fdb"), i.datenbank()));
         },
         "An Stelle der Datenbankdatei steht ein Verweis auf ", true},
        {"a folder",
         [](Installation& i) {
             QFile::remove(i.datenbank());
             ASSERT_TRUE(QDir().mkpath(i.datenbank()));
         },
         "An Stelle der Datenbankdatei steht ein Ordner.", false},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Installation i = kopie(QStringLiteral("schaden%1").arg(++n));
        ASSERT_TRUE(QFile::copy(i.datenbank(), i.user() + QStringLiteral("/domvira2011.fdbvor_restore")));
        f.beschaedigen(i);
        const QFileInfo vorher(i.datenbank());
        const qint64 groesse = vorher.isFile() ? vorher.size() : -1;

        const Installation::Ergebnis nein = i.laufen("msg: no\n");
        const std::string log = nein.log.join(u'\n').toStdString();
        EXPECT_TRUE(nein.beendet) << log;
        EXPECT_EQ(nein.exitCode, 1) << log;
        const QString meldung = QStringLiteral("MSG Die Datenbank ") + i.datenbank() + QStringLiteral(" kann nicht verwendet werden.||");
        EXPECT_TRUE(test::logEnthaelt(nein.log, meldung + QString::fromUtf8(f.grund))) << log;
        EXPECT_TRUE(test::logEnthaelt(nein.log, QStringLiteral("Soll die Sicherheitskopie "))) << log;
        for (const char* nie : {"SHOW LogInDlg", "SHOW OberflaecheNeuAltForm", "SHOW PasswFirstDlg", "keine Domvira-Datenbank gefunden",
                                "SHOW NetzIniDlg", "ANGEMELDET"})
            EXPECT_FALSE(test::logEnthaelt(nein.log, QString::fromLatin1(nie))) << nie << "\n" << log;
        // the engine's own words never reach the user
        for (const char* englisch : {"File size", "crypt", "I/O error", "not a valid", "Error", "operation"})
            for (const QString& z : nein.log)
                if (z.startsWith(QStringLiteral("MSG")))
                    EXPECT_FALSE(z.contains(QString::fromLatin1(englisch))) << z.toStdString();
        // left where it was, neither replaced nor grown (the engine's check may note
        // its visit in the header page)
        const QFileInfo nachher(i.datenbank());
        EXPECT_EQ(nachher.isSymLink(), vorher.isSymLink());
        EXPECT_EQ(nachher.isDir(), vorher.isDir());
        EXPECT_EQ(nachher.isFile() ? nachher.size() : -1, groesse);
        EXPECT_FALSE(QFileInfo::exists(i.datenbank() + QStringLiteral(".defekt")));

        if (!f.annehmen)
            continue;
        const Installation::Ergebnis ja = i.laufen("msg: yes\n" + kAnmelden);
        EXPECT_EQ(ja.exitCode, 0) << ja.log.join(u'\n').toStdString();
        EXPECT_TRUE(test::logEnthaelt(ja.log, QStringLiteral("ANGEMELDET"))) << ja.log.join(u'\n').toStdString();
        EXPECT_FALSE(test::logEnthaelt(ja.log, QStringLiteral("SHOW OberflaecheNeuAltForm")));
        const QFileInfo ersetzt(i.datenbank());
        EXPECT_TRUE(ersetzt.isFile() && !ersetzt.isSymLink());
        EXPECT_EQ(ersetzt.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::Permissions());
        EXPECT_TRUE(QFileInfo(i.datenbank() + QStringLiteral(".defekt")).isSymLink() || QFileInfo::exists(i.datenbank() + QStringLiteral(".defekt")));
        Database db;
        db.open(i.datenbank());
        EXPECT_EQ(haeuser(db, 8), 1);
    }
}

// Seeded random bytes written into the firm's database at several places: the
// file is read in a process of its own before the program attaches it, so
// whatever the engine makes of the broken pages, the start ends with the
// damaged-database message and the offer of the copy, never with a crash, and
// "Nein" leaves every byte of the file as it was. A check that crashes or hangs
// on a file counts as damage alike.
TEST_F(Wiederherstellung, RandomBytesNeverEndTheProgramAndDeclinedTheFileStaysAsItWas)
{
    struct Fall {
        quint32 seed; // 0: the file is left sound
        double stelle;
        const char* pruefung; // what the check does instead (DOMVIRA_TEST_PRUEFUNG)
        const char* grund;
    };
    std::vector<Fall> faelle;
    for (quint32 seed = 2; seed <= 8; ++seed)
        faelle.push_back({seed, 0.4, nullptr, "Die "});
    faelle.push_back({2, 0.25, nullptr, "Die "});
    faelle.push_back({5, 0.7, nullptr, "Die "});
    faelle.push_back({0, 0, "absturz", "Die Prüfung der Datenbankseiten brach ab: die Datenbank-Software stürzte"});
    faelle.push_back({0, 0, "haengen", "Die Prüfung der Datenbankseiten kam nach 3 Sekunden zu keinem Ende"});
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("Saat %1 bei %2 %, Prüfung %3").arg(f.seed).arg(f.stelle * 100).arg(QString::fromLatin1(f.pruefung)).toStdString());
        Installation i = kopie(QStringLiteral("zufall%1").arg(++n));
        ASSERT_TRUE(QFile::copy(i.datenbank(), i.user() + QStringLiteral("/domvira2011.fdbvor_restore")));
        if (f.seed != 0) {
            const QByteArray zufall = test::zufallsBytes(512 * 1024, f.seed);
            QFile d(i.datenbank());
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            ASSERT_TRUE(d.seek(qint64(double(d.size()) * f.stelle) / 8192 * 8192));
            ASSERT_EQ(d.write(zufall), zufall.size());
        }
        if (f.pruefung) {
            i.umgebung = {{QStringLiteral("DOMVIRA_TEST_PRUEFUNG"), QString::fromLatin1(f.pruefung)},
                          {QStringLiteral("DOMVIRA_TEST_PRUEFUNG_FRIST"), QStringLiteral("3000")}};
        }
        const auto inhalt = [&] {
            QFile d(i.datenbank());
            return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
        };
        const QByteArray vorher = inhalt();

        const Installation::Ergebnis nein = i.laufen("msg: no\n");
        const std::string log = nein.log.join(u'\n').toStdString();
        EXPECT_TRUE(nein.beendet) << log;
        EXPECT_FALSE(nein.abgestuerzt) << log;
        EXPECT_EQ(nein.exitCode, 1) << log;
        EXPECT_TRUE(test::logEnthaelt(nein.log, QStringLiteral("MSG Die Datenbank ") + i.datenbank() + QStringLiteral(" kann nicht verwendet werden.||")
                                           + QString::fromUtf8(f.grund)))
            << log;
        EXPECT_TRUE(test::logEnthaelt(nein.log, QStringLiteral("Soll die Sicherheitskopie "))) << log;
        EXPECT_FALSE(test::logEnthaelt(nein.log, QStringLiteral("SHOW LogInDlg"))) << log;
        EXPECT_TRUE(inhalt() == vorher) << "the file was written";
        EXPECT_EQ(QDir(i.daten()).entryList(QDir::Files).join(u' '), QStringLiteral("berichte.fdb domvira2011.fdb"));
    }
}

// The start opens this PC's database ahead while it builds the window; an
// interrupted import's copy, put in the database's place by the opening
// sequence, is the database the start then works on (it finds house 9 and
// marks the taken-over copy as set up), not the file it replaced.
TEST_F(Wiederherstellung, AnInterruptedImportsCopyIsTheDatabaseTheStartWorksOn)
{
    Installation i = kopie(QStringLiteral("import"));
    const QString kopie = i.user() + u'/' + kHauptDatenbank + u'_';
    ASSERT_TRUE(QFile::copy(i.datenbank(), kopie));
    {
        Database db;
        db.open(kopie);
        hausAnlegen(db, 9, QStringLiteral("Importiert"));
        db.execute(QStringLiteral("update STATUS set \"FIRST\" = 'I' where NR = 1"));
        db.commit();
    }
    IniFile(i.user() + QStringLiteral("/IMP_STAT.INI")).writeInteger(QStringLiteral("IMPORT"), QStringLiteral("ABBRUCH"), 1);
    const Installation::Ergebnis e = i.laufen(kAnmelden);
    const std::string log = e.log.join(u'\n').toStdString();
    EXPECT_EQ(e.exitCode, 0) << log;
    EXPECT_TRUE(test::logEnthaelt(e.log, QStringLiteral("ANGEMELDET"))) << log;
    Database db;
    db.open(i.datenbank());
    EXPECT_EQ(haeuser(db, 9), 1);
    EXPECT_EQ(haeuser(db, 8), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select \"FIRST\" from STATUS where NR = 1")).toString().trimmed(), QStringLiteral("Z"));
}

// Every path of a start ends with the process: a normal close, a first start
// whose dialogs are cancelled or whose database is declined, an upgrade that
// fails, SIGTERM in a dialog of the start and in the running program.
TEST_F(Wiederherstellung, EveryStartAndClosePathEndsTheProcess)
{
    struct Fall {
        const char* was;
        bool neu; // a fresh installation without a database
        std::function<void(Installation&)> vorbereiten;
        QByteArray skript;
        const char* signalBei; // log line after which SIGTERM is sent; null: none
        int exitCode;
        const char* imLog;
    };
    const auto upgradeScheitert = [](Installation& i) {
        // A procedure the upgrade puts back cannot be made: a table has its name.
        Database db;
        db.open(i.datenbank());
        const QString name = db.scalar(QStringLiteral("select first 1 trim(p.RDB$PROCEDURE_NAME) from RDB$PROCEDURES p "
                                                      "where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 and not exists (select 1 from "
                                                      "RDB$DEPENDENCIES d where d.RDB$DEPENDED_ON_NAME = p.RDB$PROCEDURE_NAME) "
                                                      "order by 1"))
                                 .toString();
        ASSERT_FALSE(name.isEmpty());
        db.execute(QStringLiteral("drop procedure ") + name);
        db.commit();
        db.execute(QStringLiteral("create table ") + name + QStringLiteral(" (A integer)"));
        db.commit();
    };
    const auto sicherungFaellig = [](Installation& i) {
        Database db;
        db.open(i.datenbank());
        db.execute(QStringLiteral("update status set LASTBACKUP=:D where NR=1"), {{QStringLiteral("D"), QDate::currentDate().addDays(-30)}});
        db.commit();
    };
    const Fall faelle[] = {
        {"normal close", false, {}, kAnmelden, nullptr, 0, "BEENDET"},
        {"first start: database declined, network dialog cancelled", true, {}, "msg: no\nNetzIniDlg: click CancelBtn\n", nullptr,
         1, "Start von Domvira wird abgebrochen."},
        {"first start: every dialog of it cancelled", true, {}, "Main: close\n", nullptr, 0, "UNERWARTET OberflaecheNeuAltForm"},
        {"first start: SIGTERM in its first dialog", true, {}, "OberflaecheNeuAltForm:\n", "SHOW OberflaecheNeuAltForm", 1, nullptr},
        {"upgrade error, log-in cancelled", false, upgradeScheitert, "LogInDlg: click BtnAbbrechen\n", nullptr, 1,
         "Die Datenbankstruktur konnte nicht vollständig aktualisiert werden"},
        {"SIGTERM in the log-in", false, {}, "LogInDlg:\n", "SHOW LogInDlg", 1, nullptr},
        {"SIGTERM in the running program", false, {}, "LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n", "BEREIT", 0,
         "BEENDET"},
        {"SIGTERM in the backup reminder of the closing", false, sicherungFaellig,
         "LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\nWillSaveDlg:\n", "SHOW WillSaveDlg", 0, "BEENDET"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString name = QStringLiteral("ende%1").arg(++n);
        Installation i = f.neu ? Installation{s_dir->filePath(name)} : kopie(name);
        if (f.vorbereiten)
            f.vorbereiten(i);
        QString logDatei;
        auto p = i.starten(f.skript, &logDatei);
        if (f.signalBei) {
            QDeadlineTimer frist(60000);
            while (!test::dateiZeilen(logDatei).contains(QString::fromUtf8(f.signalBei)) && !frist.hasExpired()
                   && p->state() == QProcess::Running)
                QThread::msleep(50);
            ASSERT_TRUE(test::dateiZeilen(logDatei).contains(QString::fromUtf8(f.signalBei)))
                << test::dateiZeilen(logDatei).join(u'\n').toStdString();
            ::kill(pid_t(p->processId()), SIGTERM);
        }
        const bool beendet = p->waitForFinished(60000);
        if (!beendet) {
            p->kill();
            p->waitForFinished();
        }
        const QStringList log = test::dateiZeilen(logDatei);
        EXPECT_TRUE(beendet) << log.join(u'\n').toStdString();
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), f.exitCode) << log.join(u'\n').toStdString();
        if (f.imLog)
            EXPECT_TRUE(test::logEnthaelt(log, QString::fromUtf8(f.imLog))) << log.join(u'\n').toStdString();
    }
}

}
}

namespace domv {
namespace {

// The program folder of a server PC as scripts/server.sh leaves it: the databases
// in the server's folder, reached through the server on this PC.
void serverPcEinrichten(const Installation& i, const test::FirebirdServer& server, const QString& ordner)
{
    QDir().mkpath(i.home());
    IniFile ini(i.home() + QStringLiteral("/domvira.ini"));
    ini.setPrivate(true);
    ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), QStringLiteral("SYSDBA"));
    ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Passwort"), server.password());
    ini.writeBool(QStringLiteral("Datenbank"), QStringLiteral("LokalerServer"), true);
    ini.writeInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort"), server.port());
    ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("DatenbankOrdner"), ordner);
}

}

// A server PC whose database in the server's folder is damaged: the message
// names that file, "Ja" reads the newest backup through the server into a side
// file beside it, which takes the database's place (the damaged file kept there
// as ….defekt); the server PC logs in on the restored data, and so does a
// workstation of the server.
TEST(ServerPc, ADamagedDatabaseIsRestoredBesideItThroughTheServer)
{
    test::FirebirdServer server;
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    const QString ordner = server.folder() + QStringLiteral("/domvira/daten/");
    QDir().mkpath(ordner);
    const QString datenbank = ordner + kHauptDatenbank;
    const QString url = server.url(QStringLiteral("domvira/daten/") + kHauptDatenbank);
    QTemporaryDir dir;
    Installation pc{dir.filePath(QStringLiteral("serverpc"))};
    serverPcEinrichten(pc, server, ordner);

    // The first start builds the databases in the server's folder.
    const Installation::Ergebnis erst = pc.laufen("msg: yes\n" + kErsterStart);
    ASSERT_EQ(erst.exitCode, 0) << erst.log.join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(datenbank));
    EXPECT_FALSE(QFileInfo::exists(pc.datenbank()));
    // The backup holds house 7; house 8 came after it.
    {
        Database db;
        db.open(url, server.options());
        hausAnlegen(db, 7, QStringLiteral("Parkblick"));
        db.commit();
    }
    const QString sicherungen = dir.filePath(QStringLiteral("sicherungen"));
    QDir().mkpath(sicherungen);
    const QString fdg = dir.filePath(kGbakDatei);
    ASSERT_TRUE(Gbak(QStandardPaths::findExecutable(QStringLiteral("gbak")), server.options()).sichern(url, fdg).ok());
    ASSERT_TRUE(SicherungsArchiv::schreiben(sicherungen + QStringLiteral("/DOMVIRA2011vom26-12-01_Zeit_0900.001"), {{fdg, kGbakDatei}}).ok());
    IniFile(pc.user() + QStringLiteral("/DOMV.INI")).writeString(QStringLiteral("BACKUP"), QStringLiteral("NACH"), sicherungen);
    {
        Database db;
        db.open(url, server.options());
        db.execute(QStringLiteral("delete from OBJEKTE where ONR=7"));
        hausAnlegen(db, 8, QStringLiteral("Neubau"));
        db.commit();
    }
    const qint64 groesse = QFileInfo(datenbank).size();
    ASSERT_TRUE(QFile::resize(datenbank, groesse / 2 / 8192 * 8192));

    const Installation::Ergebnis ja = pc.laufen("msg: yes\n" + kAnmelden);
    const std::string log = ja.log.join(u'\n').toStdString();
    EXPECT_EQ(ja.exitCode, 0) << log;
    EXPECT_TRUE(test::logEnthaelt(ja.log, QStringLiteral("MSG Die Datenbank ") + datenbank
                                     + QStringLiteral(" kann nicht verwendet werden.||Die Datei ist kürzer als die Datenbank")))
        << log;
    EXPECT_TRUE(test::logEnthaelt(ja.log, QStringLiteral("Soll die Datensicherung "))) << log;
    EXPECT_TRUE(test::logEnthaelt(ja.log, QStringLiteral("Die Datenbank wurde aus "))) << log;
    EXPECT_TRUE(test::logEnthaelt(ja.log, QStringLiteral("ANGEMELDET"))) << log;
    EXPECT_FALSE(test::logEnthaelt(ja.log, QStringLiteral("GBAK-Fehlercode"))) << log;
    EXPECT_EQ(QFileInfo(datenbank + QStringLiteral(".defekt")).size(), groesse / 2 / 8192 * 8192);
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("domvira2011_restore.fdb")));
    {
        Database db;
        db.open(url, server.options());
        EXPECT_EQ(haeuser(db, 7), 1);
        EXPECT_EQ(haeuser(db, 8), 0);
    }

    // A workstation of the server logs in on the restored database.
    Installation platz{dir.filePath(QStringLiteral("arbeitsplatz"))};
    QDir().mkpath(platz.home());
    QDir().mkpath(platz.user());
    {
        IniFile ini(platz.home() + QStringLiteral("/domvira.ini"));
        ini.setPrivate(true);
        ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), QStringLiteral("SYSDBA"));
        ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Passwort"), server.password());
        ini.writeInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort"), server.port());
    }
    NetzDaten netz;
    netz.ip[0] = QStringLiteral("127");
    netz.ip[1] = netz.ip[2] = QStringLiteral("0");
    netz.ip[3] = QStringLiteral("1");
    netz.datenbankName = url;
    netz.gbakName = platz.user() + u'/' + kGbakDatei;
    netz.datenPfad = server.folder() + QStringLiteral("/domvira");
    netz.write(platz.user() + u'/' + kServerVerbindungsDatei);
    const Installation::Ergebnis ws = platz.laufen(kAnmelden);
    EXPECT_EQ(ws.exitCode, 0) << ws.log.join(u'\n').toStdString();
    EXPECT_TRUE(test::logEnthaelt(ws.log, QStringLiteral("ANGEMELDET"))) << ws.log.join(u'\n').toStdString();
}

}
