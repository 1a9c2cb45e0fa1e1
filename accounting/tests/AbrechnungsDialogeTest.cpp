#include "core/HauptfensterDienste.h"
#include "accounting/tests/AbrechnungsFixture.h"
#include "accounting/tests/AccountingRegistrierung.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/IniFile.h"
#include "core/ui/PageRegistry.h"
#include "core/ui/WindowHooks.h"
#include "accounting/ui/TBilanzSchweizDlg.h"
#include "accounting/ui/THausAbrDlg.h"
#include "accounting/ui/TJournalEinAusDlg.h"
#include "accounting/ui/TKtoEdForm.h"
#include "accounting/ui/TRAPListDlg.h"
#include "accounting/tests/BerichtPdf.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace domv;
using test::bild;
using test::control;
using test::mitgelieferteVorlage;
using test::pdfText;

namespace {

class AbrechnungsDialoge : public test::AbrechnungsTest {
protected:
    std::vector<Hausabrechnung::Druckauftrag> auftraege;

    void SetUp() override
    {
        AbrechnungsTest::SetUp();
        abrechnungsHaus();
        haus(2, QStringLiteral("Birkenweg"));
        konto(2, kSonstige, QStringLiteral("Sonstige Einnahmen"), 19);
        bank(2, 2, kBank, 0, QStringLiteral("Volksbank"));
        buchen(2, kBank, 2, kSonstige, 1234.5, QDate(2024, 9, 1));
        haus(3, QStringLiteral("Leeres Haus"));
        db().commitRetaining();
        Vars->AktONR = kHaus;
        Vars->AnzHaeuser = 3;
        Vars->AlleObjekte = 1;
        Vars->AktHausText = QStringLiteral("001 Lindenhof");
        Vars->MsgListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
        report::Berichtstexte = {};
    }

