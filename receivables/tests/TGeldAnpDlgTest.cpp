#include "core/testing/Druckmerker.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/report/ReportDocument.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/tests/SollstellungslaufFixture.h"
#include "receivables/ui/TGeldAnpDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

class TGeldAnpDlgTest : public SollstellungslaufTest {
protected:
    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        sollhaus(2);
        for (int e = 1; e <= 2; ++e) {
            einheit(2, e, QStringLiteral("Whg %1").arg(e));
            staffel(2, 100000 + e * 100, 3, {{QDate(2012, 1, 1), 100.0}});
            staffel(2, 100000 + e * 100, 4, {{QDate(2012, 1, 1), 50.0}});
            staffel(2, 200000 + e * 100, 1, {{QDate(2012, 1, 1), 300.0}});
        }
        auto neu = [this](int knr, int art, double betrag, const QString& name) {
            db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, BETRAG, NAME, WOHNUNG, STATUS) "
                                        "values (2, :K, :A, :B, :N, :W, 'N')"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("A"), art}, {QStringLiteral("B"), betrag}, {QStringLiteral("N"), name},
                          {QStringLiteral("W"), QStringLiteral("Whg %1 EG").arg((knr % 100000) / 100)}});
        };
        neu(100100, 1, 120.0, QStringLiteral("Maier"));
        neu(100100, 2, 60.0, QStringLiteral("Maier"));
        neu(100200, 1, 110.0, QStringLiteral("Huber"));
        neu(200100, 18, 320.0, QStringLiteral("Ernst"));
        neu(200100, 210, 0.0, QStringLiteral("Ernst"));
        db().commitRetaining();
        Vars->AktONR = 2;
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QLatin1String(name))->click(); }
};

TEST_F(TGeldAnpDlgTest, TenantsModeAdjustsEveryLineWhenOneIsSelected)
{
    TGeldAnpDlg dlg(*dm, *dm2);
    dlg.Modus = 1;
    dlg.Heute = QDate(2013, 4, 10);
    QTimer::singleShot(0, [&] {
        auto* g = control<QTableWidget>(dlg, QStringLiteral("cxGridGeldAnp"));
        ASSERT_EQ(g->rowCount(), 3);
        EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("HK-Vz."));
        bild(dlg, QStringLiteral("TGeldAnpDlg_Bewohner"));
        g->selectRow(0);
        klick(dlg, "OKBtn");
        EXPECT_TRUE(messages.contains(QStringLiteral("Die neuen Vorauszahlungen wurden als neue Staffel ab 01.04.2013")));
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(g->item(r, 4)->text(), QStringLiteral("J")) << r;
        dlg.accept();
    });
    dlg.exec();
    TMain_DM::VZArray b;
    TMain_DM::VZDatumArray d;
    dm->GetVZAmounts(2, 100200, b, d, QDate(2013, 4, 1));
    EXPECT_DOUBLE_EQ(b[3], 110.0);
}

TEST_F(TGeldAnpDlgTest, OwnersModeShowsOneLinePerOwnerAndPrints)
{
    TGeldAnpDlg dlg(*dm, *dm2);
    dlg.Modus = 3;
    dlg.Heute = QDate(2013, 4, 10);
    QString typ;
    report::ReportBinder binder;
    dlg.berichtDrucken = test::druckMerken(typ, binder);
    QTimer::singleShot(0, [&] {
        auto* g = control<QTableWidget>(dlg, QStringLiteral("cxGridGeldAnp"));
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("320,00"));
        EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("EditBtn"))->isVisible());
        bild(dlg, QStringLiteral("TGeldAnpDlg_Eigentuemer"));
        klick(dlg, "PrintBtn");
        dlg.accept();
    });
    dlg.exec();
    ASSERT_EQ(typ, QStringLiteral("THausgAnpass"));
    const report::ReportDocument doc = report::prepareReport(layout(typ), binder, {}, {});
    EXPECT_TRUE(doc.writePdf(outputDir() + QStringLiteral("/hausgeldanpassung.pdf")));
}

}
}
