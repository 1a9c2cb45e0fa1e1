/*
 * Runs the report windows against a temporary report database that holds the shipped layouts. A
 * layout travels as JSON from the store through the chooser to the designer or, together with a
 * binder that supplies the rows, through prepareReport to the preview or printer. Modal loops,
 * designer, name prompt and printer are replaced by callbacks in many tests, and messages are
 * recorded and answered by a recorder. Texts, environment, hooks and services are process-wide, so
 * the fixture or the test itself resets them. Windows that delete themselves are watched with a
 * QPointer, and their deferred deletion is delivered by hand.
 */
#include "core/AppStyles.h"
#include "core/FormGeometry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/report/PaymentOverview.h"
#include "core/report/Report.h"
#include "core/report/ReportChooser.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"
#include "core/tests/ReportFixtures.h"
#include "core/tests/SchemaFixture.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDNeuDlg.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "core/ui/TReportDesigner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QToolBar>
#include <QMouseEvent>
#include <QPointer>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFontMetricsF>
#include <QFont>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace domv;
using namespace domv::report;

namespace {

// Type of the reports in most tests; the shipped set has two layouts for it, 101 and 102.
const QString kTyp = QStringLiteral("TAuftragsListe");

// Gives each test its own database, INI file and directory, and starts it with default report
// texts and environment, so that no test depends on the order in which they run.
class ReportDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The upgrade has to come first, because installShipped() writes into the tables it
        // creates.
        schema::upgradeReportDatabase(rep.db());
        ReportStore(rep.db()).installShipped();
        Berichtstexte = ReportTexts();
        Berichtsumgebung = ReportEnvironment();
        // PDFs made for sending land in this directory, which is where the tests look for them; it
        // disappears with the fixture.
        Berichtsumgebung.NachweisPfad = dir.path();
    }
    void TearDown() override
    {
        // A test may have set hooks that capture its local variables by reference. They must not
        // outlive the test, so they go back to the defaults here.
        correspondenceHooks() = CorrespondenceHooks();
        Berichtsumgebung = ReportEnvironment();
        Berichtstexte = ReportTexts();
    }
    // Adds a user layout copied from 101 and returns its number. It uses a chooser of its own, so
    // a chooser or dialog that is already loaded has to load its list again to see the new row.
    int userLayout(const QString& name = QStringLiteral("Meine Liste"))
    {
        ReportChooser c(rep.db(), ini);
        c.LoadBerichte(kTyp);
        return c.createNew(101, name);
    }

    test::TempDatabase rep;
    // Must stay declared before ini, whose initialiser asks it for a path; members are initialised
    // in the order of declaration.
    QTemporaryDir dir;
    IniFile ini{dir.filePath(QStringLiteral("DOMV.INI"))};
    // The binder hands out the address of this member, so a test that needs other data assigns to
    // rows instead of passing a local container.
    ReportRows rows = test::transferOrders();
    // Is called when a report is prepared, so bound tells how many times a print or preview really
    // prepared one. A test that checks several calls sets bound back to 0 in between.
    ReportBinder binder = [this](Report& r) {
        ++bound;
        r.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    };
    int bound = 0;
};

} // namespace

TEST_F(ReportDbTest, ShippedLayoutsLoadOnceAndCopiesGetUserNumbers)
{
    ReportStore store(rep.db());
    EXPECT_EQ(store.installShipped(), 0) << "already loaded, not newer";
    const auto list = store.list(kTyp);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].nr, 101);
    EXPECT_EQ(list[1].name, QStringLiteral("Überweisungsliste (Stil 1)"));
    EXPECT_EQ(list[0].datum, QDate(2026, 12, 17));

    // A copy gets a number from the user range and no date, unlike the shipped layout 101, which
    // carries one.
    const int nr = store.createCopy(101, kTyp, QStringLiteral("Kopie"));
    EXPECT_GE(nr, ReportStore::kFirstUserNr);
    EXPECT_FALSE(store.entry(nr)->datum.isValid());
    // Both texts are parsed and written again before the comparison, so differences in formatting
    // do not count.
    EXPECT_EQ(ReportLayout::fromJson(store.layoutText(nr)).toJson(),
              ReportLayout::fromJson(store.layoutText(101)).toJson());

    // text outside WIN1252 survives the database
    ReportLayout l = ReportLayout::fromJson(store.layoutText(nr));
    l.element(QStringLiteral("Titel"))->text = QStringLiteral("Liste → Übersicht € ✓");
    store.saveLayout(nr, l.toJson());
    EXPECT_EQ(ReportLayout::fromJson(store.layoutText(nr)).element(QStringLiteral("Titel"))->text,
              QStringLiteral("Liste → Übersicht € ✓"));
}

// The program's report chooser is made when a window first asks for it, and once;
// the end deletes it; a chooser deleted before leaves the program's slot empty.
TEST_F(ReportDbTest, SharedChooserIsMadeOnFirstUse)
{
    SharedReportChooser slot;
    EXPECT_FALSE(slot);
    EXPECT_EQ(slot.get(), nullptr);
    int gemacht = 0;
    slot.setFactory([&] {
        ++gemacht;
        return new TQRDPrWasDlg(rep.db(), ini);
    });
    // The slot counts as filled as soon as it has a factory, although nothing has been made yet.
    // existing() looks without making, while get() and the arrow operator make the dialog on first
    // use.
    EXPECT_TRUE(bool(slot));
    EXPECT_EQ(gemacht, 0);
    EXPECT_EQ(slot.existing(), nullptr);
    slot->SetBerichtTyp(kTyp);
    QPointer<TQRDPrWasDlg> d = slot.existing();
    ASSERT_TRUE(d);
    EXPECT_EQ(slot.get(), d.data());
    EXPECT_EQ(gemacht, 1);
    // Deletes the dialog and drops the factory too: the next get() returns null and the counter
    // stays at 1 instead of making a second dialog.
    slot.release();
    EXPECT_TRUE(d.isNull());
    EXPECT_FALSE(slot);
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_EQ(gemacht, 1);

    // A dialog can also be assigned directly, without a factory. The slot notices when somebody
    // else deletes it and then reads as empty, so it holds no dangling pointer.
    QRDPrWasDlg = new TQRDPrWasDlg(rep.db(), ini);
    EXPECT_TRUE(bool(QRDPrWasDlg));
    delete QRDPrWasDlg.existing();
    EXPECT_FALSE(QRDPrWasDlg);
}

