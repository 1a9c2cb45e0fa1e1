#include "core/MailStore.h"
#include "crm/MailOrdnerAktionen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// ---- Folder commands ----------------------------------------------------------------

TEST_F(MailOrdner, NewFolderNamesThatAreRefused)
{
    const QString eingang = pfad(MailStore::kPosteingang);
    QDir().mkpath(eingang + QStringLiteral("Mieter"));
    const struct {
        const char* name;
        const char* text;
    } faelle[] = {
        {"papierkorb-alt", "\"Papierkorb\" darf nicht im Ordnernamen enthalten sein. Bitt einen anderen Namen eingeben."},
        {"Alter PAPIERKORB", "\"Papierkorb\" darf nicht im Ordnernamen enthalten sein. Bitt einen anderen Namen eingeben."},
        {"Mieter", "Der Ordner ist bereits vorhanden."},
        {"a/b", "Der Ordnername darf weder \"/\" noch \"\\\" enthalten."},
        {"Eigentümer", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(A::NeuerOrdnerFehler(eingang, QString::fromUtf8(f.name)), QString::fromUtf8(f.text)) << f.name;
    ASSERT_TRUE(A::OrdnerAnlegen(eingang + QStringLiteral("Eigentümer/2026")));
    EXPECT_EQ(QFile(eingang + QStringLiteral("Eigentümer")).permissions() & 0x0077, 0);
}

TEST_F(MailOrdner, DeletingRenamingAndMovingStandardAndUserFolders)
{
    using L = A::LoeschArt;
    const struct {
        const char* caption;
        int ebene;
        bool unterPapierkorb;
        L art;
        const char* text;
    } faelle[] = {
        {"Posteingang (2)", 0, false, L::Standard,
         "Der Ordner \"Posteingang (2)\" kann nicht gelöscht werden, da es sich um ein Standard-Ordner handelt!"},
        {"Gesendet", 0, false, L::Standard, "Der Ordner \"Gesendet\" kann nicht gelöscht werden, da es sich um ein Standard-Ordner handelt!"},
        {"Papierkorb (3)", 0, true, L::PapierkorbLeeren,
         "Der Ordner \"Papierkorb\" kann nicht gelöscht werden. Wollen Sie den Papierkorb leeren?"},
        {"Alt", 1, true, L::EndgueltigImPapierkorb, "Den Ordner \"Alt im Papierkorb wirklich endgültig löschen?"},
        {"Entwürfe", 0, false, L::InPapierkorb, "Möchten Sie den Ordner \"Entwürfe\" wirklich in den Papierkorb verschieben?"},
        {"Gesendet", 1, false, L::InPapierkorb, "Möchten Sie den Ordner \"Gesendet\" wirklich in den Papierkorb verschieben?"},
    };
    for (const auto& f : faelle) {
        const L art = A::OrdnerLoeschArt(QString::fromUtf8(f.caption), f.ebene, f.unterPapierkorb);
        EXPECT_EQ(art, f.art) << f.caption;
        EXPECT_EQ(A::OrdnerLoeschText(art, QString::fromUtf8(f.caption)), QString::fromUtf8(f.text)) << f.caption;
    }
    EXPECT_EQ(A::UmbenennenFehler(QStringLiteral("Posteingang (1)"), 0),
              QStringLiteral("Der Ordner \"Posteingang (1)\" kann nicht umbenannt werden, da es sich um ein Standard-Ordner handelt."));
    EXPECT_EQ(A::UmbenennenFehler(QStringLiteral("Papierkorb"), 0).isEmpty(), false);
    EXPECT_TRUE(A::UmbenennenFehler(QStringLiteral("Entwürfe"), 0).isEmpty());

    // a level-2 folder is renamed inside its own parent
    const QString tief = pfad(MailStore::kPosteingang) + QStringLiteral("Mieter/2025");
    ASSERT_TRUE(QDir().mkpath(tief));
    neu(QStringLiteral("x"), 1, 0, QStringLiteral("Posteingang/Mieter/2025"));
    ASSERT_TRUE(A::OrdnerUmbenennen(tief, QStringLiteral("2025 erledigt")));
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("Posteingang/Mieter/2025 erledigt"), QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(tief));
    // onto an existing name or with a path in it the rename fails and changes nothing
    ASSERT_TRUE(QDir().mkpath(pfad(MailStore::kPosteingang) + QStringLiteral("Mieter/2024")));
    EXPECT_FALSE(A::OrdnerUmbenennen(pfad(MailStore::kPosteingang) + QStringLiteral("Mieter/2024"), QStringLiteral("2025 erledigt")));
    EXPECT_FALSE(A::OrdnerUmbenennen(pfad(MailStore::kPosteingang) + QStringLiteral("Mieter/2024"), QStringLiteral("../weg")));
    EXPECT_TRUE(QFileInfo::exists(pfad(MailStore::kPosteingang) + QStringLiteral("Mieter/2024")));

    // "Entwürfe" goes into the trash; a second one of that name beside it
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Entwürfe"))));
        QString fehler;
        EXPECT_TRUE(A::OrdnerVerschieben(pfad(QStringLiteral("Entwürfe")), pfad(MailStore::kPapierkorb), &fehler, true))
            << fehler.toStdString();
    }
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("Papierkorb/Entwürfe"))).isDir());
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("Papierkorb/Entwürfe (2)"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("Entwürfe"))));
    ASSERT_TRUE(A::OrdnerEndgueltigLoeschen(pfad(QStringLiteral("Papierkorb/Entwürfe (2)"))));
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("Papierkorb/Entwürfe (2)"))));
}

