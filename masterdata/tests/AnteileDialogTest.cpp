// The share pages of the unit dialog, the meter dialog with its names and factor
// dialogs, the persons dialog and the new fiscal year, driven as a user would.
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "masterdata/Anteile.h"
#include "masterdata/Einheiten.h"
#include "masterdata/NeuesWirtschaftsjahr.h"
#include "masterdata/Personen.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/tests/HausFixture.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TEAnzPersDlg.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TNeuesWSDLG.h"
#include "masterdata/ui/TTip1Form.h"
#include "masterdata/ui/TZNamenDlg.h"
#include "masterdata/ui/TZaehlerEditDlg.h"
#include "masterdata/ui/TZaehler_UmrechfaktorDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace domv {
namespace {

using test::control;
namespace Z = Zaehlerstaende;

class AnteileDialog : public test::HausBasis {
protected:
    void SetUp() override
    {
        HausBasis::SetUp();
        StammdatenRegistrieren();
        haus(1, 0);
        Einheiten::anlegen(db(), 1, 1);
        Einheiten::anlegen(db(), 1, 2);
        db().execute(QStringLiteral("update WOHNUNG set EBEZ='EG', ART='Wohnung' where ONR=1"));
        db().execute(QStringLiteral("update BEWOHNER set BNAME='Berg', BVNAME='Anna', VBEGINN='2011-03-15' where ONR=1 and KNR=100100"));
        db().execute(QStringLiteral("update OBJEKTE set ZAEHLNAM1='Kaltwasser', ZAEHLEINH1='m3', ZAEHLNAM3='Warmwasser', ZAEHLEINH3='m3', "
                                    "ZAEHLBK1='J', ZAEHLBK3='N', BKVON='2011-01-01', BKBIS='2011-12-31', HKVON='2011-07-01', "
                                    "HKBIS='2012-06-30' where ONR=1"));
        // Keys 1 to 49 as the key editor keeps them; in use: 1 and 3 areas, 2
        // persons, 5 meters 1 and 3, 6 meter 3 (7 is an area key no account uses).
        db().execute(QStringLiteral("delete from BUSCHLU where ONR=1"));
        for (int nr = 1; nr <= 49; ++nr) {
            const int art = nr == 2 ? 2 : nr == 5 || nr == 6 ? 4 : 1;
            const int maske = nr == 5 ? 5 : nr == 6 ? 4 : 0;
            db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART, ZAEHLER, ZSUMME) values (:L, :N, 1, :B, 'E', :A, :Z, :M)"),
                         {{QStringLiteral("L"), 9000 + nr}, {QStringLiteral("N"), nr}, {QStringLiteral("A"), art},
                          {QStringLiteral("Z"), art == 4 ? QStringLiteral("J") : QStringLiteral("N")}, {QStringLiteral("M"), maske},
                          {QStringLiteral("B"), QStringLiteral("Schl%1").arg(nr)}});
        }
        for (int nr : {1, 2, 3, 5, 6})
            db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKSTNR, KUSCHLNR1, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                        "values (1, :K, 'Kosten', 0, :N, 0, 0, 0)"),
                         {{QStringLiteral("K"), 4000 + nr}, {QStringLiteral("N"), nr}});
        db().execute(QStringLiteral("update ANTEILE set S1=10, S3=4, S7=9 where ONR=1 and KNR=100100"));
        db().execute(QStringLiteral("update OBJEKTE set GA1=100, GA3=40 where ONR=1"));
        db().commitRetaining();
        Vars->AktONR = 1;
        AktObjektArt = 0;
        Vars->AnzHaeuser = 1;
        Vars->AktHausText = QStringLiteral("001  Haus Weg 1");
        Vars->AnzWohnungen = 2;
        Vars->AktENR = 1;
        Vars->LoadUmlageschluessel(1, false, db());
        Vars->LoadHeizKeys(1, db());
    }
    void zaehler(int knr, int n, double anf, double ende)
    {
        db().execute(QStringLiteral("update WZAEHLER set ZANF%1=:A, ZENDE%1=:E where ONR=1 and KNR=:K").arg(n),
                     {{QStringLiteral("A"), anf}, {QStringLiteral("E"), ende}, {QStringLiteral("K"), knr}});
    }
    QPair<double, double> stand(int knr, int n)
    {
        Query q(db(), QStringLiteral("select ZANF%1, ZENDE%1 from WZAEHLER where ONR=1 and KNR=:K").arg(n));
        q.bind(QStringLiteral("K"), knr);
        q.exec();
        EXPECT_TRUE(q.next());
        return {q.value(0).toDouble(), q.value(1).toDouble()};
    }
    // Types into a meter field and leaves it with Enter.
    static void eintragen(QWidget& d, const QString& feld, const QString& text)
    {
        auto* e = control<QLineEdit>(d, feld);
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // A share typed into the cell of a row, as its editor commits it.
    static void anteilTippen(QTableWidget* g, int zeile, const QString& text)
    {
        g->setCurrentCell(zeile, 2);
        g->item(zeile, 2)->setText(text);
    }
    static QString zelle(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
    void einheitOeffnen(const std::function<void(TEStammDlg&)>& aktion)
    {
        test::beiDialog<TEStammDlg>(aktion);
        CommandCall call;
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"), call));
    }
    std::unique_ptr<TZaehlerEditDlg> zaehlerDialog(int knr = 100100)
    {
        auto d = std::make_unique<TZaehlerEditDlg>(db());
        d->Konto = knr;
        d->ZaehlerSchluessel = {5, 6};
        d->Navigationsliste = {100100, 100200};
        d->NavigationSichtbar = true;
        d->Titel = QStringLiteral("Wohnung 1 EG");
        d->NameText = QStringLiteral("Bewohner: Berg, Anna");
        return d;
    }
};

TEST_F(AnteileDialog, ShareGridTakesSharesAndMovesTheHouseTotal)
{
    einheitOeffnen([this](TEStammDlg& d) {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteBewohner);
        control<QTabWidget>(d, QStringLiteral("BewNotebook"))->setCurrentIndex(TEStammDlg::BewAnteile);
        auto* g = control<QTableWidget>(d, QStringLiteral("BAnteileStringGrid"));
        auto* f = control<QTableWidget>(d, QStringLiteral("BFestAntStringGrid"));
        // Keys in use only; the person count 2 and the unused 7 have no row.
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(zelle(g, 0, 0), QStringLiteral("01"));
        EXPECT_EQ(zelle(g, 1, 0), QStringLiteral("03"));
        EXPECT_EQ(zelle(g, 0, 5), QStringLiteral("Ant."));
        EXPECT_EQ(zelle(g, 0, 2), QStringLiteral("    10,0000"));
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_EQ(g->currentColumn(), 2);
        ASSERT_EQ(f->rowCount(), 2);
        EXPECT_EQ(zelle(f, 0, 5), QStringLiteral("Z1+Z3"));
        EXPECT_EQ(zelle(f, 1, 5), QStringLiteral("Z3"));

        anteilTippen(g, 0, QStringLiteral("12,5"));
        EXPECT_EQ(zelle(g, 0, 2).trimmed(), QStringLiteral("12,5000"));
        EXPECT_TRUE(g->item(0, 2)->textAlignment() & Qt::AlignRight);
        EXPECT_EQ(zelle(g, 0, 3).trimmed(), QStringLiteral("102,5000"));
        EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 1), 12.5);
        EXPECT_DOUBLE_EQ(Anteile::hausSumme(db(), 1, 1), 102.5);

        anteilTippen(g, 1, QStringLiteral("12.5"));
        EXPECT_TRUE(said(Anteile::keineZahl(QStringLiteral("12.5"))));
        EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 3), 4.0);
        EXPECT_EQ(zelle(g, 1, 2).trimmed(), QStringLiteral("4,0000"));
        EXPECT_EQ(g->currentRow(), 1);
        screenshot(d, QStringLiteral("einheit_anteile"));

        test::beiDialog<TTip1Form>([](TTip1Form& t) {
            screenshot(t, QStringLiteral("anteile_info"));
            control<QPushButton>(t, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(d, QStringLiteral("InfSchlBtn"))->click();
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 1), 12.5);
}

