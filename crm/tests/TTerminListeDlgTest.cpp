/*
 * Drives the appointment list window and its edit dialog against a test database and checks the
 * outcome both in the window and in the TERMINE table. The fixture seeds one house, one owner and
 * two appointments dated relative to today. Tests assign functions to dialogAusfuehren,
 * berichtDrucken and dateiOeffnen, which take the place of the modal dialog, the printer and the
 * file opener; the registration test instead lets modal windows open and answers them from timers.
 * Fields such as ObjektNr and ZeitraumWahl are set before Vorbereiten, and the list is used after
 * it.
 */
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Win1252.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "crm/tests/CrmFixture.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "crm/ui/CrmRegistration.h"
#include "crm/ui/TTerminDlg.h"
#include "crm/ui/TTerminListeDlg.h"
#include "core/ui/GruppierteListe.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QProcess>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace domv {
namespace {

using test::control;

// A house with an appointment yesterday and one in ten days, an owner person.
class TerminListeFenster : public test::CrmFixture {
protected:
    // UserDatenPfad points here while a test runs. The directory is deleted together with the
    // fixture object, after TearDown has cleared the path.
    QTemporaryDir nutzer;
    int meier = 0;
    // Read once per test, so seeded rows and expected dates are computed from the same day even if
    // midnight passes in between.
    const QDate heute = QDate::currentDate();

    void SetUp() override
    {
        // Must come first, because haus, eigentuemer and termin below write to the database.
        CrmFixture::SetUp();
        // QTemporaryDir::path() has no trailing separator; the slash lets a file name be appended
        // directly.
        UserDatenPfad = nutzer.path() + u'/';
        haus(1, 2, 1, QStringLiteral("Lindenhof"), QStringLiteral("Lindenstraße 1"));
        meier = eigentuemer(QStringLiteral("Meier"), QStringLiteral("Eva"));
        termin(heute.addDays(-1), QStringLiteral("Gestern erledigt"));
        termin(heute.addDays(10), QStringLiteral("Wartung Heizung"));
    }
    void TearDown() override
    {
        // The path is a global and would otherwise go on naming a directory that is about to
        // disappear.
        UserDatenPfad.clear();
        CrmFixture::TearDown();
    }
    // Draws the number from the generator before the insert, so it can be returned without reading
    // the row back. House 1, ten o'clock and "not done" are fixed; EIG, GNR and DOKUMENT are not
    // part of the insert, and a test that needs them sets them itself.
    int termin(const QDate& d, const QString& betreff)
    {
        const int nr = int(db().genId(QStringLiteral("TERMINE_NR_GEN")));
        db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, ZEIT, BETREFF, OBJEKT, ERLEDIGT) values (:N, :D, '10:00', :B, 1, 'N')"),
                     {{QStringLiteral("N"), nr}, {QStringLiteral("D"), d}, {QStringLiteral("B"), betreff}});
        return nr;
    }
    // trigger() runs directly connected slots before it returns, so a test can check the result on
    // the next line.
    static void ausloesen(QWidget& w, const char* name) { control<QAction>(w, QString::fromLatin1(name))->trigger(); }
    static void bild(QWidget& w, const char* name)
    {
        // Enlarges but never shrinks: a window of 800 x 700 becomes 1003 x 700.
        w.resize(w.size().expandedTo(QSize(1003, 600)));
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(name))));
    }
    // The dialog as a new user fills it: subject and time typed, "Speichern".
    static std::function<int(TTerminDlg&)> eintragen(const QString& betreff, const QString& zeit, const char* png = nullptr)
    {
        // Captures by value because the list runs the function later, when the arguments given to
        // eintragen are gone. The png pointer itself is copied, not its text, so it has to be a
        // literal or something that lives as long.
        return [=](TTerminDlg& d) {
            d.show();
            control<QLineEdit>(d, QStringLiteral("BetreffEdit"))->setText(betreff);
            control<QComboBox>(d, QStringLiteral("ZeitCBox"))->setCurrentText(zeit);
            if (png)
                bild(d, png);
            ausloesen(d, "SpeichernBtn");
            // The dialog was only shown, not run with exec(), so the outcome has to be read from
            // what the save action left in result().
            return d.result();
        };
    }
    // Returns the top-level rows of the tree in model order; in the grouped view these are the
    // group headings, with the appointments beneath them.
    QStringList gruppen(TTerminListeDlg& l)
    {
        QStringList r;
        auto* v = control<QTreeView>(l, QStringLiteral("TerminGruppiert"));
        for (int i = 0; i < v->model()->rowCount(); ++i)
            r << v->model()->index(i, 0).data().toString();
        return r;
    }
};

