// What the mail page shows and hands on: list texts, the link button, the data
// of replies and forwards, and a CRM header written into a message file.
#include "core/MailStore.h"
#include "crm/MailSeite.h"
#include "crm/tests/MailTestNachricht.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(MailSeite, DateAndSizeTextsOfTheList)
{
    const QDate heute(2026, 5, 11);
    EXPECT_EQ(MailSeite::DatumText(QDateTime(heute, QTime(9, 15)), heute), QStringLiteral(" 09:15"));
    EXPECT_EQ(MailSeite::DatumText(QDateTime(QDate(2011, 5, 10), QTime(9, 15)), heute), QStringLiteral(" 10.05.2011 09:15"));
    EXPECT_EQ(MailSeite::DatumText(QDateTime(), heute), QString());
    const struct {
        qint64 kb;
        const char* text;
    } groessen[] = {{0, "0 KB"}, {512, "512 KB"}, {1024, "1.024 KB"}, {1025, "1 MB"}, {2560, "2 MB"}, {3584, "4 MB"}, {1536000, "1.500 MB"}};
    for (const auto& g : groessen)
        EXPECT_EQ(MailSeite::GroesseText(g.kb), QString::fromUtf8(g.text)) << g.kb;
}

TEST(MailSeite, TheLinkButtonOfThePreview)
{
    const struct {
        int onr, bknr, eknr, kknr;
        const char* text;
        const char* hinweis;
        bool sichtbar;
    } faelle[] = {
        {997, 100100, 0, 0, "997 - B.001.00", "Stammdaten Bewohner", true},
        {5, 0, 200300, 0, "005 - E.003.00", "Stammdaten Eigentümer", true},
        {5, 100100, 200300, 0, "005 - B.001.00", "Stammdaten Bewohner", true},
        {0, 0, 0, 4711, "Im Adressbuch", "Stammdaten Adresse", true},
        {0, 0, 17, 0, "Eigentümer", "Stammdaten Eigentümer", true},
        {5, 0, 0, 0, "Zuordnen", "E-Mail zu einer Adresse zuordnen", false},
        {0, 0, 0, 0, "Zuordnen", "E-Mail zu einer Adresse zuordnen", false},
    };
    for (const auto& f : faelle) {
        const MailSeite::Link l = MailSeite::LinkKnopf(f.onr, f.bknr, f.eknr, f.kknr);
        EXPECT_EQ(l.text, QString::fromUtf8(f.text)) << f.text;
        EXPECT_EQ(l.hinweis, QString::fromUtf8(f.hinweis)) << f.text;
        EXPECT_EQ(l.sichtbar, f.sichtbar) << f.text;
    }
    EXPECT_EQ(MailSeite::KopfHoehe(true, true), 115);
    EXPECT_EQ(MailSeite::KopfHoehe(false, true), 95);
    EXPECT_EQ(MailSeite::KopfHoehe(false, false), 73);
}

TEST(MailSeite, AttachmentNamesImagesAndTypesThatRunCode)
{
    EXPECT_EQ(MailSeite::AnhangDateiName(QStringLiteral("..\\..\\etc/passwd")), QStringLiteral("passwd"));
    EXPECT_EQ(MailSeite::AnhangDateiName(QStringLiteral("C:\\Daten\\plan.pdf")), QStringLiteral("plan.pdf"));
    EXPECT_EQ(MailSeite::AnhangDateiName(QStringLiteral("a/..")), QStringLiteral("Anhang"));
    EXPECT_EQ(MailSeite::AnhangBild(QStringLiteral("x.Xlsx")), 79);
    EXPECT_EQ(MailSeite::AnhangBild(QStringLiteral("x.pdf")), 82);
    EXPECT_EQ(MailSeite::AnhangBild(QStringLiteral("x.jpg")), 85);
    EXPECT_EQ(MailSeite::AnhangBild(QStringLiteral("x.png")), 22);
    for (const char* n : {"start.desktop", "x.SH", "setup.exe", "a.bat", "tool.jar"})
        EXPECT_TRUE(MailSeite::FuehrtCodeAus(QString::fromLatin1(n))) << n;
    for (const char* n : {"plan.pdf", "foto.jpg", "ohne"})
        EXPECT_FALSE(MailSeite::FuehrtCodeAus(QString::fromLatin1(n))) << n;
}

