// "Rücklagen umbuchen" as a manager uses it: from the command of "Für Kunden
// früherer Versionen" on house 5 (period 2013, planned reserve 12,000.00).
#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "reserves/Ruecklagenumbuchung.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/ReservesRegistration.h"
#include "reserves/ui/TRueckLDlg.h"
#include "reserves/ui/TRuecklUmbuchenDlg.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

class TRuecklUmbuchenDlgTest : public ReservesTest {
protected:
    void SetUp() override
    {
        ReservesTest::SetUp();
        db().execute(QStringLiteral("update OBJEKTE set BKVON = '2013-01-01', BKBIS = '2013-12-31', GA50 = 1000, LEVBANKNR2 = 1, "
                                    "OPLZORT = '12345 Lindenau' where ONR = 5"));
        db().execute(QStringLiteral("update KONTEN set KKSTNR = 1, KUSCHLNR1 = 50, KUSCHLNR2 = 0 where ONR = 5 and KNR = 30000"));
        eigentuemer(200100, QStringLiteral("Berg"), 100, QDate(2005, 1, 1));
        eigentuemer(200200, QStringLiteral("Acker"), 100, QDate(2005, 1, 1));
        zahlung(200100, 110, 900);
        zahlung(200100, 15, 500);
        zahlung(200200, 15, 1500);
        db().commitRetaining();
    }
    void TearDown() override
    {
        CommandRegistry::instance().remove(QStringLiteral("dxBarButton16Click"));
        WindowRegistry::instance().remove(QStringLiteral("TRuecklUmbuchenDlg"));
        ReservesTest::TearDown();
    }
    static QString zelle(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
};

TEST_F(TRuecklUmbuchenDlgTest, AManagerReBooksTheReserveSharesOfTheYear)
{
    registerReserves(nullptr);
    // The reserve settlement window is open beside it and learns of the re-booking.
    TRueckLDlg abrechnung(db());
    abrechnung.Umgebucht = true;
    bool gefahren = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TRuecklUmbuchenDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "the window is not shown";
            return;
        }
        gefahren = true;
        auto* objekte = dlg->findChild<QComboBox*>(QStringLiteral("cbObjekte"));
        auto* ruecklagen = dlg->findChild<QComboBox*>(QStringLiteral("cbRuecklagen"));
        auto* grid = dlg->findChild<QTableWidget*>(QStringLiteral("cxGridAbrAnteileEig"));
        auto* umbuchen = dlg->findChild<QPushButton*>(QStringLiteral("btnUmbuchen"));
        EXPECT_EQ(objekte->currentText(), QStringLiteral("005 - Lindenhof; Lindenstraße 1 in 12345 Lindenau (01.01.2013 bis 31.12.2013)"));
        EXPECT_TRUE(ruecklagen->currentText().startsWith(QStringLiteral("60110 - "))) << ruecklagen->currentText().toStdString();
        EXPECT_FALSE(umbuchen->isEnabled());
        EXPECT_FALSE(abrechnung.Umgebucht) << "cleared when the window is shown";

        // Nothing typed: the amount is refused.
        dlg->findChild<QPushButton*>(QStringLiteral("btnRechnen"))->click();
        EXPECT_TRUE(messages.contains(Ruecklagenumbuchung::kMsgBetragUngueltig));
        dlg->findChild<TNumberEdit*>(QStringLiteral("edGeplant"))->setText(QStringLiteral("12000"));
        dlg->findChild<QPushButton*>(QStringLiteral("btnRechnen"))->click();
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(zelle(grid, 0, 0), QStringLiteral("200100"));
        EXPECT_EQ(zelle(grid, 0, 2), QStringLiteral("100,0000"));
        EXPECT_EQ(zelle(grid, 0, 5), QStringLiteral("1.200,00"));
        EXPECT_EQ(zelle(grid, 0, 6), QStringLiteral("300,00"));
        EXPECT_EQ(zelle(grid, 1, 6), QStringLiteral("1.200,00"));
        EXPECT_TRUE(umbuchen->isEnabled());

        // Acker's row is set to 0 by hand: the footer total follows the edit, and he is skipped.
        grid->item(1, 6)->setText(QStringLiteral("0"));
        EXPECT_EQ(zelle(grid, 1, 6), QStringLiteral("0,00"));
        EXPECT_NE(dlg->findChild<QLabel*>(QStringLiteral("lblSummen"))->text().indexOf(QStringLiteral("Differenz -1.200,00")), -1)
            << dlg->findChild<QLabel*>(QStringLiteral("lblSummen"))->text().toStdString();
        bild(*dlg, QStringLiteral("TRuecklUmbuchenDlg"));
        umbuchen->click();
        EXPECT_TRUE(messages.contains(QStringLiteral("Die Umbuchungen werden nun gebucht. Dazu werden am 31.12.2013 die Umbuchungen erstellt. Fortfahren?")));
        // Recomputed: Berg's difference is gone, Acker's is still open.
        EXPECT_EQ(zelle(grid, 0, 3), QStringLiteral("200,00"));
        EXPECT_EQ(zelle(grid, 0, 4), QStringLiteral("1.200,00"));
        EXPECT_EQ(zelle(grid, 0, 6), QStringLiteral("0,00"));
        EXPECT_EQ(zelle(grid, 1, 6), QStringLiteral("1.200,00"));
        bild(*dlg, QStringLiteral("TRuecklUmbuchenDlg_umgebucht"));
        dlg->reject();
    });
    CommandCall call;
    call.onr = 5;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButton16Click"), QStringLiteral("Rücklagen umbuchen"), call));
    EXPECT_TRUE(gefahren);
    EXPECT_TRUE(abrechnung.Umgebucht);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where KSOLL = 200200 and TEXT starting with 'Umbuchung'")), 0);
}

}
}
