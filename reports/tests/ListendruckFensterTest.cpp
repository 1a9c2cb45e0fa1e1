#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "reports/Listendaten.h"
#include "reports/ui/Buchhaltungslisten.h"
#include "reports/ui/Listendrucke.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/ReportsRegistration.h"
#include "core/IniFile.h"
#include "reports/ui/TBankLiPrForm.h"
#include "reports/ui/TEKontenAuswDlg.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/TPrStatus.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

using namespace domv;
using namespace domv::test;

namespace {



report::ReportEnvironment umgebung()
{
    report::ReportEnvironment e;
    e.Geldsymbol = QStringLiteral("EUR");
    return e;
}

}

// House 1 with bank 1, tenant B.001.00 and a few postings; every print is caught
// at the chooser (report type and binder) and prepared on the shipped layout.
class ListendruckFensterTest : public Listenhaus {
protected:
    int miete = 0;
    void SetUp() override
    {
        Listenhaus::SetUp();
        Vars->Geldsymbol = QStringLiteral("EUR");
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        miete = buchung(1, 100100, 1, 5000, 500, QDate(2026, 1, 3), QStringLiteral("Miete Januar"));
        const int hd = buchung(1, 4000, 1, 1800, 119, QDate(2026, 2, 10), QStringLiteral("Hausmeister Februar"));
        db().execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, BETRAG_GES, BETRAG_MATERIAL, TEXT) values (1, :B, 80, 80, 0, 'Gartenpflege Anteil')"),
                     {{QStringLiteral("B"), hd}});
        buchung(1, 1800, 1, 100100, 200, QDate(2026, 2, 6), QStringLiteral("Teilzahlung"));
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->DatumVon = QDate(2026, 1, 1);
        Vars->DatumBis = QDate(2026, 12, 31);
        report::Berichtstexte = report::ReportTexts();
        buchhaltungslistenEinrichten();
        listendruckeEinrichten();
    }

    std::unique_ptr<TListenForm> oeffnen(int typ, int knr = -1)
    {
        auto f = listenfenster(db(), 0, typ, 1, knr);
        f->show();
        auswahlFangen(*f, typen, binder, [this] { return antwort; });
        druckFangen(*f, typen, binder);
        return f;
    }
    void zeitraum(TListenForm& f, int wahl)
    {
        auto* z = control<QComboBox>(f, "ZeitCBox");
        z->setCurrentIndex(wahl == 0 ? 1 : 0);
        z->setCurrentIndex(wahl);
    }
    report::ReportDocument vorbereiten(const QString& typ)
    {
        return report::prepareReport(geliefertesLayout(typ), binder, report::Berichtstexte, umgebung());
    }

    QStringList typen;
    report::ReportBinder binder;
    int antwort = mrCancel;
};