TEST_F(ReportDbTest, DefaultLayoutPerType)
{
    ReportChooser c(rep.db(), ini);
    // a stored default that was deleted opens on the first row
    ini.writeInteger(QStringLiteral("Berichtvorein"), kTyp, 4711);
    // No row has the number 4711, so the selection falls back to the first row, 101.
    c.LoadBerichte(kTyp);
    EXPECT_EQ(c.current()->nr, 101);

    // cancelling the dialog still stores the highlighted layout
    {
        TQRDPrWasDlg dlg(rep.db(), ini);
        dlg.SetBerichtTyp(kTyp);
        dlg.chooser().setCurrentIndex(1);
        // Index 1 is layout 102. The stored value is read from the INI file first, then the type
        // is set again to show that the dialog picks 102 up from there.
        dlg.reject();
        EXPECT_EQ(dlg.result(), mrCancel);
        EXPECT_EQ(ini.readInteger(QStringLiteral("Berichtvorein"), kTyp, -1), 102);
        EXPECT_EQ(dlg.BerichtNr(), 102);
        dlg.SetBerichtTyp(kTyp);
        EXPECT_EQ(dlg.chooser().current()->nr, 102);
    }

    // a rental-only tenants' layout is remembered under the settlement type (the
    // shipped tenants' settlement set aside, so that the counts are these two)
    rep.db().execute(QStringLiteral("delete from QRREPORT where TYP='TBewAbrPr'"));
    rep.db().execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME) values (500, 'TBewAbrPrMiet', 'Miete')"));
    rep.db().execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME) values (400, 'TBewAbrPr', 'BK')"));
    // The flag adds the rows of the rental type, so the list holds 400 and 500; without it only
    // 400 is left.
    c.LoadBerichte(QStringLiteral("TBewAbrPr"), true);
    ASSERT_EQ(c.entries().size(), 2u);
    ASSERT_TRUE(c.locate(500));
    // Closing stores the selected number under the type that was asked for, not under the type of
    // the row: 500 belongs to TBewAbrPrMiet but is written to the key TBewAbrPr.
    c.close();
    EXPECT_EQ(ini.readInteger(QStringLiteral("Berichtvorein"), QStringLiteral("TBewAbrPr"), -1), 500);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Berichtvorein"), QStringLiteral("TBewAbrPrMiet")));
    c.LoadBerichte(QStringLiteral("TBewAbrPr"), false);
    EXPECT_EQ(c.entries().size(), 1u);

    // The dialog applies the settlement rule itself, whichever way it is called:
    // only a tenants' settlement (kind 1) of a rental-only house (kind 0) offers both types.
    TQRDPrWasDlg dlg(rep.db(), ini);
    // Replaces the modal loop, which would otherwise wait for a user, and answers as if the dialog
    // had been cancelled.
    dlg.modalRunner = [] { return int(mrCancel); };
    struct Fall {
        int abrAuswArt, objektArt;
        size_t layouts;
    };
    // The pair 1/0 gives two layouts. Changing the house kind (1/2) or the settlement kind (2/0
    // and 60/0) leaves one, so both conditions have to hold. Each pair goes through all three
    // entry points.
    for (const Fall f : {Fall{1, 0, 2}, Fall{1, 2, 1}, Fall{2, 0, 1}, Fall{60, 0, 1}}) {
        Berichtsumgebung.AbrAuswArt = f.abrAuswArt;
        Berichtsumgebung.AktObjektArt = f.objektArt;
        dlg.SetBerichtTyp(QStringLiteral("TBewAbrPr"));
        EXPECT_EQ(dlg.chooser().entries().size(), f.layouts) << f.abrAuswArt << "/" << f.objektArt;
        dlg.ExecuteAuswahl(QStringLiteral("TBewAbrPr"), nullptr, false);
        EXPECT_EQ(dlg.chooser().entries().size(), f.layouts) << f.abrAuswArt << "/" << f.objektArt;
        dlg.ExecuteBerichtTyp(QStringLiteral("TBewAbrPr"));
        EXPECT_EQ(dlg.chooser().entries().size(), f.layouts) << f.abrAuswArt << "/" << f.objektArt;
    }
    // Other types never get the rental layouts.
    Berichtsumgebung.AbrAuswArt = 1;
    Berichtsumgebung.AktObjektArt = 0;
    // The environment is at 1/0 here, the pair that adds a layout for TBewAbrPr, yet this type
    // keeps its two.
    dlg.SetBerichtTyp(kTyp);
    EXPECT_EQ(dlg.chooser().entries().size(), 2u);
}

