// The real program, started offscreen: as a user outside the server package's
// group, and killed at every crash point of the first database creation and of
// the schema upgrade, then started again. Every case must reach the log-in with
// a complete schema.
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/Catalogue.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/AlteDatenbanken.h"
#include "core/testing/TestSupport.h"
#include "shell/tests/Programmlauf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace domv {
namespace {

const QByteArray kErsterStart = test::ersterStartSkript(false);
// Cancels the log-in; a database whose only staff member has no password logs in
// by itself and closes.
const QByteArray kAnmeldenAbbrechen = "LogInDlg: click BtnAbbrechen\nMain: close\n";


// One run of the program in its own folder (program folder "home", per-user
// folder "user", script and log beside them).
struct Lauf {
    QString ordner;
    QByteArray skript;
    int abbruch = 0;      // crash point to be killed at; 0: none
    bool protokoll = false; // record the crash points passed
    // results
    bool abgestuerzt = false;
    int exitCode = -1;
    QStringList log = {};

    QString home() const { return ordner + QStringLiteral("/home"); }
    QString user() const { return ordner + QStringLiteral("/user"); }
    QString daten() const { return home() + QStringLiteral("/daten/"); }
    QString punkte() const { return ordner + QStringLiteral("/punkte"); }
};

std::unique_ptr<QProcess> starten(Lauf& l)
{
    QDir().mkpath(l.user());
    const QString skript = l.ordner + QStringLiteral("/skript");
    const QString log = l.ordner + QStringLiteral("/log");
    QFile::remove(log);
    QFile f(skript);
    if (f.open(QIODevice::WriteOnly))
        f.write(l.skript);
    f.close();
    QProcessEnvironment env = test::testumgebung(l.home(), l.user(), skript, log);
    // Each run is a machine of its own: an engine killed on purpose must not leave
    // a lock folder that the runs beside it share.
    for (const char* name : {"FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP"})
        env.remove(QString::fromLatin1(name));
    env.remove(QStringLiteral("DOMVIRA_TEST_ABBRUCH"));
    env.remove(QStringLiteral("DOMVIRA_TEST_ABBRUCH_PROTOKOLL"));
    if (l.abbruch > 0)
        env.insert(QStringLiteral("DOMVIRA_TEST_ABBRUCH"), QString::number(l.abbruch));
    if (l.protokoll) {
        QFile::remove(l.punkte());
        env.insert(QStringLiteral("DOMVIRA_TEST_ABBRUCH_PROTOKOLL"), l.punkte());
    }
    auto p = test::programmStarten(QStringLiteral(DOMVIRA_EXE), env);
    return p;
}

// Runs the given runs, several at a time (each on its own folders).
void alleLaufen(std::vector<Lauf*> laeufe)
{
    const int gleichzeitig = std::clamp(QThread::idealThreadCount() / 2, 2, 4);
    for (size_t i = 0; i < laeufe.size(); i += size_t(gleichzeitig)) {
        std::vector<std::pair<Lauf*, std::unique_ptr<QProcess>>> aktiv;
        for (size_t j = i; j < std::min(laeufe.size(), i + size_t(gleichzeitig)); ++j)
            aktiv.emplace_back(laeufe[j], starten(*laeufe[j]));
        for (auto& [l, p] : aktiv) {
            if (!p->waitForFinished(90000)) {
                p->kill();
                p->waitForFinished();
                ADD_FAILURE() << "the program did not end in " << l->ordner.toStdString();
            }
            l->abgestuerzt = p->exitStatus() == QProcess::CrashExit;
            l->exitCode = l->abgestuerzt ? -1 : p->exitCode();
            l->log = test::dateiZeilen(l->ordner + QStringLiteral("/log"));
        }
    }
}

// What a database consists of, names and definitions, for comparing two.
struct Schema {
    QStringList tabellen, spalten, prozeduren, trigger, generatoren;
    bool operator==(const Schema&) const = default;
};

QStringList liste(Database& db, const char* sql)
{
    QStringList out;
    Query q(db, QString::fromLatin1(sql));
    q.exec();
    while (q.next()) {
        QStringList teile;
        for (int i = 0; i < q.columnCount(); ++i)
            teile << q.value(i).toString().trimmed();
        out << teile.join(u':');
    }
    out.sort();
    return out;
}

Schema schemaVon(Database& db)
{
    Schema s;
    s.tabellen = liste(db, "select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    s.spalten = liste(db, "select rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, "
                          "f.RDB$FIELD_SCALE from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                          "rf.RDB$FIELD_SOURCE where coalesce(rf.RDB$SYSTEM_FLAG, 0) = 0");
    s.prozeduren = liste(db, "select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where "
                             "coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    s.trigger = liste(db, "select RDB$TRIGGER_NAME, RDB$TRIGGER_SOURCE from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    s.generatoren = liste(db, "select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    return s;
}

Schema schemaVon(const QString& datei)
{
    Database db;
    db.open(datei);
    Schema s = schemaVon(db);
    db.close();
    return s;
}

// The differences, for the failure message.
std::string unterschiede(const Schema& soll, const Schema& ist)
{
    std::string out;
    auto vergleich = [&](const char* was, const QStringList& a, const QStringList& b) {
        for (const QString& x : a)
            if (!b.contains(x))
                out += std::string("fehlt ") + was + ": " + x.left(120).toStdString() + "\n";
        for (const QString& x : b)
            if (!a.contains(x))
                out += std::string("zu viel ") + was + ": " + x.left(120).toStdString() + "\n";
    };
    vergleich("Tabelle", soll.tabellen, ist.tabellen);
    vergleich("Spalte", soll.spalten, ist.spalten);
    vergleich("Prozedur", soll.prozeduren, ist.prozeduren);
    vergleich("Trigger", soll.trigger, ist.trigger);
    vergleich("Generator", soll.generatoren, ist.generatoren);
    return out;
}

// Every administrator has exactly one staff member; no step is left unfinished.
void zeilenPruefen(Database& db, int verwalter)
{
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VERWALTER")).toInt(), verwalter);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from MITARBEITER")).toInt(), verwalter);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VERWALTER v where (select count(*) from VERW_MITARBEITER m "
                                       "where m.VERW_ID = v.NR) <> 1"))
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from STATUS where NR = 1")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from SEVERTRAG_STD where ONR = 0")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select CHATPORT from STATUS where NR = 1")).toInt(), 4524);
    schema::Catalogue c(db);
    for (const char* t : {"MITARBEITER", "STATUS", "OBJEKTE", "BEWOHNER", "EIGENTUEMER", "EIGADR"})
        EXPECT_FALSE(c.unfinished(QString::fromLatin1(t))) << t;
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$DESCRIPTION is not null and "
                                       "RDB$RELATION_NAME in ('STATUS', 'OBJEKTE', 'BEWOHNER', 'EIGENTUEMER', 'EIGADR')"))
                  .toInt(),
              0);
}