TEST_F(TerminListeFenster, HeuteViewNewAppointmentAndListView)
{
    test::MessageRecorder meldungen;
    TTerminListeDlg l(db());
    l.ObjektNr = 1;
    ASSERT_TRUE(l.Vorbereiten());
    l.show();
    // opening in the "Heute" view: today to today + 30, grouped
    EXPECT_TRUE(l.gruppiert());
    EXPECT_EQ(control<QDateEdit>(l, QStringLiteral("DatumBisEdit"))->date(), heute.addDays(30));
    // Of the two seeded rows only the one in ten days lies in the range; yesterday's falls before
    // its start.
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 1"));
    // "Heute": today only
    ausloesen(l, "HeuteBtn");
    // Neither seeded row is dated today, so narrowing the range empties the list, but the grouping
    // must survive.
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 0"));
    EXPECT_TRUE(l.gruppiert());

    // The apostrophe would end a string literal early if the subject were pasted into SQL text, so
    // saving and reading it back covers the quoting.
    l.dialogAusfuehren = eintragen(QStringLiteral("Zählerablesung O'Brien"), QStringLiteral("09:30"), "TTerminDlg.png");
    ausloesen(l, "NeuBtn");
    // The dialog function enters no date. The row can only be counted here if the new appointment
    // was dated today.
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 1"));
    EXPECT_EQ(l.daten().value(QStringLiteral("BETREFF")).toString(), QStringLiteral("Zählerablesung O'Brien"));
    EXPECT_EQ(l.daten().value(QStringLiteral("ZEIT")).toTime(), QTime(9, 30));
    EXPECT_EQ(l.daten().value(QStringLiteral("OBJEKT")).toInt(), 1);
    EXPECT_EQ(l.daten().value(QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
    EXPECT_EQ(gruppen(l), QStringList{QStringLiteral("Heute")});
    bild(l, "TTerminListeDlg.png");
    // "Liste": no grouping
    ausloesen(l, "ListeBtn");
    EXPECT_FALSE(l.gruppiert());

    // a from date after the to date: the message, the list stays
    auto* von = control<QDateEdit>(l, QStringLiteral("DatumVonEdit"));
    // setDate does not emit editingFinished, which Qt sends when the user leaves the field, so the
    // signal is emitted by hand.
    von->setDate(heute.addDays(5));
    emit von->editingFinished();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("\"Datum von\" ist größer als \"Datum bis\". Bitte Eingabe ändern.")));
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 1"));
    // the evidence records' dataset was never pointed at TERMINE
    EXPECT_EQ(DM_2->NWIBDataSet.table(), QStringLiteral("NACHWEIS"));

    // the search with an apostrophe
    control<QComboBox>(l, QStringLiteral("ZeitraumCBox"))->setCurrentIndex(TerminListeRegeln::GesamterZeitraum);
    // Two seeded rows plus the new one. The rejected start date must not limit the whole period.
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 3"));
    auto* suche = control<QLineEdit>(l, QStringLiteral("SuchEdit"));
    // Typed in lower case on purpose: the search has to find "O'Brien" regardless of case and take
    // the apostrophe literally.
    suche->setText(QStringLiteral("o'brien"));
    emit suche->editingFinished();
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 1"));

    // CSV of the shown rows
    ausloesen(l, "ExportBtn");
    const QString csv = datei(QStringLiteral("TERMINE.CSV"));
    EXPECT_TRUE(csv.contains(QStringLiteral("Zählerablesung O'Brien"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral(";"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n"))) << csv.toStdString();
    // This row is in the table but hidden by the search, which shows that the export follows the
    // list and not the table.
    EXPECT_FALSE(csv.contains(QStringLiteral("Wartung Heizung")));
    // The window is closed before the ini file is read. That read passes true as its default, so
    // only a value really stored as false can satisfy the check.
    l.reject();
    // the view is remembered
    EXPECT_FALSE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("TERMINLISTE"), QStringLiteral("ANSICHTHEUTE"), true));
}

TEST_F(TerminListeFenster, OwnerModeResubmissionAndDeleteAll)
{
    test::MessageRecorder meldungen;
    TTerminListeDlg l(db());
    l.ObjektNr = 1;
    // Chosen before Vorbereiten, so the list opens with both seeded rows, yesterday's included,
    // and without the grouping of the default view.
    l.ZeitraumWahl = TerminListeRegeln::GesamterZeitraum;
    ASSERT_TRUE(l.Vorbereiten());
    l.show();
    EXPECT_FALSE(l.gruppiert());
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 2"));

    // re-submission not saved: back to the copied row, nothing added
    ASSERT_TRUE(l.daten().locate(QStringLiteral("NR"), l.daten().value(0, QStringLiteral("NR"))));
    // Row 0 is current at this point. Its number later tells whether the cursor came back to the
    // copied row or moved to a new one.
    const int kopiert = l.daten().value(QStringLiteral("NR")).toInt();
    l.dialogAusfuehren = [](TTerminDlg& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    ausloesen(l, "WiedervorlageBtn");
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 2"));
    // The count alone would not notice a cursor left on another row after cancelling.
    EXPECT_EQ(l.daten().value(QStringLiteral("NR")).toInt(), kopiert);
    // saved: a new row
    l.dialogAusfuehren = eintragen(QStringLiteral("Wiedervorlage"), QStringLiteral("11:00"));
    ausloesen(l, "WiedervorlageBtn");
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 3"));
    // After saving, the cursor has to stand on the new row, not on the one it was copied from.
    EXPECT_NE(l.daten().value(QStringLiteral("NR")).toInt(), kopiert);

    // owner mode "<alle>": a new appointment has no owner person and is not listed there
    control<QComboBox>(l, QStringLiteral("AuswahlCBox"))->setCurrentIndex(1);
    // Entry 1 switches to the owner mode. None of the rows so far was given an owner, so the list
    // is empty.
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 0"));
    l.dialogAusfuehren = eintragen(QStringLiteral("Ohne Eigentümer"), QStringLiteral("08:00"));
    ausloesen(l, "NeuBtn");
    // Read from the table because the list does not show this row. The column must be null, not a
    // number such as 0 or -1.
    EXPECT_TRUE(value(QStringLiteral("select EIG from TERMINE where BETREFF = 'Ohne Eigentümer'")).isNull());
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 0"));

    // delete all in the list (house mode): every listed row, after the question
    control<QComboBox>(l, QStringLiteral("AuswahlCBox"))->setCurrentIndex(0);
    // The table holds four rows here: two seeded, the re-submission and the one without an owner.
    // The number listed is taken separately, since only listed rows may be deleted.
    const int vorher = value(QStringLiteral("select count(*) from TERMINE")).toInt();
    const int gelistet = l.daten().recordCount();
    // With nothing listed, the difference checked below would be zero and the test would pass
    // without any deletion.
    ASSERT_GT(gelistet, 0);
    // The answer has to be queued before loeschenAlle asks its question.
    meldungen.answers = {mrOk};
    l.loeschenAlle();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Sind Sie sicher, daß Sie alle angezeigten Einträge wirklich löschen wollen?")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from TERMINE")).toInt(), vorher - gelistet);
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 0"));
    l.reject();
}

