/*
 * Drives the selection dialog TBEListeDlg against a small test house and checks which accounts
 * land in the right, chosen list and which stay in the left one. The tests get an unshown dialog
 * from dialog(), may add a title or period, show it and then work its combo box and buttons. What
 * the user accepts ends up in AuswahlListe as keys of house and account. The last test hands that
 * list to TBankLiPrForm, catches the report on its way out and reads the finished PDF back as
 * text.
 */
#include "core/TVars.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "masterdata/Einheiten.h"
#include "masterdata/tests/HausFixture.h"
#include "reports/ui/TBEListeDlg.h"
#include "reports/ui/TBankLiPrForm.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace domv;
using namespace domv::test;

// House 7 with units 1 to 3: current tenants Maier, Schulz and Kern, a former
// tenant Alt of unit 1 and a unit account without name; owners Berg (current
// since 01.07.2013) and Acker (sold 30.06.2013) of unit 1.
class TBEListeDlgTest : public HausBasis {
protected:
    // The base SetUp has to run first, and the units must exist before the updates below, because
    // an update on a missing account changes nothing and raises no error.
    void SetUp() override
    {
        HausBasis::SetUp();
        Vars->AlleObjekte = 1;
        Vars->AktONR = 7;
        haus(7, 2, 1, QStringLiteral("Birkenweg"));
        for (int enr = 1; enr <= 3; ++enr)
            Einheiten::anlegen(db(), 7, enr);
        // Account numbers are 100000 for tenants or 200000 for owners, plus unit times 100, plus a
        // running number: 100300 is unit 3's tenant, 200101 the second owner account of unit 1.
        // The empty names of 200200 and 200300 are what AnAccountWithoutNameGetsNoRow relies on.
        const std::vector<std::pair<int, const char*>> namen = {{100100, "Maier Max"}, {100200, "Schulz Sara"}, {100300, "Kern Karl"},
                                                                {200100, "Berg Bert"}, {200200, ""}, {200300, ""}};
        for (const auto& [knr, name] : namen)
            db().execute(QStringLiteral("update KONTEN set KBEZ = :B where ONR = 7 and KNR = :K"),
                         {{QStringLiteral("B"), QString::fromUtf8(name)}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Maier' where ONR = 7 and KNR = 100100"));
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Schulz' where ONR = 7 and KNR = 100200"));
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Kern' where ONR = 7 and KNR = 100300"));
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (7, 100101, 'B.001.01', 'Alt Anton', 0, 0, 0)"));
        // "update or insert ... matching" works whether or not a row for this account exists
        // already.
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (7, 100101, 1, 'Alt') matching (ONR, KNR)"));
        // Berg starts on the day after Acker's end, so 2013 is split between two owners without
        // gap or overlap.
        db().execute(QStringLiteral("update EIGENTUEMER set EZBEGINN = '2013-07-01' where ONR = 7 and KNR = 200100"));
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (7, 200101, 'E.001.01', 'Acker Anna', 0, 0, 0)"));
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EZBEGINN, EZENDE) values (7, 200101, 1, '2005-01-01', '2013-06-30') matching (ONR, KNR)"));
        db().commitRetaining();
    }
    // House 7 is fixed for all tests. The dialog is returned unshown, so that Titel and the period
    // can still be set before show().
    std::unique_ptr<TBEListeDlg> dialog(int modus, bool eigentuemer = false)
    {
        auto d = std::make_unique<TBEListeDlg>(db());
        d->Modus = modus;
        d->Eigentuemer = eigentuemer;
        d->HausNr = 7;
        d->HausFest = true;
        return d;
    }
    static QStringList rechts(TBEListeDlg& d) { return d.listen()->rechts(); }
    static QStringList links(TBEListeDlg& d) { return d.listen()->links(); }
};

TEST_F(TBEListeDlgTest, CurrentTenantsAllStartOnTheRight)
{
    auto d = dialog(1);
    d->show();
    d->auswahl()->setCurrentIndex(d->auswahl()->findText(QStringLiteral("Aktuelle")));
    // Maier, Schulz and Kern make three. With the left list empty as well, the former tenant Alt
    // is in neither list.
    EXPECT_EQ(rechts(*d).size(), 3) << rechts(*d).join(u'|').toStdString();
    EXPECT_TRUE(links(*d).isEmpty());
    EXPECT_TRUE(rechts(*d).contains(QStringLiteral("H007 B.001.00 Maier Max")));
    // Without a Titel the dialog shows this caption; the next test sets one and gets it behind
    // "Seriendruck".
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Liste der Bankverbindungen"));
    d->grab().save(outputDir() + QStringLiteral("/TBEListeDlg.png"));
    d->OKBtnClick();
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    // The key is house number, underscore, account number: account 100100 of house 7 gives
    // "7_100100".
    EXPECT_TRUE(d->AuswahlListe.contains(QStringLiteral("7_100100")));
}

TEST_F(TBEListeDlgTest, OwnersOfAPeriodSplitByTheirOwnership)
{
    auto d = dialog(20, true);
    d->Titel = QStringLiteral("Einzel-Rücklagenabrechnung");
    // The year touches both ownerships, so Acker is still on offer at the left although "Aktuelle"
    // chooses Berg alone.
    d->PeriodeVon = QDate(2013, 1, 1);
    d->PeriodeBis = QDate(2013, 12, 31);
    d->show();
    EXPECT_EQ(d->auswahl()->currentText(), QStringLiteral("Aktuelle"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Seriendruck Einzel-Rücklagenabrechnung"));
    EXPECT_EQ(rechts(*d), QStringList({QStringLiteral("H007 E.001.00 Berg Bert")}));
    EXPECT_EQ(links(*d), QStringList({QStringLiteral("H007 E.001.01 Acker Anna")}));
}

TEST_F(TBEListeDlgTest, AgreedPaymentsShowTheRightListAlone)
{
    auto d = dialog(3);
    d->show();
    d->auswahl()->setCurrentIndex(d->auswahl()->findText(QStringLiteral("Frühere")));
    EXPECT_EQ(rechts(*d), QStringList({QStringLiteral("H007 B.001.01 Alt Anton")}));
    EXPECT_TRUE(d->listen()->linkeListe()->isHidden());
    EXPECT_FALSE(d->listen()->rechteListe()->isHidden());
}

TEST_F(TBEListeDlgTest, DunningLevelComputedOncePerScopeAndEmptyListKeepsTheDialog)
{
    auto d = dialog(2);
    d->show();
    const int stufe2 = d->auswahl()->findText(QStringLiteral("Mahnstufe 2"));
    d->auswahl()->setCurrentIndex(stufe2);
    // Leaving level 2 and coming back selects it twice. Mahnlaeufe staying at 1 shows that the
    // second selection reuses the first result.
    d->auswahl()->setCurrentIndex(0);
    d->auswahl()->setCurrentIndex(stufe2);
    EXPECT_EQ(d->Mahnlaeufe, 1);
    EXPECT_TRUE(rechts(*d).isEmpty());
    d->OKBtnClick();
    EXPECT_TRUE(gesagt(QStringLiteral("Die Druckliste ist leer. Ausdruck nicht möglich.")));
    EXPECT_TRUE(d->isVisible());
    // A choice of the house scope computes anew.
    d->alleHaeuser()->setChecked(true);
    d->auswahl()->setCurrentIndex(d->auswahl()->findText(QStringLiteral("Mahnstufe 2")));
    EXPECT_EQ(d->Mahnlaeufe, 2);
}

TEST_F(TBEListeDlgTest, AnAccountWithoutNameGetsNoRow)
{
    auto d = dialog(11, true);
    d->show();
    // Both lists are searched, since the nameless account 200200 may be neither chosen nor on
    // offer.
    for (const QString& z : rechts(*d) + links(*d))
        EXPECT_FALSE(z.startsWith(QStringLiteral("H007 E.002.00"))) << z.toStdString();
}

// As a user would: the meter-reading list, two tenants moved over with ">", "&Drucken".
TEST_F(TBEListeDlgTest, MeterReadingListPrintsExactlyTheTwoTenantsMovedOver)
{
    auto d = dialog(5);
    d->Titel = QStringLiteral("Liste der Zählerstände");
    d->show();
    // Moving everything to the left first makes the right list hold just what the test moves back.
    control<QPushButton>(*d, "ExAllBtn")->click();
    QListWidget* links = d->listen()->linkeListe();
    // setSelected() is called with true or false for each row, so a row that was selected
    // beforehand is cleared and does not travel along with IncludeBtn.
    for (int i = 0; i < links->count(); ++i)
        links->item(i)->setSelected(links->item(i)->text().contains(QStringLiteral("Maier")) || links->item(i)->text().contains(QStringLiteral("Kern")));
    control<QPushButton>(*d, "IncludeBtn")->click();
    d->grab().save(outputDir() + QStringLiteral("/TBEListeDlg_Zaehler.png"));
    control<QPushButton>(*d, "OKBtn")->click();
    ASSERT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_EQ(d->AuswahlListe.size(), 2);

    TBankLiPrForm druck(db());
    druck.Modus = 5;
    druck.HausNr = 7;
    druck.AuswahlListe = d->AuswahlListe;
    report::ReportBinder binder;
    QString typ;
    // The callback keeps report type and data in the locals above, which outlive the call, and
    // returns 0 in place of running the report.
    druck.berichtAusfuehren = [&](const QString& t, const report::ReportBinder& b) {
        typ = t;
        binder = b;
        return 0;
    };
    druck.ListeDrucken();
    ASSERT_EQ(typ, QStringLiteral("TBZaehler"));
    QByteArray layout;
    // No matching type would leave the layout empty.
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            layout = s.text;
    const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, {});
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + QStringLiteral("/TBEListeDlg_Zaehlerstaende.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    // "-" as target sends the text to standard output, and "-layout" keeps the columns. The
    // program pdftotext must be installed for this test.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Maier"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kern"))) << text.toStdString();
    // Schulz stayed in the left list and Alt is a former tenant. The search is case-sensitive but
    // also matches inside words, so a layout text containing "Alt" would fail here too.
    EXPECT_FALSE(text.contains(QStringLiteral("Schulz"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Alt"))) << text.toStdString();
}
