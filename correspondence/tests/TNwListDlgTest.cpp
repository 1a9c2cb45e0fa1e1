// The evidence list and its editor as a user works with them: opened from a unit's
// master data, a new published PDF in "Briefpost", the previews of a PDF and a
// DOCX, the automatic preview switched off, a removed file and the zoom.
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TNWDlg.h"
#include "correspondence/ui/TNwListDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace domv::test {
namespace {

void bild(QWidget& w, const char* name)
{
    w.grab().save(QDir(outputDir()).filePath(QStringLiteral("correspondence_%1.png").arg(QLatin1String(name))));
}

// The record editor saved into the folder "Briefpost", or closed when it refuses.
void inBriefpostAblegen(QDialog& editor)
{
    auto* ordner = control<QComboBox>(editor, QStringLiteral("OrdnerCBox"));
    ordner->setCurrentIndex(ordner->findText(QStringLiteral("Briefpost")));
    control<QPushButton>(editor, QStringLiteral("OKBtn"))->click();
    if (editor.isVisible())
        editor.reject();
}

// Works the record editor once it opens modally and notes that it did.
template <class Bedienung>
void imEditor(bool& gelaufen, Bedienung bedienen)
{
    QTimer::singleShot(0, [&gelaufen, bedienen] {
        auto* editor = qobject_cast<TNWDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        gelaufen = true;
        bedienen(*editor);
    });
}

class Nachweisfenster : public Serienbrief {
protected:
    QTemporaryDir ablage;
    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 2);
        einheit(1, 1);
        db().commitRetaining();
        NachweisPfad = ablage.path() + u'/';
        Vars->BasisPfad = ablage.path() + u'/';
        Vars->AlleObjekte = true;
        Vars->AktONR = 1;
        registerCorrespondence(nullptr);
    }
    void TearDown() override
    {
        report::correspondenceHooks() = report::CorrespondenceHooks();
        NachweisPfad.clear();
        Serienbrief::TearDown();
    }
    QString pdf(const QString& name)
    {
        const QString pfad = QDir(ablage.path()).filePath(name);
        QPdfWriter w(pfad);
        QPainter p(&w);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        p.drawText(QRect(0, 0, w.width(), 2000), Qt::AlignLeft, QStringLiteral("Grundsteuerbescheid 2013"));
        return pfad;
    }
};

