#include "core/testing/Druckmerker.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TStapBuDlg.h"
#include "accounting/ui/TStartUpForm.h"
#include "accounting/ui/Zahlungseingabe.h"
#include "core/Banksperren.h"
#include "core/Voreinstellungen.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/WindowRegistry.h"
#include "core/testing/TestSupport.h"
#include "masterdata/ui/TBankListDlg.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace domv;
using test::bild;
using test::control;

namespace {

// A payment dialog that pays what the script says.
class ZahlungsdialogAttrappe : public QDialog, public Zahlungseingabe {
public:
    using QDialog::QDialog;
    std::function<bool(Zahlungswerte&)> skript;
    Zahlungswerte gesehen;
    bool zahlungErfassen(Zahlungswerte& w) override
    {
        gesehen = w;
        return skript && skript(w);
    }
};

// House 1 with bank 1 (its direct-debit bank) and three tenants with a rent each.
class OffenePostenDlgTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        m_vorher = voreinstellungen();
        buchungswerte() = Buchungswerte{};
        haus(1, QStringLiteral("Parkhaus"));
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"), 1000);
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=1 where ONR=1"));
        const QStringList namen = {QStringLiteral("Maier"), QStringLiteral("Huber"), QStringLiteral("Schulz")};
        for (int i = 0; i < 3; ++i) {
            const int knr = 100100 + 100 * i;
            konto(1, knr, QStringLiteral("Mieter ") + namen[i], 60);
            db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, BSTR, BPLZORT) values (1, :K, :N, 'Gartenweg 3', "
                                        "'12345 Bad Anders')"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("N"), namen[i]}});
        }
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        Vars->AnzHaeuser = 1;
        routinen = std::make_unique<Buchungsroutinen>(db(), *Vars);
        for (int i = 0; i < 3; ++i)
            items << miete(100100 + 100 * i, 500.0 + 50 * i);
        db().commitRetaining();
    }
    void TearDown() override
    {
        Begleitdialoge::instance().remove(QStringLiteral("TBASollEinzDlg"));
        dlg.reset();
        routinen.reset();
        buchungswerte() = Buchungswerte{};
        voreinstellungen() = m_vorher;
        AccountingTest::TearDown();
    }
    int miete(int knr, double betrag)
    {
        Vars->LoadVZArten(1, db());
        Vars->CopyVZArrays(knr);
        Sollstellung s;
        s.ONR = 1;
        s.KNR = knr;
        s.Datum = QDate(2010, 3, 1);
        s.Total = betrag;
        s.Text = QStringLiteral("Soll Miete März");
        s.VZArten = Vars->VZAktiv;
        s.Betraege[1] = betrag;
        return routinen->SollstellungBuchen(s);
    }
    // A part payment of 40,00 on the second item, then the dialog.
    void teilzahlungOeffnen()
    {
        Buchungszeile z{.ONR = 1, .KSoll = 1800, .KHaben = 100200, .KlasseSoll = 20, .KlasseHaben = 60, .BankNrSoll = 1,
                        .Datum = QDate(2010, 3, 2), .WDatum = QDate(2010, 3, 1), .Betrag = 40.0, .Text = QStringLiteral("Teil"),
                        .OPNR = items[1], .Art = 5};
        routinen->InsertBuchung(z);
        db().commitRetaining();
        oeffnen();
    }
    void oeffnen()
    {
        dlg = std::make_unique<TBuchenDlg>(*dm, *dm2);
        dlg->Z.SollstModus = true;
        dlg->prepare();
        dlg->show();
        QApplication::processEvents();
        // the whole period
        auto* zeit = c<QComboBox>("ZeitCBox");
        zeit->setCurrentIndex(zeit->count() - 1);
        dlg->OffeneSollstellungenLaden();
    }
    template <class T>
    T* c(const char* name) { return control<T>(*dlg, QString::fromLatin1(name)); }
    QAbstractItemModel* grid() { return c<QTableView>("SollBuGrid")->model(); }
    double opBetrag(int bnr) { return value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR=%1").arg(bnr)).toDouble(); }

    std::unique_ptr<Buchungsroutinen> routinen;
    std::unique_ptr<TBuchenDlg> dlg;
    QList<int> items;

private:
    Voreinstellungen m_vorher;
};