TEST_F(TerminListeFenster, DirectNewForADeviceSetsItsNumber)
{
    TTerminListeDlg l(db());
    l.ObjektNr = 1;
    l.NurGeraet = true;
    l.GeraetNr = 42;
    l.SofortNeu = true;
    l.dialogAusfuehren = eintragen(QStringLiteral("Prüfung"), QStringLiteral("07:00"));
    // False is the expected result and no failure: with SofortNeu the appointment is created
    // inside Vorbereiten, and NeueNr carries its number to the caller.
    EXPECT_FALSE(l.Vorbereiten());
    ASSERT_GT(l.NeueNr, 0);
    EXPECT_EQ(value(QStringLiteral("select GNR from TERMINE where NR = :N"), {{QStringLiteral("N"), l.NeueNr}}).toInt(), 42);
}

TEST_F(TerminListeFenster, PrintNamesThePeriodAndTheRows)
{
    // A fixed date in the past keeps the seeded rows out of the printed period and lets the
    // expected text be written literally.
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, ZEIT, BETREFF, OBJEKT, BEARBEITER) values (9001, '2011-05-12', '08:30', "
                                "'Dachrinne reinigen', 1, 'Huber')"));
    TTerminListeDlg l(db());
    l.ObjektNr = 1;
    l.ZeitraumWahl = TerminListeRegeln::EingegebenesDatum;
    ASSERT_TRUE(l.Vorbereiten());
    l.show();
    auto* von = control<QDateEdit>(l, QStringLiteral("DatumVonEdit"));
    auto* bis = control<QDateEdit>(l, QStringLiteral("DatumBisEdit"));
    bis->setDate(QDate(2011, 5, 31));
    emit bis->editingFinished();
    von->setDate(QDate(2011, 5, 1));
    emit von->editingFinished();
    EXPECT_EQ(l.statusText(), QStringLiteral("Termine: 1"));
    QString gedruckt;
    // Takes the place of the printer: finds the shipped layout for the report type, renders it to
    // a PDF and reads that back as text.
    l.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
        EXPECT_EQ(typ, QStringLiteral("TTerminListDlg"));
        QByteArray layout;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == typ)
                layout = s.text;
        // A failing ASSERT leaves only this lambda, not the test. The printed text then stays
        // empty and the checks after the trigger fail as well.
        ASSERT_FALSE(layout.isEmpty());
        const report::ReportDocument doc = report::prepareReport(layout, b, report::Berichtstexte, {});
        const QString pdf = QDir(test::outputDir()).filePath(QStringLiteral("crm_terminliste.pdf"));
        ASSERT_TRUE(doc.writePdf(pdf));
        QProcess p;
        // -layout keeps the columns as they stand on the page, and the final dash sends the text
        // to standard output. Without pdftotext on the machine the output is empty and the test
        // fails.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        gedruckt = QString::fromUtf8(p.readAllStandardOutput());
    };
    control<QAction>(l, QStringLiteral("DruckenBtn"))->trigger();
    // The house number 1 is expected padded to three digits, and the count covers just the one row
    // within May 2011.
    for (const char* text : {"Terminliste 01.05.2011 bis 31.05.2011", "Dachrinne reinigen", "Huber", "001 Lindenhof", "Anzahl Termine: 1"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(text))) << text << "\n" << gedruckt.toStdString();
    l.reject();
}

