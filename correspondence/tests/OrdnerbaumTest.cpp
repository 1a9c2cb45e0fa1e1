#include "correspondence/NachweisExpWerte.h"
#include "correspondence/Ordnerbaum.h"
#include "correspondence/OrdnerbaumModell.h"
#include "correspondence/Ordnerbefehle.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/testing/TestSupport.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

using Art = Ordnerbaum::Art;

class OrdnerbaumTest : public ::testing::Test {
protected:
    TemplateDatabase vorlage;
    Database& db() { return vorlage.db(); }
    void zeilen(Art art, const std::vector<int>& nummern)
    {
        const QString t = Ordnerbaum(db(), art).tabelle();
        db().execute(QStringLiteral("delete from ") + t);
        for (int nr : nummern)
            db().execute(QStringLiteral("insert into ") + t + QStringLiteral(" (NR, BEZ) values (:NR, :BEZ)"),
                         {{QStringLiteral("NR"), nr}, {QStringLiteral("BEZ"), QStringLiteral("Ordner %1").arg(nr)}});
    }
    QString nummern(Art art)
    {
        QStringList out;
        for (const OrdnerZeile& z : Ordnerbaum(db(), art).zeilen())
            out << QString::number(z.nr);
        return out.join(u',');
    }
};

// The numbering of both trees: groups by 10000, folders from group + 1.
TEST_F(OrdnerbaumTest, NextGroupAndFolderNumbersOnBothTables)
{
    struct Fall {
        const char* was;
        Art art;
        std::vector<int> zeilen; // with `standard` the shipped rows (those cases come first)
        bool standard;
        int gruppe;         // group asked for its next folder
        int naechsteGruppe; // expected
        int naechsterOrdner;
    } faelle[] = {
        {"shipped archive, group 20000 up to 20002", Art::Archiv, {}, true, 20000, 60000, 20003},
        {"shipped templates", Art::Vorlagen, {}, true, 30000, 40000, 30007},
        {"empty archive", Art::Archiv, {}, false, 10000, 10000, 10001},
        {"group without folder", Art::Archiv, {10000, 10001, 20000}, false, 20000, 30000, 20001},
        {"group with folder 11000", Art::Archiv, {10000, 10001, 11000}, false, 10000, 20000, 11001},
        {"full group", Art::Archiv, {10000, 10001, 19999}, false, 10000, 20000, 0},
        {"templates up to 20003", Art::Vorlagen, {1, 10000, 10001, 20000, 20003}, false, 20000, 30000, 20004},
        {"empty templates", Art::Vorlagen, {}, false, 10000, 10000, 10001},
    };
    for (const Fall& f : faelle) {
        if (!f.standard)
            zeilen(f.art, f.zeilen);
        const Ordnerbaum baum(db(), f.art);
        EXPECT_EQ(baum.naechsteHauptgruppe(), f.naechsteGruppe) << f.was;
        EXPECT_EQ(baum.naechsterOrdner(f.gruppe), f.naechsterOrdner) << f.was;
        // A new group's first folder.
        EXPECT_EQ(baum.naechsterOrdner(f.naechsteGruppe), f.naechsteGruppe + 1) << f.was;
    }
}

TEST_F(OrdnerbaumTest, InsertRenameAndDeleteOnBothTables)
{
    for (Art art : {Art::Archiv, Art::Vorlagen}) {
        zeilen(art, {10000, 10001, 20000, 20001, 20002});
        Ordnerbaum baum(db(), art);
        baum.einfuegen(20003, QStringLiteral("Neu"));
        baum.umbenennen(20003, QStringLiteral("Umbenannt"));
        EXPECT_EQ(baum.name(20003), "Umbenannt");
        baum.ordnerLoeschen(10001);
        EXPECT_EQ(nummern(art), "10000,20000,20001,20002,20003");
        baum.gruppeLoeschen(20000);
        EXPECT_EQ(nummern(art), "10000");
        EXPECT_EQ(baum.anzahlHauptgruppen(), 1);
    }
    // Row 1 of the template tree belongs to the library: never listed as a folder.
    zeilen(Art::Vorlagen, {1, 10000, 10001});
    EXPECT_EQ(nummern(Art::Vorlagen), "10000,10001");
    EXPECT_EQ(Ordnerbaum(db(), Art::Vorlagen).ordnerNachName(), std::vector<OrdnerZeile>({{10001, "Ordner 10001"}}));
}