TEST_F(ListendruckFensterTest, StatementPrintsItsHeadingBalancesAndHouseholdServiceRows)
{
    auto f = oeffnen(1, 100100);
    zeitraum(*f, 8);
    Dataset& ds = f->daten().KAuszugIBQuery;
    ASSERT_GT(ds.recordCount(), 0);
    control<QCheckBox>(*f, "WCheckBox")->setChecked(false);
    ds.setFieldVisible(QStringLiteral("BNR"), false);
    f->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TKAuszugDlg")}));
    EXPECT_EQ(report::Berichtstexte.BerichtZeitraum, QStringLiteral("Zeitraum: Gesamter Zeitraum"));
    EXPECT_TRUE(report::Berichtstexte.BerichtErg1.startsWith(QStringLiteral("Kontoauszug B.001.00")));
    // The field shown for the print is hidden again, also when the print fails.
    EXPECT_FALSE(ds.isFieldVisible(QStringLiteral("BNR")));
    const auto fangen = f->berichtAusfuehren;
    f->berichtAusfuehren = [](const QString&, const report::ReportBinder*) -> int { throw std::runtime_error("Drucker weg"); };
    EXPECT_THROW(f->PrintList(), std::runtime_error);
    EXPECT_FALSE(ds.isFieldVisible(QStringLiteral("BNR")));
    f->berichtAusfuehren = fangen;

    const report::ReportDocument doc = vorbereiten(QStringLiteral("TKAuszugDlg"));
    EXPECT_TRUE(f->HasHDBand);
    const QString text = pdfText(doc, QStringLiteral("Listendruck_Kontoauszug"));
    EXPECT_TRUE(text.contains(QStringLiteral("Kontoauszug B.001.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo alt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Neuer Saldo"))) << text.toStdString();
    EXPECT_TRUE(text.contains(control<QLabel>(*f, "LabelNeuerSaldo")->text())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Miete Januar"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("haushaltsnahe DL:"))) << text.toStdString();

    // The bank account's statement: the household-service part under its posting.
    typen.clear();
    f->AccountNr = 1800;
    control<QComboBox>(*f, "dxCBoxListenKontoVon")->clear();
    control<QComboBox>(*f, "dxCBoxListenKontoVon")->addItem(QStringLiteral("01800    Sparkasse"));
    f->RefreshList();
    ASSERT_GT(ds.recordCount(), 0);
    f->PrintList();
    const QString bank = pdfText(vorbereiten(QStringLiteral("TKAuszugDlg")), QStringLiteral("Listendruck_Kontoauszug_Bank"));
    const qsizetype posting = bank.indexOf(QStringLiteral("Hausmeister Februar"));
    const qsizetype teil = bank.indexOf(QStringLiteral("haushaltsnahe DL:"));
    EXPECT_GE(posting, 0) << bank.toStdString();
    EXPECT_GT(teil, posting) << bank.toStdString();
    EXPECT_TRUE(bank.contains(QStringLiteral("80,00"))) << bank.toStdString();
}

TEST_F(ListendruckFensterTest, PaymentOverviewBalanceCaption)
{
    auto f = oeffnen(7, 100100);
    zeitraum(*f, 8);
    struct Fall {
        double saldo;
        const char* betrag;
        const char* text;
    };
    for (const Fall& fall : {Fall{0.0, "0,00 EUR", "Noch zu zahlen:"}, Fall{35.0, "35,00 EUR", "Überzahlung:"}}) {
        f->PaymentBalance = fall.saldo;
        typen.clear();
        f->PrintList();
        ASSERT_EQ(typen, QStringList({QStringLiteral("TKZUeberDlg")}));
        EXPECT_EQ(report::Berichtstexte.BerichtErg3, QString::fromUtf8(fall.betrag));
        const QString text = pdfText(vorbereiten(QStringLiteral("TKZUeberDlg")), QStringLiteral("Listendruck_Zahlungsuebersicht"));
        EXPECT_TRUE(text.contains(QString::fromUtf8(fall.text))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(fall.betrag))) << text.toStdString();
    }
}

