#include "core/testing/Druckmerker.h"
#include "accounting/KontenListe.h"
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TKtoEdForm.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace domv;
using test::bild;
using test::control;

namespace {

// Runs f once the next modal loop (the dialog about to be shown) runs.
void sobaldOffen(std::function<void()> f)
{
    QTimer::singleShot(0, std::move(f));
}

template <class T>
T* offenerDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

class KontenDialogeTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhausGewaehlt();
        dlg = std::make_unique<TKtoAuswDlg>(*dm2);
        dlg->AktONR = 1;
    }
    void TearDown() override
    {
        dlg.reset();
        AccountingTest::TearDown();
    }
    Dataset& ds() { return dm2->KontenIBDataSet; }
    void aufKonto(int onr, int knr)
    {
        ASSERT_TRUE(dlg->liste().positionieren(onr, knr)) << knr;
        control<QTableView>(*dlg, QStringLiteral("KontenGrid"))->selectRow(ds().currentRow());
    }
    void klick(const char* name) { control<QPushButton>(*dlg, QString::fromLatin1(name))->click(); }
    void baumKnoten(int n)
    {
        auto* tree = control<QTreeWidget>(*dlg, QStringLiteral("KontenTree"));
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == n) {
                tree->setCurrentItem(*it);
                emit tree->itemClicked(*it, 0);
                return;
            }
        ADD_FAILURE() << "no node " << n;
    }
    std::unique_ptr<TKtoAuswDlg> dlg;
};

TEST_F(KontenDialogeTest, TreeViewChecksTheClassListViewAcceptsWhatItShows)
{
    dlg->Auswahlart = 3;
    bool blieb = false;
    QString knoten;
    sobaldOffen([&] {
        QTest::keyClick(dlg.get(), Qt::Key_F5);
        EXPECT_TRUE(dlg->baumansicht());
        knoten = control<QLabel>(*dlg, QStringLiteral("GridLabel"))->text();
        bild(*dlg, QStringLiteral("kontenauswahl_baum"));
        baumKnoten(1);
        aufKonto(1, 4000);
        klick("AuswahlBtn");
        blieb = dlg->isVisible();
        baumKnoten(2);
        aufKonto(1, 5000);
        klick("AuswahlBtn");
    });
    EXPECT_TRUE(dlg->Auswahl(0));
    EXPECT_EQ(knoten, QStringLiteral("Sachkonten - Einnahmen"));
    EXPECT_TRUE(blieb);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte wählen Sie ein Einnahmekonto aus.")});
    EXPECT_EQ(dlg->AktKNR, 5000);
    EXPECT_EQ(dlg->KontoKlasse, 19);
    EXPECT_EQ(dlg->KontoText, QStringLiteral("5000 Mieteinnahmen sonstige"));
    EXPECT_TRUE(dlg->BewohnerSeite);

    messages.messages.clear();
    dlg->Auswahlart = 19;
    sobaldOffen([&] {
        QTest::keyClick(dlg.get(), Qt::Key_F5);
        baumKnoten(8);
        aufKonto(1, 100100);
        klick("AuswahlBtn");
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
    });
    EXPECT_FALSE(dlg->Auswahl(0));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte wählen Sie ein Debitor (Sonstig) aus.")});

    // List view: type 5 offers the reserve advance payments, and OK takes them.
    messages.messages.clear();
    dlg->Auswahlart = 5;
    int zeilen = 0;
    sobaldOffen([&] {
        zeilen = ds().recordCount();
        bild(*dlg, QStringLiteral("kontenauswahl_liste"));
        aufKonto(1, 60120);
        klick("AuswahlBtn");
    });
    EXPECT_TRUE(dlg->Auswahl(2));
    EXPECT_EQ(zeilen, 14); // with the ledger accounts of the standard payment kinds
    EXPECT_EQ(dlg->AktKNR, 60120);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(KontenDialogeTest, EmptyListRefusesOKAndCreditorsAreFoundInHouse0)
{
    haus(2, QStringLiteral("Leerhaus"));
    dlg->AktONR = 2;
    dlg->Auswahlart = 8;
    bool blieb = false;
    sobaldOffen([&] {
        klick("AuswahlBtn");
        blieb = dlg->isVisible();
        dlg->reject();
    });
    EXPECT_FALSE(dlg->Auswahl(2));
    EXPECT_TRUE(blieb);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")});

    dlg->AktONR = 1;
    dlg->Auswahlart = 14;
    dlg->AktKNR = 70002;
    int aktuell = 0;
    sobaldOffen([&] {
        aktuell = ds().value(QStringLiteral("KNR")).toInt();
        QTest::keyClick(control<QTableView>(*dlg, QStringLiteral("KontenGrid")), Qt::Key_Return);
    });
    EXPECT_TRUE(dlg->Auswahl(2));
    EXPECT_EQ(aktuell, 70002);
    EXPECT_EQ(dlg->AktKNR, 70002);
    EXPECT_EQ(dlg->AktONR, 1);
}

TEST_F(KontenDialogeTest, TypingSearchesAndTheBEComboFiltersPersons)
{
    dlg->Auswahlart = 0;
    std::set<int> gefunden;
    int personen = 0;
    sobaldOffen([&] {
        QTest::keyClicks(control<QTableView>(*dlg, QStringLiteral("KontenGrid")), QStringLiteral("M"));
        QTest::keyClicks(control<QLineEdit>(*dlg, QStringLiteral("SuchEdit")), QStringLiteral("ieter"));
        for (int r = 0; r < ds().recordCount(); ++r)
            gefunden.insert(ds().value(r, QStringLiteral("KNR")).toInt());
        control<QPushButton>(*dlg, QStringLiteral("AlleBtn"))->click();
        control<QComboBox>(*dlg, QStringLiteral("BEAltNeuCBox"))->setCurrentIndex(1);
        for (int r = 0; r < ds().recordCount(); ++r)
            personen += ds().value(r, QStringLiteral("KNR")).toInt() > 100000;
        dlg->reject();
    });
    dlg->Auswahl(2);
    EXPECT_EQ(gefunden, (std::set<int>{100100, 100101}));
    EXPECT_EQ(personen, 2) << "100100 and 200100";
}

TEST_F(KontenDialogeTest, DeleteRefusesBookedAccountsAndReportsAFailedDelete)
{
    buchung(1, 4000, 1, 1800, 50.0, QDate(2010, 2, 1));
    db().executeScript(QStringLiteral("CREATE EXCEPTION E_GESPERRT 'Konto ist gesperrt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER KONTEN_SPERRE FOR KONTEN ACTIVE BEFORE DELETE POSITION 0 AS\n"
                                      "BEGIN IF (OLD.KNR = 5000) THEN EXCEPTION E_GESPERRT; END^\n"
                                      "SET TERM ; ^\n"));
    dlg->setOKCaption(QStringLiteral("&Zurück"));
    messages.answers = {mrYes, mrYes};
    sobaldOffen([&] {
        aufKonto(1, 4000);
        klick("LoeschenBtn");
        aufKonto(1, 4100);
        klick("LoeschenBtn");
        aufKonto(1, 5000);
        klick("LoeschenBtn");
        klick("AuswahlBtn");
    });
    dlg->Auswahl(0);
    const QStringList t = messages.texts();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0], QStringLiteral("Das Konto \"4000 Hausmeister\" kann nicht gelöscht werden, da noch Buchungen auf diesem "
                                   "Konto vorhanden sind."));
    EXPECT_EQ(t[1], QStringLiteral("Konto \"Müllabfuhr 100%\" wirklich löschen?"));
    EXPECT_TRUE(t[3].contains(QStringLiteral("Konto ist gesperrt"))) << t[3].toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from KONTEN where ONR=1 and KNR in (4000, 4100, 5000)")).toInt(), 2);
}

