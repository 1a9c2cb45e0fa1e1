#include "accounting/Buchungswerte.h"
#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/PageRegistry.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/ui/GruppierteListe.h"
#include "reports/Listendaten.h"
#include "reports/ui/Buchhaltungslisten.h"
#include "reports/ui/Journallisten.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/Listendrucke.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "reports/ui/TListenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace domv;
using namespace domv::test;

namespace {

void bild(QWidget* w, const QString& name)
{
    fensterbild(w, name, QSize(1300, 700));
}

QString text(TListenForm& f, const char* name)
{
    return control<QLabel>(f, QString::fromLatin1(name))->text();
}

bool sichtbar(TListenForm& f, const char* name)
{
    return !control<QWidget>(f, QString::fromLatin1(name))->isHidden();
}

}

// The journals in the lists window on house 1 (rental): income with VAT in March,
// expenses with VAT in April, a tenant's debit position, payment and collective
// direct debit in May.
class JournalFensterTest : public Listenhaus {
protected:
    int soll = 0, zahlung = 0, lev = 0;
    void SetUp() override
    {
        Listenhaus::SetUp();
        Vars->MsgListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        // S 119,00 (US 19,00) and H 238,00 (UH 38,00) on income and on an expense account.
        buchung(1, 5000, 1, 1800, 119, QDate(2026, 3, 2), QStringLiteral("Erstattung Miete"));
        buchung(1, 1800, 1, 5000, 119, QDate(2026, 3, 5), QStringLiteral("Garage März"));
        buchung(1, 1800, 1, 5000, 119, QDate(2026, 3, 6), QStringLiteral("Garage April"));
        buchung(1, 4000, 1, 1800, 119, QDate(2026, 4, 2), QStringLiteral("Hausmeister"));
        buchung(1, 1800, 1, 4000, 119, QDate(2026, 4, 5), QStringLiteral("Gutschrift 1"));
        buchung(1, 1800, 1, 4000, 119, QDate(2026, 4, 6), QStringLiteral("Gutschrift 2"));
        db().execute(QStringLiteral("update BUCHUNG set MWST = 19"));
        soll = buchung(1, 100100, 1, 5000, 500, QDate(2026, 5, 1), QStringLiteral("Miete Mai"));
        db().execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = 200 where BNR = :B"), {{QStringLiteral("B"), soll}});
        zahlung = buchung(1, 1800, 1, 100100, 300, QDate(2026, 5, 3), QStringLiteral("Zahlung Maier"));
        lev = buchung(1, 1800, 1, 100100, 200, QDate(2026, 5, 4), QStringLiteral("Lastschrift Maier"));
        db().execute(QStringLiteral("update BUCHUNG set LBNR = :B where BNR = :B"), {{QStringLiteral("B"), lev}});
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->DatumVon = QDate(2026, 1, 1);
        Vars->DatumBis = QDate(2026, 12, 31);
        buchhaltungslistenEinrichten();
        journallistenEinrichten();
        listendruckeEinrichten();
        report::Berichtstexte = report::ReportTexts();
    }

    std::unique_ptr<TListenForm> oeffnen(int typ, int knr = -1)
    {
        auto f = listenfenster(db(), 0, typ, 1, knr);
        f->show();
        return f;
    }
    void zeitraum(TListenForm& f, const QDate& von, const QDate& bis) { zeitraumEingeben(f, von, bis); }
    void klasse(TListenForm& f, const QString& t)
    {
        auto* k = control<QComboBox>(f, QStringLiteral("dxCBoxListenKontenklassen"));
        const int i = k->findText(t);
        ASSERT_GE(i, 0) << t.toStdString();
        k->setCurrentIndex(i);
    }
    void ansicht(TListenForm& f, const QString& t)
    {
        auto* a = control<QComboBox>(f, QStringLiteral("dxCBoxListenAnsicht"));
        a->setCurrentIndex(a->findText(t));
    }
    // The from- and to-entries of the range that hold these account numbers.
    void bereich(TListenForm& f, const QString& von, const QString& bis)
    {
        auto* v = control<QComboBox>(f, QStringLiteral("dxCBoxListenKontoVon"));
        auto* b = control<QComboBox>(f, QStringLiteral("dxCBoxListenKontoBis"));
        const auto suche = [](QComboBox* c, const QString& n) {
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i).startsWith(n))
                    return i;
            return -1;
        };
        v->setCurrentIndex(suche(v, von));
        b->setCurrentIndex(suche(b, bis));
    }
    Dataset& journal(TListenForm& f)
    {
        Listendaten& d = f.daten();
        return d.JournalIBQuery.isOpen() ? d.JournalIBQuery : d.JournalEinfachIBQuery;
    }
};

