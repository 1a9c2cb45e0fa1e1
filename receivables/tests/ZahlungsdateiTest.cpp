// A payment run and its file exist together or not at all: the run is cut off
// the hard way (SIGKILL, as a crash or power cut would) at every crash point of
// a SEPA and a DTAUS run (transfers and direct debits); afterwards the clean-up of the next start
// leaves the run's rows and its file both present or both absent, never a
// temporary file, and running the clean-up again changes nothing. Running the
// transfers again writes only what the crashed run did not: one run, one file.
//
// The run itself goes on in a second process: this test binary started again
// with the filter of ZahlungslaufKind, which does nothing unless it is told the
// database, folder and kind of run.
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/testing/TestDatabase.h"
#include "core/testing/TestSupport.h"
#include "receivables/Lastschriften.h"
#include "receivables/Ueberweisungslauf.h"
#include "receivables/Zahlungsdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

namespace domv::test {

namespace {

const char* const kArt = "DOMV_ZAHLUNGSLAUF_ART";
const char* const kDb = "DOMV_ZAHLUNGSLAUF_DB";
const char* const kOrdner = "DOMV_ZAHLUNGSLAUF_ORDNER";

// Three transfers from two paying accounts: two collectors, one file.
std::vector<Ueberweisungslauf::Auftrag> auftraege()
{
    std::vector<Ueberweisungslauf::Auftrag> a;
    auto neu = [&](int anr, int bank, double betrag, const char* empf, const char* iban, const char* konto) {
        Ueberweisungslauf::Auftrag x;
        x.anr = anr;
        x.bankNr = bank;
        x.betrag = betrag;
        x.ageber = bank == 1 ? QStringLiteral("WEG Lindenhof") : QStringLiteral("WEG Lindenhof Ruecklage");
        x.ageberBank = QStringLiteral("Bank");
        x.ageberBlz = bank == 1 ? QStringLiteral("37040044") : QStringLiteral("20010020");
        x.ageberKonto = bank == 1 ? QStringLiteral("532013000") : QStringLiteral("202051");
        x.ageberBic = bank == 1 ? QStringLiteral("COBADEFFXXX") : QStringLiteral("PBNKDEFFXXX");
        x.ageberIban = bank == 1 ? QStringLiteral("DE89370400440532013000") : QStringLiteral("DE02120300000000202051");
        x.empf = QString::fromLatin1(empf);
        x.empfBank = QStringLiteral("Bank");
        x.empfBlz = QStringLiteral("50050000");
        x.empfKonto = QString::fromLatin1(konto);
        x.empfBic = QStringLiteral("MARKDEF1100");
        x.empfIban = QString::fromLatin1(iban);
        x.vzweck1 = QStringLiteral("Rechnung");
        a.push_back(x);
    };
    neu(1, 1, 1234.5, "Maier", "DE21500500009876543210", "9876543210");
    neu(2, 1, 80.1, "Stadtwerke", "DE87200500001234567890", "1234567890");
    neu(3, 2, 50.0, "Hofgaertner", "DE21500500001234567897", "1234567897");
    return a;
}

// Four direct debits from two collecting accounts: two collectors, one file.
std::vector<Lastschriften::Lastschrift> lastschriften()
{
    std::vector<Lastschriften::Lastschrift> l;
    for (int i = 0; i < 4; ++i) {
        Lastschriften::Lastschrift x;
        const int bank = i < 2 ? 1 : 2;
        x.onr = 1;
        x.khaben = 100100 + 100 * i;
        x.kstrHaben = QStringLiteral("B.00%1.00").arg(i + 1);
        x.datum = QDate(2024, 6, 1);
        x.vzweck1 = QStringLiteral("Miete Juni");
        x.bnr = 9001 + i;
        x.bankNr = bank;
        x.betrag = 500.0 + i;
        x.ageber = QStringLiteral("WEG Lindenhof");
        x.ageberBank = QStringLiteral("Bank");
        x.ageberBlz = bank == 1 ? QStringLiteral("37040044") : QStringLiteral("20010020");
        x.ageberKonto = bank == 1 ? QStringLiteral("532013000") : QStringLiteral("202051");
        x.ageberBic = bank == 1 ? QStringLiteral("COBADEFFXXX") : QStringLiteral("PBNKDEFFXXX");
        x.ageberIban = bank == 1 ? QStringLiteral("DE89370400440532013000") : QStringLiteral("DE02120300000000202051");
        x.empf = QStringLiteral("Mieter %1").arg(i + 1);
        x.empfBank = QStringLiteral("Bank");
        x.empfBlz = QStringLiteral("50050000");
        x.empfKonto = QStringLiteral("987654321%1").arg(i);
        x.empfBic = QStringLiteral("MARKDEF1100");
        x.empfIban = QStringLiteral("DE2150050000987654321%1").arg(i);
        x.sepaManDat = QDate(2020, 1, 1);
        x.sepaManNr = QStringLiteral("M-%1").arg(i + 1);
        x.sepaCi = QStringLiteral("DE98ZZZ09999999999");
        l.push_back(x);
    }
    return l;
}

const QDateTime kJetzt(QDate(2024, 6, 3), QTime(9, 30, 15, 250));

}

// The run in the second process.
TEST(ZahlungslaufKind, Lauf)
{
    const QString art = qEnvironmentVariable(kArt);
    if (art.isEmpty())
        GTEST_SKIP() << "only as the second process of ZahlungsdateiAbsturz";
    MessageRecorder messages;
    Database db;
    db.open(qEnvironmentVariable(kDb));
    const QString ordner = qEnvironmentVariable(kOrdner);
    if (art.startsWith(u'L')) {
        const auto l = lastschriften();
        const auto lauf = art == QLatin1String("LSEPA")
            ? Lastschriften::SEPALauf(db, l, ordner, QDate(2024, 6, 4), QStringLiteral("04.06.2024"), kJetzt)
            : Lastschriften::DTAUSLauf(db, l, ordner, QDate(2024, 6, 4), QStringLiteral("04.06.2024"), QStringLiteral("05000"),
                                       {}, QStringLiteral("€"), false, {});
        EXPECT_EQ(lauf.ergebnis, Ueberweisungslauf::Ergebnis::Erstellt) << messages.texts().join(u'\n').toStdString();
        db.close();
        return;
    }
    // The orders still chosen, as the transfer list reads them.
    Dataset ds(db, QStringLiteral("Auftraege"));
    ds.setSelectSql(QStringLiteral("select * from AUFTRAG where AART=1 and DRUCKEN='J' order by ANR"));
    ds.open();
    ds.fetchAll();
    const auto a = Ueberweisungslauf::auftraege(ds);
    ds.close();
    if (a.empty()) {
        db.close();
        return; // a second run finds nothing left to pay
    }
    const auto lauf = art == QLatin1String("SEPA")
        ? Ueberweisungslauf::SEPALauf(db, a, ordner, QDate(2024, 6, 4), kJetzt.date(), kJetzt)
        : Ueberweisungslauf::DTAUSLauf(db, a, ordner, QDate(2024, 6, 4), {}, kJetzt.date());
    EXPECT_EQ(lauf.ergebnis, Ueberweisungslauf::Ergebnis::Erstellt) << messages.texts().join(u'\n').toStdString();
    db.close();
}

class ZahlungsdateiAbsturz : public ::testing::Test {
protected:
    QTemporaryDir dir;

