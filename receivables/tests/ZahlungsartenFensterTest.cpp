#include "core/datamod/TMain_DM.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/tests/SollstellungslaufFixture.h"
#include "receivables/Zahlungsartpflege.h"
#include "receivables/ui/THZartenDlg.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace domv::test {
namespace {

class Zahlungsartfenster : public SollstellungslaufTest {
protected:
    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        sollhaus(1);
        db().execute(QStringLiteral("delete from VORAUSZ where ONR=1"));
        db().commitRetaining();
    }
    Dataset& seite(bool bewohner)
    {
        Dataset& ds = bewohner ? dm->VorauszIBDataSet : dm->EVorauszIBDataSet;
        ds.close();
        ds.setParam(bewohner ? QStringLiteral("IONR") : QStringLiteral("iONR"), 1);
        ds.open();
        return ds;
    }
    // A new kind saved through the editor; its account.
    int neu(bool bewohner, const QString& bez, int soll = 1, int prior = 0)
    {
        Dataset& ds = seite(bewohner);
        THZartenDlg dlg(db());
        dlg.setzen(ds, bewohner);
        dlg.neuVorbereiten(1, ds.recordCount());
        control<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->setText(bez);
        control<QComboBox>(dlg, QStringLiteral("SollCBox"))->setCurrentIndex(soll - 1);
        if (prior > 0)
            control<QComboBox>(dlg, QStringLiteral("cbDBPrio"))->setCurrentIndex(prior - 1);
        dlg.OKBtnClick();
        EXPECT_EQ(dlg.result(), int(mrOk)) << bez.toStdString();
        return value(QStringLiteral("select KNR from VORAUSZ where ONR=1 and BEZ=:B"), {{QStringLiteral("B"), bez}}).toInt();
    }
};

TEST_F(Zahlungsartfenster, NewKindsTakeTheNextAccountOfTheirSide)
{
    EXPECT_EQ(neu(true, QStringLiteral("Miete")), 60000);
    EXPECT_EQ(neu(true, QStringLiteral("Garage")), 60010);
    EXPECT_EQ(neu(true, QStringLiteral("Betriebskosten"), 2), 60020);
    EXPECT_EQ(neu(false, QStringLiteral("Hausgeld")), 60100);
    EXPECT_EQ(value(QStringLiteral("select KKLASSE || ' ' || SOLL || ' ' || MONAT || ' ' || PRIOR from VORAUSZ where KNR=60020")).toString(),
              QStringLiteral("10 2 1 3"));
    EXPECT_EQ(value(QStringLiteral("select KKLASSE from VORAUSZ where KNR=60100")).toInt(), 15);
}