// Accounts kept elsewhere are not changed here; the DATEV link is offered instead.
TEST_F(KontenDialogeTest, ChangingAnOwnerAccountOffersTheDatevLinkForAllOwners)
{
    QVariantMap felder;
    WindowRegistry::instance().add(QStringLiteral("TDatevBEDlg"), [&](QVariantMap& f) {
        felder = f;
        return true;
    });
    dlg->setOKCaption(QStringLiteral("&Zurück"));
    messages.answers = {mrYes};
    sobaldOffen([&] {
        aufKonto(1, 200100);
        klick("AendernBtn");
        klick("AuswahlBtn");
    });
    dlg->Auswahl(2);
    WindowRegistry::instance().remove(QStringLiteral("TDatevBEDlg"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("Bewohner/Eigentümer Konten werden aut. bei der Neuanlage einer Wohnung "
                                                  "angelegt\rund können hier nicht geändert werden.\r\r"
                                                  "Möchten Sie anschliessend dem Konto ein DATEV-Konto zuordnen?"));
    EXPECT_EQ(felder.value(QStringLiteral("KNR")).toInt(), 200100);
    EXPECT_FALSE(felder.value(QStringLiteral("Bewohner")).toBool());
    EXPECT_TRUE(felder.value(QStringLiteral("AlleSichtbar")).toBool());
}

// The start makes no account picker; the first caller does, as a window of the main
// window, and once; with the main window it goes, and callers then find none.
TEST_F(KontenDialogeTest, ThePickerIsMadeOnFirstUseAndGoesWithTheMainWindow)
{
    dlg.reset();
    auto haupt = std::make_unique<QWidget>();
    registerAccounting(haupt.get());
    EXPECT_TRUE(KtoAuswDlg);
    EXPECT_FALSE(KtoAuswDlg.existing());
    TKtoAuswDlg* d = KtoAuswDlg.get();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parentWidget(), haupt.get());
    EXPECT_EQ(KtoAuswDlg.get(), d);
    EXPECT_EQ(KtoAuswDlg->okCaption(), d->okCaption());
    haupt.reset();
    EXPECT_FALSE(KtoAuswDlg.existing());
    EXPECT_FALSE(KtoAuswDlg);
    delete WDatumDlg;
    for (const char* id : {"KontenClick", "AnfangsbestandSaldovortrag1Click", "LetzteBelNr1Click"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
}

// As a new user would: "Konten", tree view, "Betriebsausgaben", "&Neu", number, name, first key, save.
TEST_F(KontenDialogeTest, NewExpenseAccountFromTheChartOfAccountsCommand)
{
    dlg.reset();
    registerAccounting(nullptr);
    ASSERT_TRUE(KtoAuswDlg);
    bool gespeichert = false;
    QString liste;
    sobaldOffen([&] {
        TKtoAuswDlg& d = *KtoAuswDlg;
        control<QPushButton>(d, QStringLiteral("BaumBtn"))->click();
        QTreeWidget* tree = control<QTreeWidget>(d, QStringLiteral("KontenTree"));
        QTreeWidgetItem* ausgaben = tree->findItems(QStringLiteral("Betriebsausgaben"), Qt::MatchRecursive).value(0);
        ASSERT_TRUE(ausgaben);
        tree->setCurrentItem(ausgaben);
        sobaldOffen([&] {
            auto* ed = offenerDialog<TKtoEdForm>();
            ASSERT_TRUE(ed);
            QTest::keyClicks(control<QLineEdit>(*ed, QStringLiteral("KNrEdit")), QStringLiteral("4711"));
            QTest::keyClicks(control<QLineEdit>(*ed, QStringLiteral("KBezEdit")), QStringLiteral("Gartenpflege"));
            auto* key = control<QComboBox>(*ed, QStringLiteral("Uschl1CBox"));
            key->setCurrentIndex(0);
            emit key->activated(0);
            bild(*ed, QStringLiteral("kontendaten_neu"));
            control<QPushButton>(*ed, QStringLiteral("SpeichernBtn"))->click();
            gespeichert = !ed->isVisible();
        });
        control<QPushButton>(d, QStringLiteral("NeuBtn"))->click();
        liste = control<QLabel>(d, QStringLiteral("StatusBar"))->text();
        control<QPushButton>(d, QStringLiteral("AuswahlBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("KontenClick"), QStringLiteral("Konten")));
    EXPECT_TRUE(gespeichert) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(liste, QStringLiteral("Konten: 3"));
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=4711")).toString(), QStringLiteral("Gartenpflege"));
    EXPECT_EQ(value(QStringLiteral("select KUSCHLNR1 from KONTEN where ONR=1 and KNR=4711")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select KUSCHLPROZ1 from KONTEN where ONR=1 and KNR=4711")).toInt(), 10000);
    EXPECT_EQ(value(QStringLiteral("select KNRSTR||EA||KBEW from KONTEN where ONR=1 and KNR=4711")).toString(), QStringLiteral("47111J"));
    EXPECT_EQ(KtoAuswDlg->okCaption(), QStringLiteral("&Auswahl"));
    delete KtoAuswDlg;
    delete WDatumDlg;
    for (const char* id : {"KontenClick", "AnfangsbestandSaldovortrag1Click", "LetzteBelNr1Click"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
}

TEST_F(KontenDialogeTest, PrintoutOfTheListOnTheShippedLayout)
{
    QString typ;
    report::ReportBinder binder;
    dlg->berichtDrucken = test::druckMerken(typ, binder);
    dlg->Auswahlart = 0;
    sobaldOffen([&] {
        klick("DruckenBtn");
        dlg->reject();
    });
    dlg->Auswahl(0);
    ASSERT_EQ(typ, QStringLiteral("BKtoListEdDlg"));
    const QByteArray layout = test::mitgelieferteVorlage(typ);
    ASSERT_FALSE(layout.isEmpty());
    report::ReportTexts texte;
    texte.BerichtTitel = QStringLiteral("Kontenliste");
    texte.BerichtHaus = dlg->windowTitle();
    const report::ReportDocument doc = report::prepareReport(layout, binder, texte, report::ReportEnvironment());
    EXPECT_GE(doc.pageCount(), 1);
    QDir().mkpath(test::outputDir());
    EXPECT_TRUE(doc.writePdf(test::outputDir() + QStringLiteral("/kontenliste.pdf")));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Konten Haus 1, Parkhaus Lindenstraße 1"));

    dlg->StammKtoModus = true;
    dlg->AktONR = 5;
    sobaldOffen([&] {
        klick("DruckenBtn");
        dlg->reject();
    });
    dlg->Auswahl(2);
    EXPECT_EQ(typ, QStringLiteral("TBStammKto"));
}

}
