// The DATEV windows as a user meets them: client list and editor, journal and
// export, chart list and link dialog.
#include "accounting/DatevExport.h"
#include "accounting/DatevKontenrahmen.h"
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/tests/DatevFixture.h"
#include "accounting/ui/TDKtoEdDlg.h"
#include "accounting/ui/TDKtoLisDlg.h"
#include "accounting/ui/TDManEdDlg.h"
#include "accounting/ui/TDManListDlg.h"
#include "accounting/ui/TDatevBEDlg.h"
#include "accounting/ui/DatevRegistration.h"
#include "accounting/ui/TDatevExDlg.h"
#include "accounting/ui/TKtoEdForm.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace domv;
using namespace domv::test;

namespace {

class DatevDialoge : public DatevTest {
protected:
    QString altUserPfad;
    void SetUp() override
    {
        DatevTest::SetUp();
        altUserPfad = UserDatenPfad;
        UserDatenPfad = ziel.path() + u'/';
        Vars->AlleObjekte = 1;
        db().execute(QStringLiteral("update KONTEN set IFREI1=2 where ONR=1 and KNR=4000"));
        buchung(1, 4000, 1, 1800, 119.0, QDate(2024, 5, 2), QStringLiteral("Hausmeister Mai"));
        db().execute(QStringLiteral("update BUCHUNG set MWST=19, BELEGNR=31"));
        buchung(1, 1800, 1, 5000, 750.0, QDate(2024, 5, 3), QStringLiteral("Miete Mai"));
        buchung(1, 4000, 1, 4100, 40.0, QDate(2024, 6, 2), QStringLiteral("Umbuchung Reinigung"));
        db().commitRetaining();
    }
    void TearDown() override
    {
        UserDatenPfad = altUserPfad;
        DatevTest::TearDown();
    }
    // Runs `schritt` on the modal window of type W once it is shown.
    template <class W>
    void beiModal(std::function<void(W&)> schritt)
    {
        QTimer::singleShot(0, [this, schritt] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w) {
                beiModal<W>(schritt);
                return;
            }
            schritt(*w);
        });
    }
};

}