TEST_F(MailOrdner, DraggingFoldersKeepsThreeLevels)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Projekte/Haus 1"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Ablage"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Posteingang/Mieter/2025"))));
    const QString drei = QStringLiteral("Das Verschieben des Ordners wurde abgebrochen. Es sind maximal 3 Ebenen erlaubt!");
    const struct {
        const char* caption;
        int ebene;
        bool benutzer;
        int zielEbene;
        const char* quelle;
        QString text;
    } faelle[] = {
        {"Gesendet", 0, false, 0, "Gesendet", QStringLiteral("Der Standard-Ordner \"Gesendet\" kann nicht verschoben werden.")},
        {"Ablage", 0, true, 2, "Ablage", drei},                 // onto a level-2 folder
        {"Projekte", 0, true, 1, "Projekte", drei},             // its subfolder would end on level 3
        {"Projekte", 0, true, 0, "Projekte", QString()},
        {"Ablage", 0, true, 1, "Ablage", QString()},
        {"Entwürfe", 0, true, 0, "Entwürfe", QString()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(A::OrdnerZiehenFehler(QString::fromUtf8(f.caption), f.ebene, f.benutzer, f.zielEbene, pfad(QString::fromUtf8(f.quelle))), f.text)
            << f.caption << " -> " << f.zielEbene;

    QString fehler;
    ASSERT_TRUE(A::OrdnerVerschieben(pfad(QStringLiteral("Projekte")), pfad(MailStore::kPosteingang), &fehler)) << fehler.toStdString();
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("Posteingang/Projekte/Haus 1"))).isDir());
    // into itself, onto a name that is there, or from nowhere: refused with the texts
    EXPECT_FALSE(A::OrdnerVerschieben(pfad(QStringLiteral("Posteingang")), pfad(QStringLiteral("Posteingang/Projekte")), &fehler));
    EXPECT_TRUE(fehler.endsWith(QStringLiteral("\" war nicht erfolgreich. Bitte überprüfen Sie die Schreibrechte!")));
    EXPECT_FALSE(A::OrdnerVerschieben(pfad(QStringLiteral("Fehlt")), pfad(QStringLiteral("Ablage")), &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Das Verschieben des Objektes \"")));
    EXPECT_TRUE(fehler.endsWith(QStringLiteral("\" war nicht erfolgreich. Das Objekt konnte nicht gefunden werden!")));
}

TEST_F(MailOrdner, DraggedMessagesMoveWithTheirRowsAndStayOnTheirOwnFolder)
{
    neu(QStringLiteral("m1"), 1);
    neu(QStringLiteral("m2"), 0);
    neu(QStringLiteral("m3"), 1);
    const QByteArray m1 = datei(MailStore::kPosteingang, QStringLiteral("m1"));
    // their own folder: nothing moves, the index stays as it is
    EXPECT_EQ(A::NachrichtenVerschieben(wurzel.path(), MailStore::kPosteingang, MailStore::kPosteingang, posteingang, {0, 1}).verschoben, 0);
    EXPECT_EQ(posteingang.anzahl(), 3);

    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Ablage"))));
    Index ablage;
    neu(QStringLiteral("m1"), 2, 0, QStringLiteral("Ablage"), &ablage);
    ASSERT_TRUE(ablage.speichern(pfad(QStringLiteral("Ablage")) + MailStore::kIndexDatei));
    const QByteArray alt = datei(QStringLiteral("Ablage"), QStringLiteral("m1"));
    ASSERT_TRUE(MailStore::nachrichtSpeichern(pfad(MailStore::kPosteingang, QStringLiteral("m1")), nachricht(QStringLiteral("neuer"))));
    const QByteArray neuer = datei(MailStore::kPosteingang, QStringLiteral("m1"));
    ASSERT_NE(alt, neuer);
    Q_UNUSED(m1);

    const A::VerschiebeErgebnis e = A::NachrichtenVerschieben(wurzel.path(), MailStore::kPosteingang, QStringLiteral("Ablage"), posteingang, {0, 1});
    EXPECT_EQ(e.verschoben, 2);
    ASSERT_EQ(posteingang.anzahl(), 1);
    EXPECT_EQ(posteingang.wert(0, QStringLiteral("MSG_ID")), QStringLiteral("m3"));
    Index ziel;
    ziel.laden(pfad(QStringLiteral("Ablage")) + MailStore::kIndexDatei);
    ASSERT_EQ(ziel.anzahl(), 3);
    // the one already there keeps its file; the moved one has a free id, file and row together
    EXPECT_EQ(datei(QStringLiteral("Ablage"), QStringLiteral("m1")), alt);
    EXPECT_EQ(ziel.wert(1, QStringLiteral("MSG_ID")), QStringLiteral("m1_2"));
    EXPECT_EQ(datei(QStringLiteral("Ablage"), QStringLiteral("m1_2")), neuer);
    EXPECT_EQ(ziel.wert(2, QStringLiteral("MSG_ID")), QStringLiteral("m2"));
    EXPECT_EQ(ziel.wert(2, QStringLiteral("STATUS")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(pfad(MailStore::kPosteingang, QStringLiteral("m1"))));
}

}
}
