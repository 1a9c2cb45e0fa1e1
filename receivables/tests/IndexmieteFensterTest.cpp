// The index-rent windows: the contract dialog of a unit and the adjustment list.
#include "core/testing/Druckmerker.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportDocument.h"
#include "receivables/tests/IndexmieteFixture.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TIndexMietDatenDlg.h"
#include "receivables/ui/TIndexMieteListForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

class IndexmieteFensterTest : public IndexmieteTest {
protected:
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QLatin1String(name))->click(); }
};

TEST_F(IndexmieteFensterTest, ContractDialogOpensWithThePresetsAndChecksBeforeClosing)
{
    datei(TU2_DM::kIndexBasis, "1995;0;0;0;0;0;0;0;0;80,0\n2005;0;0;0;0;0;0;0;0;100,0\n1991;0;0;0;0;0;0;0;0;0,4\n");
    datei(TU2_DM::kIndexAlt, {});
    datei(TU2_DM::kIndexVPI, "2013;01;104,4\n");
    int j = 0, m = 0;
    ASSERT_TRUE(u2->LoadIndexTables(j, m, ordner.path()));

    // Every index column empty, the contract began on 15.03.2008.
    QVariantMap f{{QStringLiteral("ONR"), 2}, {QStringLiteral("KNR"), 100100}, {QStringLiteral("VBEGINN"), QDate(2008, 3, 15)}};
    TIndexMietDatenDlg dlg(f, u2->Index_Basis_dxMemData);
    dlg.FormShow();
    EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("cxComboBoxIndex"))->currentIndex(), 0);
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("cxRadioButtonProz"))->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("cxRadioButtonProzent"))->isChecked());
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->text(), QStringLiteral("10,00"));
    EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("cxComboBoxIndexAltMonat"))->currentText(), QStringLiteral("März"));
    EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("cxComboBoxIndexAltJahr"))->currentText(), QStringLiteral("2008"));
    EXPECT_FALSE(control<QComboBox>(dlg, QStringLiteral("cxComboBoxErreichenUeberschreiten"))->isEnabled());
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("cxLabelZuletztAngepasst"))->text().startsWith(QStringLiteral("Noch keine Anpassung durchgeführt.")));
    // Base years of the consumer price index whose figure rounds to a whole number other than 0, sorted.
    auto* basis = control<QComboBox>(dlg, QStringLiteral("cxComboBoxBasisJahr"));
    ASSERT_EQ(basis->count(), 2);
    EXPECT_EQ(basis->itemText(0), QStringLiteral("1995"));
    EXPECT_EQ(basis->currentText(), QStringLiteral("2005"));

    control<QRadioButton>(dlg, QStringLiteral("cxRadioButtonSchwelle"))->setChecked(true);
    control<QRadioButton>(dlg, QStringLiteral("cxRadioButtonPunkte"))->setChecked(true);
    dlg.show();
    bild(dlg, QStringLiteral("TIndexMietDatenDlg"));
    // A former index without base years: "Punkte" asks for one.
    control<QComboBox>(dlg, QStringLiteral("cxComboBoxIndex"))->setCurrentIndex(3);
    EXPECT_EQ(basis->count(), 0);
    EXPECT_FALSE(dlg.FormCloseQuery());
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Bitte ein Basisjahr auswählen."));
    control<QRadioButton>(dlg, QStringLiteral("cxRadioButtonProzent"))->setChecked(true);
    control<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->setText(QStringLiteral("0"));
    EXPECT_FALSE(dlg.FormCloseQuery());
    EXPECT_EQ(messages.texts().value(1), QStringLiteral("Bitte einen Wert größer Null eingeben."));
    // A refused close leaves the row as it was shown.
    EXPECT_EQ(f.value(QStringLiteral("IM_PROZ_SCHWELLE")).toString(), QStringLiteral("J"));
    EXPECT_EQ(f.value(QStringLiteral("IM_INDEX")).toInt(), 0);

    control<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->setText(QStringLiteral("5"));
    control<QComboBox>(dlg, QStringLiteral("cxComboBoxErreichenUeberschreiten"))->setCurrentIndex(1);
    EXPECT_TRUE(dlg.FormCloseQuery());
    EXPECT_EQ(f.value(QStringLiteral("IM_INDEX")).toInt(), 3);
    EXPECT_EQ(f.value(QStringLiteral("IM_PROZ_SCHWELLE")).toString(), QStringLiteral("N"));
    EXPECT_EQ(f.value(QStringLiteral("IM_PROZMETHODE")).toString(), QStringLiteral("J"));
    EXPECT_EQ(f.value(QStringLiteral("IM_ERREICHEN")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("IM_DIFF")).toDouble(), 5.0);
    EXPECT_EQ(f.value(QStringLiteral("IM_MONAT")).toInt(), 3);
    EXPECT_EQ(f.value(QStringLiteral("IM_JAHR")).toInt(), 2008);
    dlg.hide();
}

