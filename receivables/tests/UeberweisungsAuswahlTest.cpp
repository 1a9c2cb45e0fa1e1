#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/UeberweisungsAuswahl.h"
#include "receivables/ui/TUebAuswDlg.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {

namespace {

class UeberweisungsAuswahlTest : public ReceivablesTest {
protected:
    std::unique_ptr<TUebAuswDlg> dlg;
    int maier = 0, blitz = 0, hoch = 0;

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        haus(1, QStringLiteral("Parkhaus"));
        konto(1, 100100, QStringLiteral("Mieter Maier"), 60);
        konto(1, 4000, QStringLiteral("Hausmeister"), 1);
        const SqlParams zahler{{QStringLiteral("AGEBERBLZ"), QStringLiteral("37040044")},
                               {QStringLiteral("AGEBERKONTO"), QStringLiteral("532013000")},
                               {QStringLiteral("AGEBERBIC"), QStringLiteral("COBADEFFXXX")},
                               {QStringLiteral("AGEBERIBAN"), QStringLiteral("DE89 3704 0044 0532 0130 00")}};
        maier = auftrag(QStringLiteral("Maier"), 1234.5,
                        mit(zahler, {{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 100100}, {QStringLiteral("EMPFBLZ"), QStringLiteral("10000000")},
                             {QStringLiteral("EMPFKONTO"), QStringLiteral("12345")}, {QStringLiteral("VZWECK1"), QStringLiteral("Guthaben")}}));
        // IBAN and BIC only: complete for SEPA, not for DTAUS.
        blitz = auftrag(QStringLiteral("Elektro Blitz"), 80,
                        mit(zahler, {{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 4000}, {QStringLiteral("EMPFBIC"), QStringLiteral("MARKDEF1100")},
                             {QStringLiteral("EMPFIBAN"), QStringLiteral("DE02 1000 0000 0000 0123 45")}}));
        hoch = auftrag(QStringLiteral("Dachdecker Hoch"), 300, mit(zahler, {{QStringLiteral("DRUCKEN"), QStringLiteral("N")}}));
        db().commitRetaining();
        ds().open();
        dlg = std::make_unique<TUebAuswDlg>();
        dlg->LoadGrids(ds());
    }
    void TearDown() override
    {
        dlg.reset();
        ds().close();
        ReceivablesTest::TearDown();
    }
    Dataset& ds() { return dm2->AuftrIBDataSet; }
    QTableWidget* unten() { return control<QTableWidget>(*dlg, QStringLiteral("cxGridUebAuswGrid1")); }
    QTableWidget* oben() { return control<QTableWidget>(*dlg, QStringLiteral("cxGridUebAuswGrid2")); }
    QString drucken(int anr)
    {
        return value(QStringLiteral("select DRUCKEN from AUFTRAG where ANR=:A"), {{QStringLiteral("A"), anr}}).toString();
    }
    // Moves the rows of a list whose payee is given into the other list.
    void verschieben(QTableWidget* von, const QStringList& empf)
    {
        von->clearSelection();
        for (int r = 0; r < von->rowCount(); ++r)
            if (empf.contains(von->item(r, 2)->text()))
                von->selectionModel()->select(von->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        control<QPushButton>(*dlg, von == unten() ? QStringLiteral("ExcludeBtn") : QStringLiteral("IncludeBtn"))->click();
    }
};

TEST_F(UeberweisungsAuswahlTest, ListsFollowDruckenAndRowsMoveBetweenThem)
{
    ASSERT_EQ(unten()->rowCount(), 2);
    ASSERT_EQ(oben()->rowCount(), 1);
    const QStringList erste{unten()->item(0, 0)->text(), unten()->item(0, 1)->text(), unten()->item(0, 2)->text(),
                            unten()->item(0, 3)->text(), unten()->item(0, 4)->text(), unten()->item(0, 5)->text(),
                            unten()->item(0, 6)->text(), unten()->item(0, 7)->text(), unten()->item(0, 8)->text()};
    EXPECT_EQ(erste, (QStringList{"03.05.2010", "J", "Maier", "1.234,50", "€", "O1W1 Guthaben", "12345", "10000000",
                                  QString::number(maier)}));
    EXPECT_EQ(oben()->item(0, 2)->text(), QStringLiteral("Dachdecker Hoch"));

    auto* exclude = control<QPushButton>(*dlg, QStringLiteral("ExcludeBtn"));
    EXPECT_FALSE(exclude->isEnabled());
    unten()->selectRow(1);
    EXPECT_TRUE(exclude->isEnabled());
    verschieben(unten(), {QStringLiteral("Elektro Blitz")});
    verschieben(oben(), {QStringLiteral("Dachdecker Hoch")});
    EXPECT_FALSE(exclude->isEnabled());
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("StatusBar1"))->text(), QStringLiteral(" Überweisungen erstellen: 2"));
    dlg->resize(900, 600);
    dlg->show();
    bild(*dlg, QStringLiteral("ueberweisungen_auswaehlen"));

    dlg->Modus = 0;
    ASSERT_TRUE(dlg->AuswahlUebernehmen());
    db().commitRetaining();
    EXPECT_EQ(drucken(maier), QStringLiteral("J"));
    EXPECT_EQ(drucken(blitz), QStringLiteral("N"));
    EXPECT_EQ(drucken(hoch), QStringLiteral("J"));
    EXPECT_EQ(ds().currentRow(), 0);
    dlg->hide();
}

