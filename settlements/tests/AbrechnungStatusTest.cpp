// The main window's status panel during a settlement started from the settlements page.
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TAbrAuswDlg.h"

#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/WindowRegistry.h"
#include "core/testing/TestSupport.h"
#include "settlements/tests/Abrechnungsseite.h"
#include "shell/tests/MainFixture.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace domv::test {
namespace {

class AbrechnungStatus : public AbrechnungsseiteTest {};

TEST_F(AbrechnungStatus, ThePanelNamesThePersonWhileTheRunComputesAndIsHiddenAfterwards)
{
    lindenhofMitMaier();
    db().execute(QStringLiteral("update ANTEILE set S1=60 where ONR=1 and KNR=100100"));
    if (!db().scalar(QStringLiteral("select 1 from BUSCHLU where ONR=1 and NR=1")).isValid())
        db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, ONR, NR, BEZ, EINHEIT, ART) values (9001, 1, 1, 'Wohnfläche', 'qm', 1)"));
    db().execute(QStringLiteral("update BUSCHLU set ART=1 where ONR=1 and NR=1"));
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KBRUTTOWJ, OPBETRAG, "
                                "RFREI1) values (1, 4000, '4000', 'Grundsteuer', 'J', 1, 1, 1, 10000, 0, 0, 0) matching (ONR, KNR)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, NICHTUMLEGEN, MWST) "
                                "values (next value for BUCHUNG_BNR_GEN, 1, 4000, 1, 1800, '2010-03-01', '2010-03-01', 600, 0, 'Grundsteuer', 'N', 0)"));
    auto w = abrechnungsseite();
    auto* panel = w->findChild<QLabel*>(QStringLiteral("StatusPanel"));
    ASSERT_TRUE(panel);

    // What the panel shows each time the run sets it.
    QStringList gezeigt;
    auto& dienste = hauptfensterDienste();
    const auto shell = dienste.statusTextSetzen;
    ASSERT_TRUE(shell);
    dienste.statusTextSetzen = [&](const QString& t) {
        shell(t);
        gezeigt << (panel->isVisibleTo(w.get()) ? panel->text() : QStringLiteral("<verborgen>"));
    };
    MessageRecorder m;
    QTimer takt;
    amAbrechnungsdialog(takt, [&](TAbrAuswDlg* d) {
        control<QPushButton>(*d, QStringLiteral("IncAllBtn"))->click();
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    w->findChild<QPushButton*>(QStringLiteral("MietNKButtonClickButton"))->click();
    dienste.statusTextSetzen = shell;

    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Abrechnung wird erstellt: B.001.00 Maier"))) << gezeigt.join(u'|').toStdString();
    ASSERT_FALSE(gezeigt.isEmpty());
    EXPECT_EQ(gezeigt.last(), QStringLiteral("<verborgen>"));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select BKANT from NKMASTER where ONR=1 and KNR=100100")).toDouble(), 600) << m.texts().join(u'|').toStdString();
}

}
}