TEST_F(IndexmieteFensterTest, ContractDialogIsTheWindowOfTheUnitDialogsDetails)
{
    registerReceivables(nullptr);
    Vars->DatenPfad = ordner.path() + u'/';
    datei(TU2_DM::kIndexVPI, vpi2015());
    QVariantMap f{{QStringLiteral("IM_INDEX"), 0}, {QStringLiteral("IM_PROZ_SCHWELLE"), QStringLiteral("J")}, {QStringLiteral("IM_DIFF"), 3.0},
                  {QStringLiteral("IM_MONAT"), 1}, {QStringLiteral("IM_JAHR"), 2021}, {QStringLiteral("IM_ERHPROZ"), 4.9}};
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TIndexMietDatenDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("cxLabelZuletztAngepasst"))->text(), QStringLiteral("Im Januar 2021 um 4,9%"));
        gezeigt = true;
        dlg->close(); // the close box goes through the checks as well
    });
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TIndexMietDatenDlg"), f, QStringLiteral("Daten zum Indexmietvertrag")));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(f.value(QStringLiteral("IM_JAHR")).toInt(), 2021);
    // The tables were loaded for it, and the program's fixed files put beside the database.
    EXPECT_EQ(u2->Index_VPI_dxMemData.recordCount(), 204);
    EXPECT_TRUE(QFile::exists(pfad(TU2_DM::kIndexBasis)));
}

TEST_F(IndexmieteFensterTest, CommandEvaluatesMarksAdjustsAndCompletesOnClosing)
{
    registerReceivables(nullptr);
    Vars->DatenPfad = ordner.path() + u'/';
    Vars->AktVerwNr = 1;
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=1 where ONR=2"));
    db().commitRetaining();
    datei(TU2_DM::kIndexVPI, vpi2015());
    bool durch = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TIndexMieteListForm*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(control<QComboBox>(*w, QStringLiteral("cxComboBoxMonat"))->currentText(), QStringLiteral("Dezember"));
        EXPECT_EQ(control<QComboBox>(*w, QStringLiteral("cxComboBoxJahr"))->currentText(), QStringLiteral("2022"));
        EXPECT_EQ(control<QLabel>(*w, QStringLiteral("StatusBar"))->text(), QStringLiteral("Letzter bekannter VPI: Dezember 2022"));
        auto* grid = control<QTableWidget>(*w, QStringLiteral("cxGridBewIndexList"));
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Maier Anna"));
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("13,5")); // 120.6 / 106.3
        EXPECT_EQ(control<QLabel>(*w, QStringLiteral("AnzahlLabel"))->text(), QStringLiteral("1"));
        EXPECT_TRUE(control<QPlainTextEdit>(*w, QStringLiteral("cxDBMemoInfo"))->toPlainText().contains(QStringLiteral("Index neu (VPI 12/2022):     120,6")));

        klick(*w, "SpeedButton1");
        EXPECT_EQ(control<QLabel>(*w, QStringLiteral("AnzahlLabel"))->text(), QStringLiteral("0"));
        klick(*w, "BitBtnRundschreiben");
        EXPECT_EQ(messages.texts().value(0), Indexmietanpassung::kMsgKeineMarkiert);
        klick(*w, "cxButtonMarkiereAnpassung");
        EXPECT_EQ(control<QLabel>(*w, QStringLiteral("AnzahlLabel"))->text(), QStringLiteral("1"));
        messages.messages.clear();
        messages.answers = {mrYes};
        // the circular letter: the correspondence's command with the house, the adjusted account, tenants and the index month
        CommandCall brief;
        CommandRegistry::instance().add(QStringLiteral("ErhoehungRundschreiben"), [&](CommandCall& c) { brief = c; });
        klick(*w, "BitBtnRundschreiben");
        CommandRegistry::instance().remove(QStringLiteral("ErhoehungRundschreiben"));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Möchten Sie 1 Miete(n) aufgrund des Indexstands Dezember 2022 anpassen und ein "
                                                               "Indexmietanpassung-Rundschreiben an die Mieter erstellen?")});
        EXPECT_EQ(brief.onr, 2);
        EXPECT_EQ(brief.knr, 100100);
        EXPECT_EQ(brief.modus, 0);
        EXPECT_EQ(brief.titel, QStringLiteral("Dezember 2022"));
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select Z1 from BEWOHNER where ONR=2 and KNR=100100")).toDouble(), 567.5);
        EXPECT_EQ(value(QStringLiteral("select DRUCKWAS from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 1);
        bild(*w, QStringLiteral("TIndexMieteListForm"));

        QString typ;
        report::ReportBinder binder;
        w->berichtDrucken = test::druckMerken(typ, binder);
        klick(*w, "PrintBtn");
        EXPECT_EQ(typ, QStringLiteral("TIndexErhListe"));
        const report::ReportDocument doc = report::prepareReport(layout(typ), binder, {}, {});
        const QString pdf = outputDir() + QStringLiteral("/indexmieten.pdf");
        EXPECT_TRUE(doc.writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& erwartet : {QStringLiteral("Indexmiete Anpassung"), QStringLiteral("Indexstand: Dezember 2022"), QStringLiteral("Maier Anna"),
                                        QStringLiteral("13,5")})
            EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
        durch = true;
        w->accept();
    });
    CommandRegistry::instance().run(QStringLiteral("dxBarButtonIndexMietErhoehungClick"), QStringLiteral("Anpassungen (Indexmieten)"));
    EXPECT_TRUE(durch);
    // Closing completed the adjustment: the new reference month and the step from the adjustment date.
    EXPECT_EQ(value(QStringLiteral("select IM_MONAT from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 12);
    EXPECT_EQ(value(QStringLiteral("select IM_JAHR from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 2022);
    EXPECT_EQ(value(QStringLiteral("select DRUCKWAS from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR=2 and KNR=100100 and BETRAG2=567.5 and DATUM2='2023-03-01'")).toInt(), 1);
}

TEST_F(IndexmieteFensterTest, DownloadButtonUpdatesTheIndexOrKeepsTheOldFile)
{
    Vars->AktVerwNr = 1;
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=1 where ONR=2"));
    db().commitRetaining();
    // The file of the folder ends with June 2022.
    const QByteArray alt = vpi2015().left(vpi2015().indexOf("2022;07"));
    dateienMitVPI(alt);
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    ASSERT_EQ(monat, 6);
    VPIServer server;
    TIndexMieteListForm w(*dm, *u2);
    w.Ordner = ordner.path();
    w.DownloadUrl = server.url();
    w.LastYear = jahr;
    w.LastMonth = monat;
    bool durch = false;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(control<QLabel>(w, QStringLiteral("StatusBar"))->text(), QStringLiteral("Letzter bekannter VPI: Juni 2022"));
        server.body = "<html>Seite nicht gefunden</html>";
        klick(w, "dxBarLargeButtonVPIWEB");
        EXPECT_TRUE(messages.texts().value(0).startsWith(QStringLiteral("VPI-Daten konnten nicht aktualisiert werden. Folgender Fehler ist aufgetreten:\r\r")));
        QFile f(pfad(TU2_DM::kIndexVPI));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), alt);
        f.close();

        messages.messages.clear();
        server.body = vpi2015();
        klick(w, "dxBarLargeButtonVPIWEB");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("VPI erfolgreich aktualisiert.")});
        EXPECT_EQ(control<QLabel>(w, QStringLiteral("StatusBar"))->text(), QStringLiteral("Letzter bekannter VPI: Dezember 2022"));
        EXPECT_EQ(control<QComboBox>(w, QStringLiteral("cxComboBoxMonat"))->currentText(), QStringLiteral("Dezember"));
        EXPECT_EQ(u2->Index_VPI_dxMemData.recordCount(), 204);
        // Re-evaluated for the new month.
        EXPECT_EQ(control<QTableWidget>(w, QStringLiteral("cxGridBewIndexList"))->item(0, 4)->text(), QStringLiteral("13,5"));
        durch = true;
        w.accept();
    });
    w.exec();
    EXPECT_TRUE(durch);
}

