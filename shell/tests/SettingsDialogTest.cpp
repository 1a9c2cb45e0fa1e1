// "Voreinstellungen": the settings dialog as a user meets it.
#include "shell/tests/MitU1Modul.h"

#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TU1_DM.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/FakeTelefonLeitung.h"
#include "core/ui/TEnterEdit.h"
#include "shell/SettingsRules.h"
#include "shell/ui/TAntZuDlg.h"
#include "shell/ui/TListenEdDlg.h"
#include "shell/ui/TMain.h"
#include "shell/ui/TWaehrEditForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include "core/WindowRegistry.h"
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {
namespace {
namespace R = SettingsRules;

// Runs f on the next modal window of type T once it is shown.
template <class T>
void beimNaechsten(std::function<void(T&)> f)
{
    // A modal dialog blocks its caller in its own event loop, so this has to be called before the
    // statement that opens the window. The zero timer then fires inside that loop and finds the
    // window as the active modal one. A window of another type fails here, and the failed ASSERT
    // leaves just this lambda, without running f.
    QTimer::singleShot(0, [f] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w) << "no modal " << T::staticMetaObject.className();
        f(*w);
    });
}

// Types a text into the next input prompt and confirms it.
void eingeben(const QString& text)
{
    // The text is captured by value because the lambda runs later, when the string passed to
    // eingeben may be gone.
    beimNaechsten<QInputDialog>([text](QInputDialog& d) {
        d.setTextValue(text);
        d.accept();
    });
}

// Fixture around one dialog that runs without its own event loop, so a test can call OKBtnClick
// and Beenden itself and look at the state between them. Tests that need the real modal loop use
// the registered instance with beimNaechsten and leave dlg empty.
class SettingsDialog : public MitU1Modul {
protected:
    // Stands in for the program folder. It is separate from dir, which holds the databases, so a
    // file a test puts beside the program lands in a temporary folder.
    QTemporaryDir programm;
    // Stays null until neu or offen has run. c and everything built on it dereference this
    // pointer, so they need one of those calls first.
    std::unique_ptr<TListenEdDlg> dlg;

    void SetUp() override
    {
        MitU1Modul::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a database that may not be open.
        if (HasFatalFailure())
            return;
        // The reports live in a database file of their own. It has to be created, opened and given
        // its tables before the row below can be inserted.
        Database::create(dir.path() + u'/' + kBerichteDatenbank);
        dm->reportDatabase.open(dir.path() + u'/' + kBerichteDatenbank);
        schema::upgradeReportDatabase(dm->reportDatabase);
        // The doubled quotes are SQL escapes, so the stored text is: Betrag: '#,##0.00 EUR'. The
        // country test expects the currency symbol inside this number format to be exchanged.
        dm->reportDatabase.execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME, REPORT) values (5000, 'TKontoAuszugDlg', "
                                                  "'Kontoauszug', 'Betrag: ''#,##0.00 EUR''')"));
        dm->reportDatabase.commitRetaining();
        // Removed here and again in TearDown, so that options saved by another test are not loaded
        // as if the user had set them.
        QFile::remove(TVars::DomvIniFileName());
        Vars->BasisPfad = programm.path() + u'/';
        Vars->LoadStatus(db());
        db().commitRetaining();
        // These are globals that outlive a test. Each is put back to a known start: country 1 is
        // Germany, an empty portal id, and default options.
        Land = 1;
        PortalKennung.clear();
        NachweisPfad = dir.path() + QStringLiteral("/nachweise/");
        voreinstellungen() = Voreinstellungen{};
    }
    void TearDown() override
    {
        // The dialog goes first, while the database and the data modules it works on still exist.
        dlg.reset();
        // The hooks are global too. A callback left in them could refer to a main window that was
        // local to the finished test.
        hauptfensterDienste().landGeaendert = {};
        hauptfensterDienste().verpassteAnrufeZeigen = {};
        QFile::remove(TVars::DomvIniFileName());
        Land = 1;
        MitU1Modul::TearDown();
    }

    TListenEdDlg& neu()
    {
        // The new dialog is built before the assignment destroys the previous one, so for a moment
        // both exist if dlg was already set.
        dlg = std::make_unique<TListenEdDlg>();
        return *dlg;
    }
    // The dialog loaded and shown as Bearbeiten shows it, without its own event loop.
    TListenEdDlg& offen()
    {
        // An existing dialog is loaded again and not replaced. A second call in the same test
        // therefore shows that reopening refreshes a window that has been used before.
        TListenEdDlg& d = dlg ? *dlg : neu();
        EXPECT_TRUE(d.Laden());
        d.show();
        return d;
    }
    template <class T>
    T* c(const char* name)
    {
        return control<T>(*dlg, QString::fromLatin1(name));
    }
    // Reads the column from the database and not from Vars, so a test can tell what was stored
    // from what merely changed in memory.
    QVariant status(const QString& column) { return db().scalar(QStringLiteral("select ") + column + QStringLiteral(" from STATUS")); }
    // click() acts as the user's mouse does: it emits the signals, toggles checkable buttons and
    // does nothing on a disabled one.
    void klick(const char* name) { c<QAbstractButton>(name)->click(); }
    void eintragWaehlen(const char* box, const QString& text)
    {
        auto* l = c<QListWidget>(box);
        const auto items = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        // Cleared first so that a list with multiple selection ends up with exactly this one entry
        // selected.
        l->clearSelection();
        items.first()->setSelected(true);
    }
    QStringList eintraege(const char* box)
    {
        QStringList out;
        auto* l = c<QListWidget>(box);
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    void treeEintrag(const QString& text)
    {
        auto* tree = c<QTreeWidget>("TreeView1");
        const auto items = tree->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        tree->setCurrentItem(items.first());
    }
};

