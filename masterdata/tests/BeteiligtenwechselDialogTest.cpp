// The change of tenant and of owner in the unit dialog, driven as a user would.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportStore.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Adresskopie.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Beteiligtenwechsel.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/EinheitPruefung.h"
#include "masterdata/FrueherePersonen.h"
#include "masterdata/Einheiten.h"
#include "masterdata/tests/HausFixture.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TAltPListDlg.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBewEigAusDlg.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TFreiEinDlg.h"
#include "masterdata/ui/TWechsInfDlg.h"
#include "masterdata/ui/TZNamenDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace domv {
namespace {

using test::control;
namespace BW = Beteiligtenwechsel;

class WechselDialog : public test::HausBasis {
protected:
    void SetUp() override
    {
        HausBasis::SetUp();
        StammdatenRegistrieren();
        Vars->Geldsymbol = QStringLiteral("€");
        Vars->EArtListe = {QStringLiteral("Wohnung")};
        WindowHooks::kontostaendeAktualisieren() = [](Database&, int, QWidget*) {};
    }
    void TearDown() override
    {
        WindowHooks::kontostaendeAktualisieren() = {};
        HausBasis::TearDown();
    }
    void aktuell(int onr, int art)
    {
        haus(onr, art);
        Einheiten::anlegen(db(), onr, 1);
        db().execute(QStringLiteral("update BEWOHNER set BNAME='Alt' where ONR=:O and KNR=100100"), {{QStringLiteral("O"), onr}});
        db().execute(QStringLiteral("update WOHNUNG set EBEZ='EG' where ONR=:O"), {{QStringLiteral("O"), onr}});
        db().commitRetaining();
        Vars->AktONR = onr;
        AktObjektArt = art;
        Vars->AnzHaeuser = 1;
        Vars->AnzWohnungen = 1;
        Vars->AktENR = 1;
        Vars->AktHausText = QStringLiteral("%1  Haus Weg 1").arg(onr, 3, 10, QLatin1Char('0'));
    }
    bool daten(const std::function<void(TEStammDlg&)>& aktion)
    {
        test::beiDialog<TEStammDlg>(aktion);
        CommandCall call;
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"), call));
        return call.geaendert;
    }
    static void datum(TEStammDlg& d, const char* spalte, const QDate& wert)
    {
        control<Datumsfeld>(d, QStringLiteral("cxDBDateEdit") + QString::fromLatin1(spalte))->setDatum(wert);
    }
    static void seite(TEStammDlg& d, int haupt, int unter)
    {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(haupt);
        control<QTabWidget>(d, haupt == TEStammDlg::SeiteBewohner      ? QStringLiteral("BewNotebook")
                               : haupt == TEStammDlg::SeiteEigentuemer ? QStringLiteral("EigNotebook")
                                                                        : QStringLiteral("WhgNotebook"))
            ->setCurrentIndex(unter);
    }
    // "Bewohn&erwechsel", going on with "&Weiter" in the information window.
    void bewohnerwechsel(TEStammDlg& d)
    {
        test::beiDialog<TWechsInfDlg>([](TWechsInfDlg& i) {
            test::Stammdaten::screenshot(i, QStringLiteral("wechsel_information"));
            control<QPushButton>(i, QStringLiteral("WeiterBtn"))->click();
        });
        control<QPushButton>(d, QStringLiteral("NeuMieterBtn"))->click();
    }
};

TEST_F(WechselDialog, ChangeOfTenantAsANewUser)
{
    aktuell(1, 0);
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=4711 where ONR=1 and KNR=100100"));
    buchung(1, 100100);
    db().commitRetaining();
    EXPECT_TRUE(daten([this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewVertrag);
        // Equal dates are refused and nothing changes.
        datum(d, "VBEGINN", QDate(2010, 1, 1));
        datum(d, "VENDE", QDate(2010, 1, 1));
        bewohnerwechsel(d);
        EXPECT_EQ(texts().last(), BW::kMsgBewDatumFolge);
        EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where ONR=1 and KNR=100101")), 0);

        datum(d, "VENDE", QDate(2011, 12, 31));
        bewohnerwechsel(d);
        EXPECT_TRUE(gesagt(BW::kMsgBewFertig));
        EXPECT_TRUE(gesagt(BW::kMsgHausanteile));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text(), QString());
        EXPECT_EQ(control<Datumsfeld>(d, QStringLiteral("cxDBDateEditVBEGINN"))->datum(), QDate(2012, 1, 1));
        screenshot(d, QStringLiteral("wechsel_neuer_bewohner"));
        // Leaving with "&Abbruch" still reports the change.
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    }));
    EXPECT_EQ(value(QStringLiteral("select BNAME || ' ' || VENDE from BEWOHNER where ONR=1 and KNR=100101")).toString(),
              QStringLiteral("Alt 2011-12-31"));
    EXPECT_EQ(value(QStringLiteral("select KBEZ || ' ' || KKLASSE || ' ' || DATEVKNR from KONTEN where ONR=1 and KNR=100100")).toString(),
              QStringLiteral("Unbelegt 60 4711"));
    EXPECT_EQ(value(QStringLiteral("select VBEGINN from BEWOHNER where ONR=1 and KNR=100100")).toDate(), QDate(2012, 1, 1));
    EXPECT_EQ(count(QStringLiteral("select count(*) from BUCHUNG where ONRSOLL=1 and KSOLL=100101")), 1);
}

