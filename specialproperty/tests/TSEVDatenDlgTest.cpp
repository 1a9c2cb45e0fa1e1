// The contract editor "SEV - Vertragsdaten": its defaults on screen, the tree
// check, the house-money rule of a rental house, the save checks with their
// pages, and a new user creating a contract from the special-property window.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/SpecialPropertyRegistration.h"
#include "specialproperty/ui/TSEVDatenDlg.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace domv::test {

class TSEVDatenDlgTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        registerSpecialProperty(nullptr);
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 0);
        einheit(1, 1, QStringLiteral("EG links"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        db().execute(QStringLiteral("update EIGADR set EKONTO='4711', EBLZ='37050198', EBANK='Sparkasse' where EIGNR=7"));
        db().execute(QStringLiteral("update VERWALTER set KONTO='999', BLZ='37050198' where NR=1"));
        bank(5, 1, 1800, 0, QStringLiteral("SEV"));
        bank(6, 1, 1810, 0, QStringLiteral("WEG"));
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG='Sparkasse', BLZ='37050198' where NR=5"));
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG='Volksbank', BLZ='37060193', KONTO='456' where NR=6"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=5 where ONR=1"));
        // Two payment kinds of the tenants.
        db().execute(QStringLiteral("delete from VORAUSZ where ONR=1"));
        db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, KNR) values (901, 1, 'Miete', 11, 60100)"));
        db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, KNR) values (902, 1, 'Nebenkosten', 12, 60110)"));
        Vars->MwStSatz = {0, 0.07, 0.19, 0.16, 0, 0, 0, 0, 0};
        Vars->AktONR = 1;
        db().commitRetaining();
        // The pickers of accounting and master data, as their subsystems register them.
        WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [this](QVariantMap& f) {
            kontoAuswahlart = f.value(QStringLiteral("Auswahlart")).toInt();
            f.insert(QStringLiteral("AktKNR"), gewaehltesKonto);
            return true;
        });
        WindowRegistry::instance().add(QStringLiteral("TEigListDlg"), [](QVariantMap& f) {
            f.insert(QStringLiteral("AuswahlEigNr"), 7);
            return true;
        });
    }
    void TearDown() override
    {
        for (const char* n : {"TKtoAuswDlg", "TEigListDlg", "TSEVDatenDlg"})
            WindowRegistry::instance().remove(QLatin1String(n));
        CommandRegistry::instance().remove(QStringLiteral("dxBarButtonSEVClick"));
        SEVTest::TearDown();
    }
    template <class T>
    static T* modal()
    {
        return qobject_cast<T*>(QApplication::activeModalWidget());
    }
    static void knoten(TSEVDatenDlg& dlg, const QString& text)
    {
        auto* baum = control<QTreeWidget>(dlg, QStringLiteral("TreeView1"));
        const auto treffer = baum->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(treffer.size(), 1);
        baum->setCurrentItem(treffer.front());
    }
    // A new contract of unit 1 ready to save.
    void vorbereitet(TSEVDatenDlg& dlg)
    {
        dlg.neuVorbereiten(1);
        dlg.show();
        control<QPushButton>(dlg, QStringLiteral("WohnungSpeedButton"))->click();
        control<QPushButton>(dlg, QStringLiteral("EigSpeedButton"))->click();
        dlg.daten().vertrag.setValue(QStringLiteral("HGBANKNR"), 6);
    }

    // Confirms the next modal list with "OKBtn" after an optional choice; a
    // list still open afterwards is closed, so that a failure cannot block the test.
    static void bestaetigen(std::function<void(QWidget*)> waehlen = {})
    {
        QTimer::singleShot(0, [waehlen] {
            QPointer<QWidget> liste = QApplication::activeModalWidget();
            if (!liste)
                return;
            if (waehlen)
                waehlen(liste);
            if (auto* ok = liste->findChild<QPushButton*>(QStringLiteral("OKBtn")))
                ok->click();
            if (liste && liste->isVisible()) {
                ADD_FAILURE() << "still open: " << liste->objectName().toStdString();
                if (auto* d = qobject_cast<QDialog*>(liste.data()))
                    d->done(QDialog::Rejected);
            }
        });
    }
    static std::function<void(QWidget*)> bankZeile(int nr)
    {
        return [nr](QWidget* liste) {
            auto* grid = liste->findChild<QTableView*>();
            auto* ds = grid ? qobject_cast<Dataset*>(grid->model()) : nullptr;
            ASSERT_NE(ds, nullptr);
            ASSERT_TRUE(ds->locate(QStringLiteral("NR"), nr));
        };
    }

    int gewaehltesKonto = 100100;
    int kontoAuswahlart = 0;
};

