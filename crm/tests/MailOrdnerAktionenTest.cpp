#include "core/MailStore.h"
#include "crm/MailOrdnerAktionen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

namespace A = MailOrdnerAktionen;
using MailStore::Index;

// A mail root with the standard folders and messages in the inbox.
class MailOrdner : public ::testing::Test {
protected:
    QTemporaryDir wurzel;
    Index posteingang;

    void SetUp() override { MailStore::standardOrdnerAnlegen(wurzel.path()); }
    QString pfad(const QString& ordner, const QString& id = {}) const
    {
        return MailStore::ordnerPfad(wurzel.path(), ordner) + (id.isEmpty() ? QString() : id + QStringLiteral(".msg"));
    }
    QByteArray nachricht(const QString& betreff)
    {
        return QByteArrayLiteral("From: Hans Meier <hans@example.org>\r\nSubject: ") + betreff.toUtf8()
            + QByteArrayLiteral("\r\n\r\n.Punkt am Anfang\r\nText\r\n");
    }
    // A message of the inbox with its row; STATUS 0 is new.
    void neu(const QString& id, int status, int prioritaet = 0, const QString& ordner = MailStore::kPosteingang, Index* index = nullptr)
    {
        ASSERT_TRUE(MailStore::nachrichtSpeichern(pfad(ordner, id), nachricht(id)));
        Index& i = index ? *index : posteingang;
        const int z = i.anfuegen();
        i.setzen(z, QStringLiteral("MSG_ID"), id);
        i.setzen(z, QStringLiteral("BETREFF"), id);
        i.setzen(z, QStringLiteral("STATUS"), QString::number(status));
        i.setzen(z, QStringLiteral("PRIORITAET"), QString::number(prioritaet));
    }
    QByteArray datei(const QString& ordner, const QString& id)
    {
        QFile f(pfad(ordner, id));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Index papierkorbIndex()
    {
        Index i;
        i.laden(pfad(MailStore::kPapierkorb) + MailStore::kIndexDatei);
        return i;
    }
};

TEST_F(MailOrdner, ShowingANewMessageMarksItReadWithoutTouchingItsFile)
{
    neu(QStringLiteral("a1"), 0);
    neu(QStringLiteral("a2"), 1, 1);
    const QByteArray vorher = datei(MailStore::kPosteingang, QStringLiteral("a1"));
    EXPECT_TRUE(A::AlsGelesen(posteingang, 0));
    EXPECT_EQ(posteingang.wert(0, QStringLiteral("STATUS")), QStringLiteral("1"));
    EXPECT_EQ(posteingang.wert(0, QStringLiteral("PRIORITAET")), QStringLiteral("1"));
    EXPECT_EQ(datei(MailStore::kPosteingang, QStringLiteral("a1")), vorher);
    // shown again, or a read one: nothing changes and the count stays
    EXPECT_FALSE(A::AlsGelesen(posteingang, 0));
    EXPECT_FALSE(A::AlsGelesen(posteingang, 1));
    EXPECT_FALSE(A::AlsGelesen(posteingang, 7));
}

TEST_F(MailOrdner, TheFlagColumnSwitchesReadMessagesOnly)
{
    struct Fall {
        int status, prioritaet;
        bool geaendert;
        QString danach;
    };
    const Fall faelle[] = {{1, 1, true, QStringLiteral("2")}, {2, 2, true, QStringLiteral("1")}, {1, 0, true, QStringLiteral("1")},
                           {0, 1, false, QStringLiteral("1")}};
    for (const Fall& f : faelle) {
        Index i;
        const int z = i.anfuegen();
        i.setzen(z, QStringLiteral("STATUS"), QString::number(f.status));
        i.setzen(z, QStringLiteral("PRIORITAET"), QString::number(f.prioritaet));
        EXPECT_EQ(A::FlagKlick(i, z), f.geaendert) << f.status << "/" << f.prioritaet;
        EXPECT_EQ(i.wert(z, QStringLiteral("PRIORITAET")), f.danach) << f.status << "/" << f.prioritaet;
    }
}

TEST_F(MailOrdner, DeletingMovesToTheTrashAndDeletingThereIsForGood)
{
    neu(QStringLiteral("m1"), 1);
    neu(QStringLiteral("m2"), 0);
    neu(QStringLiteral("m3"), 2);
    neu(QStringLiteral("bleibt"), 0);
    const QByteArray m2 = datei(MailStore::kPosteingang, QStringLiteral("m2"));
    const A::LoeschErgebnis e = A::Loeschen(wurzel.path(), MailStore::kPosteingang, posteingang, {0, 1, 2}, false, true);
    EXPECT_EQ(e.entfernt, 3);
    EXPECT_EQ(e.ungeleseneWeniger, 1);
    ASSERT_EQ(posteingang.anzahl(), 1);
    EXPECT_EQ(posteingang.wert(0, QStringLiteral("MSG_ID")), QStringLiteral("bleibt"));
    for (const char* id : {"m1", "m2", "m3"}) {
        EXPECT_FALSE(QFile::exists(pfad(MailStore::kPosteingang, QString::fromLatin1(id)))) << id;
        EXPECT_TRUE(QFile::exists(pfad(MailStore::kPapierkorb, QString::fromLatin1(id)))) << id;
    }
    EXPECT_EQ(datei(MailStore::kPapierkorb, QStringLiteral("m2")), m2);
    EXPECT_EQ(QFile(pfad(MailStore::kPapierkorb, QStringLiteral("m2"))).permissions() & 0x0077, 0);
    Index papierkorb = papierkorbIndex();
    ASSERT_EQ(papierkorb.anzahl(), 3);
    EXPECT_EQ(papierkorb.wert(0, QStringLiteral("MSG_ID")), QStringLiteral("m1"));
    EXPECT_EQ(papierkorb.wert(1, QStringLiteral("STATUS")), QStringLiteral("0"));
    EXPECT_EQ(A::PapierkorbBeschriftung(wurzel.path()), QStringLiteral("Papierkorb (3)"));

    // in the trash the files go for good and nothing is added anywhere
    const A::LoeschErgebnis weg = A::Loeschen(wurzel.path(), MailStore::kPapierkorb, papierkorb, {0, 1, 2}, true, false);
    EXPECT_EQ(weg.entfernt, 3);
    EXPECT_EQ(papierkorb.anzahl(), 0);
    EXPECT_TRUE(QDir(pfad(MailStore::kPapierkorb)).entryList({QStringLiteral("*.msg")}, QDir::Files).isEmpty());
    EXPECT_EQ(papierkorbIndex().anzahl(), 3); // the caller saves the trash's own index
    EXPECT_EQ(A::PapierkorbBeschriftung(wurzel.path()), QStringLiteral("Papierkorb"));
}

TEST_F(MailOrdner, ATrashHoldingThatIdKeepsBothAndAMissingFileStays)
{
    Index alt;
    neu(QStringLiteral("gleich"), 1, 0, MailStore::kPapierkorb, &alt);
    ASSERT_TRUE(alt.speichern(pfad(MailStore::kPapierkorb) + MailStore::kIndexDatei));
    const QByteArray imPapierkorb = datei(MailStore::kPapierkorb, QStringLiteral("gleich"));
    neu(QStringLiteral("gleich"), 1);
    posteingang.setzen(0, QStringLiteral("BETREFF"), QStringLiteral("die neue"));
    ASSERT_TRUE(MailStore::nachrichtSpeichern(pfad(MailStore::kPosteingang, QStringLiteral("gleich")), nachricht(QStringLiteral("neu"))));
    const QByteArray neuInhalt = datei(MailStore::kPosteingang, QStringLiteral("gleich"));
    neu(QStringLiteral("ohneDatei"), 0);
    QFile::remove(pfad(MailStore::kPosteingang, QStringLiteral("ohneDatei")));

    const A::LoeschErgebnis e = A::Loeschen(wurzel.path(), MailStore::kPosteingang, posteingang, {0, 1}, false, true);
    EXPECT_EQ(e.entfernt, 1);
    EXPECT_EQ(e.uebersprungen, 1);
    EXPECT_EQ(e.ungeleseneWeniger, 0);
    ASSERT_EQ(posteingang.anzahl(), 1);
    EXPECT_EQ(posteingang.wert(0, QStringLiteral("MSG_ID")), QStringLiteral("ohneDatei"));
    EXPECT_EQ(datei(MailStore::kPapierkorb, QStringLiteral("gleich")), imPapierkorb);
    EXPECT_EQ(datei(MailStore::kPapierkorb, QStringLiteral("gleich_2")), neuInhalt);
    const Index papierkorb = papierkorbIndex();
    ASSERT_EQ(papierkorb.anzahl(), 2);
    EXPECT_EQ(papierkorb.wert(1, QStringLiteral("MSG_ID")), QStringLiteral("gleich_2"));
    EXPECT_EQ(papierkorb.wert(1, QStringLiteral("BETREFF")), QStringLiteral("die neue"));
}

TEST(MailOrdnerTexte, TheUnreadCountInTheCaptions)
{
    const A::Ungelesen keine = A::UngeleseneTexte(0);
    EXPECT_EQ(keine.posteingang, QStringLiteral("Posteingang"));
    EXPECT_EQ(keine.knopf, QStringLiteral("&E-Mail"));
    EXPECT_EQ(keine.hinweis, QStringLiteral("Keine neuen Nachrichten."));
    const A::Ungelesen eine = A::UngeleseneTexte(1);
    EXPECT_EQ(eine.posteingang, QStringLiteral("Posteingang (1)"));
    EXPECT_EQ(eine.knopf, QStringLiteral("&E-Mail (1)"));
    EXPECT_EQ(eine.hinweis, QStringLiteral("Sie haben eine ungelesene Nachricht"));
    EXPECT_EQ(A::UngeleseneTexte(3).hinweis, QStringLiteral("Sie haben 3 ungelesene Nachrichten"));
}

}
}