TEST_F(JournalFensterTest, FooterOfTheDoubleEntryViewByClass)
{
    auto f = oeffnen(2);
    zeitraum(*f, QDate(2026, 3, 1), QDate(2026, 4, 30));
    klasse(*f, QStringLiteral("Einnahmekonten"));
    ansicht(*f, QStringLiteral("Doppelte Buchführung"));
    bereich(*f, QStringLiteral("05000"), QStringLiteral("05000"));
    ASSERT_TRUE(f->daten().JournalIBQuery.isOpen());
    EXPECT_EQ(f->daten().JournalIBQuery.recordCount(), 3);
    EXPECT_EQ(f->daten().JournalIBQuery.param(QStringLiteral("KLASSE")).toInt(), 2);
    struct Zelle {
        const char* name;
        const char* wert;
    };
    for (const Zelle& z : {Zelle{"SumSLabel", "100,00 €"}, Zelle{"SumHLabel", "200,00 €"}, Zelle{"SaldoNettoLabel", "100,00 €"},
                           Zelle{"SumSMwstLabel", "19,00 €"}, Zelle{"SumHMwstLabel", "38,00 €"}, Zelle{"SaldoUstLabel", "19,00 €"},
                           Zelle{"SumSBruttoLabel", "119,00 €"}, Zelle{"SumHBruttoLabel", "238,00 €"},
                           Zelle{"SaldoBruttoLabel", "119,00 €"}}) {
        EXPECT_EQ(text(*f, z.name), QString::fromUtf8(z.wert)) << z.name;
        EXPECT_TRUE(sichtbar(*f, z.name)) << z.name;
    }
    EXPECT_EQ(text(*f, "LabelSUMSCaption"), QStringLiteral("Summe (S)"));
    bild(f.get(), QStringLiteral("Liste_0_2_Journal_doppelt"));

    // Code 1 (expenses): the balance is debit less credit.
    klasse(*f, QStringLiteral("Ausgabekonten"));
    bereich(*f, QStringLiteral("04000"), QStringLiteral("04000"));
    EXPECT_EQ(f->daten().JournalIBQuery.param(QStringLiteral("KLASSE")).toInt(), 1);
    EXPECT_EQ(text(*f, "SaldoNettoLabel"), QStringLiteral("-100,00 €"));
    EXPECT_EQ(text(*f, "SaldoUstLabel"), QStringLiteral("-19,00 €"));
    EXPECT_EQ(text(*f, "SaldoBruttoLabel"), QStringLiteral("-119,00 €"));
}

TEST_F(JournalFensterTest, RangeClassAndPeriodChoices)
{
    auto f = oeffnen(2);
    zeitraum(*f, QDate(2026, 3, 1), QDate(2026, 4, 30));
    klasse(*f, QStringLiteral("Ausgabekonten"));
    {
        SCOPED_TRACE("a to-account before the from-account loads the from-account alone");
        bereich(*f, QStringLiteral("04100"), QStringLiteral("04000"));
        auto* bis = control<QComboBox>(*f, QStringLiteral("dxCBoxListenKontoBis"));
        EXPECT_TRUE(bis->currentText().startsWith(QStringLiteral("04100")));
        Dataset& ds = journal(*f);
        EXPECT_EQ(ds.param(QStringLiteral("KNRVON")).toInt(), 4100);
        EXPECT_EQ(ds.param(QStringLiteral("KNRBIS")).toInt(), 4100);
        EXPECT_TRUE(ds.selectSql().contains(QStringLiteral("KSOLL IN (4100)")));
        EXPECT_EQ(ds.recordCount(), 0);
    }
    {
        SCOPED_TRACE("simple view without VAT: the credit caption stays hidden; with VAT it reads Ust.");
        ansicht(*f, QStringLiteral("Einfache Buchführung"));
        EXPECT_TRUE(f->daten().JournalEinfachIBQuery.isOpen());
        EXPECT_FALSE(sichtbar(*f, "LabelSumHCaption"));
        EXPECT_TRUE(sichtbar(*f, "SaldoNettoLabel"));
        bereich(*f, QStringLiteral("04000"), QStringLiteral("04100"));
        EXPECT_EQ(f->daten().JournalEinfachIBQuery.recordCount(), 3);
        EXPECT_TRUE(sichtbar(*f, "LabelSumHCaption"));
        EXPECT_EQ(text(*f, "LabelSumHCaption"), QStringLiteral("Ust."));
        EXPECT_EQ(text(*f, "SumHLabel"), QStringLiteral("-19,00 €"));
        EXPECT_EQ(text(*f, "SaldoNettoLabel"), QStringLiteral("-119,00 €"));
        EXPECT_FALSE(sichtbar(*f, "SumSLabel"));
        bild(f.get(), QStringLiteral("Liste_0_2_Journal_einfach"));
    }
    {
        SCOPED_TRACE("Alle Kontenklassen: double entry, view disabled, no footer, no account condition");
        klasse(*f, QStringLiteral("Alle Kontenklassen"));
        auto* a = control<QComboBox>(*f, QStringLiteral("dxCBoxListenAnsicht"));
        EXPECT_FALSE(a->isEnabled());
        EXPECT_EQ(a->currentText(), QStringLiteral("Doppelte Buchführung"));
        EXPECT_TRUE(f->daten().JournalIBQuery.isOpen());
        EXPECT_FALSE(f->daten().JournalIBQuery.selectSql().contains(QStringLiteral(" IN (")));
        EXPECT_FALSE(sichtbar(*f, "PanelSaldoJournal"));
        EXPECT_EQ(f->daten().JournalIBQuery.param(QStringLiteral("KLASSE")).toInt(), -1);
    }
    {
        SCOPED_TRACE("Gesamter Zeitraum: 01.01.0001 to 31.12.9999");
        control<QComboBox>(*f, QStringLiteral("ZeitCBox"))->setCurrentIndex(8);
        Dataset& ds = journal(*f);
        EXPECT_EQ(ds.param(QStringLiteral("DTVON")).toDate(), QDate(1, 1, 1));
        EXPECT_EQ(ds.param(QStringLiteral("DTBIS")).toDate(), QDate(9999, 12, 31));
        EXPECT_GE(ds.recordCount(), 9);
    }
}