TEST_F(DatevDialoge, ANewUserCreatesAClientAndWritesTheTransferFiles)
{
    TDManListDlg liste(db());
    liste.resize(900, 500);
    liste.show();
    EXPECT_EQ(liste.anzahl(), 0);

    beiModal<TDManEdDlg>([](TDManEdDlg& ed) {
        control<QLineEdit>(ed, QStringLiteral("NameEdit"))->setText(QStringLiteral("WEG Parkhaus"));
        control<QLineEdit>(ed, QStringLiteral("SteuerberaterEdit"))->setText(QStringLiteral("Kanzlei Klein"));
        control<QLineEdit>(ed, QStringLiteral("SachbearbEdit"))->setText(QStringLiteral("AB"));
        EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BeraterNrEdit"))->text(), QStringLiteral("1"));
        EXPECT_TRUE(control<QCheckBox>(ed, QStringLiteral("ONRTextCheckBox"))->isChecked());
        // The DATEV format by default; this adviser still reads the older transfer files.
        auto* format = control<QComboBox>(ed, QStringLiteral("DateiformatCBox"));
        EXPECT_EQ(format->currentIndex(), 0);
        format->setCurrentIndex(1);
        bild(ed, QStringLiteral("DatevMandantEditor"));
        control<QTabWidget>(ed, QStringLiteral("PageControl"))->setCurrentIndex(1);
        auto* links = control<QListWidget>(ed, QStringLiteral("LinksListBox"));
        EXPECT_EQ(links->count(), 2);
        links->item(0)->setSelected(true);
        control<QPushButton>(ed, QStringLiteral("IncludeBtn"))->click();
        EXPECT_EQ(control<QListWidget>(ed, QStringLiteral("RechtsListBox"))->item(0)->text(),
                  QStringLiteral("001->Parkhaus, Lindenstraße 1"));
        bild(ed, QStringLiteral("DatevMandantEditorObjekte"));
        control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(liste, QStringLiteral("NeuBtn"))->click();
    ASSERT_EQ(liste.anzahl(), 1);
    EXPECT_EQ(control<QLabel>(liste, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Anzahl: 1"));
    bild(liste, QStringLiteral("DatevMandantenliste"));
    EXPECT_EQ(value(QStringLiteral("select OBJEKTE from DATEVMAN")).toString(), QStringLiteral(";1;"));
    EXPECT_EQ(value(QStringLiteral("select PFAD from DATEVMAN")).toString(), ziel.path() + u'/');
    EXPECT_EQ(value(QStringLiteral("select DATEIFORMAT from DATEVMAN")).toInt(), 1);

    messages.answers = {mrOk};
    beiModal<TDatevExDlg>([this](TDatevExDlg& ex) {
        ex.resize(1000, 560);
        control<QDateEdit>(ex, QStringLiteral("VonMEdit"))->setDate(QDate(2024, 1, 1));
        control<QDateEdit>(ex, QStringLiteral("BisMEdit"))->setDate(QDate(2024, 12, 31));
        EXPECT_EQ(control<QComboBox>(ex, QStringLiteral("ZeitCBox"))->currentIndex(), 7);
        auto* grid = control<QTableWidget>(ex, QStringLiteral("cxGridDatevEx"));
        EXPECT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(0, 7)->text(), QStringLiteral("99")); // 19 % on a mixed-use, tax-keyed expense account
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("31"));
        EXPECT_EQ(ex.status(), QStringLiteral("Anzahl der Datensätze: 3 - Mandantensumme:   909,00 €          "));
        bild(ex, QStringLiteral("DatevPrimanota"));
        QString gedruckt;
        ex.berichtDrucken = [&gedruckt](const QString& typ, const report::ReportBinder& b) {
            EXPECT_EQ(typ, QStringLiteral("TDatevExDlg"));
            gedruckt = pdfText(typ, b, QStringLiteral("DatevPrimanota"));
        };
        control<QPushButton>(ex, QStringLiteral("PrintBtn"))->click();
        for (const char* t : {"Primanota", "01.01.2024", "31.12.2024", "001-4000 Hausmeister Mai", "119,00", "99", "Mandantensumme: 909,00"})
            EXPECT_TRUE(gedruckt.simplified().contains(QString::fromUtf8(t))) << t << "\n" << gedruckt.toStdString();
        control<QPushButton>(ex, QStringLiteral("DatevExportBtn"))->click();
        EXPECT_EQ(ex.status(), QStringLiteral("Anzahl der Datensätze: 4 - Mandantensumme:   949,00 €          "));
        control<QPushButton>(ex, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(liste, QStringLiteral("PDExportBtn"))->click();
    EXPECT_TRUE(QFile::exists(ziel.filePath(QStringLiteral("DE001"))));
    EXPECT_TRUE(QFile::exists(ziel.filePath(QStringLiteral("DV01"))));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("DATEV-Exportdateien wurden in \"") + ziel.path()
                                           + QStringLiteral("/\" erstellt."));
}

TEST_F(DatevDialoge, AClientWithoutHousesCannotBeExported)
{
    DatevMandanten::Daten d = DatevMandanten::neu();
    d.name = QStringLiteral("Leer");
    d.steuerberater = QStringLiteral("Kanzlei");
    d.sachbearb = QStringLiteral("AB");
    DatevMandanten::speichern(db(), d);
    TDManListDlg liste(db());
    control<QPushButton>(liste, QStringLiteral("PDExportBtn"))->click();
    EXPECT_EQ(messages.texts(), QStringList{DatevMandanten::kMsgKeinObjekt});
}

TEST_F(DatevDialoge, LinkingATenantWithTheCheckBoxLinksEveryTenantOfTheHouse)
{
    TDatevBEDlg dlg(db());
    dlg.laden(1, 100100, QStringLiteral("B.1001.00 Mieter Maier"), true, true);
    dlg.show();
    auto* alle = control<QCheckBox>(dlg, QStringLiteral("AlleCheckBox"));
    EXPECT_EQ(alle->text(), QStringLiteral(" Das ausgewählte DATEV-Konto allen Bewohnern zuordnen"));
    control<QLineEdit>(dlg, QStringLiteral("DBEdit10"))->setText(QStringLiteral("10000"));
    alle->setChecked(true);
    bild(dlg, QStringLiteral("DatevKontoZuordnen"));
    messages.answers = {mrYes};
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(messages.texts(), QStringList{DatevKontenrahmen::alleFrage(10000, true)});
    db().rollbackRetaining(); // what the dialog saved is committed
    EXPECT_EQ(value(QStringLiteral("select count(*) from KONTEN where ONR=1 and KKLASSE=60 and DATEVKNR=10000")).toInt(), 2);
    EXPECT_TRUE(value(QStringLiteral("select DATEVKNR from KONTEN where ONR=1 and KNR=200100")).isNull());
    EXPECT_EQ(value(QStringLiteral("select DATEVKNR from KONTEN where ONR=2 and KNR=100101")).toInt(), 10001);
}

TEST_F(DatevDialoge, NoToLinkingAllKeepsTheDialogOpenWithTheOwnLinkSaved)
{
    TDatevBEDlg dlg(db());
    dlg.laden(1, 200100, QStringLiteral("E.2001.00 Eigentümer Ernst"), false, true);
    EXPECT_EQ(control<QCheckBox>(dlg, QStringLiteral("AlleCheckBox"))->text(),
              QStringLiteral(" Das ausgewählte DATEV-Konto allen Eigentümern zuordnen"));
    control<QLineEdit>(dlg, QStringLiteral("DBEdit10"))->setText(QStringLiteral("10001"));
    control<QCheckBox>(dlg, QStringLiteral("AlleCheckBox"))->setChecked(true);
    messages.answers = {mrNo};
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(value(QStringLiteral("select DATEVKNR from KONTEN where ONR=1 and KNR=200100")).toInt(), 10001);
}

TEST_F(DatevDialoge, EmptyingALinkAsksBeforeResettingIt)
{
    TDatevBEDlg dlg(db());
    dlg.laden(1, 100101, QStringLiteral("B.1001.01 Mieter Alt"), true, true);
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("DBEdit10"))->text(), QStringLiteral("10001"));
    control<QLineEdit>(dlg, QStringLiteral("DBEdit10"))->clear();
    messages.answers = {mrNo};
    dlg.OKBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{DatevKontenrahmen::zuruecksetzenFrage(10001)});
    EXPECT_EQ(value(QStringLiteral("select DATEVKNR from KONTEN where ONR=1 and KNR=100101")).toInt(), 10001);
    messages.answers = {mrYes};
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(value(QStringLiteral("select DATEVKNR from KONTEN where ONR=1 and KNR=100101")).isNull());
}

TEST_F(DatevDialoge, AnUnknownNumberOpensTheChartListOfTheClass)
{
    TDatevBEDlg dlg(db());
    dlg.laden(1, 100100, QStringLiteral("B.1001.00 Mieter Maier"), true, true);
    int gezeigt = 0;
    beiModal<TDKtoLisDlg>([&gezeigt](TDKtoLisDlg& l) {
        ++gezeigt;
        EXPECT_EQ(l.windowTitle(), QStringLiteral("DATEV-Kontenrahmen (Debitoren)"));
        EXPECT_EQ(l.anzahl(), 2);
        EXPECT_EQ(control<QPushButton>(l, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Auswahl"));
        bild(l, QStringLiteral("DatevKontenrahmenAuswahl"));
        l.reject();
    });
    auto* eingabe = control<QLineEdit>(dlg, QStringLiteral("DBEdit10"));
    eingabe->setText(QStringLiteral("47110"));
    dlg.DBEdit10Exit();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(messages.texts(), QStringList{DatevKontenrahmen::kMsgNichtImKontenrahmen});
    EXPECT_TRUE(eingabe->text().isEmpty()); // cancelled: the entry is emptied

    // Choosing in the list takes the number.
    dlg.kontenrahmenWaehlen = [](int klasse, int) -> std::optional<int> { return klasse == 60 ? std::optional<int>(10000) : std::nullopt; };
    eingabe->setText(QStringLiteral("4711"));
    dlg.DBEdit10Exit();
    EXPECT_EQ(eingabe->text(), QStringLiteral("10000"));
}

TEST_F(DatevDialoge, ChartListAndEditor)
{
    TDKtoLisDlg liste(db());
    liste.Klasse = 1;
    liste.resize(760, 560);
    liste.show();
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("DATEV-Kontenrahmen (Kostenkonten)"));
    EXPECT_EQ(liste.anzahl(), 2);
    EXPECT_EQ(control<QLabel>(liste, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Anzahl: 2"));
    bild(liste, QStringLiteral("DatevKontenrahmen"));

    // A new account with a taken number keeps the editor open and names the other one.
    messages.answers = {mrOk};
    beiModal<TDKtoEdDlg>([this](TDKtoEdDlg& ed) {
        control<QLineEdit>(ed, QStringLiteral("KNREdit"))->setText(QStringLiteral("4940"));
        control<QLineEdit>(ed, QStringLiteral("KontoEdit"))->setText(QStringLiteral("Zeitschriften"));
        EXPECT_EQ(control<QLabel>(ed, QStringLiteral("ArtLabel"))->text(), QStringLiteral("Kostenkonto"));
        bild(ed, QStringLiteral("DatevKontoEditor"));
        ed.OKBtnClick();
        EXPECT_TRUE(ed.isVisible());
        EXPECT_TRUE(messages.contains(QStringLiteral("4940 Fachliteratur (Kostenkonto)")));
        control<QLineEdit>(ed, QStringLiteral("KNREdit"))->setText(QStringLiteral("4945"));
        ed.OKBtnClick();
    });
    liste.BNeuKtoBtnClick();
    EXPECT_EQ(liste.anzahl(), 3);
    EXPECT_EQ(liste.aktuell(), 4945);
    EXPECT_EQ(value(QStringLiteral("select ART || FINANZ || STEXP from DATEVS04 where KNR=4945")).toString(), QStringLiteral("KostenkontoNN"));

    QString gedruckt;
    liste.berichtDrucken = [&gedruckt](const QString& typ, const report::ReportBinder& b) {
        EXPECT_EQ(typ, QStringLiteral("DKtoLisEdDlg"));
        gedruckt = pdfText(typ, b, QStringLiteral("DatevKontenrahmen"));
    };
    liste.PrintBtnClick();
    for (const char* t : {"DATEV-Kontenrahmen (Kostenkonten)", "4945 Zeitschriften Kostenkonto", "4940 Fachliteratur"})
        EXPECT_TRUE(gedruckt.simplified().contains(QString::fromUtf8(t))) << t << "\n" << gedruckt.toStdString();

    messages.answers = {mrYes};
    liste.BDelBtnClick();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Konto \"4945\" wirklich löschen?"));
    db().rollbackRetaining();
    EXPECT_EQ(liste.anzahl(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from DATEVS04 where KNR=4945")).toInt(), 0);
}

TEST_F(DatevDialoge, TheMainWindowsCommandAndThePickersChangeCommandOpenTheirWindows)
{
    registerDatev(nullptr);
    int liste = 0;
    beiModal<TDManListDlg>([&liste](TDManListDlg& l) {
        ++liste;
        EXPECT_EQ(l.windowTitle(), QStringLiteral("DATEV - Liste der Mandanten"));
        l.reject();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("DATEVSchnittstelle1Click"), QStringLiteral("DATEV")));
    EXPECT_EQ(liste, 1);

    // The fields the account picker hands over.
    QVariantMap f{{QStringLiteral("KNRSTR"), QStringLiteral("E.2001.00")}, {QStringLiteral("KBEZ"), QStringLiteral("Eigentümer Ernst")},
                  {QStringLiteral("Bewohner"), false}, {QStringLiteral("AlleSichtbar"), true},
                  {QStringLiteral("KNR"), 200100}, {QStringLiteral("ONR"), 1}};
    beiModal<TDatevBEDlg>([](TDatevBEDlg& d) {
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("KontoLabel"))->text(), QStringLiteral("E.2001.00 Eigentümer Ernst"));
        EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("AlleCheckBox"))->isVisible());
        control<QLineEdit>(d, QStringLiteral("DBEdit10"))->setText(QStringLiteral("10001"));
        d.OKBtnClick();
    });
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TDatevBEDlg"), f, QStringLiteral("DATEV-Konto zuordnen")));
    EXPECT_EQ(value(QStringLiteral("select DATEVKNR from KONTEN where ONR=1 and KNR=200100")).toInt(), 10001);
    CommandRegistry::instance().remove(QStringLiteral("DATEVSchnittstelle1Click"));
    WindowRegistry::instance().remove(QStringLiteral("TDatevBEDlg"));
}