    // The dialog as the main window's command makes it, printing into `auftraege`.
    std::unique_ptr<THausAbrDlg> dialog(bool sammel, int art)
    {
        auto d = std::make_unique<THausAbrDlg>(db());
        d->Sammel = sammel;
        d->AbrArt = art;
        d->frage = [](bool) { return std::optional<bool>(false); };
        d->drucker = [this](const Hausabrechnung::Druckauftrag& a) { auftraege.push_back(a); };
        return d;
    }
    // Runs Execute with the user's steps on the shown dialog, ending with "&Weiter".
    void ausfuehren(THausAbrDlg& d, const std::function<void(THausAbrDlg&)>& schritte)
    {
        d.modalRunner = [&d, schritte] {
            d.show();
            schritte(d);
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
            const int r = d.result();
            d.hide();
            return r;
        };
        d.Execute();
    }
    static void jahr2024(THausAbrDlg& d)
    {
        control<QDateEdit>(d, QStringLiteral("VonMaskEdit"))->setDate(QDate(2024, 1, 1));
        control<QDateEdit>(d, QStringLiteral("BisMaskEdit"))->setDate(QDate(2024, 12, 31));
    }
};

TEST_F(AbrechnungsDialoge, PeriodChoicesOfTheStatementDialog)
{
    auto d = dialog(false, 0);
    d->show();
    auto* zeit = control<QComboBox>(*d, QStringLiteral("ZeitCBox"));
    auto* von = control<QDateEdit>(*d, QStringLiteral("VonMaskEdit"));
    auto* bis = control<QDateEdit>(*d, QStringLiteral("BisMaskEdit"));
    // The third quarter of 2024.
    control<QComboBox>(*d, QStringLiteral("QTJahrCBox"))->setCurrentText(QStringLiteral("2024"));
    control<QComboBox>(*d, QStringLiteral("QTComboBox"))->setCurrentIndex(2);
    control<QCheckBox>(*d, QStringLiteral("QTCheckBox"))->setChecked(true);
    EXPECT_EQ(von->date(), QDate(2024, 7, 1));
    EXPECT_EQ(bis->date(), QDate(2024, 9, 30));
    EXPECT_EQ(zeit->currentIndex(), 7);
    // Changing the quarter follows while checked; editing a date unchecks it.
    control<QComboBox>(*d, QStringLiteral("QTComboBox"))->setCurrentIndex(3);
    EXPECT_EQ(bis->date(), QDate(2024, 12, 31));
    von->setDate(QDate(2024, 2, 1));
    EXPECT_FALSE(control<QCheckBox>(*d, QStringLiteral("QTCheckBox"))->isChecked());
    // "Gesamter Zeitraum" hides the dates.
    zeit->setCurrentIndex(8);
    EXPECT_TRUE(von->isHidden());
    EXPECT_FALSE(control<QCheckBox>(*d, QStringLiteral("QTCheckBox"))->isChecked());
    bild(*d, QStringLiteral("THausAbrDlg"));
}

TEST_F(AbrechnungsDialoge, WholePeriodPassesTheOuterDatesAndItsText)
{
    auto d = dialog(false, 0);
    ausfuehren(*d, [](THausAbrDlg& d) { control<QComboBox>(d, QStringLiteral("ZeitCBox"))->setCurrentIndex(8); });
    EXPECT_EQ(Vars->DatumVon, QDate(1899, 12, 30));
    EXPECT_EQ(Vars->DatumBis, QDate(9998, 12, 31));
    ASSERT_FALSE(auftraege.empty());
    EXPECT_EQ(auftraege[0].zeitraum, QStringLiteral("Zeitraum: Gesamter Zeitraum"));
    EXPECT_EQ(auftraege[0].typ, QStringLiteral("THausAbr"));
    EXPECT_EQ(auftraege[0].titel, QStringLiteral("Hausabrechnung (Ist-Buchhaltung) Haus 1"));
}

TEST_F(AbrechnungsDialoge, CollectiveModeWithOneHousePrintsOneStatementUnderTheTitle)
{
    auto d = dialog(true, 0);
    ausfuehren(*d, [](THausAbrDlg& d) {
        jahr2024(d);
        control<QLineEdit>(d, QStringLiteral("TitelEEdit"))->setText(QStringLiteral("Verwaltung Nord"));
        control<QCheckBox>(d, QStringLiteral("KStandCheckBox"))->setChecked(false);
    });
    ASSERT_EQ(auftraege.size(), 1u);
    EXPECT_EQ(auftraege[0].titel, QStringLiteral("Verwaltung Nord"));
    EXPECT_EQ(auftraege[0].typ, QStringLiteral("THausAbr"));
    EXPECT_EQ(auftraege[0].onr, kHaus);
}

TEST_F(AbrechnungsDialoge, OnlyTenantsOfARentalAndOwnersHouse)
{
    auto d = dialog(false, 0);
    ausfuehren(*d, [](THausAbrDlg& d) {
        jahr2024(d);
        control<QComboBox>(d, QStringLiteral("MietWEGCBox"))->setCurrentIndex(Hausabrechnung::kNurBew);
    });
    ASSERT_FALSE(auftraege.empty());
    const report::ReportRows& z = *auftraege[0].zeilen;
    QSet<int> konten;
    for (int r = 0; r < z.rowCount(); ++r)
        konten.insert(z.value(r, QStringLiteral("KNR")).toInt());
    EXPECT_TRUE(konten.contains(kMiete));
    EXPECT_FALSE(konten.contains(kHausgeld));
    EXPECT_FALSE(konten.contains(kVerwaltung));
}

TEST_F(AbrechnungsDialoge, AccrualBasisHidesTheSecondPageWhateverTheBoxHolds)
{
    auto d = dialog(false, 0);
    bool versteckt = false;
    ausfuehren(*d, [&versteckt](THausAbrDlg& d) {
        jahr2024(d);
        auto* kstand = control<QCheckBox>(d, QStringLiteral("KStandCheckBox"));
        kstand->setChecked(true);
        control<QRadioButton>(d, QStringLiteral("SollBuchRButton"))->setChecked(true);
        versteckt = kstand->isHidden();
        kstand->setChecked(true);
    });
    EXPECT_TRUE(versteckt);
    ASSERT_EQ(auftraege.size(), 1u);
    EXPECT_EQ(auftraege[0].titel, QStringLiteral("Hausabrechnung (Soll-Buchhaltung) Haus 1"));

    // On cash basis by booking date the second page follows with its totals.
    auftraege.clear();
    auto d2 = dialog(false, 0);
    ausfuehren(*d2, [](THausAbrDlg& d) {
        jahr2024(d);
        control<QCheckBox>(d, QStringLiteral("KStandCheckBox"))->setChecked(true);
    });
    ASSERT_EQ(auftraege.size(), 2u);
    EXPECT_EQ(auftraege[1].typ, QStringLiteral("THausabr2"));
    EXPECT_EQ(auftraege[1].titel, QStringLiteral("Hausabrechnung (2) (Ist-Buchhaltung) Haus 1"));
    EXPECT_FALSE(auftraege[1].erg1.isEmpty());
}

TEST_F(AbrechnungsDialoge, AnEmptyHouseListKeepsTheDialogOpen)
{
    auto d = dialog(false, 0);
    d->show();
    control<QPushButton>(*d, QStringLiteral("ExAllBtn"))->click();
    EXPECT_EQ(control<QListWidget>(*d, QStringLiteral("DstList"))->count(), 0);
    EXPECT_FALSE(control<QPushButton>(*d, QStringLiteral("ExcludeBtn"))->isEnabled());
    control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral(
        "Die Liste der ausgewählten Häuser ist Leer. Bitte wählen Sie mindestens ein Haus aus.")));
    EXPECT_TRUE(d->isVisible());
}

