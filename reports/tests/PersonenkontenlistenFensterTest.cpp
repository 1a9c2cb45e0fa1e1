#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "reports/Listendaten.h"
#include "reports/Listenwahl.h"
#include "reports/ui/Listendrucke.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/Personenkontenlisten.h"
#include "reports/ui/TEKontenAuswDlg.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/ZweiListenAuswahl.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>

using namespace domv;
using namespace domv::test;

namespace {

void bild(QWidget* w, const QString& name)
{
    fensterbild(w, name, QSize(1200, 700));
}



QString text(TListenForm& f, const char* name)
{
    return control<QLabel>(f, name)->text();
}

}

// House 1 with tenants B.001.00 (100100), its former tenant B.001.01 and
// B.002.00 (100200), owner E.001.00; rent and payments of last year and this.
class PersonenkontenlistenFensterTest : public Listenhaus {
protected:
    int vorjahr = QDate::currentDate().year() - 1;
    void SetUp() override
    {
        Listenhaus::SetUp();
        Vars->Geldsymbol = QStringLiteral("EUR");
        konto(1, 100200, QStringLiteral("Mieter Berg"), 60);
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        for (int m : {1, 2, 3}) {
            soll(100100, 60000, 500, QDate(vorjahr, m, 1));
            zahlung(100100, m == 2 ? 300 : 500, QDate(vorjahr, m, 3), 10, 60000);
        }
        soll(100100, 60020, 120, QDate(vorjahr, 1, 1));
        soll(100100, 60000, 400, QDate(vorjahr - 1, 12, 1));
        soll(200100, 60100, 250, QDate(vorjahr, 1, 1));
        zahlung(200100, 250, QDate(vorjahr, 1, 4), 15, 60100);
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->DatumVon = QDate(vorjahr, 1, 1);
        Vars->DatumBis = QDate(vorjahr, 12, 31);
        report::Berichtstexte = report::ReportTexts();
        personenkontenlistenEinrichten();
        listendruckeEinrichten();
    }
    void TearDown() override
    {
        for (const char* n : {"LoadKontenblatt", "LoadEinzelkontoauszug", "LoadEinnahmen", "LoadSaldenliste"})
            Listenlader::instance().removeLader(QString::fromLatin1(n));
        Listenhaus::TearDown();
    }
    int soll(int person, int ertrag, double betrag, const QDate& datum)
    {
        const int bnr = buchung(1, person, 1, ertrag, betrag, datum, QStringLiteral("Sollstellung"));
        db().execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = BETRAG where BNR = :B"), {{QStringLiteral("B"), bnr}});
        return bnr;
    }
    int zahlung(int person, double betrag, const QDate& datum, int artop, int knrop)
    {
        const int bnr = buchung(1, 1800, 1, person, betrag, datum, QStringLiteral("Zahlung"));
        db().execute(QStringLiteral("update BUCHUNG set ARTOP = :A, KNROP = :K where BNR = :B"),
                     {{QStringLiteral("A"), artop}, {QStringLiteral("K"), knrop}, {QStringLiteral("B"), bnr}});
        return bnr;
    }
    std::unique_ptr<TListenForm> oeffnen(int typ, int knr = -1)
    {
        auto f = listenfenster(db(), 0, typ, 1, knr);
        f->show();
        auswahlFangen(*f, typen, binder, [] { return int(mrCancel); });
        return f;
    }
    void zeitraum(TListenForm& f)
    {
        // "Eingegebenes Datum" with last year
        zeitraumEingeben(f, QDate(vorjahr, 1, 1), QDate(vorjahr, 12, 31));
    }
    QString drucken(TListenForm& f, const QString& typ, const QString& name)
    {
        typen.clear();
        f.PrintList();
        EXPECT_EQ(typen, QStringList{typ});
        report::ReportEnvironment e;
        e.Geldsymbol = QStringLiteral("EUR");
        return pdfText(report::prepareReport(geliefertesLayout(typ), binder, report::Berichtstexte, e), name);
    }
    QStringList typen;
    report::ReportBinder binder;
};

