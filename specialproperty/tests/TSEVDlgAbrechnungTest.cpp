// The pages "Abrechnung" and "Abstimmung" of the special-property window, as a
// property manager works them: the contracts of the period, the selection, the
// settlement letters; the reconciliation and the guarantor's items.
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportTexts.h"
#include "specialproperty/SEVAbrechnung.h"
#include "specialproperty/SEVAbstimmung.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace domv::test {

namespace {

int vorkommen(const QString& text, const QString& was)
{
    return text.count(was);
}

QStringList eintraege(QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

}

class TSEVDlgAbrechnungTest : public SEVTest {
protected:
    int jahr = QDate::currentDate().year();
    int v1 = 0, v2 = 0, v3 = 0, v4 = 0;
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 2);
        sevHaus(2, QStringLiteral("Mietshaus Süd"), 2);
        for (int e = 1; e <= 3; ++e)
            einheit(1, e, QStringLiteral("Whg %1").arg(e));
        einheit(2, 1, QStringLiteral("Laden"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        db().execute(QStringLiteral("update EIGADR set EANREDE='Herr', EBRIEFAN='Sehr geehrter Herr', EANREDE2='Frau', EVNAME2='Erika', "
                                    "ENAME2='Müller', EBRIEFAN2='Sehr geehrte Frau', ESTR='Am Markt 3', EPLZORT='12345 Nordstadt' where EIGNR=7"));
        person(8, QStringLiteral("Bau GmbH"), QString());
        db().execute(QStringLiteral("update EIGADR set EANREDE='Firma', EBRIEFAN='Sehr geehrte Damen und Herren' where EIGNR=8"));
        person(9, QStringLiteral("Schmidt"), QStringLiteral("Jana"));
        db().execute(QStringLiteral("update EIGADR set EANREDE='Frau', EBRIEFAN='Sehr geehrte Frau' where EIGNR=9"));
        v1 = vertrag(1, 1, 7);
        v2 = vertrag(1, 2, 8);
        v3 = vertrag(1, 3, 9);
        v4 = vertrag(2, 1, 9);
        item(1, v1, 60, 500, 0, QStringLiteral("Mietgutschrift März"));
        item(1, v1, 50, 40, 10, QStringLiteral("Verwaltung März"));
        item(1, v1, 53, 300, 10, QStringLiteral("Miete an Eigentümer März"));
        item(1, v1, 61, 7, 10, QStringLiteral("Mehrerlös März"));
        item(1, v1, 64, 0, 10, QStringLiteral("Nullposten"));
        for (int i = 0; i < 45; ++i)
            item(1, v2, i % 2 ? 51 : 60, 100 + i, 10, QStringLiteral("Posten %1").arg(i + 1));
        item(1, v3, 60, 650, 10, QStringLiteral("Mietgutschrift Juni"));
        item(2, v4, 60, 800, 10, QStringLiteral("Gutschrift Laden"));
        Vars->AktONR = 1;
        db().commitRetaining();
    }
    void item(int onr, int sevknr, int knr, double betrag, int status, const QString& text)
    {
        const int bnr = posten(onr, sevknr, knr, betrag, {}, status);
        db().execute(QStringLiteral("update SEVMIETEN set BUCHDATUM=:D, DATUM=:D, TEXT=:T where BNR=:B"),
                     {{QStringLiteral("D"), QDate(jahr, 3, 10)}, {QStringLiteral("T"), text}, {QStringLiteral("B"), bnr}});
    }
    std::unique_ptr<TSEVDlg> oeffnen(TSEVDlg::Seite seite)
    {
        auto dlg = std::make_unique<TSEVDlg>(db());
        EXPECT_TRUE(dlg->vorbereiten());
        dlg->show();
        control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(seite);
        return dlg;
    }
    static QListWidget* src(TSEVDlg& d) { return control<QListWidget>(d, QStringLiteral("SrcList")); }
    static QListWidget* dst(TSEVDlg& d) { return control<QListWidget>(d, QStringLiteral("DstList")); }
    static void klick(TSEVDlg& d, const char* name) { control<QPushButton>(d, QString::fromLatin1(name))->click(); }
};

TEST_F(TSEVDlgAbrechnungTest, SettlingChosenContractsPrintsOneLetterEach)
{
    auto dlg = oeffnen(TSEVDlg::Abrechnung);
    EXPECT_EQ(dlg->seite(), TSEVDlg::Abrechnung);
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("LabelAuswahl"))->text(), QStringLiteral("Abrechnung mit Eigentümer"));
    EXPECT_EQ(control<QComboBox>(*dlg, QStringLiteral("ZeitCBox"))->currentText(), QStringLiteral("Aktuelles Jahr"));
    EXPECT_EQ(eintraege(src(*dlg)).join(u'|').toStdString(), QStringLiteral("001->S.001.00 Müller Hans, Whg 1\t__160,00|"
                                                                           "001->S.002.00 Bau GmbH , Whg 2\t__122,00|"
                                                                           "001->S.003.00 Schmidt Jana, Whg 3\t__650,00").toStdString())
        << "the house of the window; income minus expenses with the payout";
    EXPECT_FALSE(control<QLabel>(*dlg, QStringLiteral("LabelKeineAbrechnungen"))->isVisible());

    messages.messages.clear();
    klick(*dlg, "BitBtnAbrechnen");
    EXPECT_EQ(messages.texts(), QStringList{SEVAbrechnung::kMsgKeineAuswahl});

    klick(*dlg, "IncAllBtn");
    EXPECT_EQ(src(*dlg)->count(), 0);
    EXPECT_EQ(dst(*dlg)->count(), 3);
    EXPECT_FALSE(control<QPushButton>(*dlg, QStringLiteral("IncAllBtn"))->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*dlg, QStringLiteral("ExcludeBtn"))->isEnabled());
    control<QLineEdit>(*dlg, QStringLiteral("Ort2Edit"))->setText(QStringLiteral("Nordstadt"));
    control<QLineEdit>(*dlg, QStringLiteral("HeuteMEdit"))->setText(QStringLiteral("31.01.2027"));
    bild(*dlg, QStringLiteral("TSEVDlg_Abrechnung"));

    QString typ, text;
    dlg->berichtDrucken = [&](const QString& t, const report::ReportBinder& binder) {
        typ = t;
        text = pdfText(t, binder, QStringLiteral("TSEVAbrechnungEig"));
    };
    klick(*dlg, "BitBtnAbrechnen");
    EXPECT_EQ(typ, QStringLiteral("TSEVAbrechnungEig"));
    EXPECT_EQ(vorkommen(text, QStringLiteral("- Seite 2 -")), 1) << "the second letter runs over two pages";
    EXPECT_EQ(vorkommen(text, QStringLiteral("Abrechnung für den Eigentümer")), 3);
    EXPECT_EQ(vorkommen(text, QStringLiteral("Abrechnungszeitraum von 01.01.%1 bis 31.12.%1").arg(jahr)), 3);
    EXPECT_EQ(vorkommen(text, QStringLiteral("Nordstadt, den 31.01.2027")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Frau Erika Müller"))) << "she comes first";
    EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte Frau Müller, sehr geehrter Herr Müller,")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte Damen und Herren,")));
    EXPECT_TRUE(text.contains(QStringLiteral("Miete an Eigentümer März"))) << "the owner's letter shows the payouts";
    EXPECT_TRUE(text.contains(QStringLiteral("50 Verwaltervergütung"))) << "rows of several accounts carry their headings";
    EXPECT_FALSE(text.contains(QStringLiteral("Mehrerlös"))) << "guarantee items are never settlement rows";
    EXPECT_FALSE(text.contains(QStringLiteral("Nullposten"))) << "rows of 0 are dropped";
    EXPECT_FALSE(text.contains(QStringLiteral("Gutschrift Laden"))) << "another house";
    EXPECT_FALSE(sevDruckStand().NurEinKonto) << "reset after the print";
    EXPECT_TRUE(dlg->daten().SEVIBDataSet.isOpen()) << "the contracts list is open again";
    EXPECT_EQ(dst(*dlg)->count(), 3) << "the selection stays for another print";

    // The manager's letter for the first contract: without the payouts.
    klick(*dlg, "ExAllBtn");
    control<QRadioButton>(*dlg, QStringLiteral("RadioButtonVerw"))->click();
    EXPECT_EQ(src(*dlg)->item(0)->text(), QStringLiteral("001->S.001.00 Müller Hans, Whg 1\t__167,00")) << "the manager counts the 61";
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select UEBERSCHUSS from SEVERTRAG where SEVKNR=:S and ONR=1"), {{QStringLiteral("S"), v1}}).toDouble(),
                     167);
    src(*dlg)->setCurrentRow(0);
    klick(*dlg, "IncludeBtn");
    EXPECT_EQ(src(*dlg)->currentRow(), 0) << "the entry now at the moved one's place";
    dlg->berichtDrucken = [&](const QString& t, const report::ReportBinder& binder) {
        typ = t;
        text = pdfText(t, binder, QStringLiteral("TSEVAbrechnungVerw"));
    };
    klick(*dlg, "BitBtnAbrechnen");
    EXPECT_EQ(typ, QStringLiteral("TSEVAbrechnungVerw"));
    EXPECT_EQ(vorkommen(text, QStringLiteral("Abrechnung für den Verwalter")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Miete an Eigentümer März")));
    EXPECT_TRUE(text.contains(QStringLiteral("Verwaltung März")));

    dlg->accept();
    auto wieder = oeffnen(TSEVDlg::Abrechnung);
    EXPECT_TRUE(control<QRadioButton>(*wieder, QStringLiteral("RadioButtonVerw"))->isChecked()) << "the variant is kept for the next window";
}

TEST_F(TSEVDlgAbrechnungTest, TheContractButtonsFollowTheChosenEntry)
{
    Vertragsfenster fenster;
    QList<QVariantList>& editor = fenster.editor;
    QList<QVariantList>& auszug = fenster.auszug;
    auto dlg = oeffnen(TSEVDlg::Abrechnung);
    src(*dlg)->setCurrentRow(1);
    klick(*dlg, "BitBtnAbrechnungKontoauszug");
    klick(*dlg, "BitBtnAbrechnungVertragsdaten");
    src(*dlg)->setCurrentRow(2);
    klick(*dlg, "IncludeBtn");
    dst(*dlg)->setCurrentRow(0);
    klick(*dlg, "BitBtnAbrechnungKontoauszug");
    EXPECT_EQ(auszug, (QList<QVariantList>{{1, v2}, {1, v3}})) << "the entry of the chosen list, the selection first";
    EXPECT_EQ(editor, (QList<QVariantList>{{1, v2}}));
}

TEST_F(TSEVDlgAbrechnungTest, RowsOfOneAccountLeaveOutTheirHeading)
{
    auto dlg = oeffnen(TSEVDlg::Abrechnung);
    auto* haus = control<QComboBox>(*dlg, QStringLiteral("HausCBox"));
    haus->setCurrentIndex(haus->findData(2));
    ASSERT_EQ(src(*dlg)->count(), 1);
    klick(*dlg, "IncAllBtn");
    QString text;
    bool einKonto = false;
    dlg->berichtDrucken = [&](const QString& t, const report::ReportBinder& binder) {
        einKonto = sevDruckStand().NurEinKonto;
        text = pdfText(t, binder, QStringLiteral("TSEVAbrechnungEinKonto"));
    };
    klick(*dlg, "BitBtnAbrechnen");
    EXPECT_TRUE(einKonto);
    EXPECT_TRUE(text.contains(QStringLiteral("Gutschrift Laden")));
    EXPECT_FALSE(text.contains(QStringLiteral("60 Mietgutschrift")));
}

TEST_F(TSEVDlgAbrechnungTest, APeriodWithoutContractsSaysSo)
{
    db().execute(QStringLiteral("update SEVERTRAG set DATUMBIS='2001-12-31'"));
    db().commitRetaining();
    auto dlg = oeffnen(TSEVDlg::Abrechnung);
    EXPECT_EQ(src(*dlg)->count(), 0);
    EXPECT_TRUE(control<QLabel>(*dlg, QStringLiteral("LabelKeineAbrechnungen"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(*dlg, QStringLiteral("IncludeBtn"))->isEnabled());
    auto* von = control<QLineEdit>(*dlg, QStringLiteral("VonMaskEdit"));
    von->selectAll();
    QTest::keyClicks(von, QStringLiteral("01012001"));
    EXPECT_EQ(control<QComboBox>(*dlg, QStringLiteral("ZeitCBox"))->currentIndex(), 7) << "\"Eingegebenes Datum\"";
    EXPECT_EQ(src(*dlg)->count(), 3) << "the typed start reaches the contracts of 2001";
    control<QComboBox>(*dlg, QStringLiteral("ZeitCBox"))->setCurrentIndex(1);
    EXPECT_EQ(src(*dlg)->count(), 0);
    control<QComboBox>(*dlg, QStringLiteral("ZeitCBox"))->setCurrentIndex(8);
    EXPECT_FALSE(control<QLineEdit>(*dlg, QStringLiteral("VonMaskEdit"))->isVisible()) << "the whole period has no dates to show";
    EXPECT_EQ(src(*dlg)->count(), 4 - 1) << "the window's house: all its contracts";
    EXPECT_FALSE(control<QLabel>(*dlg, QStringLiteral("LabelKeineAbrechnungen"))->isVisible());
}

TEST_F(TSEVDlgAbrechnungTest, AllHousesAreTheHousesOfTheUsersList)
{
    sevHaus(3, QStringLiteral("Fremdes Haus"), 2, 2); // another administrator's
    einheit(3, 1, QStringLiteral("Whg 1"));
    const int fremd = vertrag(3, 1, 9);
    item(3, fremd, 60, 100, 10, QStringLiteral("Fremde Gutschrift"));
    db().commitRetaining();
    auto dlg = oeffnen(TSEVDlg::Abrechnung);
    control<QRadioButton>(*dlg, QStringLiteral("AlleORButton"))->click();
    const QStringList liste = eintraege(src(*dlg));
    EXPECT_EQ(liste.size(), 4) << liste.join(u'|').toStdString();
    for (const QString& e : liste)
        EXPECT_FALSE(e.startsWith(QStringLiteral("003->"))) << e.toStdString();
    EXPECT_EQ(value(QStringLiteral("select SALDOEIN from SEVERTRAG where ONR=3")), QVariant()) << "its totals are left alone";
}

class TSEVDlgAbstimmungTest : public SEVTest {
protected:
    int jahr = QDate::currentDate().year();
    int v1 = 0, v2 = 0;
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 2);
        bank(9, 1, 1300, 0, QStringLiteral("SEV"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        for (int e = 1; e <= 2; ++e) {
            einheit(1, e, QStringLiteral("Whg %1").arg(e));
            db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1) values (1, :K, 50) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), 100000 + e * 100}});
        }
        v1 = vertrag(1, 1, 7);
        v2 = vertrag(1, 2, 7);
        db().execute(QStringLiteral("update SEVERTRAG set MIETGARANTIEART=2, MIETEQM=10, USCHLQM=0, SEVBANKNR=9, BELEGNR=0"));
        // Two months of 500,00 guaranteed: contract 1 got 990,00, contract 2 the full 1.000,00 and a guarantor payment of 30,00.
        item(v1, 60, 495, 1);
        item(v1, 60, 495, 2);
        item(v2, 60, 500, 1);
        item(v2, 60, 500, 2);
        item(v2, 63, 30, 2, 10);
        db().commitRetaining();
    }
    void item(int sevknr, int knr, double betrag, int monat, int status = 0)
    {
        const int bnr = posten(1, sevknr, knr, betrag, {}, status);
        db().execute(QStringLiteral("update SEVMIETEN set DATUM=:D where BNR=:B"), {{QStringLiteral("D"), QDate(jahr, monat, 1)}, {QStringLiteral("B"), bnr}});
    }
};