// A message with two senders, one CC, one BCC and two To recipients.
class Zitat : public ::testing::Test {
protected:
    QTemporaryDir temp;
    test::TestNachricht n;
    void SetUp() override
    {
        n.von = QStringLiteral("Hans Meier <hans@example.org>, Eva Berg <eva@example.org>");
        n.an = QStringLiteral("ich@example.org, kollege@example.org");
        n.cc = QStringLiteral("cc@example.org");
        n.bcc = QStringLiteral("bcc@example.org");
        n.anhaenge = {{QStringLiteral("plan.pdf"), QByteArray("PDF-Inhalt")}, {QStringLiteral("../../foto.jpg"), QByteArray("JPG")}};
        n.referenzen = QStringLiteral("<anfang@example.org> <t0@example.org>");
    }
};

TEST_F(Zitat, ReplyReplyAllAndForward)
{
    const struct {
        int modus;
        const char* betreff;
        const char* kopf;
        QStringList an, cc, bcc;
        int anhaenge;
    } faelle[] = {
        {MailSeite::Antworten, "AW: Ablesung", "Am 10.05.2011 09:15 schrieb Hans Meier:",
         {QStringLiteral("Hans Meier <hans@example.org>, Eva Berg <eva@example.org>")}, {}, {}, 0},
        {MailSeite::AllenAntworten, "AW: Ablesung", "Am 10.05.2011 09:15 schrieb Hans Meier:",
         {QStringLiteral("Hans Meier <hans@example.org>"), QStringLiteral("Eva Berg <eva@example.org>")},
         {QStringLiteral("cc@example.org")}, {QStringLiteral("bcc@example.org")}, 0},
        {MailSeite::Weiterleiten, "WG: Ablesung", "Original-Nachricht vom 10.05.2011 09:15, geschrieben von Hans Meier:", {}, {}, {}, 2},
    };
    for (const auto& f : faelle) {
        const MailSeite::Zitat z = MailSeite::ZitatDatenLaden(f.modus, n.roh(), temp.path());
        EXPECT_EQ(z.betreff, QString::fromUtf8(f.betreff)) << f.modus;
        EXPECT_EQ(z.kopf, QString::fromUtf8(f.kopf)) << f.modus;
        EXPECT_EQ(z.an, f.an) << f.modus;
        EXPECT_EQ(z.cc, f.cc) << f.modus;
        EXPECT_EQ(z.bcc, f.bcc) << f.modus;
        // the To recipients of the answered message are never added
        EXPECT_FALSE(z.an.join(u',').contains(QStringLiteral("kollege@"))) << f.modus;
        EXPECT_EQ(z.anhaenge.size(), f.anhaenge) << f.modus;
        EXPECT_TRUE(z.text.startsWith(QStringLiteral("Guten Tag,"))) << f.modus;
        // a reply continues the thread of the answered message
        const bool antwort = f.modus != MailSeite::Weiterleiten;
        EXPECT_EQ(z.antwortAuf, antwort ? QStringLiteral("t1@example.org") : QString()) << f.modus;
        EXPECT_EQ(z.referenzen, antwort ? QStringList({QStringLiteral("anfang@example.org"), QStringLiteral("t0@example.org")}) : QStringList())
            << f.modus;
    }
    // the forward's files lie in the given folder under their last name part
    const MailSeite::Zitat wg = MailSeite::ZitatDatenLaden(MailSeite::Weiterleiten, n.roh(), temp.path());
    ASSERT_EQ(wg.anhaenge.size(), 2);
    EXPECT_EQ(wg.anhaenge.at(0), QDir(temp.path()).filePath(QStringLiteral("plan.pdf")));
    EXPECT_EQ(wg.anhaenge.at(1), QDir(temp.path()).filePath(QStringLiteral("foto.jpg")));
    QFile f(wg.anhaenge.at(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("PDF-Inhalt"));
    EXPECT_EQ(f.permissions() & 0x0077, 0);
}

TEST_F(Zitat, TwoAttachmentsOfOneNameBothReachTheComposeWindowAndNoTextGivesNothing)
{
    n.anhaenge = {{QStringLiteral("scan.pdf"), QByteArray("eins")}, {QStringLiteral("scan.pdf"), QByteArray("zwei")}};
    const MailSeite::Zitat z = MailSeite::ZitatDatenLaden(MailSeite::Weiterleiten, n.roh(), temp.path());
    ASSERT_EQ(z.anhaenge.size(), 2);
    EXPECT_NE(z.anhaenge.at(0), z.anhaenge.at(1));
    const MailSeite::Zitat leer = MailSeite::ZitatDatenLaden(MailSeite::Antworten, QByteArray(), temp.path());
    EXPECT_TRUE(leer.betreff.isEmpty());
    EXPECT_TRUE(leer.an.isEmpty());
}

TEST(MailSeite, ACrmHeaderWrittenIntoTheMessageFile)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("m.msg"));
    EXPECT_FALSE(MailSeite::SaveCrmHeader(datei, QStringLiteral("STATUS"), 2));
    EXPECT_FALSE(QFile::exists(datei));
    ASSERT_TRUE(MailStore::nachrichtSpeichern(datei, test::TestNachricht().roh()));
    ASSERT_TRUE(MailSeite::SaveCrmHeader(datei, QStringLiteral("STATUS"), 2));
    ASSERT_TRUE(MailSeite::SaveCrmHeader(datei, QStringLiteral("STATUS"), 3));
    const QByteArray n = MailStore::nachrichtLaden(datei);
    EXPECT_EQ(MailStore::crmHeaderLesen(n, QStringLiteral("STATUS")), QStringLiteral("3"));
    EXPECT_EQ(n.count("X-DOMVIRA-CRM-STATUS"), 1);
    EXPECT_EQ(MailStore::inhaltLesen(n).betreff, QStringLiteral("Ablesung"));
}

