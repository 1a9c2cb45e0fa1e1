// The help viewer, the help page of the tab "Hilfe" and the information window.
#include "shell/tests/MainFixture.h"

#include "core/IniFile.h"
#include "core/ui/PageRegistry.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/ShellRegistration.h"
#include "shell/ui/THilfeBrowser.h"
#include "shell/ui/THilfeForm.h"
#include "shell/ui/TServiceWebInfoDlg.h"
#include "shell/ui/TServiceForm.h"
#include "shell/ui/TTip2Dlg.h"
#include "core/AppPaths.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {

// Receives the web links the program hands to the desktop.
class HilfeWebLinks : public QObject {
    Q_OBJECT
public:
    // The handler applies to the whole process and to https alone. Qt calls the slot by its name
    // "open", so renaming the slot means changing this text too.
    HilfeWebLinks() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Gives https back to the desktop, so the interception lasts only as long as the object.
    ~HilfeWebLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

// Fixture with a registered shell, known paths and no settings file. A test either calls
// aufzeichnen() and compares the context numbers asked for, or leaves the handler alone and looks
// at the real viewer.
class HilfeFensterTest : public MainFixture {
protected:
    // Context numbers in the order in which help was asked for; filled only after aufzeichnen().
    QList<int> kontexte;
    QString dokumente;

    void SetUp() override
    {
        MainFixture::SetUp();
        // A fatal failure in the base SetUp returns only from there. Without this check the lines
        // below would go on with a fixture that is half set up.
        if (HasFatalFailure())
            return;
        registerShell(nullptr);
        ProgrammTitel = QStringLiteral("Domvira 2011");
        Vars->BasisPfad = dir.path() + QStringLiteral("/programm/");
        Vars->DatenbankPfad = db().path();
        dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Lies below the documents folder on purpose: the information page then shows the short
        // form "Dokumente/Domvira/Daten". One test moves it elsewhere to get the full path.
        UserDatenPfad = dokumente + QStringLiteral("/Domvira/Daten/");
        QDir().mkpath(UserDatenPfad);
        NachweisPfad = dir.path() + QStringLiteral("/nachweise/");
        // Taken from the running test program, so the test can work out the expected date in the
        // same way.
        Vars->ProgrammDatum = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
        // Settings left by an earlier run would hide the defaults that the tests expect, such as
        // the ticked web search and "Jede Woche".
        QFile::remove(TVars::DomvIniFileName());
    }
    void TearDown() override
    {
        // Undone before the base class takes down what the shell was set up on, the reverse of
        // SetUp.
        unregisterShell();
        QFile::remove(TVars::DomvIniFileName());
        MainFixture::TearDown();
    }
    void aufzeichnen()
    {
        // Replaces the display of help by a record of the number, so that commands can be checked
        // without opening the viewer.
        setHelpHandler([this](int k) { kontexte << k; });
    }
    std::unique_ptr<TMain> fenster()
    {
        auto w = std::make_unique<TMain>();
        w->resize(1280, 800);
        w->AnsichtStarten();
        w->show();
        w->activateWindow();
        // Key presses go to the focus widget, which exists only in an active window. This is
        // EXPECT and not ASSERT because the function returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static Ribbon* ribbon(const std::unique_ptr<TMain>& w) { return w->findChild<Ribbon*>(); }
    // Chooses the help tab first, as the form is there only while its tab is shown. The result can
    // be null and is to be fetched again after a change of tab; a pointer kept from before must
    // not be used.
    static THilfeForm* hilfeSeite(const std::unique_ptr<TMain>& w)
    {
        ribbon(w)->setCurrentIndex(RibbonPages::SeiteHilfe);
        return qobject_cast<THilfeForm*>(w->Seitenformular(RibbonPages::SeiteHilfe));
    }
    static QString text(const QWidget& w, const char* name) { return control<QLabel>(w, QString::fromLatin1(name))->text(); }
};

// ---- Topics by context number -------------------------------------------------------

TEST_F(HilfeFensterTest, F1AndTheHelpCommandsAskForTheirTopics)
{
    aufzeichnen();
    auto w = fenster();
    // There may be no focus widget; the key then goes to the window itself.
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : w.get(), Qt::Key_F1);
    EXPECT_EQ(kontexte, QList<int>{2});

