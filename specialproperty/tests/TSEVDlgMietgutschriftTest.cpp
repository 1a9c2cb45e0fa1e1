// The page "Mietüberschuß überweisen" of the special-property window, as a user works it:
// surpluses at a cut-off date, payout items, their transfers and their postings.
#include "core/testing/Druckmerker.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TNumberEdit.h"
#include "specialproperty/SEVMietueberschuss.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVAuswDlg.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

namespace domv::test {

class TSEVDlgMietgutschriftTest : public SEVTest {
protected:
    static constexpr int kBank = 7;
    static constexpr int kFremdBank = 9; // same bank code, but not an account of the house
    bool altSEPA = false;
    QTemporaryDir ziel;

    void SetUp() override
    {
        SEVTest::SetUp();
        altSEPA = SEPAFormat;
        SEPAFormat = false;
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 2);
        unterkontenAnlegen(1);
        bank(kBank, 1, 1100, 0, QStringLiteral("SEV-Konto"));
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 7, 1100)"));
        bank(kFremdBank, 2, 1900, 0, QStringLiteral("Fremdkonto"));
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG='Sparkasse Nord', BLZ='37050198', INHABER='Verwaltung Bär', "
                                    "KONTO=case NR when 7 then '700100' else '900300' end"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        db().execute(QStringLiteral("update EIGADR set EKONTO='4711', EBLZ='50010517', EBANK='ING' where EIGNR=7"));
        for (int enr = 1; enr <= 5; ++enr) {
            einheit(1, enr, QStringLiteral("Whg %1").arg(enr));
            vertrag(1, enr, 7);
        }
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7, HGWEG=1, BELEGNR=10"));
        IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("DTA"), QStringLiteral("SEVPfad"), ziel.path());
        db().commitRetaining();
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TSEVDatenDlg"));
        WindowRegistry::instance().remove(QStringLiteral("TSEVKAuszugDlg"));
        SEPAFormat = altSEPA;
        SEVTest::TearDown();
    }
    static int vertragVon(int enr) { return SEVRegeln::vertragsKonto(enr); }
    int item(int enr, int knr, double betrag, const QVariant& status, int bankNr = kBank, const QVariant& lbnr = {})
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BUCHDATUM, BETRAG, TEXT, STATUS, SEVBANKNR, "
                                    "LBNR, BELEGNR, JAHRMONAT) values (:BNR, 1, :KNR, :S, '2024-03-01', '2024-03-01', :BETRAG, :T, "
                                    ":STATUS, :BANK, :LBNR, 5, 202403)"),
                     {{QStringLiteral("BNR"), bnr},
                      {QStringLiteral("KNR"), knr},
                      {QStringLiteral("S"), vertragVon(enr)},
                      {QStringLiteral("BETRAG"), betrag},
                      {QStringLiteral("T"), QStringLiteral("Posten %1").arg(bnr)},
                      {QStringLiteral("STATUS"), status},
                      {QStringLiteral("BANK"), bankNr},
                      {QStringLiteral("LBNR"), lbnr}});
        db().commitRetaining();
        return bnr;
    }
    std::unique_ptr<TSEVDlg> oeffnen(int unterseite = 0)
    {
        auto dlg = std::make_unique<TSEVDlg>(db());
        EXPECT_TRUE(dlg->vorbereiten());
        dlg->listeFragen = [](bool) { return false; };
        dlg->show();
        control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Mietgutschrift);
        if (unterseite > 0)
            control<QTabWidget>(*dlg, QStringLiteral("PageControlMietgutschrift"))->setCurrentIndex(unterseite);
        return dlg;
    }
    static void eingeben(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->editingFinished();
    }
    int status(int bnr) { return value(QStringLiteral("select STATUS from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), bnr}}).toInt(); }
};

TEST_F(TSEVDlgMietgutschriftTest, ANewUserPaysTheSurplusesOutAndPostsThem)
{
    item(1, 60, 500.0, QVariant());
    item(1, 51, 200.0, 10);
    item(2, 60, 5.0, QVariant());  // exactly the minimum: not paid out
    item(3, 60, 5.01, QVariant());
    item(4, 60, 150.0, QVariant());
    auto dlg = oeffnen();
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("LabelAuswahl"))->text(), QStringLiteral("Mietüberschuß überweisen"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    Dataset& vertraege = dlg->daten().SEVIBDataSet;
    auto* stichtag = control<QLineEdit>(*dlg, QStringLiteral("DatumStichtagMaskEdit"));
    eingeben(stichtag, QStringLiteral("30.06.2024"));
    ASSERT_EQ(vertraege.recordCount(), 3);
    EXPECT_EQ(vertraege.value(0, QStringLiteral("SEVKNR")).toInt(), vertragVon(1));
    EXPECT_DOUBLE_EQ(vertraege.value(0, QStringLiteral("UEBERSCHUSS")).toDouble(), 300.0);
    EXPECT_EQ(vertraege.value(1, QStringLiteral("SEVKNR")).toInt(), vertragVon(3));

    auto* minimum = control<TNumberEdit>(*dlg, QStringLiteral("MinBetragNumberEdit"));
    EXPECT_DOUBLE_EQ(minimum->Value(), 5.0);
    eingeben(minimum, QStringLiteral("100"));
    EXPECT_EQ(vertraege.recordCount(), 2) << "only surpluses above 100";
    eingeben(minimum, QStringLiteral("5"));
    EXPECT_EQ(vertraege.recordCount(), 3);
    bild(*dlg, QStringLiteral("TSEVDlg_MietueberschussSollstellen"));

    control<QPushButton>(*dlg, QStringLiteral("BitBtnMietUeberschussSollstellen"))->click();
    EXPECT_EQ(messages.texts(), QStringList{SEVMietueberschuss::erzeugtText(3)}) << "no open items: no question";
    EXPECT_EQ(vertraege.recordCount(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=53 and STATUS=4")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=53 and SEVKNR=:S"), {{QStringLiteral("S"), vertragVon(2)}}), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select BELEGNR from SEVMIETEN where KNR=53 and SEVKNR=:S"), {{QStringLiteral("S"), vertragVon(1)}}), 11);
    messages.messages.clear();
    control<QPushButton>(*dlg, QStringLiteral("BitBtnMietUeberschussSollstellen"))->click();
    EXPECT_EQ(messages.texts(), QStringList{SEVMietueberschuss::kMsgAusgeglichen});

    // The transfers: one DTAUS file for the three payouts.
    messages.messages.clear();
    auto* seiten = control<QTabWidget>(*dlg, QStringLiteral("PageControlMietgutschrift"));
    seiten->setCurrentIndex(1);
    auto* tabs = control<QTableView>(*dlg, QStringLiteral("cxGridSEVMUUeb"))->parentWidget();
    while (tabs && !qobject_cast<QTabWidget*>(tabs))
        tabs = tabs->parentWidget();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(static_cast<QTabWidget*>(tabs)->tabText(0), QStringLiteral("Überweisungen (3)"));
    EXPECT_EQ(control<QComboBox>(*dlg, QStringLiteral("ComboBoxMUUebBank"))->currentText(), QStringLiteral("Sparkasse Nord (37050198)"));
    QStringList gedruckt;
    report::ReportBinder binder;
    dlg->berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
        gedruckt << typ << report::Berichtstexte.BerichtTitel;
        binder = b;
    };
    control<QPushButton>(*dlg, QStringLiteral("BitBtnMUListeDrucken"))->click();
    EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("SEVMUListeDrucken"), QStringLiteral("Anzeigen pro BLZ: Sparkasse Nord (37050198)")}));
    // The shipped list prints every payout with its owner's bank account.
    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == QStringLiteral("SEVMUListeDrucken") && l.entry.nr < 1000)
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty());
    report::ReportTexts texte;
    texte.BerichtTitel = gedruckt.value(1);
    const QString pdf = outputDir() + QStringLiteral("/sev_mietueberschussliste.pdf");
    ASSERT_TRUE(report::prepareReport(layout, binder, texte, {}).writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString gedruckterText = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* erwartet : {"Anzeigen pro BLZ: Sparkasse Nord (37050198)", "S.001.00 Müller Hans, Whg 1", "Mietüberschuß S.001.00", "4711",
                                 "50010517", "300,00", "5,01", "150,00", "455,01", "Anzahl: 3"})
        EXPECT_TRUE(gedruckterText.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << gedruckterText.toStdString();
    bild(*dlg, QStringLiteral("TSEVDlg_MietueberschussUeberweisen"));
    messages.answers = {mrNo, mrOk}; // no accompanying sheet
    control<QPushButton>(*dlg, QStringLiteral("BitBtnMUUebErstellen"))->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("3 Überweisung(en) erstellt.")) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(static_cast<QTabWidget*>(tabs)->tabText(0), QStringLiteral("Überweisungen (0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=53 and STATUS=5")), 3);
    const QStringList dateien = QDir(ziel.path()).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    EXPECT_TRUE(dateien[0].startsWith(QStringLiteral("DTAUS1_MIETUEBERSCHUSS_"))) << dateien[0].toStdString();

    // The posting: the run's collector as one row, posted as a batch.
    messages.messages.clear();
    messages.answers.clear();
    seiten->setCurrentIndex(2);
    auto* grid = control<QTableWidget>(*dlg, QStringLiteral("cxGridSEVMUSollstellungen"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Sammler (Überweisungen: 3)"));
    control<QLineEdit>(*dlg, QStringLiteral("MaskEditMUBuchDatum"))->setText(QStringLiteral("05.07.2024"));
    bild(*dlg, QStringLiteral("TSEVDlg_MietueberschussBuchen"));
    control<QPushButton>(*dlg, QStringLiteral("BitBtnUeberschussStapelBuchen"))->click();
    EXPECT_EQ(messages.texts(), (QStringList{SEVSollBuchung::stapelFrage(1), SEVSollBuchung::stapelErgebnisText(1)}));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=53 and STATUS=10")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where KSOLL=53 and KHABEN=1100 and DATUM='2024-07-05'")), 3);
}