// The registered command and window, answered as a user would.
TEST_F(TerminListeFenster, RegisteredAsCommandAndWindow)
{
    auto haupt = std::make_unique<QWidget>();
    registerCrm(haupt.get());
    // The global is pointed at the fixture's object after registerCrm, and once more after the
    // parent widget is destroyed, so whatever those steps leave in it has no effect on later code.
    crm_DM = crm.get();
    // Neither a valid index nor the -1 of an empty selection, so a timer that never met the window
    // shows up as a failure.
    int zeitraum = -2;
    QString hausText;
    // the main window's command with period 0 ("Termine in diesem Monat zeigen") for house 1
    QTimer::singleShot(0, [&] {
        // Runs inside the event loop of the modal window, which run() enters further down; that is
        // why the timer is set up before the call.
        if (auto* l = qobject_cast<TTerminListeDlg*>(QApplication::activeModalWidget())) {
            zeitraum = control<QComboBox>(*l, QStringLiteral("ZeitraumCBox"))->currentIndex();
            hausText = control<QComboBox>(*l, QStringLiteral("HausCBox"))->currentText();
            // Ends the modal loop; without it run() would not return.
            l->reject();
        }
    });
    CommandCall call;
    call.onr = 1;
    call.modus = 0;
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("TTerminListeDlg"), QStringLiteral("Termine"), call));
    EXPECT_EQ(zeitraum, 0);
    EXPECT_TRUE(hausText.startsWith(QStringLiteral("001 Lindenhof"))) << hausText.toStdString();

    // the equipment editor's "Neuer Termin": a new appointment with the device's number
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TTerminDlg*>(QApplication::activeModalWidget())) {
            control<QLineEdit>(*d, QStringLiteral("BetreffEdit"))->setText(QStringLiteral("Wartung Aufzug"));
            control<QAction>(*d, QStringLiteral("SpeichernBtn"))->trigger();
        }
    });
    QVariantMap f{{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), -1}, {QStringLiteral("EigNr"), -1}, {QStringLiteral("KontaktNr"), -1},
                  {QStringLiteral("GNR"), 17}, {QStringLiteral("Neu"), true}};
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TTerminListeDlg"), f, QStringLiteral("Neuer Termin")));
    // The map also carries the result back. Had open not entered NeueNr, the conversion would give
    // 0 and the next check would stop the test.
    const int neu = f.value(QStringLiteral("NeueNr")).toInt();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(value(QStringLiteral("select GNR from TERMINE where NR = :N"), {{QStringLiteral("N"), neu}}).toInt(), 17);
    EXPECT_EQ(value(QStringLiteral("select BETREFF from TERMINE where NR = :N"), {{QStringLiteral("N"), neu}}).toString(),
              QStringLiteral("Wartung Aufzug"));

    // the global search's window edits the one appointment
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TTerminDlg*>(QApplication::activeModalWidget())) {
            control<QLineEdit>(*d, QStringLiteral("BetreffEdit"))->setText(QStringLiteral("Wartung Aufzug erledigt"));
            control<QAction>(*d, QStringLiteral("SpeichernBtn"))->trigger();
        }
    });
    QVariantMap s{{QStringLiteral("NR"), neu}, {QStringLiteral("OBJEKT"), 1}, {QStringLiteral("KNR"), -1}, {QStringLiteral("LIEF"), -1},
                  {QStringLiteral("EIG"), -1}};
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TTerminDlg"), s, QStringLiteral("Stammdaten")));
    // Looked up under the same number as before, so the text proves that the existing row was
    // changed.
    EXPECT_EQ(value(QStringLiteral("select BETREFF from TERMINE where NR = :N"), {{QStringLiteral("N"), neu}}).toString(),
              QStringLiteral("Wartung Aufzug erledigt"));
    EXPECT_EQ(DM_2->NWIBDataSet.table(), QStringLiteral("NACHWEIS"));

    // The registries are shared by the whole process. The entries are taken out before the parent
    // widget they were registered with is destroyed, so later tests do not meet them.
    CommandRegistry::instance().remove(QStringLiteral("TTerminListeDlg"));
    WindowRegistry::instance().remove(QStringLiteral("TTerminListeDlg"));
    WindowRegistry::instance().remove(QStringLiteral("TTerminDlg"));
    haupt.reset();
    crm_DM = crm.get();
}