TEST_F(PersonenkontenlistenFensterTest, KontenblattDesVorjahresUndKontoVor)
{
    auto f = oeffnen(8, 100100);
    QComboBox* konto = control<QComboBox>(*f, "dxCBoxListenKontoVon");
    ASSERT_GE(konto->count(), 3);
    ASSERT_TRUE(konto->currentText().startsWith(QStringLiteral("B.001.00")));
    control<QComboBox>(*f, "JahreCBox")->setCurrentText(QString::number(vorjahr));
    EXPECT_TRUE(text(*f, "BewEigLabel").contains(QStringLiteral(", Wohnung 1 - ")));
    QTableWidget* blatt = f->kontenblatt();
    EXPECT_EQ(blatt->item(0, 1)->text(), QStringLiteral("620,00"));
    EXPECT_EQ(blatt->item(0, 2)->text(), QStringLiteral("-500,00"));
    EXPECT_EQ(blatt->item(0, 3)->text().trimmed(), QStringLiteral("120,00"));
    EXPECT_EQ(blatt->item(2, 3)->text(), QStringLiteral("       0,00")); // 500,00 debited and paid
    EXPECT_EQ(blatt->item(5, 1)->text(), QStringLiteral("0,00"));     // no postings: 0, no balance
    EXPECT_EQ(blatt->item(5, 3)->text(), QString());
    EXPECT_EQ(text(*f, "vBewGesLabel"), QStringLiteral("400,00"));
    EXPECT_EQ(text(*f, "BewGesLabel"), QStringLiteral("720,00"));
    EXPECT_DOUBLE_EQ(f->AccountSheetSums[2][12], 320);
    bild(f.get(), QStringLiteral("Liste_0_8_Kontenblatt"));

    // The print fills the twelve months and the carry-forward.
    const QString pdf = drucken(*f, QStringLiteral("TKontenBlattDlg"), QStringLiteral("Listendruck_Kontenblatt"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Kontenblatt ") + QString::number(vorjahr)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Saldo alt:")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("620,00")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Dezember")));

    // "&Kein Saldo": no carry-forward, the totals are the year's; the print leaves out its line.
    control<QCheckBox>(*f, "CheckBoxKontenBlattKeinSaldo")->setChecked(true);
    EXPECT_TRUE(control<QLabel>(*f, "vBewGesLabel")->isHidden());
    EXPECT_EQ(text(*f, "BewGesLabel"), QStringLiteral("320,00"));
    const QString ohne = drucken(*f, QStringLiteral("TKontenBlattDlg"), QStringLiteral("Listendruck_Kontenblatt_KeinSaldo"));
    EXPECT_FALSE(ohne.contains(QStringLiteral("Saldo alt:")));
    EXPECT_TRUE(ohne.contains(QStringLiteral("320,00")));
    control<QCheckBox>(*f, "CheckBoxKontenBlattKeinSaldo")->setChecked(false);

    // Forward twice with the "Konto" button: B.001.01, then B.002.00.
    auto* vor = control<QPushButton>(*f, "WVorBitBtn1");
    const int start = konto->currentIndex();
    vor->click();
    EXPECT_EQ(konto->currentIndex(), start + 1);
    EXPECT_EQ(f->AccountNr, Listenwahl::kontoAusEintrag(konto->currentText()));
    bild(f.get(), QStringLiteral("Liste_0_8_Kontenblatt_Vor1"));
    vor->click();
    EXPECT_EQ(konto->currentIndex(), start + 2);
    bild(f.get(), QStringLiteral("Liste_0_8_Kontenblatt_Vor2"));
}

TEST_F(PersonenkontenlistenFensterTest, KontoSchritteMitNurAktuellen)
{
    auto f = oeffnen(8, 100100);
    QComboBox* konto = control<QComboBox>(*f, "dxCBoxListenKontoVon");
    const int b00 = konto->findText(QStringLiteral("B.001.00"), Qt::MatchStartsWith);
    const int b01 = konto->findText(QStringLiteral("B.001.01"), Qt::MatchStartsWith);
    const int b20 = konto->findText(QStringLiteral("B.002.00"), Qt::MatchStartsWith);
    ASSERT_GE(b00, 0);
    ASSERT_EQ(b01, b00 + 1);
    ASSERT_EQ(b20, b01 + 1);
    EXPECT_EQ(f->IsCurrentAccountEntry(b00), b00);
    EXPECT_EQ(f->IsCurrentAccountEntry(b01), -1); // a former tenant
    control<QCheckBox>(*f, "CheckBoxKontenblattNurAktuelle")->setChecked(true);
    // B.002.00 vacant: skipped with "Nur aktuelle", reached without.
    db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BEWSTATUS) values (1, 100200, 2, 1) matching (ONR, KNR)"));
    db().commitRetaining();
    EXPECT_EQ(f->IsCurrentAccountEntry(b20), -1);
    // Forward from B.001.00: the former and the vacant account are skipped.
    konto->setCurrentIndex(b00);
    f->WVorBitBtn1Click();
    if (b20 + 1 < konto->count())
        EXPECT_GT(konto->currentIndex(), b20);
    else
        EXPECT_EQ(konto->currentIndex(), b00);
    // The second of three entries, the third a former tenant: the selection stays.
    const QStringList alle = [konto] {
        QStringList r;
        for (int i = 0; i < konto->count(); ++i)
            r << konto->itemText(i);
        return r;
    }();
    {
        const QSignalBlocker b(konto);
        konto->clear();
        konto->addItems({alle[b20], alle[b00], alle[b01]});
        konto->setCurrentIndex(1);
    }
    messages.messages.clear();
    f->WVorBitBtn1Click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Letztes aktuelles Konto wird angezeigt.")));
    EXPECT_EQ(konto->currentIndex(), 1);
    // Back from the second: the vacant first entry is skipped as well.
    messages.messages.clear();
    f->WBackBitBtnClick();
    EXPECT_TRUE(messages.contains(QStringLiteral("Letztes aktuelles Konto wird angezeigt.")));
    EXPECT_EQ(konto->currentIndex(), 1);
    {
        const QSignalBlocker b(konto);
        konto->clear();
        konto->addItems(alle);
        konto->setCurrentIndex(b00);
    }
    control<QCheckBox>(*f, "CheckBoxKontenblattNurAktuelle")->setChecked(false);
    konto->setCurrentIndex(b01);
    f->WVorBitBtn1Click();
    EXPECT_EQ(konto->currentIndex(), b20);

    // Back on the first entry; forward on the last and on an empty combo.
    messages.messages.clear();
    konto->setCurrentIndex(0);
    f->WBackBitBtnClick();
    EXPECT_TRUE(messages.contains(QStringLiteral("Erstes Konto wird angezeigt.")));
    konto->setCurrentIndex(konto->count() - 1);
    f->WVorBitBtn1Click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Letztes Konto wird angezeigt.")));
    messages.messages.clear();
    konto->clear();
    f->WVorBitBtn1Click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Letztes Konto wird angezeigt.")));
}