bool anmeldungErreicht(const QStringList& log)
{
    return log.contains(QStringLiteral("SHOW LogInDlg")) || test::logEnthaelt(log, QStringLiteral("ANGEMELDET"));
}

bool nurEigentuemer(const QString& datei)
{
    return QFileInfo::exists(datei) && !(QFile::permissions(datei) & QFileDevice::Permissions(QFlag(0x0077)));
}

} // namespace

TEST(StartRecovery, KilledDuringTheFirstCreationTheNextStartIsComplete)
{
    QTemporaryDir dir;
    // A run that passes every crash point, recording them: the reference.
    Lauf ref{dir.filePath(QStringLiteral("ref")), kErsterStart};
    ref.protokoll = true;
    alleLaufen({&ref});
    ASSERT_EQ(ref.exitCode, 0) << ref.log.join(u'\n').toStdString();
    const QStringList punkte = test::dateiZeilen(ref.punkte());
    ASSERT_GE(punkte.size(), 6) << punkte.join(u' ').toStdString();
    EXPECT_TRUE(punkte.contains(QStringLiteral("Grundschema")));
    EXPECT_EQ(punkte.last(), QStringLiteral("Hauptdatenbank fertig"));
    const Schema soll = schemaVon(ref.daten() + kHauptDatenbank);
    ASSERT_FALSE(soll.tabellen.isEmpty());

    std::vector<std::unique_ptr<Lauf>> abbrueche, neustarts;
    for (int k = 1; k <= punkte.size(); ++k) {
        const QString ordner = dir.filePath(QStringLiteral("k%1").arg(k));
        abbrueche.push_back(std::make_unique<Lauf>(Lauf{ordner, kErsterStart, k}));
        neustarts.push_back(std::make_unique<Lauf>(Lauf{ordner, kErsterStart}));
    }
    auto zeiger = [](auto& v) {
        std::vector<Lauf*> out;
        for (auto& l : v)
            out.push_back(l.get());
        return out;
    };
    alleLaufen(zeiger(abbrueche));
    alleLaufen(zeiger(neustarts));
    for (int k = 1; k <= punkte.size(); ++k) {
        SCOPED_TRACE(QStringLiteral("Abbruch bei %1 (%2)").arg(k).arg(punkte[k - 1]).toStdString());
        const Lauf& a = *abbrueche[size_t(k - 1)];
        const Lauf& n = *neustarts[size_t(k - 1)];
        EXPECT_TRUE(a.abgestuerzt) << a.log.join(u'\n').toStdString();
        ASSERT_EQ(n.exitCode, 0) << n.log.join(u'\n').toStdString();
        EXPECT_TRUE(n.log.contains(QStringLiteral("SHOW OberflaecheNeuAltForm"))) << n.log.join(u'\n').toStdString();
        EXPECT_TRUE(n.log.contains(QStringLiteral("BEREIT")));
        EXPECT_FALSE(test::logEnthaelt(n.log, QStringLiteral("nicht möglich"))) << n.log.join(u'\n').toStdString();
        const Schema ist = schemaVon(n.daten() + kHauptDatenbank);
        EXPECT_TRUE(ist == soll) << unterschiede(soll, ist);
        {
            Database db;
            db.open(n.daten() + kHauptDatenbank);
            zeilenPruefen(db, 1);
            Database rep;
            rep.open(n.daten() + kBerichteDatenbank);
            EXPECT_GT(rep.scalar(QStringLiteral("select count(*) from QRREPORT where NR < 1000")).toInt(), 0);
        }
        // nothing half-made is left beside the databases, and they are the owner's alone
        EXPECT_EQ(QDir(n.daten()).entryList(QDir::Files).join(u' '),
                  QStringLiteral("berichte.fdb domvira2011.fdb"));
        EXPECT_TRUE(nurEigentuemer(n.daten() + kHauptDatenbank));
        EXPECT_TRUE(nurEigentuemer(n.daten() + kBerichteDatenbank));
        EXPECT_TRUE(nurEigentuemer(n.home() + QStringLiteral("/domvira.ini")));
    }
}

