// The settlements' distribution window for the heating-cost settlement (kind 10)
// and the consumption analysis (kind 11), with the heating costs registered as the
// program registers them.
#include "heatingcosts/ui/HeatingCostsRegistration.h"

#include "core/CommandRegistry.h"
#include "core/report/ReportDocument.h"
#include "settlements/tests/VersandFixture.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

class HeizkostenVersand : public VersandablageTest {
protected:
    void SetUp() override
    {
        VersandablageTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 0);
        aktuellesHaus(1);
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, ALT, KNRSTR, KBEZ, NAME, IHRABRVON, IHRABRBIS, ABRVON, ABRBIS) "
                                    "values (1, 100100, 'N', 'B.001.00', 'Huber, Karl', 'Huber, Karl', '2013-01-01', '2013-12-31', "
                                    "'2013-01-01', '2013-12-31')"));
        db().commitRetaining();
        registerHeatingCosts(nullptr);
    }
};

// The heating-cost settlement is put out from the heating-cost window that prints
// it: opened from anywhere else, each step of the window says so and puts nothing
// out. The consumption analysis likewise comes only from its analysis window.
TEST_F(HeizkostenVersand, StepsOutsideAHeatingCostPrintOrAnAnalysisSaySo)
{
    const QString ausDemFenster = QStringLiteral("Die Heizkostenabrechnung wird aus dem Fenster \"Heizkostenabrechnung\" gedruckt.");
    const QString ausDerAnalyse = QStringLiteral("Die Verbrauchsanalyse wird aus dem Fenster \"Verbrauchsanalyse\" gesendet.");
    struct Fall {
        int art;
        const char* knopf;
        QString meldung;
    };
    for (const Fall& f : {Fall{10, "cxButtonDruck", ausDemFenster}, Fall{10, "cxButtonBerichtWaehlen", ausDemFenster},
                          Fall{10, "cxButtonVorschau", ausDemFenster},
                          Fall{11, "cxButtonDruck", ausDerAnalyse}, Fall{11, "cxButtonBerichtWaehlen", ausDerAnalyse},
                          Fall{11, "cxButtonVorschau", ausDerAnalyse}}) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.art));
        Vars->AbrAuswArt = f.art;
        MessageRecorder m;
        TAbrAuswDlg d(db());
        d.show();
        d.AbrTitel = QStringLiteral("Heizkostenabrechnung");
        d.FillTargetListFromNKMaster();
        int gedruckt = 0;
        d.druckAusgabe = [&](const report::ReportDocument&) {
            ++gedruckt;
            return true;
        };
        QString bericht;
        d.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            s.show();
            control<QPushButton>(s, QLatin1String(f.knopf))->click();
            bericht = control<QWidget>(s, QStringLiteral("cxLabelBericht"))->property("text").toString();
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
        d.EMailFaxDruckenZeigen(QStringLiteral("THeizKDlg"));
        EXPECT_TRUE(m.contains(f.meldung)) << m.texts().join(u'|').toStdString();
        EXPECT_EQ(gedruckt, 0);
        EXPECT_EQ(bericht, QStringLiteral("Heizkostenabrechnung")) << "the shipped layout stays chosen";
        EXPECT_TRUE(QDir(ablage.path()).isEmpty());
    }
}

}
}