TEST_F(AbrechnungsDialoge, AHouseWithoutBookingsIsReportedAndTheNextFollows)
{
    auto d = dialog(false, 1);
    ausfuehren(*d, [](THausAbrDlg& d) {
        jahr2024(d);
        auto* src = control<QListWidget>(d, QStringLiteral("SrcList"));
        src->selectAll();
        control<QPushButton>(d, QStringLiteral("IncludeBtn"))->click();
    });
    // Houses 1 and 2 print, house 3 has no bookings.
    ASSERT_EQ(auftraege.size(), 2u);
    EXPECT_EQ(auftraege[1].titel, QStringLiteral("Einnahme/Überschussrechnung Haus 2"));
    EXPECT_TRUE(messages.contains(Hausabrechnung::kMsgKeineBuchungen));
}

TEST_F(AbrechnungsDialoge, AFailedPrintIsReportedAndTheNextHouseFollows)
{
    auto d = dialog(false, 1);
    d->drucker = [this](const Hausabrechnung::Druckauftrag& a) {
        auftraege.push_back(a);
        if (a.onr == kHaus)
            throw std::runtime_error("Drucker nicht bereit");
    };
    ausfuehren(*d, [](THausAbrDlg& d) {
        jahr2024(d);
        control<QListWidget>(d, QStringLiteral("SrcList"))->item(0)->setSelected(true);
        control<QPushButton>(d, QStringLiteral("IncludeBtn"))->click();
    });
    ASSERT_EQ(auftraege.size(), 2u);
    EXPECT_TRUE(messages.contains(QStringLiteral("Drucker nicht bereit")));
}