// A folder belongs to the last group before it, even the thousandth (11000).
TEST_F(OrdnerbaumTest, ModelHangsEveryFolderUnderTheGroupBeforeIt)
{
    OrdnerbaumModell m;
    m.laden({{10000, "Schriftverkehr"}, {10001, "Briefpost"}, {11000, "Tausend"}, {20000, "Verträge"}, {20001, "Versorger"}}, true);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.item(0)->text(), "<alle>");
    EXPECT_EQ(OrdnerbaumModell::nummer(m.item(0)->index()), OrdnerbaumModell::kAlle);
    QStandardItem* g = m.item(1);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->child(1)->text(), "Tausend");
    EXPECT_EQ(m.indexVon(11000).parent(), g->index());
    EXPECT_EQ(m.ersterOrdner(20000), 20001);

    // A new folder is sorted into its group by name; its number stays with it.
    m.ordnerHinzufuegen(10002, QStringLiteral("Aktenvermerke"));
    EXPECT_EQ(g->child(0)->text(), "Aktenvermerke");
    EXPECT_EQ(OrdnerbaumModell::nummer(g->child(0)->index()), 10002);
}

// Dialog answers of a test: what the user would have entered.
struct Antworten : OrdnerDialoge {
    std::optional<QString> ordner;
    std::optional<std::pair<QString, QString>> gruppe;
    std::optional<OrdnerZeile> ziel;
    int umbenannt = -1;
    int geoeffnet = 0;
    void umbenennen(Art, int nr, OrdnerbaumModell&) override
    {
        ++geoeffnet;
        umbenannt = nr;
    }
    std::optional<QString> neuerOrdner(const QString&) override
    {
        ++geoeffnet;
        return ordner;
    }
    std::optional<std::pair<QString, QString>> neueHauptgruppe() override
    {
        ++geoeffnet;
        return gruppe;
    }
    std::optional<OrdnerZeile> verschieben(Art, int) override
    {
        ++geoeffnet;
        return ziel;
    }
};