TEST_F(Nachweisfenster, FromAUnitANewPublishedPdfAndThePreviews)
{
    // A stored tree position beyond the tree and a zoom beyond its range.
    {
        IniFile ini(TVarsRoutines::DomvIniFileName());
        ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("DOKUMENT_TREE_IDX"), 999);
        ini.writeInteger(QStringLiteral("NWLISTDLG"), QStringLiteral("TXZOOM"), 600);
    }
    const QString bescheid = pdf(QStringLiteral("Bescheid.pdf"));
    const QString docx = QDir(ablage.path()).filePath(QStringLiteral("Brief.docx"));
    ASSERT_TRUE(QFile::copy(QDir(testdataDir()).filePath(QStringLiteral("textverarbeitung/brief_soffice.docx")), docx));

    bool gelaufen = false;
    QTimer::singleShot(0, [&] {
        auto* liste = qobject_cast<TNwListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(liste, nullptr);
        gelaufen = true;
        EXPECT_EQ(liste->ordnerNr(), 0) << "beyond the tree: <alle>";
        EXPECT_EQ(liste->zoom(), 100);
        // "&Neu" on "<alle>" is refused.
        control<QAction>(*liste, QStringLiteral("NeuBtn"))->trigger();
        EXPECT_TRUE(messages->contains(QStringLiteral("Bitte zuerst den Ordner auswählen, in dem der neue Nachweis angelegt werden soll (nicht <alle>).")));
        liste->ordnerWaehlen(10001);
        EXPECT_EQ(control<QLabel>(*liste, QStringLiteral("OrdnerLabel"))->text(), "Ordner Briefpost");

        // The editor: a PDF chosen, published for the owners in "Bescheide", saved.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<TNWDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            editor->dateiWaehlen = [&](const QString&) { return bescheid; };
            control<QPushButton>(*editor, QStringLiteral("NeuAuswaehlenBtn"))->click();
            control<QLineEdit>(*editor, QStringLiteral("BetreffEdit"))->setText(QStringLiteral("Grundsteuerbescheid"));
            control<QCheckBox>(*editor, QStringLiteral("InternetCheck"))->click();
            auto* kategorien = control<QListWidget>(*editor, QStringLiteral("KategorieList"));
            const auto treffer = kategorien->findItems(QStringLiteral("Bescheide"), Qt::MatchExactly);
            ASSERT_EQ(treffer.size(), 1);
            kategorien->setCurrentItem(treffer.first());
            EXPECT_EQ(control<QLineEdit>(*editor, QStringLiteral("PortalnameEdit"))->text(), "Bescheid.pdf");
            bild(*editor, "nachweis_editor");
            control<QPushButton>(*editor, QStringLiteral("OKBtn"))->click();
            if (editor->isVisible())
                editor->reject();
        });
        control<QAction>(*liste, QStringLiteral("NeuBtn"))->trigger();
        EXPECT_EQ(zeilenAlsText(db(), "select PORTALSTATUS, SYNC, BEWEIG, PORTALKATEGORIE, PORTALDOKUMENT, OBJEKT, KNR, "
                                      "ARCHIV_TREE_NR, BEWEIG_ID from NACHWEIS"),
                  std::vector<std::string>{"1 | 1 | 2 | Bescheide | Bescheid.pdf | 1 | 200100 | 10001 | "
                                           + zeilenAlsText(db(), "select ID from EIGENTUEMER where ONR=1 and KNR=200100").front()});
        // The list stands on the new record and previews its PDF.
        EXPECT_EQ(liste->vorschauSeite(), 0);
        auto* browser = liste->findChild<QStackedWidget*>(QStringLiteral("TxTv"));
        EXPECT_EQ(browser->currentWidget()->objectName(), "PdfAnsicht");
        EXPECT_EQ(liste->dokumentText(), "[Nachweispfad]\\Bescheid.pdf"); // as it is written, never lower-cased
        // The PDF view renders its pages on the event loop.
        QElapsedTimer warten;
        warten.start();
        while (warten.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        bild(*liste, "nachweisliste_pdf");

        // The automatic preview off: the empty page and nothing after "Dokument: ";
        // "Vorschau" still shows the PDF.
        control<QCheckBox>(*liste, QStringLiteral("AutoVorschauCheck"))->setChecked(false);
        liste->UpdateVorschau();
        EXPECT_EQ(control<QLabel>(*liste, QStringLiteral("DokumentLabel"))->text(), "Dokument: ");
        EXPECT_EQ(browser->currentWidget()->objectName(), "LeerSeite");
        control<QPushButton>(*liste, QStringLiteral("VorschauBtn"))->click();
        EXPECT_EQ(browser->currentWidget()->objectName(), "PdfAnsicht");
        control<QCheckBox>(*liste, QStringLiteral("AutoVorschauCheck"))->setChecked(true);

        // A DOCX goes to the control's page.
        sql(QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, OBJEKT, KNR, ARCHIV_TREE_NR, DOKUMENT) values "
                           "(9001, current_date, '08:00', 'Brief', 1, 200100, 10001, :D)"),
            {{"D", docx}});
        db().commitRetaining();
        liste->RefreshNachweise(9001);
        EXPECT_EQ(liste->vorschauSeite(), 1);
        EXPECT_EQ(liste->dokumentText(), "[Nachweispfad]\\Brief.docx");
        EXPECT_FALSE(control<QPushButton>(*liste, QStringLiteral("StartenBtn"))->isVisible());
        bild(*liste, "nachweisliste_docx");
        // "Gruppiert nach Datum": both records of today in one group.
        control<QAction>(*liste, QStringLiteral("GruppiertAction"))->trigger();
        auto* gruppiert = control<QTreeView>(*liste, QStringLiteral("NWGruppiert"));
        EXPECT_TRUE(gruppiert->isVisible());
        EXPECT_FALSE(control<QTableView>(*liste, QStringLiteral("NWGrid"))->isVisible());
        ASSERT_EQ(gruppiert->model()->rowCount(), 1);
        EXPECT_TRUE(gruppiert->model()->index(0, 0).data().toString().startsWith(QStringLiteral("Heute")))
            << gruppiert->model()->index(0, 0).data().toString().toStdString();
        EXPECT_EQ(gruppiert->model()->rowCount(gruppiert->model()->index(0, 0)), 2);
        control<QAction>(*liste, QStringLiteral("GruppiertAction"))->trigger();
        EXPECT_TRUE(control<QTableView>(*liste, QStringLiteral("NWGrid"))->isVisible());
        // Zoom steps stop at 10.
        for (int i = 0; i < 12; ++i)
            control<QToolButton>(*liste, QStringLiteral("VerkleinernBtn"))->click();
        EXPECT_EQ(liste->zoom(), 10);
        for (int i = 0; i < 60; ++i)
            control<QToolButton>(*liste, QStringLiteral("VergroessernBtn"))->click();
        EXPECT_EQ(liste->zoom(), 500);
        EXPECT_EQ(control<QToolButton>(*liste, QStringLiteral("ZoomBtn"))->text(), "500%");
        for (int i = 0; i < 49; ++i)
            control<QToolButton>(*liste, QStringLiteral("VerkleinernBtn"))->click();
        EXPECT_EQ(liste->zoom(), 10);

        // "&Drucken": the shipped layout with the list's rows and choices.
        auto pdfText = [](const QString& typ, const report::ReportBinder& binder, const QString& name) {
            QByteArray layout;
            for (const auto& l : report::ReportStore::shippedLayouts())
                if (l.entry.typ == typ)
                    layout = l.text;
            EXPECT_FALSE(layout.isEmpty()) << typ.toStdString();
            const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, {});
            const QString pdf = QDir(outputDir()).filePath(name);
            EXPECT_TRUE(doc.writePdf(pdf));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        QString gedruckt;
        liste->berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
            EXPECT_EQ(typ, "TNachwListDlg");
            gedruckt = pdfText(typ, b, QStringLiteral("correspondence_nachweisliste.pdf"));
        };
        control<QAction>(*liste, QStringLiteral("DruckenBtn"))->trigger();
        const int jahr = QDate::currentDate().year();
        EXPECT_TRUE(gedruckt.contains(QStringLiteral("Dokumenten- und Nachweisliste 01.01.%1 bis 31.12.%1").arg(jahr))) << gedruckt.toStdString();
        for (const char* text : {"Grundsteuerbescheid", "bescheid.pdf", "Brief.docx", "001 Lindenhof, Lindenweg 4", "E.001.00 Unbelegt",
                                 "Briefpost", "Anzahl Nachweise: 2"})
            EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(text), Qt::CaseInsensitive)) << text << "\n" << gedruckt.toStdString();
        // One day: the title names it once.
        control<QComboBox>(*liste, QStringLiteral("ZeitraumCBox"))->setCurrentIndex(9);
        control<QAction>(*liste, QStringLiteral("DruckenBtn"))->trigger();
        EXPECT_TRUE(gedruckt.contains(QStringLiteral("Dokumenten und Nachweisliste ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))))
            << gedruckt.toStdString();
        control<QComboBox>(*liste, QStringLiteral("ZeitraumCBox"))->setCurrentIndex(1);

        // A removed file: the empty page, "Starten" says so.
        QFile::remove(bescheid);
        QStringList geoeffnet;
        liste->dateiOeffnen = [&](const QString& p) {
            geoeffnet << p;
            return true;
        };
        liste->RefreshNachweise(1);
        EXPECT_EQ(browser->currentWidget()->objectName(), "LeerSeite");
        control<QPushButton>(*liste, QStringLiteral("StartenBtn"))->click();
        EXPECT_TRUE(messages->contains(QStringLiteral("Das Dokument wurde verschoben oder entfernt. Wählen Sie ein neues Dokument aus.")));
        EXPECT_TRUE(geoeffnet.isEmpty());

        // A record waiting for the portal's upload is not edited; deleting it leaves it
        // listed, marked for the upload program.
        sql("update NACHWEIS set IMWEB=1, SYNC=1 where NR=9001");
        db().commitRetaining();
        liste->RefreshNachweise(9001);
        control<QAction>(*liste, QStringLiteral("BearbeitenBtn"))->trigger();
        EXPECT_TRUE(messages->contains(QStringLiteral("Danach kann der Nachweis wieder bearbeitet werden.")));
        EXPECT_FALSE(qobject_cast<TNWDlg*>(QApplication::activeModalWidget()));
        messages->answers = {mrYes, mrYes};
        control<QToolButton>(*liste, QStringLiteral("LoeschenBtn"))->click();
        EXPECT_EQ(zeilenAlsText(db(), "select PORTALSTATUS, SYNC from NACHWEIS where NR=9001"), std::vector<std::string>{"4 | 1"});
        EXPECT_EQ(control<QTableView>(*liste, QStringLiteral("NWGrid"))->model()->rowCount(), 2);
        liste->reject();
    });
    // The unit dialog on its owners' page.
    QVariantMap f{{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 200100}, {QStringLiteral("EigNr"), -1}, {QStringLiteral("KontaktNr"), -1}};
    WindowRegistry::instance().open(QStringLiteral("TNwListDlg"), f, QStringLiteral("Dokumente und Nachweise"));
    EXPECT_TRUE(gelaufen);
    // Closing wrote the zoom and the tree position.
    const IniFile ini(TVarsRoutines::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(QStringLiteral("NWLISTDLG"), QStringLiteral("TXZOOM"), 0), 10);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("DOKUMENT_TREE_IDX"), 0), 2);
}