TEST_F(AnteileDialog, MeterReadingsOfATenantFromTheUnitDialog)
{
    zaehler(100100, 1, 500, 0);
    db().commitRetaining();
    einheitOeffnen([this](TEStammDlg& d) {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteBewohner);
        control<QTabWidget>(d, QStringLiteral("BewNotebook"))->setCurrentIndex(TEStammDlg::BewAnteile);
        test::beiDialog<TZaehlerEditDlg>([this](TZaehlerEditDlg& z) {
            EXPECT_EQ(z.windowTitle(), QStringLiteral("Zählerstände - Wohnung 1 EG"));
            EXPECT_EQ(control<QLabel>(z, QStringLiteral("NameLabel"))->text(), QStringLiteral("Bewohner: Berg, Anna"));
            EXPECT_TRUE(control<QWidget>(z, QStringLiteral("GroupBoxZaehler3"))->isVisible());
            EXPECT_FALSE(control<QWidget>(z, QStringLiteral("GroupBoxZaehler2"))->isVisible());
            EXPECT_EQ(control<QGroupBox>(z, QStringLiteral("GroupBoxZaehler3"))->title(), QStringLiteral("Warmwasser"));
            // Meter 1 is read over the service-charge period, from the move-in on; meter 3 over the heating period.
            EXPECT_EQ(control<QLineEdit>(z, QStringLiteral("ZDANF1"))->text(), QStringLiteral("15.03.11"));
            EXPECT_EQ(control<QLineEdit>(z, QStringLiteral("ZDENDE1"))->text(), QStringLiteral("31.12.11"));
            EXPECT_EQ(control<QLineEdit>(z, QStringLiteral("ZDANF3"))->text(), QStringLiteral("01.07.11"));
            eintragen(z, QStringLiteral("ZANF3"), QStringLiteral("100"));
            eintragen(z, QStringLiteral("ZENDE3"), QStringLiteral("120,5"));
            EXPECT_EQ(control<QLabel>(z, QStringLiteral("VerbrauchLabel3"))->text(), QStringLiteral("20,50"));
            EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 5), 20.5);
            EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 6), 20.5);
            // Not read yet: passes and adds nothing.
            eintragen(z, QStringLiteral("ZENDE1"), QStringLiteral("0"));
            EXPECT_FALSE(said(Z::kMsgEndeKleiner));
            EXPECT_EQ(control<QLabel>(z, QStringLiteral("VerbrauchLabel1"))->text(), QString());
            EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 5), 20.5);
            eintragen(z, QStringLiteral("ZENDE1"), QStringLiteral("400"));
            EXPECT_TRUE(said(Z::kMsgEndeKleiner));
            EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 5), 20.5);
            // "&Speichern" checks the field being edited first and stays.
            control<QLineEdit>(z, QStringLiteral("ZENDE1"))->setFocus();
            control<QPushButton>(z, QStringLiteral("OKBtn"))->click();
            EXPECT_TRUE(z.isVisible());
            control<QLineEdit>(z, QStringLiteral("ZENDE1"))->setText(QStringLiteral("510"));
            screenshot(z, QStringLiteral("zaehlerstaende_anfang_ende"));
            control<QPushButton>(z, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(d, QStringLiteral("ZaehlerBtn"))->click();
        auto* f = control<QTableWidget>(d, QStringLiteral("BFestAntStringGrid"));
        EXPECT_EQ(zelle(f, 0, 2).trimmed(), QStringLiteral("30,5000"));
        EXPECT_EQ(zelle(f, 1, 2).trimmed(), QStringLiteral("20,5000"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    // The readings were kept with the meter dialog.
    EXPECT_EQ(stand(100100, 3), (QPair<double, double>{100, 120.5}));
    EXPECT_EQ(stand(100100, 1), (QPair<double, double>{500, 510}));
}

TEST_F(AnteileDialog, EntryModeSwitchRewritesEveryAccountOfTheHouse)
{
    zaehler(100100, 1, 500, 0);
    zaehler(100200, 1, 100, 130);
    db().commitRetaining();
    auto d = zaehlerDialog();
    d->show();
    QApplication::processEvents();
    answer({mrNo});
    control<QRadioButton>(*d, QStringLiteral("RadioButton2"))->click();
    EXPECT_TRUE(said(Z::kFrageVerbrauch));
    EXPECT_TRUE(control<QRadioButton>(*d, QStringLiteral("RadioButton1"))->isChecked());
    EXPECT_EQ(stand(100200, 1), (QPair<double, double>{100, 130}));
    EXPECT_TRUE(d->anfangUndEnde());

    answer({mrYes});
    control<QRadioButton>(*d, QStringLiteral("RadioButton2"))->click();
    EXPECT_TRUE(said(Z::kMsgUmgeschaltetVerbrauch));
    EXPECT_FALSE(d->anfangUndEnde());
    EXPECT_EQ(stand(100100, 1), (QPair<double, double>{0, 0}));
    EXPECT_EQ(stand(100200, 1), (QPair<double, double>{0, 30}));
    EXPECT_FALSE(Z::anfangUndEnde(1));
    EXPECT_FALSE(Vars->BAnfEnde);
    EXPECT_FALSE(control<QLineEdit>(*d, QStringLiteral("ZANF1"))->isVisible());
    EXPECT_TRUE(control<QLineEdit>(*d, QStringLiteral("VERBRAUCH1"))->isVisible());
    eintragen(*d, QStringLiteral("VERBRAUCH1"), QStringLiteral("-1"));
    EXPECT_TRUE(said(Z::kMsgVerbrauchNegativ));
    screenshot(*d, QStringLiteral("zaehlerstaende_verbrauch"));

    control<QRadioButton>(*d, QStringLiteral("RadioButton1"))->click();
    EXPECT_TRUE(said(Z::kMsgUmgeschaltetStaende));
    EXPECT_EQ(stand(100200, 1), (QPair<double, double>{0, 30}));
    EXPECT_TRUE(Z::anfangUndEnde(1));
}

TEST_F(AnteileDialog, NavigationStepsThroughTheAccounts)
{
    auto d = zaehlerDialog();
    d->show();
    QApplication::processEvents();
    control<QPushButton>(*d, QStringLiteral("WhgBackBitBtn"))->click();
    EXPECT_TRUE(said(Z::kMsgErster));
    eintragen(*d, QStringLiteral("ZENDE3"), QStringLiteral("7"));
    control<QPushButton>(*d, QStringLiteral("WhgVorBitBtn"))->click();
    EXPECT_EQ(d->aktuellesKonto(), 100200);
    EXPECT_TRUE(control<QLabel>(*d, QStringLiteral("NameLabel"))->text().startsWith(QStringLiteral("Bewohner: ")));
    control<QPushButton>(*d, QStringLiteral("WhgVorBitBtn"))->click();
    EXPECT_TRUE(said(Z::kMsgLetzter));
    d->reject();
    // Cancel keeps the row saved while stepping.
    EXPECT_EQ(stand(100100, 3), (QPair<double, double>{0, 7}));
}

TEST_F(AnteileDialog, ConversionFactorForOneOrAllAccounts)
{
    auto d = zaehlerDialog();
    d->show();
    QApplication::processEvents();
    test::beiDialog<TZaehler_UmrechfaktorDlg>([this](TZaehler_UmrechfaktorDlg& f) {
        auto* feld = control<QLineEdit>(f, QStringLiteral("cxDBCurrencyEditFaktor"));
        for (const char* falsch : {"0", "-1", "abc"}) {
            messages->messages.clear();
            feld->setText(QString::fromLatin1(falsch));
            control<QPushButton>(f, QStringLiteral("OKBtn"))->click();
            EXPECT_TRUE(said(Z::kMsgFaktor)) << falsch;
            EXPECT_TRUE(f.isVisible());
        }
        feld->setText(QStringLiteral("1,5"));
        screenshot(f, QStringLiteral("umrechnungsfaktor"));
        control<QPushButton>(f, QStringLiteral("cxButtonAlleWhg"))->click();
    });
    control<QPushButton>(*d, QStringLiteral("UmrechBtn3"))->click();
    // The others at once, the shown account with the meter dialog.
    db().rollbackRetaining();
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLER where ONR=1 and KNR<>100100 and ZUMRECH3=1.5")),
              count(QStringLiteral("select count(*) from WZAEHLER where ONR=1")) - 1);
    EXPECT_NE(value(QStringLiteral("select ZUMRECH3 from WZAEHLER where ONR=1 and KNR=100100")).toDouble(), 1.5);
    EXPECT_EQ(control<QGroupBox>(*d, QStringLiteral("GroupBoxZaehler3"))->title(), QStringLiteral("Warmwasser [ x 1,5 ]"));
    control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ZUMRECH3 from WZAEHLER where ONR=1 and KNR=100100")).toDouble(), 1.5);
}

TEST_F(AnteileDialog, MeterNamesFromAnotherHouse)
{
    haus(2, 0);
    db().execute(QStringLiteral("update OBJEKTE set ZAEHLNAM5='Strom', ZAEHLEINH5='kWh', ZAEHLBK5=null, ZAEHLBK6='J' where ONR=2"));
    Dataset& ds = dm->ObjekteIBDataset;
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.open();
    ds.edit();
    TVars::setHausPicker([](int& onr) {
        onr = 2;
        return true;
    });
    test::beiDialog<TZNamenDlg>([](TZNamenDlg& n) {
        EXPECT_TRUE(control<QRadioButton>(n, QStringLiteral("BK1"))->isChecked());
        control<QPushButton>(n, QStringLiteral("HAusBitBtn"))->click();
        EXPECT_EQ(control<QLineEdit>(n, QStringLiteral("ZAEHLNAM5"))->text(), QStringLiteral("Strom"));
        EXPECT_TRUE(control<QRadioButton>(n, QStringLiteral("HK5"))->isChecked());
        EXPECT_TRUE(control<QRadioButton>(n, QStringLiteral("BK6"))->isChecked());
        screenshot(n, QStringLiteral("zaehlernamen"));
        control<QPushButton>(n, QStringLiteral("OKBtn"))->click();
    });
    TZNamenDlg dlg(ds);
    EXPECT_TRUE(dlg.Bearbeiten());
    ds.close();
    EXPECT_EQ(value(QStringLiteral("select trim(ZAEHLNAM5) || ZAEHLBK5 || ZAEHLBK6 from OBJEKTE where ONR=1")).toString(), QStringLiteral("StromNJ"));
    TVars::setHausPicker({});
}

TEST_F(AnteileDialog, CarryForwardCommandAsksTwice)
{
    zaehler(100100, 1, 100, 130);
    db().commitRetaining();
    answer({mrYes, mrNo});
    CommandRegistry::instance().run(QStringLiteral("Zhlerstndevortragen1Click"), QStringLiteral("Zählerstände vortragen"));
    EXPECT_EQ(stand(100100, 1), (QPair<double, double>{100, 130}));
    answer({mrYes, mrYes});
    CommandRegistry::instance().run(QStringLiteral("Zhlerstndevortragen1Click"), QStringLiteral("Zählerstände vortragen"));
    EXPECT_TRUE(said(QStringLiteral("Zählerstände wurden vorgetragen.")));
    db().rollbackRetaining();
    EXPECT_EQ(stand(100100, 1), (QPair<double, double>{130, 0}));
}

TEST_F(AnteileDialog, NewFiscalYearPrefillsChecksAndSaves)
{
    zaehler(100100, 1, 100, 130);
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2012-02-29', BKBIS='2012-12-31' where ONR=1"));
    db().commitRetaining();
    QVariantMap f;
    test::beiDialog<TNeuesWSDLG>([this](TNeuesWSDLG& d) {
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DTBKVon"))->text(), QStringLiteral("29.02.2013"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(said(NeuesWirtschaftsjahr::kMsgDatum));
        EXPECT_TRUE(d.isVisible());
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_FALSE(WindowRegistry::instance().open(QStringLiteral("TNeuesWSDLG"), f, QStringLiteral("Neues Wirtschaftsjahr")));

    db().execute(QStringLiteral("update OBJEKTE set BKVON='2011-01-01', BKBIS='2011-12-31', HKVON='2011-01-01', HKBIS='2011-12-31' where ONR=1"));
    db().commitRetaining();
    test::beiDialog<TNeuesWSDLG>([this](TNeuesWSDLG& d) {
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DTBKVon"))->text(), QStringLiteral("01.01.2012"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DTBKBis"))->text(), QStringLiteral("31.12.2012"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxTextEditName"))->text(), QStringLiteral("Jahr 2011"));
        control<QLineEdit>(d, QStringLiteral("DTHKBis"))->setText(QStringLiteral("01.01.2011"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(said(NeuesWirtschaftsjahr::kMsgZeitraum));
        control<QLineEdit>(d, QStringLiteral("DTHKBis"))->setText(QStringLiteral("31.12.2012"));
        screenshot(d, QStringLiteral("neues_wirtschaftsjahr"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TNeuesWSDLG"), f, QStringLiteral("Neues Wirtschaftsjahr")));
    EXPECT_TRUE(said(NeuesWirtschaftsjahr::kMsgGespeichert));
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select HKBIS from OBJEKTE where ONR=1")).toDate(), QDate(2012, 12, 31));
    EXPECT_EQ(stand(100100, 1), (QPair<double, double>{130, 0}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLBA where ONR=1 and BEZ='Jahr 2011' and KNR=100100 and ZENDE1=130")), 1);

    // The same name a second time: asked first; No keeps the dialog and the old
    // snapshot, Yes replaces it, so that one copy stands under the name.
    const int zeilen = count(QStringLiteral("select count(*) from ANTBACK where ONR=1 and BEZ='Jahr 2011'"));
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2011-01-01', BKBIS='2011-12-31', HKVON='2011-01-01', HKBIS='2011-12-31' where ONR=1"));
    zaehler(100100, 1, 130, 170);
    db().commitRetaining();
    answer({mrNo, mrYes});
    test::beiDialog<TNeuesWSDLG>([this](TNeuesWSDLG& d) {
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(said(NeuesWirtschaftsjahr::kFrageUeberschreiben));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLBA where ONR=1 and BEZ='Jahr 2011' and ZENDE1=170")), 0);
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TNeuesWSDLG"), f, QStringLiteral("Neues Wirtschaftsjahr")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK where ONR=1 and BEZ='Jahr 2011'")), zeilen);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLBA where ONR=1 and BEZ='Jahr 2011' and KNR=100100 and ZENDE1=170")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLBA where ONR=1 and BEZ='Jahr 2011' and ZENDE1=130")), 0);
}

TEST_F(AnteileDialog, PersonCountsProposeDatesAndRefuseNegativeCounts)
{
    db().execute(QStringLiteral("update BUSCHLU set BEZ='Personen' where ONR=1 and NR=2"));
    Vars->LoadUmlageschluessel(1, false, db());
    auto neu = [this](TEAnzPersDlg& p, const QDate& erwartet, const QStringList& eingaben) {
        test::beiDialog<TEPersEditDlg>([this, erwartet, eingaben](TEPersEditDlg& e) {
            EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("cxDBDateEditAB"))->text(), erwartet.toString(QStringLiteral("dd.MM.yyyy")));
            screenshot(e, QStringLiteral("personenzahl_eintrag"));
            for (const QString& t : eingaben) {
                control<QLineEdit>(e, QStringLiteral("DBEditANZ"))->setText(t);
                control<QPushButton>(e, QStringLiteral("OKBtn"))->click();
            }
            if (e.isVisible()) {
                control<QPushButton>(e, QStringLiteral("CancelBtn"))->click();
            }
        });
        control<QPushButton>(p, QStringLiteral("NeuBtn"))->click();
    };
    test::beiDialog<TEAnzPersDlg>([&](TEAnzPersDlg& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Personenzahl Bewohner"));
        EXPECT_EQ(control<QTabWidget>(p, QStringLiteral("PageControl1"))->tabText(1), QStringLiteral("Schlüssel 48"));
        neu(p, QDate(2011, 3, 15), {QStringLiteral("2,5")});
        neu(p, QDate::currentDate(), {QStringLiteral("-1"), QStringLiteral("-0,2"), QStringLiteral("0")});
        EXPECT_EQ(int(texts().count(Personen::kMsgNegativ)), 2);
        EXPECT_EQ(control<QTableWidget>(p, QStringLiteral("cxGridPersonen1"))->rowCount(), 2);
        // Two entries of one date on a tab not shown keep the dialog open.
        Personen::neu(db(), 1, 100100, 3, 1, QDate(2011, 1, 1));
        Personen::neu(db(), 1, 100100, 3, 2, QDate(2011, 1, 1));
        screenshot(p, QStringLiteral("personenzahl"));
        control<QPushButton>(p, QStringLiteral("ZurueckBtn"))->click();
        EXPECT_TRUE(said(Personen::kMsgDoppelt));
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(control<QTabWidget>(p, QStringLiteral("PageControl1"))->currentIndex(), 2);
        control<QTableWidget>(p, QStringLiteral("cxGridPersonen3"))->setCurrentCell(0, 0);
        control<QPushButton>(p, QStringLiteral("LoeschenBtn"))->click();
        control<QPushButton>(p, QStringLiteral("ZurueckBtn"))->click();
    });
    TEAnzPersDlg dlg(db());
    dlg.Ausfuehren(1, 1, QStringLiteral("Berg Anna"), true, 100100);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) from PERSONEN where ONR=1 and KNR=100100")), 3);
    EXPECT_EQ(value(QStringLiteral("select ANZ from PERSONEN where ONR=1 and KNR=100100 and PTNR=1 and AB='2011-03-15'")).toDouble(), 2.5);
}

}
}