    struct Fall {
        QString db, ordner;
    };
    // A database with the three chosen orders, and an empty target folder.
    Fall neuerFall(const QString& name)
    {
        const QString f = dir.path() + u'/' + name;
        QDir().mkpath(f + QStringLiteral("/ziel"));
        const Fall fall{copyTemplate(f), f + QStringLiteral("/ziel/")};
        Database db;
        db.open(fall.db);
        for (const auto& a : auftraege())
            db.execute(QStringLiteral("insert into AUFTRAG (ANR, AART, DRUCKEN, DATUM, BETRAG, BANKNR, AGEBER, AGEBERBANK, "
                                      "AGEBERBLZ, AGEBERKONTO, AGEBERBIC, AGEBERIBAN, EMPF, EMPFBANK, EMPFBLZ, EMPFKONTO, "
                                      "EMPFBIC, EMPFIBAN, VZWECK1) values (:ANR, 1, 'J', '2024-06-01', :BETRAG, :BANKNR, "
                                      ":AGEBER, :AGEBERBANK, :AGEBERBLZ, :AGEBERKONTO, :AGEBERBIC, :AGEBERIBAN, :EMPF, "
                                      ":EMPFBANK, :EMPFBLZ, :EMPFKONTO, :EMPFBIC, :EMPFIBAN, :VZWECK1)"),
                       {{QStringLiteral("ANR"), a.anr}, {QStringLiteral("BETRAG"), a.betrag}, {QStringLiteral("BANKNR"), a.bankNr},
                        {QStringLiteral("AGEBER"), a.ageber}, {QStringLiteral("AGEBERBANK"), a.ageberBank},
                        {QStringLiteral("AGEBERBLZ"), a.ageberBlz}, {QStringLiteral("AGEBERKONTO"), a.ageberKonto},
                        {QStringLiteral("AGEBERBIC"), a.ageberBic}, {QStringLiteral("AGEBERIBAN"), a.ageberIban},
                        {QStringLiteral("EMPF"), a.empf}, {QStringLiteral("EMPFBANK"), a.empfBank},
                        {QStringLiteral("EMPFBLZ"), a.empfBlz}, {QStringLiteral("EMPFKONTO"), a.empfKonto},
                        {QStringLiteral("EMPFBIC"), a.empfBic}, {QStringLiteral("EMPFIBAN"), a.empfIban},
                        {QStringLiteral("VZWECK1"), a.vzweck1}});
        db.commit();
        db.close();
        return fall;
    }
    // Runs the kind of run in a second process; killed at the n-th crash point
    // (0: none), the points passed written to protokoll. True when it was killed.
    bool laufen(const QString& art, const Fall& f, int abbruch, const QString& protokoll = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kArt), art);
        env.insert(QString::fromLatin1(kDb), f.db);
        env.insert(QString::fromLatin1(kOrdner), f.ordner);
        if (abbruch > 0)
            env.insert(QStringLiteral("DOMVIRA_TEST_ABBRUCH"), QString::number(abbruch));
        if (!protokoll.isEmpty())
            env.insert(QStringLiteral("DOMVIRA_TEST_ABBRUCH_PROTOKOLL"), protokoll);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ZahlungslaufKind.*")});
        EXPECT_TRUE(p.waitForFinished(120000)) << "second process did not end";
        const bool getoetet = p.exitStatus() == QProcess::CrashExit;
        if (!getoetet)
            EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        return getoetet;
    }

    // What a case left: rows of the run, payment files, temporary files, notes.
    struct Stand {
        int zeilen = 0;
        QStringList dateien;
        QStringList temp;
        int notizen = 0;
    };
    static Stand lesen(Database& db, const Fall& f)
    {
        Stand s;
        s.zeilen = db.scalar(QStringLiteral("select count(*) from UEBDTA")).toInt()
            + db.scalar(QStringLiteral("select count(*) from SLEVBUCH")).toInt();
        s.notizen = db.scalar(QStringLiteral("select count(*) from ZAHLDATEI")).toInt();
        for (const QString& n : QDir(f.ordner).entryList(QDir::Files | QDir::Hidden))
            (n.endsWith(QLatin1String(".tmp")) ? s.temp : s.dateien) << n;
        return s;
    }
};