// The list panel keeps the width it was left with: two openings show the stored
// width, a width the user leaves is the next opening's, and the subject column
// stands beside the date.
TEST_F(Nachweisfenster, TheListKeepsTheWidthItWasLeftWith)
{
    sql("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, OBJEKT, ARCHIV_TREE_NR) values (5001, '2013-05-01', '10:00', "
        "'Mieterhöhung Lindenstraße', 1, 10001)");
    db().commitRetaining();
    IniFile(TVarsRoutines::DomvIniFileName()).writeInteger(QStringLiteral("NWLISTDLG"), QStringLiteral("PREV_SPLITTER"), 370);
    auto gespeichert = [] { return IniFile(TVarsRoutines::DomvIniFileName()).readInteger(QStringLiteral("NWLISTDLG"), QStringLiteral("PREV_SPLITTER"), 0); };
    // Opens the list, gives the width it shows and leaves it at `lassen` (0: as shown).
    auto oeffnen = [&](int lassen, const char* foto) {
        int gezeigt = -1;
        QTimer::singleShot(0, [&] {
            auto* liste = qobject_cast<TNwListDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(liste, nullptr);
            auto* splitter = control<QSplitter>(*liste, QStringLiteral("Splitter"));
            QList<int> b = splitter->sizes();
            gezeigt = b.value(1);
            auto* grid = control<QTableView>(*liste, QStringLiteral("NWGrid"));
            int betreff = -1;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c) && grid->model()->headerData(c, Qt::Horizontal).toString() == u"Betreff")
                    betreff = c;
            ASSERT_GE(betreff, 0);
            EXPECT_LT(grid->columnViewportPosition(betreff) + 40, grid->viewport()->width());
            bild(*liste, foto);
            if (lassen > 0) {
                b[2] += b[1] - lassen;
                b[1] = lassen;
                splitter->setSizes(b);
            }
            liste->reject();
        });
        QVariantMap f{{QStringLiteral("ONR"), 1}};
        WindowRegistry::instance().open(QStringLiteral("TNwListDlg"), f, QStringLiteral("Dokumente und Nachweise"));
        return gezeigt;
    };
    EXPECT_EQ(oeffnen(0, "nachweisliste_erste"), 370);
    EXPECT_EQ(gespeichert(), 370);
    EXPECT_EQ(oeffnen(330, "nachweisliste_zweite"), 370);
    EXPECT_EQ(gespeichert(), 330);
    EXPECT_EQ(oeffnen(0, "nachweisliste_dritte"), 330);
    EXPECT_EQ(gespeichert(), 330);
}