// A bank with many open items shows its first screen at once; the rest of the
// list, and with it the total, follows on the window's event loop.
TEST_F(OffenePostenDlgTest, ALongListShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    db().execute(QStringLiteral(
        "execute block as declare i integer = 0; declare b integer; begin while (i < 200) do begin "
        "b = next value for BUCHUNG_BNR_GEN; "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, "
        "TEXT) values (:b, 1, 1, 100200, 60000, 60, 10, dateadd(:i day to date '2011-01-01'), date '2011-01-01', 10, 10, :b, "
        "'Soll Miete'); i = i + 1; end end"));
    db().commitRetaining();
    oeffnen();
    ASSERT_TRUE(dlg->opListeLaedtNoch());
    EXPECT_EQ(dlg->opListe().size(), 60);
    EXPECT_EQ(grid()->rowCount(), 60);
    EXPECT_EQ(c<QLabel>("OPSummeLabel")->text(), QStringLiteral("wird geladen..."));
    bild(*dlg, "offeneposten_erster_bildschirm");

    for (int i = 0; i < 1000 && dlg->opListeLaedtNoch(); ++i)
        QApplication::processEvents();
    ASSERT_FALSE(dlg->opListeLaedtNoch());
    ASSERT_EQ(dlg->opListe().size(), 203);
    EXPECT_EQ(grid()->rowCount(), 203);
    // Oldest first, as the list is sorted by date, across the pages.
    for (int i = 1; i < dlg->opListe().size(); ++i)
        ASSERT_LE(dlg->opListe()[i - 1].DATUM, dlg->opListe()[i].DATUM);
    EXPECT_EQ(dlg->opListe().last().DATUM, QDate(2011, 7, 19));
    EXPECT_EQ(c<QLabel>("OPSummeLabel")->text(), QStringLiteral("3.650,00 €"));

    // Deleting an item while the rest is read reads the rest first; the list read
    // again after the deletion comes in pages too, and its total is right.
    dlg->OffeneSollstellungenLaden();
    ASSERT_TRUE(dlg->opListeLaedtNoch());
    c<QTableView>("SollBuGrid")->selectRow(0);
    messages.answers = {mrYes, mrYes, mrYes};
    dlg->SollDelBitBtnClick();
    EXPECT_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = %1").arg(items[0])).toDouble(), 0.0);
    for (int i = 0; i < 1000 && dlg->opListeLaedtNoch(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(dlg->opListe().size(), 202);
    EXPECT_EQ(c<QLabel>("OPSummeLabel")->text(), QStringLiteral("3.150,00 €"));
}

TEST_F(OffenePostenDlgTest, ANewUserBooksTheBatchOfTheBank)
{
    oeffnen();
    ASSERT_EQ(dlg->opListe().size(), 3);
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->index(0, 3).data().toString(), QStringLiteral("Soll Miete März"));
    EXPECT_EQ(c<QLabel>("OPSummeLabel")->text(), QStringLiteral("1.650,00 €"));
    EXPECT_EQ(value(QStringLiteral("select SATZ from DOMVLOCK")).toInt(), 1); // the page holds its bank
    bild(*dlg, QStringLiteral("offene_posten_seite"));

    bool gezeigt = false;
    QString typ;
    report::ReportBinder binder;
    dlg->stapelVorbereitet = [&](TStapBuDlg& stapel) {
        stapel.berichtDrucken = test::druckMerken(typ, binder);
        QTimer::singleShot(0, &stapel, [&] {
            gezeigt = true;
            control<QPushButton>(stapel, QStringLiteral("DruckenBtn"))->click();
            EXPECT_EQ(control<QListWidget>(stapel, QStringLiteral("RundList"))->count(), 3);
            EXPECT_EQ(control<QLabel>(stapel, QStringLiteral("DstLabel"))->text().left(25),
                      QStringLiteral("Diesen Stapel buchen auf "));
            bild(stapel, QStringLiteral("offene_posten_stapel"));
            control<QPushButton>(stapel, QStringLiteral("OKBtn"))->click();
        });
    };
    c<QPushButton>("StapelBitBtn")->click();
    EXPECT_TRUE(gezeigt);
    // The batch printed on the shipped layout.
    ASSERT_EQ(typ, QStringLiteral("TStapBuDlg"));
    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == typ)
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, report::ReportEnvironment());
    EXPECT_EQ(doc.pageCount(), 1);
    QDir().mkpath(test::outputDir());
    EXPECT_TRUE(doc.writePdf(test::outputDir() + QStringLiteral("/offene_posten_stapel.pdf")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Es wurden 3 von 3 Sollstellungen (OP) gebucht."))) << messages.texts().join(u'|').toStdString();
    for (int bnr : items)
        EXPECT_DOUBLE_EQ(opBetrag(bnr), 0.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where OPBETRAG is null and BANKNRSOLL = 1")).toInt(), 3);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), 1000.0 + 1650.0);
    EXPECT_TRUE(dlg->opListe().isEmpty());
    EXPECT_EQ(grid()->index(0, 3).data().toString(), QStringLiteral("<Keine Sollstellungen>"));
    EXPECT_EQ(c<QLabel>("OPSummeLabel")->text(), QStringLiteral("0,00 €"));

    TStartUpForm fortschritt;
    fortschritt.setSchritte1(3);
    fortschritt.unten(QStringLiteral("2 von 3"), QStringLiteral("Haus 1  B.002.00  550,00 €"));
    fortschritt.StepIt1();
    fortschritt.StepIt1();
    fortschritt.show();
    QApplication::processEvents();
    bild(fortschritt, QStringLiteral("offene_posten_fortschritt"));

    // Closing the dialog releases the bank.
    dlg->done(QDialog::Accepted);
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 0);
}

TEST_F(OffenePostenDlgTest, OneItemIsPaidThroughThePaymentDialog)
{
    oeffnen();
    c<QPushButton>("ManuellBitBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Zahlungseingang buchen"))) << "not available without the receivables";

    ZahlungsdialogAttrappe* attrappe = nullptr;
    Begleitdialoge::instance().add(QStringLiteral("TBASollEinzDlg"), [&](QWidget* parent) {
        attrappe = new ZahlungsdialogAttrappe(parent);
        return attrappe;
    });
    oeffnen();
    ASSERT_TRUE(attrappe);
    attrappe->skript = [](Zahlungswerte& w) {
        w.ZahlungGesamt = 500.0;
        w.VZBetraege[1] = 500.0;
        w.Seite = 0;
        return true;
    };
    c<QLineEdit>("DatumMaskEdit")->setText(QStringLiteral("05.03.2010"));
    c<QTableView>("SollBuGrid")->selectRow(0);
    c<QPushButton>("ManuellBitBtn")->click();
    EXPECT_DOUBLE_EQ(attrappe->gesehen.OPBetrag, 500.0);
    EXPECT_EQ(attrappe->gesehen.Modus, 1);
    EXPECT_EQ(attrappe->gesehen.KNR, 100100);
    EXPECT_DOUBLE_EQ(opBetrag(items[0]), 0.0);
    const int bnr = dlg->Z.LetzteBNR;
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHUNG where BNR=%1").arg(bnr)).toDate(), QDate(2010, 3, 5));
    EXPECT_EQ(value(QStringLiteral("select WDATUM from BUCHUNG where BNR=%1").arg(bnr)).toDate(), QDate(2010, 3, 1));
    EXPECT_EQ(value(QStringLiteral("select TEXT from BUCHUNG where BNR=%1").arg(bnr)).toString(), QStringLiteral("Miete März"));
    EXPECT_EQ(dlg->opListe().size(), 2);
    EXPECT_EQ(c<QLabel>("OPSummeLabel")->text(), QStringLiteral("1.150,00 €"));
    EXPECT_EQ(dlg->Z.BuchListeAlle.value(0), bnr);

    // A cancelled dialog books nothing.
    attrappe->skript = [](Zahlungswerte&) { return false; };
    c<QPushButton>("ManuellBitBtn")->click();
    EXPECT_EQ(dlg->opListe().size(), 2);
}

