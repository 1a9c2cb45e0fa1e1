// The sub-page "Überweisungen/Lastschriften (DTAUS)" of the special-property window, as a user works it.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportTexts.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace domv::test {

class TSEVDlgUebLastTest : public SEVTest {
protected:
    int sevknr = 0;
    bool altSEPA = false;
    void SetUp() override
    {
        SEVTest::SetUp();
        altSEPA = SEPAFormat;
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 2);
        db().execute(QStringLiteral("update OBJEKTE set SEPA_CI='DE98ZZZ09999999999' where ONR=1"));
        einheit(1, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        db().execute(QStringLiteral("update EIGADR set EKONTO='4711', EBLZ='50010517', EBANK='ING', EIBAN='DE44500105175407324931', "
                                    "EBIC='INGDDEFFXXX' where EIGNR=7"));
        bank(7, 1, 1100, 0, QStringLiteral("SEV1"));
        bank(9, 1, 1300, 0, QStringLiteral("SEV2"));
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG='Sparkasse Nord', BLZ='37050198', INHABER='Verwaltung Bär', "
                                    "IBAN='DE89370400440532013000', BIC='COBADEFFXXX', "
                                    "KONTO=case NR when 7 then '700100' else '900300' end"));
        sevknr = vertrag(1, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set VERWNR=1, HGBANKNR=7"));
        db().execute(QStringLiteral("update VERWALTER set KONTO='111', BLZ='30020010', BANK='DB', IBAN='DE12500105170648489890', "
                                    "BIC='DEUTDEFFXXX' where NR=1"));
        db().commitRetaining();
    }
    void TearDown() override
    {
        SEPAFormat = altSEPA;
        TVars::setFolderChooser(nullptr);
        WindowRegistry::instance().remove(QStringLiteral("TSEVKAuszugDlg"));
        SEVTest::TearDown();
    }
    int item(int knr, double betrag, int bank, int onr = 1, int sevk = -1)
    {
        const int bnr = posten(onr, sevk < 0 ? sevknr : sevk, knr, betrag);
        db().execute(QStringLiteral("update SEVMIETEN set SEVBANKNR=:B where BNR=:N"), {{QStringLiteral("B"), bank}, {QStringLiteral("N"), bnr}});
        db().commitRetaining();
        return bnr;
    }
    // The window on its sub-page of transfers and direct debits.
    std::unique_ptr<TSEVDlg> oeffnen()
    {
        auto dlg = std::make_unique<TSEVDlg>(db());
        EXPECT_TRUE(dlg->vorbereiten());
        dlg->show();
        control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
        control<QTabWidget>(*dlg, QStringLiteral("AutomatikPageControl"))->setCurrentIndex(1);
        return dlg;
    }
    static QTabWidget* tabs(TSEVDlg& d) { return control<QTabWidget>(d, QStringLiteral("PageControlUebLast")); }
};