    // The commands are run by their registered names, which have lost their umlauts, so
    // "bersichtDomvira1Click" has to stay spelled this way.
    const struct {
        const char* befehl;
        int kontext;
    } faelle[] = {
        {"Inhalt1Click", 2},         {"Hilfeverwenden1Click", 74},          {"bersichtDomvira1Click", 341},
        {"Aufzugskostenumlegen1Click", 277}, {"HilfezudenDomviraModulen1Click", 346}, {"dxBarLargeButtonHilfeClick", 3},
        {"ZufhrungvonRcklagenbuchenWEG1Click", 88}, {"DachsanierungperSonderumlageWEG1Click", 284},
        // a missing manual
        {"SchnellstartHandbuch48Seiten1Click", 318}, {"WasIstNeuClick", 318},
    };
    for (const auto& fall : faelle) {
        // Emptied for each row, so the comparison also fails when a command asks for help twice or
        // not at all.
        kontexte.clear();
        w->BefehlAusfuehren(QString::fromLatin1(fall.befehl), QString::fromLatin1(fall.befehl));
        EXPECT_EQ(kontexte, QList<int>{fall.kontext}) << fall.befehl;
    }
}

TEST_F(HilfeFensterTest, TheViewerShowsTopicsAndAnUnknownContextSaysThatNoTextExists)
{
    // Stands from the start so that the last check covers the whole test: the lack of a text is
    // told within the viewer and not in a message box.
    MessageRecorder messages;
    // A number without a topic still opens the viewer and becomes the current context.
    showHelp(9999);
    THilfeBrowser* b = THilfeBrowser::instanz();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->aktuellerKontext(), 9999);
    EXPECT_TRUE(b->angezeigterText().contains(QStringLiteral("Kontext 9999")));
    EXPECT_TRUE(b->angezeigterText().contains(QStringLiteral("Zu diesem Thema ist noch kein Hilfetext vorhanden.")));

    showHelp(277);
    EXPECT_EQ(THilfeBrowser::instanz(), b) << "one window for the run";
    EXPECT_TRUE(b->angezeigterText().startsWith(QStringLiteral("Aufzugskosten umlegen")));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Hilfe - Aufzugskosten umlegen"));

    // A link of the page, then back and forward.
    auto* text = control<QTextBrowser>(*b, QStringLiteral("Hilfetext"));
    // Emits the signal that a click on a link would cause. The number after "hilfe:" is the
    // context to open, here 79.
    emit text->anchorClicked(QUrl(QStringLiteral("hilfe:79")));
    EXPECT_EQ(b->aktuellerKontext(), 79);
    auto* zurueck = control<QToolButton>(*b, QStringLiteral("btnZurueck"));
    auto* vor = control<QToolButton>(*b, QStringLiteral("btnVor"));
    // The topics shown so far are 9999, 277 and 79. Back therefore leads to 277, and only then is
    // there something to go forward to, namely 79.
    ASSERT_TRUE(zurueck->isEnabled());
    zurueck->click();
    EXPECT_EQ(b->aktuellerKontext(), 277);
    ASSERT_TRUE(vor->isEnabled());
    vor->click();
    EXPECT_EQ(b->aktuellerKontext(), 79);
    // The contents follow the topic shown.
    auto* inhalt = control<QTreeWidget>(*b, QStringLiteral("Inhaltsverzeichnis"));
    ASSERT_TRUE(inhalt->currentItem());
    EXPECT_EQ(inhalt->currentItem()->text(0), QStringLiteral("Besondere Umlageverfahren"));
    // Returns to the topic with the known title before the picture is taken.
    showHelp(277);
    b->resize(900, 600);
    EXPECT_TRUE(b->grab().save(outputDir() + QStringLiteral("/hilfe_thema.png")));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(HilfeFensterTest, TheKeywordListFiltersAndOpensTheFirstMatch)
{
    auto w = fenster();
    w->BefehlAusfuehren(QStringLiteral("SucheberSchlsselwort1Click"), QStringLiteral("&Suche über Schlüsselwort"));
    THilfeBrowser* b = THilfeBrowser::instanz();
    ASSERT_TRUE(b);
    // The command has to open the viewer with the keyword page in front, which is index 1 of the
    // tabs.
    EXPECT_EQ(control<QTabWidget>(*b, QStringLiteral("HilfeNavigation"))->currentIndex(), 1);
    auto* filter = control<QLineEdit>(*b, QStringLiteral("Schluesselwort"));
    auto* liste = control<QListWidget>(*b, QStringLiteral("Schluesselwoerter"));
    EXPECT_TRUE(filter->text().isEmpty());
    QStringList sichtbar;
    // Typed in capitals to show that case does not matter: "Kaution" and "Kautionszahlungen
    // verbuchen" both remain.
    filter->setText(QStringLiteral("KAUTION"));
    // Filtering hides items and does not remove them, so the visible ones have to be picked out of
    // the full list.
    for (int i = 0; i < liste->count(); ++i)
        if (!liste->item(i)->isHidden())
            sichtbar << liste->item(i)->text();
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("Kaution"), QStringLiteral("Kautionszahlungen verbuchen")}));
    // Return opens the first item still visible, here "Kaution" with context 280.
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(b->aktuellerKontext(), 280);
    filter->clear();
    int versteckt = 0;
    // Each hidden item adds 1, so 0 means that clearing the filter brought the whole list back.
    for (int i = 0; i < liste->count(); ++i)
        versteckt += liste->item(i)->isHidden();
    EXPECT_EQ(versteckt, 0);
}