// The chooser opens in the size the user gave it (nothing in it writes that
// section) and takes the ribbon colours of the current style.
TEST_F(ReportDbTest, ChooserTakesItsStoredSizeAndTheStyleColours)
{
    // This is not the fixture's own INI file, so the section written here is erased at the end of
    // the test. The size has to be stored before the dialog is made.
    IniFile forms(formsIniPath());
    forms.writeInteger(QStringLiteral("TQrdPrWasDlg"), QStringLiteral("Width"), 900);
    forms.writeInteger(QStringLiteral("TQrdPrWasDlg"), QStringLiteral("Height"), 610);
    // The style is a global that other tests read as well; the old value is put back at the end.
    const int vorher = AnwendungsStil;
    AnwendungsStil = 13;
    {
        TQRDPrWasDlg dlg(rep.db(), ini);
        dlg.SetBerichtTyp(kTyp);
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.size(), QSize(900, 610));
        EXPECT_EQ(dlg.colourScheme(), QStringLiteral("Office2007Green"));
        EXPECT_EQ(dlg.palette().color(QPalette::Window), appStyle(13).dialogBackground);
        // The style changes while the dialog is hidden. The next show() has to take the new
        // colours, so reading them once in the constructor would not be enough.
        dlg.hide();
        AnwendungsStil = 16;
        dlg.show();
        EXPECT_EQ(dlg.colourScheme(), QStringLiteral("Office2010Silver"));
        dlg.reject();
    }
    // The preview lays its pages on the style's form colour.
    auto doc = std::make_shared<ReportDocument>(prepareReport(ReportStore(rep.db()).layoutText(101), binder, Berichtstexte, Berichtsumgebung));
    TPreviewForm preview(doc);
    // Style 16 is still in force here, so the sheet has to name the colour of that style and not
    // the green one used first.
    EXPECT_TRUE(preview.findChild<QWidget*>(QStringLiteral("QRPreview1"))->styleSheet().contains(appStyle(16).dialogBackground.name()));
    AnwendungsStil = vorher;
    forms.eraseSection(QStringLiteral("TQrdPrWasDlg"));
}

// Shipped layouts refuse design, rename and delete with one message; a user
// layout allows all three.
TEST_F(ReportDbTest, ShippedLayoutsAreProtected)
{
    // Created before the dialog loads its list, which therefore has three entries: 101, 102 and
    // this one.
    const int own = userLayout();
    TQRDPrWasDlg dlg(rep.db(), ini);
    int designed = 0;
    // Stands in for the designer window: it receives the layout text and the caption, and the text
    // it returns is what the dialog saves. The counter shows whether the dialog got as far as
    // opening it.
    dlg.runDesigner = [&](const QByteArray& text, const QString& caption) -> std::optional<QByteArray> {
        ++designed;
        EXPECT_EQ(caption, QStringLiteral("Meine Liste   Bericht: %1").arg(own));
        ReportLayout l = ReportLayout::fromJson(text);
        l.element(QStringLiteral("Titel"))->text = QStringLiteral("Geändert");
        return l.toJson();
    };
    dlg.askName = [](const QString& current) -> std::optional<QString> { return current + QStringLiteral(" neu"); };
    dlg.SetBerichtTyp(kTyp);
    ASSERT_EQ(dlg.chooser().entries().size(), 3u);

    // Pointers to members let the three commands run through the same check. Each pass has its own
    // recorder, so exactly one message per command is proven.
    const std::vector<std::pair<const char*, void (TQRDPrWasDlg::*)()>> ops = {
        {"design", &TQRDPrWasDlg::Bearbeiten1Click},
        {"rename", &TQRDPrWasDlg::Umbenennen1Click},
        {"delete", &TQRDPrWasDlg::deleteLayout}};
    for (const auto& [what, op] : ops) {
        test::MessageRecorder rec;
        // The protected row is selected anew for each command, so a pass does not rely on the
        // selection the one before left behind.
        dlg.chooser().locate(101);
        (dlg.*op)();
        ASSERT_EQ(rec.messages.size(), 1u) << what;
        EXPECT_EQ(rec.messages[0].text, ReportChooser::kMsgShipped) << what;
    }
    EXPECT_EQ(designed, 0);
    ReportStore store(rep.db());
    EXPECT_EQ(store.entry(101)->name, QStringLiteral("Überweisungsliste"));

    test::MessageRecorder rec;
    // One answer is enough for all three commands, since only the deletion asks a question. The
    // single message counted at the end also proves that design and rename stayed silent.
    rec.answers = {mrYes};
    ASSERT_TRUE(dlg.chooser().locate(own));
    dlg.Bearbeiten1Click();
    EXPECT_EQ(designed, 1);
    EXPECT_EQ(ReportLayout::fromJson(store.layoutText(own)).element(QStringLiteral("Titel"))->text,
              QStringLiteral("Geändert"));
    dlg.Umbenennen1Click();
    EXPECT_EQ(store.entry(own)->name, QStringLiteral("Meine Liste neu"));
    dlg.deleteLayout();
    // entry() gives an empty optional for a number that is no longer stored.
    EXPECT_FALSE(store.entry(own));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("Wollen Sie den Bericht \"Meine Liste neu\" wirklich löschen?"));
}