namespace {

// Turns a complete database into one of an older program: what each upgrade
// step makes is taken away again, with administrators and a house as rows.
const QString kAltOhneCrm = test::ohneCrm() + QStringLiteral(R"(
    ALTER TABLE LIEFERAN DROP ENTRYID;
    DROP PROCEDURE SEV_SOLLSTELLUNGEN;
    DROP PROCEDURE SEV_ABRECHNUNG;
    DROP TABLE SEVMIETEN;
    DROP TABLE SEVSOLLGEST;
    DROP TABLE SEVERTRAG_STD;
    DROP TABLE SEVERTRAG;
    DROP SEQUENCE SEVMIETEN_BNR_GEN;
    DROP TABLE OBJPORTAL_TEXTE;
    ALTER TABLE STATUS DROP CPSONST1, DROP CPSONST2, DROP CHATPORT, DROP PORTALGESTARTET;
    ALTER TABLE BEWOHNER DROP CPSTATUS, DROP CPDATUMLOGIN, DROP CPDATUMZUGANG, DROP SEPA_MAN_ART;
    ALTER TABLE EIGENTUEMER DROP CPSTATUS, DROP CPDATUMLOGIN, DROP CPDATUMZUGANG;
    ALTER TABLE NACHWEIS DROP IMWEB, DROP PORTALSTATUS, DROP PC_NAME;
    ALTER TABLE TERMINE DROP IMWEB, DROP SYNC;
    ALTER TABLE NKMASTER DROP NEUVZ8, DROP IS_SOLLABR;
    DROP PROCEDURE GET_LASTSCHRIFTEN; -- reads the house's SEPA_CI
    ALTER TABLE OBJEKTE DROP SEPA_CI, DROP SEPA_MANDAT_STD;
    ALTER TABLE EIGADR DROP SEPA_MAN_ART;
    ALTER TABLE BAUSZUG940 DROP KUNDEBLZ;
    ALTER TABLE BAUSZUG940 ADD KUNDEBLZ VARCHAR(8);
    ALTER TABLE BAUSZUG940 DROP NAMEKUNDE, DROP VZWECK1;
    ALTER TABLE BAUSZUG940 ADD NAMEKUNDE VARCHAR(27), ADD VZWECK1 VARCHAR(255);
    DROP PROCEDURE GET_LAST_BUCHUNG_BNR;
    DROP PROCEDURE GET_LAST_BUCHUNG;
    UPDATE STATUS SET "FIRST" = 'Z';
    UPDATE VERWALTER SET SEPA_CI = 'DE98ZZZ09999999999', LOGINNAME = 'mus' WHERE NR = 1;
    INSERT INTO VERWALTER (NR, VERWNAME, MAILOUTLOOK, LOGINNAME, VERWMAIL, MAILSERVER, MAILPASSWORT)
        VALUES (2, 'Zweite Verwaltung', 'N', 'zv', 'zv@example.org', 'smtp.example.org', 'klartext');
)");

// The CRM of an older program: five staff links, no quick texts, no chat port.
const char* const kAltCrmOhneIdm = R"(
    SET TERM ^ ;
    CREATE OR ALTER PROCEDURE CRM_GET_UEBERBLICK_DET2 (TABLE_TYP SMALLINT, WER CHAR(1), DT_VON DATE, DT_BIS DATE)
        RETURNS (ID INTEGER, ANZ INTEGER) AS BEGIN END^
    SET TERM ; ^
    ALTER TABLE VORGANG DROP IDM6, DROP IDM7, DROP IDM8, DROP IDM9, DROP IDM10, DROP IDM11, DROP IDM12;
    ALTER TABLE AUFGABE DROP IDM6, DROP IDM7, DROP IDM8, DROP IDM9, DROP IDM10, DROP IDM11, DROP IDM12;
    ALTER TABLE ANRUF DROP IDM6, DROP IDM7, DROP IDM8, DROP IDM9, DROP IDM10, DROP IDM11, DROP IDM12;
    ALTER TABLE TERMINE_CRM DROP IDM6, DROP IDM7, DROP IDM8, DROP IDM9, DROP IDM10, DROP IDM11, DROP IDM12;
    ALTER TABLE MITARBEITER DROP QUICKTEXT;
    ALTER TABLE STATUS DROP CHATPORT;
    UPDATE STATUS SET "FIRST" = 'Z';
    INSERT INTO VERWALTER (NR, VERWNAME, MAILOUTLOOK) VALUES (2, 'Zweite Verwaltung', 'J');
    INSERT INTO MITARBEITER (ID, NAME, VORNAME, ZUGRIFF) VALUES (2, 'Zweite', ' ', 2);
    INSERT INTO VERW_MITARBEITER (VERW_ID, MITARBEITER_ID) VALUES (2, 2);
)";

} // namespace