TEST_F(SettingsDialog, ANewUserSetsTheVatRatesFromTheMainWindow)
{
    // Collects the program's messages in order, so a message box does not stop the test. Questions
    // are answered from rec.answers.
    MessageRecorder rec;
    TMain w;
    w.resize(1280, 800);
    w.AnsichtStarten();
    TListenEdDlg::Registrieren(&w);
    TListenEdDlg* d = TListenEdDlg::instanz();
    ASSERT_TRUE(d);
    // Set inside the queued lambda. If the dialog did not open, none of the expectations in there
    // would run and the test could pass without them, so the flag is checked afterwards.
    bool lief = false;
    beimNaechsten<TListenEdDlg>([&](TListenEdDlg& dl) {
        lief = true;
        EXPECT_EQ(dl.Seite(), VoreinstellungenSeite::Objektarten); // the first showing
        auto* tree = control<QTreeWidget>(dl, QStringLiteral("TreeView1"));
        tree->setCurrentItem(tree->findItems(QStringLiteral("Mwst.-Sätze"), Qt::MatchExactly).first());
        EXPECT_EQ(control<QLabel>(dl, QStringLiteral("Label31"))->text(), QStringLiteral("Einstellungen -> Mwst.-Sätze:"));
        auto* satz3 = control<QLineEdit>(dl, QStringLiteral("DBEdit11"));
        EXPECT_EQ(control<QLineEdit>(dl, QStringLiteral("DBEdit9"))->text(), QStringLiteral("19,00"));
        // The fields DBEdit9 to DBEdit16 hold the rates 1 to 8, so DBEdit11 is rate 3. 100,01 lies
        // just above the limit and is refused with the rate's number in the message, while 100 is
        // accepted below.
        satz3->setText(QStringLiteral("100,01"));
        control<QPushButton>(dl, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(rec.texts().last(), R::mwstUngueltigText(3));
        EXPECT_EQ(rec.messages.back().kind, MsgKind::Error);
        EXPECT_TRUE(dl.isVisible());
        EXPECT_EQ(dl.Seite(), VoreinstellungenSeite::MwstSaetze);
        satz3->setText(QStringLiteral("100"));
        control<QPushButton>(dl, QStringLiteral("OKBtn"))->click();
    });
    QObject* einstellungen = w.befehlsElemente(QStringLiteral("Voreinstellungen2Click")).value(0);
    ASSERT_TRUE(einstellungen);
    // A command of the main window can be represented by a button or by an action, and the two are
    // triggered differently. The call returns once the modal dialog has been closed by the lambda
    // above.
    if (auto* b = qobject_cast<QAbstractButton*>(einstellungen))
        b->click();
    else
        qobject_cast<QAction*>(einstellungen)->trigger();
    EXPECT_TRUE(lief);
    // The user types percent and the column holds a fraction: 100 becomes 1.0, as 19,00 stands for
    // 0.19. Vars->MwStSatz is indexed by the rate number, so element 3 belongs to MWSTSATZ3.
    EXPECT_DOUBLE_EQ(status(QStringLiteral("MWSTSATZ3")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(Vars->MwStSatz[3], 1.0);
    EXPECT_FALSE(d->isVisible());

    // Eight rates of 0 % are saved.
    beimNaechsten<TListenEdDlg>([&](TListenEdDlg& dl) {
        EXPECT_EQ(dl.Seite(), VoreinstellungenSeite::MwstSaetze); // where the user left it
        for (int i = 9; i <= 16; ++i)
            control<QLineEdit>(dl, QStringLiteral("DBEdit%1").arg(i))->setText(QStringLiteral("0"));
        control<QPushButton>(dl, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(VoreinstellungenBearbeiten());
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(status(QStringLiteral("MWSTSATZ%1").arg(i)).toDouble(), 0.0) << i;

    // The VAT assistant asks for exactly one rate of 19 %.
    voreinstellungen().Mwst19Pruefen = true;
    // A refused OK leaves the dialog open, so all three attempts run in one lambda: 19 twice is
    // refused, no 19 at all is refused, and a single 19 in rate 1 is saved and ends the loop.
    beimNaechsten<TListenEdDlg>([&](TListenEdDlg& dl) {
        EXPECT_EQ(dl.Seite(), VoreinstellungenSeite::MwstSaetze);
        control<QLineEdit>(dl, QStringLiteral("DBEdit9"))->setText(QStringLiteral("19"));
        control<QLineEdit>(dl, QStringLiteral("DBEdit10"))->setText(QStringLiteral("19,00"));
        control<QPushButton>(dl, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(rec.texts().last(), R::kMsgMwst19);
        control<QLineEdit>(dl, QStringLiteral("DBEdit10"))->setText(QStringLiteral("0"));
        control<QLineEdit>(dl, QStringLiteral("DBEdit9"))->setText(QStringLiteral("0"));
        control<QPushButton>(dl, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(rec.texts().last(), R::kMsgMwst19);
        control<QLineEdit>(dl, QStringLiteral("DBEdit9"))->setText(QStringLiteral("19"));
        control<QPushButton>(dl, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(VoreinstellungenBearbeiten(VoreinstellungenSeite::MwstSaetze));
    EXPECT_DOUBLE_EQ(status(QStringLiteral("MWSTSATZ1")).toDouble(), 0.19);
    // While the assistant asks, the window can be left without its rate: by
    // "Abbrechen" or by closing it, nothing saved and nothing asked.
    for (const bool knopf : {true, false}) {
        // The count before the dialog opens is compared with the count after it, which shows that
        // leaving raised neither a message nor a question.
        const size_t meldungen = rec.messages.size();
        beimNaechsten<TListenEdDlg>([&](TListenEdDlg& dl) {
            QPushButton* abbrechen = control<QPushButton>(dl, QStringLiteral("AbbrechenBtn"));
            EXPECT_TRUE(abbrechen->isVisible());
            // An unsaved entry that must be lost. Had it been saved, MWSTSATZ1 would read 0.07
            // instead of 0.19 below.
            control<QLineEdit>(dl, QStringLiteral("DBEdit9"))->setText(QStringLiteral("7"));
            if (knopf)
                abbrechen->click();
            else
                dl.close();
        });
        EXPECT_FALSE(VoreinstellungenBearbeiten(VoreinstellungenSeite::MwstSaetze)) << knopf;
        EXPECT_EQ(rec.messages.size(), meldungen) << knopf;
        EXPECT_DOUBLE_EQ(status(QStringLiteral("MWSTSATZ1")).toDouble(), 0.19) << knopf;
    }
    voreinstellungen().Mwst19Pruefen = false;
    beimNaechsten<TListenEdDlg>([&](TListenEdDlg& dl) {
        // With no check pending the button is gone, and closing the window counts as OK, so the
        // call returns true here and false in the loop above.
        EXPECT_FALSE(control<QPushButton>(dl, QStringLiteral("AbbrechenBtn"))->isVisible());
        dl.close(); // saves: there is no other way out
    });
    EXPECT_TRUE(VoreinstellungenBearbeiten(VoreinstellungenSeite::MwstSaetze));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("StatusGeldsymbol"))->text(), QStringLiteral("EUR"));
    // The dialog was registered with the local main window w, so the registration is withdrawn
    // before w is destroyed.
    TListenEdDlg::Abmelden();
    EXPECT_FALSE(CommandRegistry::instance().has(QStringLiteral("Voreinstellungen2Click")));
}

TEST_F(SettingsDialog, SaveChecksKeepTheDialogOnTheirPageAndStoreNothing)
{
    // One reason to refuse saving: setzen produces the faulty state, seite is the page the dialog
    // must turn to, and meldung is the single message it must show.
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        int seite;
        QString meldung;
        bool vorLaden = false; // set before the dialog loads
    };
    // The functions are stored here and run later, once per case. Those that use c need the dialog
    // of their own case, which neu creates in the loop.
    const Fall faelle[] = {
        {"no currency", [] { Vars->Geldsymbol.clear(); }, 8, R::kMsgWaehrungFehlt, true},
        {"external word processor without path",
         [this] {
             klick("RadioButtonExterneTV");
             c<QLineEdit>("EnterEdit4")->clear();
         },
         15, R::kMsgTextverarbeitungFehlt},
        {"QIF start without program", [this] { c<QCheckBox>("QIFCheckBox")->setChecked(true); }, 13,
         R::kMsgProgrammFehlt},
        {"CSV start without program", [this] { c<QCheckBox>("CSVCheckBox")->setChecked(true); }, 11,
         R::kMsgProgrammFehlt},
        {"margin no number", [this] { c<QLineEdit>("Edit1")->setText(QStringLiteral("abc")); }, 6,
         R::keineZahlText(QStringLiteral("Druckrand oben"))},
        {"dunning fee no number", [this] { c<QLineEdit>("DBEdit2")->setText(QStringLiteral("fünf")); }, 16,
         R::keineZahlText(QStringLiteral("2. Mahnung"))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        MessageRecorder rec;
        // The first case empties this global. It is kept here and put back at the end of the pass,
        // or the later cases would fail on the missing currency instead of their own fault.
        const QString geldsymbol = Vars->Geldsymbol;
        neu();
        // The currency is cleared after the dialog is built and before it loads, so the loaded
        // dialog already starts without one.
        if (f.vorLaden)
            f.setzen();
        offen();
        if (!f.vorLaden)
            f.setzen();
        // Two valid changes made beside the faulty one. The refusal must hold back the whole save,
        // so neither the rate (0.16 if it were stored) nor the option may arrive anywhere.
        c<QLineEdit>("DBEdit9")->setText(QStringLiteral("16"));
        c<QCheckBox>("AutoBelCheckBox")->setChecked(false);
        EXPECT_FALSE(dlg->OKBtnClick());
        EXPECT_EQ(rec.texts(), QStringList{f.meldung});
        EXPECT_EQ(dlg->Seite(), f.seite);
        EXPECT_TRUE(dlg->isVisible());
        dlg->close(); // the title bar runs the same checks
        EXPECT_TRUE(dlg->isVisible());
        // Beenden ends the showing without saving, and OKBtnClick is what saves. After the refused
        // OK the stored rate, the user file and the options must all be as they were.
        dlg->Beenden();
        EXPECT_DOUBLE_EQ(status(QStringLiteral("MWSTSATZ1")).toDouble(), 0.19);
        EXPECT_FALSE(QFile::exists(TVars::DomvIniFileName()));
        EXPECT_TRUE(voreinstellungen().BuchAutoBel);
        Vars->Geldsymbol = geldsymbol;
        dlg.reset();
    }
}

TEST_F(SettingsDialog, PickListsCutCategoriesAndRefuseDeletingOnesInUse)
{
    MessageRecorder rec;
    // The lists are kept as memo text with a carriage return between the entries. The entries are
    // stored unsorted on purpose, and the list box below shows Bank before Hausmeister.
    db().execute(QStringLiteral("update STATUS set KATEGOR='Hausmeister' || ASCII_CHAR(13) || 'Bank', TERMBEAR=NULL, VERSICHERUNGEN=NULL"));
    // This supplier's BRANCHE is what makes the category Hausmeister count as used, so deleting it
    // is refused while Bank can go.
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, BRANCHE) values (70001, 'Kraus', 'Hausmeister')"));
    db().commitRetaining();
    offen();
    dlg->SeiteWaehlen(VoreinstellungenSeite::Kategorien);
    EXPECT_EQ(eintraege("KatListBox"), (QStringList{QStringLiteral("Bank"), QStringLiteral("Hausmeister")}));
    // 31 characters, one more than a category may have. The entry is cut to 30 and loses the final
    // H.
    const QString lang = QStringLiteral("Garten- und Landschaftsbau GmbH");
    // Queued before the click, because the click does not return until the prompt has been
    // answered.
    eingeben(lang);
    klick("NeueSparte");
    eintragWaehlen("KatListBox", QStringLiteral("Hausmeister"));
    klick("SparteDel");
    EXPECT_EQ(rec.texts().last(), R::kMsgKategorieVerwendet);
    eintragWaehlen("KatListBox", QStringLiteral("Bank"));
    klick("SparteDel");
    EXPECT_EQ(eintraege("KatListBox"), (QStringList{lang.left(30), QStringLiteral("Hausmeister")}));

    // 36 characters this time. They are cut to the same first 30, so the insurance list ends up
    // with the same text as the category list.
    eingeben(lang + QStringLiteral(" & Co"));
    klick("cxButtonVersicherungenNeu");
    klick("BitBtn16"); // nothing to delete
    EXPECT_EQ(rec.texts().last(), R::kMsgKeinEintrag);
    // Deleting with nothing selected gives a different message from deleting where there is no
    // entry. Editing without a selection, below, has its own text again.
    c<QListWidget>("AnredeListBox")->clearSelection();
    klick("BitBtn2");
    EXPECT_EQ(rec.texts().last(), R::kMsgLoeschenAuswahl);
    klick("UmbuEditEditBitBtn");
    EXPECT_EQ(rec.texts().last(), Vars->MsgKeineAuswahl);

    // Expense or income texts, one list at a time; editing replaces the entry.
    dlg->SeiteWaehlen(VoreinstellungenSeite::Buchhaltung, VoreinstellungenSeite::TabBuchungstexte);
    klick("EinRButton");
    EXPECT_TRUE(c<QListWidget>("EBuTexteListBox")->isVisible());
    EXPECT_FALSE(c<QListWidget>("ABuTexteListBox")->isVisible());
    eingeben(QStringLiteral("Miete Laden"));
    klick("BitBtn7");
    eintragWaehlen("EBuTexteListBox", QStringLiteral("Miete Laden"));
    eingeben(QStringLiteral("Miete Ladenlokal"));
    klick("BuchTexteEdBitBtn");
    EXPECT_EQ(eintraege("EBuTexteListBox"), QStringList{QStringLiteral("Miete Ladenlokal")});
    EXPECT_TRUE(eintraege("ABuTexteListBox").isEmpty());
    // The category selected at the moment of OK is kept as KategorieGewaehlt, which is checked
    // after saving.
    eintragWaehlen("KatListBox", QStringLiteral("Hausmeister"));

    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    // A saved list must arrive in the STATUS row and in the running program's copy. Both are
    // compared, here and for the other lists below.
    EXPECT_EQ(TVars::MemoZeilen(status(QStringLiteral("KATEGOR"))), (QStringList{lang.left(30), QStringLiteral("Hausmeister")}));
    EXPECT_EQ(Vars->KategorListe, (QStringList{lang.left(30), QStringLiteral("Hausmeister")}));
    EXPECT_EQ(voreinstellungen().KategorieGewaehlt, QStringLiteral("Hausmeister"));
    EXPECT_EQ(voreinstellungen().Versicherungen, QStringList{lang.left(30)});
    EXPECT_EQ(TVars::MemoZeilen(status(QStringLiteral("VERSICHERUNGEN"))), QStringList{lang.left(30)});
    EXPECT_EQ(Vars->EBuTexteListe, QStringList{QStringLiteral("Miete Ladenlokal")});
    EXPECT_EQ(TVars::MemoZeilen(status(QStringLiteral("EBUTEXTE"))), QStringList{QStringLiteral("Miete Ladenlokal")});
    EXPECT_TRUE(status(QStringLiteral("TERMBEAR")).toString().isEmpty());
}

TEST_F(SettingsDialog, OptionsAreShownFromTheUserFileAndSavedBack)
{
    {
        // The block ends the IniFile object before offen reads the same file. Numbers are written
        // with a decimal comma, as the program itself writes them.
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("SUCHMONATE"), QStringLiteral("7"));
        ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("Druckrand"), QStringLiteral("-2,5"));
        ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("LASTSCHKEY"), QStringLiteral("0"));
        ini.writeString(QStringLiteral("QIF-Export"), QStringLiteral("Start"), QStringLiteral("1"));
    }
    // One value for each way of loading: x is no known chart and is shown as SKR 04, N selects
    // MAWBKHKRButton, 3 selects rbAbrDrei, and 2009 selects the second SEPA version.
    db().execute(QStringLiteral("update STATUS set VERWTEL2='x', VERWWWW='N', ABRNACHKOMMASTELLEN=3, SEPA_VERSION=2009"));
    db().commitRetaining();
    Vars->SuchMonate = 3;
    offen();
    // The file holds the position in the combo box and not the months: 7 stands for 36 months.
    // Loading also replaces the 3 that was in Vars. Further down position 5 is saved as 5 and
    // gives 12 months.
    EXPECT_EQ(Vars->SuchMonate, 36);
    EXPECT_EQ(c<QComboBox>("SuchMonateCBox")->currentText(), QStringLiteral("36"));
    // A stored -2,5 is shown with two decimals. The left margin has no entry in the file and is
    // shown as 0,00.
    EXPECT_EQ(c<QLineEdit>("Edit1")->text(), QStringLiteral("-2,50"));
    EXPECT_EQ(c<QLineEdit>("Edit2")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c<QComboBox>("DatevKRCBox")->currentText(), QStringLiteral("SKR 04"));
    EXPECT_TRUE(c<QRadioButton>("MAWBKHKRButton")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("rbAbrDrei")->isChecked());
    // isHidden asks for the label's own state. isVisible would also be false whenever the page
    // holding the label is not the current one, so it could not tell the two cases apart.
    EXPECT_FALSE(c<QLabel>("LabelInfo04")->isHidden());
    c<QComboBox>("LastKeyCBox")->setCurrentIndex(2);
    EXPECT_TRUE(c<QLabel>("LabelInfo04")->isHidden());
    // The start option of the QIF export is on in the file, so its program field can be edited.
    // The HTML export has no entry and its field stays disabled.
    EXPECT_TRUE(c<QLineEdit>("QIFStartEnterEdit")->isEnabled());
    EXPECT_FALSE(c<QLineEdit>("HTMLStartEnterEdit")->isEnabled());
    // Neither accounting mode is chosen until the user chooses one.
    EXPECT_FALSE(c<QRadioButton>("IstBuchhRButton")->isChecked());
    EXPECT_FALSE(c<QRadioButton>("SollBuchhRButton")->isChecked());
    // The firm's SEPA version, to be chosen while the payment files are SEPA files.
    auto* version = c<QComboBox>("SEPAVersionCBox");
    auto* sepa = c<QRadioButton>("RadioButtonSEPA");
    auto* dtaus = c<QRadioButton>("RadioButtonDTAUS");
    // The payment kind is switched to and fro only to watch the version box. The kind found at the
    // start is remembered and set again before saving.
    const bool warSepa = sepa->isChecked();
    EXPECT_EQ(version->currentIndex(), 1);
    EXPECT_EQ(version->isEnabled(), warSepa);
    dtaus->setChecked(true);
    EXPECT_FALSE(version->isEnabled());
    sepa->setChecked(true);
    EXPECT_TRUE(version->isEnabled());
    // The first entry stands for no fixed version. It replaces 2009 and is stored as NULL.
    version->setCurrentIndex(0);
    (warSepa ? sepa : dtaus)->setChecked(true);

    // Loaded as on, but no program is entered for it. Left on, it would make the save fail with
    // kMsgProgrammFehlt.
    c<QCheckBox>("QIFCheckBox")->setChecked(false);
    c<QCheckBox>("KAuszugCheckBox")->setChecked(true);
    c<QCheckBox>("cbMahnAlt")->setChecked(true);
    c<QComboBox>("SuchMonateCBox")->setCurrentIndex(5);
    c<QLineEdit>("Edit2")->setText(QStringLiteral("1,5"));
    c<QLineEdit>("DBEdit2")->setText(QStringLiteral("7,50"));
    c<QLineEdit>("DBEdit6")->setText(QStringLiteral("21"));
    klick("IstBuchhRButton");
    klick("rbAbrVier");
    klick("MAWBKRButton");
    c<QComboBox>("cbDVEXIMStd")->setCurrentIndex(1);
    EXPECT_TRUE(Vars->DveximNeuStd); // at once
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();

    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("SUCHMONATE")), QStringLiteral("5"));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("KauszugNr")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("LASTSCHKEY")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("DruckrandLinks")), QStringLiteral("1,5"));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("NACHWEISPFAD")), NachweisPfad);
    EXPECT_TRUE(voreinstellungen().KauszugNr);
    EXPECT_TRUE(voreinstellungen().MahnungAlt);
    EXPECT_DOUBLE_EQ(voreinstellungen().DruckrandLinks, 1.5);
    EXPECT_EQ(Vars->SuchMonate, 12);
    // The unknown x has become a proper 4 just by saving, although the test did not touch the
    // chart.
    EXPECT_EQ(status(QStringLiteral("VERWTEL2")).toString(), QStringLiteral("4"));
    EXPECT_EQ(status(QStringLiteral("VERWWWW")).toString(), QStringLiteral("J"));
    EXPECT_EQ(status(QStringLiteral("ISTBUCHHALTUNG")).toInt(), 1);
    EXPECT_EQ(Vars->IstBuchhaltung, 1);
    EXPECT_EQ(status(QStringLiteral("ABRNACHKOMMASTELLEN")).toInt(), 4);
    EXPECT_TRUE(status(QStringLiteral("SEPA_VERSION")).isNull()) << "the versions of today";
    // 7,50 typed with a comma arrives as the number 7.5, in the row and in Vars. The days of the
    // second dunning letter follow in the same way.
    EXPECT_DOUBLE_EQ(status(QStringLiteral("MAHNGEB2")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(Vars->MahnGeb2, 7.5);
    EXPECT_EQ(status(QStringLiteral("MAHNTAGE2")).toInt(), 21);
    EXPECT_EQ(Vars->MahnTage2, 21);
    // Untouched dunning texts keep their stored line breaks.
    EXPECT_TRUE(status(QStringLiteral("BMAHNABSCHL_3")).toString().contains(u'\r'));
}

TEST_F(SettingsDialog, ADatevChartChangeAsksOnlyWhenAccountsAreAssigned)
{
    MessageRecorder rec;
    // Both charts get different numbers, so the contents of the active one show which chart was
    // copied: 1000 and 1200 come from SKR03, 1600 from SKR04.
    for (const auto& [tabelle, knr] : {std::pair{"SKR03", 1000}, std::pair{"SKR03", 1200}, std::pair{"SKR04", 1600}})
        db().execute(QStringLiteral("insert into %1 (KNR, KONTO) values (:K, 'Konto')").arg(QLatin1String(tabelle)),
                     {{QStringLiteral("K"), knr}});
    haus(1, QStringLiteral("Rosenhof"));
    db().commitRetaining();
    // DATEVS04 holds the accounts of the chosen chart. The inner query sorts them, so the joined
    // text can be compared as a whole.
    auto datev = [this] { return db().scalar(QStringLiteral("select list(KNR) from (select KNR from DATEVS04 order by KNR)")).toString(); };
    offen();
    auto* combo = c<QComboBox>("DatevKRCBox");
    ASSERT_EQ(combo->currentText(), QStringLiteral("SKR 04"));
    combo->setCurrentText(QStringLiteral("SKR 03"));
    EXPECT_EQ(rec.texts(), QStringList{R::kMsgDatevGewechselt}); // no question
    EXPECT_EQ(datev(), QStringLiteral("1000,1200"));

    // An account with a DATEVKNR is what turns the next change into a question. Up to here no
    // account had one and the chart was exchanged at once.
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, DATEVKNR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (1, 40000, 'Hauswart', 1200, 0, 0, 0)"));
    db().commitRetaining();
    rec.answers = {mrNo};
    // With No, the combo box has to jump back to SKR 03 and the accounts of the active chart stay
    // in place.
    combo->setCurrentText(QStringLiteral("SKR 04"));
    EXPECT_EQ(rec.texts().last(), R::kMsgDatevFrage);
    EXPECT_EQ(combo->currentText(), QStringLiteral("SKR 03"));
    EXPECT_EQ(datev(), QStringLiteral("1000,1200"));

    rec.answers = {mrYes};
    // With Yes, the chart is exchanged and the account loses its DATEVKNR, since 1200 was a number
    // of the chart that has just been replaced.
    combo->setCurrentText(QStringLiteral("SKR 04"));
    EXPECT_EQ(rec.texts().last(), R::kMsgDatevGewechselt);
    EXPECT_EQ(datev(), QStringLiteral("1600"));
    EXPECT_TRUE(db().scalar(QStringLiteral("select DATEVKNR from KONTEN where KNR=40000")).isNull());
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    EXPECT_EQ(status(QStringLiteral("VERWTEL2")).toString(), QStringLiteral("4"));
}

TEST_F(SettingsDialog, TheCountryChangesTheCurrencyOnlyToAndFromSwitzerland)
{
    MessageRecorder rec;
    TMain w;
    w.AnsichtStarten();
    // The Swiss commands of the main window and those it hides in Switzerland.
    auto schweiz = [&w] {
        // The names found are returned in the order of the array below, and the expected lists
        // have to follow that order.
        QStringList sichtbar;
        w.alleElementeBauen();
        for (const char* n : {"BESR1", "Bilanz1", "Lastschriften1", "Ueberweisungen1"})
            if (w.findChild<QAction*>(QString::fromLatin1(n))->isVisible())
                sichtbar << QString::fromLatin1(n);
        return sichtbar;
    };
    const QStringList ausserhalb{QStringLiteral("Lastschriften1"), QStringLiteral("Ueberweisungen1")};
    EXPECT_EQ(schweiz(), ausserhalb);
    offen();
    dlg->SeiteWaehlen(VoreinstellungenSeite::WaehrungLand);
    ASSERT_TRUE(c<QRadioButton>("rbLand_D")->isChecked());
    // Austria keeps the euro, so there is no question, just the hint about the VAT rates. The
    // country applies at the click, before OK: Land is 2 at once.
    klick("rbLand_A");
    EXPECT_EQ(rec.texts(), QStringList{R::mwstHinweisText(QStringLiteral("Österreich"))});
    EXPECT_EQ(Land, 2);
    EXPECT_EQ(dlg->LandImDialog(), 2);
    EXPECT_EQ(Vars->Geldsymbol, QStringLiteral("EUR"));
    klick("rbLand_D");
    EXPECT_EQ(Land, 1);

    rec.answers = {mrNo};
    // Switzerland means another currency and therefore a question. After No, the click on the
    // radio button has to be undone as well, so Germany must be checked again.
    klick("rbLand_CH");
    EXPECT_EQ(rec.texts().last(), R::landWechselFrage(QStringLiteral("Schweiz"), 3, QStringLiteral("EUR")));
    EXPECT_TRUE(rec.texts().last().contains(QStringLiteral("sFr")));
    EXPECT_EQ(Land, 1);
    EXPECT_TRUE(c<QRadioButton>("rbLand_D")->isChecked());
    EXPECT_EQ(c<QLabel>("WLabel")->text(), QStringLiteral("EUR"));
    EXPECT_EQ(schweiz(), ausserhalb);

    // A cancelled currency dialog changes nothing either.
    rec.answers = {mrYes};
    // Queued before the click, which first gets Yes from rec.answers and then opens the currency
    // dialog. Cancelling there must undo the change just as the No did.
    beimNaechsten<TWaehrEditForm>([](TWaehrEditForm& f) { control<QPushButton>(f, QStringLiteral("CancelBtn"))->click(); });
    klick("rbLand_CH");
    EXPECT_EQ(Land, 1);
    EXPECT_TRUE(c<QRadioButton>("rbLand_D")->isChecked());

    rec.answers = {mrYes};
    beimNaechsten<TWaehrEditForm>([](TWaehrEditForm& f) {
        // The dialog proposes the new symbol in the first field and the present one in the second.
        // Confirmed unchanged, they end up as GELDSYMBOL sFr and WARGELDSYMBOL EUR.
        EXPECT_EQ(control<TEnterEdit>(f, QStringLiteral("EnterEdit1"))->text(), QStringLiteral("sFr"));
        EXPECT_EQ(control<TEnterEdit>(f, QStringLiteral("EnterEdit2"))->text(), QStringLiteral("EUR"));
        control<QPushButton>(f, QStringLiteral("OKBtn"))->click();
    });
    klick("rbLand_CH");
    EXPECT_EQ(Land, 3);
    EXPECT_EQ(c<QLabel>("WLabel")->text(), QStringLiteral("sFr"));
    // The main window follows at the click too: its status field shows the new symbol and its
    // commands are exchanged while the dialog is still open.
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("StatusGeldsymbol"))->text(), QStringLiteral("sFr"));
    EXPECT_EQ(schweiz(), (QStringList{QStringLiteral("BESR1"), QStringLiteral("Bilanz1")}));
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    // The report row from SetUp: EUR inside the number format has become sFr and the rest of the
    // text is unchanged.
    EXPECT_EQ(dm->reportDatabase.scalar(QStringLiteral("select REPORT from QRREPORT where NR=5000")).toString(),
              QStringLiteral("Betrag: '#,##0.00 sFr'"));
    EXPECT_EQ(status(QStringLiteral("LAND")).toInt(), 3);
    EXPECT_EQ(status(QStringLiteral("GELDSYMBOL")).toString(), QStringLiteral("sFr"));
    EXPECT_EQ(status(QStringLiteral("WARGELDSYMBOL")).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(Vars->WarGeldsymbol, QStringLiteral("EUR"));

    // In Switzerland the payment entry reads "Zahlscheine" with only the Swiss tab.
    offen();
    auto* tabs = c<QTabWidget>("PageControlZahlungsverkehr");
    EXPECT_EQ(c<QTreeWidget>("TreeView1")->findItems(QStringLiteral("Zahlscheine"), Qt::MatchExactly).size(), 1);
    EXPECT_FALSE(tabs->isTabVisible(0));
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->currentIndex(), 1);
    // A caller may ask for a tab that is hidden in this country. The request leaves the visible
    // tab in place.
    dlg->SeiteWaehlen(VoreinstellungenSeite::Zahlungsverkehr, 0); // not reachable
    EXPECT_EQ(tabs->currentIndex(), 1);
    dlg->resize(900, 600);
    EXPECT_TRUE(dlg->grab().save(outputDir() + QStringLiteral("/voreinstellungen_17_1.png")));
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
}