TEST_F(PersonenkontenlistenFensterTest, EinzelkontoauszugMieterUndEigentuemer)
{
    auto f = oeffnen(11, 100100);
    zeitraum(*f);
    control<QCheckBox>(*f, "AltEKCBox")->setChecked(false);
    Dataset& ds = f->daten().EinzKausIBQuery;
    ASSERT_TRUE(ds.isOpen());
    EXPECT_EQ(ds.recordCount(), 7);
    EXPECT_EQ(text(*f, "LabelEKMiete"), QStringLiteral("Miete"));
    EXPECT_EQ(text(*f, "LabelEK12"), QStringLiteral("-1.500,00")); // rent debited
    EXPECT_EQ(text(*f, "LabelEK13"), QStringLiteral("-120,00"));
    EXPECT_EQ(text(*f, "LabelEK18"), QStringLiteral("1.300,00"));
    EXPECT_EQ(text(*f, "LabelEK24"), QStringLiteral("-600,00")); // -400 carried forward
    EXPECT_EQ(text(*f, "LabelEK28"), QStringLiteral("-720,00"));
    EXPECT_FALSE(control<QWidget>(*f, "PanelEKVortragRechts")->isHidden());
    EXPECT_TRUE(control<QComboBox>(*f, "cxComboBoxEKMitGN")->isHidden());
    bild(f.get(), QStringLiteral("Liste_0_11_Einzelkontoauszug"));

    // Printed for the accounts chosen; the first one's statement is checked.
    QString pdf;
    f->berichtAusfuehren = [this](const QString& t, const report::ReportBinder*) {
        typen << t;
        return int(mrYes);
    };
    f->berichtAusgeben = [&](const report::ReportBinder& b, bool) {
        if (f->AccountNr != 100100)
            return;
        report::ReportEnvironment env;
        env.Geldsymbol = QStringLiteral("EUR");
        pdf = pdfText(report::prepareReport(geliefertesLayout(QStringLiteral("TBEinzKtoDlg")), b, report::Berichtstexte, env),
                      QStringLiteral("Listendruck_Einzelkontoauszug"));
    };
    beiDialog<TEKontenAuswDlg>([](TEKontenAuswDlg& d) {
        d.listen()->alleHin();
        d.accept();
    });
    typen.clear();
    f->PrintList();
    EXPECT_EQ(typen, QStringList{QStringLiteral("TBEinzKtoDlg")});
    EXPECT_EQ(f->AccountNr, 100100);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Saldovortrag:")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("-720,00")));

    // "Keine Sollstellungen": payments only, no "Soll:" row, no carry-forward.
    control<QCheckBox>(*f, "CheckBoxKeineSollst")->setChecked(true);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(control<QLabel>(*f, "Label38")->isHidden());
    EXPECT_TRUE(control<QWidget>(*f, "PanelEKVortragRechts")->isHidden());
    EXPECT_EQ(text(*f, "LabelEK28"), QStringLiteral("1.300,00"));

    // An owner of a house with tenants and owners: the captions of house money,
    // reserves and special levy.
    db().execute(QStringLiteral("update OBJEKTE set BSONST = 2 where ONR = 1"));
    db().commitRetaining();
    auto e = oeffnen(11, 200100);
    zeitraum(*e);
    Dataset& eds = e->daten().EinzKausIBQuery;
    EXPECT_EQ(eds.recordCount(), 2);
    EXPECT_EQ(text(*e, "LabelEKMiete"), QStringLiteral("G/N"));
    EXPECT_EQ(text(*e, "LabelEKBK"), QStringLiteral("Hausgeld"));
    EXPECT_EQ(text(*e, "LabelEKHK"), QStringLiteral("Rücklagen"));
    EXPECT_EQ(text(*e, "LabelEKGN"), QStringLiteral("Son.Uml."));
    EXPECT_EQ(eds.headerData(eds.fieldIndex(QStringLiteral("MIETE")), Qt::Horizontal).toString(), QStringLiteral("Hausgeld"));
    EXPECT_FALSE(control<QComboBox>(*e, "cxComboBoxEKMitGN")->isHidden());
    bild(e.get(), QStringLiteral("Liste_0_11_Einzelkontoauszug_Eigentuemer"));
}