TEST_F(ReportDbTest, RenameAndNewLayoutChecks)
{
    const int own = userLayout();
    ReportChooser c(rep.db(), ini);
    c.LoadBerichte(kTyp);
    ASSERT_TRUE(c.locate(own));
    {
        test::MessageRecorder rec;
        // An empty name and no name are different answers: the first is refused with a message,
        // the second means the user cancelled and says nothing.
        EXPECT_FALSE(c.rename([](const QString&) { return std::optional<QString>(QString()); }));
        EXPECT_TRUE(rec.contains(QStringLiteral("Es wurde kein neuer Name eingegeben. Der Bericht wurde nicht umbenannt.")));
        EXPECT_FALSE(c.rename([](const QString&) { return std::optional<QString>(); })); // cancel: silent
        EXPECT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(ReportStore(rep.db()).entry(own)->name, QStringLiteral("Meine Liste"));
    }
    {
        test::MessageRecorder rec;
        ReportChooser empty(rep.db(), ini);
        // No row has this type, so the list is empty. Design, new and rename each refuse with a
        // message of their own, and the comparison below also fixes their order.
        empty.LoadBerichte(QStringLiteral("TGibtEsNicht"));
        EXPECT_FALSE(empty.canDesign());
        EXPECT_FALSE(empty.canCreateNew());
        EXPECT_FALSE(empty.rename([](const QString&) { return std::optional<QString>(QStringLiteral("x")); }));
        EXPECT_EQ(rec.texts(), QStringList({QStringLiteral("Kein Bericht vorhanden bzw. ausgewählt."),
                                            QStringLiteral("Die Berichtedatenbank ist beschädigt."),
                                            QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")}));
    }
    {
        test::MessageRecorder rec;
        TQRDNeuDlg neu(c.entries());
        // Selects the row with this number as the template, so the user starts from the layout
        // that was highlighted in the chooser.
        neu.prepare(102);
        auto* vorlage = neu.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        EXPECT_EQ(vorlage->currentText(), QStringLiteral("Überweisungsliste (Stil 1)"));
        // The name is still empty, which is the first thing refused.
        EXPECT_FALSE(neu.weiter());
        neu.findChild<QLineEdit*>(QStringLiteral("EnterEdit1"))->setText(QStringLiteral("Neu"));
        // Index -1 means no template is chosen. The name is filled in by now, so this call reaches
        // the second check.
        vorlage->setCurrentIndex(-1);
        EXPECT_FALSE(neu.weiter());
        vorlage->setCurrentIndex(1);
        EXPECT_TRUE(neu.weiter());
        // VorlageNr carries the number of the chosen row, not its index: index 1 gives 102.
        EXPECT_EQ(neu.VorlageNr, 102);
        EXPECT_EQ(rec.texts(), QStringList({QStringLiteral("Geben Sie bitte einen Namen für den Bericht ein."),
                                            QStringLiteral("Bitte wählen Sie ein Layout aus.")}));
    }
}

// The four ways of calling: own printer, return mode with the caller's printer,
// the settlement choice, and return mode by hand.
TEST_F(ReportDbTest, CallModes)
{
    TQRDPrWasDlg dlg(rep.db(), ini);
    dlg.SetBerichtTyp(kTyp, binder);
    // Passing a binder to SetBerichtTyp does not switch on return mode; the dialog prints and
    // previews by itself.
    EXPECT_FALSE(dlg.RueckgabeModus());
    // free mode with the preview button disabled: print prints nothing
    test::control<QAction>(dlg, QStringLiteral("BtnVorschau"))->setEnabled(false);
    dlg.printClick();
    EXPECT_EQ(bound, 0);
    // The result is mrYes although nothing was printed, so in free mode it is no proof of a
    // printout; bound is.
    EXPECT_EQ(dlg.result(), mrYes);
    test::control<QAction>(dlg, QStringLiteral("BtnVorschau"))->setEnabled(true);
    dlg.printClick();
    EXPECT_EQ(bound, 1);
    dlg.previewClick(); // free mode: previews and stays
    EXPECT_EQ(bound, 2);
    ASSERT_NE(dlg.lastPreview(), nullptr);
    EXPECT_EQ(dlg.lastPreview()->pageCount(), 3);
    EXPECT_EQ(dlg.lastPreview()->layoutName, QStringLiteral("Überweisungsliste"));
    dlg.lastPreview()->close();

    // return mode with the caller's printer: preview, dialog again, then print
    bound = 0;
    int shown = 0;
    // Plays the user in place of the modal loop. ExecuteBerichtTyp calls it again after the
    // preview, so the first round previews and the second prints; shown ends at 2.
    dlg.modalRunner = [&] {
        ++shown;
        if (shown == 1)
            dlg.previewClick();
        else
            dlg.printClick();
        return dlg.result();
    };
    // Moves the highlight to 102 without storing it. ExecuteBerichtTyp goes back to the stored
    // default, which is why the number afterwards is 101.
    dlg.chooser().setCurrentIndex(1);
    EXPECT_EQ(dlg.ExecuteBerichtTyp(kTyp, &binder), mrYes);
    EXPECT_EQ(shown, 2);
    // The caller's binder ran twice, once for the preview and once for the printout.
    EXPECT_EQ(bound, 2);
    EXPECT_EQ(dlg.BerichtNr(), 101) << "the stored default of the first part";
    if (dlg.lastPreview())
        dlg.lastPreview()->close();

    // return mode without a printer: only the choice
    bound = 0;
    dlg.modalRunner = [&] {
        dlg.chooser().locate(102);
        dlg.printClick();
        return dlg.result();
    };
    // No binder is passed, and the one given to SetBerichtTyp earlier is not used in its place:
    // bound stays 0, and the caller reads the choice from BerichtNr() and BerichtName().
    EXPECT_EQ(dlg.ExecuteBerichtTyp(kTyp), mrYes);
    EXPECT_EQ(bound, 0) << "return mode prints nothing";
    EXPECT_EQ(dlg.BerichtNr(), 102);
    EXPECT_EQ(dlg.BerichtName(), QStringLiteral("Überweisungsliste (Stil 1)"));

    // settlement choice: "Auswahl" prints nothing; the captions come back afterwards
    dlg.modalRunner = [&] {
        // The captions are checked inside the runner because they are changed only while the
        // dialog runs.
        EXPECT_EQ(test::control<QAction>(dlg, QStringLiteral("BtnDrucken"))->text(), QStringLiteral("&Auswahl"));
        EXPECT_EQ(test::control<QGroupBox>(dlg, QStringLiteral("dxBarDrucken"))->title(), QStringLiteral("Funktion"));
        EXPECT_TRUE(Berichtsumgebung.NurVorschau);
        dlg.printClick();
        return dlg.result();
    };
    // The third argument turns on NurVorschau for the length of the call. A binder is passed, yet
    // pressing the button only returns the choice.
    EXPECT_EQ(dlg.ExecuteAuswahl(kTyp, &binder, true), mrYes);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(test::control<QAction>(dlg, QStringLiteral("BtnDrucken"))->text(), QStringLiteral("&Drucken"));
    // The shortcut is checked along with the text, since the button also has to answer the same
    // key again.
    EXPECT_EQ(test::control<QAction>(dlg, QStringLiteral("BtnDrucken"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(test::control<QGroupBox>(dlg, QStringLiteral("dxBarDrucken"))->title(), QStringLiteral("Drucken"));
    EXPECT_FALSE(test::control<QGroupBox>(dlg, QStringLiteral("dxBarSenden"))->isHidden());
    EXPECT_FALSE(Berichtsumgebung.NurVorschau);

    // sending in return mode: the caller previews with that channel only
    dlg.SetBerichtTyp(kTyp, binder);
    // RueckgabeModus() returns a reference, so a caller can switch the mode by assignment. Sending
    // then ends the dialog with mrOk and leaves the channel in BerichtAusgabe for the caller's own
    // preview.
    dlg.RueckgabeModus() = true;
    dlg.SendVia(kAusgabeFax);
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_EQ(Berichtstexte.BerichtAusgabe, kAusgabeFax);
}

TEST_F(ReportDbTest, PreviewCommandsZoomAndSending)
{
    ReportStore store(rep.db());
    auto doc = std::make_shared<ReportDocument>(prepareReport(store.layoutText(102), binder, Berichtstexte, Berichtsumgebung));
    // Has to be set before the preview is made and shown: it reduces the output commands to the
    // one channel, while paging and zoom stay.
    Berichtstexte.BerichtAusgabe = kAusgabeFax;
    // Allocated with new and not deleted here, because the form deletes itself after it is closed;
    // the end of the test proves that.
    auto* p = new TPreviewForm(doc);
    p->layoutName = QStringLiteral("Überweisungsliste (Stil 1)");
    p->show();
    auto visible = [p](const char* name) { return p->findChild<QAction*>(QString::fromLatin1(name))->isVisible(); };
    EXPECT_TRUE(visible("dxBarLargeButtonFax"));
    EXPECT_FALSE(visible("dxBarLargeButtonEMail") || visible("BtnPrint") || visible("BtnPrintOptions")
                 || visible("BtnExport"));
    EXPECT_TRUE(visible("BtnNext") && visible("BtnZoomIn"));

    EXPECT_EQ(p->statusText(0), QStringLiteral("Seite 1 von %1").arg(doc->pageCount()));
    p->findChild<QAction*>(QStringLiteral("BtnLast"))->trigger();
    EXPECT_EQ(p->pageNumber(), doc->pageCount());
    // Next on the last page stays there instead of running past the end.
    p->findChild<QAction*>(QStringLiteral("BtnNext"))->trigger();
    EXPECT_EQ(p->pageNumber(), doc->pageCount());
    p->findChild<QAction*>(QStringLiteral("BtnFirst"))->trigger();
    EXPECT_EQ(p->statusText(0), QStringLiteral("Seite 1 von %1").arg(doc->pageCount()));
    // Gives a known starting point; one click on zoom adds 20, so 100 becomes 120.
    p->setZoom(100);
    p->findChild<QAction*>(QStringLiteral("BtnZoomIn"))->trigger();
    EXPECT_EQ(p->zoom(), 120);
    EXPECT_EQ(p->statusText(1), QStringLiteral("120%"));

    {
        // no fax server: nothing is sent
        correspondenceHooks().faxAvailable = [] { return false; };
        test::MessageRecorder rec;
        p->SendAsPDF(kAusgabeFax);
        EXPECT_TRUE(rec.contains(QStringLiteral("Faxen nicht möglich. In den Verwalter-Stammdaten wurde noch kein "
                                                "Fax-Server konfiguriert.")));
        // The refusal comes before the PDF is written, so no file is left behind, and Sendet is
        // not stuck at true.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Überweisungsliste.pdf"))));
        EXPECT_FALSE(p->Sendet);
    }
    {
        // sending not set up yet: the PDF is written, the message says so
        correspondenceHooks() = CorrespondenceHooks();
        test::MessageRecorder rec;
        // SendAsPDF takes the recipient kind from this box: index 1 ends up as kEmpfEigentuemer in
        // the global texts.
        p->findChild<QComboBox*>(QStringLiteral("dxBarComboEmpfaenger"))->setCurrentIndex(1);
        p->SendAsPDF(kAusgabeEMail);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Überweisungsliste.pdf"))));
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("noch nicht eingerichtet")));
        EXPECT_EQ(Berichtstexte.EmpfaengerArt, kEmpfEigentuemer);
        EXPECT_EQ(Berichtstexte.BerichtAusgabe, kAusgabeEMail);
    }
    {
        // a running send keeps the window open
        QString sentFile;
        // Runs inside SendAsPDF, so the close() in it happens in the middle of a send and has to
        // be refused. The lambda captures locals by reference; TearDown resets the hook.
        correspondenceHooks().sendToRecipients = [&](const QString& pdf, int, int, int) {
            sentFile = pdf;
            EXPECT_FALSE(p->close());
            EXPECT_TRUE(p->isVisible());
        };
        p->SendAsPDF(kAusgabeEMail);
        EXPECT_TRUE(sentFile.endsWith(QStringLiteral("/Überweisungsliste.pdf")));
    }
    {
        test::MessageRecorder rec;
        // Declining the record does not stop the export, and the file exists afterwards. With
        // OhneNachweis set the second export asks nothing, so the count stays at 1.
        rec.answers = {mrNo};
        p->exportTo(dir.filePath(QStringLiteral("liste.xlsx")));
        EXPECT_TRUE(rec.contains(QStringLiteral("Möchten Sie einen Dokumentennachweis für das Dokument liste.xlsx erstellen?")));
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("liste.xlsx"))));
        p->OhneNachweis = true;
        p->exportTo(dir.filePath(QStringLiteral("liste.html")));
        EXPECT_EQ(rec.messages.size(), 1u);
    }
    // Becomes null once the form is deleted, which can be tested without touching the freed
    // object.
    QPointer<TPreviewForm> guard(p);
    EXPECT_TRUE(p->close());
    EXPECT_TRUE(p->Schliesst);
    // The form is removed with deleteLater(). No event loop runs here that would carry it out, so
    // the pending deletion is delivered explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ReportDbTest, PreviewScreenshot)
{
    // The texts are handed to prepareReport, so they have to be filled in before the document is
    // prepared.
    Berichtstexte.BerichtTitel = QStringLiteral("Überweisungsliste November 2026");
    Berichtstexte.BerichtHaus = QStringLiteral("Haus: 001 Lindenhof, Lindenstraße 4");
    Berichtstexte.BerichtZeitraum = QStringLiteral("Zeitraum: 01.11.2026 bis 30.11.2026");
    auto doc = std::make_shared<ReportDocument>(prepareReport(ReportStore(rep.db()).layoutText(101), binder, Berichtstexte, Berichtsumgebung));
    TPreviewForm* p = TQRDPrWasDlg::ShowPreview(doc, QStringLiteral("Überweisungsliste"));
    p->resize(1200, 900);
    p->zoomToWidth();
    QApplication::processEvents();
    // The zoom that fits the width depends on the window, so only the form of the text is checked,
    // not a number.
    EXPECT_TRUE(p->statusText(1).endsWith(u'%'));
    EXPECT_TRUE(p->grab().save(QDir(test::outputDir()).filePath(QStringLiteral("preview.png"))));
    p->close();

    TQRDPrWasDlg dlg(rep.db(), ini);
    dlg.SetBerichtTyp(kTyp, binder);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("chooser.png"))));
}