TEST_F(TSEVDatenDlgTest, NewContractShowsTheDefaults)
{
    db().execute(QStringLiteral("update SEVERTRAG_STD set VERWMWSTSATZ=-1"));
    TSEVDatenDlg dlg(db());
    dlg.neuVorbereiten(1);
    dlg.show();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelAuswahl"))->text(), QStringLiteral("Neuer Vertrag"));
    EXPECT_TRUE(control<QLineEdit>(dlg, QStringLiteral("DatumVonEdit"))->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(dlg, QStringLiteral("DatumBisEdit"))->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->text(), QStringLiteral("15,00"));
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("DBEdit2"))->text(), QStringLiteral("4,25"));
    EXPECT_FALSE(control<QCheckBox>(dlg, QStringLiteral("MwstCheckBox"))->isChecked());
    EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("MwstCBox"))->currentText(), QStringLiteral("19,00"));
    EXPECT_TRUE(control<QPlainTextEdit>(dlg, QStringLiteral("DBMemo1"))->toPlainText().startsWith(QStringLiteral("im Rahmen")));
    EXPECT_EQ(control<QCheckBox>(dlg, QStringLiteral("VZ1CheckBox"))->text(), QStringLiteral("Miete (Konto 60100)"));
    EXPECT_TRUE(control<QCheckBox>(dlg, QStringLiteral("VZ1CheckBox"))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dlg, QStringLiteral("VZ3CheckBox"))->isHidden()) << "a slot not in use";
    EXPECT_TRUE(control<QPushButton>(dlg, QStringLiteral("BackBitBtn"))->isHidden());

    // Ticking the VAT box stores the preselected rate's position.
    control<QCheckBox>(dlg, QStringLiteral("MwstCheckBox"))->setChecked(true);
    EXPECT_EQ(dlg.daten().vertrag.value(QStringLiteral("VERWMWSTSATZ")).toInt(), 2);
}

TEST_F(TSEVDatenDlgTest, HouseMoneyIntervalAndTheRentalHouseRule)
{
    TSEVDatenDlg dlg(db());
    vorbereitet(dlg);
    knoten(dlg, QStringLiteral("Hausgeld"));
    auto* intervall = control<QComboBox>(dlg, QStringLiteral("HausgeldIntervallCBox"));
    auto* monat = control<QComboBox>(dlg, QStringLiteral("HausgeldImMonatCBox"));
    intervall->setCurrentIndex(1); // "vierteljährlich"
    EXPECT_EQ(monat->count(), 3);
    EXPECT_FALSE(monat->isHidden());
    intervall->setCurrentIndex(0); // "monatlich"
    EXPECT_TRUE(monat->isHidden());

    messages.messages.clear();
    auto* art = control<QComboBox>(dlg, QStringLiteral("HausgeldArtCBox"));
    art->setCurrentIndex(0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("Das Objekt ist ein Mietshaus. ")));
    EXPECT_EQ(art->currentIndex(), 1);
    EXPECT_EQ(dlg.daten().vertrag.value(QStringLiteral("HGWEG")).toInt(), 1);
}