TEST_F(TSEVDlgMietgutschriftTest, OpenItemsAskOnceAndNoMakesNothing)
{
    item(1, 60, 500.0, QVariant());
    item(2, 60, 300.0, QVariant());
    db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=9 where SEVKNR=:S"), {{QStringLiteral("S"), vertragVon(2)}});
    item(1, 50, 20.0, 0, kBank);       // a fee not posted yet, on each bank
    item(2, 54, 30.0, 0, kFremdBank);
    db().commitRetaining();
    auto dlg = oeffnen();
    ASSERT_EQ(dlg->daten().SEVIBDataSet.recordCount(), 2);
    messages.answers = {mrNo};
    control<QPushButton>(*dlg, QStringLiteral("BitBtnMietUeberschussSollstellen"))->click();
    EXPECT_EQ(messages.texts(), (QStringList{SEVMietueberschuss::kFrageOffeneSollstellungen, SEVMietueberschuss::erzeugtText(0)}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=53")), 0);
    EXPECT_EQ(dlg->daten().SEVIBDataSet.recordCount(), 2);
}

TEST_F(TSEVDlgMietgutschriftTest, ARunWithoutThePagesFilterPaysNothingAtOrBelowTheMinimum)
{
    // Surpluses stored by an earlier visit; the window opens on the contracts, whose list is unfiltered.
    const double stand[] = {300.0, 0.0, 5.0, -1.0, 5.01};
    for (int enr = 1; enr <= 5; ++enr)
        db().execute(QStringLiteral("update SEVERTRAG set UEBERSCHUSS=:U where SEVKNR=:S"),
                     {{QStringLiteral("U"), stand[enr - 1]}, {QStringLiteral("S"), vertragVon(enr)}});
    db().commitRetaining();
    auto dlg = std::make_unique<TSEVDlg>(db());
    ASSERT_TRUE(dlg->vorbereiten());
    dlg->show();
    ASSERT_EQ(dlg->daten().SEVIBDataSet.recordCount(), 5);
    dlg->BitBtnMietUeberschussSollstellenClick();
    EXPECT_EQ(messages.texts(), QStringList{SEVMietueberschuss::erzeugtText(2)});
    Query q(db(), QStringLiteral("select SEVKNR, BETRAG from SEVMIETEN where KNR=53 order by SEVKNR"));
    q.exec();
    for (const int enr : {1, 5}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), vertragVon(enr));
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), stand[enr - 1]);
    }
    EXPECT_FALSE(q.next()) << "no payout of 0,00, 5,00 or a surplus already paid";
    q.close();

    // Nothing left above the minimum: the run says so and makes nothing.
    messages.messages.clear();
    dlg->BitBtnMietUeberschussSollstellenClick();
    EXPECT_EQ(messages.texts(), QStringList{SEVMietueberschuss::kMsgAusgeglichen});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 2);
}