TEST_F(PersonenkontenlistenFensterTest, EinnahmenUndSaldenliste)
{
    auto f = oeffnen(9);
    zeitraum(*f);
    Dataset& ein = f->daten().EinnIBQuery;
    ASSERT_TRUE(ein.isOpen());
    EXPECT_EQ(ein.recordCount(), 3);
    EXPECT_EQ(text(*f, "VZ1Label"), QStringLiteral("Miete"));
    EXPECT_EQ(text(*f, "VZSum1Label"), QStringLiteral("1.300,00 EUR"));
    EXPECT_EQ(text(*f, "VZ5Label"), QString());
    EXPECT_EQ(text(*f, "VZSum5Label"), QString()); // a kind without a name shows no sum
    EXPECT_EQ(text(*f, "MieteSumLabel"), QStringLiteral("1.300,00 EUR"));
    EXPECT_EQ(text(*f, "SGesamtLabel"), QStringLiteral("1.300,00"));
    EXPECT_TRUE(text(*f, "BewLabel").startsWith(QStringLiteral("Mieteinnahmen für den Zeitraum vom 01.01.")));
    bild(f.get(), QStringLiteral("Liste_0_9_Einnahmen"));
    const QString pdf = drucken(*f, QStringLiteral("TEinnahmDlg"), QStringLiteral("Listendruck_Einnahmen"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Bewohner-Einnahmen vom 01.01.")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("1.300,00 EUR")));
    control<QRadioButton>(*f, "SollBuRButton")->setChecked(true);
    EXPECT_EQ(ein.recordCount(), 4);
    EXPECT_EQ(text(*f, "SOPBetragLabel"), QStringLiteral("1.620,00"));

    auto s = oeffnen(10, 100100);
    zeitraum(*s);
    QTreeView* baum = s->saldenliste();
    ASSERT_NE(baum->model(), nullptr);
    EXPECT_EQ(baum->model()->rowCount(), 3);
    EXPECT_EQ(baum->currentIndex().row(), 0); // the row of AccountNr
    EXPECT_EQ(baum->columnWidth(1), 282);
    auto* alt = control<QCheckBox>(*s, "AltCBox");
    alt->setChecked(false);
    EXPECT_EQ(baum->columnWidth(1), 380);
    EXPECT_FALSE(baum->isColumnHidden(2));
    Dataset& sl = s->daten().SaldenlisteIBQuery;
    const QString sqlVorher = sl.selectSql();
    // "Keine Splits" collapses without reloading.
    sl.setSelectSql(sqlVorher + QStringLiteral(" "));
    control<QCheckBox>(*s, "SplitCheckBox")->setChecked(true);
    EXPECT_EQ(sl.selectSql(), sqlVorher + QStringLiteral(" "));
    EXPECT_FALSE(baum->isExpanded(baum->model()->index(0, 0)));
    EXPECT_TRUE(control<QToolButton>(*s, "cxButtonSaldenlisteCollapseAll")->isChecked());
    control<QCheckBox>(*s, "SplitCheckBox")->setChecked(false);
    EXPECT_TRUE(baum->isExpanded(baum->model()->index(0, 0)));
    bild(s.get(), QStringLiteral("Liste_0_10_Saldenliste"));
    const QString spdf = drucken(*s, QStringLiteral("TBSaldenListDlg"), QStringLiteral("Listendruck_Saldenliste"));
    EXPECT_TRUE(spdf.contains(QStringLiteral("Mieter Maier")));
    EXPECT_TRUE(spdf.contains(QStringLiteral("Betriebskosten")));
    EXPECT_TRUE(spdf.contains(QStringLiteral("-720,00"))); // B.001.00 with its carry-forward, counted once
    // Without the carry-forward every printed column keeps its caption: the
    // balance stands once, no "+Vortr." column repeats it.
    alt->setChecked(true);
    const QString ohne = drucken(*s, QStringLiteral("TBSaldenListDlg"), QStringLiteral("Listendruck_Saldenliste_ohne_Vortrag"));
    const QString maier = ohne.section(QStringLiteral("Mieter Maier"), 1, 1).section(u'\n', 0, 0);
    EXPECT_EQ(maier.count(QStringLiteral("-320,00")), 1) << maier.toStdString();
    EXPECT_FALSE(ohne.contains(QStringLiteral("+Vortr.")));
    EXPECT_FALSE(ohne.contains(QStringLiteral("Vortrag")));
}

TEST_F(PersonenkontenlistenFensterTest, EigentuemerlistenGedruckt)
{
    db().execute(QStringLiteral("update OBJEKTE set BSONST = 2 where ONR = 1"));
    db().commitRetaining();
    auto s = oeffnen(10, 200100);
    zeitraum(*s);
    control<QComboBox>(*s, "ComboBoxSaldenlisteBewEig")->setCurrentIndex(1);
    ASSERT_EQ(s->saldenliste()->model()->rowCount(), 1);
    const QString spdf = drucken(*s, QStringLiteral("TESaldenListDlg"), QStringLiteral("Listendruck_Saldenliste_Eigentuemer"));
    EXPECT_TRUE(spdf.contains(QStringLiteral("Saldenliste Eigentümer")));
    EXPECT_TRUE(spdf.contains(QStringLiteral("Eigentümer Ernst")));
    EXPECT_TRUE(spdf.contains(QStringLiteral("Hausgeld")));
    EXPECT_TRUE(spdf.contains(QStringLiteral("250,00")));
    EXPECT_FALSE(spdf.contains(QStringLiteral("davon Miete netto:")));

    auto e = oeffnen(11, 200100);
    zeitraum(*e);
    QString pdf;
    e->berichtAusfuehren = [](const QString&, const report::ReportBinder*) { return int(mrYes); };
    e->berichtAusgeben = [&](const report::ReportBinder& b, bool) {
        report::ReportEnvironment env;
        env.Geldsymbol = QStringLiteral("EUR");
        pdf = pdfText(report::prepareReport(geliefertesLayout(QStringLiteral("TEEinzKtoDlg")), b, report::Berichtstexte, env),
                      QStringLiteral("Listendruck_Einzelkontoauszug_Eigentuemer"));
    };
    beiDialog<TEKontenAuswDlg>([](TEKontenAuswDlg& d) {
        d.listen()->alleHin();
        d.accept();
    });
    e->PrintList();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Rücklagen")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Son.Uml.")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("-250,00")));
}