TEST_F(Zahlungsartfenster, TheHouseDialogsHookOpensTheEditor)
{
    registerReceivables(nullptr);
    ASSERT_TRUE(WindowHooks::zahlungsartEditor());
    Dataset& ds = seite(false);
    beiDialog<THZartenDlg>([](THZartenDlg& d) {
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("ZArtCBox"))->currentText(), QStringLiteral("Hausgeld"));
        control<QLineEdit>(d, QStringLiteral("DBEdit1"))->setText(QStringLiteral("Hausgeld"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    WindowHooks::ZahlungsartAufruf a;
    a.vorausz = &ds;
    a.bewohner = false;
    a.haus = 1;
    a.anzahl = 0;
    EXPECT_TRUE(WindowHooks::zahlungsartEditor()(a, nullptr));
    EXPECT_EQ(value(QStringLiteral("select KNR from VORAUSZ where ONR=1 and KKLASSE=15")).toInt(), 60100);
}

TEST_F(Zahlungsartfenster, TheMonthListFollowsTheIntervalAndAnEmptyNameIsRefused)
{
    Dataset& ds = seite(true);
    THZartenDlg dlg(db());
    dlg.setzen(ds, true);
    dlg.neuVorbereiten(1, 0);
    auto* soll = control<QComboBox>(dlg, QStringLiteral("SollCBox"));
    auto* monat = control<QComboBox>(dlg, QStringLiteral("MonatCBox"));
    EXPECT_TRUE(monat->isHidden());
    EXPECT_TRUE(control<QWidget>(dlg, QStringLiteral("PanelAustria"))->isHidden());
    soll->setCurrentIndex(1);
    EXPECT_FALSE(monat->isHidden());
    EXPECT_EQ(monat->count(), 3);
    soll->setCurrentIndex(3);
    EXPECT_EQ(monat->count(), 12);
    soll->setCurrentIndex(0);
    EXPECT_TRUE(monat->isHidden());
    soll->setCurrentIndex(1);
    dlg.show();
    bild(dlg, QStringLiteral("THZartenDlg"));

    dlg.OKBtnClick();
    EXPECT_TRUE(messages.contains(Zahlungsartpflege::kMsgBezeichnung));
    EXPECT_EQ(dlg.result(), int(mrNone));
    EXPECT_EQ(value(QStringLiteral("select count(*) from VORAUSZ where ONR=1")).toInt(), 0);
    dlg.CancelBtnClick();
}

TEST_F(Zahlungsartfenster, AustriaKeepsTheVatRatesOfAKind)
{
    Land = 2;
    Vars->MwStSatz[1] = 0.20;
    Vars->MwStSatz[2] = 0.10;
    Dataset& ds = seite(true);
    THZartenDlg dlg(db());
    dlg.setzen(ds, true);
    dlg.neuVorbereiten(1, 0);
    EXPECT_FALSE(control<QWidget>(dlg, QStringLiteral("PanelAustria"))->isHidden());
    auto* g = control<QComboBox>(dlg, QStringLiteral("GMwstCBox"));
    ASSERT_EQ(g->count(), 8);
    EXPECT_EQ(g->itemText(0), QStringLiteral("20,00"));
    g->setCurrentIndex(0);
    control<QComboBox>(dlg, QStringLiteral("PMwstCBox"))->setCurrentIndex(1);
    control<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->setText(QStringLiteral("Miete"));
    dlg.OKBtnClick();
    Land = 1;
    EXPECT_EQ(value(QStringLiteral("select MWSTSATZ_G || ' ' || MWSTSATZ_P from VORAUSZ where KNR=60000")).toString(),
              QStringLiteral("0.2000 0.1000"));
}

TEST_F(Zahlungsartfenster, ASecondKindWithTheSamePriorityIsWarnedAndStaysOpen)
{
    neu(true, QStringLiteral("Miete"));
    Dataset& ds = seite(true);
    THZartenDlg dlg(db());
    dlg.setzen(ds, true);
    dlg.neuVorbereiten(1, ds.recordCount());
    control<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->setText(QStringLiteral("Garage"));
    control<QComboBox>(dlg, QStringLiteral("cbDBPrio"))->setCurrentIndex(0);
    dlg.OKBtnClick();
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().instruction, QStringLiteral("Sie haben Zahlungen mit der selben Priorität eingegeben."));
    EXPECT_EQ(dlg.result(), int(mrNone));
    EXPECT_TRUE(ds.isEditing());
    // Saved already; a changed priority saves again and closes.
    EXPECT_EQ(value(QStringLiteral("select PRIOR from VORAUSZ where KNR=60010")).toInt(), 1);
    control<QComboBox>(dlg, QStringLiteral("cbDBPrio"))->setCurrentIndex(1);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), int(mrOk));
    EXPECT_EQ(value(QStringLiteral("select PRIOR from VORAUSZ where KNR=60010")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from VORAUSZ where ONR=1")).toInt(), 2);
}

TEST_F(Zahlungsartfenster, TheClassIsLockedOnceBookedAndAlwaysForOwners)
{
    neu(true, QStringLiteral("Miete"));
    neu(false, QStringLiteral("Hausgeld"));
    {
        Dataset& ds = seite(true);
        THZartenDlg dlg(db());
        dlg.setzen(ds, true);
        dlg.bearbeitenVorbereiten(ds.recordCount());
        EXPECT_TRUE(control<QComboBox>(dlg, QStringLiteral("ZArtCBox"))->isEnabled());
        dlg.CancelBtnClick();
    }
    buchung(1, 100100, 1, 60000, 500.0, QDate(2010, 5, 1));
    for (bool bewohner : {true, false}) {
        messages.messages.clear();
        Dataset& ds = seite(bewohner);
        THZartenDlg dlg(db());
        dlg.setzen(ds, bewohner);
        dlg.bearbeitenVorbereiten(ds.recordCount());
        EXPECT_FALSE(control<QComboBox>(dlg, QStringLiteral("ZArtCBox"))->isEnabled());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages.front().text, bewohner ? Zahlungsartpflege::kMsgGebucht : Zahlungsartpflege::kMsgEigentuemer);
        dlg.CancelBtnClick();
    }
}

}
}