// The user's way: a modal list window runs the chooser modally, "&Vorschau" opens the
// preview; its commands must answer clicks that come through the window system, where a
// window blocked by a modal one gets nothing.
TEST_F(ReportDbTest, PreviewOpenedFromModalChooserTakesClicks)
{
    QDialog liste;
    liste.setWindowTitle(QStringLiteral("Mahnliste"));
    // The list window is the parent, which gives the same nesting as in use: list, chooser,
    // preview.
    TQRDPrWasDlg dlg(rep.db(), ini, &liste);
    // Sends the click to the native window at the position of the button. Calling trigger() or
    // clicking the widget itself would get past the modal block, and the test would pass even if
    // the user could not click.
    auto clickAction = [](TPreviewForm* p, const QString& name) {
        auto* bar = p->findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
        QWidget* button = bar->widgetForAction(p->findChild<QAction*>(name));
        const QPoint at = button->mapTo(p, button->rect().center());
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, at);
    };
    int chooserShown = 0;
    int zoomBefore = -1;
    int zoomAfter = -1;
    QPointer<TPreviewForm> seen;
    QTimer poll;
    // The modal windows run nested event loops, so the code after exec() does not get a turn until
    // they end. This timer fires inside those loops and plays the user: it works on a new preview
    // first, otherwise on the chooser.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TPreviewForm* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TPreviewForm*>(w); p && p->isVisible() && !p->isPreparing())
                preview = p;
        // Each preview is handled once. It is noted before the clicks, so that a tick during them
        // does not start over on the same window.
        if (preview && preview != seen) {
            seen = preview;
            zoomBefore = preview->zoom();
            clickAction(preview, QStringLiteral("BtnZoomIn"));
            zoomAfter = preview->zoom();
            clickAction(preview, QStringLiteral("BtnOK"));
            return;
        }
        // The chooser is touched only while it is the active modal window and no preview is open.
        // The first time it opens the preview, the second time it cancels, which ends
        // ExecuteBerichtTyp with mrCancel.
        if (preview || !dlg.isVisible() || QApplication::activeModalWidget() != &dlg)
            return;
        ++chooserShown;
        if (chooserShown == 1)
            dlg.previewClick();
        else
            dlg.reject();
    });
    int result = -1;
    // Delay 0 defers the call until liste.exec() runs its loop, so the list window is already
    // modal when the chooser opens.
    QTimer::singleShot(0, &liste, [&] {
        result = dlg.ExecuteBerichtTyp(kTyp, &binder);
        liste.accept();
    });
    // Ends all the loops if a click gets no answer, so the test fails instead of hanging. The
    // timer is bound to liste and is dropped with it when the test ends sooner.
    QTimer::singleShot(20000, &liste, [&] {
        ADD_FAILURE() << "the windows did not answer";
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreviewForm*>(w))
                w->close();
        dlg.reject();
        liste.reject();
    });
    poll.start(20);
    liste.exec();
    poll.stop();
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(chooserShown, 2) << "the chooser comes back after the preview";
    EXPECT_EQ(bound, 1);
    ASSERT_GE(zoomBefore, 0) << "a preview was shown";
    EXPECT_EQ(zoomAfter, zoomBefore + 20) << "the click on zoom reached the preview";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()) << "\"&Zurück\" closed the preview";
}