class OrdnerbefehleTest : public OrdnerbaumTest {
protected:
    OrdnerbaumModell modell;
    Antworten antworten;
    MessageRecorder meldungen;
    std::unique_ptr<Ordnerbefehle> befehle;
    void SetUp() override { neuLaden(); }
    void neuLaden()
    {
        modell.laden(Ordnerbaum(db(), Art::Archiv).zeilen(), true);
        befehle = std::make_unique<Ordnerbefehle>(db(), modell, antworten);
    }
    void nachweis(int nr, int ordner, int imWeb = 0)
    {
        db().execute(QStringLiteral("insert into NACHWEIS (NR, BETREFF, ARCHIV_TREE_NR, IMWEB, BEWEIG) values (:NR, 'Brief', :O, :W, :B)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("O"), ordner}, {QStringLiteral("W"), imWeb}, {QStringLiteral("B"), imWeb ? 2 : 0}});
    }
    QString nachweise()
    {
        QStringList out;
        Query q(db(), QStringLiteral("select NR, ARCHIV_TREE_NR, coalesce(PORTALSTATUS, 0), coalesce(SYNC, 0) from NACHWEIS order by NR"));
        q.exec();
        while (q.next())
            out << QStringLiteral("%1:%2:%3:%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()).arg(q.value(3).toInt());
        return out.join(u',');
    }
};

TEST_F(OrdnerbefehleTest, AllIsRefusedByEveryCommandWithItsText)
{
    using B = Ordnerbefehle;
    struct Fall {
        std::optional<int> (B::*befehl)(int);
        const char* text;
    } faelle[] = {
        {&B::umbenennen, "<alle> kann nicht umbenannt werden. Wählen Sie einen anderen Ordner aus."},
        {&B::neuerOrdner, "In <alle> kann kein Ordner angelegt werden."},
        {&B::neueHauptgruppe, "In <alle> kann kein Ordner angelegt werden. Bitte anderen Ordner auswählen."},
        {&B::ordnerLoeschen, "<alle> kann nicht gelöscht werden."},
        {&B::hauptgruppeLoeschen, "<alle> kann nicht gelösccht werden. Bitte anderen Ordner auswählen."},
        {&B::dokumenteVerschieben, "Aus <alle> kann nicht verschoben werden. Bitte anderen Ordner auswählen."},
    };
    const QString vorher = nummern(Art::Archiv);
    for (const Fall& f : faelle) {
        meldungen.messages.clear();
        EXPECT_FALSE((befehle.get()->*f.befehl)(OrdnerbaumModell::kAlle));
        ASSERT_EQ(meldungen.texts().size(), 1);
        EXPECT_EQ(meldungen.texts().front(), QString::fromUtf8(f.text));
    }
    meldungen.messages.clear();
    EXPECT_FALSE(befehle->inAnderesArchiv(OrdnerbaumModell::kAlle, 5));
    EXPECT_EQ(meldungen.texts(), QStringList{"Bitte einen Ordner auswählen (nicht <alle>)."});
    meldungen.messages.clear();
    EXPECT_FALSE(befehle->inAnderesArchiv(10001, 0));
    EXPECT_EQ(meldungen.texts(), QStringList{"Kein Eintrag in der Liste. Funktion nicht möglich."});
    EXPECT_EQ(antworten.geoeffnet, 0);
    EXPECT_EQ(nummern(Art::Archiv), vorher);
}

TEST_F(OrdnerbefehleTest, NewFolderAndNewGroupTakeTheNextNumbers)
{
    antworten.ordner = QStringLiteral("Abnahme");
    EXPECT_EQ(befehle->neuerOrdner(20001), 20003);
    EXPECT_EQ(Ordnerbaum(db(), Art::Archiv).name(20003), "Abnahme");
    EXPECT_EQ(modell.knoten(20000)->child(0)->text(), "Abnahme"); // sorted by name

    antworten.gruppe = std::make_pair(QStringLiteral("Verwaltung"), QStringLiteral("Protokolle"));
    EXPECT_EQ(befehle->neueHauptgruppe(10001), 60001);
    EXPECT_EQ(nummern(Art::Archiv).right(11), "60000,60001");
    EXPECT_EQ(modell.name(60000), "Verwaltung");
    EXPECT_EQ(modell.name(60001), "Protokolle");

    // "&Zurück" changes nothing.
    antworten.ordner.reset();
    const QString vorher = nummern(Art::Archiv);
    EXPECT_FALSE(befehle->neuerOrdner(20001));
    EXPECT_EQ(nummern(Art::Archiv), vorher);

    // A full group gets no further folder.
    db().execute(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ) values (39999, 'Letzter')"));
    antworten.ordner = QStringLiteral("Zu viel");
    EXPECT_FALSE(befehle->neuerOrdner(30001));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("können keine weiteren Ordner angelegt werden")));
}

TEST_F(OrdnerbefehleTest, DeletingTheLastFolderOfAGroupTakesTheGroupAlong)
{
    zeilen(Art::Archiv, {10000, 10001, 20000, 20001});
    neuLaden();
    const std::optional<int> neu = befehle->ordnerLoeschen(20001);
    ASSERT_TRUE(neu);
    EXPECT_EQ(*neu, 10001);
    EXPECT_EQ(nummern(Art::Archiv), "10000,10001");
    EXPECT_EQ(modell.knoten(20000), nullptr);

    EXPECT_FALSE(befehle->ordnerLoeschen(10001));
    EXPECT_EQ(meldungen.texts().back(), "Mindestens eine Hauptgruppe mit einem Ordner ist erforderlich. Löschen nicht möglich.");
    EXPECT_FALSE(befehle->hauptgruppeLoeschen(10001));
    EXPECT_EQ(meldungen.texts().back(), "Mindestens eine Hauptgruppe ist erforderlich. Löschen nicht möglich.");
    EXPECT_EQ(nummern(Art::Archiv), "10000,10001");
}

// Records on the portal are left to the upload program; the question counts them.
TEST_F(OrdnerbefehleTest, FolderWithRecordsAsksAndLeavesPortalRecordsToTheUploadProgram)
{
    nachweis(1, 10002);
    nachweis(2, 10002, 1);
    nachweis(3, 10002);
    nachweis(4, 10003);
    meldungen.answers = {mrNo};
    EXPECT_FALSE(befehle->ordnerLoeschen(10002));
    ASSERT_EQ(meldungen.messages.size(), 1u);
    const QString frage = meldungen.texts().front();
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Es sind noch 3 Nachweise/Dokumente in EMail vorhanden\r\rDiese werden gelöscht. "
                                                "(Sie könnten vor dem Löschen in einen anderen Ordner verschoben werden).\r\r")))
        << frage.toStdString();
    EXPECT_TRUE(frage.contains(QStringLiteral("Davon sind 1 im Internetportal veröffentlicht")));
    EXPECT_TRUE(frage.endsWith(QStringLiteral("Sind Sie sicher, dass Sie EMail löschen wollen?")));
    EXPECT_EQ(meldungen.messages.front().buttons, MsgButton::Yes | MsgButton::No);
    EXPECT_EQ(nachweise(), "1:10002:0:0,2:10002:0:0,3:10002:0:0,4:10003:0:0");

    meldungen.answers = {mrYes};
    EXPECT_TRUE(befehle->ordnerLoeschen(10002));
    EXPECT_EQ(nachweise(), "2:10002:4:1,4:10003:0:0");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ARCHIV_TREE where NR = 10002")).toInt(), 0);
    EXPECT_EQ(modell.knoten(10002), nullptr);
}