TEST_F(TSEVDlgAbstimmungTest, TheGuarantorsClaimAndRefundBecomeItemsOnce)
{
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    dlg.show();
    control<QListWidget>(dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Abstimmung);
    EXPECT_EQ(dlg.seite(), TSEVDlg::Abstimmung);
    EXPECT_FALSE(control<QWidget>(dlg, QStringLiteral("PanelAbstimmSollstellen"))->isVisible()) << "list 0 creates nothing";
    control<QComboBox>(dlg, QStringLiteral("MonatBisCBox"))->setCurrentIndex(1);
    control<QComboBox>(dlg, QStringLiteral("JahrBisCBox"))->setCurrentText(QString::number(jahr));
    control<QComboBox>(dlg, QStringLiteral("AbstimmListeCB"))->setCurrentIndex(1);
    EXPECT_TRUE(control<QWidget>(dlg, QStringLiteral("PanelAbstimmSollstellen"))->isVisible());
    Dataset& ds = dlg.daten().AbstimmMindestmietgarantieIBQuery;
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.text(0, QStringLiteral("SALDO")), QStringLiteral("10,00 EUR"));
    EXPECT_EQ(ds.text(1, QStringLiteral("SALDO")), QStringLiteral("-30,00 EUR"));
    EXPECT_EQ(control<QStackedWidget>(dlg, QStringLiteral("cxGridAbstimmliste"))->currentWidget()->objectName(),
              QStringLiteral("cxGridAbstimmlisteDBTableViewMinMietGar"));
    bild(dlg, QStringLiteral("TSEVDlg_Abstimmung"));

    messages.messages.clear();
    control<QComboBox>(dlg, QStringLiteral("MonatVonCBox"))->setCurrentIndex(5);
    EXPECT_EQ(messages.texts(), QStringList{SEVAbstimmung::kMsgVonNachBis});
    EXPECT_EQ(ds.recordCount(), 2) << "the list stays";
    control<QComboBox>(dlg, QStringLiteral("MonatVonCBox"))->setCurrentIndex(0);

    messages.messages.clear();
    auto* datum = control<QLineEdit>(dlg, QStringLiteral("MaskEditAbstimmSollDatum"));
    const QString heute = datum->text();
    datum->setText(QStringLiteral("31.02.2024"));
    control<QPushButton>(dlg, QStringLiteral("BitBtnAbstimmSollstellen"))->click();
    EXPECT_EQ(messages.texts(), QStringList{SEVSollBuchung::kMsgDatumForm}) << "no date: nothing is made";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=63")), 1);
    datum->setText(heute);

    messages.messages.clear();
    control<QPushButton>(dlg, QStringLiteral("BitBtnAbstimmSollstellen"))->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(SEVAbstimmung::erzeugtText(2))) << messages.texts().front().toStdString();
    const QString monate = QStringLiteral("01.%1-02.%1").arg(jahr % 100, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(value(QStringLiteral("select TEXT from SEVMIETEN where KNR=63 and STATUS=0 and SEVKNR=:S"), {{QStringLiteral("S"), v1}}).toString(),
              QStringLiteral("Differenz Mindestmietgarantie ") + monate + QStringLiteral(" S.001.00 Müller Hans, Whg 1"));

    messages.messages.clear();
    messages.answers = {mrYes};
    control<QPushButton>(dlg, QStringLiteral("BitBtnAbstimmSollstellen"))->click();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().front(), SEVAbstimmung::kMsgErneut);
    EXPECT_TRUE(messages.texts().back().startsWith(SEVAbstimmung::kMsgKeine)) << messages.texts().back().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=63 and STATUS=0")), 2);

    QString typ;
    dlg.berichtDrucken = [&](const QString& t, const report::ReportBinder& binder) {
        typ = t;
        const QString text = pdfText(t, binder, QStringLiteral("SEVAbstimmMindestMietGarantie"));
        EXPECT_TRUE(text.contains(QStringLiteral("Abstimmliste Mindestmietgarantie -> Zeitraum von Jan. %1 bis Feb. %1").arg(jahr)));
        EXPECT_TRUE(text.contains(QStringLiteral("-30,00"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Eigentümerkonto")));
        EXPECT_TRUE(text.contains(QStringLiteral("E.001.00 Müller Hans, Whg 1")));
    };
    control<QPushButton>(dlg, QStringLiteral("BitBtnAbstimmPrint"))->click();
    EXPECT_EQ(typ, SEVAbstimmung::kTypMindestmiete);

    control<QComboBox>(dlg, QStringLiteral("AbstimmListeCB"))->setCurrentIndex(0);
    EXPECT_FALSE(control<QWidget>(dlg, QStringLiteral("PanelAbstimmSollstellen"))->isVisible());
    EXPECT_EQ(dlg.daten().AbstimmGarantiemieteIBQuery.recordCount(), 0) << "no contract guarantees the rent by m²";
    messages.messages.clear();
    control<QPushButton>(dlg, QStringLiteral("BitBtnAbstimmPrint"))->click();
    EXPECT_EQ(messages.texts(), QStringList{Vars->MsgListeLeer});
}

}