TEST_F(ReportDbTest, DesignerAddsMovesAndResizes)
{
    TReportDesigner d(ReportLayout::fromJson(ReportStore(rep.db()).layoutText(101)));
    d.resize(1180, 820);
    d.show();
    QApplication::processEvents();
    // The detail band is found by name, since its index depends on the layout; -1 means it is
    // missing.
    int detail = -1;
    for (int i = 0; i < int(d.layout().bands.size()); ++i)
        if (d.layout().bands[size_t(i)].name == QLatin1String("DetailBand"))
            detail = i;
    ASSERT_GE(detail, 0);
    const size_t before = d.layout().bands[size_t(detail)].elements.size();
    d.selectBand(detail);
    // The new element goes into the selected band and becomes the selection, so its index can be
    // read straight afterwards.
    d.addElement(ElementType::Field);
    ASSERT_EQ(d.layout().bands[size_t(detail)].elements.size(), before + 1);
    const int el = d.selectedElement();
    // A known place in millimetres makes the mouse positions below predictable: the element covers
    // x from 10 to 40 and y from 0 to 5.
    d.setSelectedGeometry(QRectF(10, 0, 30, 5));

    // drag with the mouse: 40 pixels are 10 mm to the right
    QWidget* vp = d.view()->viewport();
    // The point (20, 2.5) lies well inside the element, away from its corner, so the press starts
    // a move and not a resize.
    const QPoint start = d.view()->mapFromScene(d.scenePos(detail, QPointF(20, 2.5)));
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    // The event names the left button as held, which makes it a drag. At 4 pixels to the
    // millimetre, 40 pixels take x from 10 to 20.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(40, 0), vp->mapToGlobal(start + QPoint(40, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(40, 0));
    EXPECT_DOUBLE_EQ(d.layout().bands[size_t(detail)].elements[size_t(el)].rect.x(), 20.0);

    // resize at the bottom-right corner: 20 pixels wider
    const QPoint corner = d.view()->mapFromScene(d.scenePos(detail, QPointF(50, 5))) - QPoint(2, 2);
    QTest::mousePress(vp, Qt::LeftButton, {}, corner);
    QMouseEvent grow(QEvent::MouseMove, corner + QPoint(20, 0), vp->mapToGlobal(corner + QPoint(20, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &grow);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, corner + QPoint(20, 0));
    EXPECT_DOUBLE_EQ(d.layout().bands[size_t(detail)].elements[size_t(el)].rect.width(), 35.0);
    EXPECT_DOUBLE_EQ(d.layout().bands[size_t(detail)].elements[size_t(el)].rect.height(), 5.0);

    // A new band becomes the selected one, so the page number added next goes into it and the
    // count of the detail band does not change.
    d.addBand(BandType::Summary);
    EXPECT_EQ(d.layout().bands[size_t(d.selectedBand())].type, BandType::Summary);
    d.addElement(ElementType::PageNumber);
    // Brings the selection back from the page number to the field, which is the element
    // deleteSelected() has to remove further down.
    d.selectElement(detail, el);
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("designer.png"))));

    const ReportLayout saved = ReportLayout::fromJson(d.layoutText());
    EXPECT_EQ(saved.bands[size_t(detail)].elements.size(), before + 1);
    d.deleteSelected();
    EXPECT_EQ(d.layout().bands[size_t(detail)].elements.size(), before);
    EXPECT_TRUE(d.checkExpressions().isEmpty());

    // a wrong expression is named before the layout can be saved
    ReportLayout bad = d.layout();
    // The closing bracket is missing. The message names the band, so the user can find the
    // element; only its beginning is compared.
    bad.element(QStringLiteral("exSumme"))->expression = QStringLiteral("SUM(Betrag");
    TReportDesigner d2(bad);
    EXPECT_TRUE(d2.checkExpressions().startsWith(QStringLiteral("Band GruppeBankFuss: Fehler im Ausdruck")));
}