TEST_F(SettingsDialog, TelephonySwitchedOnTwiceRebuildsThePhoneIndex)
{
    MessageRecorder rec;
    FakeLeitungScope fake;
    haus(1, QStringLiteral("Rosenhof"));
    wohnung(1, 1, QStringLiteral("EG links"), QStringLiteral("Huber"), QStringLiteral("Maier"));
    // One number each for a tenant, an owner and a supplier, which is why the phone index holds
    // three rows below.
    db().execute(QStringLiteral("update BEWOHNER set ID=11, BTEL='089 12345' where ENR=1"));
    db().execute(QStringLiteral("update EIGADR set EHANDY='0171 2233' where EIGNR=1001"));
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, TEL1) values (70001, 'Blitz', '+49 30 555')"));
    db().commitRetaining();
    Vars->TAPITreiber = 1;
    TMain w;
    w.AnsichtStarten();
    QObject* knopf = w.befehlsElemente(QStringLiteral("btnLastCallMainClick")).value(0);
    ASSERT_TRUE(knopf);
    EXPECT_TRUE(qobject_cast<QWidget*>(knopf)->isHidden());

    offen();
    dlg->SeiteWaehlen(VoreinstellungenSeite::Optionen, 3);
    EXPECT_TRUE(c<QWidget>("plTAPI")->isHidden());
    // The second pass shows that switching off cleans up completely. Rows left over from the first
    // pass would give 6 numbers instead of 3.
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        klick("cbTapiAktiv");
        EXPECT_TRUE(Vars->TapiAktiv);
        EXPECT_FALSE(c<QWidget>("plTAPI")->isHidden());
        EXPECT_FALSE(qobject_cast<QWidget*>(knopf)->isHidden());
        EXPECT_EQ(c<QComboBox>("cxCBTAPITreiber")->count(), 2);
        EXPECT_EQ(c<QComboBox>("cxCBTAPITreiber")->currentText(), QStringLiteral("Leitung B"));
        EXPECT_EQ(fake.leitung->offeneLeitung, 1);
        EXPECT_EQ(OffeneTapiLeitung, 1);
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TAPITEL")).toInt(), 3);
        // The index keeps the number without blanks and without the leading zero: 089 12345
        // becomes 8912345.
        EXPECT_EQ(db().scalar(QStringLiteral("select TEL1 from TAPITEL where BID=11")).toLongLong(), 8912345LL);
        // The list has its 20 rows from the start, although no call is made in this test.
        EXPECT_EQ(U1_DM->TAPILetzt20MemData.recordCount(), 20);
        EXPECT_TRUE(dlg->TapiBereit());
        if (lauf == 0) {
            dlg->resize(900, 600);
            EXPECT_TRUE(dlg->grab().save(outputDir() + QStringLiteral("/voreinstellungen_10_3_tapi.png")));
        }
        klick("cbTapiAktiv");
        EXPECT_FALSE(Vars->TapiAktiv);
        // -1 means that no line is open, since 0 is a valid line.
        EXPECT_EQ(OffeneTapiLeitung, -1);
        EXPECT_FALSE(fake.leitung->gestartet);
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TAPITEL")).toInt(), 0);
        EXPECT_TRUE(qobject_cast<QWidget*>(knopf)->isHidden());
    }
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'\n').toStdString();

    klick("cbTapiAktiv");
    c<QComboBox>("cxCBTAPITreiber")->setCurrentIndex(0); // another driver opens its line
    EXPECT_EQ(Vars->TAPITreiber, 0);
    EXPECT_EQ(fake.leitung->offeneLeitung, 0);
    klick("cbTAPIAmtskennziffer");
    EXPECT_TRUE(Vars->TAPIAmtsvorwahl);
    auto* nummer = c<QLineEdit>("edAmtskennziffer");
    nummer->setText(QStringLiteral("x"));
    // setText does not emit editingFinished, which Qt sends when the user presses Enter or leaves
    // the field, so the test emits it itself.
    emit nummer->editingFinished();
    EXPECT_EQ(rec.texts(), QStringList{R::kMsgAmtskennziffer});
    // The refused x leaves the number at 0, while the 9 entered next is taken over at once, before
    // OK.
    EXPECT_EQ(Vars->TAPIAmtsvorwahlNR, 0);
    nummer->setText(QStringLiteral("9"));
    emit nummer->editingFinished();
    EXPECT_EQ(Vars->TAPIAmtsvorwahlNR, 9);
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("TAPITelefonie")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("TAPIAmtsvorwahlNR")), QStringLiteral("9"));
    Vars->TapiRestart(true);
}