TEST_F(DatevDialoge, TheAccountEditorChoosesItsDatevAccountFromTheChartOfItsClass)
{
    Dataset& ds = dm2->KontenIBDataSet;
    ds.close();
    ds.setTable(QStringLiteral("KONTEN"));
    ds.setSelectSql(QStringLiteral("select * from KONTEN where ONR=:ONR order by KNR"));
    ds.setParam(QStringLiteral("ONR"), 1);
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("KNR"), 4000));
    TKtoEdForm ed(ds);
    ed.ONR = 1;
    ed.Klasse = 1;
    QString gewaehlt;
    QTimer::singleShot(0, [&] {
        auto* knopf = control<QPushButton>(ed, QStringLiteral("DatevBtn"));
        EXPECT_TRUE(knopf->isVisible());
        beiModal<TDKtoLisDlg>([](TDKtoLisDlg& l) {
            EXPECT_EQ(l.windowTitle(), QStringLiteral("DATEV-Kontenrahmen (Kostenkonten)"));
            EXPECT_EQ(l.aktuell(), 4940); // the account's link preselected
            control<QTableWidget>(l, QStringLiteral("cxGridDKtoList"))->selectRow(0);
            control<QPushButton>(l, QStringLiteral("OKBtn"))->click();
        });
        knopf->click();
        gewaehlt = control<QLineEdit>(ed, QStringLiteral("DatevEdit"))->text();
        control<QPushButton>(ed, QStringLiteral("AbbruchBtn"))->click();
    });
    ed.Bearbeiten();
    EXPECT_EQ(gewaehlt, QStringLiteral("4930"));
}