TEST_F(HilfeFensterTest, HelpAskedForFromAModalWindowCanBeUsed)
{
    {
        // Lives in a block of its own, so that it is destroyed before the checks that follow the
        // block.
        QDialog modal;
        modal.setModal(true);
        modal.show();
        // The test makes sense only if the dialog really is the active modal window when help is
        // asked for.
        ASSERT_EQ(QApplication::activeModalWidget(), &modal);
        showHelp(12);
        THilfeBrowser* b = THilfeBrowser::instanz();
        ASSERT_TRUE(b);
        // An application-modal dialog blocks input to other windows except its own children. The
        // viewer can be used only as a child of the dialog, and it is modal itself so that it
        // becomes the active one.
        EXPECT_EQ(b->parentWidget(), &modal);
        EXPECT_EQ(b->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QApplication::activeModalWidget(), b);
    }
    // The viewer is deleted along with its parent, and instanz() has to notice this; the next call
    // then builds a new one.
    EXPECT_FALSE(THilfeBrowser::instanz()) << "went with its owner";
    showHelp(2);
    ASSERT_TRUE(THilfeBrowser::instanz());
    // Without a modal window around, the viewer must not block the program.
    EXPECT_EQ(THilfeBrowser::instanz()->windowModality(), Qt::NonModal);
}

// ---- The help page and the information window ---------------------------------------------

TEST_F(HilfeFensterTest, TheInformationPageTellsWhereProgramDatabaseAndDataLive)
{
    auto w = fenster();
    THilfeForm* seite = hilfeSeite(w);
    ASSERT_TRUE(seite);
    EXPECT_TRUE(seite->Eingebettet);
    // Asks whether the control would show if the page did, which does not depend on the state of
    // the windows above it.
    EXPECT_TRUE(control<QTreeWidget>(*seite, QStringLiteral("dxNavBar1"))->isVisibleTo(seite));
    EXPECT_FALSE(control<QPushButton>(*seite, QStringLiteral("cxButtonSchliessen"))->isVisibleTo(seite));

    EXPECT_EQ(text(*seite, "VersionLabel"), QStringLiteral("Hausverwaltungs Software (Version 9)"));
    EXPECT_EQ(text(*seite, "LabelProdukt"), QStringLiteral("Domvira 2011"));
    // The program folder is set with a slash at its end but shown without it.
    EXPECT_EQ(text(*seite, "LabelInstallPfad"), dir.path() + QStringLiteral("/programm"));
    EXPECT_EQ(text(*seite, "LabelDatenbank"), QStringLiteral("Datenbank: ") + db().path());
    EXPECT_EQ(text(*seite, "LabelLokaleDaten"), QStringLiteral("Lokale Daten: Dokumente/Domvira/Daten"));
    // Unlike the program and data folders, this path keeps its slash at the end.
    EXPECT_EQ(text(*seite, "LabelNachweise"), QStringLiteral("Nachweisdokumente: ") + NachweisPfad);
    const QDate exe = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    EXPECT_EQ(text(*seite, "LabelProgrammDatum"), QStringLiteral("Programmversion vom ") + exe.toString(QStringLiteral("dd.MM.yyyy")));
    // With no settings file these are the defaults: the search is on and set to "Jede Woche".
    EXPECT_TRUE(control<QCheckBox>(*seite, QStringLiteral("cxCheckBoxWebsuche"))->isChecked());
    EXPECT_EQ(control<QComboBox>(*seite, QStringLiteral("cxComboBoxWieOft"))->currentText(), QStringLiteral("Jede Woche"));
    EXPECT_TRUE(w->grab().save(outputDir() + QStringLiteral("/hilfe_seite.png")));

    // A data folder outside the documents folder, and no program date: the page
    // shows the full path and keeps the label's text.
    UserDatenPfad = dir.path() + QStringLiteral("/daten/nutzer/");
    Vars->ProgrammDatum = QDateTime();
    // Another tab is chosen in between so that the page is built anew; the labels then take up the
    // changed values.
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteSonstiges);
    seite = hilfeSeite(w);
    ASSERT_TRUE(seite);
    EXPECT_EQ(text(*seite, "LabelLokaleDaten"), QStringLiteral("Lokale Daten: ") + dir.path() + QStringLiteral("/daten/nutzer"));
    EXPECT_EQ(text(*seite, "LabelProgrammDatum"), QStringLiteral("Programmversion vom"));
}