TEST(MailSeite, TheListFiltersAndTheNameBeforeTheAddress)
{
    MailStore::Index i;
    const auto zeile = [&](int status, int prio, int anhaenge, const char* betreff, int kategorie) {
        const int z = i.anfuegen();
        i.setzen(z, QStringLiteral("STATUS"), QString::number(status));
        i.setzen(z, QStringLiteral("PRIORITAET"), QString::number(prio));
        i.setzen(z, QStringLiteral("ANHANG_ANZ"), QString::number(anhaenge));
        i.setzen(z, QStringLiteral("BETREFF"), QString::fromUtf8(betreff));
        i.setzen(z, QStringLiteral("KATEGORIE_ID"), QString::number(kategorie));
    };
    zeile(0, 1, 0, "Heizung", 2);
    zeile(1, 2, 1, "heizung", 0);
    const auto gezeigt = [&](const MailSeite::Filter& f) {
        QList<int> l;
        for (int z = 0; z < i.anzahl(); ++z)
            if (MailSeite::Zeigen(i, z, f))
                l << z;
        return l;
    };
    const auto mit = [](auto setzen) {
        MailSeite::Filter f;
        setzen(f);
        return f;
    };
    EXPECT_EQ(gezeigt(MailSeite::Filter()), (QList<int>{0, 1}));
    EXPECT_EQ(gezeigt(mit([](MailSeite::Filter& f) { f.markierte = true; })), (QList<int>{1}));
    EXPECT_EQ(gezeigt(mit([](MailSeite::Filter& f) { f.neue = true; })), (QList<int>{0}));
    EXPECT_EQ(gezeigt(mit([](MailSeite::Filter& f) { f.anhaenge = true; })), (QList<int>{1}));
    EXPECT_EQ(gezeigt(mit([](MailSeite::Filter& f) { f.suche = QStringLiteral("Heiz"); })), (QList<int>{0})); // case counts
    EXPECT_EQ(gezeigt(mit([](MailSeite::Filter& f) { f.kategorie = 2; })), (QList<int>{0}));
    EXPECT_EQ(MailSeite::NameVorAdresse(QStringLiteral("Hans Meier <h@example.org>")), QStringLiteral("Hans Meier"));
    EXPECT_EQ(MailSeite::NameVorAdresse(QStringLiteral("<h@example.org>")), QString());
    EXPECT_EQ(MailSeite::NameVorAdresse(QStringLiteral("h@example.org")), QString());
}

}
}