TEST_F(TSEVDlgMietgutschriftTest, ADroppedTransferWaitsOnThePostingPage)
{
    const int a = item(1, 53, 100.0, 4);
    const int b = item(2, 53, 200.0, 4);
    auto dlg = oeffnen(1);
    Dataset& liste = dlg->daten().SEVUebMietUeberSchussIBDataSet;
    ASSERT_EQ(liste.recordCount(), 2);
    ASSERT_TRUE(liste.locate(QStringLiteral("BNR"), a));
    messages.answers = {mrNo};
    control<QPushButton>(*dlg, QStringLiteral("BitBtnMUDel"))->click();
    EXPECT_EQ(status(a), 4) << "No keeps it";
    messages.answers = {mrYes};
    control<QPushButton>(*dlg, QStringLiteral("BitBtnMUDel"))->click();
    EXPECT_EQ(messages.texts().last(), SEVMietueberschuss::kLoeschFrage);
    EXPECT_EQ(status(a), 2);
    ASSERT_EQ(liste.recordCount(), 1);
    EXPECT_EQ(liste.value(QStringLiteral("BNR")).toInt(), b);

    // The monthly processing's posting page now lists it.
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
    control<QTabWidget>(*dlg, QStringLiteral("AutomatikPageControl"))->setCurrentIndex(2);
    bool gefunden = false;
    for (const SEVSollBuZeile& z : dlg->sollBuZeilen())
        gefunden = gefunden || z.BNR == a;
    EXPECT_TRUE(gefunden);
}