TEST_F(TSEVDatenDlgTest, TreeAsksForHouseUnitAndOwnerFirst)
{
    TSEVDatenDlg dlg(db());
    dlg.neuVorbereiten(0);
    dlg.show();
    messages.messages.clear();
    knoten(dlg, QStringLiteral("Konten"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.texts().front(), QStringLiteral("Bitte zuerst Objekt, Wohnung und Eigentümer auswählen."));
    EXPECT_EQ(dlg.seite(), 0);
}

TEST_F(TSEVDatenDlgTest, SaveChecksShowTheirPage)
{
    TSEVDatenDlg dlg(db());
    vorbereitet(dlg);
    dlg.daten().vertrag.setValue(QStringLiteral("MIETBERECHNUNG"), 2);
    dlg.daten().vertrag.setValue(QStringLiteral("MIETFESTBETRAG"), QVariant());
    knoten(dlg, QStringLiteral("Bankverbindungen"));
    messages.messages.clear();
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.texts().front(), QStringLiteral("Bitte einen Festbetrag eingeben."));
    EXPECT_EQ(dlg.seite(), 1);
    EXPECT_EQ(control<QTreeWidget>(dlg, QStringLiteral("TreeView1"))->currentItem()->text(0), QStringLiteral("Mietgutschrift"));
    EXPECT_TRUE(dlg.isVisible());

    // An incomplete bank: "Ja" shows the bank page.
    dlg.daten().vertrag.setValue(QStringLiteral("MIETBERECHNUNG"), 0);
    dlg.daten().vertrag.setValue(QStringLiteral("HGBANKNR"), QVariant());
    messages.messages.clear();
    messages.answers = {mrYes};
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(dlg.seite(), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG")), 0);
}

TEST_F(TSEVDatenDlgTest, EndDateLeftEmptyIsTheOpenEndAndReadsEmpty)
{
    {
        TSEVDatenDlg dlg(db());
        vorbereitet(dlg);
        auto* von = control<QLineEdit>(dlg, QStringLiteral("DatumVonEdit"));
        von->setText(QStringLiteral("01.04.2024"));
        emit von->editingFinished();
        control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(value(QStringLiteral("select DATUMBIS from SEVERTRAG where SEVKNR=300100")).toDate(), QDate(5000, 12, 31));
    EXPECT_EQ(value(QStringLiteral("select DATUMVON from SEVERTRAG where SEVKNR=300100")).toDate(), QDate(2024, 4, 1));
    TSEVDatenDlg dlg(db());
    ASSERT_TRUE(dlg.bearbeitenVorbereiten(1, 300100));
    dlg.show();
    EXPECT_TRUE(control<QLineEdit>(dlg, QStringLiteral("DatumBisEdit"))->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("DatumVonEdit"))->text(), QStringLiteral("01.04.2024"));
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("BackBitBtn"))->isHidden());
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("LabelAuswahl"))->text().startsWith(QStringLiteral("S.001.00 E.001.00 Müller Hans")));
}

TEST_F(TSEVDatenDlgTest, SaveAsStandardFeedsTheNextNewContract)
{
    {
        TSEVDatenDlg dlg(db());
        vorbereitet(dlg);
        knoten(dlg, QStringLiteral("Sonderrücklage"));
        auto* proz = control<QLineEdit>(dlg, QStringLiteral("DBEdit11"));
        proz->setText(QStringLiteral("7,5"));
        emit proz->editingFinished();
        messages.messages.clear();
        control<QPushButton>(dlg, QStringLiteral("BitBtnStandard4"))->click();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("Die Daten dieses Vertrags wurden als Standard gespeichert")));
        control<QPushButton>(dlg, QStringLiteral("CancelBtn"))->click();
    }
    TSEVDatenDlg dlg(db());
    dlg.neuVorbereiten(1);
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("DBEdit11"))->text(), QStringLiteral("7,50"));
}