TEST(StartRecovery, KilledDuringEachUpgradeStepTheNextStartIsComplete)
{
    QTemporaryDir dir;
    // The complete databases of this program version: the reference and the start
    // of every older one.
    const QString refDaten = dir.filePath(QStringLiteral("ref/daten/"));
    DatabaseSettings settings;
    settings.user = QStringLiteral("SYSDBA");
    lokaleDatenbankenAnlegen(refDaten, settings);
    {
        test::MessageRecorder rec;
        TMain_DM dm;
        ASSERT_EQ(connectDatabase(dm, refDaten + kHauptDatenbank, settings), 1) << rec.texts().join(u'|').toStdString();
    }
    const Schema soll = schemaVon(refDaten + kHauptDatenbank);

    struct Vorlage {
        int nr;
        const char* name;
        QString skript;
        int emailKonten; // made by the CRM set-up for the administrator without a local mail program
    };
    const Vorlage vorlagen[] = {{1, "ohne CRM", kAltOhneCrm, 1}, {2, "CRM ohne IDM6..12", QString::fromLatin1(kAltCrmOhneIdm), 0}};
    for (const Vorlage& v : vorlagen) {
        SCOPED_TRACE(v.name);
        const QString alt = dir.filePath(QStringLiteral("alt-%1.fdb").arg(v.nr));
        ASSERT_TRUE(QFile::copy(refDaten + kHauptDatenbank, alt));
        QFile::setPermissions(alt, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // A crash here is the end of a process, not of the machine: what the
            // engine handed to the system survives, so the copies need no
            // synchronous writes (the sweep runs many times faster).
            ConnectOptions ohneSync;
            ohneSync.forcedWrites = 0;
            Database db;
            db.open(alt, ohneSync);
            schema::runScript(db, v.skript);
            db.commit();
            db.close();
        }
        auto vorbereiten = [&](const Lauf& l) {
            QDir().mkpath(l.daten());
            QFile::copy(alt, l.daten() + kHauptDatenbank);
            QFile::copy(refDaten + kBerichteDatenbank, l.daten() + kBerichteDatenbank);
            QFile::setPermissions(l.daten() + kHauptDatenbank, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile::setPermissions(l.daten() + kBerichteDatenbank, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        };
        // A start that passes every crash point of the upgrade, recording them.
        Lauf zaehlen{dir.filePath(QStringLiteral("%1-zaehlen").arg(v.nr)), kAnmeldenAbbrechen};
        zaehlen.protokoll = true;
        vorbereiten(zaehlen);
        alleLaufen({&zaehlen});
        ASSERT_TRUE(anmeldungErreicht(zaehlen.log)) << zaehlen.log.join(u'\n').toStdString();
        const QStringList punkte = test::dateiZeilen(zaehlen.punkte());
        ASSERT_GE(punkte.size(), 3) << punkte.join(u' ').toStdString();

        std::vector<std::unique_ptr<Lauf>> abbrueche, neustarts;
        std::vector<Lauf*> a1, n1;
        for (int k = 1; k <= punkte.size(); ++k) {
            const QString ordner = dir.filePath(QStringLiteral("%1-k%2").arg(v.nr).arg(k));
            abbrueche.push_back(std::make_unique<Lauf>(Lauf{ordner, kAnmeldenAbbrechen, k}));
            neustarts.push_back(std::make_unique<Lauf>(Lauf{ordner, kAnmeldenAbbrechen}));
            vorbereiten(*abbrueche.back());
            a1.push_back(abbrueche.back().get());
            n1.push_back(neustarts.back().get());
        }
        alleLaufen(a1);
        alleLaufen(n1);
        std::vector<const Lauf*> alle{&zaehlen};
        alle.insert(alle.end(), n1.begin(), n1.end());
        for (size_t i = 0; i < alle.size(); ++i) {
            const Lauf& n = *alle[i];
            SCOPED_TRACE(i == 0 ? std::string("ohne Abbruch")
                                : QStringLiteral("Abbruch bei %1 (%2)").arg(i).arg(punkte[int(i) - 1]).toStdString());
            if (i > 0) {
                EXPECT_TRUE(abbrueche[i - 1]->abgestuerzt) << abbrueche[i - 1]->log.join(u'\n').toStdString();
            }
            EXPECT_TRUE(anmeldungErreicht(n.log)) << n.log.join(u'\n').toStdString();
            EXPECT_FALSE(test::logEnthaelt(n.log, QStringLiteral("Datenbankstruktur"))) << n.log.join(u'\n').toStdString();
            const Schema ist = schemaVon(n.daten() + kHauptDatenbank);
            EXPECT_TRUE(ist == soll) << unterschiede(soll, ist);
            Database db;
            db.open(n.daten() + kHauptDatenbank);
            zeilenPruefen(db, 2);
            EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from EMAIL_KONTEN")).toInt(), v.emailKonten);
            EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from EIGADR where SEPA_MAN_ART is distinct from 0")).toInt(), 0);
            // the mail password of the older program and its copy in the new mail account are protected
            EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from EMAIL_KONTEN where PASS containing 'klartext'")).toInt(), 0);
            EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VERWALTER where MAILPASSWORT containing 'klartext'")).toInt(), 0);
        }
    }
}

// The embedded engine's default lock folder belongs to the server package and its
// group; any other user who owns the program folder starts the program all the same.
TEST(StartRecovery, AUserOutsideTheFirebirdGroupReachesTheLogIn)
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    const bool root = uid == 0;
    if (root) {
        const passwd* pw = ::getpwnam("nobody");
        if (!pw)
            GTEST_SKIP() << "runs as root, but there is no user \"nobody\" to drop to";
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    if (const group* fb = ::getgrnam("firebird")) {
        bool mitglied = gid == fb->gr_gid;
        const passwd* pw = ::getpwuid(uid);
        for (char** m = fb->gr_mem; pw && m && *m; ++m)
            mitglied = mitglied || QByteArray(*m) == QByteArray(pw->pw_name);
        if (!root)
            for (gid_t g : [] {
                     std::vector<gid_t> v(size_t(std::max(0, ::getgroups(0, nullptr))));
                     ::getgroups(int(v.size()), v.data());
                     return v;
                 }())
                mitglied = mitglied || g == fb->gr_gid;
        if (mitglied)
            GTEST_SKIP() << "the user of this run belongs to the firebird group and cannot leave it";
    }

    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(QFlag(0x7755)));
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString user = dir.filePath(QStringLiteral("user"));
    QDir().mkpath(home);
    QDir().mkpath(user);
    // The build folder may be closed to other users: then the program goes beside its folders.
    QString exe = QStringLiteral(DOMVIRA_EXE);
    bool offen = true;
    for (QFileInfo fi(exe); offen && !fi.isRoot(); fi = QFileInfo(fi.absolutePath()))
        offen = bool(fi.permissions() & QFileDevice::ExeOther);
    if (!offen) {
        // The database check runs beside the program, so it goes along.
        const QString quelle = QFileInfo(QStringLiteral(DOMVIRA_EXE)).absolutePath();
        for (const QString& name : {QStringLiteral("domvira"), QStringLiteral("domv_pruefung")}) {
            const QString ziel = dir.filePath(name);
            ASSERT_TRUE(QFile::copy(quelle + u'/' + name, ziel)) << name.toStdString();
            QFile::setPermissions(ziel, QFileDevice::Permissions(QFlag(0x7755)));
        }
        exe = dir.filePath(QStringLiteral("domvira"));
    }
    auto eigen = [&](const QString& pfad) {
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), uid, gid), 0);
        }
    };
    auto lauf = [&](const QByteArray& skript, QStringList* log) {
        const QString s = user + QStringLiteral("/skript");
        const QString l = user + QStringLiteral("/log");
        QFile::remove(l);
        EXPECT_TRUE(test::dateiSchreiben(s, skript));
        eigen(s);
        eigen(home);
        eigen(user);
        QProcessEnvironment env = test::testumgebung(home, user, s, l);
        for (const char* v : {"FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP", "ISC_USER", "ISC_PASSWORD", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("HOME"), user);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setWorkingDirectory(dir.path());
        if (root) {
            p.setChildProcessModifier([uid, gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                    ::_exit(111);
            });
        }
        p.start(exe, {});
        if (!p.waitForFinished(90000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the program did not end";
        }
        *log = test::dateiZeilen(l);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };

    QStringList log;
    ASSERT_EQ(lauf(kErsterStart, &log), 0) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("BEREIT")));
    const QString daten = home + QStringLiteral("/daten/");
    EXPECT_EQ(QFileInfo(daten + kHauptDatenbank).ownerId(), uid);
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/firebird/lock")).isDir());
    for (const QString& f : {daten + kHauptDatenbank, daten + kBerichteDatenbank, home + QStringLiteral("/domvira.ini")})
        EXPECT_TRUE(nurEigentuemer(f)) << f.toStdString();

    // looser modes are tightened at the next start, which reaches the log-in
    QFile::setPermissions(daten + kHauptDatenbank, QFileDevice::Permissions(QFlag(0x6660)));
    QFile::setPermissions(home + QStringLiteral("/domvira.ini"), QFileDevice::Permissions(QFlag(0x6644)));
    ASSERT_EQ(lauf("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n", &log), 0)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW LogInDlg")));
    EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("ANGEMELDET")));
    EXPECT_TRUE(nurEigentuemer(daten + kHauptDatenbank));
    EXPECT_TRUE(nurEigentuemer(home + QStringLiteral("/domvira.ini")));
}

}