TEST_F(SettingsDialog, SharesOfTenantsAreAssignedInTheMergeFieldList)
{
    MessageRecorder rec;
    QStringList felder;
    // Makes 120 distinguishable lines such as 1;Feld1;;Feld 1, so that a line which was not
    // rewritten can be recognised.
    for (int i = 1; i <= 120; ++i)
        felder << QStringLiteral("%1;Feld%1;;Feld %1").arg(i);
    Vars->SaveStatusMemo(felder, QStringLiteral("HEFELDER"), db());
    db().commitRetaining();
    // The keys are counted from 1, so element 0 is left alone.
    for (int k = 1; k <= 99; ++k)
        Vars->Schluessel[std::size_t(k)].Bezeichnung = QStringLiteral("Schlüssel %1").arg(k);
    offen();
    dlg->SeiteWaehlen(VoreinstellungenSeite::Textverarbeitung);
    beimNaechsten<TAntZuDlg>([](TAntZuDlg& d) {
        control<QPushButton>(d, QStringLiteral("cxButton3"))->click();
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    klick("BewAntButton");
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    // This local list hides the fixture's method neu for the rest of the test.
    QStringList neu;
    Vars->LoadStatusMemo(neu, QStringLiteral("HEFELDER"), db());
    ASSERT_EQ(neu.size(), 120);
    // The tenants' fields start at index 68 with field 166, so index 70 is field 168. The first
    // has received key 1 and the third has none and carries the hint text. Index 108 lies outside
    // the rewritten lines and keeps its text.
    EXPECT_EQ(neu[68], QStringLiteral("166;B-Anteil1;01 - Schlüssel 1;Anteil1"));
    EXPECT_EQ(neu[70], QStringLiteral("168;B-Anteil3;Keine Zuordnung, Schalter Anteile drücken"));
    EXPECT_EQ(neu[108], felder[108]);

    // A list too short for the owners' fields stays as it is.
    Vars->SaveStatusMemo(felder.mid(0, 100), QStringLiteral("HEFELDER"), db());
    db().commitRetaining();
    offen();
    beimNaechsten<TAntZuDlg>([](TAntZuDlg& d) { control<QPushButton>(d, QStringLiteral("OKBtn"))->click(); });
    klick("EigAntButton");
    EXPECT_TRUE(rec.texts().last().contains(QStringLiteral("Die Feldzuordnung hat nur 100 Zeilen")));
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    Vars->LoadStatusMemo(neu, QStringLiteral("HEFELDER"), db());
    EXPECT_EQ(neu, felder.mid(0, 100));
}

TEST_F(SettingsDialog, ShowingAndTheSwitchesThatActAtOnce)
{
    MessageRecorder rec;
    // The file has to exist before the dialog loads, because the button that imports it is shown
    // for its sake. After the import both the file and the button are gone.
    QFile lst(Vars->BasisPfad + QStringLiteral("hefelder_.lst"));
    ASSERT_TRUE(lst.open(QIODevice::WriteOnly));
    lst.write("1;Anrede;;Anrede\r\n");
    lst.close();
    // The portal id and the flag in STATUS are set before loading, and the button for resetting
    // the portal start is expected to be shown.
    PortalKennung = QStringLiteral("K123");
    db().execute(QStringLiteral("update STATUS set PORTALGESTARTET=1"));
    db().commitRetaining();
    offen();
    EXPECT_EQ(dlg->Seite(), VoreinstellungenSeite::Objektarten);
    EXPECT_FALSE(c<QPushButton>("cxButtonPortlgestartet")->isHidden());
    EXPECT_EQ(c<QTreeWidget>("TreeView1")->findItems(QStringLiteral("Lastschriften/Zahlungsverkehr"), Qt::MatchExactly).size(), 1);
    EXPECT_FALSE(c<QTabWidget>("PageControlZahlungsverkehr")->isTabVisible(1));

    // "Termine in Outlook verwalten": Outlook is not on this system.
    klick("CheckBoxTermineOutlook");
    EXPECT_EQ(rec.texts(), QStringList{R::kMsgOutlookFehlt});
    EXPECT_FALSE(c<QCheckBox>("CheckBoxTermineOutlook")->isChecked());

    klick("cxButtonPortlgestartet");
    // mid(1) skips the Outlook message from above. No answer was queued, so the recorder's default
    // answer lets the reset go through.
    EXPECT_EQ(rec.texts().mid(1), (QStringList{R::kMsgPortalFrage, R::kMsgPortalZurueckgesetzt}));
    EXPECT_EQ(status(QStringLiteral("PORTALGESTARTET")).toInt(), 0);

    ASSERT_FALSE(c<QPushButton>("HefelderButton")->isHidden());
    klick("HefelderButton");
    EXPECT_EQ(rec.texts().last(), R::kMsgFeldzuordnung);
    EXPECT_TRUE(c<QPushButton>("HefelderButton")->isHidden());
    EXPECT_FALSE(lst.exists());
    EXPECT_EQ(TVars::MemoZeilen(status(QStringLiteral("HEFELDER"))), QStringList{QStringLiteral("1;Anrede;;Anrede")});

    // The word processor's path controls only for an external one; the recent documents go.
    int geleert = 0;
    hauptfensterDienste().zuletztDokumenteLeeren = [&] { ++geleert; };
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    offen(); // loading does not count as a choice
    klick("RadioButtonExterneTV");
    EXPECT_TRUE(c<QLineEdit>("EnterEdit4")->isEnabled());
    klick("RadioButtonTxTv");
    EXPECT_FALSE(c<QLineEdit>("EnterEdit4")->isEnabled());
    // One for each of the two clicks. If loading had triggered the hook when it set the radio
    // buttons, the count would be higher.
    EXPECT_EQ(geleert, 2);
    // The callback refers to the local counter, and TearDown does not clear this hook, so it has
    // to be removed here.
    hauptfensterDienste().zuletztDokumenteLeeren = {};

    klick("cxButtonAltNeuPDF");
    EXPECT_TRUE(rec.texts().last().startsWith(QStringLiteral("Das PDF-Dokument \"alte_neue_oberflaeche.pdf\"")));
    klick("HelpBtn");
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
}

// The dialog's help button asks the program's help for its topic.
TEST_F(SettingsDialog, HelpButtonAsksForTopic12)
{
    QList<int> kontexte;
    setHelpHandler([&kontexte](int k) { kontexte << k; });
    offen();
    klick("HelpBtn");
    // Removed before kontexte goes out of scope, since the handler holds a reference to it.
    setHelpHandler({});
    EXPECT_EQ(kontexte, QList<int>{12});
    dlg->Beenden();
}

TEST_F(SettingsDialog, CallersOpenItOnTheirPageAndReadTheLayoutChoice)
{
    MessageRecorder rec;
    TListenEdDlg::Registrieren();
    // Filled while the window is open and checked after it has closed. -1 is no valid page, so a
    // lambda that did not run would be noticed.
    int seite = -1, tab = -1;
    beimNaechsten<TListenEdDlg>([&](TListenEdDlg& d) {
        seite = d.Seite();
        tab = d.Tab();
        control<QCheckBox>(d, QStringLiteral("CheckBoxAlteOberflaeche"))->click();
        d.close(); // closing saves as well
    });
    CommandCall call;
    // modus carries the page and typ the tab on it. The result comes back in the same structure,
    // in ergebnis and geaendert.
    call.modus = VoreinstellungenSeite::Buchhaltung;
    call.typ = VoreinstellungenSeite::TabOPLieferant;
    // Set to a known state first, because the click toggles the box: false before, true once
    // closing has saved it.
    KlassischeMenues = false;
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("Voreinstellungen2Click"), QStringLiteral("Einstellungen"), call));
    EXPECT_EQ(seite, 4);
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(call.ergebnis, 1);
    EXPECT_TRUE(call.geaendert);
    EXPECT_TRUE(KlassischeMenues);

    // The contact editor's "&K" opens it by its registered name on the categories page.
    ASSERT_TRUE(WindowRegistry::instance().has(QStringLiteral("TListenEdDlg")));
    beimNaechsten<TListenEdDlg>([&](TListenEdDlg& d) {
        seite = d.Seite();
        d.close();
    });
    // The map works in both directions. It names the page on the way in, and after the dialog has
    // closed it also contains the chosen category.
    QVariantMap f{{QStringLiteral("Seite"), QStringLiteral("Kategorien")}};
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TListenEdDlg"), f, QStringLiteral("Kategorien bearbeiten")));
    EXPECT_EQ(seite, VoreinstellungenSeite::Kategorien);
    EXPECT_TRUE(f.contains(QStringLiteral("Kategorie")));

    // A row that cannot be read: the record-in-use message, nothing shown.
    Main_DM->StatusTableIBDataSet.setSelectSql(QStringLiteral("select * from status_fehlt where nr=1"));
    EXPECT_FALSE(VoreinstellungenBearbeiten(VoreinstellungenSeite::Kategorien));
    EXPECT_EQ(rec.texts().last(), Vars->MsgDatensatzGesperrt);
    // The data set belongs to the shared data module, so the working query is put back before
    // anything else uses it.
    Main_DM->StatusTableIBDataSet.setSelectSql(QStringLiteral("select * from status where nr=1"));
    TListenEdDlg::Abmelden();
}