TEST_F(OffenePostenDlgTest, DeletingClosesAPartlyPaidItemAndSearchReadsTheFields)
{
    teilzahlungOeffnen();
    c<QLineEdit>("SuchWhgEdit")->setText(QStringLiteral("2"));
    c<QPushButton>("SuchSButton")->click();
    ASSERT_EQ(dlg->opListe().size(), 1);
    EXPECT_EQ(dlg->opListe()[0].BNR, items[1]);
    c<QPushButton>("OPLoeschenBitBtn")->click();
    EXPECT_TRUE(messages.messages.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR=%1").arg(items[1])).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(opBetrag(items[1]), 0.0);
    EXPECT_TRUE(dlg->opListe().isEmpty());

    // Street and place both search the name and address.
    c<QLineEdit>("SuchWhgEdit")->clear();
    c<QLineEdit>("SuchStrEdit")->setText(QStringLiteral("gartenweg"));
    c<QPushButton>("SuchSButton")->click();
    EXPECT_EQ(dlg->opListe().size(), 2);
    c<QLineEdit>("SuchStrEdit")->clear();
    c<QLineEdit>("SuchOrtEdit")->setText(QStringLiteral("Bad Anders"));
    c<QPushButton>("SuchSButton")->click();
    EXPECT_EQ(dlg->opListe().size(), 2);
    EXPECT_TRUE(dlg->opListe()[0].BEZ.startsWith(QStringLiteral("Maier"))) << dlg->opListe()[0].BEZ.toStdString();

    c<QLineEdit>("SuchOrtEdit")->clear();
    c<QLineEdit>("DatumMEdit")->setText(QStringLiteral("01.03.10"));
    c<QPushButton>("SuchSButton")->click();
    EXPECT_EQ(dlg->opListe().size(), 2);
    c<QLineEdit>("DatumMEdit")->setText(QStringLiteral("02.03.10"));
    c<QPushButton>("SuchSButton")->click();
    EXPECT_TRUE(dlg->opListe().isEmpty());

    c<QLineEdit>("SuchHausEdit")->setText(QStringLiteral("eins"));
    c<QPushButton>("SuchSButton")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("\"eins\" ist keine gültige Hausnummer."))) << messages.texts().join(u'|').toStdString();
}