TEST_F(HilfeFensterTest, UpdateCheckSettingsAreStoredWhenAnotherTabIsChosen)
{
    IniFile ini(TVars::DomvIniFileName());
    auto w = fenster();
    THilfeForm* seite = hilfeSeite(w);
    ASSERT_TRUE(seite);
    control<QCheckBox>(*seite, QStringLiteral("cxCheckBoxWebsuche"))->setChecked(false);
    auto* wieOft = control<QComboBox>(*seite, QStringLiteral("cxComboBoxWieOft"));
    wieOft->setCurrentIndex(wieOft->findText(QStringLiteral("Alle 30 Tage")));
    // Leaving the tab is what stores the settings; there is no separate button for it here.
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteVerwaltung);
    EXPECT_FALSE(w->Seitenformular(RibbonPages::SeiteHilfe));
    // The fallbacks true and 1 differ from the expected false and 3, so a key that was never
    // written would fail the test.
    EXPECT_FALSE(ini.readBool(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("WEBSUCHE"), true));
    EXPECT_EQ(ini.readInteger(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("WEBSUCHE_WIEOFT"), 1), 3);

    // A number of days that no item shows survives a visit of the page.
    ini.writeInteger(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("WEBSUCHE_WIEOFT"), 5);
    seite = hilfeSeite(w);
    ASSERT_TRUE(seite);
    EXPECT_FALSE(control<QCheckBox>(*seite, QStringLiteral("cxCheckBoxWebsuche"))->isChecked());
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteVerwaltung);
    // The box has no item for 5, so storing its selection blindly would replace the number.
    // Passing through the page without a change has to leave 5 as it is.
    EXPECT_EQ(ini.readInteger(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("WEBSUCHE_WIEOFT"), 1), 5);
}