// Tree rows and records go together or not at all.
TEST_F(OrdnerbefehleTest, AFailureMidwayLeavesFolderAndRecordsAsTheyWere)
{
    nachweis(1, 10002);
    nachweis(2, 10002, 1);
    nachweis(3, 10002);
    db().execute(QStringLiteral("create exception E_TEST_BAUM 'Baum gesperrt'"));
    db().commit();
    db().execute(QStringLiteral("create trigger ARCHIV_TREE_TEST for ARCHIV_TREE before delete as begin exception E_TEST_BAUM; end"));
    db().commit();
    meldungen.answers = {mrYes};
    EXPECT_THROW(befehle->ordnerLoeschen(10002), DbError);
    EXPECT_EQ(nachweise(), "1:10002:0:0,2:10002:0:0,3:10002:0:0");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ARCHIV_TREE where NR = 10002")).toInt(), 1);
    EXPECT_NE(modell.knoten(10002), nullptr);

    meldungen.answers = {mrYes};
    EXPECT_THROW(befehle->hauptgruppeLoeschen(10002), DbError);
    EXPECT_EQ(nachweise(), "1:10002:0:0,2:10002:0:0,3:10002:0:0");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ARCHIV_TREE where NR between 10000 and 19999")).toInt(), 4);
}

TEST_F(OrdnerbefehleTest, GroupDeleteTakesItsFoldersAndRecords)
{
    nachweis(1, 20001);
    nachweis(2, 20002, 1);
    nachweis(3, 30001);
    meldungen.answers = {mrYes};
    const std::optional<int> neu = befehle->hauptgruppeLoeschen(20002);
    ASSERT_TRUE(neu);
    EXPECT_EQ(*neu, 10001);
    EXPECT_TRUE(meldungen.texts().front().startsWith(QStringLiteral("2 Nachweise/Dokumente in Verträge vorhanden\r\rDiese werden gelöscht!\r\r")));
    EXPECT_EQ(nachweise(), "2:20002:4:1,3:30001:0:0");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ARCHIV_TREE where NR between 20000 and 29999")).toInt(), 0);
}

TEST_F(OrdnerbefehleTest, MovingRecordsToAnotherFolder)
{
    nachweis(1, 10001);
    nachweis(2, 10001);
    nachweis(3, 10002);
    antworten.ziel = OrdnerZeile{50001, QStringLiteral("Nebenkosten")};
    EXPECT_TRUE(befehle->dokumenteVerschieben(10001));
    EXPECT_EQ(nachweise(), "1:50001:0:0,2:50001:0:0,3:10002:0:0");
    EXPECT_EQ(meldungen.texts().back(), "Die Dokumente/Nachweise aus Ordner Briefpost wurden in den Ordner Nebenkosten verschoben.");

    antworten.ziel = OrdnerZeile{40001, QStringLiteral("Journal")};
    EXPECT_TRUE(befehle->inAnderesArchiv(10002, 3));
    EXPECT_EQ(nachweise(), "1:50001:0:0,2:50001:0:0,3:40001:0:0");
    EXPECT_TRUE(meldungen.texts().back().startsWith(QStringLiteral("Der Nachweis aus Ordner EMail wurde in den Ordner Journal verschoben.\r\r")));

    antworten.ziel.reset();
    EXPECT_FALSE(befehle->dokumenteVerschieben(50001));
    EXPECT_EQ(nachweise(), "1:50001:0:0,2:50001:0:0,3:40001:0:0");

    EXPECT_TRUE(befehle->umbenennen(10001));
    EXPECT_EQ(antworten.umbenannt, 10001);
}

TEST(NachweisExpWerte, FileNameFormatAndRefusals)
{
    struct Fall {
        const char* betreff;
        const char* endung;
        const char* datei;
        int format;
    } faelle[] = {
        {"Mahnung 3/2011.", ".PDF", "Mahnung 32011.PDF", 12},
        {"Brief: \"Heizung\"?", ".DOC", "Brief Heizung.DOC", 9},
        {"Vertrag", ".DOCX", "Vertrag.DOCX", 13},
        {"...", ".PDF", "unbenannt.PDF", 12},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(NachweisExpWerte::dateinameFuer(QString::fromUtf8(f.betreff), QString::fromLatin1(f.endung)), QString::fromUtf8(f.datei));
        EXPECT_EQ(NachweisExpWerte::speicherformat(QString::fromLatin1(f.endung)), f.format);
    }
    EXPECT_EQ(NachweisExpWerte::pruefen(QStringLiteral(" "), 10001), "Bitte Betreff eingeben.");
    EXPECT_EQ(NachweisExpWerte::pruefen(QStringLiteral("Brief"), 0), "Bitte einen Ordner auswählen.");
    EXPECT_EQ(NachweisExpWerte::pruefen(QStringLiteral("Brief"), 10001), "");
}

}
}