TEST_F(TSEVDatenDlgTest, PreviousAndNextFollowTheList)
{
    einheit(1, 2, QStringLiteral("EG rechts"));
    vertrag(1, 1, 7);
    vertrag(1, 2, 7);
    db().execute(QStringLiteral("update SEVERTRAG set HGBANKNR=6, SEVBANKNR=5, VERWNR=1, MIETVZARTEN=1, VERWVZARTEN=1"));
    TSEVDatenDlg dlg(db());
    dlg.Vertragsliste = {{1, 300100}, {1, 300200}};
    ASSERT_TRUE(dlg.bearbeitenVorbereiten(1, 300100));
    dlg.show();
    messages.messages.clear();
    control<QPushButton>(dlg, QStringLiteral("VorBitBtn"))->click();
    EXPECT_TRUE(messages.messages.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(dlg.daten().vertrag.value(QStringLiteral("SEVKNR")).toInt(), 300200);
    EXPECT_TRUE(dlg.daten().vertrag.isEditing());
    control<QPushButton>(dlg, QStringLiteral("VorBitBtn"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Letzter Vertrag in der Liste erreicht.")});
    EXPECT_EQ(dlg.daten().vertrag.value(QStringLiteral("SEVKNR")).toInt(), 300200);
    messages.messages.clear();
    control<QPushButton>(dlg, QStringLiteral("BackBitBtn"))->click();
    EXPECT_EQ(dlg.daten().vertrag.value(QStringLiteral("SEVKNR")).toInt(), 300100);

    // Closing unchanged asks nothing; a change asks, and "Nein" leaves the contract as it was.
    messages.messages.clear();
    dlg.close();
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_TRUE(dlg.bearbeitenVorbereiten(1, 300100));
    dlg.show();
    auto* beleg = control<QLineEdit>(dlg, QStringLiteral("DBEdit14"));
    beleg->setText(QStringLiteral("99"));
    emit beleg->editingFinished();
    messages.answers = {mrNo};
    dlg.close();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Änderungen speichern?")});
    EXPECT_EQ(anzahl(QStringLiteral("select BELEGNR from SEVERTRAG where SEVKNR=300100")), 0);
}

// As a new user: the window, "&Neu", house, unit, owner, bank, "&Speichern".
TEST_F(TSEVDatenDlgTest, ANewUserCreatesAContract)
{
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QPointer<TSEVDlg> fenster = modal<TSEVDlg>();
        if (!fenster)
            return;
        QTimer::singleShot(0, [&] {
            QPointer<TSEVDatenDlg> dlg = modal<TSEVDatenDlg>();
            if (!dlg)
                return;
            gesehen = true;
            EXPECT_TRUE(dlg->daten().vertrag.isNull(QStringLiteral("ONR"))) << "all houses: no house yet";
            // Without a house the unit cannot be chosen.
            messages.messages.clear();
            control<QPushButton>(*dlg, QStringLiteral("WohnungSpeedButton"))->click();
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte zuerst ein Objekt auswählen.")});
            bestaetigen();
            control<QPushButton>(*dlg, QStringLiteral("HausSpeedButton"))->click();
            EXPECT_EQ(dlg->daten().vertrag.value(QStringLiteral("ONR")).toInt(), 1);
            EXPECT_TRUE(control<QLabel>(*dlg, QStringLiteral("ObjLabel"))->text().startsWith(QStringLiteral("001 - Mietshaus Nord")));
            control<QPushButton>(*dlg, QStringLiteral("WohnungSpeedButton"))->click();
            EXPECT_EQ(kontoAuswahlart, 7) << "tenant accounts of a rental house";
            control<QPushButton>(*dlg, QStringLiteral("EigSpeedButton"))->click();
            EXPECT_TRUE(control<QLabel>(*dlg, QStringLiteral("EigentuemerLabel"))->text().startsWith(QStringLiteral("Müller Hans")));
            knoten(*dlg, QStringLiteral("Bankverbindungen"));
            bestaetigen(bankZeile(6));
            control<QPushButton>(*dlg, QStringLiteral("WEGBankSpeedButton"))->click();
            bestaetigen(bankZeile(5));
            control<QPushButton>(*dlg, QStringLiteral("SEVBAnkSpeedButton"))->click();
            EXPECT_TRUE(control<QLabel>(*dlg, QStringLiteral("LabelBankSEV"))->text().startsWith(QStringLiteral("SEV->Sparkasse")));
            // A rental house chosen here brings no administrator: the bank question is answered "Nein".
            EXPECT_TRUE(control<QLabel>(*dlg, QStringLiteral("VerwLabel"))->text().startsWith(QStringLiteral("Bitte")));
            EXPECT_TRUE(control<QLabel>(*dlg, QStringLiteral("LabelBankWEG"))->text().startsWith(QStringLiteral("WEG->Volksbank")));
            const QStringList seiten = {QStringLiteral("Vertrag"), QStringLiteral("Mietgutschrift"), QStringLiteral("Verwaltervergütung"),
                                        QStringLiteral("Hausgeld"), QStringLiteral("Sonderrücklage"), QStringLiteral("Konten"),
                                        QStringLiteral("Bankverbindungen")};
            for (const QString& s : seiten) {
                knoten(*dlg, s);
                bild(*dlg, QStringLiteral("TSEVDatenDlg_") + QString(s).replace(u'ü', QStringLiteral("ue")));
            }
            messages.messages.clear();
            messages.answers = {mrNo};
            control<QPushButton>(*dlg, QStringLiteral("OKBtn"))->click();
            EXPECT_EQ(messages.texts(), QStringList{SEVVertragsdaten::kMsgBankUnvollstaendig});
            if (dlg->isVisible()) {
                ADD_FAILURE() << "not saved: " << messages.texts().join(u'|').toStdString();
                dlg->done(QDialog::Rejected);
            }
            QTimer::singleShot(0, [fenster] {
                if (fenster)
                    control<QPushButton>(*fenster, QStringLiteral("OKBtn"))->click();
            });
        });
        control<QRadioButton>(*fenster, QStringLiteral("AlleORButton"))->click();
        control<QPushButton>(*fenster, QStringLiteral("NeuBitBtn"))->click();
        auto* grid = control<QTableView>(*fenster, QStringLiteral("cxGridSEV1"));
        auto* ds = qobject_cast<Dataset*>(grid->model());
        ASSERT_NE(ds, nullptr);
        ASSERT_EQ(ds->recordCount(), 1);
        EXPECT_EQ(ds->value(0, QStringLiteral("SEVKNR")).toInt(), 300100);
    });
    CommandCall call;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButtonSEVClick"), QStringLiteral("Sondereigentumsverwaltung"), call));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=1 and SEVKNR=300100 and EIGNR=7 and HGBANKNR=6")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KONTEN where ONR=1 and SEV=1")), 10);
}