TEST_F(TSEVDlgMietgutschriftTest, ThePostingListPrintsItsRows)
{
    item(1, 53, 101.0, 5, kBank);
    item(2, 53, 80.0, 5, kBank);
    auto dlg = oeffnen(2);
    ASSERT_EQ(control<QTableWidget>(*dlg, QStringLiteral("cxGridSEVMUSollstellungen"))->rowCount(), 2);
    QString typ;
    report::ReportBinder binder;
    dlg->berichtDrucken = test::druckMerken(typ, binder);
    control<QPushButton>(*dlg, QStringLiteral("BitBtnUeberschussListe"))->click();
    ASSERT_EQ(typ, SEVMietueberschuss::kSollListeDruck);
    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == typ && l.entry.nr < 1000)
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty());
    const QString pdf = outputDir() + QStringLiteral("/sev_mietueberschuss_buchen.pdf");
    ASSERT_TRUE(report::prepareReport(layout, binder, report::ReportTexts{}, {}).writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* erwartet : {"101,00", "80,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
}

TEST_F(TSEVDlgMietgutschriftTest, TheBatchPostsACollectorAndASingleItemAndRefusesAForeignBank)
{
    const int lbnr = 4711;
    for (int enr = 1; enr <= 4; ++enr)
        item(enr, 53, 100.0 + enr, 5, kBank, lbnr);
    const int einzeln = item(5, 53, 80.0, 5, kBank);
    const int fremd = item(5, 53, 60.0, 4, kFremdBank);
    auto dlg = oeffnen(2);
    auto* grid = control<QTableWidget>(*dlg, QStringLiteral("cxGridSEVMUSollstellungen"));
    ASSERT_EQ(grid->rowCount(), 3) << "bank-code mode lists both accounts of the code";
    control<QLineEdit>(*dlg, QStringLiteral("MaskEditMUBuchDatum"))->setText(QStringLiteral("05.07.2024"));
    control<QPushButton>(*dlg, QStringLiteral("BitBtnUeberschussStapelBuchen"))->click();
    ASSERT_GE(messages.texts().size(), 3);
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("Das eingestellte SEV-Bankkonto, für die Buchung \"Gebucht: ")))
        << messages.texts()[1].toStdString();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Es wurden 2 Sollstellungen gebucht!"));

    Query s(db(), QStringLiteral("select BETRAG, TEXT, DATUM, BANKNR, ONR, OPNR from SLEVBUCH where LBNR=:L"));
    s.bind(QStringLiteral("L"), lbnr);
    s.exec();
    ASSERT_TRUE(s.next());
    EXPECT_DOUBLE_EQ(s.value(0).toDouble(), -410.0);
    EXPECT_EQ(s.value(1).toString(), QStringLiteral("SEV-Sammler (Überweisungen: 4)"));
    EXPECT_EQ(s.value(2).toDate(), QDate(2024, 7, 5));
    EXPECT_EQ(s.value(3).toInt(), kBank);
    EXPECT_EQ(s.value(4).toInt(), 1);
    EXPECT_EQ(s.value(5).toInt(), lbnr);
    s.close();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where STATUS=10")), 5);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where KSOLL=53 and KHABEN=1100")), 5);
    EXPECT_EQ(status(einzeln), 10);
    EXPECT_EQ(status(fremd), 4);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(dlg->muSollZeilen().front().BNR, fremd);
}