// The start loads the options without making the window; the window made at its
// first use shows what was loaded then, and a VAT check asked for meanwhile stays.
TEST_F(SettingsDialog, StartLoadsTheOptionsAndTheWindowWaitsForItsFirstUse)
{
    {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("Druckrand"), QStringLiteral("-2,5"));
    }
    // Registering loads the options afresh and thereby clears this flag, while the window itself
    // is not built yet.
    voreinstellungen().Mwst19Pruefen = true;
    TListenEdDlg::Registrieren();
    EXPECT_FALSE(TListenEdDlg::ListenEdDlg);
    EXPECT_FALSE(voreinstellungen().Mwst19Pruefen);
    EXPECT_DOUBLE_EQ(voreinstellungen().Druckrand, -2.5);
    // Written after the start: the window shows the options of the start.
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("Druckrand"), QStringLiteral("4"));
    // Set between registration and first use. Building the window must not load the options again,
    // or this request would be lost and the margin would read 4,00 instead of -2,50.
    voreinstellungen().Mwst19Pruefen = true;
    TListenEdDlg* d = TListenEdDlg::instanz();
    ASSERT_TRUE(d);
    EXPECT_EQ(TListenEdDlg::instanz(), d);
    EXPECT_TRUE(voreinstellungen().Mwst19Pruefen);
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("Edit1"))->text(), QStringLiteral("-2,50"));
    EXPECT_EQ(d->Seite(), VoreinstellungenSeite::Objektarten);
    TListenEdDlg::Abmelden();
    EXPECT_FALSE(TListenEdDlg::ListenEdDlg);
    // After Abmelden, instanz returns null and does not build a new window.
    EXPECT_FALSE(TListenEdDlg::instanz());
    EXPECT_FALSE(CommandRegistry::instance().has(QStringLiteral("Voreinstellungen2Click")));
    voreinstellungen().Mwst19Pruefen = false;
}