TEST_F(JournalFensterTest, DebtorsWithoutDebitPositionsShowPaymentsAndTheBalanceOnly)
{
    auto f = oeffnen(2);
    zeitraum(*f, QDate(2026, 5, 1), QDate(2026, 5, 31));
    klasse(*f, QStringLiteral("Bewohner (Debitoren)"));
    auto* sollst = control<QCheckBox>(*f, QStringLiteral("SollstAnzeigenCBox"));
    EXPECT_FALSE(sollst->isHidden());
    EXPECT_TRUE(control<QComboBox>(*f, QStringLiteral("dxCBoxListenAnsicht"))->isHidden());
    sollst->setChecked(false);
    Dataset& ds = f->daten().JournalIBQuery;
    ASSERT_TRUE(ds.isOpen());
    ASSERT_EQ(ds.recordCount(), 2);
    for (int r = 0; r < ds.recordCount(); ++r) {
        const QString b = ds.value(r, QStringLiteral("BEMERKUNG")).toString().trimmed();
        EXPECT_TRUE(b.isEmpty() || b == QLatin1String("LEV")) << b.toStdString();
    }
    EXPECT_EQ(ds.headerData(ds.fieldIndex(QStringLiteral("BETRAGH")), Qt::Horizontal).toString(), QStringLiteral("Zahlung"));
    for (const char* n : {"SumSLabel", "SumHLabel", "SaldoUstLabel", "SumSBruttoLabel", "SaldoBruttoLabel", "LabelSUMSCaption"})
        EXPECT_FALSE(sichtbar(*f, n)) << n;
    EXPECT_TRUE(sichtbar(*f, "SaldoNettoLabel"));
    EXPECT_EQ(text(*f, "SaldoNettoLabel"), QStringLiteral("500,00 €"));
    // With the debit positions: the OP column, its sum and the balance.
    sollst->setChecked(true);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(text(*f, "LabelSUMSCaption"), QStringLiteral("Summe OP"));
    EXPECT_TRUE(sichtbar(*f, "SumSBruttoLabel"));
    EXPECT_EQ(text(*f, "SaldoBruttoLabel"), QStringLiteral("0,00 €"));
}