TEST_F(TSEVDlgUebLastTest, WithoutOpenItemsThePageSaysSo)
{
    auto dlg = oeffnen();
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("LabelAuswahl"))->text(), QStringLiteral("Monatliche Verarbeitung - Überweisungen/Lastschriften"));
    auto* bank = control<QComboBox>(*dlg, QStringLiteral("BankUebLastCBox"));
    ASSERT_EQ(bank->count(), 1);
    EXPECT_EQ(bank->itemText(0), QStringLiteral(
        "< Es müssen keine Lastschriften/Überweisungen erstellt werden. Automatische Sollstellung durchführen. >"));
    EXPECT_EQ(tabs(*dlg)->tabText(0), QStringLiteral("Überweisungen (0)"));
    EXPECT_EQ(tabs(*dlg)->tabText(1), QStringLiteral("Lastschriften (0)"));
    control<QPushButton>(*dlg, QStringLiteral("UebLSErzeugenBitBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
}

TEST_F(TSEVDlgUebLastTest, ANewUserMakesASEPAFileOfOneAccount)
{
    SEPAFormat = true;
    item(50, 59.5, 7);
    item(51, 250.0, 9);
    item(64, 100.0, 7);
    QTemporaryDir ziel;
    auto dlg = oeffnen();
    // A folder that cannot be written is refused and nothing is stored.
    TVars::setFolderChooser([&](const QString& titel, const QString&) {
        EXPECT_EQ(titel, QStringLiteral("Verzeichnis auswählen"));
        return ziel.path() + QStringLiteral("/gibtsnicht");
    });
    control<QLineEdit>(*dlg, QStringLiteral("OrtEdit"))->setText(QStringLiteral("Köln"));
    control<QPushButton>(*dlg, QStringLiteral("DTAZielSpeedButton"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Sie haben keine Schreibrechte für den Datenordner:")));
    EXPECT_TRUE(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("DTA"), QStringLiteral("SEVPfad")).isEmpty());
    TVars::setFolderChooser([&](const QString&, const QString&) { return ziel.path(); });
    control<QPushButton>(*dlg, QStringLiteral("DTAZielSpeedButton"))->click();
    IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readString(QStringLiteral("DTA"), QStringLiteral("SEVPfad")), ziel.path() + u'/');
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("LASTSCHORT")), QStringLiteral("Köln"));

    // BLZ mode: one entry for both accounts.
    auto* bank = control<QComboBox>(*dlg, QStringLiteral("BankUebLastCBox"));
    EXPECT_EQ(bank->itemText(0), QStringLiteral("Sparkasse Nord (37050198)"));
    EXPECT_EQ(tabs(*dlg)->tabText(0), QStringLiteral("Überweisungen (2)"));
    EXPECT_EQ(tabs(*dlg)->tabText(1), QStringLiteral("Lastschriften (1)"));
    // Per account: the first account's transfer.
    control<QComboBox>(*dlg, QStringLiteral("UebLastArtCBox"))->setCurrentIndex(1);
    ASSERT_EQ(bank->count(), 2);
    EXPECT_TRUE(bank->itemText(0).startsWith(QStringLiteral("SEV1 - Sparkasse Nord, Konto 700100")));
    EXPECT_EQ(tabs(*dlg)->tabText(0), QStringLiteral("Überweisungen (1)"));
    EXPECT_EQ(control<QComboBox>(*dlg, QStringLiteral("UebLastArtDTAPapierCBox"))->itemText(0), QStringLiteral("SEPA Datei (pain.001.001.09 / pain.008.001.08)"));
    bild(*dlg, QStringLiteral("TSEVDlg_Ueberweisungen"));
    control<QPushButton>(*dlg, QStringLiteral("UebLSErzeugenBitBtn"))->click();
    const QStringList dateien = QDir(ziel.path()).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dateien[0].startsWith(QStringLiteral("SEPA_UEBERWEISUNG_")));
    EXPECT_EQ(tabs(*dlg)->tabText(0), QStringLiteral("Überweisungen (0)")) << "the list is empty after the run";

    tabs(*dlg)->setCurrentIndex(1);
    EXPECT_EQ(control<QPushButton>(*dlg, QStringLiteral("UebLSErzeugenBitBtn"))->text(), QStringLiteral("&Lastschriften erstellen"));
    QStringList gedruckt;
    dlg->berichtDrucken = [&](const QString& typ, const report::ReportBinder&) {
        gedruckt << typ << report::Berichtstexte.BerichtTitel;
    };
    control<QPushButton>(*dlg, QStringLiteral("BitBtnUebLastListe"))->click();
    EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("SEVLastListe"), QStringLiteral("Anzeigen pro Konto: ") + bank->currentText()}));
    EXPECT_FALSE(control<QComboBox>(*dlg, QStringLiteral("KontoUebCBox"))->isVisible());
    bild(*dlg, QStringLiteral("TSEVDlg_Lastschriften"));
}

TEST_F(TSEVDlgUebLastTest, DroppingAndTheStatementOfARowWithoutContract)
{
    const int a = item(51, 100.0, 7);
    const int b = item(51, 200.0, 7);
    auto dlg = oeffnen();
    Dataset& ueb = dlg->daten().SEVUebIBDataSet;
    ueb.locate(QStringLiteral("BNR"), b);
    messages.answers = {mrYes};
    control<QPushButton>(*dlg, QStringLiteral("UebLastDelBitBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Markierte Überweisung wirklich löschen?")));
    EXPECT_EQ(value(QStringLiteral("select STATUS from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), b}}).toInt(), 2);
    EXPECT_EQ(ueb.recordCount(), 1);
    EXPECT_EQ(ueb.value(QStringLiteral("BNR")).toInt(), a);

    // A row of contract 0 asks for the contract first; "A&bbruch" shows nothing.
    db().execute(QStringLiteral("update SEVMIETEN set SEVKNR=null where BNR=:B"), {{QStringLiteral("B"), a}});
    db().commitRetaining();
    ueb.refresh();
    int gefragt = 0, gezeigt = 0;
    dlg->auswahlZeigen = [&](QDialog&) {
        ++gefragt;
        EXPECT_EQ(dlg->auswahl().AuswONR, 1);
        return int(QDialog::Rejected);
    };
    WindowRegistry::instance().add(QStringLiteral("TSEVKAuszugDlg"), [&](QVariantMap&) {
        ++gezeigt;
        return true;
    });
    control<QPushButton>(*dlg, QStringLiteral("BitBtnKontoAuszugSUL"))->click();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(gezeigt, 0);
}


TEST_F(TSEVDlgUebLastTest, HouseMoneyAloneGoesIntoItsOwnDTAUSFile)
{
    SEPAFormat = false;
    const int hg = item(51, 250.0, 7);
    const int fee = item(50, 59.5, 7);
    QTemporaryDir ziel;
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("DTA"), QStringLiteral("SEVPfad"), ziel.path());
    auto dlg = oeffnen();
    dlg->listeFragen = [](bool) { return false; };
    control<QComboBox>(*dlg, QStringLiteral("KontoUebCBox"))->setCurrentIndex(1);
    EXPECT_EQ(tabs(*dlg)->tabText(0), QStringLiteral("Überweisungen (1)"));
    messages.answers = {mrNo};
    control<QPushButton>(*dlg, QStringLiteral("UebLSErzeugenBitBtn"))->click();
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("DTAUS1_UEBERW_HAUSGELD_") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))});
    EXPECT_EQ(value(QStringLiteral("select STATUS from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), hg}}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select STATUS from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), fee}}).toInt(), 0);
}

}