TEST_F(ReportDbTest, PaymentOverviewPrintsOnTheCurrentLayout)
{
    TQRDPrWasDlg dlg(rep.db(), ini);
    dlg.SetBerichtTyp(kTyp);
    {
        test::MessageRecorder rec;
        // No services are set yet, so the call gives one message and returns false.
        EXPECT_FALSE(dlg.PrintZahlungsuebersicht(1, 100001, 30, QDate::currentDate().addDays(-30)));
        EXPECT_EQ(rec.messages.size(), 1u);
    }
    // The services are global and TearDown does not reset them, so the test does it on its last
    // line.
    paymentOverviewServices().objektText = [](int) { return QStringLiteral("001 Lindenhof"); };
    paymentOverviewServices().kontoBez = [](int, int) { return QStringLiteral("Müller, Jörg"); };
    paymentOverviewServices().source = [](int, int) {
        PaymentOverviewSource s;
        s.rows = [](const QDate& f, const QDate& t) { return test::postings(f, t); };
        s.balance = [](const QDate&) { return 0.0; };
        return s;
    };
    int printed = 0;
    // Receives the finished document in place of the printer, so the test can count printouts and
    // pages.
    dlg.printSink = [&](const ReportDocument& doc) {
        ++printed;
        EXPECT_GE(doc.pageCount(), 1);
    };
    TVars vars;
    // Points the global state at a local object. It is set back to null right after the call,
    // before vars goes out of scope.
    Vars = &vars;
    EXPECT_TRUE(dlg.PrintZahlungsuebersicht(1, 100001, 365, QDate::currentDate().addDays(-365)));
    Vars = nullptr;
    EXPECT_EQ(printed, 1);
    // The printed period is the period of the global state.
    EXPECT_EQ(vars.DatumVon, QDate::currentDate().addDays(-365));
    // A period of 365 days ends today and begins 365 days earlier; the call writes both ends into
    // the global state.
    EXPECT_EQ(vars.DatumBis, QDate::currentDate());
    EXPECT_EQ(Berichtstexte.BerichtHaus, QStringLiteral("Haus: 001 Lindenhof"));
    EXPECT_EQ(Berichtstexte.BerichtErg1, QStringLiteral("Zahlungsübersicht Müller, Jörg"));
    paymentOverviewServices() = PaymentOverviewServices();
}