// The contract data as printed, into a picture of its first page.
TEST_F(TSEVDatenDlgTest, ContractDataPrintPreview)
{
    TSEVDatenDlg dlg(db());
    vorbereitet(dlg);
    SEVDruckStand stand;
    dlg.druckStandFuellen(stand);
    EXPECT_TRUE(stand.MietZahlungsarten[0].angekreuzt);
    EXPECT_FALSE(stand.MietZahlungsarten[2].sichtbar);
    QFile f(QStringLiteral(":/reportlayouts/0300_SEVVertragsdaten.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    report::Report r(report::ReportLayout::fromJson(f.readAll()));
    const report::ReportRows zeile = dlg.druckZeile();
    EXPECT_TRUE(zeile.value(0, QStringLiteral("DATUMBIS")).isNull()) << "the open end prints blank";
    report::Berichtstexte.BerichtTitel = QStringLiteral("Vertragsdaten: Neuer Vertrag");
    r.setDataSource(QStringLiteral("SEVERTRAG"), &zeile);
    sevBerichtAnwenden(r, stand);
    const report::ReportDocument doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    QImage bildSeite(827, 1169, QImage::Format_RGB32);
    bildSeite.fill(Qt::white);
    bildSeite.setDotsPerMeterX(3937);
    bildSeite.setDotsPerMeterY(3937);
    {
        QPainter p(&bildSeite);
        doc.paintPage(p, 0);
    }
    EXPECT_TRUE(bildSeite.save(outputDir() + QStringLiteral("/SEVVertragsdaten_Vorschau.png")));
}

}
