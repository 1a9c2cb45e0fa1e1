#include "accounting/KontenListe.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/TAnfangsbDlg.h"
#include "accounting/ui/TBelNrDlg.h"
#include "accounting/ui/TStapAuswDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TUmbuchDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace domv;
using test::bild;
using test::control;

namespace {

void betrag(QWidget& dlg, const QString& text)
{
    auto* e = control<TNumberEdit>(dlg, QStringLiteral("BetragEdit"));
    e->setText(text);
    e->ParseText();
}

class KleineDialogeTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhausGewaehlt();
        registerAccounting(nullptr);
    }
    void TearDown() override
    {
        delete KtoAuswDlg;
        delete WDatumDlg;
        for (const char* id : {"KontenClick", "AnfangsbestandSaldovortrag1Click", "LetzteBelNr1Click"})
            CommandRegistry::instance().remove(QLatin1String(id));
        WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
        AccountingTest::TearDown();
    }
    void aufKonto(int onr, int knr)
    {
        ASSERT_TRUE(KtoAuswDlg->liste().positionieren(onr, knr));
        control<QTableView>(*KtoAuswDlg, QStringLiteral("KontenGrid"))->selectRow(KtoAuswDlg->konten().currentRow());
    }
};

// The command opens the stock accounts with the opening-balance button; 98000 is
// refused, a liability's balance is entered positive and stored negated.
TEST_F(KleineDialogeTest, OpeningBalanceFromTheChartOfStockAccounts)
{
    QString saldo, spalte;
    QStringList kontenListe;
    QTimer::singleShot(0, [&] {
        TKtoAuswDlg& d = *KtoAuswDlg;
        for (int r = 0; r < d.konten().recordCount(); ++r)
            kontenListe << d.konten().value(r, QStringLiteral("KNR")).toString();
        QTest::keyClick(&d, Qt::Key_F5);
        d.knotenWaehlen(6);
        d.KontenLaden();
        aufKonto(0, 98000);
        control<QPushButton>(d, QStringLiteral("AnfangsbestandBtn"))->click();
        QTest::keyClick(&d, Qt::Key_F6);
        aufKonto(1, 2700);
        QTimer::singleShot(0, [&] {
            auto* a = qobject_cast<TAnfangsbDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(a);
            EXPECT_TRUE(a->anfangsbestand().neuModus());
            betrag(*a, QStringLiteral("1.000,00"));
            control<QDateEdit>(*a, QStringLiteral("DatumEdit"))->setDate(QDate(2010, 12, 31));
            bild(*a, QStringLiteral("anfangsbestand"));
            control<QPushButton>(*a, QStringLiteral("BuchenBtn"))->click();
        });
        QTest::keyClick(control<QTableView>(d, QStringLiteral("KontenGrid")), Qt::Key_Return);
        saldo = d.konten().text(QStringLiteral("KBRUTTOWJ"));
        spalte = d.konten().headerData(d.konten().fieldIndex(QStringLiteral("KBRUTTOWJ")), Qt::Horizontal).toString();
        bild(d, QStringLiteral("kontenauswahl_anfangsbestand"));
        control<QPushButton>(d, QStringLiteral("AuswahlBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("AnfangsbestandSaldovortrag1Click"),
                                                QStringLiteral("Anfangsbestand (EB-Wert)")));
    EXPECT_EQ(kontenListe, (QStringList{QStringLiteral("1000"), QStringLiteral("1800"), QStringLiteral("2400"),
                                        QStringLiteral("2700"), QStringLiteral("2750"), QStringLiteral("30200")}));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Die Anfangsbestand/Saldovorträge werden automatisch auf dieses "
                                                           "Konto gebucht. Bitte ein anderes Konto auswählen.")});
    EXPECT_EQ(spalte, QStringLiteral("Anfangsbestand"));
    EXPECT_EQ(saldo, QStringLiteral("1.000,00 €"));
    EXPECT_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where KSOLL=2700 and KHABEN=98000")).toDouble(), -1000.0);
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHUNG where KSOLL=2700")).toDate(), QDate(2010, 12, 31));
    EXPECT_FALSE(control<QPushButton>(*KtoAuswDlg, QStringLiteral("AnfangsbestandBtn"))->isVisibleTo(KtoAuswDlg));
}