// As a new user would: "Hausabrechnung", two houses, "&Weiter", a PDF.
TEST_F(AbrechnungsDialoge, HouseStatementOfTwoHousesToPdf)
{
    auto d = dialog(false, 0);
    QStringList texte, status;
    const auto vorher = hauptfensterDienste().statusTextSetzen;
    hauptfensterDienste().statusTextSetzen = [&status](const QString& t) { status << t; };
    struct Zurueck {
        std::function<void(const QString&)> f;
        ~Zurueck() { hauptfensterDienste().statusTextSetzen = f; }
    } zurueck{vorher};
    d->drucker = [&texte](const Hausabrechnung::Druckauftrag& a) {
        report::Berichtstexte.BerichtTitel = a.titel;
        report::Berichtstexte.BerichtZeitraum = a.zeitraum;
        report::Berichtstexte.BerichtErg1 = a.erg1;
        report::Berichtstexte.BerichtErg2 = a.erg2;
        auto z = a.zeilen;
        const QString q = a.datenquelle;
        texte << pdfText(a.typ, [z, q](report::Report& r) { r.setDataSource(q, z.get()); },
                         QStringLiteral("Hausabrechnung_%1_%2").arg(a.onr).arg(a.typ));
    };
    ausfuehren(*d, [](THausAbrDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hausabrechnungen"));
        control<QComboBox>(d, QStringLiteral("ZeitCBox"))->setCurrentIndex(7);
        jahr2024(d);
        auto* src = control<QListWidget>(d, QStringLiteral("SrcList"));
        src->findItems(QStringLiteral("002"), Qt::MatchStartsWith).value(0)->setSelected(true);
        control<QPushButton>(d, QStringLiteral("IncludeBtn"))->click();
        control<QCheckBox>(d, QStringLiteral("KStandCheckBox"))->setChecked(true);
    });
    ASSERT_EQ(texte.size(), 4); // two houses, each with its second page
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Hausabrechnung (Ist-Buchhaltung) Haus 1"))) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Eingegebenes Datum 01.01.2024 bis 31.12.2024")));
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Einnahmen")));
    EXPECT_TRUE(texte[0].contains(QStringLiteral("5.500,00")));
    EXPECT_TRUE(texte[1].contains(QStringLiteral("Hausabrechnung (2)")));
    EXPECT_TRUE(texte[1].contains(QStringLiteral("Sparkasse")));
    EXPECT_TRUE(texte[2].contains(QStringLiteral("Haus 2")));
    EXPECT_TRUE(texte[2].contains(QStringLiteral("1.234,50 €")));
    // The main window's status panel names each house while its statement runs and is hidden at the end.
    ASSERT_EQ(status.size(), 3) << status.join(u'|').toStdString();
    EXPECT_TRUE(status[0].startsWith(QStringLiteral("Abrechnung: ")));
    EXPECT_TRUE(status[1].startsWith(QStringLiteral("Abrechnung: ")));
    EXPECT_NE(status[0], status[1]);
    EXPECT_TRUE(status[2].isEmpty());
}

TEST_F(AbrechnungsDialoge, EveryStatementPrintsFromTheFixture)
{
    struct Fall {
        bool sammel;
        int art;
        const char* titel;
        const char* betrag;
        bool sortiert = false;
    };
    // The whole period: 119 + 238 + 595 and 1,000 of the next year at 19 % are 1,640.34 net and 311.66 VAT.
    const Fall faelle[] = {{false, 1, "Einnahme/Überschussrechnung Haus 1", "5.500,00"},
                           {false, 2, "Umsatzsteuerabrechnung (Ist-Buchhaltung) Haus 1", "311,66"},
                           {true, 2, "Sammel", "1.640,34"},
                           {true, 1, "Sammel", "1.234,50"},
                           {true, 1, "Ergebnis Haus 002:", "1.234,50 €", true}};
    for (const Fall& f : faelle) {
        auftraege.clear();
        auto d = dialog(f.sammel, f.art);
        ausfuehren(*d, [&f](THausAbrDlg& d) {
            control<QComboBox>(d, QStringLiteral("ZeitCBox"))->setCurrentIndex(8);
            control<QLineEdit>(d, QStringLiteral("TitelEEdit"))->setText(QStringLiteral("Sammel"));
            control<QCheckBox>(d, QStringLiteral("cbSort"))->setChecked(f.sortiert);
            if (f.sammel) {
                control<QListWidget>(d, QStringLiteral("SrcList"))->item(0)->setSelected(true);
                control<QPushButton>(d, QStringLiteral("IncludeBtn"))->click();
            }
        });
        ASSERT_FALSE(auftraege.empty()) << f.titel;
        const auto& a = auftraege[0];
        EXPECT_EQ(a.typ == QLatin1String("TEARechnung2"), f.sortiert) << f.titel;
        report::Berichtstexte.BerichtTitel = a.titel;
        report::Berichtstexte.BerichtZeitraum = a.zeitraum;
        auto z = a.zeilen;
        const QString q = a.datenquelle;
        const QString text = pdfText(a.typ, [z, q](report::Report& r) { r.setDataSource(q, z.get()); }, a.typ);
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.titel))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: Gesamter Zeitraum"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.betrag))) << f.titel << "\n" << text.toStdString();
    }
}