TEST_F(HilfeFensterTest, InfoOpensTheInformationWindowUnlessTheHelpTabShowsIt)
{
    auto w = fenster();
    // The starting values of navigation and schliessen are the opposite of what is expected, so
    // they pass only if the window was really looked at.
    struct Gesehen {
        bool offen = false;
        bool navigation = true;
        bool schliessen = false;
        QString version;
    } gesehen;
    auto beobachten = [&gesehen] {
        // Has to be queued before the command is run. The modal window holds up the caller in its
        // own event loop, and the timer fires there.
        QTimer::singleShot(0, [&gesehen] {
            auto* dlg = qobject_cast<THilfeForm*>(QApplication::activeModalWidget());
            // No window is a valid outcome: offen then stays false.
            if (!dlg)
                return;
            gesehen.offen = true;
            gesehen.navigation = control<QTreeWidget>(*dlg, QStringLiteral("dxNavBar1"))->isVisible();
            gesehen.schliessen = control<QPushButton>(*dlg, QStringLiteral("cxButtonSchliessen"))->isVisible();
            gesehen.version = control<QLabel>(*dlg, QStringLiteral("VersionLabel"))->text();
            EXPECT_TRUE(dlg->grab().save(outputDir() + QStringLiteral("/hilfe_info_fenster.png")));
            // Closes the window and so lets the command that opened it return.
            control<QPushButton>(*dlg, QStringLiteral("cxButtonSchliessen"))->click();
        });
    };

    ASSERT_TRUE(hilfeSeite(w));
    beobachten();
    w->BefehlAusfuehren(QStringLiteral("Info1Click"), QStringLiteral("&Info..."));
    // No modal loop ran the timer this time. It has to fire here, or offen would be false without
    // any check and the timer would be left over for the second part.
    QCoreApplication::processEvents();
    EXPECT_FALSE(gesehen.offen) << "the help tab shows the same page already";

    // On any other tab the page is not in view, so the same command has to open the window,
    // without navigation and with a close button.
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteSonstiges);
    beobachten();
    w->BefehlAusfuehren(QStringLiteral("Info1Click"), QStringLiteral("&Info..."));
    EXPECT_TRUE(gesehen.offen);
    EXPECT_FALSE(gesehen.navigation);
    EXPECT_TRUE(gesehen.schliessen);
    EXPECT_EQ(gesehen.version, QStringLiteral("Hausverwaltungs Software (Version 9)"));
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(HilfeFensterTest, NavigationBarAndButtonsOfThePage)
{
    MessageRecorder messages;
    aufzeichnen();
    auto w = fenster();
    THilfeForm* seite = hilfeSeite(w);
    ASSERT_TRUE(seite);
    auto* nav = control<QTreeWidget>(*seite, QStringLiteral("dxNavBar1"));
    auto klick = [nav](const QString& caption) {
        // Searches the groups as well as their entries. The caption must occur exactly once;
        // otherwise the assertion ends this lambda, though not the test.
        const auto items = nav->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        emit nav->itemClicked(items.first(), 0);
    };
    klick(QStringLiteral("Oberfläche bedienen"));
    klick(QStringLiteral("Buchhaltung in Domvira"));
    klick(QStringLiteral("Neuheiten in Version 2011")); // not installed
    control<QPushButton>(*seite, QStringLiteral("cxButtonModulInfo"))->click();
    control<QPushButton>(*seite, QStringLiteral("cxButtonModulInfo2"))->click();
    // The first three numbers come from the entries clicked, in order, with 318 for the one not
    // installed. Both module buttons ask for 346.
    EXPECT_EQ(kontexte, (QList<int>{505, 441, 318, 346, 346}));

    // Without the maker's address the video page says so.
    klick(QStringLiteral("Video Überblick Domvira"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.contains(QStringLiteral("keine Internetadresse des Herstellers")));
    // So does the check for a newer service file.
    control<QPushButton>(*seite, QStringLiteral("cxButtonService"))->click();
    // Stops before the index below if the second message did not come; the count also shows that
    // the first one was given only once.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(messages.messages[1].text.contains(QStringLiteral("keine Internetadresse des Herstellers")));
}

TEST_F(HilfeFensterTest, TheNoticeOfANewerServiceFileNamesItsDateAndAnswersYesOrNo)
{
    // Set before the dialog is created, as its label is checked right after the constructor.
    Vars->WebDatum = QDate(2011, 3, 15);
    TServiceWebInfoDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Eine neue Programmversion (Servicedatei)  ist verfügbar"));
    EXPECT_EQ(text(dlg, "LabelDatum"), QStringLiteral("15.03.2011"));
    EXPECT_TRUE(text(dlg, "LabelText").endsWith(QStringLiteral("Wollen Sie jetzt die Domvira 2011 Download-Seite im Browser starten?")));
    // Shown with show() and not run as a modal loop, so the clicks can follow directly; result()
    // is set all the same.
    dlg.show();
    EXPECT_TRUE(dlg.grab().save(outputDir() + QStringLiteral("/service_web_info.png")));
    control<QPushButton>(dlg, QStringLiteral("BtnJa"))->click();
    EXPECT_EQ(dlg.result(), int(mrYes));
    // The same dialog is shown a second time to see that No replaces the Yes left from before.
    dlg.show();
    control<QPushButton>(dlg, QStringLiteral("BtnNein"))->click();
    EXPECT_EQ(dlg.result(), int(mrNo));
}

TEST_F(HilfeFensterTest, TheNewsletterHintKeepsItsCheckBox)
{
    auto w = fenster();
    bool gesehen = false;
    // Prepares one visit to the hint: with true it ticks the box, with false it expects the box to
    // be ticked already. Call it before the command, because the hint is modal and the timer
    // answers it from within.
    auto beantworten = [&gesehen](bool ankreuzen) {
        QTimer::singleShot(0, [&gesehen, ankreuzen] {
            auto* dlg = qobject_cast<TTip2Dlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            gesehen = true;
            if (ankreuzen) {
                // Nothing is stored at first, so the box starts out empty.
                EXPECT_FALSE(dlg->nichtMehrZeigen());
                control<QCheckBox>(*dlg, QStringLiteral("CheckBox1"))->setChecked(true);
                EXPECT_TRUE(dlg->grab().save(outputDir() + QStringLiteral("/newsletter_hinweis.png")));
            } else {
                EXPECT_TRUE(dlg->nichtMehrZeigen()) << "shown with the stored choice";
            }
            control<QPushButton>(*dlg, QStringLiteral("BtnSchliessen"))->click();
        });
    };
    beantworten(true);
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonHilfeLinkNewsletterClick"), QStringLiteral("Newsletter"));
    EXPECT_TRUE(gesehen);
    // Reads through a new object with false as the fallback, so true can only come from the stored
    // choice.
    EXPECT_TRUE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("eMailNews"), false));
    // Reset so that the second check cannot pass on the strength of the first visit.
    gesehen = false;
    beantworten(false);
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonHilfeLinkNewsletterClick"), QStringLiteral("Newsletter"));
    EXPECT_TRUE(gesehen);
    // Closing the hint without touching the box keeps the choice.
    EXPECT_TRUE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("eMailNews"), false));
}