TEST_F(OffenePostenDlgTest, CreditsAreOffsetOrConvertedFromThePage)
{
    // 550.00 paid on the first rent leaves a credit of -50.00.
    Buchungszeile z{.ONR = 1, .KSoll = 1800, .KHaben = 100100, .KlasseSoll = 20, .KlasseHaben = 60, .BankNrSoll = 1,
                    .Datum = QDate(2010, 3, 2), .WDatum = QDate(2010, 3, 1), .Betrag = 550.0, .Text = QStringLiteral("Miete"),
                    .OPNR = items[0], .Art = 5};
    routinen->InsertBuchung(z);
    const int april = miete(100100, 500.0);
    db().commitRetaining();
    ZahlungsdialogAttrappe* attrappe = nullptr;
    Begleitdialoge::instance().add(QStringLiteral("TBASollEinzDlg"), [&](QWidget* parent) {
        attrappe = new ZahlungsdialogAttrappe(parent);
        return attrappe;
    });
    oeffnen();
    int guthaben = -1;
    for (int i = 0; i < dlg->opListe().size(); ++i)
        if (dlg->opListe()[i].BNR == items[0])
            guthaben = i;
    ASSERT_GE(guthaben, 0);
    c<QTableView>("SollBuGrid")->selectRow(guthaben);
    EXPECT_TRUE(c<QPushButton>("BitBtnVerrechnen")->isEnabled());
    attrappe->skript = [&](Zahlungswerte& w) {
        EXPECT_EQ(w.Funktion, 2);
        w.Seite = 2;
        w.GuthabenBNR = items[0];
        w.Markiert = {april};
        w.MarkiertBetraege = {500.0};
        return true;
    };
    const double bankVorher = value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble();
    dlg->Sollstellungenverrechnen1Click();
    EXPECT_DOUBLE_EQ(opBetrag(items[0]), 0.0);
    EXPECT_DOUBLE_EQ(opBetrag(april), 450.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where TEXT starting with 'Verr. ' and BANKNRSOLL = 1")).toInt(), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), bankVorher);

    // An overpayment credit of the second tenant goes into its debit position.
    Buchungszeile z2 = z;
    z2.KHaben = 100200;
    z2.OPNR = items[1];
    z2.Betrag = 580.0;
    routinen->InsertBuchung(z2);
    db().commitRetaining();
    dlg->OffeneSollstellungenLaden();
    for (int i = 0; i < dlg->opListe().size(); ++i)
        if (dlg->opListe()[i].BNR == items[1])
            c<QTableView>("SollBuGrid")->selectRow(i);
    dlg->GuthabeninZahlungenumwandeln1Click();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR=%1").arg(items[1])).toDouble(), 580.0);
    EXPECT_DOUBLE_EQ(opBetrag(items[1]), 0.0);
}

TEST_F(OffenePostenDlgTest, ACollectiveIsBookedAfterTheViewerConfirmsIt)
{
    for (int i = 0; i < 2; ++i)
        db().execute(QStringLiteral("update BUCHUNG set LBNR = 55 where BNR = %1").arg(items[i]));
    db().execute(QStringLiteral("insert into SLEVBUCH (LBNR, BETRAG, OPBETRAG, DATUM, TEXT, BANKNR, ONR) "
                                "values (55, 1050, 1050, '2010-03-01', 'Sammel-LEV März', 1, 1)"));
    db().commitRetaining();
    oeffnen();
    ASSERT_EQ(dlg->opListe().size(), 2);
    int sammler = dlg->opListe()[0].sammler() ? 0 : 1;
    c<QTableView>("SollBuGrid")->selectRow(sammler);
    c<QPushButton>("ManuellBitBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Sammel Lastschriftsbuchung anzeigen"))) << messages.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 55")).toDouble(), 1050.0);

    WindowRegistry::instance().add(QStringLiteral("TSLEVZeigForm"), [](QVariantMap& f) {
        EXPECT_EQ(f.value(QStringLiteral("LBNR")).toInt(), 55);
        f[QStringLiteral("KAuszugNr")] = 12;
        f[QStringLiteral("KAuszugBlatt")] = 2;
        return true;
    });
    c<QPushButton>("ManuellBitBtn")->click();
    WindowRegistry::instance().remove(QStringLiteral("TSLEVZeigForm"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 55")).toDouble(), 0.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where LBNR is not null and LBNR <> 55 and OPBETRAG is null")).toInt(), 2);
    EXPECT_EQ(buchungswerte().LfdKAuszugNr, 12);
    EXPECT_EQ(dlg->opListe().size(), 1);
}