TEST_F(UeberweisungsAuswahlTest, CreateWithAnEmptyLowerListRefusesAndLeavesEveryOrderOut)
{
    verschieben(unten(), {QStringLiteral("Maier"), QStringLiteral("Elektro Blitz")});
    ASSERT_EQ(unten()->rowCount(), 0);
    bool offen = false;
    QTimer::singleShot(0, [&] {
        control<QPushButton>(*dlg, QStringLiteral("ErzUebBtn"))->click();
        offen = dlg->isVisible();
        dlg->reject();
    });
    EXPECT_EQ(dlg->exec(), QDialog::Rejected);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(dlg->ErzeugenGedrueckt);
    EXPECT_EQ(messages.texts(), QStringList{UeberweisungsAuswahl::kMsgDrucklisteLeer});
    for (int anr : {maier, blitz, hoch})
        EXPECT_EQ(drucken(anr), QStringLiteral("N"));
}

TEST_F(UeberweisungsAuswahlTest, PaymentFileRunsRefuseIncompleteOrders)
{
    // DTAUS: the order with IBAN and BIC only names its payee and amount.
    dlg->Modus = 1;
    EXPECT_FALSE(dlg->AuswahlUebernehmen());
    EXPECT_EQ(messages.texts(), QStringList{UeberweisungsAuswahl::unvollstaendigText(QStringLiteral("Elektro Blitz"), 80, QStringLiteral("€"))});
    EXPECT_TRUE(messages.texts().value(0).startsWith(QStringLiteral("Eine Überweisung ist unvollständig (Elektro Blitz = 80,00 €). DTA nicht möglich.\r\r")));

    // SEPA: IBAN and BIC are what counts; the order without them is refused.
    messages.messages.clear();
    SEPAFormat = true;
    dlg->Modus = 3;
    EXPECT_FALSE(dlg->AuswahlUebernehmen());
    EXPECT_EQ(messages.texts(), QStringList{UeberweisungsAuswahl::unvollstaendigText(QStringLiteral("Maier"), 1234.5, QStringLiteral("€"))});
    db().execute(QStringLiteral("update AUFTRAG set EMPFBIC='MARKDEF1100', EMPFIBAN='DE02 1000 0000 0000 0123 45' where ANR=:A"),
                 {{QStringLiteral("A"), maier}});
    ds().refresh();
    messages.messages.clear();
    EXPECT_TRUE(dlg->AuswahlUebernehmen());
    EXPECT_TRUE(messages.messages.empty());

    // QIF and forms do not check.
    SEPAFormat = false;
    dlg->Modus = 2;
    EXPECT_TRUE(dlg->AuswahlUebernehmen());
}

TEST_F(UeberweisungsAuswahlTest, AnOrderOfADeletedAccountAsksWhetherToGoOn)
{
    db().execute(QStringLiteral("update AUFTRAG set EMPFBLZ='37040044', EMPFKONTO='1' where ANR=:A"), {{QStringLiteral("A"), blitz}});
    db().execute(QStringLiteral("delete from KONTEN where ONR=1 and KNR=4000"));
    db().commitRetaining();
    ds().refresh();
    dlg->Modus = 3;
    messages.answers = {mrOk, mrNo};
    EXPECT_FALSE(dlg->AuswahlUebernehmen());
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0], UeberweisungsAuswahl::kMsgDTAZuordnung);
    EXPECT_EQ(messages.texts()[1], UeberweisungsAuswahl::ohneZuordnungFrage(QStringLiteral("Elektro Blitz"), 80, QStringLiteral("€")));
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("Es gibt Überweisungen ohne Objekt- und Sachkontonummer Zuordnung (Elektro Blitz 80,00 €).")));
    messages.answers = {mrOk, mrYes};
    EXPECT_TRUE(dlg->AuswahlUebernehmen());
}

TEST_F(UeberweisungsAuswahlTest, StapelLoeschenDeletesExactlyTheLowerList)
{
    auto* del = control<QPushButton>(*dlg, QStringLiteral("DelBtn"));
    messages.answers = {mrNo};
    del->click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 3);

    messages.answers = {mrYes};
    del->click();
    db().rollbackRetaining(); // committed
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select ANR from AUFTRAG")).toInt(), hoch);
    EXPECT_EQ(unten()->rowCount(), 0);
    EXPECT_EQ(oben()->rowCount(), 1);
    EXPECT_EQ(messages.texts().last(), UeberweisungsAuswahl::kFrageStapelLoeschen);

    messages.messages.clear();
    del->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")});
}

}
}