// The attached document: a file that would run code is opened only after asking;
// the dialog sets and removes the document and adds a new editor to the list.
TEST_F(TerminListeFenster, DocumentsAndEditors)
{
    test::MessageRecorder meldungen;
    QTemporaryDir ordner;
    const QString plan = ordner.filePath(QStringLiteral("plan.pdf"));
    const QString skript = ordner.filePath(QStringLiteral("start.desktop"));
    for (const QString& p : {plan, skript}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte is enough: the files only have to exist, as the opener is replaced below.
        f.write("x");
    }
    const int nr = termin(heute.addDays(1), QStringLiteral("Mit Skript"));
    db().execute(QStringLiteral("update TERMINE set DOKUMENT = :D where NR = :N"), {{QStringLiteral("D"), skript}, {QStringLiteral("N"), nr}});
    TTerminListeDlg l(db());
    l.ObjektNr = 1;
    l.ZeitraumWahl = TerminListeRegeln::GesamterZeitraum;
    ASSERT_TRUE(l.Vorbereiten());
    QStringList geoeffnet;
    // Records the path and reports success, so the script is not really started.
    l.dateiOeffnen = [&](const QString& p) {
        geoeffnet << p;
        return true;
    };
    ASSERT_TRUE(l.daten().locate(QStringLiteral("NR"), nr));
    // First the refusal, which must leave the list of opened files empty, then the consent, which
    // must open this one file.
    meldungen.answers = {mrNo};
    ausloesen(l, "DokBearbeitenBtn");
    EXPECT_TRUE(meldungen.contains(QStringLiteral("würde beim Öffnen ausgeführt")));
    EXPECT_TRUE(geoeffnet.isEmpty());
    meldungen.answers = {mrYes};
    ausloesen(l, "DokBearbeitenBtn");
    EXPECT_EQ(geoeffnet, QStringList{skript});

    // the dialog: remove, choose anew, a new editor
    l.dialogAusfuehren = [&](TTerminDlg& d) {
        d.dokumentEntfernen();
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("DokumentLabel"))->text(), QStringLiteral("[Noch kein Dokument zugeordnet]"));
        // With no document assigned there is nothing to preview.
        EXPECT_FALSE(control<QToolButton>(d, QStringLiteral("VorschauBtn"))->isEnabled());
        d.dokumentSetzen(plan);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("DokumentLabel"))->text(), QStringLiteral("plan.pdf"));
        control<QComboBox>(d, QStringLiteral("BearbeiterCBox"))->setCurrentText(QStringLiteral("Huber"));
        ausloesen(d, "SpeichernBtn");
        return d.result();
    };
    ausloesen(l, "BearbeitenBtn");
    const SqlParams n{{QStringLiteral("N"), nr}};
    EXPECT_EQ(value(QStringLiteral("select DOKUMENT from TERMINE where NR = :N"), n).toString(), plan);
    // The date comes from the file's last modification, not from the moment of saving.
    EXPECT_EQ(value(QStringLiteral("select GEAENDERT from TERMINE where NR = :N"), n).toDate(), QFileInfo(plan).lastModified().date());
    EXPECT_EQ(value(QStringLiteral("select BEARBEITER from TERMINE where NR = :N"), n).toString(), QStringLiteral("Huber"));
    QStringList namen;
    // Reads the editor names back from the database, so a name added only to the dialog's combo
    // box would not pass.
    Vars->LoadStatusMemo(namen, QStringLiteral("TERMBEAR"), db());
    EXPECT_TRUE(namen.contains(QStringLiteral("Huber"))) << namen.join(u',').toStdString();
    // a PDF opens without a question; a vanished file says so
    ASSERT_TRUE(l.daten().locate(QStringLiteral("NR"), nr));
    // The recorder still holds the earlier question about the script, so searching its text would
    // prove nothing; an unchanged count shows that no new message came.
    const int vorher = int(meldungen.messages.size());
    ausloesen(l, "DokBearbeitenBtn");
    EXPECT_EQ(int(meldungen.messages.size()), vorher);
    EXPECT_EQ(geoeffnet.last(), plan);
    // The row keeps its path while the file is gone, which is the state the last message is about.
    QFile::remove(plan);
    ausloesen(l, "DokBearbeitenBtn");
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Das Dokument wurde verschoben oder entfernt. Wählen Sie ein neues Dokument aus.")));
    l.reject();
}

}
}
