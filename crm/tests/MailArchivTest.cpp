#include "core/MailStore.h"
#include "crm/MailArchiv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

const QDate kStichtag(2024, 3, 1);

// A mail store with its standard folders and an archive folder beside it.
class MailArchivTest : public ::testing::Test {
protected:
    QTemporaryDir wurzel;
    QTemporaryDir ziel;

    void SetUp() override { MailStore::standardOrdnerAnlegen(wurzel.path()); }
    QString ordner(const QString& rel) const { return MailStore::ordnerPfad(wurzel.path(), rel); }
    // A message file last written at `zeit`; `groesse` makes it sparse of that size.
    QString datei(const QString& rel, const QString& id, const QDateTime& zeit, const QByteArray& inhalt = "Subject: x\r\n\r\nText\r\n",
                  qint64 groesse = -1)
    {
        const QString pfad = ordner(rel) + id + QStringLiteral(".msg");
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        if (groesse >= 0)
            EXPECT_TRUE(f.resize(groesse));
        f.flush(); // a later flush would set the time anew
        EXPECT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
        f.close();
        return pfad;
    }
    static QDateTime alt() { return QDateTime(kStichtag.addDays(-40), QTime(12, 0)); }
    static QString programm(const QStringList& args, int* rc = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), args);
        p.waitForFinished(60000);
        if (rc)
            *rc = p.exitCode();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
};

TEST(MailArchivRegeln, DateChecksAndArchiveName)
{
    const QDate heute(2026, 5, 20);
    struct Fall {
        QDate datum;
        QString text;
        bool frage;
    } faelle[] = {
        {heute, QStringLiteral("Bitte ein Datum in der Vergangenheit eingeben."), false},
        {heute.addDays(1), QStringLiteral("Bitte ein Datum in der Vergangenheit eingeben."), false},
        {heute.addDays(-10), QStringLiteral("Sind Sie sicher, dass Sie alle E-Mails älter als 10 Tage archivieren möchten?"), true},
        {heute.addDays(-29), QStringLiteral("Sind Sie sicher, dass Sie alle E-Mails älter als 29 Tage archivieren möchten?"), true},
        {heute.addDays(-30), QString(), false},
    };
    for (const Fall& f : faelle) {
        const MailArchiv::Datumspruefung p = MailArchiv::datumPruefen(f.datum, heute);
        EXPECT_EQ(p.text, f.text) << f.datum.toString().toStdString();
        EXPECT_EQ(p.frage, f.frage) << f.datum.toString().toStdString();
    }
    EXPECT_EQ(MailArchiv::archivDatei(QStringLiteral("/daten/archiv"), QDate(2025, 1, 9), QStringLiteral("Eva Klein")),
              QStringLiteral("/daten/archiv/e-mail_archiv_domvira_crm_vor_dem_09_01_2025_von_Eva Klein_.zip"));
    EXPECT_EQ(MailArchiv::archivDatei(QStringLiteral("/a/"), QDate(2025, 1, 9), QStringLiteral("A/B")),
              QStringLiteral("/a/e-mail_archiv_domvira_crm_vor_dem_09_01_2025_von_A_B_.zip"));
    EXPECT_EQ(MailArchiv::eintragsName(QStringLiteral("/home/eva/Mail/Posteingang/x.msg")), QStringLiteral("home/eva/Mail/Posteingang/x.msg"));
    EXPECT_EQ(MailArchiv::eintragsName(QStringLiteral("C:\\Mail\\Posteingang\\x.msg")), QStringLiteral("Mail/Posteingang/x.msg"));
}

TEST_F(MailArchivTest, FilesTotallingTheLimitArchiveNothing)
{
    // Sparse files: the size counts, the disk holds next to nothing.
    const QString a = datei(MailStore::kPosteingang, QStringLiteral("gross1"), alt(), "x", MailArchiv::kGrenze / 2);
    const QString b = datei(QStringLiteral("Gesendet"), QStringLiteral("gross2"), alt(), "x", MailArchiv::kGrenze / 2);
    const MailArchiv::Ergebnis e = MailArchiv::archivieren(wurzel.path(), kStichtag, ziel.path(), QStringLiteral("Eva Klein"));
    EXPECT_EQ(e.art, MailArchiv::Ergebnis::ZuGross);
    EXPECT_FALSE(e.reorganisieren());
    EXPECT_EQ(e.meldung(kStichtag),
              QStringLiteral("Es müssen insgesamt 2 Nachrichten mit mehr als 2 GB archiviert werden. Es können nur max. 2 GB grosse "
                             "Archivdateien erstellt werden. Bitte ein älteres Datum eingeben und die Archivierung neu starten."));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_FALSE(QFile::exists(e.archiv));
}

TEST_F(MailArchivTest, NoOlderFileArchivesNothingAndAsksForNoReorganisation)
{
    const QString neu = datei(MailStore::kPosteingang, QStringLiteral("neu"), QDateTime(kStichtag, QTime(0, 0)));
    const MailArchiv::Ergebnis e = MailArchiv::archivieren(wurzel.path(), kStichtag, ziel.path(), QStringLiteral("Eva Klein"));
    EXPECT_EQ(e.art, MailArchiv::Ergebnis::KeineDateien);
    EXPECT_FALSE(e.reorganisieren());
    EXPECT_EQ(e.meldung(kStichtag), QStringLiteral("Es sind keine Nachrichten vor dem 01.03.2024 vorhanden. Keine Archivierung möglich."));
    EXPECT_TRUE(QFile::exists(neu));
    EXPECT_FALSE(QFile::exists(e.archiv));
}

