#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/testing/TestSupport.h"
#include "core/ui/GruppierteListe.h"

#include <QCoreApplication>
#include <QFont>
#include <QTreeView>
#include <gtest/gtest.h>

namespace domv {
namespace {

// A list of items of three cases (and one without), as the CRM lists have them.
class GruppierteListeTest : public ::testing::Test {
protected:
    Database db;
    Dataset ds{db, QStringLiteral("dxMemDataListe")};
    GruppierteListe liste;

    void SetUp() override
    {
        ds.defineFields({QStringLiteral("ID"), QStringLiteral("TYP"), QStringLiteral("BETREFF"), QStringLiteral("VORGANG_ID"),
                         QStringLiteral("DATUM")});
        ds.open();
        const struct {
            int id, typ;
            const char* betreff;
            QVariant vorgang;
            int tage;
        } zeilen[] = {
            {1, 1, "Erste", 7, 0}, {2, 16, "Zweite", QVariant(), 1}, {1, 16, "Dritte", 7, -1}, {3, 4, "Vierte", 9, -20},
        };
        for (const auto& z : zeilen) {
            ds.append();
            ds.setValue(QStringLiteral("ID"), z.id);
            ds.setValue(QStringLiteral("TYP"), z.typ);
            ds.setValue(QStringLiteral("BETREFF"), QString::fromLatin1(z.betreff));
            ds.setValue(QStringLiteral("VORGANG_ID"), z.vorgang);
            ds.setValue(QStringLiteral("DATUM"), QDateTime(QDate(2026, 5, 10).addDays(z.tage), QTime(9, 0)));
            ds.post();
        }
        liste.setQuelle(&ds, {{QStringLiteral("BETREFF"), QStringLiteral("Betreff")}, {QStringLiteral("ID"), QStringLiteral("Nr.")}});
    }
};

TEST_F(GruppierteListeTest, GroupsByAColumnInTheOrderOfTheirFirstRow)
{
    liste.gruppenText = [](const QVariant& wert, int) {
        return wert.isNull() ? QStringLiteral("ohne") : QStringLiteral("Vorgang %1").arg(wert.toInt());
    };
    liste.gruppierenNach(QStringLiteral("VORGANG_ID"));
    EXPECT_EQ(liste.gruppenTexte(), (QStringList{QStringLiteral("Vorgang 7"), QStringLiteral("ohne"), QStringLiteral("Vorgang 9")}));
    ASSERT_EQ(liste.rowCount(), 3);
    const QModelIndex sieben = liste.index(0, 0);
    ASSERT_EQ(liste.rowCount(sieben), 2);
    EXPECT_EQ(liste.index(1, 0, sieben).data().toString(), QStringLiteral("Dritte"));
    EXPECT_EQ(liste.zeile(liste.index(1, 0, sieben)), 2);
    EXPECT_EQ(liste.zeile(sieben), -1);
    EXPECT_EQ(liste.parent(liste.index(1, 1, sieben)), sieben);

    // found by ID and TYP together: ID 1 of kind 16 is the third row, not the first
    const QModelIndex gefunden = liste.suchen(QStringLiteral("ID;TYP"), {1, 16});
    EXPECT_EQ(liste.zeile(gefunden), 2);
    EXPECT_FALSE(liste.suchen(QStringLiteral("ID;TYP"), {3, 16}).isValid());

    // switched off: the plain rows
    liste.setGruppiert(false);
    EXPECT_TRUE(liste.gruppenTexte().isEmpty());
    EXPECT_EQ(liste.rowCount(), 4);
    EXPECT_EQ(liste.zeile(liste.suchen(QStringLiteral("ID;TYP"), {1, 16})), 2);

    QTreeView view;
    liste.setGruppiert(true);
    liste.zeigenIn(&view);
    EXPECT_TRUE(view.isExpanded(sieben));
    EXPECT_TRUE(view.isFirstColumnSpanned(0, {}));

    // A footer closes each group after its rows, from the group's first row; it is no data row.
    liste.gruppenFuss = [this](int erste, const QString& feld, int rolle) -> QVariant {
        if (rolle != Qt::DisplayRole)
            return {};
        return feld == QLatin1String("BETREFF") ? QVariant(QStringLiteral("Ende ") + ds.value(erste, QStringLiteral("BETREFF")).toString())
                                                : QVariant();
    };
    liste.neuAufbauen();
    const QModelIndex gruppe = liste.index(0, 0);
    ASSERT_EQ(liste.rowCount(gruppe), 3);
    const QModelIndex fuss = liste.index(2, 0, gruppe);
    EXPECT_EQ(fuss.data().toString(), QStringLiteral("Ende Erste"));
    EXPECT_TRUE(fuss.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(liste.zeile(fuss), -1);
    EXPECT_EQ(liste.indexVonZeile(2).row(), 1) << "the rows keep their places";
}

TEST_F(GruppierteListeTest, AFilterKeepsOnlyItsRowsWithAndWithoutGroups)
{
    // the rows of kind 16 filtered out (the second and the third)
    liste.zeilenFilter = [this](int zeile) { return ds.value(zeile, QStringLiteral("TYP")).toInt() != 16; };
    liste.gruppierenNach(QStringLiteral("VORGANG_ID"));
    ASSERT_EQ(liste.rowCount(), 2); // the case 7 and the case 9; "ohne" held only a row of kind 16
    EXPECT_EQ(liste.rowCount(liste.index(0, 0)), 1);
    EXPECT_FALSE(liste.indexVonZeile(2).isValid());
    EXPECT_FALSE(liste.suchen(QStringLiteral("ID;TYP"), {1, 16}).isValid());
    EXPECT_EQ(liste.zeile(liste.indexVonZeile(3)), 3);

    liste.setGruppiert(false);
    ASSERT_EQ(liste.rowCount(), 2);
    EXPECT_EQ(liste.index(1, 0).data().toString(), QStringLiteral("Vierte"));
    EXPECT_EQ(liste.zeile(liste.index(1, 0)), 3);
    EXPECT_EQ(liste.indexVonZeile(3).row(), 1);
    EXPECT_FALSE(liste.indexVonZeile(1).isValid());
    // a row read later joins when it passes
    ds.append();
    ds.setValue(QStringLiteral("ID"), 5);
    ds.setValue(QStringLiteral("TYP"), 1);
    ds.setValue(QStringLiteral("BETREFF"), QStringLiteral("Fünfte"));
    ds.post();
    EXPECT_EQ(liste.rowCount(), 3);

    liste.zeilenFilter = {};
    liste.neuAufbauen();
    EXPECT_EQ(liste.rowCount(), 5);
}

TEST_F(GruppierteListeTest, GroupsByDateRangesAndFollowsTheDataset)
{
    liste.gruppierenNachDatum(QStringLiteral("DATUM"), {GridDatumsbereich::Heute, GridDatumsbereich::Morgen, GridDatumsbereich::Gestern},
                              QDate(2026, 5, 10));
    const QStringList texte = liste.gruppenTexte();
    ASSERT_EQ(texte.size(), 4);
    EXPECT_EQ(texte[0], GridDatumsbereich::GetDisplayText(GridDatumsbereich::Heute));
    EXPECT_EQ(texte[1], GridDatumsbereich::GetDisplayText(GridDatumsbereich::Morgen));
    // a date no range takes is grouped by itself
    EXPECT_EQ(texte[3], QStringLiteral("20.04.2026"));

    // cell texts and styles come from the caller
    liste.zellText = [this](int zeile, const QString& feld) { return feld + u':' + ds.value(zeile, feld).toString(); };
    liste.zellStil = [](int zeile, const QString&, int rolle) { return rolle == Qt::ForegroundRole && zeile == 0 ? QVariant(QColor(Qt::red)) : QVariant(); };
    const QModelIndex erste = liste.indexVonZeile(0);
    EXPECT_EQ(erste.data().toString(), QStringLiteral("BETREFF:Erste"));
    EXPECT_EQ(erste.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // a new row of the dataset is in the list at once, in its group after the rebuild
    ds.append();
    ds.setValue(QStringLiteral("ID"), 5);
    ds.setValue(QStringLiteral("DATUM"), QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
    ds.post();
    EXPECT_EQ(liste.anzahlGruppen(), 5);
    liste.neuAufbauen();
    EXPECT_EQ(liste.rowCount(liste.index(0, 0)), 2);
    ds.close();
    EXPECT_EQ(liste.rowCount(), 0);
}


// A list read in pages: later rows join the groups shown without the list being
// rebuilt, so the view keeps its current row and shows new groups open; at the
// end the groups are the same as those of the whole list read at once.
TEST(GruppierteListePages, LaterRowsJoinTheirGroupsWithoutARebuild)
{
    test::TempDatabase tmp;
    // 150 entries; the cases 1..4 from the start, case 9 and the entries without
    // a case only further down.
    const QString sql = QStringLiteral(
        "with recursive n (I) as (select 1 from rdb$database union all select I + 1 from n where I < 150) "
        "select I as ID, 'Eintrag ' || I as BETREFF, "
        "case when I > 120 then null when I > 90 then 9 else mod(I, 4) + 1 end as VORGANG_ID from n order by I");
    const struct {
        const char* name;
        QString gruppe;
    } faelle[] = {{"grouped by case", QStringLiteral("VORGANG_ID")}, {"not grouped", QString()}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Dataset ganz(tmp.db(), QStringLiteral("ganz"), sql);
        ganz.open();
        GruppierteListe erwartet;
        erwartet.setQuelle(&ganz, {{QStringLiteral("BETREFF"), QStringLiteral("Betreff")}});
        erwartet.gruppierenNach(fall.gruppe);

        Dataset ds(tmp.db(), QStringLiteral("seiten"), sql);
        ds.setFetchInPages(20);
        GruppierteListe liste;
        liste.setQuelle(&ds, {{QStringLiteral("BETREFF"), QStringLiteral("Betreff")}});
        liste.gruppierenNach(fall.gruppe);
        ds.open();
        ASSERT_TRUE(ds.isFetching());
        EXPECT_EQ(ds.recordCount(), 20);
        QTreeView view;
        liste.zeigenIn(&view);
        const QModelIndex zehnte = liste.indexVonZeile(9);
        view.setCurrentIndex(zehnte);
        int resets = 0;
        QObject::connect(&liste, &QAbstractItemModel::modelReset, [&] { ++resets; });

        for (int i = 0; i < 1000 && ds.isFetching(); ++i)
            QCoreApplication::processEvents();
        ASSERT_FALSE(ds.isFetching());
        EXPECT_EQ(ds.recordCount(), 150);
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(liste.zeile(view.currentIndex()), 9);

        ASSERT_EQ(liste.rowCount(), erwartet.rowCount());
        EXPECT_EQ(liste.gruppenTexte(), erwartet.gruppenTexte());
        for (int g = 0; g < liste.anzahlGruppen(); ++g) {
            const QModelIndex gruppe = liste.index(g, 0);
            EXPECT_TRUE(view.isExpanded(gruppe)) << g;
            EXPECT_TRUE(view.isFirstColumnSpanned(g, {})) << g;
            ASSERT_EQ(liste.rowCount(gruppe), erwartet.rowCount(erwartet.index(g, 0))) << g;
            for (int r = 0; r < liste.rowCount(gruppe); ++r)
                ASSERT_EQ(liste.zeile(liste.index(r, 0, gruppe)), erwartet.zeile(erwartet.index(r, 0, erwartet.index(g, 0)))) << g << r;
        }
        for (int z = 0; z < 150; ++z)
            ASSERT_EQ(liste.zeile(liste.indexVonZeile(z)), z);
        EXPECT_EQ(liste.zeile(liste.suchen(QStringLiteral("ID"), {140})), 139);
    }
}

}
}