TEST_F(OffenePostenDlgTest, TheSupplierAssistantPreparesAnOpenItemAndTheTabStaysWhileChanging)
{
    konto(1, 4000, QStringLiteral("Hausmeister"), 1);
    konto(0, 70001, QStringLiteral("Elektro Blitz"), 71);
    db().commitRetaining();
    KtoAuswDlg = new TKtoAuswDlg(*dm2);
    oeffnen();
    dlg->kontoPicker = [](TKtoAuswDlg& p, int) {
        p.AktKNR = p.Auswahlart == 1 ? 4000 : 70001;
        return true;
    };
    c<QTabBar>("TabSet1")->setCurrentIndex(0);
    dlg->OPLieferantBitBtnClick();
    EXPECT_EQ(dlg->ansicht(), 1);
    EXPECT_TRUE(dlg->Z.ZurueckZuEinfach);
    EXPECT_EQ(dlg->Z.KontoSoll, 4000);
    EXPECT_EQ(dlg->Z.KontoHaben, 70001);
    EXPECT_TRUE(c<QRadioButton>("AusgRButton")->isChecked());
    EXPECT_EQ(messages.texts().value(1), QStringLiteral("Wählen Sie bitte jetzt den Lieferanten aus. Konto (H)."));
    EXPECT_TRUE(messages.contains(QStringLiteral("Vervollständigen Sie jetzt noch den Buchungstext und Rechnungsbetrag und buchen Sie den OP.")));

    // The entry page keeps its size whatever the open-items page had.
    c<QTabBar>("TabSet1")->setCurrentIndex(1);
    dlg->resize(1300, 900);
    c<QTabBar>("TabSet1")->setCurrentIndex(0);
    EXPECT_EQ(dlg->size(), QSize(998, 728).expandedTo(dlg->minimumSizeHint()));

    dlg->Z.Aenderungsmodus = true;
    c<QTabBar>("TabSet1")->setCurrentIndex(1);
    EXPECT_EQ(dlg->seite(), 0);
    EXPECT_TRUE(messages.contains(QStringLiteral("Sollstellung (OP) buchen nicht möglich. Sie sind im Modus \"Buchung ändern\".")));
    dlg->Z.Aenderungsmodus = false;
    dlg.reset();
    delete KtoAuswDlg;
    KtoAuswDlg = nullptr;
}

TEST_F(OffenePostenDlgTest, TheBatchIsDeletedAndALeftDialogGivesItsBankFree)
{
    teilzahlungOeffnen();
    messages.answers = {mrYes};
    dlg->stapelVorbereitet = [&](TStapBuDlg& stapel) {
        QTimer::singleShot(0, &stapel, [&] {
            // the first item stays out of the batch
            auto* rund = control<QListWidget>(stapel, QStringLiteral("RundList"));
            rund->item(0)->setSelected(true);
            control<QPushButton>(stapel, QStringLiteral("HerausBtn"))->click();
            control<QPushButton>(stapel, QStringLiteral("LoeschenBtn"))->click();
        });
    };
    c<QPushButton>("StapelBitBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Wollen Sie den Stapel wirklich löschen?")));
    EXPECT_DOUBLE_EQ(opBetrag(items[0]), 500.0);
    // partly paid: closed at what was paid; unpaid: gone
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR=%1").arg(items[1])).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(opBetrag(items[1]), 0.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BNR=%1").arg(items[2])).toInt(), 0);
    ASSERT_EQ(dlg->opListe().size(), 1);

    EXPECT_EQ(value(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 1);
    dlg.reset();
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 0);
}