TEST_F(DatevDialoge, TheEditorRefusesAClientWithoutHousesAndTheListDeletesWithAQuestion)
{
    DatevMandanten::Daten a = DatevMandanten::neu();
    a.name = QStringLiteral("WEG Garten");
    a.steuerberater = QStringLiteral("Kanzlei");
    a.sachbearb = QStringLiteral("AB");
    a.objekte = QStringLiteral(";2;");
    DatevMandanten::speichern(db(), a);
    TDManListDlg liste(db());
    ASSERT_EQ(liste.anzahl(), 1);

    beiModal<TDManEdDlg>([this](TDManEdDlg& ed) {
        control<QLineEdit>(ed, QStringLiteral("NameEdit"))->setText(QStringLiteral("WEG Park"));
        control<QLineEdit>(ed, QStringLiteral("SteuerberaterEdit"))->setText(QStringLiteral("Kanzlei"));
        control<QLineEdit>(ed, QStringLiteral("SachbearbEdit"))->setText(QStringLiteral("CD"));
        // House 2 belongs to the other client.
        EXPECT_EQ(control<QListWidget>(ed, QStringLiteral("LinksListBox"))->count(), 1);
        ed.OKBtnClick();
        EXPECT_EQ(messages.texts().last(), DatevMandanten::kMsgObjektZuordnen);
        EXPECT_EQ(control<QTabWidget>(ed, QStringLiteral("PageControl"))->currentIndex(), 1);
        EXPECT_TRUE(ed.isVisible());
        control<QLineEdit>(ed, QStringLiteral("SachbearbEdit"))->clear();
        ed.OKBtnClick();
        EXPECT_EQ(messages.texts().last(), DatevMandanten::kMsgPflichtfelder);
        EXPECT_EQ(control<QTabWidget>(ed, QStringLiteral("PageControl"))->currentIndex(), 0);
        control<QPushButton>(ed, QStringLiteral("CancelBtn"))->click();
    });
    liste.NeuBtnClick();
    EXPECT_EQ(liste.anzahl(), 1);

    messages.answers = {mrNo};
    liste.DelBtnClick();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Mandant \"WEG Garten\" wirklich löschen?"));
    EXPECT_EQ(liste.anzahl(), 1);
    messages.answers = {mrYes};
    liste.DelBtnClick();
    EXPECT_EQ(liste.anzahl(), 0);
    db().rollbackRetaining(); // the deletion is committed at once
    EXPECT_EQ(value(QStringLiteral("select count(*) from DATEVMAN")).toInt(), 0);
}