TEST_F(KleineDialogeTest, TransferRefusesTheSameBankAndShowsNoStatementFieldsForCash)
{
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("KauszugNr"), true);
    Dataset& buch = dm2->BuchIBDataSet;
    buch.setParam(QStringLiteral("IBNR"), -1);
    buch.open();
    buch.append();
    buch.setValue(QStringLiteral("DATUM"), QDate(2010, 6, 30));
    buch.setValue(QStringLiteral("BELEGNR"), 17);
    TUmbuchDlg dlg(buch);
    EXPECT_TRUE(dlg.MitKAuszug);
    dlg.setBanken({QStringLiteral("Sparkasse"), QStringLiteral("Kasse")}, {1, 2});
    bool nrBeiBank = false, nrBeiKasse = true;
    int blatt = 0;
    QString titel;
    QTimer::singleShot(0, [&] {
        titel = dlg.windowTitle();
        betrag(dlg, QStringLiteral("250,00"));
        control<QComboBox>(dlg, QStringLiteral("VonBankCBox"))->setCurrentIndex(0);
        control<QComboBox>(dlg, QStringLiteral("AufBankCBox"))->setCurrentIndex(0);
        nrBeiBank = control<QSpinBox>(dlg, QStringLiteral("KAuszugNrEdit"))->isVisibleTo(&dlg);
        blatt = control<QSpinBox>(dlg, QStringLiteral("KAuszugBlattEdit"))->value();
        bild(dlg, QStringLiteral("umbuchung"));
        control<QPushButton>(dlg, QStringLiteral("UmbuchenBtn"))->click();
        control<QComboBox>(dlg, QStringLiteral("AufBankCBox"))->setCurrentIndex(1);
        nrBeiKasse = control<QSpinBox>(dlg, QStringLiteral("KAuszugNrEdit"))->isVisibleTo(&dlg);
        control<QPushButton>(dlg, QStringLiteral("UmbuchenBtn"))->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(titel, QStringLiteral("Umbuchung oder Auszahlung (z.B. Bank an Kasse)"));
    EXPECT_TRUE(nrBeiBank);
    EXPECT_EQ(blatt, 3);
    EXPECT_FALSE(nrBeiKasse);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte wählen Sie unterschiedliche Konten aus. Umbuchung nicht möglich.")});
    EXPECT_EQ(dlg.vonBank(), 1);
    EXPECT_EQ(dlg.aufBank(), 2);
    EXPECT_EQ(buch.value(QStringLiteral("BETRAG")).toDouble(), 250.0);
    EXPECT_EQ(buch.value(QStringLiteral("BELEGNR")).toInt(), 17);
    EXPECT_TRUE(dlg.text().isEmpty());
    buch.cancel();
    buch.close();
}

TEST_F(KleineDialogeTest, ValueDateMayLieOutsideThePeriodButMustBeADate)
{
    ASSERT_TRUE(WDatumDlg);
    TWDatumDlg& dlg = *WDatumDlg;
    dlg.HausNr = 1;
    dlg.WertDatum = QDate(2011, 1, 15);
    dlg.setDatumLabel(QStringLiteral("15.01.2011"));
    QString zeitraum, vorbelegt;
    QTimer::singleShot(0, [&] {
        zeitraum = control<QLabel>(dlg, QStringLiteral("ZeitraumLabel"))->text();
        auto* e = control<QLineEdit>(dlg, QStringLiteral("WDatumEdit"));
        vorbelegt = e->text();
        e->setText(QStringLiteral("31.13.2010"));
        control<QPushButton>(dlg, QStringLiteral("SpeichernBtn"))->click();
        e->setText(QStringLiteral("15.01.2009"));
        bild(dlg, QStringLiteral("wertstellung"));
        control<QPushButton>(dlg, QStringLiteral("SpeichernBtn"))->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(zeitraum, QStringLiteral("01.01.2010 bis 31.12.2010"));
    EXPECT_EQ(vorbelegt, QStringLiteral("15.01.2011"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte geben Sie ein gültiges Datum ein.")});
    EXPECT_EQ(dlg.WertDatum, QDate(2009, 1, 15));
}

TEST_F(KleineDialogeTest, VoucherCounterFromItsCommand)
{
    QString status, stand;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TBelNrDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        status = control<QLabel>(*dlg, QStringLiteral("StatusBar"))->text();
        auto* e = control<TNumberEdit>(*dlg, QStringLiteral("BelNrEdit"));
        stand = e->text();
        e->setText(QStringLiteral("2.500"));
        bild(*dlg, QStringLiteral("belegnummer"));
        control<QPushButton>(*dlg, QStringLiteral("SpeichernBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("LetzteBelNr1Click"), QStringLiteral("Laufende Bel.-Nr.")));
    EXPECT_EQ(status, QStringLiteral(" Für Haus 1-> Parkhaus"));
    EXPECT_EQ(stand, QStringLiteral("17"));
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR=1")).toInt(), 2500);

    Vars->AnzHaeuser = 0;
    CommandRegistry::instance().run(QStringLiteral("LetzteBelNr1Click"), QStringLiteral("Laufende Bel.-Nr."));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Noch kein Haus angelegt.")});
}

// Windows of other subsystems choose an account through the registry.
TEST_F(KleineDialogeTest, PickerThroughTheWindowRegistry)
{
    QVariantMap f{{QStringLiteral("Auswahlart"), 1}, {QStringLiteral("AktONR"), 1}, {QStringLiteral("AktKNR"), 4100},
                  {QStringLiteral("ObjektFest"), true}};
    bool objekt = true;
    QTimer::singleShot(0, [&] {
        objekt = control<QPushButton>(*KtoAuswDlg, QStringLiteral("ObjektBtn"))->isVisibleTo(KtoAuswDlg);
        control<QPushButton>(*KtoAuswDlg, QStringLiteral("AuswahlBtn"))->click();
    });
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Konto")));
    EXPECT_FALSE(objekt);
    EXPECT_EQ(f.value(QStringLiteral("AktKNR")).toInt(), 4100);
    EXPECT_EQ(f.value(QStringLiteral("KontoText")).toString(), QStringLiteral("4100 Müllabfuhr 100%"));
    EXPECT_EQ(f.value(QStringLiteral("KontoKlasse")).toInt(), 1);
    EXPECT_FALSE(KtoAuswDlg->ObjektFest);

    // The house picker belongs to the master data, which this test program does not register.
    QTimer::singleShot(0, [&] {
        control<QPushButton>(*KtoAuswDlg, QStringLiteral("ObjektBtn"))->click();
        KtoAuswDlg->reject();
    });
    QVariantMap g;
    EXPECT_FALSE(WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), g, QStringLiteral("Konto")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Die Funktion \"Objekt\" steht in dieser Version noch nicht zur Verfügung.")});
}

// The batch's account choice: "&Auswahl" without a line asks for one and stays
// open, a chosen line or a double-click closes it with that line, "A&bbruch" with none.
TEST(StapAuswDlgTest, AuswahlNeedsALineAndAnswersItsIndex)
{
    const QStringList zeilen = {QStringLiteral("001\tB.001.00\tMüller"), QStringLiteral("001\tB.002.00\tSchmidt"),
                                QStringLiteral("002\tE.001.00\tHuber")};
    test::MessageRecorder messages;
    {
        TStapAuswDlg d(zeilen);
        d.show();
        auto* liste = control<QListWidget>(d, QStringLiteral("KontoListBox"));
        EXPECT_EQ(liste->count(), 3);
        EXPECT_EQ(d.gewaehlt(), -1);
        control<QPushButton>(d, QStringLiteral("AuswahlBtn"))->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte wählen Sie ein Konto aus.")});
        EXPECT_TRUE(d.isVisible());
        liste->setCurrentRow(1);
        bild(d, QStringLiteral("TStapAuswDlg"));
        control<QPushButton>(d, QStringLiteral("AuswahlBtn"))->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.gewaehlt(), 1);
    }
    {
        TStapAuswDlg d(zeilen);
        d.show();
        auto* liste = control<QListWidget>(d, QStringLiteral("KontoListBox"));
        liste->setCurrentRow(2);
        emit liste->itemDoubleClicked(liste->item(2));
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.gewaehlt(), 2);
    }
    {
        TStapAuswDlg d(zeilen);
        d.show();
        control<QPushButton>(d, QStringLiteral("AbbruchBtn"))->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(messages.messages.size(), 1u);
}

}