TEST_F(ListendruckFensterTest, HeadingsOfTheWholePeriodByList)
{
    struct Fall {
        int typ;
        bool wDatum;
        const char* zeitraum;
        const char* haus;
    };
    for (const Fall& fall : {Fall{2, false, "Buchungsdatum Gesamter Zeitraum", "Journal Parkhaus"},
                             Fall{2, true, "Wertstellungsdatum Gesamter Zeitraum", "Journal Parkhaus"},
                             Fall{3, false, "Buchungsdatum Gesamter Zeitraum", "Buchungsübersicht nach Konten Parkhaus"},
                             Fall{5, false, "Buchungsdatum Gesamter Zeitraum", "Offene Posten Übersicht Parkhaus"},
                             Fall{4, false, "Gesamter Zeitraum", "Journal Parkhaus"}}) {
        SCOPED_TRACE(fall.typ);
        auto f = oeffnen(fall.typ);
        zeitraum(*f, 8);
        f->HouseName = QStringLiteral("Parkhaus");
        auto* w = control<QCheckBox>(*f, "WCheckBox");
        w->setChecked(fall.wDatum);
        w->show();
        f->PrintList();
        EXPECT_EQ(report::Berichtstexte.BerichtZeitraum, QString::fromUtf8(fall.zeitraum));
        EXPECT_EQ(report::Berichtstexte.BerichtHaus, QString::fromUtf8(fall.haus));
        EXPECT_EQ(typen.size(), 1);
        typen.clear();
    }
    // Open items of a period: "vom".
    auto f = oeffnen(5);
    zeitraum(*f, 8);
    auto* z = control<QComboBox>(*f, "ZeitCBox");
    z->setCurrentIndex(7);
    control<QDateEdit>(*f, "cxBardtVon")->setDate(QDate(2026, 1, 1));
    control<QDateEdit>(*f, "cxBardtBis")->setDate(QDate(2026, 6, 30));
    typen.clear();
    f->PrintList();
    EXPECT_EQ(report::Berichtstexte.BerichtZeitraum,
              QStringLiteral("Buchungsdatum vom ") + Vars->DatumVon.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
                  + Vars->DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(typen, QStringList({QStringLiteral("TOPDlg")}));
}

TEST_F(ListendruckFensterTest, JournalPrintsInTheScreensVoucherOrderAndGetsItsQueryBack)
{
    for (int b = 0; b < 3; ++b)
        db().execute(QStringLiteral("update BUCHUNG set BELEGNR = :N where BNR = :B"), {{QStringLiteral("N"), 30 - b * 10},
                                                                                      {QStringLiteral("B"), miete + b}});
    db().commitRetaining();
    auto f = oeffnen(2);
    Dataset& ds = f->daten().JournalEinfachIBQuery;
    const QString sql = QStringLiteral("select BNR, BELEGNR, DATUM, TEXT from BUCHUNG where ONRSOLL = 1\norder by DATUM");
    ds.setSelectSql(sql);
    ds.open();
    f->grid()->setModel(&ds);
    QHeaderView* kopf = f->grid()->horizontalHeader();
    kopf->setSortIndicatorShown(true);

    QStringList gedruckt;
    report::ReportLayout layout;
    layout.dataSource = QStringLiteral("JournalEinfachIBQuery");
    report::ReportBand band;
    report::ReportElement feld;
    feld.type = report::ElementType::Field;
    feld.name = QStringLiteral("dbBeleg");
    feld.field = QStringLiteral("BELEGNR");
    band.elements.push_back(feld);
    layout.bands.push_back(band);
    QString sqlWaehrend;
    f->berichtAusfuehren = [&](const QString& t, const report::ReportBinder* b) {
        typen << t;
        sqlWaehrend = ds.selectSql();
        report::Report r(layout);
        (*b)(r);
        const report::ReportDocument doc = r.prepare();
        Q_UNUSED(doc);
        gedruckt.clear();
        for (int i = 0; i < ds.recordCount(); ++i)
            gedruckt << ds.value(i, QStringLiteral("BELEGNR")).toString();
        return int(mrCancel);
    };
    // Sorted by date only: the query keeps its own order.
    kopf->setSortIndicator(ds.fieldIndex(QStringLiteral("DATUM")), Qt::DescendingOrder);
    f->PrintList();
    EXPECT_EQ(sqlWaehrend, sql);
    EXPECT_EQ(gedruckt, QStringList({QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("20")}));
    // Sorted by voucher number: the print follows the screen; the query gets its order back.
    kopf->setSortIndicator(ds.fieldIndex(QStringLiteral("BELEGNR")), Qt::AscendingOrder);
    f->PrintList();
    EXPECT_TRUE(sqlWaehrend.endsWith(QStringLiteral("order by BELEGNR"))) << sqlWaehrend.toStdString();
    EXPECT_EQ(gedruckt, QStringList({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    EXPECT_EQ(ds.selectSql(), sql);
    EXPECT_TRUE(ds.isOpen());
    // Also when the print fails.
    f->berichtAusfuehren = [&](const QString&, const report::ReportBinder*) -> int { throw std::runtime_error("Drucker weg"); };
    EXPECT_THROW(f->PrintList(), std::runtime_error);
    EXPECT_EQ(ds.selectSql(), sql);
    EXPECT_EQ(typen, QStringList({QStringLiteral("TJournalEinfachDlg"), QStringLiteral("TJournalEinfachDlg")}));

    // A creditor class prints the creditor journal, also with the VAT journal loaded.
    typen.clear();
    f->berichtAusfuehren = [&](const QString& t, const report::ReportBinder*) {
        typen << t;
        return int(mrCancel);
    };
    f->daten().JournalIBQuery.setSelectSql(QStringLiteral("select * from BUCHUNG"));
    f->daten().JournalIBQuery.open();
    f->PrintList();
    {
        const QSignalBlocker b(f->steuerung().kontenklassen);
        f->steuerung().kontenklassen->addItem(QStringLiteral("71 Kreditoren"));
        f->steuerung().kontenklassen->setCurrentIndex(f->steuerung().kontenklassen->count() - 1);
    }
    f->ListType = 2;
    f->PrintList();
    EXPECT_EQ(typen, QStringList({QStringLiteral("TJournalDlg"), QStringLiteral("TJournalBELDlg")}));
}

TEST_F(ListendruckFensterTest, FinancialStatusPrintsEveryRowWhenNoneIsChosen)
{
    bank(3, 1, 1810, 0, QStringLiteral("Volksbank"), 10);
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 3, 1810)"));
    db().commitRetaining();
    auto f = oeffnen(6);
    zeitraum(*f, 8);
    const int zeilen = f->grid()->model()->rowCount();
    ASSERT_GT(zeilen, 1);
    int gedruckt = -1;
    f->berichtDrucken = [&](const QString& t, const report::ReportBinder& b) {
        typen << t;
        report::ReportLayout l;
        l.dataSource = QStringLiteral("FinanzStatusIBDataSet");
        report::Report r(l);
        b(r);
        gedruckt = f->daten().FinanzStatusIBDataSet.recordCount();
    };
    f->PrintList();
    EXPECT_EQ(typen, QStringList({QStringLiteral("Finanzplan1")}));
    EXPECT_EQ(gedruckt, zeilen);
    EXPECT_TRUE(report::Berichtstexte.BerichtErg2.startsWith(QStringLiteral("Finanzstatus vom ")));
    EXPECT_FALSE(f->grid()->selectionModel()->hasSelection());
    EXPECT_FALSE(f->daten().FinanzStatusIBDataSet.isOpen());
    // One row chosen: only that one.
    f->grid()->selectRow(1);
    f->PrintList();
    EXPECT_EQ(gedruckt, 1);
}

TEST_F(ListendruckFensterTest, FinancialStatusOfAllHousesByHousePrintsASharedAccountUnderEachHouse)
{
    haus(2, QStringLiteral("Rosenhof"));
    haus(3, QStringLiteral("Mischhaus"));
    for (int onr : {2, 3}) {
        konto(onr, 1800, QStringLiteral("Sparkasse"), 20, {{QStringLiteral("BANKNR"), 1}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, 1, 1800)"), {{QStringLiteral("O"), onr}});
    }
    db().commitRetaining();
    auto f = oeffnen(6);
    zeitraum(*f, 8);
    control<QCheckBox>(*f, "cxBarCBoxListenAlleObjekte")->setChecked(true);
    ASSERT_TRUE(f->AllHouses);
    control<QComboBox>(*f, "ComboBoxFinanzstatusGruppiert")->setCurrentIndex(0);
    f->RefreshList();
    QMap<QString, QStringList> haeuser;
    f->berichtDrucken = [&](const QString& t, const report::ReportBinder& b) {
        typen << t;
        report::ReportLayout l;
        report::Report r(l);
        b(r);
        const Dataset& ds = f->daten().FinanzStatusIBDataSet;
        for (int i = 0; i < ds.recordCount(); ++i)
            haeuser[ds.value(i, QStringLiteral("BEZEICHNUNG")).toString()] << ds.value(i, QStringLiteral("ONR")).toString();
    };
    f->PrintList();
    EXPECT_EQ(typen, QStringList({QStringLiteral("FinanzplanAlle")}));
    bool geteilt = false;
    for (auto it = haeuser.begin(); it != haeuser.end(); ++it)
        if (it.value() == QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}))
            geteilt = true;
    EXPECT_TRUE(geteilt) << QStringList(haeuser.keys()).join(u'|').toStdString();
}

class EinzelkontoauszugTest : public ListendruckFensterTest {
protected:
    QStringList konten;
    QList<int> geladen;
    void SetUp() override
    {
        ListendruckFensterTest::SetUp();
        for (int k : {100100, 100200, 100300, 100400, 100500})
            konten << TVars::KNRToStr(k) + QStringLiteral(" Mieter ") + QString::number(k);
    }
    void TearDown() override
    {
        Listenlader::instance().removeLader(QStringLiteral("LoadEinzelkontoauszug"));
        ListendruckFensterTest::TearDown();
    }
    std::unique_ptr<TListenForm> fenster()
    {
        auto f = oeffnen(11, 100100);
        TListenForm* fp = f.get();
        Listenlader::instance().addLader(QStringLiteral("LoadEinzelkontoauszug"), [this, fp](TListenForm& w) {
            if (&w == fp)
                geladen << w.AccountNr;
        });
        QComboBox* von = f->steuerung().kontoVon;
        const QSignalBlocker b(von);
        von->clear();
        von->addItems(konten);
        von->setCurrentIndex(0);
        beiDialog<TEKontenAuswDlg>([](TEKontenAuswDlg& d) {
            d.listen()->alleHin();
            d.accept();
        });
        return f;
    }
};

TEST_F(EinzelkontoauszugTest, AbbruchWhileTheThirdPrintsStopsBeforeTheFourth)
{
    auto f = fenster();
    antwort = mrYes;
    QStringList gedruckt;
    int nochmals = 0;
    f->berichtAusgeben = [&](const report::ReportBinder&, bool vorschau) {
        EXPECT_FALSE(vorschau);
        gedruckt << report::Berichtstexte.BerichtErg1;
        // Nothing else reaches the window while the statements print.
        EXPECT_FALSE(f->grid()->isEnabled());
        const qsizetype vorher = typen.size();
        f->PrintList();
        nochmals += int(typen.size() - vorher);
        TPrStatus* status = f->findChild<TPrStatus*>();
        EXPECT_EQ(status->statusLabel()->text(), QStringLiteral("Drucke Einzelkontoauszug für ") + konten[gedruckt.size() - 1]);
        if (gedruckt.size() == 1)
            status->grab().save(outputDir() + QStringLiteral("/TPrStatus.png"));
        if (gedruckt.size() == 3)
            status->abbruch()->click();
    };
    f->PrintList();
    ASSERT_EQ(gedruckt.size(), 3) << gedruckt.join(u'|').toStdString();
    EXPECT_EQ(gedruckt[2], QStringLiteral("Konto ") + konten[2]);
    EXPECT_EQ(nochmals, 0);
    EXPECT_EQ(typen, QStringList({QStringLiteral("TBEinzKtoDlg")}));
    EXPECT_EQ(report::Berichtstexte.BerichtHaus.left(18), QStringLiteral("Einzelkontoauszug "));
    // Loaded: accounts one to four (the fourth before the stop is seen), then the screen's account again.
    ASSERT_GE(geladen.size(), 4);
    EXPECT_EQ(geladen.mid(geladen.size() - 5, 4), QList<int>({100100, 100200, 100300, 100400}));
    EXPECT_EQ(geladen.last(), 100100);
    EXPECT_TRUE(f->grid()->isEnabled());
    EXPECT_FALSE(f->StapelDruck);
    EXPECT_FALSE(f->KeepAccountNr);
    EXPECT_EQ(f->findChild<TPrStatus*>(), nullptr);
}

TEST_F(EinzelkontoauszugTest, AFailedPrintGivesTheWindowBackAndHidesThePrintFields)
{
    auto f = fenster();
    Dataset& ds = f->daten().EinzKausIBQuery;
    ds.setSelectSql(QStringLiteral("select BNR, BELEGNR, TEXT from BUCHUNG"));
    ds.open();
    ds.setFieldVisible(QStringLiteral("BELEGNR"), false);
    antwort = mrYes;
    int gedruckt = 0;
    f->berichtAusgeben = [&](const report::ReportBinder&, bool) {
        EXPECT_TRUE(ds.isFieldVisible(QStringLiteral("BELEGNR")));
        if (++gedruckt == 2)
            throw std::runtime_error("Drucker weg");
    };
    EXPECT_THROW(f->PrintList(), std::runtime_error);
    EXPECT_EQ(gedruckt, 2);
    EXPECT_FALSE(ds.isFieldVisible(QStringLiteral("BELEGNR")));
    EXPECT_FALSE(f->StapelDruck);
    EXPECT_FALSE(f->KeepAccountNr);
    EXPECT_TRUE(f->grid()->isEnabled());
    // The window takes commands again.
    typen.clear();
    antwort = mrCancel;
    beiDialog<TEKontenAuswDlg>([](TEKontenAuswDlg& d) { d.reject(); });
    f->PrintList();
    EXPECT_EQ(typen.size(), 0);
}

TEST_F(EinzelkontoauszugTest, PreviewShowsTheHintAndOnlyTheFirstAccount)
{
    auto f = fenster();
    antwort = mrOk;
    QList<int> vorschau;
    f->berichtAusgeben = [&](const report::ReportBinder&, bool v) {
        EXPECT_TRUE(v);
        vorschau << f->AccountNr;
    };
    messages.messages.clear();
    f->PrintList();
    EXPECT_EQ(vorschau, QList<int>({100100}));
    EXPECT_TRUE(messages.contains(QStringLiteral("In der Vorschau wird nur der erste Kontoauszug angezeigt.")));
    // "&Abbruch" of the chooser prints nothing.
    antwort = mrCancel;
    beiDialog<TEKontenAuswDlg>([](TEKontenAuswDlg& d) {
        d.listen()->alleHin();
        d.accept();
    });
    f->PrintList();
    EXPECT_EQ(vorschau.size(), 1);
}

// ---- houses and master-data lists ----

TEST_F(ListendruckFensterTest, HousesListCommandPrintsTheAdministratorsHousesAndReloadsTheCurrentKinds)
{
    haus(2, QStringLiteral("Rosenhof"));
    haus(3, QStringLiteral("Fremdhaus"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR = 1, OSTRASSE = 'Zeppelinweg 1' where ONR = 1"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR = 1, OSTRASSE = 'Ahornstraße 5' where ONR = 2"));
    db().execute(QStringLiteral("insert into VERWALTER (NR, VERWNAME) values (2, 'Andere')"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR = 2, OSTRASSE = 'Birkenweg 3' where ONR = 3"));
    db().commitRetaining();
    Vars->AlleObjekte = false;
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT"), 2);

    TBankLiPrForm form(db());
    form.Modus = 20;
    QString typ;
    report::ReportBinder b;
    form.berichtAusfuehren = [&](const QString& t, const report::ReportBinder& binder) {
        typ = t;
        b = binder;
        return int(mrCancel);
    };
    form.ListeDrucken();
    EXPECT_EQ(typ, QStringLiteral("TObjList"));
    const report::ReportDocument doc = report::prepareReport(geliefertesLayout(QStringLiteral("TObjList")), b, report::Berichtstexte, umgebung());
    const QString text = pdfText(doc, QStringLiteral("Listendruck_Hausliste"));
    EXPECT_LT(text.indexOf(QStringLiteral("Ahornstraße")), text.indexOf(QStringLiteral("Zeppelinweg"))) << text.toStdString();
    EXPECT_GE(text.indexOf(QStringLiteral("Ahornstraße")), 0) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Fremdhaus"))) << text.toStdString();

    // The command prints through the chooser and loads the current house's kinds again.
    Vars->VZMieter.Bezeichnung[1] = QStringLiteral("von Haus 0");
    CommandRegistry::instance().setDatabase(&db());
    CommandCall call;
    call.modus = 20;
    registerReports(nullptr);
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("HauslisteDrucken"), QStringLiteral("Hausliste drucken"), call));
    TVars haus1;
    haus1.LoadVZArten(1, db());
    EXPECT_FALSE(haus1.VZMieter.Bezeichnung[1].isEmpty());
    EXPECT_EQ(Vars->VZMieter.Bezeichnung[1], haus1.VZMieter.Bezeichnung[1]);
}

TEST_F(ListendruckFensterTest, MasterDataListPrintsOnlyTheChosenKeys)
{
    haus(12, QStringLiteral("Zwölf"));
    for (int knr : {100300, 100400})
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME) values (12, :K, 1, :I, :N)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("I"), 12000000 + knr}, {QStringLiteral("N"), QStringLiteral("Name%1").arg(knr)}});
    db().commitRetaining();
    TBankLiPrForm form(db());
    form.Modus = 1;
    form.HausNr = 12;
    form.Titel = QStringLiteral("Haus Zwölf");
    form.AuswahlListe = {QStringLiteral("12_100300")};
    report::ReportBinder b;
    QString typ;
    form.berichtAusfuehren = [&](const QString& t, const report::ReportBinder& binder) {
        typ = t;
        b = binder;
        return int(mrCancel);
    };
    for (bool mitBewohner : {false, true}) {
        SCOPED_TRACE(mitBewohner);
        form.MitBewohner = mitBewohner;
        form.ListeDrucken();
        EXPECT_EQ(typ, QStringLiteral("TBBankliprDlg"));
        const QString text = pdfText(report::prepareReport(geliefertesLayout(typ), b, report::Berichtstexte, umgebung()),
                                     QStringLiteral("Listendruck_Bankverbindungen"));
        EXPECT_TRUE(text.contains(QStringLiteral("Name100300"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Name100400")), mitBewohner) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Liste der Bankverbindungen Haus Zwölf"))) << text.toStdString();
    }
}

// The open items print each account with its name, and the three sums the
// window shows under its columns.
TEST_F(ListendruckFensterTest, OpenItemsPrintTheAccountsNameAndAllThreeSums)
{
    db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = 300 where BNR = :B"), {{QStringLiteral("B"), miete}});
    db().commitRetaining();
    auto f = oeffnen(5);
    zeitraum(*f, 8);
    f->PrintList();
    const QString text = pdfText(vorbereiten(QStringLiteral("TOPDlg")), QStringLiteral("Listendruck_OffenePosten"));
    const QString zeile = text.section(QStringLiteral("Miete Januar"), 0, 0).section(u'\n', -1);
    EXPECT_TRUE(zeile.contains(QStringLiteral("B.001.00"))) << text.toStdString();
    EXPECT_TRUE(zeile.contains(QStringLiteral("Mieter Maier"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Name")));
    const QString summen = text.section(QStringLiteral("Summen:"), 1, 1).section(u'\n', 0, 0).simplified();
    EXPECT_EQ(summen, QStringLiteral("500,00 200,00 300,00")) << text.toStdString();
}