TEST_F(MailArchivTest, TwoRunsOnOneDayAddToOneZipUnderFullPaths)
{
    const QString text = datei(MailStore::kPosteingang, QStringLiteral("text"), alt(), QByteArray("Subject: Miete\r\n\r\n").repeated(200));
    QByteArray zufall(4096, '\0');
    for (char& c : zufall)
        c = char(QRandomGenerator::global()->bounded(256));
    const QString bild = datei(QStringLiteral("Gesendet"), QStringLiteral("bild"), alt(), zufall);
    const QString neu = datei(MailStore::kPosteingang, QStringLiteral("neu"), QDateTime::currentDateTime());
    QList<std::tuple<int, int, QString>> fortschritt;
    const MailArchiv::Ergebnis e1 = MailArchiv::archivieren(wurzel.path(), kStichtag, ziel.path(), QStringLiteral("Eva Klein"),
                                                            [&](int p, int m, const QString& t) { fortschritt.append({p, m, t}); });
    ASSERT_EQ(e1.art, MailArchiv::Ergebnis::Archiviert) << e1.fehler.toStdString();
    EXPECT_TRUE(e1.reorganisieren());
    EXPECT_EQ(e1.anzahl, 2);
    EXPECT_EQ(e1.meldung(kStichtag), QStringLiteral("Es wurden insgesamt 2 E-Mails in\n\n") + QDir::toNativeSeparators(e1.archiv)
                                         + QStringLiteral("\n\narchiviert."));
    EXPECT_TRUE(fortschritt.contains({1, int(MailStore::ordnerBaum(wurzel.path()).size()), QStringLiteral("Durchsuche Ordner Posteingang...")}));
    EXPECT_TRUE(fortschritt.contains({2, 2, QStringLiteral("Archivierung läuft...")}));
    EXPECT_FALSE(QFile::exists(text));
    EXPECT_FALSE(QFile::exists(bild));
    EXPECT_TRUE(QFile::exists(neu));
    EXPECT_EQ(QFileInfo(e1.archiv).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // Later that day: one more old message, and one of the same name again.
    const QString spaeter = datei(QStringLiteral("Gesendet"), QStringLiteral("spaeter"), alt(), QByteArray("Zeile\r\n").repeated(100));
    const QByteArray zweite = QByteArray("Subject: zweite Fassung\r\n\r\n").repeated(50);
    datei(MailStore::kPosteingang, QStringLiteral("text"), alt(), zweite);
    const MailArchiv::Ergebnis e2 = MailArchiv::archivieren(wurzel.path(), kStichtag, ziel.path(), QStringLiteral("Eva Klein"));
    ASSERT_EQ(e2.art, MailArchiv::Ergebnis::Archiviert) << e2.fehler.toStdString();
    EXPECT_EQ(e2.archiv, e1.archiv);
    EXPECT_EQ(e2.anzahl, 2);
    EXPECT_FALSE(QFile::exists(spaeter));

    int rc = -1;
    const QString liste = programm({QStringLiteral("-l"), e1.archiv}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(liste.contains(MailArchiv::eintragsName(text))) << liste.toStdString();
    EXPECT_TRUE(liste.contains(MailArchiv::eintragsName(bild))) << liste.toStdString();
    EXPECT_TRUE(liste.contains(MailArchiv::eintragsName(spaeter))) << liste.toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("3 files"))) << liste.toStdString();
    EXPECT_FALSE(liste.contains(QStringLiteral("neu.msg")));
    programm({QStringLiteral("-t"), e1.archiv}, &rc);
    EXPECT_EQ(rc, 0);
    // The replaced entry holds the later file; text is deflated, noise (and what
    // deflating would not make smaller) stored.
    EXPECT_EQ(programm({QStringLiteral("-p"), e1.archiv, MailArchiv::eintragsName(text)}), QString::fromLatin1(zweite));
    const QStringList zeilen = programm({QStringLiteral("-v"), e1.archiv}).split(u'\n');
    for (const QString& z : zeilen) {
        if (z.contains(QStringLiteral("bild.msg")))
            EXPECT_TRUE(z.contains(QStringLiteral("Stored"))) << z.toStdString();
        if (z.contains(QStringLiteral("spaeter.msg")) || z.contains(QStringLiteral("text.msg")))
            EXPECT_TRUE(z.contains(QStringLiteral("Defl"))) << z.toStdString();
    }
}

TEST_F(MailArchivTest, AFailedZipDeletesNothingAndLeavesTheEarlierArchive)
{
    const QString alteDatei = datei(MailStore::kPosteingang, QStringLiteral("alt"), alt());
    // A file of the archive's name that is no zip: the run fails before any deletion.
    const QString archiv = MailArchiv::archivDatei(ziel.path(), kStichtag, QStringLiteral("Eva Klein"));
    {
        QFile f(archiv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Archiv");
    }
    MailArchiv::Ergebnis e = MailArchiv::archivieren(wurzel.path(), kStichtag, ziel.path(), QStringLiteral("Eva Klein"));
    EXPECT_EQ(e.art, MailArchiv::Ergebnis::Fehler);
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_TRUE(e.reorganisieren());
    EXPECT_EQ(e.meldung(kStichtag), QStringLiteral("E-Mails konnten nicht archiviert werden."));
    EXPECT_TRUE(QFile::exists(alteDatei));
    QFile f(archiv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kein Archiv"));

    // A folder that is gone: nothing written, nothing deleted.
    e = MailArchiv::archivieren(wurzel.path(), kStichtag, ziel.path() + QStringLiteral("/fehlt/"), QStringLiteral("Eva Klein"));
    EXPECT_EQ(e.art, MailArchiv::Ergebnis::Fehler);
    EXPECT_TRUE(QFile::exists(alteDatei));
}

}
}
