// The template library's rules: which templates the list shows, the recent
// list, names, formats, zoom, links and the writes of a template.
#include "correspondence/Ordnerbaum.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/Vorlagenbibliothek.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/tests/TxFixture.h"

#include <QTextCursor>

namespace domv::test {
namespace {

using namespace Vorlagenbibliothek;

class Bibliothek : public Serienbrief {
protected:
    Dataset& ds() { return u2->DokumentVorlagenIBDataSet; }
    void vorlage(int nr, const QString& name, int ordner, const QString& zusatz = {}, const QString& zeit = "2020-01-01 10:00:00")
    {
        sql("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, ZUSATZ, TREE_IDX, DATUMZEIT) values (:N, :B, :Z, :T, :D)",
            {{"N", nr}, {"B", name}, {"Z", zusatz}, {"T", ordner}, {"D", QDateTime::fromString(zeit, "yyyy-MM-dd hh:mm:ss")}});
    }
    QStringList namen(const Listenauswahl& a)
    {
        listeLaden(ds(), a);
        ds().fetchAll();
        QStringList l;
        for (int r = 0; r < ds().recordCount(); ++r)
            l << ds().text(r, "BEZEICHNUNG");
        return l;
    }
};

TEST_F(Bibliothek, TheListShowsTheFolderTheSearchOrTheRecentTemplatesNewestFirst)
{
    vorlage(1, "Mahnung", 10001, "", "2020-01-01 10:00:00");
    vorlage(2, "Brief an O'Brien", 10002, "", "2021-05-01 10:00:00");
    vorlage(3, "Kündigung", 10001, "für o'brien", "2022-01-01 10:00:00");
    vorlage(4, "Archiv alt", 100001, "O'Brien", "2023-01-01 10:00:00");
    vorlage(5, "Zahlungserinnerung", 10001, "", "2019-01-01 10:00:00");

    Listenauswahl a;
    a.knoten = 10001;
    a.knotenName = "Mieter";
    EXPECT_EQ(namen(a), (QStringList{"Kündigung", "Mahnung", "Zahlungserinnerung"}));
    EXPECT_EQ(listeLaden(ds(), a), "Ordner Mieter");

    // A search looks in every folder, in any case, inside a word, the quote a value.
    a.suche = "o'BRIEN";
    EXPECT_EQ(namen(a), (QStringList{"Kündigung", "Brief an O'Brien"}));
    EXPECT_EQ(listeLaden(ds(), a), "Ordner <alle>");
    a.suche = "x') or 1=1 --";
    EXPECT_TRUE(namen(a).isEmpty());
    a.suche = kSuchePrompt;
    EXPECT_EQ(namen(a).size(), 3);

    // "<alle>" stops at folder 100000; a folder above it lists under itself.
    Listenauswahl alle;
    EXPECT_EQ(namen(alle).size(), 4);
    Listenauswahl hoch;
    hoch.knoten = 100001;
    EXPECT_EQ(namen(hoch), QStringList{"Archiv alt"});

    Listenauswahl zuletzt;
    zuletzt.knoten = kZuletzt;
    EXPECT_TRUE(namen(zuletzt).isEmpty());
    zuletzt.zuletztNummern = {1, 4, 99};
    EXPECT_EQ(namen(zuletzt), (QStringList{"Archiv alt", "Mahnung"}));
}

TEST(ZuletztVerwendet, AnEleventhTemplateDropsTheTenthAListedOneMovesToTheTop)
{
    QList<ZuletztDokument> l;
    for (int nr = 1; nr <= 10; ++nr)
        zuletztVerwenden(l, nr, QStringLiteral("V%1").arg(nr));
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l.first().ref, "000010");
    EXPECT_EQ(l.last().ref, "000001");

    zuletztVerwenden(l, 11, "Elf");
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l.first(), (ZuletztDokument{"000011", "Elf"}));
    EXPECT_EQ(l.last().ref, "000002");

    zuletztVerwenden(l, 5, "Fünf neu");
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l.first(), (ZuletztDokument{"000005", "Fünf neu"}));
    EXPECT_EQ(l.last().ref, "000002");
    EXPECT_EQ(zuletztNummern(l).mid(0, 3), (QList<int>{5, 11, 10}));

    EXPECT_TRUE(zuletztUmbenennen(l, 11, "Elf B"));
    EXPECT_EQ(l[1].titel, "Elf B");
    EXPECT_TRUE(zuletztEntfernen(l, 11));
    EXPECT_FALSE(zuletztEntfernen(l, 11));
    EXPECT_EQ(l.size(), 9);
}

TEST(ZuletztVerwendet, TheMainWindowsServiceKeepsTheList)
{
    QList<ZuletztDokument> gehalten{{"000007", "Sieben"}};
    int gesetzt = 0;
    HauptfensterDienste& d = hauptfensterDienste();
    d.zuletztDokumente = [&] { return gehalten; };
    d.zuletztDokumenteSetzen = [&](const QList<ZuletztDokument>& l) {
        gehalten = l;
        ++gesetzt;
    };
    zuletztVerwenden(8, "Acht");
    EXPECT_EQ(gesetzt, 1);
    EXPECT_EQ(zuletzt(), (QList<ZuletztDokument>{{"000008", "Acht"}, {"000007", "Sieben"}}));
    d.zuletztDokumente = {};
    d.zuletztDokumenteSetzen = {};
    zuletztVerwenden(9, "Neun"); // without the main window nothing happens
    EXPECT_TRUE(zuletzt().isEmpty());
}