TEST_F(TSEVDlgMietgutschriftTest, TheContractButtonsOpenTheEditorAndTheStatementOfTheRow)
{
    item(3, 60, 500.0, QVariant());
    item(1, 53, 100.0, 5, kBank, 815); // a collector on the posting sub-page
    Vertragsfenster fenster;
    QList<QVariantList>& editor = fenster.editor;
    QList<QVariantList>& auszug = fenster.auszug;
    auto dlg = oeffnen();
    ASSERT_EQ(dlg->daten().SEVIBDataSet.recordCount(), 1);
    control<QPushButton>(*dlg, QStringLiteral("BitBtnVertragMU"))->click();
    control<QPushButton>(*dlg, QStringLiteral("BitBtnKontoauszugMUSo"))->click();
    EXPECT_EQ(editor, (QList<QVariantList>{{1, vertragVon(3)}}));
    EXPECT_EQ(auszug, (QList<QVariantList>{{1, vertragVon(3)}}));

    // A contract deleted meanwhile is not edited.
    db().execute(QStringLiteral("delete from SEVMIETEN where SEVKNR=:S"), {{QStringLiteral("S"), vertragVon(3)}});
    db().execute(QStringLiteral("delete from SEVERTRAG where SEVKNR=:S"), {{QStringLiteral("S"), vertragVon(3)}});
    db().commitRetaining();
    control<QPushButton>(*dlg, QStringLiteral("BitBtnVertragMU"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Vertragsdaten können im Moment nicht bearbeitet werden.")});
    EXPECT_EQ(editor.size(), 1);

    // A collector row has no contract of its own.
    messages.messages.clear();
    control<QTabWidget>(*dlg, QStringLiteral("PageControlMietgutschrift"))->setCurrentIndex(2);
    ASSERT_EQ(dlg->muSollZeilen().size(), 1);
    control<QPushButton>(*dlg, QStringLiteral("BitBtnVertragMUSoll"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")});
    EXPECT_EQ(editor.size(), 1);

    // The monthly processing's buttons act on the contracts list.
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Vertraege);
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
    ASSERT_GT(dlg->daten().SEVIBDataSet.recordCount(), 0);
    dlg->daten().SEVIBDataSet.first();
    control<QPushButton>(*dlg, QStringLiteral("VertragsdatenBitBtn"))->click();
    control<QPushButton>(*dlg, QStringLiteral("AKAuszugBitBtn"))->click();
    EXPECT_EQ(editor.last(), (QVariantList{1, vertragVon(1)}));
    EXPECT_EQ(auszug.last(), (QVariantList{1, vertragVon(1)}));
}

TEST_F(TSEVDlgMietgutschriftTest, OneChosenContractGetsItsAutomaticItems)
{
    db().execute(QStringLiteral("update SEVERTRAG set MIETBERECHNUNG=2, MIETFESTBETRAG=100"));
    db().commitRetaining();
    auto dlg = oeffnen();
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
    int gefragt = 0;
    dlg->auswahlZeigen = [&](QDialog&) {
        ++gefragt;
        EXPECT_EQ(dlg->auswahl().AuswONR, 1) << "preset with the window's house";
        return int(QDialog::Rejected);
    };
    control<QPushButton>(*dlg, QStringLiteral("BitBtnEinelvertragSollstellen"))->click();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 0) << "Abbruch makes nothing";
    dlg->auswahlZeigen = [&](QDialog&) {
        dlg->auswahl().AuswSEVKNR = vertragVon(2);
        return int(QDialog::Accepted);
    };
    control<QPushButton>(*dlg, QStringLiteral("BitBtnEinelvertragSollstellen"))->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=60 and BETRAG=100 and SEVKNR=:S"), {{QStringLiteral("S"), vertragVon(2)}}), 1)
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where SEVKNR<>:S"), {{QStringLiteral("S"), vertragVon(2)}}), 0);
}

TEST_F(TSEVDlgMietgutschriftTest, ASinglePayoutIsPostedByHandAndAnotherDeleted)
{
    const int a = item(1, 53, 100.0, 5);
    const int b = item(2, 53, 200.0, 4);
    auto dlg = oeffnen(2);
    control<QComboBox>(*dlg, QStringLiteral("MUSollBLZKontoCBox"))->setCurrentIndex(1);
    auto* grid = control<QTableWidget>(*dlg, QStringLiteral("cxGridSEVMUSollstellungen"));
    ASSERT_EQ(grid->rowCount(), 2);
    grid->selectRow(dlg->muSollZeilen()[0].BNR == a ? 0 : 1);
    dlg->dialogZeigen = [](QDialog& d) {
        d.show();
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        return d.result();
    };
    control<QLineEdit>(*dlg, QStringLiteral("MaskEditMUBuchDatum"))->setText(QStringLiteral("05.07.2024"));
    control<QPushButton>(*dlg, QStringLiteral("BitBtnUeberschussBuchen"))->click();
    EXPECT_EQ(status(a), 10) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where KSOLL=53 and KHABEN=1100 and BETRAG=100")), 1);
    ASSERT_EQ(grid->rowCount(), 1);
    messages.answers = {mrYes};
    control<QPushButton>(*dlg, QStringLiteral("BitBtnMUSollstDel"))->click();
    EXPECT_TRUE(messages.texts().last().endsWith(QStringLiteral(" wirklich löschen?")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), b}}), 0);
    EXPECT_EQ(grid->rowCount(), 0);
}

TEST_F(TSEVDlgMietgutschriftTest, ThePageHelpShowsTheTopicOfThePageShown)
{
    QList<int> themen;
    setHelpHandler([&](int thema) { themen << thema; });
    auto dlg = oeffnen();
    control<QPushButton>(*dlg, QStringLiteral("SpeedButtonHilfe"))->click();
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
    control<QPushButton>(*dlg, QStringLiteral("SpeedButtonHilfe"))->click();
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Vertraege);
    control<QPushButton>(*dlg, QStringLiteral("SpeedButtonHilfe"))->click();
    setHelpHandler(nullptr);
    EXPECT_EQ(themen, (QList<int>{467, 471, 473}));
}

}