TEST_F(OffenePostenDlgTest, TheBatchDialogChoosesOneAccountAndHidesTheVoucherForSeveralHouses)
{
    auto posten = [](int bnr, int onr, int knr, const char* knrstr, double betrag, int debitor) {
        OffenerPosten p;
        p.BNR = bnr;
        p.ONR = onr;
        p.KNR = knr;
        p.KNRSTR = QString::fromUtf8(knrstr);
        p.DATUM = QDate(2010, 3, 1);
        p.TEXT = QStringLiteral("Miete");
        p.OPBETRAG = betrag;
        p.ISDEBITOR = debitor;
        return p;
    };
    const QList<OffenerPosten> liste = {posten(11, 7, 100100, "B.001.00 Mieter Maier", 500.0, 1),
                                        posten(12, 7, 100200, "B.002.00 Mieter Huber", 550.0, 1),
                                        posten(13, 7, 70001, "70001 Elektro Blitz", 119.0, 2)};
    TStapBuDlg stapel(liste, [](int) { return 41; });
    stapel.setBank(QStringLiteral("Sparkasse"), QStringLiteral("1.000,00 €"), 1000.0);
    auto* rund = control<QListWidget>(stapel, QStringLiteral("RundList"));
    auto* src = control<QListWidget>(stapel, QStringLiteral("SrcList"));
    EXPECT_EQ(rund->count(), 3);
    EXPECT_TRUE(rund->item(0)->text().startsWith(QStringLiteral("007\t")));
    EXPECT_EQ(control<QLabel>(stapel, QStringLiteral("SummeLabel"))->text(), QStringLiteral("931,00 €"));
    EXPECT_EQ(control<QLineEdit>(stapel, QStringLiteral("BelNrEdit"))->text(), QStringLiteral("41"));

    QStringList angeboten;
    stapel.kontoAuswahl = [&](const QStringList& zeilen) {
        angeboten = zeilen;
        return 1;
    };
    control<QPushButton>(stapel, QStringLiteral("KontoKBtn"))->click();
    EXPECT_EQ(angeboten.size(), 3);
    EXPECT_EQ(rund->count(), 1);
    EXPECT_TRUE(stapel.ImStapel(12));
    EXPECT_FALSE(stapel.ImStapel(11));
    // A cancelled choice keeps no account: every item goes up.
    stapel.kontoAuswahl = [](const QStringList&) { return -1; };
    control<QRadioButton>(stapel, QStringLiteral("AlleKontenRButton"))->click();
    EXPECT_EQ(rund->count(), 3);
    control<QPushButton>(stapel, QStringLiteral("AlleHerausBtn"))->click();
    EXPECT_EQ(src->count(), 3);
    control<QPushButton>(stapel, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Der Buchungsstapel ist leer. Bitte Einträge einfügen.")));

    // Items of two houses hide the voucher number.
    QList<OffenerPosten> zwei = liste;
    zwei << posten(14, 8, 100100, "B.001.00 Mieter Ernst", 100.0, 1);
    TStapBuDlg mehrere(zwei, [](int) { return 41; });
    EXPECT_EQ(mehrere.belegNr(), -1);
}

TEST_F(OffenePostenDlgTest, ABatchSkipsOwnersWhoseHouseMoneyThePropertyManagerPays)
{
    ASSERT_TRUE(dm->CreateSEVTables(true));
    konto(1, 200100, QStringLiteral("Eigentümer Ernst"), 62);
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (9, 'Ernst')"));
    db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EIGNR) values (1, 200100, 9)"));
    konto(1, 300100, QStringLiteral("SE Ernst"), 63);
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, HGWEG) values (1, 300100, 200100, 9, 2)"));
    Buchungszeile hg{.ONR = 1, .KSoll = 200100, .KHaben = 60100, .KlasseSoll = 62, .KlasseHaben = 15, .Datum = QDate(2010, 3, 1),
                     .WDatum = QDate(2010, 3, 1), .Betrag = 250.0, .Text = QStringLiteral("Hausgeld März"), .Art = 7};
    routinen->InsertBuchung(hg);
    const int hausgeld = hg.OPNR;
    db().commitRetaining();
    oeffnen();
    ASSERT_EQ(dlg->opListe().size(), 4);
    dlg->stapelVorbereitet = [&](TStapBuDlg& stapel) {
        QTimer::singleShot(0, &stapel, [&] { control<QPushButton>(stapel, QStringLiteral("OKBtn"))->click(); });
    };
    c<QPushButton>("StapelBitBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Es wurden 3 von 4 Sollstellungen (OP) gebucht."))) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Eigentümer einiger Wohnungen haben einen SE-Vertrag. Die Sollstellungen\r")));
    EXPECT_DOUBLE_EQ(opBetrag(hausgeld), 250.0);
    for (int bnr : items)
        EXPECT_DOUBLE_EQ(opBetrag(bnr), 0.0);
}