TEST_F(JournalFensterTest, BookingsByAccountsInGroups)
{
    auto f = oeffnen(3);
    zeitraum(*f, QDate(2026, 3, 1), QDate(2026, 4, 30));
    klasse(*f, QStringLiteral("Ausgabekonten"));
    ansicht(*f, QStringLiteral("Doppelte Buchführung"));
    bereich(*f, QStringLiteral("04000"), QStringLiteral("04100"));
    ASSERT_TRUE(f->gruppenBaum()->isVisibleTo(f.get()));
    EXPECT_EQ(f->gruppierung()->gruppenFeld(), QStringLiteral("GROUPKNR"));
    const QStringList g = f->gruppierung()->gruppenTexte();
    ASSERT_EQ(g.size(), 1);
    EXPECT_TRUE(g[0].startsWith(QStringLiteral("Konto 4000"))) << g[0].toStdString();
    EXPECT_TRUE(g[0].contains(QStringLiteral("Summe (H) 238,00 €"))) << g[0].toStdString();
    EXPECT_EQ(f->daten().JournalIBQuery.param(QStringLiteral("BNACHKONTEN")).toString(), QStringLiteral("J"));
    EXPECT_EQ(f->daten().JournalIBQuery.param(QStringLiteral("KLASSE")).toInt(), 1);
    bild(f.get(), QStringLiteral("Liste_0_3_Buchungen_nach_Konten"));
}

// ---- 0/4 ----