TEST_F(SettingsDialog, AUserFileThatCannotBeWrittenKeepsTheDialogOpen)
{
    MessageRecorder rec;
    offen();
    c<QCheckBox>("AutoBelCheckBox")->setChecked(false);
    // A folder with the file's name makes writing fail without any change to access rights. SetUp
    // has removed the file, so the name is free.
    ASSERT_TRUE(QDir().mkpath(TVars::DomvIniFileName())); // a folder where the file should be
    EXPECT_FALSE(dlg->OKBtnClick());
    EXPECT_TRUE(rec.texts().last().startsWith(QStringLiteral("Die Einstellungen dieses Arbeitsplatzes konnten nicht gespeichert werden.")));
    EXPECT_TRUE(dlg->isVisible());
    // The STATUS row is still being edited after the failure, so a second OK can save the same
    // entries.
    EXPECT_TRUE(Main_DM->StatusTableIBDataSet.isEditing());
    // rmdir removes empty folders only, which this one is. With the name free again, the same
    // dialog saves at the second attempt.
    ASSERT_TRUE(QDir().rmdir(TVars::DomvIniFileName()));
    EXPECT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
    EXPECT_FALSE(voreinstellungen().BuchAutoBel);
}

TEST_F(SettingsDialog, ScreenshotsOfEveryPage)
{
    MessageRecorder rec;
    db().execute(QStringLiteral("update STATUS set KATEGOR='Bank' || ASCII_CHAR(13) || 'Hausmeister', "
                                "VERSICHERUNGEN='Gebäude' || ASCII_CHAR(13) || 'Haftpflicht'"));
    db().commitRetaining();
    offen();
    dlg->resize(900, 600);
    const QString out = outputDir();
    // The pages are numbered 0 to 22. A page added to the dialog needs a higher bound here to get
    // its picture.
    for (int seite = 0; seite < 23; ++seite) {
        dlg->SeiteWaehlen(seite, 0);
        // A page is either a tab widget or a plain one. For a plain page the cast gives null, and
        // it is treated as having a single tab 0.
        auto* tabs = qobject_cast<QTabWidget*>(c<QStackedWidget>("Notebook1")->currentWidget());
        const int n = tabs ? tabs->count() : 1;
        for (int t = 0; t < n; ++t) {
            if (tabs && !tabs->isTabVisible(t))
                continue; // the Swiss payment slips: with the country test
            if (tabs)
                tabs->setCurrentIndex(t);
            // The page number is padded to two digits and followed by the tab, so page 5 with tab
            // 0 gives voreinstellungen_05_0.png and the files sort in page order.
            EXPECT_TRUE(dlg->grab().save(out + QStringLiteral("/voreinstellungen_%1_%2.png").arg(seite, 2, 10, QLatin1Char('0')).arg(t)));
        }
    }
    ASSERT_TRUE(dlg->OKBtnClick());
    dlg->Beenden();
}

}
}