TEST_F(IndexmieteFensterTest, CommandWithoutIndexRentsOrFilesSaysWhy)
{
    registerReceivables(nullptr);
    Vars->DatenPfad = ordner.path() + u'/';
    Vars->AktVerwNr = 1;
    db().execute(QStringLiteral("update BEWOHNER set IM_ISINDEXMIETE='N'"));
    db().commitRetaining();
    CommandRegistry::instance().run(QStringLiteral("dxBarButtonIndexMietErhoehungClick"), QStringLiteral("Anpassungen (Indexmieten)"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                    "In den Bewohner Stammdaten wurden noch keine Indexmietverträge vereinbart. Keine Anpassungen möglich.")});

    // Figures that do not load (a base-year line that is no number beside one
    // that is) and neither the maker nor the statistics office reached: the
    // download is tried and its failure reported.
    datei(TU2_DM::kIndexBasis, "2015;100,0\nabc\n");
    messages.messages.clear();
    db().execute(QStringLiteral("update BEWOHNER set IM_ISINDEXMIETE='J'"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=1 where ONR=2"));
    db().commitRetaining();
    CommandRegistry::instance().run(QStringLiteral("dxBarButtonIndexMietErhoehungClick"), QStringLiteral("Anpassungen (Indexmieten)"));
    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Anpassungen für Indexmieten können nicht berechnet werden")));
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("VPI-Daten konnten nicht aktualisiert werden. Folgender Fehler ist aufgetreten:\r\r")));
}

}
}
