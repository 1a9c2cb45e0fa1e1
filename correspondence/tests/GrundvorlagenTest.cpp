// The templates a database gets with the program: what they hold, and that the
// start writes them once into a database that never held a template.
#include "correspondence/Grundvorlagen.h"
#include "correspondence/Serienfelder.h"
#include "correspondence/TxDokument.h"
#include "correspondence/TxRoutinen.h"
#include "core/datamod/UpgradeHooks.h"
#include "core/tests/SchemaFixture.h"

#include <QSet>
#include <QTextDocument>

namespace domv::test {
namespace {

QSet<int> feldnummern(const TxDokument& doc)
{
    QSet<int> n;
    for (const TxDokument::Feld& f : TxDokument::felder(doc.haupttext()))
        if (f.typ == 0)
            n << f.daten;
    return n;
}

// The dunning letters carry the dunning fields of their side, the fee of the
// right one of the two «Mahngebühr», and the texts that follow the level.
TEST(Grundvorlagen, EveryTemplateIsBuiltOfKnownMergeFields)
{
    struct Fall {
        const char* bezeichnung;
        const char* zusatz;
        QSet<int> mit, ohne;
    };
    const QList<Fall> faelle = {
        {"Mahnung Bewohner (alle Mahnstufen)", "Bewohner", {4, 6, 21, 22, 23, 24, 191, 192, 194}, {97, 98, 78}},
        {"Mahnung Eigentümer (alle Mahnstufen)", "Eigentümer", {78, 80, 95, 96, 97, 98, 191, 192, 194}, {23, 24, 4}},
        {"Indexmieterhöhung", "Bewohner", {4, 6, 25, 54, 241, 242, 243, 244, 245, 246}, {191}},
    };
    ASSERT_EQ(Grundvorlagen::alle().size(), faelle.size());
    for (int i = 0; i < faelle.size(); ++i) {
        const Grundvorlagen::Vorlage& v = Grundvorlagen::alle()[i];
        SCOPED_TRACE(v.bezeichnung.toStdString());
        EXPECT_EQ(v.bezeichnung, QString::fromUtf8(faelle[i].bezeichnung));
        EXPECT_EQ(v.zusatz, QString::fromUtf8(faelle[i].zusatz));
        TxDokument doc;
        Grundvorlagen::aufbauen(v, doc);
        const QSet<int> n = feldnummern(doc);
        for (int nr : faelle[i].mit)
            EXPECT_TRUE(n.contains(nr)) << nr;
        for (int nr : faelle[i].ohne)
            EXPECT_FALSE(n.contains(nr)) << nr;
        for (int nr : n)
            EXPECT_GE(Serienfelder::positionVonNummer(nr), 0) << nr;
        EXPECT_FALSE(doc.haupttext()->toPlainText().contains(QStringLiteral("««")));
    }
}

class Vorlagenstart : public SchemaFixture {
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        UpgradeHooks::dokumentvorlagenAnlegen() = [](Database& d) { Grundvorlagen::anlegen(d); };
    }
    void TearDown() override
    {
        UpgradeHooks::dokumentvorlagenAnlegen() = {};
        SchemaFixture::TearDown();
    }
    int anzahl() { return value(QStringLiteral("select count(*) from DOKUMENTVORLAGEN")).toInt(); }
};

// A new database gets the templates in "Mahnungen" at its first start, readable
// as they were written, and the next template drawn takes the number after them;
// a library the firm emptied stays empty.
TEST_F(Vorlagenstart, ANewDatabaseGetsTheTemplatesOnceAndAnEmptiedLibraryStaysEmpty)
{
    ASSERT_EQ(anzahl(), 0);
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(zeilenAlsText(db, "select NR, BEZEICHNUNG, ZUSATZ, TREE_IDX from DOKUMENTVORLAGEN order by NR"),
              (std::vector<std::string>{"1 | Mahnung Bewohner (alle Mahnstufen) | Bewohner | 10002",
                                        "2 | Mahnung Eigentümer (alle Mahnstufen) | Eigentümer | 10002",
                                        "3 | Indexmieterhöhung | Bewohner | 10002"}));
    TxDokument gelesen;
    TxRoutinen::ausGespeichertem(gelesen, value(QStringLiteral("select DATEI from DOKUMENTVORLAGEN where NR = 1")).toByteArray());
    EXPECT_TRUE(feldnummern(gelesen).contains(191));
    EXPECT_TRUE(gelesen.haupttext()->toPlainText().contains(QStringLiteral("Mahnung zum Mietkonto")));
    EXPECT_EQ(db.genId(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 1), 4);

    dm.UpgradeSchema();
    EXPECT_EQ(anzahl(), 3);
    db.execute(QStringLiteral("delete from DOKUMENTVORLAGEN"));
    db.commitRetaining();
    dm.UpgradeSchema();
    EXPECT_EQ(anzahl(), 0);
}

// A database with templates of its own keeps them alone; one whose generator
// stayed behind its rows gets it moved; without the correspondence nothing is written.
TEST_F(Vorlagenstart, TheFirmsTemplatesStayAndNothingIsWrittenWithoutTheCorrespondence)
{
    UpgradeHooks::dokumentvorlagenAnlegen() = {};
    dm.UpgradeSchema();
    EXPECT_EQ(anzahl(), 0);
    UpgradeHooks::dokumentvorlagenAnlegen() = [](Database& d) { Grundvorlagen::anlegen(d); };
    db.execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, TREE_IDX) values (7, 'Eigener Brief', 10001)"));
    db.commitRetaining();
    dm.UpgradeSchema();
    EXPECT_EQ(zeilenAlsText(db, "select NR, BEZEICHNUNG from DOKUMENTVORLAGEN"), std::vector<std::string>{"7 | Eigener Brief"});
    EXPECT_EQ(db.genId(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 0), 7);
}

}
}