// The page of a second program on the same database, through a server.
class OffenePostenZweiProgrammeTest : public OffenePostenDlgTest {
protected:
    static void SetUpTestSuite()
    {
        server = new test::FirebirdServer;
        if (!server->start(&startError)) {
            delete server;
            server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static test::FirebirdServer* server;
    static QString startError;
};
test::FirebirdServer* OffenePostenZweiProgrammeTest::server = nullptr;
QString OffenePostenZweiProgrammeTest::startError;

TEST_F(OffenePostenZweiProgrammeTest, TheSecondUserSeesTheBankTakenUntilTheFirstLeavesIt)
{
    if (!server)
        FAIL() << "Firebird server did not start: " << startError.toStdString();
    routinen.reset();
    db().commit();
    db().close();
    const QString datei = server->folder() + QStringLiteral("/zwei.fdb");
    QFile::remove(datei);
    ASSERT_TRUE(QFile::copy(dir.path() + QStringLiteral("/test.fdb"), datei));
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db().open(server->url(QStringLiteral("zwei.fdb")), server->options());
    Database erster;
    erster.open(server->url(QStringLiteral("zwei.fdb")), server->options());
    Banksperren sperre(erster);
    ASSERT_EQ(sperre.sperren({1}), Banksperren::Ergebnis::Gesperrt);

    oeffnen();
    EXPECT_TRUE(messages.contains(QStringLiteral("Ein anderer Benutzer bucht gerade das von Ihnen ausgewählten Bankkonto. "
                                                 "Wechseln Sie das Bankkonto oder warten Sie, bis der andere Benutzer fertig gebucht hat.")));
    EXPECT_TRUE(dlg->opListe().isEmpty());
    EXPECT_EQ(grid()->index(0, 3).data().toString(), QStringLiteral("Ein anderer Benutzer bucht diese Bank!"));
    EXPECT_EQ(c<QLabel>("OPSummeLabel")->text(), QStringLiteral("0,00 €"));
    bild(*dlg, QStringLiteral("offene_posten_bank_belegt"));

    // The first user goes to the entry page: the bank is free.
    sperre.freigeben({1});
    EXPECT_TRUE(dlg->OffeneSollstellungenLaden());
    EXPECT_EQ(dlg->opListe().size(), 3);
    EXPECT_EQ(erster.scalar(QStringLiteral("select SATZ from DOMVLOCK")).toInt(), 1);
    dlg.reset();
    EXPECT_EQ(erster.scalar(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 0);
    erster.close();
}

TEST_F(OffenePostenDlgTest, ABatchStoppedByAnotherUsersRowKeepsWhatItBookedAndTidiesUp)
{
    oeffnen();
    // Another connection holds the second rent uncommitted.
    Database anderer;
    anderer.open(dir.path() + QStringLiteral("/test.fdb"));
    anderer.execute(QStringLiteral("update BUCHUNG set TEXT = 'gesperrt' where BNR = %1").arg(items[1]));
    dlg->stapelVorbereitet = [&](TStapBuDlg& stapel) {
        QTimer::singleShot(0, &stapel, [&] { control<QPushButton>(stapel, QStringLiteral("OKBtn"))->click(); });
    };
    c<QPushButton>("StapelBitBtn")->click();
    EXPECT_TRUE(messages.contains(Vars->MsgDatensatzGesperrt)) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("Sollstellungen (OP) gebucht")));
    EXPECT_DOUBLE_EQ(opBetrag(items[0]), 0.0);   // booked before the stop: stays
    EXPECT_DOUBLE_EQ(opBetrag(items[1]), 550.0); // undone whole
    EXPECT_DOUBLE_EQ(opBetrag(items[2]), 600.0); // not reached
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where OPBETRAG is null")).toInt(), 1);
    EXPECT_FALSE(dlg->Z.StapelLaeuft);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dlg->findChildren<TStartUpForm*>().size(), 0);
    EXPECT_EQ(dlg->opListe().size(), 2);
    anderer.rollbackRetaining();
    anderer.close();
}

// Another workstation paid the first rent after this page read its list (from
// its entry page, without the bank lock): the batch stops at that item with a
// message naming it and pays nothing twice.
TEST_F(OffenePostenDlgTest, ABatchRefusesAnItemPaidElsewhereSinceTheListWasRead)
{
    oeffnen();
    const OffenerPosten erster = dlg->opListe().front();
    ASSERT_EQ(erster.BNR, items[0]);
    Database anderer;
    anderer.open(dir.path() + QStringLiteral("/test.fdb"));
    anderer.execute(QStringLiteral("update BUCHUNG set OPBETRAG = 0 where BNR = %1").arg(items[0]));
    anderer.commit();
    dlg->stapelVorbereitet = [&](TStapBuDlg& stapel) {
        QTimer::singleShot(0, &stapel, [&] { control<QPushButton>(stapel, QStringLiteral("OKBtn"))->click(); });
    };
    c<QPushButton>("StapelBitBtn")->click();
    EXPECT_TRUE(messages.contains(OffenePosten::geaendertText(erster, 0.0))) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(OffenePosten::geaendertText(erster, 0.0).startsWith(QStringLiteral("Der offene Posten \"")));
    EXPECT_DOUBLE_EQ(opBetrag(items[0]), 0.0); // not paid a second time
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where OPNR = %1 and OPBETRAG is null").arg(items[0])).toInt(), 0);
    EXPECT_FALSE(dlg->Z.StapelLaeuft);
    anderer.close();
}