class JournalDialog : public AbrechnungsDialoge {
protected:
    std::unique_ptr<TJournalEinAusDlg> journal(int onr)
    {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1"), 7);
        auto d = std::make_unique<TJournalEinAusDlg>(db(), *DM_2);
        d->Haus = onr;
        Vars->FreiVon = QDate(2024, 1, 1);
        Vars->FreiBis = QDate(2024, 12, 31);
        d->show();
        control<QDateEdit>(*d, QStringLiteral("VonMEdit"))->setDate(QDate(2024, 1, 1));
        control<QDateEdit>(*d, QStringLiteral("BisMEdit"))->setDate(QDate(2024, 12, 31));
        return d;
    }
};

TEST_F(JournalDialog, TotalsOfReceiptsAndExpensesWithTheBalanceInRed)
{
    auto d = journal(kHaus);
    // Receipts 130.00 without VAT; expenses 1,359.00 gross, 1,200.00 net.
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelEinBrutto"))->text(), QStringLiteral("130,00 €"));
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelAusBrutto"))->text(), QStringLiteral("1.359,00 €"));
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelAusNetto"))->text(), QStringLiteral("1.200,00 €"));
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelAusUst"))->text(), QStringLiteral("159,00 €"));
    auto* saldo = control<QLabel>(*d, QStringLiteral("LabelSaldoBrutto"));
    EXPECT_EQ(saldo->text(), QStringLiteral("-1.229,00 €"));
    EXPECT_TRUE(saldo->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(control<QLabel>(*d, QStringLiteral("LabelEinNetto"))->styleSheet().isEmpty());
    bild(*d, QStringLiteral("TJournalEinAusDlg"));

    // Printed with the shipped layout: the labels of the status and the shared texts.
    d->berichtDrucken = [](const QString& typ, const report::ReportBinder& b) {
        const QString text = pdfText(typ, b, typ);
        EXPECT_EQ(typ, QStringLiteral("TJournalEinAusDlg"));
        EXPECT_TRUE(text.contains(QStringLiteral("001->Lindenhof"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Datum von 01.01.2024 bis 31.12.2024")));
        EXPECT_TRUE(text.contains(QStringLiteral("-1.229,00 €")));
        EXPECT_TRUE(text.contains(QStringLiteral("Einnahme Konto:")));
    };
    control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();

    // The other three layouts: receipts only, and both overviews by account.
    struct Fall {
        const char* modus;
        const char* seite;
        const char* typ;
        const char* text;
    };
    const Fall faelle[] = {{"RadioButtonJournal", "RadioButtonEin", "TJournalEinoderAusDlg", "130,00 €"},
                           {"RadioButtonNachKonten", "RadioButtonEinAus", "TJournalKontenEinAusDlg", "Konto 4000 Hausmeister"},
                           {"RadioButtonNachKonten", "RadioButtonAus", "TJournalKontenEinoderAusDlg", "1.359,00 €"}};
    for (const Fall& f : faelle) {
        control<QRadioButton>(*d, QLatin1String(f.modus))->setChecked(true);
        control<QRadioButton>(*d, QLatin1String(f.seite))->setChecked(true);
        QString gedruckt;
        d->berichtDrucken = [&gedruckt, &f](const QString& typ, const report::ReportBinder& b) {
            EXPECT_EQ(typ, QLatin1String(f.typ));
            gedruckt = pdfText(typ, b, typ);
        };
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(f.text))) << f.typ << "\n" << gedruckt.toStdString();
    }
}

TEST_F(JournalDialog, AHouseWithExpenseAccountsOnlyPrintsExpenses)
{
    haus(4, QStringLiteral("Nur Kosten"));
    konto(4, kHausmeister, QStringLiteral("Hausmeister"), 1);
    db().execute(QStringLiteral("delete from KONTEN where ONR = 4 and KKLASSE = 19"));
    db().commitRetaining();
    auto d = journal(4);
    control<QRadioButton>(*d, QStringLiteral("RadioButtonEin"))->setChecked(true);
    EXPECT_TRUE(control<QRadioButton>(*d, QStringLiteral("RadioButtonAus"))->isChecked());
}

TEST_F(JournalDialog, OverviewByAccountSortedByAmountOrdersBySideAccountAmountDate)
{
    auto d = journal(kHaus);
    control<QRadioButton>(*d, QStringLiteral("RadioButtonNachKonten"))->setChecked(true);
    EXPECT_TRUE(control<QComboBox>(*d, QStringLiteral("SortCBox"))->isHidden());
    control<QRadioButton>(*d, QStringLiteral("RadioButtonJournal"))->setChecked(true);
    control<QComboBox>(*d, QStringLiteral("SortCBox"))->setCurrentIndex(2);
    control<QRadioButton>(*d, QStringLiteral("RadioButtonNachKonten"))->setChecked(true);
    const report::ReportRows& z = d->ergebnis();
    ASSERT_EQ(z.rowCount(), 7);
    // Receipts first, then the expense accounts in order, each by amount.
    QList<double> betraege;
    for (int r = 0; r < z.rowCount(); ++r)
        betraege << z.value(r, QStringLiteral("BETRAG")).toDouble();
    EXPECT_EQ(betraege, (QList<double>{50, 80, 119, 238, 595, 107, 300}));
}

class BilanzDialog : public AbrechnungsDialoge {};

TEST_F(BilanzDialog, TotalsDateChangeAndTheAccountEditor)
{
    TBilanzSchweizDlg d(db(), *DM_2);
    d.show();
    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("HausListCBox"))->itemText(0), QStringLiteral("<Alle Häuser>"));
    control<QDateEdit>(d, QStringLiteral("DatumMEdit"))->setDate(QDate(2024, 12, 31));
    EXPECT_EQ(d.BilanzHaus, kHaus);
    EXPECT_NEAR(d.summen().aktiven, bankEnde2024(), 0.001);
    EXPECT_NEAR(d.summen().passiven, 10000.0, 0.001);
    EXPECT_TRUE(control<QLabel>(d, QStringLiteral("StatusBar1"))->text().startsWith(QStringLiteral("Summe Aktiven: ")));
    // The grid stays on the loan when the date changes.
    auto* grid = control<QTableWidget>(d, QStringLiteral("cxGridBilanz"));
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text().trimmed() == QStringLiteral("2700"))
            grid->selectRow(r);
    ASSERT_EQ(d.aktuellesKonto(), kDarlehen);
    control<QDateEdit>(d, QStringLiteral("DatumMEdit"))->setDate(QDate(2024, 6, 30));
    EXPECT_EQ(d.aktuellesKonto(), kDarlehen);
    bild(d, QStringLiteral("TBilanzSchweizDlg"));

    // "&Bearbeiten" opens the row's account of the chosen house; a save recomputes.
    int onr = -1, knr = -1;
    d.kontoBearbeiten = [this, &onr, &knr](TKtoEdForm&) {
        onr = DM_2->KontenIBDataSet.value(QStringLiteral("ONR")).toInt();
        knr = DM_2->KontenIBDataSet.value(QStringLiteral("KNR")).toInt();
        return true;
    };
    control<QPushButton>(d, QStringLiteral("BearbeitenBtn"))->click();
    EXPECT_EQ(onr, kHaus);
    EXPECT_EQ(knr, kDarlehen);
    EXPECT_EQ(d.aktuellesKonto(), kDarlehen);

    // Printed with the shipped layout.
    d.berichtDrucken = [](const QString& typ, const report::ReportBinder& b) {
        const QString text = pdfText(typ, b, typ);
        EXPECT_TRUE(text.contains(QStringLiteral("Bilanz")));
        EXPECT_TRUE(text.contains(QStringLiteral("Aktiven")));
        EXPECT_TRUE(text.contains(QStringLiteral("10.000,00 €"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Summe Aktiven:")));
    };
    control<QPushButton>(d, QStringLiteral("DruckenBtn"))->click();
}

class RAPListe : public AbrechnungsDialoge {
protected:
    void TearDown() override
    {
        CommandRegistry::instance().remove(QStringLiteral("BuchAnsichtBuchAndernClick"));
        CommandRegistry::instance().remove(QStringLiteral("KontextAktion"));
        AbrechnungsDialoge::TearDown();
    }
};

TEST_F(RAPListe, AnEmptyListAnswersBothButtonsWithTheEmptyListText)
{
    TRAPListDlg d(db());
    d.laden({});
    d.show();
    EXPECT_EQ(control<QLabel>(d, QStringLiteral("StatusBar1"))->text(), QStringLiteral("Buchungen: 0"));
    EXPECT_TRUE(control<QLabel>(d, QStringLiteral("LeerText"))->isVisible());
    for (const char* knopf : {"BuchungAendernBtn", "KontoauszugBtn"}) {
        messages.messages.clear();
        control<QPushButton>(d, QString::fromLatin1(knopf))->click();
        EXPECT_TRUE(messages.contains(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."))) << knopf;
    }
}

TEST_F(RAPListe, AChangedBookingWithANewNumberIsFoundAgain)
{
    const int alt = buchen(kHaus, kBank, kHaus, kSonstige, 70.0, QDate(2024, 12, 30));
    db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2025-01-02' where BNR = :B"), {{QStringLiteral("B"), alt}});
    const int anderer = buchen(kHaus, kBank, kHaus, kSonstige, 20.0, QDate(2024, 12, 29));
    int neu = -1;
    // The booking dialog's change books it again under a new number.
    CommandRegistry::instance().add(QStringLiteral("BuchAnsichtBuchAndernClick"), [this, &neu](CommandCall& call) {
        neu = buchen(kHaus, kBank, kHaus, kSonstige, 75.0, QDate(2024, 12, 30));
        db().execute(QStringLiteral("delete from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), call.buchungNr}});
        call.buchungNr = neu;
        call.geaendert = true;
    });
    TRAPListDlg d(db());
    d.laden({anderer, alt});
    d.show();
    d.setAktuelleBuchung(alt);
    control<QPushButton>(d, QStringLiteral("BuchungAendernBtn"))->click();
    EXPECT_TRUE(d.Geaendert);
    EXPECT_EQ(d.aktuelleBuchung(), neu);
    EXPECT_EQ(control<QLabel>(d, QStringLiteral("StatusBar1"))->text(), QStringLiteral("Buchungen: 2"));
    bild(d, QStringLiteral("TRAPListDlg"));
}

TEST_F(RAPListe, AChangedCollectiveIsFoundAgainByItsNumber)
{
    const int anderer = buchen(kHaus, kBank, kHaus, kSonstige, 20.0, QDate(2024, 12, 29));
    const int teil1 = buchen(kHaus, kBank, kHaus, kSonstige, 70.0, QDate(2024, 12, 30));
    const int teil2 = buchen(kHaus, kBank, kHaus, kSonstige, 30.0, QDate(2024, 12, 30));
    TRAPListDlg d(db());
    d.show();

    // Without the collective viewer nothing is changed.
    db().execute(QStringLiteral("update BUCHUNG set LBNR = :L where BNR in (:A, :B)"),
                 {{QStringLiteral("L"), teil1}, {QStringLiteral("A"), teil1}, {QStringLiteral("B"), teil2}});
    d.laden({anderer, teil2, teil1});
    d.setAktuelleBuchung(teil2);
    messages.messages.clear();
    control<QPushButton>(d, QStringLiteral("BuchungAendernBtn"))->click();
    EXPECT_FALSE(d.Geaendert);
    EXPECT_EQ(messages.messages.size(), 1u);

    int gezeigt = -1;
    WindowRegistry::instance().add(QStringLiteral("TSLEVZeigForm"), [&gezeigt](QVariantMap& f) {
        gezeigt = f.value(QStringLiteral("LBNR")).toInt();
        EXPECT_TRUE(f.value(QStringLiteral("Bearbeiten")).toBool());
        return true;
    });
    struct Fall {
        const char* name;
        int lbnr;
        int ziel; // the row the list stands on afterwards
    };
    // The collective's own row when it is listed; else the part the user stood on.
    for (const Fall& f : {Fall{"own row listed", teil1, teil1}, Fall{"own row not listed", 999999, teil2}}) {
        db().execute(QStringLiteral("update BUCHUNG set LBNR = :L where BNR in (:A, :B)"),
                     {{QStringLiteral("L"), f.lbnr}, {QStringLiteral("A"), teil1}, {QStringLiteral("B"), teil2}});
        d.Geaendert = false;
        d.laden({anderer, teil2, teil1});
        d.setAktuelleBuchung(teil2);
        control<QPushButton>(d, QStringLiteral("BuchungAendernBtn"))->click();
        EXPECT_EQ(gezeigt, f.lbnr) << f.name;
        EXPECT_TRUE(d.Geaendert) << f.name;
        EXPECT_EQ(d.aktuelleBuchung(), f.ziel) << f.name;
    }
    WindowRegistry::instance().remove(QStringLiteral("TSLEVZeigForm"));
}

TEST_F(RAPListe, StatementOfABankReceiptOpensTheCreditAccount)
{
    const int eingang = buchen(kHaus, kBank, kHaus, kSonstige, 70.0, QDate(2024, 12, 30));
    const int ausgang = buchen(kHaus, kHausmeister, kHaus, kBank, 40.0, QDate(2024, 12, 30));
    int konto = 0, code = 0;
    CommandRegistry::instance().add(QStringLiteral("KontextAktion"), [&konto, &code] {
        konto = Vars->GewaehltKNR;
        code = Vars->AktionsCode;
    });
    TRAPListDlg d(db());
    d.laden({eingang, ausgang});
    d.show();
    d.setAktuelleBuchung(eingang);
    control<QPushButton>(d, QStringLiteral("KontoauszugBtn"))->click();
    EXPECT_EQ(konto, kSonstige);
    EXPECT_EQ(code, 2);
    d.setAktuelleBuchung(ausgang);
    control<QPushButton>(d, QStringLiteral("KontoauszugBtn"))->click();
    EXPECT_EQ(konto, kHausmeister);

    d.berichtDrucken = [](const QString& typ, const report::ReportBinder& b) {
        const QString text = pdfText(typ, b, typ);
        EXPECT_TRUE(text.contains(QStringLiteral("Liste der Rechnungsabgrenzungsbuchungen")));
        EXPECT_TRUE(text.contains(QStringLiteral("WEG 001 Lindenhof")));
        EXPECT_TRUE(text.contains(QStringLiteral("110,00 €"))) << text.toStdString();
    };
    control<QPushButton>(d, QStringLiteral("DruckenBtn"))->click();
}

class Registrierung : public AbrechnungsDialoge {
protected:
    void TearDown() override
    {
        delete KtoAuswDlg;
        KtoAuswDlg = nullptr;
        delete WDatumDlg;
        test::accountingRegistrierungEntfernen({"Kontostndeaktualisieren1Click", "Jahresabschlu1Click", "Stammkonten1Click",
                                                "USTAssistentfr20071Click", "SpezielleKontenzuordnen1Click", "Hausabechnung1Click",
                                                "Einnahmeberschurechnung1Click", "USTListe1Click", "SammelHausabrechnung1Click",
                                                "SammelEinnahmeberschurechnung1Click", "SammelUSTListe1Click", "JournalEinAus1Click",
                                                "Bilanz1Click"});
        WindowRegistry::instance().remove(QStringLiteral("TRAPListDlg"));
        Begleitdialoge::instance().remove(QStringLiteral("TBuVorlagDlg"));
        WindowHooks::kontostaendeAktualisieren() = {};
        WindowHooks::musterkontenrahmenListe() = {};
        AbrechnungsDialoge::TearDown();
    }
};

TEST_F(Registrierung, StatementCommandsAndTheAccrualsList)
{
    registerAccounting(nullptr);
    EXPECT_TRUE(WindowRegistry::instance().has(QStringLiteral("TRAPListDlg")));
    for (const char* id : {"Hausabechnung1Click", "Einnahmeberschurechnung1Click", "USTListe1Click", "SammelHausabrechnung1Click",
                           "SammelEinnahmeberschurechnung1Click", "SammelUSTListe1Click", "JournalEinAus1Click", "Bilanz1Click"})
        EXPECT_TRUE(CommandRegistry::instance().has(QLatin1String(id))) << id;
    // Without a house each statement command refuses.
    Vars->AnzHaeuser = 0;
    for (const char* id : {"Hausabechnung1Click", "SammelUSTListe1Click"}) {
        messages.messages.clear();
        CommandRegistry::instance().run(QLatin1String(id), QStringLiteral("Hausabrechnung"));
        EXPECT_TRUE(messages.contains(QStringLiteral("Noch kein Haus angelegt."))) << id;
    }
}

}
