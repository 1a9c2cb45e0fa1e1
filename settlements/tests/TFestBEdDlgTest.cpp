// The window "Festbeträge abrechnen" on the test house of a whole settlement.
#include "settlements/tests/Abrechnungshaus.h"
#include "settlements/ui/TFestBEdDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/testing/TestSupport.h"

#include <QPushButton>
#include <QTableWidget>

namespace domv::test {
namespace {

class TFestBEdDlgTest : public AbrechnungshausTest {
protected:
    double opbetrag(int knr)
    {
        return wert(QStringLiteral("select OPBETRAG from KONTEN where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}}).toDouble();
    }
    int zeileVon(QTableWidget* g, int knr)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == QString::number(knr))
                return r;
        return -1;
    }
};

TEST_F(TFestBEdDlgTest, TheEnteredAmountsGoIntoTheAccountsOnWeiter)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    TFestBEdDlg dlg(db(), *Vars);
    ASSERT_TRUE(dlg.vorbereiten(7, kVon, kBis));
    QTableWidget* g = dlg.grid();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Festbeträge abrechnen"));
    EXPECT_TRUE(g->isColumnHidden(6)) << "no tenant shows VAT";
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("dxBarButtonUstBerechnen"))->isVisibleTo(&dlg));
    const int wasser = zeileVon(g, 4020);
    ASSERT_GE(wasser, 0);
    EXPECT_EQ(g->item(wasser, 5)->text(), QStringLiteral("2.345,67"));
    EXPECT_EQ(g->item(wasser, 4)->text(), QStringLiteral("127,00")) << "the water meters' total, factors weighed";
    EXPECT_FALSE(g->item(wasser, 4)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g->item(wasser, 5)->flags() & Qt::ItemIsEditable);
    dlg.show();
    bild(dlg, QStringLiteral("TFestBEdDlg"));

    // A text that is no number keeps the dialog open and the accounts as they were.
    MessageRecorder meldungen;
    g->item(wasser, 5)->setText(QStringLiteral("zwölf"));
    dlg.WeiterClick();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_DOUBLE_EQ(opbetrag(4020), 2345.67);

    g->item(wasser, 5)->setText(QStringLiteral("2.400,50"));
    dlg.WeiterClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(opbetrag(4020), 2400.50);
    EXPECT_DOUBLE_EQ(opbetrag(4080), 5432.10);
}

TEST_F(TFestBEdDlgTest, AbbruchLeavesTheAccountsAndAHouseWithoutSuchKeysShowsNothing)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    {
        TFestBEdDlg dlg(db(), *Vars);
        ASSERT_TRUE(dlg.vorbereiten(9, kVon, kBis));
        dlg.grid()->item(0, 5)->setText(QStringLiteral("1,00"));
        control<QPushButton>(dlg, QStringLiteral("dxBarButtonAbbruch"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_DOUBLE_EQ(opbetrag(4020), 2345.67);
    }
    // With a tenant showing VAT the column and its button are offered.
    db().execute(QStringLiteral("update BEWOHNER set BMWSTAUSW='J' where ONR=1 and KNR=100100"));
    {
        TFestBEdDlg dlg(db(), *Vars);
        ASSERT_TRUE(dlg.vorbereiten(7, kVon, kBis));
        EXPECT_FALSE(dlg.grid()->isColumnHidden(6));
        MessageRecorder meldungen;
        dlg.UstBerechnenClick();
        ASSERT_EQ(meldungen.texts(), QStringList{QStringLiteral("Spalte Ust.% wurde aufgrund der Buchungen im Abrechnungszeitraum lt. W-Datum vorbelegt.")});
        EXPECT_EQ(dlg.grid()->item(0, 6)->text(), QStringLiteral("0,00 %")) << "booked without VAT";
    }
    // Budget plans never ask.
    Vars->AbrAuswArt = 4;
    TFestBEdDlg dlg(db(), *Vars);
    EXPECT_TRUE(dlg.Prepare(9, kVon, kBis));
    EXPECT_FALSE(dlg.isVisible());
}

}
}