TEST_F(OffenePostenDlgTest, InOnlineBankingThePaymentIsDatedByTheStatementLineAndTheDialogCloses)
{
    db().execute(QStringLiteral("insert into BAUSZUG940 (NR, DATUM, BETRAG, SH, BKONTOC, GEBUCHT) values (1, '2010-03-07', 500, 'H', 10, 'N')"));
    db().commitRetaining();
    dm2->MT940IBDataSet.open();
    ZahlungsdialogAttrappe* attrappe = nullptr;
    Begleitdialoge::instance().add(QStringLiteral("TBASollEinzDlg"), [&](QWidget* parent) {
        attrappe = new ZahlungsdialogAttrappe(parent);
        return attrappe;
    });
    buchungswerte().OnlineModus = true;
    oeffnen();
    ASSERT_TRUE(attrappe);
    attrappe->skript = [](Zahlungswerte& w) {
        w.ZahlungGesamt = 500.0;
        w.Seite = 0;
        return true;
    };
    c<QTableView>("SollBuGrid")->selectRow(0);
    dlg->BitBtnEinzelnClick();
    const int bnr = dlg->Z.LetzteBNR;
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHUNG where BNR=%1").arg(bnr)).toDate(), QDate(2010, 3, 7));
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->Z.LetzterText, QStringLiteral("Miete März"));
    dm2->MT940IBDataSet.close();
}

}

// " &Drucken" prints the list as the grid shows it, titled with the period.
TEST_F(OffenePostenDlgTest, TheOpenItemsArePrintedInTheOrderOfTheGrid)
{
    oeffnen();
    ASSERT_EQ(dlg->opListe().size(), 3);
    c<QRadioButton>("SBetragRButton")->setChecked(true);
    QString typ;
    report::ReportBinder binder;
    dlg->berichtDrucken = test::druckMerken(typ, binder);
    c<QPushButton>("PrintBitBtn")->click();
    ASSERT_EQ(typ, QStringLiteral("TSollBuDlg"));
    EXPECT_EQ(report::Berichtstexte.BerichtTitel, QStringLiteral("Liste der Sollstellungen (Gesamter Zeitraum)"));
    EXPECT_EQ(report::Berichtstexte.BerichtHaus, c<QComboBox>("SBankCBox")->currentText());
    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == typ)
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty()) << "a shipped layout of the type";
    const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, report::ReportEnvironment());
    EXPECT_EQ(doc.pageCount(), 1);
    QDir().mkpath(test::outputDir());
    EXPECT_TRUE(doc.writePdf(test::outputDir() + QStringLiteral("/offene_posten_liste.pdf")));
    // The title and the rows in the grid's order.
    QStringList texte;
    for (const report::DrawItem& item : doc.pages[0].items)
        texte << item.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("Liste der Sollstellungen (Gesamter Zeitraum)")));
    int vorige = -1;
    for (int i = 0; i < 3; ++i) {
        const int pos = int(texte.indexOf(grid()->index(i, 5).data().toString()));
        EXPECT_GT(pos, vorige) << "row " << i;
        vorige = pos;
    }

    // An empty list prints nothing.
    db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = 0"));
    db().commitRetaining();
    dlg->OffeneSollstellungenLaden();
    typ.clear();
    messages.messages.clear();
    c<QPushButton>("PrintBitBtn")->click();
    EXPECT_TRUE(typ.isEmpty());
    EXPECT_EQ(messages.messages.size(), 1u);
}

// The bank button of the page takes a bank of the bank list that one of the houses uses.
TEST_F(OffenePostenDlgTest, TheBankListSetsOnlyABankThatAHouseUses)
{
    bank(2, 1, 1810, 0, QStringLiteral("Volksbank"), 0);
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 2, 1810)"));
    // A bank of the bank list that no house uses.
    db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KONTO, KSTAND) values (9, 0, 'Fremdbank', '999', 0)"));
    db().commitRetaining();
    oeffnen();
    auto* box = c<QComboBox>("SBankCBox");
    ASSERT_GE(box->count(), 2);
    const int andere = dlg->Z.SBankNrListe[0] == 1 ? 1 : 0;
    struct Fall {
        int bank;
        int item;       // the item chosen afterwards
        bool meldung;
    };
    const int vorher = box->currentIndex();
    for (const Fall& f : {Fall{9, vorher, true}, Fall{dlg->Z.SBankNrListe[size_t(andere)], andere, false}}) {
        messages.messages.clear();
        int vorgewaehlt = -2;
        dlg->bankListeGeoeffnet = [&](TBankListDlg& liste) {
            vorgewaehlt = liste.BankNr;
            liste.BankNr = f.bank;
            liste.accept();
        };
        c<QToolButton>("SpeedButton9")->click();
        EXPECT_EQ(vorgewaehlt, dlg->Z.SBankNrListe[size_t(vorher)]) << "the list opens on the page's bank";
        EXPECT_EQ(box->currentIndex(), f.item) << f.bank;
        EXPECT_EQ(messages.contains(TBuchenDlg::kMsgBankOhneHaus), f.meldung) << f.bank;
    }
    EXPECT_EQ(dlg->Z.AktBankNr, dlg->Z.SBankNrListe[size_t(andere)]);
}