TEST_F(ZahlungsdateiAbsturz, EveryCrashPointOfSEPAAndDTAUSRunsLeavesRowsAndFileTogether)
{
    // Transfers (three orders: five rows) and direct debits (two collectors).
    for (const QString art : {QStringLiteral("SEPA"), QStringLiteral("DTAUS"), QStringLiteral("LSEPA"), QStringLiteral("LDTAUS")}) {
        SCOPED_TRACE(art.toStdString());
        const bool ueberweisung = !art.startsWith(u'L');
        const int zeilenDesLaufs = ueberweisung ? 5 : 2;
        // The whole run once: its crash points and what it makes.
        const Fall ganz = neuerFall(art + QStringLiteral("-ganz"));
        const QString protokoll = dir.path() + u'/' + art + QStringLiteral("-punkte");
        ASSERT_FALSE(laufen(art, ganz, 0, protokoll));
        QFile pf(protokoll);
        ASSERT_TRUE(pf.open(QIODevice::ReadOnly));
        const QStringList punkte = QString::fromUtf8(pf.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(punkte.join(u'|').toStdString(),
                  "Zahlungsdatei: vor der Notiz|Zahlungsdatei: Notiz geschrieben|Zahlungsdatei: Datei geschrieben|"
                  "Zahlungsdatei: Lauf vermerkt|Zahlungsdatei: Lauf festgeschrieben|Zahlungsdatei: umbenannt|"
                  "Zahlungsdatei: fertig");
        Stand voll;
        {
            Database db;
            db.open(ganz.db);
            voll = lesen(db, ganz);
        }
        ASSERT_EQ(voll.zeilen, zeilenDesLaufs);
        ASSERT_EQ(voll.dateien.size(), 1);
        EXPECT_TRUE(voll.temp.isEmpty());
        EXPECT_EQ(voll.notizen, 0);
        QFile vollDatei(ganz.ordner + voll.dateien.front());
        ASSERT_TRUE(vollDatei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = vollDatei.readAll();
        EXPECT_EQ(vollDatei.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        // Killed at each point in turn; the rows are committed from the point
        // after the run's unit of work on.
        for (int n = 1; n <= int(punkte.size()); ++n) {
            const QString punkt = punkte[n - 1];
            SCOPED_TRACE(punkt.toStdString());
            const Fall f = neuerFall(art + QString::number(n));
            ASSERT_TRUE(laufen(art, f, n));
            const bool festgeschrieben = n >= int(punkte.indexOf(QStringLiteral("Zahlungsdatei: Lauf festgeschrieben"))) + 1;
            Database db;
            db.open(f.db);
            const Stand vorher = lesen(db, f);
            EXPECT_EQ(vorher.zeilen, festgeschrieben ? zeilenDesLaufs : 0);
            // The next start, or the next run, cleans up.
            const QStringList fertig = Zahlungsdatei::aufraeumen(db);
            const Stand nachher = lesen(db, f);
            EXPECT_EQ(nachher.zeilen, vorher.zeilen);
            EXPECT_EQ(nachher.dateien.size(), festgeschrieben ? 1 : 0) << nachher.dateien.join(u' ').toStdString();
            EXPECT_TRUE(nachher.temp.isEmpty()) << nachher.temp.join(u' ').toStdString();
            EXPECT_EQ(nachher.notizen, 0);
            // A file put in place now is the user's news, and it is the whole file.
            const bool nachgeholt = festgeschrieben && !vorher.temp.isEmpty();
            EXPECT_EQ(fertig.size(), nachgeholt ? 1 : 0);
            if (festgeschrieben) {
                QFile d(f.ordner + nachher.dateien.value(0));
                ASSERT_TRUE(d.open(QIODevice::ReadOnly));
                EXPECT_EQ(d.readAll(), inhalt);
            }
            // Again: nothing more to do, nothing twice.
            EXPECT_TRUE(Zahlungsdatei::aufraeumen(db).isEmpty());
            const Stand zweimal = lesen(db, f);
            EXPECT_EQ(zweimal.zeilen, nachher.zeilen);
            EXPECT_EQ(zweimal.dateien, nachher.dateien);
            EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from AUFTRAG where DRUCKEN='J'")).toInt(),
                      festgeschrieben && ueberweisung ? 0 : 3);
            db.close();
            if (!ueberweisung)
                continue; // the debits of this test are not read from the database
            // The user runs the transfers again: what the crashed run wrote is not
            // chosen any more, what it did not write is written now, once.
            ASSERT_FALSE(laufen(art, f, 0));
            db.open(f.db);
            const Stand danach = lesen(db, f);
            EXPECT_EQ(danach.zeilen, 5);
            EXPECT_EQ(danach.dateien.size(), 1) << danach.dateien.join(u' ').toStdString();
            EXPECT_TRUE(danach.temp.isEmpty());
            EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from AUFTRAG where DRUCKEN='J'")).toInt(), 0);
            db.close();
        }
    }
}

// A run's note and temporary file in the same folder as a finished file; the
// notes of runs still going on in another process are left alone.
TEST_F(ZahlungsdateiAbsturz, TheCleanUpLeavesARunOfALivingProcessAlone)
{
    const Fall f = neuerFall(QStringLiteral("lebend"));
    Database db;
    db.open(f.db);
    const QString ziel = f.ordner + QStringLiteral("DTAUS1");
    const QString temp = Zahlungsdatei::tempName(ziel, 41);
    EXPECT_EQ(temp, ziel + QStringLiteral(".41.tmp"));
    QFile t(temp);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("halb");
    t.close();
    // PID 1 lives on every system and is never this test.
    db.execute(QStringLiteral("insert into ZAHLDATEI (NR, ZIEL, TEMPDATEI, STAND, RECHNER, PID) values (41, :Z, :T, 1, :R, 1)"),
               {{QStringLiteral("Z"), ziel}, {QStringLiteral("T"), temp}, {QStringLiteral("R"), QSysInfo::machineHostName()}});
    db.commitRetaining();
    EXPECT_TRUE(Zahlungsdatei::aufraeumen(db).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(temp));
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from ZAHLDATEI")).toInt(), 1);

    // A file that cannot be written leaves neither note nor file.
    Zahlungsdatei z(db);
    QString fehler;
    EXPECT_FALSE(z.vorbereiten(f.ordner + QStringLiteral("fehlt/DTAUS1"), "x", &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("kann nicht geschrieben werden"))) << fehler.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from ZAHLDATEI")).toInt(), 1);
    // A prepared file that is dropped goes with its note.
    ASSERT_TRUE(z.vorbereiten(f.ordner + QStringLiteral("verworfen"), "x"));
    EXPECT_TRUE(QFileInfo::exists(z.tempDatei()));
    z.verwerfen();
    EXPECT_EQ(QDir(f.ordner).entryList(QDir::Files), QStringList{QStringLiteral("DTAUS1.41.tmp")});
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from ZAHLDATEI")).toInt(), 1);

    // Any folder name: the note keeps characters the connection's character set
    // does not know. A run of this process that stopped after its commit (its
    // holder never ends, as in a crash) gets its file.
    const QString fremd = f.ordner + QStringLiteral("Überweisungen Жилье/");
    ASSERT_TRUE(QDir().mkpath(fremd));
    auto abgebrochen = std::make_unique<Zahlungsdatei>(db);
    ASSERT_TRUE(abgebrochen->vorbereiten(fremd + QStringLiteral("DTAUS1"), "Daten"));
    {
        UnitOfWork uow(db);
        abgebrochen->vermerken();
        uow.commit();
    }
    EXPECT_EQ(Zahlungsdatei::aufraeumen(db), QStringList{fremd + QStringLiteral("DTAUS1")});
    EXPECT_EQ(QDir(fremd).entryList(QDir::Files), QStringList{QStringLiteral("DTAUS1")});
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from ZAHLDATEI")).toInt(), 1);
    abgebrochen.reset(); // finds nothing left of its own to take back
    EXPECT_EQ(QDir(fremd).entryList(QDir::Files), QStringList{QStringLiteral("DTAUS1")});
    db.close();
}

}