TEST_F(ReportDbTest, PreviewAsksBeforeClosingOnMinimize)
{
    auto doc = std::make_shared<ReportDocument>(prepareReport(ReportStore(rep.db()).layoutText(102), binder, Berichtstexte, Berichtsumgebung));
    QPointer<TPreviewForm> p = new TPreviewForm(doc);
    p->show();
    {
        // during a send nothing is asked
        test::MessageRecorder rec;
        p->Sendet = true;
        p->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_TRUE(rec.messages.empty());
        p->Sendet = false;
        // Back to normal first, so that the next minimize is a real change of state and raises the
        // event again.
        p->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
    }
    {
        test::MessageRecorder rec;
        rec.answers = {mrNo};
        p->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].text,
                  QStringLiteral("Das deaktivieren/minimieren der Vorschau schliesst das Vorschaufenster. Fortfahren?"));
        // After "no" the window restores itself and is not marked as closing.
        EXPECT_FALSE(p->windowState() & Qt::WindowMinimized);
        EXPECT_FALSE(p->Schliesst);
    }
    {
        test::MessageRecorder rec;
        rec.answers = {mrYes};
        p->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        // After "yes" the form closes and deletes itself; the deletion is still waiting in the
        // queue and is delivered here.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
}

// The preview prepares the pages itself: panel 0 counts the progress while the
// window stays responsive, and "Abbrechen" stops the preparation and closes it.
TEST_F(ReportDbTest, PreviewShowsProgressWhilePreparingAndAbbrechenStops)
{
    // Replaces the fixture's rows with a larger set, so that the report has more than ten pages
    // and its progress can be observed.
    rows = test::transferOrders(10);
    // Does not count in bound, unlike the fixture's binder.
    ReportBinder slow = [this](Report& r) {
        r.setDataSource(QStringLiteral("AUFTRAG"), &rows);
        // a band rule that takes its time, so that the preparation runs in several steps
        r.onBeforePrint(QStringLiteral("DetailBand"), [](BandPrint&) { QThread::usleep(300); });
    };
    TQRDPrWasDlg dlg(rep.db(), ini);
    dlg.SetBerichtTyp(kTyp, slow);

    // Starts a timer that looks for a preview in preparation, notes its status text and, with
    // cancel, presses the stop button. The list is captured by reference, so it has to outlive the
    // timer; the blocks around the calls end the timer before the list is read.
    auto watch = [](bool cancel, QStringList& seen) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, cancel, &seen] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* p = qobject_cast<TPreviewForm*>(w);
                if (!p || !p->isPreparing())
                    continue;
                seen << p->statusText(0);
                EXPECT_TRUE(p->findChild<QAction*>(QStringLiteral("BtnAbbrechen"))->isVisible());
                // One picture is enough, so it is taken at the second sighting.
                if (seen.size() == 2) {
                    QDir().mkpath(test::outputDir());
                    p->grab().save(QDir(test::outputDir()).filePath(QStringLiteral("preview-preparing.png")));
                }
                if (cancel)
                    p->findChild<QAction*>(QStringLiteral("BtnAbbrechen"))->trigger();
            }
        });
        timer->start(5);
        return std::unique_ptr<QTimer>(timer);
    };

    QStringList seen;
    {
        auto timer = watch(false, seen);
        // Returns when the preparation has ended. Timers run meanwhile, which is how seen gets its
        // entries during this call.
        dlg.previewClick();
    }
    ASSERT_NE(dlg.lastPreview(), nullptr);
    TPreviewForm* p = dlg.lastPreview();
    ASSERT_FALSE(seen.isEmpty());
    for (const QString& s : seen) {
        ASSERT_TRUE(s.endsWith(u'%')) << s.toStdString();
        const int percent = s.chopped(1).toInt();
        // chopped(1) removes the percent sign, so "37%" gives 37. Text that is no number gives 0
        // and fails as well, because the range starts at 1.
        EXPECT_TRUE(percent >= 1 && percent <= 99) << s.toStdString();
    }
    EXPECT_FALSE(p->isPreparing());
    EXPECT_FALSE(p->findChild<QAction*>(QStringLiteral("BtnAbbrechen"))->isVisible());
    EXPECT_GT(p->pageCount(), 10);
    EXPECT_EQ(p->statusText(0), QStringLiteral("Seite 1 von %1").arg(p->pageCount()));
    p->close();

    seen.clear();
    {
        auto timer = watch(true, seen);
        dlg.previewClick();
    }
    // Exactly one sighting: the first tick presses stop, and no later tick finds the preview still
    // preparing.
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(dlg.lastPreview(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TPreviewForm*>(w), nullptr) << "the stopped preview is closed";
}

// A column header that does not fit its box is cut on paper ("Lastschrift" in the debit
// run's list): every one-line label of the shipped layouts holds its text.
TEST(ShippedLayoutLabels, LabelsFitTheirBoxes)
{
    int geprueft = 0;
    for (const ReportStore::ShippedLayout& s : ReportStore::shippedLayouts()) {
        const ReportLayout layout = ReportLayout::fromJson(s.text);
        for (const ReportBand& b : layout.bands)
            for (const ReportElement& e : b.elements) {
                // Wrapped texts and texts with line breaks need more than one line, so their full
                // length says nothing about the box; blank ones have nothing to cut.
                if (e.type != ElementType::Label || e.wordWrap || e.text.contains(u'\n') || e.text.trimmed().isEmpty())
                    continue;
                QFont f(e.font.family);
                f.setPointSizeF(e.font.size);
                f.setBold(e.font.bold);
                f.setItalic(e.font.italic);
                // Converts pixels to millimetres. The two factors of 72 cancel out, leaving pixels
                // * 25.4 / dpi: 96 pixels at 96 dpi are 25.4 mm.
                const double breiteMm = QFontMetricsF(f).horizontalAdvance(e.text) * 25.4 / 72.0
                    * 72.0 / QFontMetricsF(f).fontDpi();
                ++geprueft;
                // Half a millimetre of tolerance: a box 30 mm wide accepts a text of up to 30.5
                // mm.
                EXPECT_LE(breiteMm, e.rect.width() + 0.5)
                    << s.entry.nr << " " << e.name.toStdString() << " \"" << e.text.toStdString() << "\" needs " << breiteMm << " mm";
            }
    }
    // Without this the test would also pass if no label had been measured at all.
    EXPECT_GT(geprueft, 0);
}