TEST_F(WechselDialog, AMeterKeyWithoutReadingStopsTheChangeWhenTheUserWantsToEnterIt)
{
    aktuell(1, 0);
    db().execute(QStringLiteral("delete from BUSCHLU where ONR=1"));
    db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART, ZAEHLER, ZSUMME) values (9003, 3, 1, 'Wasser', 'm3', 3, 'J', 1)"));
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2010-01-01', VENDE='2011-12-31' where ONR=1 and KNR=100100"));
    db().commitRetaining();
    daten([this](TEStammDlg& d) {
        answer({mrYes});
        bewohnerwechsel(d);
        EXPECT_TRUE(texts().join(u'|').contains(QStringLiteral("\r\r3 Wasser (1) 0,00 m3")));
        EXPECT_EQ(texts().last(), BW::zaehlerAbbruch(true));
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("BewNotebook"))->currentIndex(), TEStammDlg::BewAnteile);
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where ONR=1 and KNR=100101")), 0);
}

TEST_F(WechselDialog, ChangeOfOwnerNeedsANewOwnerPersonBeforeSaving)
{
    aktuell(2, 1);
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (7, 'Verkauf')"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=7 where ONR=2 and KNR=200100"));
    db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (2, 200100, 1, '2010-01-01', 120)"));
    db().commitRetaining();
    EXPECT_TRUE(daten([this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigZahlungen);
        datum(d, "EZBEGINN", QDate(2010, 1, 1));
        datum(d, "EZENDE", QDate(2011, 6, 30));
        answer({mrYes});
        control<QPushButton>(d, QStringLiteral("EigWechselBtn"))->click();
        EXPECT_TRUE(gesagt(BW::kMsgEigFertigWeg));
        EXPECT_EQ(control<Datumsfeld>(d, QStringLiteral("cxDBDateEditEZBEGINN"))->datum(), QDate(2011, 7, 1));
        screenshot(d, QStringLiteral("wechsel_neuer_eigentuemer"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(texts().last(), EinheitPruefung::kMsgEigentuemer);
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    }));
    EXPECT_EQ(value(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=2 and KNR=200101")).toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("select EIGNR || ' ' || EZBEGINN from EIGENTUEMER where ONR=2 and KNR=200100")).toString(),
              QStringLiteral("-1 2011-07-01"));
    EXPECT_EQ(value(QStringLiteral("select BETRAG1 || ' ' || DATUM1 from STAFFELVZ where ONR=2 and KNR=200100 and ZPOS=1")).toString(),
              QStringLiteral("120.00 2011-07-01"));
}


TEST_F(WechselDialog, FormerTenantsAreListedByPeriodAndAChangeIsUndone)
{
    aktuell(1, 0);
    const struct {
        int knr;
        const char* name;
        const char* beginn;
        const char* ende;
    } fruehere[] = {{100101, "Erst", "2001-01-01", "2003-12-31"}, {100102, "Zweit", "2004-01-01", "2010-06-30"}, {100103, "Dritt", "2010-07-01", "2020-12-31"}};
    for (const auto& f : fruehere) {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KNRSTR, KKLASSE, ENR, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, :N, 'B.001.0x', 60, 1, 0, 0, 0)"),
                     {{QStringLiteral("K"), f.knr}, {QStringLiteral("N"), QString::fromLatin1(f.name)}});
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, ENR, KNR, ID, BNAME, VBEGINN, VENDE) values (1, 1, :K, :K, :N, :B, :E)"),
                     {{QStringLiteral("K"), f.knr}, {QStringLiteral("N"), QString::fromLatin1(f.name)},
                      {QStringLiteral("B"), QString::fromLatin1(f.beginn)}, {QStringLiteral("E"), QString::fromLatin1(f.ende)}});
    }
    buchung(1, 100101);
    buchung(1, 100102);
    db().execute(QStringLiteral("update BUCHUNG set LBNR=5 where KSOLL=100102"));
    db().commitRetaining();
    QList<int> aktualisiert;
    WindowHooks::kontostaendeAktualisieren() = [&aktualisiert](Database&, int onr, QWidget*) { aktualisiert << onr; };

    test::beiDialog<TAltPListDlg>([this](TAltPListDlg& d) {
        auto* status = control<QLabel>(d, QStringLiteral("StatusBar"));
        control<QComboBox>(d, QStringLiteral("ZeitCBox"))->setCurrentIndex(8);
        EXPECT_EQ(status->text(), QStringLiteral("Alle ausgezogenen Bewohner werden angezeigt."));
        control<QComboBox>(d, QStringLiteral("ZeitCBox"))->setCurrentIndex(1);
        EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("VonMEdit"))->isHidden());
        control<QComboBox>(d, QStringLiteral("AuszEinzComboBox"))->setCurrentIndex(FrueherePersonen::Auszug);
        control<QLineEdit>(d, QStringLiteral("VonMEdit"))->setText(QStringLiteral("01.01.2010"));
        auto* bis = control<QLineEdit>(d, QStringLiteral("BisMEdit"));
        bis->setText(QStringLiteral("31.12.2010"));
        emit bis->editingFinished();
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("ZeitCBox"))->currentIndex(), 7);
        auto* grid = control<QTableView>(d, QStringLiteral("cxGridAltP"));
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(status->text(), QStringLiteral("Anzahl ausgezogener Bewohner ausserhalb des eingestellten Zeitraums: 2"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("AnzahlLabel"))->text(), QStringLiteral("2 Bew. außerhalb des Zeitraums!"));
        screenshot(d, QStringLiteral("fruehere_bewohner"));

        // 100102 has a collective posting; 100101 goes after the question.
        control<QPushButton>(d, QStringLiteral("DelBitBtn"))->click();
        EXPECT_EQ(texts().last(), FrueherePersonen::kMsgSammler);
        control<QComboBox>(d, QStringLiteral("ZeitCBox"))->setCurrentIndex(8);
        EXPECT_EQ(grid->model()->rowCount(), 3);
        EXPECT_TRUE(control<QComboBox>(d, QStringLiteral("AuszEinzComboBox"))->isHidden());
        answer({mrYes});
        control<QPushButton>(d, QStringLiteral("DelBitBtn"))->click();
        EXPECT_EQ(texts().last(), FrueherePersonen::loeschenFrage(QStringLiteral("Erst")));
        EXPECT_EQ(grid->model()->rowCount(), 2);
        // Printing hands the listed rows to the layout of former tenants.
        QString typ;
        report::ReportBinder binder;
        d.berichtDrucken = [&typ, &binder](const QString& t, const report::ReportBinder& b) {
            typ = t;
            binder = b;
        };
        control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
        ASSERT_EQ(typ, QStringLiteral("TBAltPList"));
        QByteArray layout;
        for (const auto& l : report::ReportStore::shippedLayouts())
            if (l.entry.typ == typ)
                layout = l.text;
        const report::ReportDocument doc = report::prepareReport(layout, binder, report::ReportTexts(), report::ReportEnvironment());
        EXPECT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(doc.writePdf(test::outputDir() + QStringLiteral("/masterdata_ausgezogene_bewohner.pdf")));
        control<QPushButton>(d, QStringLiteral("ZurueckBtn"))->click();
    });
    CommandCall call;
    call.modus = 1;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TAltPListDlg"), QStringLiteral("Ausgezogene Bew."), call));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where ONR=1 and KNR=100101")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEWOHNER where ONR=1 and KNR=100101")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BUCHUNG where KSOLL=100101")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEWOHNER where ONR=1 and KNR=100102")), 1);
    EXPECT_EQ(aktualisiert, QList<int>{1}); // the bank balances follow the deleted bookings
}