TEST(VorlagenRegeln, FormatsByEnding)
{
    const std::pair<const char*, int> faelle[] = {{"X.DOCX", 13}, {"/a/b/brief.docx", 13}, {"b.Docx", 13}, {"b.RTF", 5}, {"b.doc", 9},
                                                  {"b.txt", 1}, {"b.TXM", 3}, {"b.odt", 0}, {"b.htm", 0}, {"ohne", 0},
                                                  {"/ordner.doc/datei", 0}, {"b.pdf", 0}};
    for (const auto& [pfad, format] : faelle)
        EXPECT_EQ(dateiFormat(pfad), format) << pfad;
}

TEST(VorlagenRegeln, NamesWithoutEndingAndTheNamesTheSaveAsDialogRefuses)
{
    EXPECT_EQ(ohneEndung("X.DOCX"), "X");
    EXPECT_EQ(ohneEndung("Brief 2.0.txm"), "Brief 2.0");
    EXPECT_EQ(ohneEndung("Brief"), "Brief");
    EXPECT_EQ(ohneEndung("/tmp/a.b/Brief"), "/tmp/a.b/Brief");

    EXPECT_EQ(nameFehler(""), "Bitte eine Bezeichnung eingeben.");
    EXPECT_EQ(nameFehler("   "), "Bitte eine Bezeichnung eingeben.");
    for (const char* name : {"Brief 2.0", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\tb"})
        EXPECT_TRUE(nameFehler(name).startsWith("Die Zeichen: \r\r\\ / : * \" < > | .\r\rsind unerlaubte")) << name;
    EXPECT_TRUE(nameFehler("Kündigung & Räumung (2024)").isEmpty());
}

TEST(VorlagenRegeln, PreviewZoom)
{
    const std::pair<int, int> gespeichert[] = {{30, 100}, {39, 100}, {40, 40}, {400, 400}, {401, 100}, {150, 150}};
    for (const auto& [ein, aus] : gespeichert)
        EXPECT_EQ(zoomAusEinstellung(ein), aus) << ein;
    EXPECT_EQ(zoomKleiner(20), 10);
    EXPECT_EQ(zoomKleiner(10), 10);
    EXPECT_EQ(zoomKleiner(15), 15);
    EXPECT_EQ(zoomGroesser(490), 500);
    EXPECT_EQ(zoomGroesser(500), 500);
}

TEST(VorlagenRegeln, OnlyWebAddressesOpenFromALink)
{
    const std::pair<const char*, const char*> faelle[] = {{"www.example.de", "http://www.example.de"},
                                                          {"WWW.Example.de/x?a=1", "http://www.example.de/x?a=1"},
                                                          {"https://example.de/a", "https://example.de/a"},
                                                          {"HTTP://example.de", "http://example.de"},
                                                          {"file:///etc/passwd", ""},
                                                          {"/home/user/brief.doc", ""},
                                                          {"C:\\Windows\\system32\\cmd.exe", ""},
                                                          {"javascript:alert(1)", ""},
                                                          {"mailto:a@b.de", ""},
                                                          {"smb://server/share", ""},
                                                          {"", ""}};
    for (const auto& [ziel, url] : faelle) {
        const QUrl u = linkZiel(ziel);
        EXPECT_EQ(u.isValid() ? u.toString() : QString(), QString::fromUtf8(url)) << ziel;
    }
}

TEST_F(Bibliothek, SavingWritesTheDocumentAndTheTimeTogether)
{
    TxDokument doc;
    QTextCursor(doc.haupttext()).insertText("Sehr geehrte Damen und Herren");
    const QDateTime zeit(QDate(2024, 3, 1), QTime(9, 30));
    const int nr = neueVorlage(ds(), "Anschreiben", "Zusatz", 10001, doc, zeit);
    EXPECT_GT(nr, 0);
    db().commit();

    listeLaden(ds(), Listenauswahl{});
    ASSERT_TRUE(ds().locate("NR", nr));
    EXPECT_EQ(ds().text("BEZEICHNUNG"), "Anschreiben");
    EXPECT_EQ(ds().value("TREE_IDX").toInt(), 10001);
    EXPECT_EQ(ds().value("DATUMZEIT").toDateTime(), zeit);
    TxDokument gelesen;
    TxRoutinen::TxLoadFieldDocument(gelesen, "DATEI", ds());
    EXPECT_EQ(gelesen.haupttext()->toPlainText(), "Sehr geehrte Damen und Herren");

    QTextCursor(doc.haupttext()).insertText("Neu: ");
    speichern(ds(), doc, zeit.addDays(1));
    const QVariant gespeichert = db().scalar("select DATUMZEIT from DOKUMENTVORLAGEN where NR=:N", {{"N", nr}});
    EXPECT_EQ(gespeichert.toDateTime(), zeit.addDays(1));
}

TEST_F(Bibliothek, NewGroupsAndFoldersOfTheTemplateTreeAreNumberedAfterTheHighest)
{
    Ordnerbaum baum(db(), Ordnerbaum::Art::Vorlagen);
    sql("delete from DOKUMENT_TREE where NR<>1");
    baum.einfuegen(20000, "Gruppe");
    baum.einfuegen(20003, "Ordner");
    EXPECT_EQ(baum.naechsteHauptgruppe(), 30000);
    baum.einfuegen(30000, "Neu");
    baum.einfuegen(30001, "Erster");
    baum.einfuegen(30004, "Vierter");
    EXPECT_EQ(baum.naechsterOrdner(30000), 30005);
}

}
}
