#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "receivables/Verwalterverguetung.h"
#include "receivables/tests/VerwalterverguetungFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TASollstDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>

namespace domv::test {
namespace {

class VerguetungsFenster : public VerwalterverguetungFixture {
protected:
    void SetUp() override
    {
        VerwalterverguetungFixture::SetUp();
        Vars->AktONR = 1;
        position(1, 2, {{QStringLiteral("PROZMIETE"), 4.5}, {QStringLiteral("VZARTEN"), 1}, {QStringLiteral("BETRAG_MIN"), 60.0},
                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Grundvergütung")}});
        position(2, 1, {{QStringLiteral("FESTBETRAG"), 100.0}, {QStringLiteral("MWST_ART"), 1}, {QStringLiteral("MWST_SATZ"), 0},
                        {QStringLiteral("UEBERW"), QStringLiteral("J")}, {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Buchhaltung")}});
        position(3, 1, {{QStringLiteral("FESTBETRAG"), 50.0}, {QStringLiteral("SOLLSTELLEN"), 3},
                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Jahresabschluss")}});
    }
    void monat(TASollstDlg& d, const QString& m)
    {
        control<QComboBox>(d, QStringLiteral("JahrCBox"))->setCurrentText(QStringLiteral("2010"));
        control<QComboBox>(d, QStringLiteral("MonatCBox"))->setCurrentText(m);
    }
};

TEST_F(VerguetungsFenster, TheFeeRowCalculatesListsAndPostsTheFees)
{
    registerReceivables(nullptr);
    bool gesehen = false;
    beiDialog<TASollstDlg>([&](TASollstDlg& d) {
        gesehen = true;
        EXPECT_TRUE(d.Verwaltergebuehr);
        monat(d, QStringLiteral("Mai"));
        control<QLineEdit>(d, QStringLiteral("MaskEdit1"))->setText(QStringLiteral("31.05.2010"));
        EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("BitBtnSollstellen"))->isHidden());
        EXPECT_TRUE(control<QRadioButton>(d, QStringLiteral("RadioButtonTagStamm"))->isHidden());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("Label1"))->text(), QStringLiteral("Verwaltervergütung automatisch sollstellen"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("Label3"))->text(),
                  QStringLiteral("Die Verwaltervergütung wird berechnet und sollgestellt."));
        auto* ok = control<QPushButton>(d, QStringLiteral("OKBtn"));
        EXPECT_FALSE(ok->isVisible());
        bild(d, QStringLiteral("TASollstDlg_verwverg_eingabe"));

        control<QPushButton>(d, QStringLiteral("cxButtonVerwVergBerechnen"))->click();
        EXPECT_TRUE(control<QWidget>(d, QStringLiteral("cxTabSheet2"))->isVisible());
        EXPECT_TRUE(ok->isVisible());
        EXPECT_EQ(ok->text(), QStringLiteral("&Sollstellen (Verwaltervergütung)"));
        auto* grid = control<QTableView>(d, QStringLiteral("cxGridVerwVerg"));
        ASSERT_EQ(grid->model()->rowCount(), 2); // the yearly position is not due in May
        const auto zelle = [grid](int r, int c) { return grid->model()->index(r, c).data().toString(); };
        EXPECT_EQ(zelle(0, 3), QStringLiteral("Grundvergütung"));
        EXPECT_EQ(zelle(0, 4), QStringLiteral("4,50 % von 1.000,00 € Sollmiete <min. 60,00 €"));
        EXPECT_EQ(zelle(0, 6), QStringLiteral("60,00 €"));
        EXPECT_EQ(zelle(1, 4), QStringLiteral("Festbetrag 100,00 € (netto)"));
        EXPECT_EQ(zelle(1, 6), QStringLiteral("119,00 €"));
        EXPECT_TRUE(control<QLabel>(d, QStringLiteral("LabelVerwVergBerechnungInfo"))->text().startsWith(
            QStringLiteral("Ergebnis der Berechnung.")));
        bild(d, QStringLiteral("TASollstDlg_verwverg"));

        // Back to the first tab: the posting needs a new calculation.
        control<QTabBar>(d, QStringLiteral("cxPageControl1Tabs"))->setCurrentIndex(0);
        EXPECT_FALSE(ok->isVisible());
        control<QTabBar>(d, QStringLiteral("cxPageControl1Tabs"))->setCurrentIndex(1);
        ASSERT_TRUE(ok->isVisible());

        ok->click();
        auto* ergebnis = control<QTableView>(d, QStringLiteral("cxGridASollst"));
        EXPECT_TRUE(ergebnis->isVisible());
        ASSERT_EQ(ergebnis->model()->rowCount(), 2);
        EXPECT_EQ(ergebnis->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Überweisung"));
        EXPECT_EQ(ergebnis->model()->index(1, 4).data().toString(), QStringLiteral("J"));
        EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("dxBarLargeButtonWeitere"))->isVisible());
        bild(d, QStringLiteral("TASollstDlg_verwverg_ergebnis"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    CommandCall call;
    call.modus = 1;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TASollstDlg"), QStringLiteral("Verwaltervergütung"), call));
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(messages.contains(QStringLiteral("nicht zur Verfügung")));
    EXPECT_EQ(gebuehrBuchungen(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SOLLGEST_VERWGEB where ONR=1 and JAHR=2010")).toString(),
              QStringLiteral("000010000000"));
}

TEST_F(VerguetungsFenster, WithoutPositionsTheSecondTabIsNotEntered)
{
    db().execute(QStringLiteral("delete from VERWVERG"));
    db().commitRetaining();
    TASollstDlg d(db());
    d.Verwaltergebuehr = true;
    d.vorbereiten();
    monat(d, QStringLiteral("Mai"));
    d.show();
    control<QPushButton>(d, QStringLiteral("cxButtonVerwVergBerechnen"))->click();
    EXPECT_TRUE(messages.contains(Verwalterverguetung::kMsgKeinePositionen));
    EXPECT_TRUE(control<QWidget>(d, QStringLiteral("cxTabSheet1"))->isVisible());
    EXPECT_EQ(control<QTabBar>(d, QStringLiteral("cxPageControl1Tabs"))->currentIndex(), 0);
    EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("OKBtn"))->isVisible());
}

}
}