// The global search's evidence hit and the preview's export open the editor alone;
// it then asks for the folder.
TEST_F(Nachweisfenster, SearchHitAndPreviewExportOpenTheEditor)
{
    EXPECT_TRUE(CommandRegistry::instance().has(QStringLiteral("Nachweise1Click")));
    for (const char* name : {"TNwListDlg", "TNWDlg"})
        EXPECT_TRUE(WindowRegistry::instance().has(QString::fromLatin1(name))) << name;
    ASSERT_TRUE(report::correspondenceHooks().editEvidence);

    sql("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, OBJEKT, ARCHIV_TREE_NR) values (5000, '2013-05-01', '10:00', 'Gefunden', 1, 10002)");
    db().commitRetaining();
    // The search positions the shared dataset on the record, then opens "TNWDlg".
    dm2->NWTabelleSetzen(TDM_2::NWTabelle::Nachweis, QStringLiteral(" where NR=:INR"));
    dm2->NWIBDataSet.setParam(QStringLiteral("INR"), 5000);
    dm2->NWIBDataSet.open();
    bool gelaufen = false;
    imEditor(gelaufen, [&](TNWDlg& editor) {
        EXPECT_FALSE(control<QGroupBox>(editor, QStringLiteral("OrdnerGroup"))->isHidden());
        EXPECT_EQ(control<QComboBox>(editor, QStringLiteral("OrdnerCBox"))->currentText(), "EMail");
        EXPECT_EQ(control<QComboBox>(editor, QStringLiteral("HausCBox"))->currentIndex(), 1);
        control<QLineEdit>(editor, QStringLiteral("BetreffEdit"))->setText(QStringLiteral("Gefunden und geändert"));
        control<QPushButton>(editor, QStringLiteral("OKBtn"))->click();
        if (editor.isVisible())
            editor.reject();
    });
    QVariantMap f{{QStringLiteral("NR"), 5000}, {QStringLiteral("OBJEKT"), 1}, {QStringLiteral("KNR"), -1},
                  {QStringLiteral("LIEF"), -1}, {QStringLiteral("EIG"), -1}};
    WindowRegistry::instance().open(QStringLiteral("TNWDlg"), f, QStringLiteral("Stammdaten"));
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(zeilenAlsText(db(), "select BETREFF, ARCHIV_TREE_NR from NACHWEIS where NR=5000"),
              std::vector<std::string>{"Gefunden und geändert | 10002"});

    // The preview's export: a new record for the file; without a folder it is not saved.
    const QString datei = pdf(QStringLiteral("Export.pdf"));
    gelaufen = false;
    imEditor(gelaufen, [&](TNWDlg& editor) {
        EXPECT_EQ(control<QLabel>(editor, QStringLiteral("DokumentLabel"))->text(), "Export.pdf");
        EXPECT_EQ(control<QLineEdit>(editor, QStringLiteral("BetreffEdit"))->text(), "Export");
        control<QPushButton>(editor, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(messages->contains(QStringLiteral("Bitte einen Ordner auswählen.")));
        EXPECT_TRUE(editor.isVisible());
        inBriefpostAblegen(editor);
    });
    report::correspondenceHooks().editEvidence(datei, 1);
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(zeilenAlsText(db(), "select BETREFF, OBJEKT, ARCHIV_TREE_NR, DOKUMENT, ERLEDIGT from NACHWEIS where NR<>5000"),
              std::vector<std::string>{("Export | 1 | 10001 | " + datei + " | N").toStdString()});
}


// "Neuer Nachweis" of a device: the editor at once, the list never shown; it asks
// for the folder and links the device.
TEST_F(Nachweisfenster, DirectNewFromADeviceAsksForTheFolder)
{
    bool gelaufen = false;
    imEditor(gelaufen, [&](TNWDlg& editor) {
        EXPECT_FALSE(control<QGroupBox>(editor, QStringLiteral("OrdnerGroup"))->isHidden());
        EXPECT_EQ(control<QComboBox>(editor, QStringLiteral("HausCBox"))->currentIndex(), 1);
        EXPECT_EQ(control<QComboBox>(editor, QStringLiteral("EinheitCBox"))->currentData().toInt(), 200100);
        control<QLineEdit>(editor, QStringLiteral("BetreffEdit"))->setText(QStringLiteral("Wartung Pumpe"));
        auto* ordner = control<QComboBox>(editor, QStringLiteral("OrdnerCBox"));
        ordner->setCurrentIndex(ordner->findText(QStringLiteral("Wartungsverträge")));
        control<QPushButton>(editor, QStringLiteral("OKBtn"))->click();
        if (editor.isVisible())
            editor.reject();
    });
    QVariantMap f{{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 200100}, {QStringLiteral("EigNr"), -1},
                  {QStringLiteral("KontaktNr"), -1}, {QStringLiteral("GNR"), 7}, {QStringLiteral("Neu"), true}};
    WindowRegistry::instance().open(QStringLiteral("TNwListDlg"), f, QStringLiteral("Neuer Nachweis"));
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(zeilenAlsText(db(), "select BETREFF, GNR, OBJEKT, KNR, ARCHIV_TREE_NR, ERLEDIGT from NACHWEIS"),
              std::vector<std::string>{"Wartung Pumpe | 7 | 1 | 200100 | 20001 | N"});
}


// A rental-only house publishes for its residents; the audience is not offered.
TEST_F(Nachweisfenster, RentalOnlyHousePublishesForResidents)
{
    haus(3, 0);
    einheit(3, 1);
    db().commitRetaining();
    const QString datei = pdf(QStringLiteral("Hausordnung.pdf"));
    bool gelaufen = false;
    imEditor(gelaufen, [&](TNWDlg& editor) {
        control<QCheckBox>(editor, QStringLiteral("InternetCheck"))->click();
        EXPECT_TRUE(control<QRadioButton>(editor, QStringLiteral("BewohnerRadio"))->isChecked());
        EXPECT_TRUE(control<QRadioButton>(editor, QStringLiteral("BewohnerRadio"))->isHidden());
        EXPECT_TRUE(control<QRadioButton>(editor, QStringLiteral("EigentuemerRadio"))->isHidden());
        auto* kategorien = control<QListWidget>(editor, QStringLiteral("KategorieList"));
        EXPECT_EQ(kategorien->count(), 20);
        kategorien->setCurrentItem(kategorien->findItems(QStringLiteral("Hausordnung"), Qt::MatchExactly).value(0));
        inBriefpostAblegen(editor);
    });
    report::correspondenceHooks().editEvidence(datei, 3);
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(zeilenAlsText(db(), "select BEWEIG, PORTALKATEGORIE, PORTALDOKUMENT, PORTALSTATUS, OBJEKT from NACHWEIS"),
              std::vector<std::string>{"1 | Hausordnung | Hausordnung.pdf | 1 | 3"});
}

}
}