TEST_F(HilfeFensterTest, TheServiceWindowOpensTheMakersPageAndAnswersYesOnlyThen)
{
    MessageRecorder messages;
    aufzeichnen();
    HilfeWebLinks links;
    // Result of the last visit: the number of links opened so far and whether the window was still
    // open after the click, for example "0 offen" or "1 zu".
    QString schritt;
    auto bedienen = [&schritt, &links](const char* knopf) {
        QTimer::singleShot(0, [&schritt, &links, knopf] {
            auto* dlg = qobject_cast<TServiceForm*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            if (schritt.isEmpty())
                EXPECT_TRUE(dlg->grab().save(outputDir() + QStringLiteral("/service_fenster.png")));
            // Asked for on both visits, which gives the two entries of 347 compared at the end.
            control<QPushButton>(*dlg, QStringLiteral("HelpBtn"))->click();
            control<QPushButton>(*dlg, QString::fromLatin1(knopf))->click();
            // Has to be noted before the window is closed below, or it would read "zu" in both
            // cases.
            schritt = QString::number(links.urls.size()) + (dlg->isVisible() ? QStringLiteral(" offen") : QStringLiteral(" zu"));
            // If the download button left the window open, something else has to close it, or the
            // command would never return.
            if (dlg->isVisible())
                control<QPushButton>(*dlg, QStringLiteral("BtnZurueck"))->click();
        });
    };
    const QString id = QStringLiteral("AktuellsteServiceDateiausdemInternetladen1Click");
    // Without the maker's address the window stays and says so.
    bedienen("BtnDownload");
    CommandCall call;
    // Returns only after the window is closed; the window's answer is then in call.ergebnis.
    ASSERT_TRUE(CommandRegistry::instance().run(id, QStringLiteral("Domvira Internet Service-Center"), call));
    EXPECT_EQ(schritt, QStringLiteral("0 offen"));
    EXPECT_EQ(call.ergebnis, int(mrOk));
    EXPECT_TRUE(messages.contains(QStringLiteral("keine Internetadresse des Herstellers")));

    // With an address present, the same button opens the page and closes the window with Yes.
    IniFile(AppPaths::installationIni()).writeString(QStringLiteral("Service"), QStringLiteral("WebAdresse"), QStringLiteral("https://hv.example"));
    // An old text would hide a second visit that never took place.
    schritt.clear();
    bedienen("BtnDownload");
    ASSERT_TRUE(CommandRegistry::instance().run(id, QStringLiteral("Domvira Internet Service-Center"), call));
    // Taken out before the results are compared, so that a failed comparison does not leave the
    // address behind.
    IniFile(AppPaths::installationIni()).eraseSection(QStringLiteral("Service"));
    EXPECT_EQ(schritt, QStringLiteral("1 zu"));
    EXPECT_EQ(call.ergebnis, int(mrYes));
    ASSERT_EQ(links.urls.size(), 1);
    // The link arrives with the path "/" added to the bare host name that was stored.
    EXPECT_EQ(links.urls.first().toString(), QStringLiteral("https://hv.example/"));
    EXPECT_EQ(kontexte, (QList<int>{347, 347}));
}

} // namespace
} // namespace domv::test

#include "HilfeFensterTest.moc"