TEST_F(DatevDialoge, CsvExportIntoAChosenFolder)
{
    DatevMandanten::Daten a = DatevMandanten::neu();
    a.name = QStringLiteral("WEG Park");
    a.steuerberater = QStringLiteral("Kanzlei");
    a.sachbearb = QStringLiteral("AB");
    a.objekte = QStringLiteral(";1;");
    const int nr = DatevMandanten::speichern(db(), a);
    QTemporaryDir ordner;
    TVars::setFolderChooser([&ordner](const QString& titel, const QString&) {
        EXPECT_EQ(titel, QStringLiteral("Verzeichnis auswählen"));
        return ordner.path();
    });
    {
        TDatevExDlg ex(db(), nr);
        ex.show();
        control<QDateEdit>(ex, QStringLiteral("VonMEdit"))->setDate(QDate(2024, 1, 1));
        control<QDateEdit>(ex, QStringLiteral("BisMEdit"))->setDate(QDate(2024, 12, 31));
        control<QPushButton>(ex, QStringLiteral("dxBarButton1"))->click();
    }
    TVars::setFolderChooser({});
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Die Liste der Buchungen wurde erfolgreich in die Datei \"") + ordner.path()
                                           + QStringLiteral("/DATEV_EXPORT.CSV\" exportiert."));
    QFile f(ordner.filePath(QStringLiteral("DATEV_EXPORT.CSV")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 4); // captions and three rows
}

TEST_F(DatevDialoge, EnterInTheClientEditorMovesToTheNextField)
{
    TDManEdDlg ed(db());
    ed.laden(DatevMandanten::neu());
    ed.show();
    ed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    auto* name = control<QLineEdit>(ed, QStringLiteral("NameEdit"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(ed, QStringLiteral("ZusatzEdit")));
    EXPECT_TRUE(ed.isVisible()); // nothing saved, nothing closed
}