TEST_F(JournalFensterTest, CashBasisJournalStatusAndRefusals)
{
    // Receipt 119,00 at 19 %, receipt 50,00 without rate, expense 300,00 at 0 %.
    buchung(1, 1800, 1, 5000, 119, QDate(2026, 7, 1), QStringLiteral("Garage"));
    db().execute(QStringLiteral("update BUCHUNG set MWST = 19 where TEXT = 'Garage'"));
    buchung(1, 1800, 1, 5000, 50, QDate(2026, 7, 2), QStringLiteral("Waschmaschine"));
    buchung(1, 4100, 1, 1800, 300, QDate(2026, 7, 3), QStringLiteral("Müll"));
    db().execute(QStringLiteral("update BUCHUNG set MWST = 0 where TEXT = 'Müll'"));
    db().commitRetaining();
    auto f = oeffnen(4);
    zeitraum(*f, QDate(2026, 7, 1), QDate(2026, 7, 31));
    EXPECT_EQ(f->notebook()->currentWidget()->objectName(), QStringLiteral("JOURNAL_IST_BUCHH"));
    EXPECT_EQ(text(*f, "LabelEinNetto"), QStringLiteral("150,00 €"));
    EXPECT_EQ(text(*f, "LabelEinUst"), QStringLiteral("19,00 €"));
    EXPECT_EQ(text(*f, "LabelEinBrutto"), QStringLiteral("169,00 €"));
    EXPECT_EQ(text(*f, "LabelAusNetto"), QStringLiteral("300,00 €"));
    EXPECT_EQ(text(*f, "LabelAusUst"), QStringLiteral("0,00 €"));
    EXPECT_EQ(text(*f, "LabelSaldoBrutto"), QStringLiteral("-131,00 €"));
    EXPECT_TRUE(control<QLabel>(*f, QStringLiteral("LabelSaldoBrutto"))->styleSheet().contains(QStringLiteral("red")));
    EXPECT_FALSE(control<QLabel>(*f, QStringLiteral("LabelSaldoUst"))->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(f->daten().ListenIBQuery.recordCount(), 3);
    bild(f.get(), QStringLiteral("Liste_0_4_JOURNAL_IST_BUCHH"));
    {
        // Printed from the dataset the loader leaves open, with the status.
        QString typ;
        report::ReportBinder binder;
        f->berichtAusfuehren = [&](const QString& t, const report::ReportBinder* b) {
            typ = t;
            if (b)
                binder = *b;
            return int(mrCancel);
        };
        f->PrintList();
        ASSERT_EQ(typ, QStringLiteral("TJournalEinAusDlg"));
        QByteArray layout;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == typ)
                layout = s.text;
        const QString pdf = outputDir() + QStringLiteral("/Journal_TJournalEinAusDlg_Listen.pdf");
        ASSERT_TRUE(report::prepareReport(layout, binder, report::Berichtstexte, report::ReportEnvironment()).writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* t : {"Garage", "Müll", "-131,00 €", "Einnahme Konto:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    }

    // An expense range turned round stops before reading; the status stays.
    auto* aVon = control<QComboBox>(*f, QStringLiteral("AVonKontoCBox"));
    auto* aBis = control<QComboBox>(*f, QStringLiteral("ABisKontoCBox"));
    ASSERT_GE(aVon->count(), 2);
    aVon->setCurrentIndex(1);
    aBis->setCurrentIndex(0);
    EXPECT_TRUE(messages.contains(QStringLiteral("Ausgabekonto bis kleiner als Ausgabekonto von. Ausdruck nicht möglich.")));
    EXPECT_EQ(text(*f, "LabelSaldoBrutto"), QStringLiteral("-131,00 €"));
    aBis->setCurrentIndex(1);
    // The sort line of the layout and the choice.
    control<QRadioButton>(*f, QStringLiteral("RadioButtonNachKonten"))->setChecked(true);
    control<QComboBox>(*f, QStringLiteral("SortCBox"))->setCurrentIndex(2);
    EXPECT_TRUE(f->daten().ListenIBQuery.selectSql().endsWith(QStringLiteral("order by AUSGABE,GROUPKNR,BETRAG,DATUM")));
    EXPECT_EQ(f->daten().ListenIBQuery.param(QStringLiteral("BNACHKONTEN")).toString(), QStringLiteral("J"));
}

TEST_F(JournalFensterTest, CashBasisJournalOfAHouseWithoutExpenseAccounts)
{
    haus(5, QStringLiteral("Nur Einnahmen"));
    konto(5, 5000, QStringLiteral("Miete"), 19);
    bank(5, 5, 1800, 0, QStringLiteral("Bank 5"));
    buchung(5, 1800, 5, 5000, 80, QDate(2026, 7, 1), QStringLiteral("Miete Juli"));
    haus(6, QStringLiteral("Ohne Konten"));
    db().commitRetaining();
    auto f = oeffnen(4);
    f->HouseChanged(5);
    zeitraum(*f, QDate(2026, 7, 1), QDate(2026, 7, 31));
    // "Ausgaben" chosen where there are none: "Einnahmen" and its rows.
    control<QRadioButton>(*f, QStringLiteral("RadioButtonAus"))->setChecked(true);
    EXPECT_TRUE(control<QRadioButton>(*f, QStringLiteral("RadioButtonEin"))->isChecked());
    EXPECT_EQ(text(*f, "LabelEinBrutto"), QStringLiteral("80,00 €"));
    // Both sides chosen: the procedure gives the receipts alone.
    control<QRadioButton>(*f, QStringLiteral("RadioButtonEinAus"))->setChecked(true);
    EXPECT_EQ(f->daten().ListenIBQuery.param(QStringLiteral("ART")).toInt(), 2);
    EXPECT_EQ(f->daten().ListenIBQuery.recordCount(), 1);
    EXPECT_EQ(text(*f, "LabelSaldoBrutto"), QStringLiteral("80,00 €"));
    // A house without accounts cannot be printed.
    f->HouseChanged(6);
    EXPECT_TRUE(messages.contains(QStringLiteral("Noch keine Konten angelegt. Ausdruck nicht möglich.")));
}

// ---- booking actions ----

TEST_F(JournalFensterTest, ChangedPostingOutsideThePeriodAndEmptyLists)
{
    int aufgerufen = 0;
    CommandRegistry::instance().add(QStringLiteral("BuchAnsichtBuchAndernClick"), [&](CommandCall& call) {
        ++aufgerufen;
        // The booking dialog moves the posting into June.
        db().execute(QStringLiteral("update BUCHUNG set DATUM = '2026-06-30', WDATUM = '2026-06-30' where BNR = :B"), {{QStringLiteral("B"), call.buchungNr}});
        db().commitRetaining();
        call.geaendert = true;
    });
    auto f = oeffnen(2);
    zeitraum(*f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    klasse(*f, QStringLiteral("Einnahmekonten"));
    Dataset& ds = journal(*f);
    ASSERT_EQ(ds.recordCount(), 3);
    f->grid()->selectRow(1);
    control<QPushButton>(*f, QStringLiteral("cxButtonBuchungBearbeiten"))->click();
    EXPECT_EQ(aufgerufen, 1);
    EXPECT_EQ(journal(*f).recordCount(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Die geänderte Buchung liegt nicht mehr im ausgewählten Zeitraum oder Kontenbereich.")));
    // An empty journal has nothing to change.
    zeitraum(*f, QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_EQ(journal(*f).recordCount(), 0);
    messages.messages.clear();
    control<QPushButton>(*f, QStringLiteral("cxButtonBuchungBearbeiten"))->click();
    EXPECT_EQ(aufgerufen, 1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")});
    CommandRegistry::instance().remove(QStringLiteral("BuchAnsichtBuchAndernClick"));
}

TEST_F(JournalFensterTest, ACollectiveRowOpensItsViewerNotTheBookingDialog)
{
    int dialog = 0;
    QVariantMap gesehen;
    CommandRegistry::instance().add(QStringLiteral("BuchAnsichtBuchAndernClick"), [&](CommandCall&) { ++dialog; });
    WindowRegistry::instance().add(QStringLiteral("TSLEVZeigForm"), [&](QVariantMap& f) {
        gesehen = f;
        return true;
    });
    auto f = oeffnen(0);
    zeitraum(*f, QDate(2026, 5, 1), QDate(2026, 5, 31));
    Dataset& ds = f->daten().UebersichtBankkontoProcIBQuery;
    ASSERT_TRUE(ds.locate(QStringLiteral("LBNR"), lev));
    const int zeile = ds.currentRow();
    const QRect r = f->grid()->visualRect(ds.index(zeile, ds.fieldIndex(QStringLiteral("BUCHUNGSTEXT"))));
    QTest::mouseClick(f->grid()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(f->grid()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(dialog, 0);
    EXPECT_EQ(gesehen.value(QStringLiteral("LBNR")).toInt(), lev);
    EXPECT_EQ(gesehen.value(QStringLiteral("Modus")).toString(), QStringLiteral("bearbeiten"));
    EXPECT_EQ(f->daten().UebersichtBankkontoProcIBQuery.value(QStringLiteral("LBNR")).toInt(), lev);
    CommandRegistry::instance().remove(QStringLiteral("BuchAnsichtBuchAndernClick"));
    WindowRegistry::instance().remove(QStringLiteral("TSLEVZeigForm"));
}

TEST_F(JournalFensterTest, DeleteConfirmationAmountsAndTheRowAfterwards)
{
    konto(1, 5100, QStringLiteral("Vorauszahlung"), 12);
    const int vz = buchung(1, 100100, 1, 5100, 120, QDate(2026, 5, 20), QStringLiteral("Verrechnung Vorauszahlung"));
    db().execute(QStringLiteral("update BUCHUNG set OPNR = :O where BNR = :B"), {{QStringLiteral("O"), soll}, {QStringLiteral("B"), vz}});
    db().commitRetaining();
    auto f = oeffnen(1, 100100);
    EXPECT_DOUBLE_EQ(f->SignedDeleteAmount(vz, 120), -120);
    EXPECT_DOUBLE_EQ(f->SignedDeleteAmount(zahlung, 300), 300);
    EXPECT_DOUBLE_EQ(f->SignedDeleteAmount(soll, 500), 500);

    // The account statement of the tenant: deleting the last row leaves the first current.
    zeitraum(*f, QDate(2026, 5, 1), QDate(2026, 5, 31));
    Dataset& ds = f->daten().KAuszugIBQuery;
    const int n = ds.recordCount();
    ASSERT_GE(n, 2);
    ASSERT_EQ(ds.value(n - 1, QStringLiteral("BNR")).toInt(), vz);
    f->grid()->selectRow(n - 1);
    // Yes to the deletion, No to deleting the item as well: the item is open again by the amount.
    messages.answers = {mrYes, mrNo};
    control<QPushButton>(*f, QStringLiteral("cxButtonBuchungLoeschen"))->click();
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_TRUE(messages.messages.front().text.contains(QStringLiteral("-120,00"))) << messages.messages.front().text.toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), vz}}).toInt(), 0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), soll}}).toDouble(), 320);
    ASSERT_EQ(ds.recordCount(), n - 1);
    EXPECT_EQ(ds.currentRow(), 0);
    // An answer No keeps the posting and the list.
    messages.messages.clear();
    messages.answers = {mrNo};
    f->grid()->selectRow(0);
    control<QPushButton>(*f, QStringLiteral("cxButtonBuchungLoeschen"))->click();
    EXPECT_EQ(ds.recordCount(), n - 1);
}

TEST_F(JournalFensterTest, SplitRowOfTheBankOverviewAsksBeforeDeletingItsParts)
{
    const int teil1 = buchung(1, 1800, 1, 100100, 100, QDate(2026, 5, 10), QStringLiteral("Split"));
    const int teil2 = buchung(1, 1800, 1, 100101, 200, QDate(2026, 5, 10), QStringLiteral("Split"));
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:S, 300, 0)"), {{QStringLiteral("S"), teil1}});
    db().execute(QStringLiteral("update BUCHUNG set SPLITNR = :S where BNR in (:A, :B)"),
                 {{QStringLiteral("S"), teil1}, {QStringLiteral("A"), teil1}, {QStringLiteral("B"), teil2}});
    db().commitRetaining();
    auto f = oeffnen(0);
    zeitraum(*f, QDate(2026, 5, 1), QDate(2026, 5, 31));
    Dataset& ds = f->daten().UebersichtBankkontoProcIBQuery;
    ASSERT_TRUE(ds.locate(QStringLiteral("BEMERKUNG"), QStringLiteral("Split")));
    f->grid()->selectRow(ds.currentRow());
    const QString betrag = ds.text(QStringLiteral("EINNAHME"));
    messages.answers = {mrNo};
    control<QPushButton>(*f, QStringLiteral("cxButtonBuchungLoeschen"))->click();
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_TRUE(messages.messages.front().text.startsWith(QStringLiteral("Möchten Sie die Splitbuchung vom 10.05.2026 Betrag ")))
        << messages.messages.front().text.toStdString();
    EXPECT_TRUE(messages.messages.front().text.endsWith(QStringLiteral(" € wirklich löschen?")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where SPLITNR = :S"), {{QStringLiteral("S"), teil1}}).toInt(), 2);
}

TEST_F(JournalFensterTest, RefreshKeepPositionReloadsOnlyBookingLists)
{
    auto f = oeffnen(1, 100100);
    zeitraum(*f, QDate(2026, 5, 1), QDate(2026, 5, 31));
    Dataset& ds = f->daten().KAuszugIBQuery;
    const int n = ds.recordCount();
    ASSERT_GE(n, 2);
    f->grid()->selectRow(1);
    const int bnr = ds.value(1, QStringLiteral("BNR")).toInt();
    // "Sollstellungen buchen" adds a posting at the start of the month.
    buchung(1, 100100, 1, 5000, 500, QDate(2026, 5, 1), QStringLiteral("Miete Mai Nachtrag"));
    db().commitRetaining();
    f->RefreshKeepPosition();
    EXPECT_EQ(ds.recordCount(), n + 1);
    EXPECT_EQ(ds.value(QStringLiteral("BNR")).toInt(), bnr);
    EXPECT_EQ(f->grid()->currentIndex().row(), ds.currentRow());
    // A list that is no booking list is not reloaded.
    f->ListType = 10;
    int geladen = 0;
    Listenlader::instance().addLader(QStringLiteral("LoadSaldenliste"), [&](TListenForm&) { ++geladen; });
    f->RefreshKeepPosition();
    EXPECT_EQ(geladen, 0);
    Listenlader::instance().removeLader(QStringLiteral("LoadSaldenliste"));
}

// As a user would: the house's journal, a double click on a posting, another
// text in the booking dialog, "&Speichern": the journal shows the changed
// posting as its current row.
TEST_F(JournalFensterTest, ADoubleClickChangesTheTextAndTheJournalStaysOnThePosting)
{
    QFile::remove(TVarsRoutines::BuchLetzt20IniFileName());
    buchungswerte() = Buchungswerte{};
    Vars->AnzHaeuser = 1;
    TU2_DM u2(db());
    U2_DM = &u2;
    KtoAuswDlg = new TKtoAuswDlg(*dm2);
    registerAccounting(nullptr);
    QTimer warten;
    {
        auto f = oeffnen(2);
        zeitraum(*f, QDate(2026, 3, 1), QDate(2026, 3, 31));
        klasse(*f, QStringLiteral("Einnahmekonten"));
        ansicht(*f, QStringLiteral("Doppelte Buchführung"));
        Dataset& ds = f->daten().JournalIBQuery;
        ASSERT_EQ(ds.recordCount(), 3);
        const int bnr = ds.value(1, QStringLiteral("BNR")).toInt();
        const QRect zelle = f->grid()->visualRect(ds.index(1, ds.fieldIndex(QStringLiteral("TEXT"))));
        bool gesehen = false;
        warten.setInterval(20);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            if (!BuchenDlg || !BuchenDlg->isVisible())
                return;
            warten.stop();
            gesehen = true;
            control<QComboBox>(*BuchenDlg, QStringLiteral("BTextCBox"))->setEditText(QStringLiteral("Garage Mai"));
            QTest::mouseClick(control<QPushButton>(*BuchenDlg, QStringLiteral("OKBtn")), Qt::LeftButton);
        });
        warten.start();
        QTest::mouseClick(f->grid()->viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::mouseDClick(f->grid()->viewport(), Qt::LeftButton, {}, zelle.center());
        QApplication::processEvents();
        warten.stop();
        EXPECT_TRUE(gesehen);
        EXPECT_FALSE(BuchenDlg);
        EXPECT_EQ(value(QStringLiteral("select TEXT from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toString(),
                  QStringLiteral("Garage Mai"));
        Dataset& neu = f->daten().JournalIBQuery;
        ASSERT_TRUE(neu.isOpen());
        EXPECT_EQ(neu.value(QStringLiteral("BNR")).toInt(), bnr);
        EXPECT_EQ(neu.value(QStringLiteral("TEXT")).toString(), QStringLiteral("Garage Mai"));
        EXPECT_EQ(f->grid()->currentIndex().row(), neu.currentRow());
        bild(f.get(), QStringLiteral("Liste_0_2_Journal_nach_Aenderung"));
    }
    delete WDatumDlg;
    for (const char* id : {"KontenClick", "AnfangsbestandSaldovortrag1Click", "LetzteBelNr1Click", "BEinAusClick",
                           "ASollstBuchenClick", "BuchAnsichtBuchAndernClick", "BuchAnsichtBuchungLoeschenClick"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
    PageRegistry::instance().remove(QStringLiteral("TBuchhaltungForm"));
    for (const char* b : {"TUmbuchDlg", "THDBetragEditDlg"})
        Begleitdialoge::instance().remove(QLatin1String(b));
    delete KtoAuswDlg;
    KtoAuswDlg = nullptr;
    U2_DM = nullptr;
    buchungswerte() = Buchungswerte{};
}

// The journal layouts rendered from the window's print: the type by view and
// class, the rows, the group captions and the window's sums in the PDF.
TEST_F(JournalFensterTest, JournalLayoutsRenderTheListAndItsSums)
{
    struct Fall {
        int typ;
        const char* klasse;
        const char* ansicht;
        const char* bereichVon;
        const char* bereichBis;
        QDate von, bis;
        const char* layout;
        QStringList texte;
    };
    const Fall faelle[] = {
        {2, "Einnahmekonten", "Doppelte Buchführung", "05000", "05000", QDate(2026, 3, 1), QDate(2026, 3, 31), "TJournalDlg",
         {QStringLiteral("Journal 001->Parkhaus"), QStringLiteral("Garage März"), QStringLiteral("100,00 €"), QStringLiteral("200,00 €"),
          QStringLiteral("Betrag (H)")}},
        {2, "Einnahmekonten", "Einfache Buchführung", "05000", "05000", QDate(2026, 3, 1), QDate(2026, 3, 31), "TJournalEinfachDlg",
         {QStringLiteral("Erstattung Miete"), QStringLiteral("-119,00"), QStringLiteral("19,00 €")}},
        {2, "Bewohner (Debitoren)", nullptr, "B.001.00", "B.001.00", QDate(2026, 5, 1), QDate(2026, 5, 31), "TJournalBELDlg",
         {QStringLiteral("OP-Betrag"), QStringLiteral("Zahlung Maier"), QStringLiteral("Lastschrift Maier")}},
        {3, "Ausgabekonten", "Doppelte Buchführung", "04000", "04100", QDate(2026, 4, 1), QDate(2026, 4, 30), "JournalKontenDlg",
         {QStringLiteral("Buchungsübersicht nach Konten 001->Parkhaus"), QStringLiteral("Konto 4000"), QStringLiteral("Summe Konto:"),
          QStringLiteral("-100,00 €"), QStringLiteral("-119,00 €")}},
        {3, "Bewohner (Debitoren)", nullptr, "B.001.00", "B.001.01", QDate(2026, 5, 1), QDate(2026, 5, 31), "JournalKontenBELDlg",
         {QStringLiteral("Konto B.001.00"), QStringLiteral("Zahlung")}},
        {3, "Ausgabekonten", "Einfache Buchführung", "04000", "04100", QDate(2026, 4, 1), QDate(2026, 4, 30), "TJournalEinfachKontenDlg",
         {QStringLiteral("Konto 4000"), QStringLiteral("Gutschrift 2"), QStringLiteral("-119,00")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.layout);
        auto f = oeffnen(fall.typ);
        QString typ;
        report::ReportBinder binder;
        f->berichtAusfuehren = [&](const QString& t, const report::ReportBinder* b) {
            typ = t;
            if (b)
                binder = *b;
            return int(mrCancel);
        };
        zeitraum(*f, fall.von, fall.bis);
        klasse(*f, QString::fromUtf8(fall.klasse));
        if (fall.ansicht)
            ansicht(*f, QString::fromUtf8(fall.ansicht));
        if (auto* sollst = control<QCheckBox>(*f, QStringLiteral("SollstAnzeigenCBox")); !sollst->isHidden())
            sollst->setChecked(true);
        bereich(*f, QString::fromUtf8(fall.bereichVon), QString::fromUtf8(fall.bereichBis));
        f->PrintList();
        ASSERT_EQ(typ, QString::fromLatin1(fall.layout));
        QByteArray layout;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == typ)
                layout = s.text;
        ASSERT_FALSE(layout.isEmpty());
        report::ReportEnvironment umgebung;
        umgebung.Geldsymbol = QStringLiteral("€");
        const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, umgebung);
        const QString pdf = outputDir() + QStringLiteral("/Journal_") + typ + QStringLiteral(".pdf");
        ASSERT_TRUE(doc.writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& t : fall.texte)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
}