TEST_F(WechselDialog, GoingToAFormerOwnerLoadsHisUnitWithTheTenantOfTheSameNumber)
{
    aktuell(1, 2);
    Einheiten::anlegen(db(), 1, 2);
    db().execute(QStringLiteral("update WOHNUNG set EBEZ='OG' where ONR=1 and ENR=2"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (7, 'Verkauf')"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=7 where ONR=1"));
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, ENR, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 100101, 'Frueher', 60, 1, 0, 0, 0)"));
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, ENR, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 200101, 'Frueher', 62, 1, 0, 0, 0)"));
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, ENR, KNR, ID, BNAME) values (1, 1, 100101, 901, 'Vormieter')"));
    db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, ENR, KNR, ID, EIGNR) values (1, 1, 200101, 902, 7)"));
    db().commitRetaining();
    Vars->AktENR = 2;
    Vars->AnzWohnungen = 2;
    daten([this](TEStammDlg& d) {
        EXPECT_EQ(d.Einheit, 2);
        test::beiDialog<TBewEigAusDlg>([](TBewEigAusDlg& p) {
            test::Stammdaten::screenshot(p, QStringLiteral("wechsel_auswahl"));
            EXPECT_EQ(control<QTableView>(p, QStringLiteral("cxGridBewEig"))->model()->rowCount(), 2);
            p.Konto = 200101;
            p.ListeLaden();
            p.OKBtnClick();
        });
        control<QPushButton>(d, QStringLiteral("GeheZuBtn"))->click();
        EXPECT_EQ(d.Einheit, 1);
        EXPECT_EQ(d.BewKonto, 100101);
        EXPECT_EQ(d.EigKonto, 200101);
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text(), QStringLiteral("Vormieter"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
}


TEST_F(WechselDialog, ATypedSalutationJoinsBothSalutationListsUntilTheProgramEnds)
{
    aktuell(1, 0);
    Vars->AnredeListe = {QStringLiteral("Frau"), QStringLiteral("Herr")};
    daten([](TEStammDlg& d) {
        auto* anrede = control<QComboBox>(d, QStringLiteral("DBComboBoxBANREDE"));
        anrede->setEditText(QStringLiteral("Familie"));
        emit anrede->lineEdit()->editingFinished();
        EXPECT_GE(anrede->findText(QStringLiteral("Familie")), 0);
        EXPECT_GE(control<QComboBox>(d, QStringLiteral("DBComboBoxBANREDE2"))->findText(QStringLiteral("Familie")), 0);
        EXPECT_EQ(anrede->currentText(), QStringLiteral("Familie"));
        // Enter moves on to the next field.
        d.activateWindow();
        if (QTest::qWaitForWindowActive(&d)) {
            anrede->setFocus();
            QWidget* vorher = QApplication::focusWidget();
            EXPECT_TRUE(vorher == anrede || vorher == anrede->lineEdit());
            QTest::keyClick(vorher, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), vorher);
        } else {
            ADD_FAILURE() << "the unit dialog did not become active";
        }
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(Vars->AnredeListe, (QStringList{"Frau", "Herr", "Familie"}));
}

TEST_F(WechselDialog, TheTenantsAddressIsCopiedAsLinesWithoutAFinalLineEnd)
{
    aktuell(1, 2);
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, EANREDE, ETITEL, EVNAME, ENAME, ESTR, EPLZORT) "
                                "values (7, 'Herr', 'Dr.', 'Max', 'Haus', 'Hofweg 2', '12000 Stadt')"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=7 where ONR=1"));
    db().execute(QStringLiteral("update BEWOHNER set BANREDE='Frau', BVNAME='Eva', BNAME='Maier', BSTR='Weg 1', BPLZORT='12000 Stadt' "
                                "where ONR=1 and KNR=100100"));
    db().commitRetaining();
    daten([](TEStammDlg& d) {
        control<QPushButton>(d, QStringLiteral("BewAdrClipBoarsSpeedButton"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QStringList({"Frau", "Eva Maier", "Weg 1", "12000 Stadt"}).join(Adresskopie::zeilenende()));
        // With a second person: a line each, then the street and the place.
        control<QLineEdit>(d, QStringLiteral("DBEditBNAME2"))->setText(QStringLiteral("Maier"));
        control<QLineEdit>(d, QStringLiteral("DBEditBVNAME2"))->setText(QStringLiteral("Otto"));
        control<QPushButton>(d, QStringLiteral("BewAdrClipBoarsSpeedButton"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QStringList({"Frau  Eva Maier", "Otto Maier", "Weg 1", "12000 Stadt"}).join(Adresskopie::zeilenende()));
        // The second person alone, with the address of his own.
        control<QLineEdit>(d, QStringLiteral("DBEditBSTR2"))->setText(QStringLiteral("Gasse 3"));
        control<QPushButton>(d, QStringLiteral("BewAdr2ClipBoarsSpeedButton"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringList({"Otto Maier", "Gasse 3"}).join(Adresskopie::zeilenende()));
        // The owner person of the holding.
        control<QPushButton>(d, QStringLiteral("CopyEigClipBoardSpeedButton"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringList({"Herr Dr.", "Max Haus", "Hofweg 2", "12000 Stadt"}).join(Adresskopie::zeilenende()));
        // The owner's second person has the owner's address; without one nothing but the address is copied.
        control<QPushButton>(d, QStringLiteral("CopyEig2ClipBoardSpeedButton"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringList({"Hofweg 2", "12000 Stadt"}).join(Adresskopie::zeilenende()));
        // "Kontaktieren" offers the numbers of the side shown.
        QMenu* menue = control<QPushButton>(d, QStringLiteral("KontaktierenBtn"))->menu();
        control<QLineEdit>(d, QStringLiteral("DBEditBTEL"))->setText(QStringLiteral("0711 1"));
        emit menue->aboutToShow();
        EXPECT_EQ(menue->actions().first()->text(), QStringLiteral("Tel. priv.: 0711 1"));
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteEigentuemer);
        emit menue->aboutToShow();
        EXPECT_EQ(menue->actions().first()->text(), QStringLiteral("Tel. priv.: "));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
}


TEST_F(WechselDialog, AnIncompleteGermanBankCodeIsReportedAndAMissingIbanDerived)
{
    aktuell(1, 0);
    db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (1, '37040044', 'COBADEFFXXX', 'Commerzbank')"));
    db().commitRetaining();
    daten([this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewBank);
        auto* blz = control<QLineEdit>(d, QStringLiteral("DBEditBBLZ"));
        blz->setText(QStringLiteral("37040"));
        emit blz->editingFinished();
        EXPECT_EQ(texts().last(), Eigentuemer::kMsgBLZUnvollstaendig);
        auto* konto = control<QLineEdit>(d, QStringLiteral("DBEditBKONTO"));
        konto->setText(QStringLiteral("532 013 000"));
        blz->setText(QStringLiteral("37040044"));
        emit blz->editingFinished();
        emit konto->editingFinished();
        EXPECT_EQ(konto->text(), QStringLiteral("532013000"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBBANK"))->text(), QStringLiteral("Commerzbank"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBIBAN"))->text().remove(u' '), QStringLiteral("DE89370400440532013000"));
        // A typed IBAN stays as it is when bank code or account number change.
        control<QLineEdit>(d, QStringLiteral("DBEditBIBAN"))->setText(QStringLiteral("DE02120300000000202051"));
        emit konto->editingFinished();
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBIBAN"))->text(), QStringLiteral("DE02120300000000202051"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
}


TEST_F(WechselDialog, ActionsOfTheDialogSaveAndCloseForTheMainWindow)
{
    aktuell(1, 2);
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (7, 'Eigen')"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=7 where ONR=1"));
    db().commitRetaining();
    // The owner page: the owner's account statement.
    EXPECT_TRUE(daten([](TEStammDlg& d) {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteEigentuemer);
        d.findChild<QAction*>(QStringLiteral("Kontoauszug1"))->trigger();
    }));
    EXPECT_EQ(Vars->AktionsCode, 8);
    EXPECT_EQ(Vars->GewaehltKNR, 200100);
    // The tenant page: the tenant's dunning list.
    EXPECT_TRUE(daten([](TEStammDlg& d) {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteBewohner);
        d.findChild<QAction*>(QStringLiteral("Mahnliste1"))->trigger();
    }));
    EXPECT_EQ(Vars->AktionsCode, 5);
    EXPECT_EQ(Vars->GewaehltKNR, 100100);
    // "&M" beside a balance and "&Namen suchen": the main window's dunning list and name search after saving.
    const struct {
        const char* steuerung;
        int code, knr;
    } folgen[] = {{"cxButtonMahnliste", 5, 100100}, {"cxButtonMahnlisteEig", 11, 200100}, {"Namensuchen1", 13, 200100}};
    for (const auto& f : folgen) {
        Vars->AktionsCode = -1;
        EXPECT_TRUE(daten([&f](TEStammDlg& d) {
            if (auto* a = d.findChild<QAction*>(QString::fromLatin1(f.steuerung)))
                a->trigger();
            else
                control<QPushButton>(d, QString::fromLatin1(f.steuerung))->click();
        })) << f.steuerung;
        EXPECT_EQ(Vars->AktionsCode, f.code) << f.steuerung;
        EXPECT_EQ(Vars->GewaehltKNR, f.knr) << f.steuerung;
    }
    // A save that fails leaves the dialog open and no action waiting.
    Vars->AktionsCode = -1;
    daten([this](TEStammDlg& d) {
        control<QLineEdit>(d, QStringLiteral("DBEditEBEZ"))->clear();
        control<QPushButton>(d, QStringLiteral("cxButtonMahnliste"))->click();
        EXPECT_EQ(texts().last(), EinheitPruefung::kMsgBezeichnung);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Vars->AktionsCode, -1);
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    // "Miet&vertrag drucken": the tenant.
    EXPECT_TRUE(daten([](TEStammDlg& d) { control<QPushButton>(d, QStringLiteral("MietVBtn"))->click(); }));
    EXPECT_EQ(Vars->AktionsCode, 22);
    EXPECT_EQ(Vars->GewaehltKNR, 100100);
    // "&K" of the tenant: the payment overview through the lists window.
    CommandCall liste;
    CommandRegistry::instance().add(QStringLiteral("ListeAnzeigen"), [&liste](CommandCall& c) { liste = c; });
    daten([](TEStammDlg& d) {
        control<QPushButton>(d, QStringLiteral("BKontoauszugBtn"))->menu()->findChild<QAction*>(QStringLiteral("Zahlungsbersicht1"))->trigger();
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    CommandRegistry::instance().remove(QStringLiteral("ListeAnzeigen"));
    EXPECT_EQ(liste.gruppe, 0);
    EXPECT_EQ(liste.typ, 7);
    EXPECT_EQ(liste.knr, 100100);
}


TEST_F(WechselDialog, LettersDocumentsAndAppointmentsGoToTheirWindowsWithTheAccountOfThePage)
{
    aktuell(1, 2);
    QMap<QString, QVariantMap> geoeffnet;
    for (const char* name : {"TtxTvDlg", "TTVWasDlg", "TNwListDlg", "TFrameTermine"}) {
        const QString n = QString::fromLatin1(name);
        WindowRegistry::instance().add(n, [&geoeffnet, n](QVariantMap& f) {
            geoeffnet[n] = f;
            return true;
        });
    }
    daten([](TEStammDlg& d) {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteBewohner);
        control<QPushButton>(d, QStringLiteral("dxBarLargeButtonBrief"))->click();
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteEigentuemer);
        control<QPushButton>(d, QStringLiteral("DokNwBtn"))->click();
        control<QPushButton>(d, QStringLiteral("TermineBtn"))->click();
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    for (const char* name : {"TtxTvDlg", "TTVWasDlg", "TNwListDlg", "TFrameTermine"})
        WindowRegistry::instance().remove(QString::fromLatin1(name));
    const QVariantMap brief = geoeffnet.contains(QStringLiteral("TtxTvDlg")) ? geoeffnet[QStringLiteral("TtxTvDlg")] : geoeffnet[QStringLiteral("TTVWasDlg")];
    EXPECT_EQ(brief.value(QStringLiteral("EmpfaengerArt")).toInt(), int(report::kEmpfBewohner));
    EXPECT_EQ(brief.value(QStringLiteral("BewKNR")).toInt(), 100100);
    EXPECT_EQ(brief.value(QStringLiteral("EigKNR")).toInt(), 200100);
    EXPECT_EQ(geoeffnet[QStringLiteral("TNwListDlg")].value(QStringLiteral("KNR")).toInt(), 200100);
    EXPECT_EQ(geoeffnet[QStringLiteral("TFrameTermine")].value(QStringLiteral("EKNR")).toInt(), 200100);
    EXPECT_EQ(geoeffnet[QStringLiteral("TFrameTermine")].value(QStringLiteral("BKNR")).toInt(), -1);
}


TEST_F(WechselDialog, AWaitingTenantMovesInWhenTheUserTakesHisData)
{
    aktuell(1, 0);
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, ANREDE) values (55, 'Neu', 'Nina', 'Frau')"));
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2010-01-01', VENDE='2011-12-31', BEWWARTE='J', BEWWARTENR=55 "
                                "where ONR=1 and KNR=100100"));
    db().commitRetaining();
    daten([this](TEStammDlg& d) {
        answer({mrYes});
        bewohnerwechsel(d);
        EXPECT_TRUE(gesagt(QStringLiteral("Möchten Sie die Daten des Bewohners Neu Nina in Wartestellung übernehmen?")));
        EXPECT_TRUE(gesagt(BW::kMsgWartendeUebernommen));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text(), QStringLiteral("Neu"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(value(QStringLiteral("select BNAME || ' ' || BVNAME || ' ' || BEWWARTE from BEWOHNER where ONR=1 and KNR=100100")).toString(),
              QStringLiteral("Neu Nina N"));

    // A waiting tenant whose contact is gone: no question, and he waits no longer.
    db().execute(QStringLiteral("update BEWOHNER set VENDE='2012-12-31', BEWWARTE='J', BEWWARTENR=77 where ONR=1 and KNR=100100"));
    db().commitRetaining();
    daten([this](TEStammDlg& d) {
        const int fragen = int(texts().filter(QStringLiteral("in Wartestellung übernehmen")).size());
        bewohnerwechsel(d);
        EXPECT_EQ(int(texts().filter(QStringLiteral("in Wartestellung übernehmen")).size()), fragen);
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(value(QStringLiteral("select BEWWARTE from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("N"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEWOHNER where ONR=1 and KNR=100102")), 1);
}

TEST_F(WechselDialog, BankDirectoryMandateReferenceAndMandateFormOfTheTenant)
{
    aktuell(1, 0);
    db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (1, '37040044', 'COBADEFFXXX', 'Commerzbank')"));
    db().execute(QStringLiteral("update BEWOHNER set BANREDE='Frau', BVNAME='Eva', BNAME='Maier', BSTR='Weg 1', BPLZORT='12000 Stadt', "
                                "BKONTOINH='Maier, Eva', BKONTO='532013000', BBANK='Alte Bank', BBLZ='10020030', BBIC='ALTEDEFFXXX', BLASTJA='J', SEPA_MAN_NR='ALT-1' where ONR=1 and KNR=100100"));
    db().commitRetaining();
    Vars->HausSEPAMandatStd.clear();
    QString typ;
    report::ReportBinder binder;
    QStringList hinweise;
    voreinstellungenDienste().sepaHinweis = [&hinweise](const QString& k) { hinweise << k; };
    daten([&, this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewBank);
        auto* blz = control<QLineEdit>(d, QStringLiteral("DBEditBBLZ"));
        auto* bic = control<QLineEdit>(d, QStringLiteral("DBEditBBIC"));
        auto* bank = control<QLineEdit>(d, QStringLiteral("DBEditBBANK"));
        // "BLZ löschen" clears code and BIC, not the bank's name.
        control<QPushButton>(d, QStringLiteral("BLZEntBtn"))->click();
        EXPECT_TRUE(BankOrte::blzText(blz->text()).trimmed().isEmpty());
        EXPECT_TRUE(bic->text().isEmpty());
        EXPECT_EQ(bank->text(), QStringLiteral("Alte Bank"));
        // "L&iste": the chosen bank's code; BIC from the directory, the name as chosen.
        test::beiDialog<TBankOrtDlg>([](TBankOrtDlg& l) {
            l.Bank = QStringLiteral("Commerzbank Köln");
            l.BLZ = QStringLiteral("37040044");
            l.BIC.clear();
            l.accept();
        });
        control<QPushButton>(d, QStringLiteral("BankListBtn"))->click();
        EXPECT_EQ(BankOrte::blzText(blz->text()).remove(u' '), QStringLiteral("37040044"));
        EXPECT_EQ(bic->text(), QStringLiteral("COBADEFFXXX"));
        EXPECT_EQ(bank->text(), QStringLiteral("Commerzbank Köln"));
        // Cancelled: nothing changes.
        test::beiDialog<TBankOrtDlg>([](TBankOrtDlg& l) { l.reject(); });
        control<QPushButton>(d, QStringLiteral("BankListBtn"))->click();
        EXPECT_EQ(bic->text(), QStringLiteral("COBADEFFXXX"));

        // The house's default mandate reference: none yet keeps the typed one.
        auto* mandat = control<QLineEdit>(d, QStringLiteral("DBEditSEPA_MAN_NR"));
        control<QPushButton>(d, QStringLiteral("btnAusVerw"))->click();
        EXPECT_EQ(texts().last(), Eigentuemer::kMsgKeineMandatsreferenz);
        EXPECT_EQ(mandat->text(), QStringLiteral("ALT-1"));
        Vars->HausSEPAMandatStd = QStringLiteral("MANDAT-0001");
        control<QPushButton>(d, QStringLiteral("btnAusVerw"))->click();
        EXPECT_EQ(mandat->text(), QStringLiteral("MANDAT-0001"));
        control<QLineEdit>(d, QStringLiteral("DBEditBIBAN"))->setText(QStringLiteral("DE89 3704 0044 0532 0130 00"));
        d.berichtDrucken = [&typ, &binder](const QString& t, const report::ReportBinder& b) {
            typ = t;
            binder = b;
        };
        control<QPushButton>(d, QStringLiteral("btnLastManDruck"))->click();
        screenshot(d, QStringLiteral("einheit_bank_mandat"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        if (d.isVisible()) {
            ADD_FAILURE() << "not saved: " << texts().last().toStdString();
            control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
        }
    });
    voreinstellungenDienste().sepaHinweis = {};
    EXPECT_EQ(value(QStringLiteral("select SEPA_MAN_NR from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("MANDAT-0001"));
    ASSERT_EQ(typ, QStringLiteral("TSEPALastManBew"));
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("SEPA_VORDRUCK")});
    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == typ)
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, binder, report::ReportTexts(), report::ReportEnvironment());
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList gedruckt;
    for (const report::DrawItem& i : doc.pages[0].items)
        gedruckt << i.text;
    // The form shows the tenant as typed, not as stored before.
    for (const char* t : {"Frau Eva Maier", "Weg 1", "12000 Stadt", "MANDAT-0001", "DE89 3704 0044 0532 0130 00", "Maier, Eva"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(doc.writePdf(test::outputDir() + QStringLiteral("/masterdata_sepa_mandat_bewohner.pdf")));
}

TEST_F(WechselDialog, FreeFieldCaptionsMeterNamesDatesAndPages)
{
    aktuell(1, 2);
    db().execute(QStringLiteral("update OBJEKTE set ZAEHLNAM1='Kaltwasser', WFREI1='Frei 1', WFREI2='Frei 2' where ONR=1"));
    db().commitRetaining();
    auto umbenennen = [](TEStammDlg& d, const char* label, const QString& neu) {
        seite(d, TEStammDlg::SeiteWohnung, TEStammDlg::WhgSonstige);
        test::beiDialog<TFreiEinDlg>([neu](TFreiEinDlg& p) {
            control<QLineEdit>(p, QStringLiteral("NameEdit"))->setText(neu);
            control<QPushButton>(p, QStringLiteral("OKBtn"))->click();
        });
        QTest::mouseDClick(control<QLabel>(d, QString::fromLatin1(label)), Qt::LeftButton);
    };
    // Renamed and cancelled: the house keeps its captions.
    daten([&](TEStammDlg& d) {
        umbenennen(d, "Label48", QStringLiteral("Baujahr"));
        EXPECT_TRUE(d.FreifelderGeaendert());
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(value(QStringLiteral("select WFREI1 from OBJEKTE where ONR=1")).toString(), QStringLiteral("Frei 1"));
    EXPECT_TRUE(daten([&](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteWohnung, TEStammDlg::WhgSonstige);
        umbenennen(d, "Label48", QStringLiteral("Baujahr"));
        umbenennen(d, "Label49", QString());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("Label48"))->text(), QStringLiteral("Baujahr"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("Label49"))->text(), QStringLiteral("     "));
        screenshot(d, QStringLiteral("einheit_freifelder"));

        // Meter names: "number. name" on both meter pages, renewed after "Zähler&namen".
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelZaehler1"))->text(), QStringLiteral("1. Kaltwasser"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigZaehler2"))->text(), QStringLiteral("2. "));
        test::beiDialog<TZNamenDlg>([](TZNamenDlg& n) {
            control<QLineEdit>(n, QStringLiteral("ZAEHLNAM2"))->setText(QStringLiteral("Warmwasser"));
            control<QPushButton>(n, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(d, QStringLiteral("ZaehlNamBtn"))->click();
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelZaehler2"))->text(), QStringLiteral("2. Warmwasser"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigZaehler2"))->text(), QStringLiteral("2. Warmwasser"));
        test::beiDialog<TZNamenDlg>([](TZNamenDlg& n) {
            control<QLineEdit>(n, QStringLiteral("ZAEHLNAM3"))->setText(QStringLiteral("Strom"));
            control<QPushButton>(n, QStringLiteral("CancelBtn"))->click();
        });
        control<QPushButton>(d, QStringLiteral("ZaehlNamenEigBtn"))->click();
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelZaehler3"))->text(), QStringLiteral("3. "));

        // Pages: appointments and shares are offered for a person, not for the unit.
        auto* termine = control<QWidget>(d, QStringLiteral("GruppeInformationen"));
        auto* anteile = control<QWidget>(d, QStringLiteral("GruppeAnteile"));
        EXPECT_TRUE(termine->isHidden());
        EXPECT_TRUE(anteile->isHidden());
        // "Datum ändern": the start dates on their pages.
        control<QPushButton>(d, QStringLiteral("BewSpeedButton"))->click();
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->currentIndex(), TEStammDlg::SeiteBewohner);
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("BewNotebook"))->currentIndex(), TEStammDlg::BewVertrag);
        EXPECT_FALSE(termine->isHidden());
        EXPECT_FALSE(anteile->isHidden());
        control<QPushButton>(d, QStringLiteral("EigDatumSpeedButton"))->click();
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->currentIndex(), TEStammDlg::SeiteEigentuemer);
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("EigNotebook"))->currentIndex(), TEStammDlg::EigZahlungen);
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    }));
    EXPECT_EQ(value(QStringLiteral("select WFREI1 || '|' || WFREI2 || '|' || trim(ZAEHLNAM2) || '|' || coalesce(ZAEHLNAM3, '') from OBJEKTE where ONR=1")).toString(),
              QStringLiteral("Baujahr|     |Warmwasser|"));
}

TEST_F(WechselDialog, TheFormerListKeepsItsSizeAndGridOptions)
{
    aktuell(1, 0);
    CommandCall call;
    call.modus = 1;
    test::beiDialog<TAltPListDlg>([](TAltPListDlg& d) {
        EXPECT_GE(d.width(), 808);
        EXPECT_GE(d.height(), 602);
        d.resize(900, 700);
        control<QTableView>(d, QStringLiteral("cxGridAltP"))->setShowGrid(false);
        control<QPushButton>(d, QStringLiteral("ZurueckBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TAltPListDlg"), QStringLiteral("Ausgezogene Bew."), call));
    test::beiDialog<TAltPListDlg>([](TAltPListDlg& d) {
        EXPECT_EQ(d.size(), QSize(900, 700));
        EXPECT_FALSE(control<QTableView>(d, QStringLiteral("cxGridAltP"))->showGrid());
        control<QPushButton>(d, QStringLiteral("ZurueckBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TAltPListDlg"), QStringLiteral("Ausgezogene Bew."), call));
}

}
}
