#include "shell/tests/Befehlsplaetze.h"
#include "shell/tests/MainFixture.h"

#include "core/HauptfensterDienste.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/BookingView.h"
#include "shell/CommandCatalogue.h"
#include "shell/CurrentHouse.h"
#include "shell/ShellCommands.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/TMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>

namespace domv::test {

namespace {
// Every window and routine the main window's commands reach through core's
// registry, recorded with what the command handed over.
class RecordingRegistry {
public:
    struct Lauf {
        QString id;
        CommandCall call;
    };
    using Antwort = std::function<void(CommandCall&)>;

    RecordingRegistry()
    {
        QSet<QString> ids;
        for (const Befehl& b : CommandCatalogue::befehle())
            ids.insert(CommandCatalogue::fenster(b));
        for (const char* extra : {"TListenForm", "TLastSchrDlg", "TUListeDlg", "TManSollDlg", "TTermListDlg", "TTerminListeDlg",
                                  "ShowOutlookCalendar", "TAltPListDlg.PersonBearbeiten", "TcrmFormMain", "TcrmChatForm",
                                  "OutlookPosteingang"})
            ids.insert(QString::fromLatin1(extra));
        for (const QString& id : ids)
            add(id);
    }
    ~RecordingRegistry()
    {
        for (const QString& id : m_ids)
            CommandRegistry::instance().remove(id);
    }
    // Registers id; answer sets what the window hands back.
    void add(const QString& id, Antwort answer = {})
    {
        m_ids.insert(id);
        // The dialogs that offer follow-up actions reset the code when they are shown.
        static const QStringList folge = {QStringLiteral("Mahnliste1Click"), QStringLiteral("WStammdatenClick"), QStringLiteral("TManSollDlg"),
                                          QStringLiteral("TAltPListDlg"), QStringLiteral("TAltPListDlg.PersonBearbeiten")};
        CommandRegistry::instance().add(id, [this, id, answer](CommandCall& call) {
            laeufe.push_back({id, call});
            if (folge.contains(id))
                Vars->AktionsCode = -1;
            if (answer)
                answer(call);
        });
    }
    void antwort(const char* id, Antwort answer) { add(QString::fromLatin1(id), std::move(answer)); }
    QStringList ids() const
    {
        QStringList r;
        for (const Lauf& l : laeufe)
            r << l.id;
        return r;
    }
    std::vector<Lauf> laeufe;

private:
    QSet<QString> m_ids;
};
}

// ---- The tables ------------------------------------------------------------------

// ---- The surfaces ------------------------------------------------------------------

// Every command surface of the main window: quick access, ribbon, classic menu and
// the two button rows.
static void alleFlaechenBauen(MainMenus& menus, QMainWindow& window)
{
    auto* haus = new QLabel(&window);
    auto* whg = new QLabel(&window);
    menus.buildQuickAccess(haus, whg);
    menus.buildRibbon({});
    menus.buildClassic();
    menus.buildButtons(QStringLiteral("dxRibbonStatusBar1"), window.statusBar());
    menus.buildButtons(QStringLiteral("PanelHausWhg"), &window);
}

// Every place built from the catalogue runs its own command, with its control as sender.

TEST(CommandSurfaces, EveryPlaceRunsTheCommandOfItsRow)
{
    QMainWindow window;
    QStringList ids, senders;
    MainMenus menus(&window, [&](const QString& id, const QString&, const QString& sender) {
        ids << id;
        senders << sender;
    });
    alleFlaechenBauen(menus, window);

    QSet<int> gebaut;
    int ausgeloest = 0;
    for (const auto& [o, i] : menus.places()) {
        const Platz& p = CommandCatalogue::plaetze()[size_t(i)];
        gebaut.insert(i);
        ids.clear();
        senders.clear();
        if (auto* a = qobject_cast<QAction*>(o)) {
            if (a->menu())
                continue; // a sub-menu
            a->setEnabled(true);
            a->trigger();
        } else if (auto* b = qobject_cast<QToolButton*>(o)) {
            if (!*p.befehl) {
                EXPECT_EQ(b->popupMode(), QToolButton::InstantPopup) << b->objectName().toStdString();
                EXPECT_EQ(b->menu(), menus.menu(L(p.menue)));
                continue;
            }
            b->setEnabled(true);
            b->click();
        }
        ++ausgeloest;
        EXPECT_EQ(ids, QStringList{L(p.befehl)}) << p.ort << " " << p.caption;
        EXPECT_EQ(senders.value(0), o->objectName());
        EXPECT_EQ(o->property("befehl").toString(), L(p.befehl));
    }
    EXPECT_GT(ausgeloest, 300);
    // Every place of the catalogue was built (the ribbon's controls belong to the window).
    for (int i = 0; i < int(CommandCatalogue::plaetze().size()); ++i) {
        const Platz& p = CommandCatalogue::plaetze()[size_t(i)];
        if (p.form != Form::Gruppe && p.form != Form::Trenner && p.form != Form::Steuer) {
            EXPECT_TRUE(gebaut.contains(i)) << p.ort << " " << p.caption;
        }
    }

    // Keys: one window shortcut per command and layout; the other layout's keys rest.
    auto taste = [&](const char* key) {
        for (QAction* a : window.actions())
            if (a->isEnabled() && a->shortcut() == QKeySequence(L(key))) {
                ids.clear();
                a->trigger();
                return ids.value(0);
            }
        return QString();
    };
    menus.applyLayout(false);
    EXPECT_EQ(taste("Ctrl+K"), "dxBarButtonKontakteClick");
    EXPECT_EQ(taste("Ctrl+B"), "BEinAusClick");
    EXPECT_EQ(taste("Ctrl+Alt+S"), "dxBarButtonSEVClick");
    EXPECT_EQ(taste("Ctrl+T"), "");
    menus.applyLayout(true);
    EXPECT_EQ(taste("Ctrl+K"), "Kontakte1Click");
    EXPECT_EQ(taste("Ctrl+T"), "Termine1Click");
    EXPECT_EQ(taste("Ctrl+Alt+E"), "dxBarButtonSEVClick");
    EXPECT_EQ(taste("Ctrl+Alt+S"), "");
}

// Swiss commands follow the country, the network button the kind of PC, and the
// rent-per-square-metre lists name the currency.
// Every button of a row with an icon shows the theme's icon once it is visible,
// also a button hidden at start (the status bar's get it when first shown).
TEST(CommandSurfaces, ButtonsShowTheIconOfTheirRowOnceVisible)
{
    QMainWindow window;
    MainMenus menus(&window, [](const QString&, const QString&, const QString&) {});
    alleFlaechenBauen(menus, window);
    window.show();
    int verborgen = 0;
    for (const auto& [o, i] : menus.places()) {
        const Platz& p = CommandCatalogue::plaetze()[size_t(i)];
        auto* b = qobject_cast<QToolButton*>(o);
        if (!b || !*p.symbol || b->menu())
            continue;
        const QIcon theme = themeIcon(L(p.symbol));
        const QString name = b->objectName();
        if (p.sichtbar == Arten::Verborgen) {
            ++verborgen;
            ASSERT_TRUE(b->isHidden()) << name.toStdString();
            b->show();
        }
        EXPECT_EQ(b->icon().isNull(), theme.isNull()) << name.toStdString();
        if (!theme.isNull())
            EXPECT_EQ(b->icon().pixmap(QSize(16, 16)).toImage(), theme.pixmap(QSize(16, 16)).toImage()) << name.toStdString();
    }
    EXPECT_GE(verborgen, 2);
}

TEST(CommandSurfaces, CountryWorkstationAndCurrencyDecideCommandsAndCaptions)
{
    QMainWindow window;
    MainMenus menus(&window, [](const QString&, const QString&, const QString&) {});
    menus.buildQuickAccess(new QLabel(&window), new QLabel(&window));
    menus.buildRibbon({});
    menus.buildClassic();
    menus.buildAll();
    auto action = [&](const char* name) {
        auto* a = window.findChild<QAction*>(L(name));
        EXPECT_TRUE(a) << name;
        return a;
    };
    auto button = [&](const char* name) {
        auto* b = window.findChild<QToolButton*>(L(name));
        EXPECT_TRUE(b) << name;
        return b;
    };
    const char* schweiz[] = {"Bilanz1", "BESR1"};
    const char* ausserSchweiz[] = {"Lastschriften1", "Ueberweisungen1"};
    struct Fall {
        int land;
        bool lokal;
        const char* geld;
    };
    for (const Fall f : {Fall{1, true, "EUR"}, Fall{3, false, "sFr"}, Fall{2, true, "EUR"}}) {
        menus.setUmgebung(f.land, f.lokal, L(f.geld));
        const bool ch = f.land == 3;
        for (const char* n : schweiz)
            EXPECT_EQ(action(n)->isVisible(), ch) << n << " " << f.land;
        for (const char* n : ausserSchweiz)
            EXPECT_EQ(action(n)->isVisible(), !ch) << n << " " << f.land;
        EXPECT_EQ(button("dxBarLargeButtonBilanz")->isHidden(), !ch);
        EXPECT_EQ(button("dxBarButtonNetzwerk")->isHidden(), f.lokal);
        const QList<QAction*> liste = window.findChildren<QAction*>(QStringLiteral("DMm1Click"));
        ASSERT_EQ(liste.size(), 2); // classic menu and list print popup
        for (QAction* a : liste)
            EXPECT_EQ(a->text(), L(f.geld) + QStringLiteral("/m² Liste"));
    }
    // A change of the house's kind keeps the country's choice.
    menus.setUmgebung(3, true, QStringLiteral("sFr"));
    menus.applyKind(1);
    EXPECT_TRUE(action("Bilanz1")->isVisible());
    EXPECT_FALSE(action("Lastschriften1")->isVisible());
    EXPECT_EQ(action("DMm1Click")->text(), QStringLiteral("sFr/m² Liste"));
}

TEST(CommandSurfaces, DebitMenusNameTheirFilesByThePaymentFileFormat)
{
    QMainWindow window;
    MainMenus menus(&window, [](const QString&, const QString&, const QString&) {});
    menus.buildClassic();
    const bool vorher = SEPAFormat;
    for (const char* name : {"dxLastschrMenu", "dxUebMenu", "dxBarMainMenu>&Buchhaltung>Lastschriften"}) {
        QMenu* m = menus.menu(L(name));
        ASSERT_TRUE(m) << name;
        SEPAFormat = true;
        emit m->aboutToShow();
        EXPECT_EQ(m->actions().at(0)->text(), "BIC-SEPA (eine Datei pro BIC)") << name;
        EXPECT_EQ(m->actions().at(1)->text(), "IBAN-SEPA (eine Datei pro IBAN)") << name;
        EXPECT_EQ(m->actions().at(2)->text(), "DIN A4 Formular");
        SEPAFormat = false;
        emit m->aboutToShow();
        EXPECT_EQ(m->actions().at(0)->text(), "BLZ-DTAUS (eine Datei pro BLZ)") << name;
        EXPECT_EQ(m->actions().at(1)->text(), "Konto-DTAUS (eine Datei pro Konto)") << name;
    }
    SEPAFormat = vorher;
}

// A menu makes its entries, a ribbon tab its groups, when first shown or asked
// for. Whatever the house's kind, the country, the currency and the recent
// documents were changed to before that, they show what they would show had
// they been made at once and followed every change: the same items, states,
// pictures, sizes and order of the keyboard focus.
TEST(CommandSurfaces, MenusMadeLateShowTheStateOfTheirMoment)
{
    using Schritt = std::function<void(MainMenus&)>;
    const Schritt art1 = [](MainMenus& m) { m.applyKind(1); };
    const Schritt art2 = [](MainMenus& m) { m.applyKind(2); };
    const Schritt schweiz = [](MainMenus& m) { m.setUmgebung(3, false, QStringLiteral("sFr")); };
    const Schritt zurueck = [](MainMenus& m) { m.setUmgebung(1, true, QStringLiteral("€")); };
    const Schritt dokumente = [](MainMenus& m) { m.setExtraPane(QStringLiteral("Zuletzt:"), {QStringLiteral("Brief A"), QStringLiteral("B & C")}); };
    struct Fall {
        const char* name;
        std::vector<Schritt> schritte;
    };
    const std::vector<Fall> faelle = {
        {"nothing applied yet", {}},
        {"kind 1", {art1}},
        {"Switzerland, then kind 2", {schweiz, art2}},
        {"kind 2, Switzerland and back, the recent documents", {art2, schweiz, zurueck, dokumente}},
        {"the recent documents, then kind 1 in Switzerland", {dokumente, art1, schweiz}},
    };
    // Each menu's entries in order, and every place's item as it stands.
    auto zustand = [](QMainWindow& window, MainMenus& menus) {
        QStringList r;
        const QList<QPair<QObject*, int>> gebaut = menus.places();
        for (QMenu* m : window.findChildren<QMenu*>()) {
            r << QStringLiteral("menu ") + m->objectName();
            for (QAction* a : m->actions())
                r << QStringLiteral("  %1|%2|%3|%4").arg(a->objectName(), a->text()).arg(a->isVisible()).arg(a->isEnabled());
        }
        std::map<int, QString> plaetze;
        for (const auto& [o, i] : gebaut) {
            QString z;
            if (auto* a = qobject_cast<QAction*>(o))
                z = QStringLiteral("%1|%2|%3|%4").arg(a->text(), a->toolTip()).arg(a->isVisible()).arg(a->isEnabled());
            else if (auto* b = qobject_cast<QToolButton*>(o))
                z = QStringLiteral("%1|%2|%3|%4").arg(b->text(), b->toolTip()).arg(b->isHidden()).arg(b->isEnabled());
            plaetze[i] += o->objectName() + u'|' + z + u';';
        }
        for (const auto& [i, z] : plaetze)
            r << QString::number(i) + u' ' + z;
        return r;
    };
    // The widgets that take the focus by the tab key, in the window's order.
    auto fokusFolge = [](QMainWindow& window) {
        QStringList r;
        for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                r << w->objectName();
        return r;
    };
    for (const Fall& f : faelle) {
        QMainWindow sofortFenster, spaeterFenster;
        MainMenus sofort(&sofortFenster, [](const QString&, const QString&, const QString&) {});
        MainMenus spaeter(&spaeterFenster, [](const QString&, const QString&, const QString&) {});
        // Everything made at once, in the order of the surfaces.
        sofort.buildQuickAccess(new QLabel(&sofortFenster), new QLabel(&sofortFenster));
        sofort.buildRibbon({});
        sofort.buildAll();
        sofort.buildClassic();
        sofort.buildButtons(QStringLiteral("dxRibbonStatusBar1"), sofortFenster.statusBar());
        sofort.buildButtons(QStringLiteral("PanelHausWhg"), &sofortFenster);
        alleFlaechenBauen(spaeter, spaeterFenster);
        // The ribbon takes the same room while only its first tab is made.
        EXPECT_EQ(spaeter.ribbon()->sizeHint().height(), sofort.ribbon()->sizeHint().height());
        EXPECT_EQ(spaeter.ribbon()->minimumSizeHint(), sofort.ribbon()->minimumSizeHint());
        for (const Schritt& s : f.schritte) {
            s(sofort);
            s(spaeter);
        }
        // Two tabs shown out of order before the rest is asked for.
        spaeter.ribbon()->setCurrentIndex(3);
        spaeter.ribbon()->setCurrentIndex(1);
        sofort.ribbon()->setCurrentIndex(1);
        const QStringList erwartet = zustand(sofortFenster, sofort);
        const QStringList ist = zustand(spaeterFenster, spaeter);
        ASSERT_EQ(ist.size(), erwartet.size()) << f.name;
        for (qsizetype k = 0; k < ist.size(); ++k)
            EXPECT_EQ(ist[k].toStdString(), erwartet[k].toStdString()) << f.name;
        EXPECT_EQ(fokusFolge(spaeterFenster), fokusFolge(sofortFenster)) << f.name;
        if (&f != &faelle.back())
            continue;
        for (MainMenus* m : {&sofort, &spaeter})
            m->ribbon()->resize(1400, m->ribbon()->sizeHint().height());
        for (int t = 0; t < sofort.ribbon()->count(); ++t) {
            sofort.ribbon()->setCurrentIndex(t);
            spaeter.ribbon()->setCurrentIndex(t);
            EXPECT_EQ(spaeter.ribbon()->grab().toImage(), sofort.ribbon()->grab().toImage()) << "tab " << t;
        }
        // And they look the same, shown as a user opens them.
        const QList<QMenu*> a = sofortFenster.findChildren<QMenu*>();
        const QList<QMenu*> b = spaeterFenster.findChildren<QMenu*>();
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype k = 0; k < a.size(); ++k) {
            for (QMenu* m : {a[k], b[k]}) {
                emit m->aboutToShow();
                m->adjustSize();
            }
            const QImage bild = a[k]->grab().toImage();
            EXPECT_FALSE(bild.isNull() || bild.width() < 20) << a[k]->objectName().toStdString();
            EXPECT_EQ(bild, b[k]->grab().toImage()) << a[k]->objectName().toStdString();
        }
    }
}

// What a caller sets on the items of a command before their menu was ever shown
// (tooltips, visibility, enabled state) is on the entries the menu shows, also in
// a submenu; asking for one command makes only the menus that hold it.
TEST(CommandSurfaces, WhatACallerSetsOnACommandsItemsIsWhatTheOpenedMenuShows)
{
    QMainWindow window;
    QStringList ids;
    MainMenus menus(&window, [&ids](const QString& id, const QString&, const QString&) { ids << id; });
    alleFlaechenBauen(menus, window);
    menus.applyKind(0);
    menus.buildClassicBars();
    auto* leiste = window.findChild<QMenuBar*>(QStringLiteral("dxBarMainMenu"));
    ASSERT_TRUE(leiste);
    auto klassisch = [&](const QString& titel) -> QMenu* {
        for (QAction* a : leiste->actions())
            if (a->text() == titel)
                return a->menu();
        return nullptr;
    };
    QMenu* buchhaltung = klassisch(QStringLiteral("&Buchhaltung"));
    ASSERT_TRUE(buchhaltung);
    EXPECT_TRUE(buchhaltung->actions().isEmpty()) << "made when first shown";

    // The opening sequence's hint on the automatic debit run.
    const QString hinweis = QStringLiteral("Automatische Sollstellung für Bewohner und Eigentümer");
    int eintraege = 0;
    for (QObject* o : menus.items(QStringLiteral("AutomatischeSollstellungClick")))
        if (auto* a = qobject_cast<QAction*>(o)) {
            a->setToolTip(hinweis);
            ++eintraege;
        }
    EXPECT_EQ(eintraege, 1);
    // A command of the submenu "Lastschriften" of the same menu.
    QList<QObject*> formular = menus.items(QStringLiteral("LastDINA4FormularClick"));
    ASSERT_FALSE(formular.isEmpty());
    for (QObject* o : formular)
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(false);
    EXPECT_TRUE(klassisch(QStringLiteral("&Listen"))->actions().isEmpty()) << "a menu without the commands asked for";
    EXPECT_TRUE(menus.menu(QStringLiteral("PopupMenu1")) && window.findChild<QMenu*>(QStringLiteral("PopupMenu1")));

    emit buchhaltung->aboutToShow();
    QAction* eintrag = nullptr;
    QMenu* lastschriften = nullptr;
    for (QAction* a : buchhaltung->actions()) {
        if (a->objectName() == QLatin1String("AutomatischeSollstellungClick") || a->property("befehl") == QStringLiteral("AutomatischeSollstellungClick"))
            eintrag = a;
        if (a->menu() && a->text() == QStringLiteral("Lastschriften"))
            lastschriften = a->menu();
    }
    ASSERT_TRUE(eintrag);
    EXPECT_EQ(eintrag->toolTip(), hinweis);
    ASSERT_TRUE(lastschriften);
    emit lastschriften->aboutToShow();
    QAction* datei = nullptr;
    for (QAction* a : lastschriften->actions())
        if (a->property("befehl") == QStringLiteral("LastDINA4FormularClick"))
            datei = a;
    ASSERT_TRUE(datei);
    EXPECT_TRUE(formular.contains(datei));
    EXPECT_FALSE(datei->isEnabled());
    eintrag->trigger();
    EXPECT_EQ(ids, QStringList{QStringLiteral("AutomatischeSollstellungClick")});

    // A hint for a command's items reaches those made later: the ribbon tab
    // "Sonstiges" is made when it is first shown.
    const QString neu = QStringLiteral("Kennwort des Administrators ändern");
    menus.setToolTip(QStringLiteral("Kennwortndern1Click"), neu);
    EXPECT_FALSE(window.findChild<QToolButton*>(QStringLiteral("Kennwortndern1Click"))) << "the tab is not made yet";
    menus.ribbon()->setCurrentIndex(RibbonPages::SeiteSonstiges);
    auto* knopf = window.findChild<QToolButton*>(QStringLiteral("Kennwortndern1Click"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->toolTip(), neu);
    EXPECT_EQ(eintrag->toolTip(), hinweis) << "another command's entry keeps its own";
}

// ---- The main window's commands ---------------------------------------------------

class MainCommandsTest : public DreiHaeuserTest {
protected:
    void SetUp() override
    {
        DreiHaeuserTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(9, QStringLiteral("Leerstand"), 0);
        wohnungenDerDreiHaeuser();
        Vars->AktONR = 2;
        Vars->AktENR = 1;
        Vars->AktionsCode = -1;
        Vars->GewaehltKNR = 0;
    }
    std::unique_ptr<TMain> fenster()
    {
        auto w = std::make_unique<TMain>();
        w->resize(1280, 800);
        w->AnsichtStarten();
        return w;
    }
    static QString caption(const Befehl& b) { return CommandCatalogue::caption(L(b.id)); }
};

TEST_F(MainCommandsTest, EveryWindowCommandReachesItsWindowWithTheCurrentHouse)
{
    auto w = fenster();
    w->AktObjektSetzen(7, 3, true);
    for (const Befehl& b : CommandCatalogue::befehle()) {
        if (b.ablauf != Ablauf::Fenster)
            continue;
        RecordingRegistry rec;
        MessageRecorder msgs;
        w->BefehlAusfuehren(L(b.id), caption(b));
        ASSERT_FALSE(rec.laeufe.empty()) << b.id;
        const auto& lauf = rec.laeufe.front();
        EXPECT_EQ(lauf.id, CommandCatalogue::fenster(b)) << b.id;
        EXPECT_EQ(lauf.call.modus, b.modus) << b.id;
        EXPECT_EQ(lauf.call.onr, 7) << b.id;
        EXPECT_EQ(lauf.call.enr, 3) << b.id;
        EXPECT_TRUE(msgs.messages.empty()) << b.id << " " << msgs.texts().join(u'|').toStdString();
        w->AktObjektSetzen(7, 3, true);
    }
}

// Every command object of the main window stands in the catalogue; the booking
// view's popup and the sort menus of the classic fields belong to their own pages.
TEST_F(MainCommandsTest, EveryCommandObjectOfTheWindowHasARow)
{
    auto w = fenster();
    // The classic layout's bars and header are made when it is first applied.
    const bool klassisch = KlassischeMenues;
    KlassischeMenues = true;
    w->OberflaecheAnwenden();
    KlassischeMenues = klassisch;
    w->OberflaecheAnwenden();
    const QSet<QString> eigeneMenues = {QStringLiteral("BuchAnsichtPopupMenu"), QStringLiteral("OSortPopupMenu"),
                                        QStringLiteral("ESortPopupMenu")};
    w->alleElementeBauen();
    int gesehen = 0;
    auto pruefen = [&](QObject* o) {
        const QVariant befehl = o->property("befehl");
        ASSERT_TRUE(befehl.isValid()) << o->metaObject()->className() << " " << o->objectName().toStdString();
        ++gesehen;
        const QString id = befehl.toString();
        if (id.isEmpty()) {
            auto* b = qobject_cast<QToolButton*>(o);
            EXPECT_TRUE(b && b->menu()) << "a button without a command only opens its menu: " << o->objectName().toStdString();
            return;
        }
        EXPECT_TRUE(CommandCatalogue::befehl(id)) << id.toStdString();
        EXPECT_FALSE(CommandCatalogue::alteNamen().contains(id)) << id.toStdString();
    };
    for (QMenu* m : w->findChildren<QMenu*>()) {
        if (eigeneMenues.contains(m->objectName()))
            continue;
        for (QAction* a : m->actions())
            // the application menu's pane (its header and the recent documents) is
            // filled at run time, not from the catalogue
            if (!a->isSeparator() && !a->menu() && !a->objectName().startsWith(QStringLiteral("ApplicationMenuExtraPane")))
                pruefen(a);
    }
    for (const char* flaeche : {"dxRibbonMain", "dxBarRibbonQuickAccess", "dxRibbonStatusBar1", "dxBarClassicIconsOben",
                                "dxBarClassicIconsUnten", "PanelHausWhg"}) {
        auto* f = w->findChild<QWidget*>(L(flaeche));
        ASSERT_TRUE(f) << flaeche;
        for (QToolButton* b : f->findChildren<QToolButton*>()) {
            // The ribbon's own scroll arrows and the sort buttons of the classic fields.
            if (b->parent()->inherits("QTabBar") || b->objectName().startsWith(QStringLiteral("SortButton"))
                || b->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            pruefen(b);
        }
    }
    EXPECT_GT(gesehen, 300);
}

TEST_F(MainCommandsTest, WithoutHouseOrUnitCommandsSaySoAndOpenNothing)
{
    auto w = fenster();
    auto pruefen = [&](const QString& erwartet, auto braucht) {
        for (const Befehl& b : CommandCatalogue::befehle()) {
            if (!braucht(b))
                continue;
            RecordingRegistry rec;
            MessageRecorder msgs;
            w->BefehlAusfuehren(L(b.id), caption(b));
            EXPECT_TRUE(rec.laeufe.empty()) << b.id << " ran " << rec.ids().join(u',').toStdString();
            ASSERT_EQ(msgs.messages.size(), 1u) << b.id;
            EXPECT_EQ(msgs.messages[0].text, erwartet) << b.id;
        }
    };
    // A house without units.
    w->AktObjektSetzen(9, 0, true);
    ASSERT_EQ(Vars->AnzWohnungen, 0);
    pruefen(kKeineWohnung, [](const Befehl& b) { return b.vor == Vorbedingung::Wohnung; });

    // No house at all: every house-needing command, the lists, debits and transfers.
    db().execute(QStringLiteral("delete from OBJEKTE where ONR>0"));
    w->HaeuserZaehlen();
    ASSERT_EQ(Vars->AnzHaeuser, 0);
    pruefen(kKeinHaus, [](const Befehl& b) {
        return b.vor == Vorbedingung::Haus || b.vor == Vorbedingung::Wohnung || b.ablauf == Ablauf::Liste
            || b.ablauf == Ablauf::Lastschriften || b.ablauf == Ablauf::Ueberweisungen;
    });
    // The house data command does nothing then, without a message.
    RecordingRegistry rec;
    MessageRecorder msgs;
    w->BefehlAusfuehren(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten"));
    EXPECT_TRUE(rec.laeufe.empty());
    EXPECT_TRUE(msgs.messages.empty());
    // Windows of other subsystems call the lists routine too.
    CommandCall call;
    call.gruppe = 0;
    call.typ = 7;
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), QStringLiteral("Zahlungsübersicht"), call);
    EXPECT_TRUE(rec.laeufe.empty());
    EXPECT_EQ(msgs.messages.back().text, kKeinHaus);
}

TEST_F(MainCommandsTest, BookingGuardLetsOneRunAndIsClearedAfterAnError)
{
    auto w = fenster();
    w->show();
    w->alleElementeBauen(); // buttons of a tab not shown yet
    auto* sollBuchen = w->findChild<QToolButton*>(QStringLiteral("ASollstBuchenClick"));
    auto* banking = w->findChild<QToolButton*>(QStringLiteral("BankingModul1Click"));
    ASSERT_TRUE(sollBuchen && banking);
    RecordingRegistry rec;
    bool werfen = false;
    rec.antwort("ASollstBuchenClick", [&](CommandCall&) {
        EXPECT_TRUE(w->BuchenAktiv());
        // Clicked again while the booking dialog runs: nothing happens.
        sollBuchen->click();
        banking->click();
        w->BefehlAusfuehren(QStringLiteral("Mahnliste1Click"), QStringLiteral("Mahnungen"));
        if (werfen)
            throw std::runtime_error("Bankkonto gesperrt");
    });
    MessageRecorder msgs;
    sollBuchen->click();
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("ASollstBuchenClick")});
    EXPECT_FALSE(w->BuchenAktiv());
    EXPECT_EQ(Vars->AktionsCode, 0);

    werfen = true;
    rec.laeufe.clear();
    sollBuchen->click();
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("ASollstBuchenClick")});
    EXPECT_FALSE(w->BuchenAktiv());
    ASSERT_EQ(msgs.messages.size(), 1u);
    EXPECT_TRUE(msgs.messages[0].text.endsWith(QStringLiteral("Bankkonto gesperrt")));

    rec.laeufe.clear();
    banking->click();
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("BankingModul1Click")});
}

TEST_F(MainCommandsTest, ListCodesFromTheMenuAndFromTheDispatcher)
{
    struct Fall {
        const char* id;
        int gruppe, typ;
        bool opNachKonten;
        int dispatcherCode; // 0: not reached through the dispatcher
    };
    const Fall faelle[] = {
        {"BankkontoListClick", 0, 0, false, 17},
        {"Kontoauszug1Click", 0, 1, false, 2},
        {"Journal1Click", 0, 2, false, 16},
        {"BuchungsbersichtnachKonten1Click", 0, 3, false, 0},
        {"OffenePostenbersicht2Click", 0, 5, false, 30},
        {"OffenePostenbersichtnachKonten1Click", 0, 5, true, 0},
        {"Finanzstatus1Click", 0, 6, false, 0},
        {"Zahlungsbersicht1Click", 0, 7, false, 33},
        {"dxBarButtonKontenblattClick", 0, 8, false, 9},
        {"MieteinnahmenClick", 0, 9, false, 4},
        {"Saldenliste1Click", 0, 10, false, 31},
        {"ESaldenlisteClick", 0, 10, false, 32},
        {"Mietkontrolle1Click", 0, 10, false, 0},
        {"Einzelkontoauszug1Click", 0, 11, false, 34},
        {"EEinzelkontoauszugClick", 0, 11, false, 35},
        {"DMm1Click", 1, 0, false, 0},
        {"Unterschriftenliste2Click", 1, 1, false, 0},
        {"Bankverbindungen3Click", 1, 2, false, 0},
        {"Bankverbindungen1Click", 1, 2, false, 0},
        {"AdresslisteTeluBankverbindungen1Click", 1, 3, false, 0},
        {"ListederVorauszahlungen1Click", 1, 4, false, 0},
        {"BelegungslisteBewohnerClick", 1, 5, false, 0},
        {"PxTListe1Click", 1, 6, false, 0},
        {"ListederZhlerstnde1Click", 1, 7, false, 0},
        {"Staffelmieterhhungsliste1Click", 1, 8, false, 0},
        {"EinundAuszugslisteClick", 1, 9, false, 0},
        {"ListederFestbetrgeAnteile1Click", 1, 10, false, 0},
        {"ListedergekndigtenWohnungen1Click", 1, 11, false, 0},
        {"dxBarButtonGeburtstagslisteBewClick", 1, 12, false, 0},
        {"Unterschriftenliste3Click", 2, 0, false, 0},
        {"Bankverbindungen2Click", 2, 1, false, 0},
        {"AdresslisteTeluBankverbindungen2Click", 2, 2, false, 0},
        {"ListederVorauszahlungen2Click", 2, 3, false, 0},
        {"BelegungslisteEigentuemerClick", 2, 4, false, 0},
        {"PxTListe2Click", 2, 5, false, 0},
        {"ListederZhlerstnde2Click", 2, 6, false, 0},
        {"EinundAuszugsliste2Click", 2, 7, false, 0},
        {"ListederFestbetrgeAnteile2Click", 2, 8, false, 0},
        {"dxBarButtonGeburtstagslisteEigClick", 2, 9, false, 0},
    };
    auto w = fenster();
    int gezaehlt = 0;
    for (const Befehl& b : CommandCatalogue::befehle())
        gezaehlt += b.ablauf == Ablauf::Liste;
    EXPECT_EQ(gezaehlt, int(std::size(faelle)));
    for (const Fall& f : faelle) {
        const bool istBank = QLatin1String(f.id) == QLatin1String("BankkontoListClick");
        // From the menu: no account; the bank overview takes a chosen account as its bank.
        {
            RecordingRegistry rec;
            Vars->GewaehltKNR = 3;
            w->BefehlAusfuehren(L(f.id), QStringLiteral("Liste"));
            ASSERT_EQ(rec.ids(), QStringList{QStringLiteral("TListenForm")}) << f.id;
            const CommandCall& c = rec.laeufe[0].call;
            EXPECT_EQ(c.gruppe, f.gruppe) << f.id;
            EXPECT_EQ(c.typ, f.typ) << f.id;
            EXPECT_EQ(c.onr, 2) << f.id;
            EXPECT_EQ(c.knr, -1) << f.id;
            EXPECT_EQ(c.bankNr, istBank ? 3 : -1) << f.id;
            EXPECT_EQ(c.opNachKonten, f.opNachKonten) << f.id;
            EXPECT_FALSE(c.opEinesKontos) << f.id;
        }
        if (!f.dispatcherCode)
            continue;
        // From the dispatcher: the handed-over account, the current house; the bank overview no bank.
        RecordingRegistry rec;
        Vars->AktionsCode = f.dispatcherCode;
        Vars->GewaehltKNR = 100200;
        w->KontextAktion();
        ASSERT_EQ(rec.ids(), QStringList{QStringLiteral("TListenForm")}) << f.id;
        const CommandCall& c = rec.laeufe[0].call;
        EXPECT_EQ(c.typ, f.typ) << f.id;
        EXPECT_EQ(c.onr, 2) << f.id;
        // The account lists take it; the balance lists and the bank overview do not.
        const bool saldenliste = f.typ == 10;
        EXPECT_EQ(c.knr, istBank || saldenliste ? -1 : 100200) << f.id;
        EXPECT_EQ(c.bankNr, -1) << f.id;
        EXPECT_EQ(Vars->GewaehltKNR, 0);
        EXPECT_FALSE(w->AktionsKontoGesetzt());
    }
    // Group 3: open items of one account.
    RecordingRegistry rec;
    w->ListeAnzeigen(3, 5, 2, 100100, -1);
    ASSERT_EQ(rec.laeufe.size(), 1u);
    EXPECT_EQ(rec.laeufe[0].call.gruppe, 0);
    EXPECT_TRUE(rec.laeufe[0].call.opEinesKontos);
    EXPECT_FALSE(rec.laeufe[0].call.opNachKonten);
}

TEST_F(MainCommandsTest, DispatcherRunsTheCommandOfItsCodeAndClearsTheAccount)
{
    auto w = fenster();
    struct Fall {
        int code;
        int knr;
        QStringList fenster;
    };
    const Fall faelle[] = {
        {1, 100200, {"TManSollDlg"}},
        {7, 200100, {"TManSollDlg"}},
        {5, 100100, {"Mahnliste1Click"}},
        {12, 100100, {"Textverarbeitung1Click"}},
        {18, 0, {"KontenClick"}},
        {19, 0, {"Umlageschlssel1Click"}},
        {22, 100100, {"Textverarbeitung1Click", "WStammdatenClick"}},
        {14, 100100, {"WStammdatenClick"}},
        {6, 100100, {}},
        {23, 100100, {}},
        {29, 100100, {}},
        {-1, 100100, {}},
        {0, 100100, {}},
        {8888, 100100, {}},
    };
    for (const Fall& f : faelle) {
        RecordingRegistry rec;
        Vars->AktionsCode = f.code;
        Vars->GewaehltKNR = f.knr;
        w->KontextAktion();
        EXPECT_EQ(rec.ids(), f.fenster) << f.code;
        EXPECT_EQ(Vars->GewaehltKNR, 0) << f.code;
        if (f.fenster.isEmpty()) {
            EXPECT_EQ(Vars->AktionsCode, f.code) << "the code stays";
        }
        if (f.code == 1 || f.code == 7) {
            // The manual debit in mode 0 on the handed-over account.
            EXPECT_EQ(rec.laeufe[0].call.modus, 0);
            EXPECT_EQ(rec.laeufe[0].call.knr, f.knr);
        }
    }
}

TEST_F(MainCommandsTest, MasterDataOfAFormerPersonGoesThroughTheFormerPersonsList)
{
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME) values (2, 100101, 1, 'Alt', 'Anna')"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (9001, 'Früher', 'Franz')"));
    db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, EIGNR) values (2, 200101, 1, 9001)"));
    auto w = fenster();
    const QString vorher = Main_DM->AltPIBQuery.selectSql();
    struct Fall {
        int knr;
        QString name;
        int mieter;
    };
    for (const Fall& f : {Fall{100101, QStringLiteral("Alt"), 1}, Fall{200101, QStringLiteral("Früher"), 0}}) {
        RecordingRegistry rec;
        QString gelesen;
        rec.antwort("TAltPListDlg.PersonBearbeiten", [&](CommandCall&) {
            Dataset& q = Main_DM->AltPIBQuery;
            ASSERT_TRUE(q.isOpen());
            ASSERT_EQ(q.recordCount(), 1);
            gelesen = q.value(QStringLiteral("HName")).toString().trimmed();
            EXPECT_EQ(q.param(QStringLiteral("KNR")).toInt(), f.knr);
            EXPECT_EQ(q.param(QStringLiteral("ONR")).toInt(), 2);
        });
        Vars->AktionsCode = 14;
        Vars->GewaehltKNR = f.knr;
        w->KontextAktion();
        ASSERT_EQ(rec.ids(), QStringList{QStringLiteral("TAltPListDlg.PersonBearbeiten")}) << f.knr;
        EXPECT_EQ(rec.laeufe[0].call.knr, f.knr);
        EXPECT_EQ(rec.laeufe[0].call.modus, f.mieter);
        EXPECT_EQ(gelesen, f.name);
        EXPECT_FALSE(Main_DM->AltPIBQuery.isOpen());
        EXPECT_EQ(Main_DM->AltPIBQuery.selectSql(), vorher);
        EXPECT_EQ(Vars->GewaehltKNR, 0);
    }
    // A name that would end the statement is only a value.
    RecordingRegistry rec;
    Vars->AktionsCode = 15;
    Vars->GewaehltKNR = 100199;
    w->KontextAktion();
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("TAltPListDlg.PersonBearbeiten")});
}

TEST_F(MainCommandsTest, FollowUpActionsChainUntilADialogClosesWithoutOne)
{
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM, TEXT) "
                                "values (:B, 2, 2, 4711, 100100, 12.5, :D, 'Nachzahlung')"),
                 {{QStringLiteral("B"), 76}, {QStringLiteral("D"), QDate::currentDate()}});
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM, TEXT) "
                                "values (:B, 2, 2, 4711, 100100, 12.5, :D, 'Nachzahlung')"),
                 {{QStringLiteral("B"), 77}, {QStringLiteral("D"), QDate::currentDate()}});
    {
        IniFile ini(TVars::BuchLetzt20IniFileName());
        ini.writeInteger(QStringLiteral("2"), QStringLiteral("1"), 76);
        ini.writeInteger(QStringLiteral("2"), QStringLiteral("2"), 77);
    }
    KlassischeMenues = true;
    auto w = fenster();
    RecordingRegistry rec;
    int gezeigt = -1;
    // The manual debit books posting 77 in house 4, unit 5 and asks for its account statement.
    rec.antwort("TManSollDlg", [](CommandCall& call) {
        Vars->AktionsCode = 2;
        Vars->GewaehltKNR = 200500;
        Vars->AktionsONR = 4;
        Vars->AktionsENR = 5;
        call.buchungNr = 77;
    });
    // The lists window closes without an action.
    rec.antwort("TListenForm", [&gezeigt](CommandCall&) {
        Dataset& ds = DM_2->AktBuchIBQuery;
        gezeigt = ds.isOpen() ? ds.value(QStringLiteral("BNR")).toInt() : -1;
        Vars->AktionsCode = -1;
    });
    Vars->AktionsCode = 0;
    w->BefehlAusfuehren(QStringLiteral("NormaleVorauszahlung1Click"), QStringLiteral("Manuell oder G/N"));
    ASSERT_EQ(rec.ids(), (QStringList{QStringLiteral("TManSollDlg"), QStringLiteral("TListenForm")}));
    EXPECT_EQ(rec.laeufe[0].call.knr, 100100) << "the current unit's tenant account";
    EXPECT_EQ(rec.laeufe[0].call.modus, 0);
    EXPECT_EQ(rec.laeufe[1].call.knr, 200500);
    EXPECT_EQ(rec.laeufe[1].call.onr, 4) << "the dialog's house became current";
    EXPECT_EQ(Vars->AktONR, 4);
    EXPECT_EQ(Vars->GewaehltKNR, 0);
    EXPECT_EQ(Vars->AktionsONR, -1);
    EXPECT_EQ(gezeigt, 77) << "the booking view showed the new posting";

    // In a pure owners' association the owner account; a dialog that keeps asking ends the chain.
    rec.laeufe.clear();
    rec.antwort("TManSollDlg", [](CommandCall&) {
        Vars->AktionsCode = 1;
        Vars->GewaehltKNR = 200500;
    });
    w->BefehlAusfuehren(QStringLiteral("GuthabenNachzahlung1Click"), QStringLiteral("G/N"));
    ASSERT_GE(rec.laeufe.size(), 2u);
    EXPECT_LE(rec.laeufe.size(), 40u);
    EXPECT_EQ(rec.laeufe[0].call.modus, 1);
    EXPECT_EQ(rec.laeufe[0].call.knr, 200000 + Vars->AktENR * 100);
    EXPECT_EQ(rec.laeufe[1].call.knr, 200500);
    EXPECT_FALSE(w->AktionsKontoGesetzt());
}

TEST_F(MainCommandsTest, AccountsPickerRepairsKeysAndMakesTheChosenUnitCurrent)
{
    auto w = fenster();
    w->AktObjektSetzen(4, 1, true);
    RecordingRegistry rec;
    rec.antwort("KontenClick", [](CommandCall& call) {
        EXPECT_EQ(Vars->AktionsCode, 0);
        EXPECT_EQ(call.modus, 1) << "the house's management kind";
        call.geaendert = true;
        Vars->AktionsCode = 14;
        Vars->GewaehltKNR = 200500;
        Vars->AktionsONR = 4;
        Vars->AktionsENR = 5;
    });
    rec.antwort("WStammdatenClick", [&](CommandCall&) {
        EXPECT_TRUE(w->AktionsKontoGesetzt());
        EXPECT_EQ(Vars->GewaehltKNR, 200500);
        Vars->AktionsCode = -1;
    });
    MessageRecorder msgs;
    w->BefehlAusfuehren(QStringLiteral("KontenClick"), QStringLiteral("Konten"));
    EXPECT_EQ(rec.ids(), (QStringList{QStringLiteral("KontenClick"), QStringLiteral("WStammdatenClick")}));
    EXPECT_EQ(Vars->AktENR, 5);
    EXPECT_TRUE(msgs.messages.empty());
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("StatusPanel"))->isHidden());
}

TEST_F(MainCommandsTest, ShellCommandsOfTheirOwn)
{
    auto w = fenster();
    w->show();
    RecordingRegistry rec;
    MessageRecorder msgs;
    auto lauf = [&](const char* id) {
        rec.laeufe.clear();
        msgs.messages.clear();
        w->BefehlAusfuehren(L(id), CommandCatalogue::caption(L(id)));
    };

    // Reserve accounts and former persons by the kind of the house.
    lauf("Rcklagenkonten1Click");
    EXPECT_TRUE(rec.laeufe.empty());
    EXPECT_TRUE(msgs.contains(QStringLiteral("Das aktuelle Haus ist ein Mietshaus. Es werden keine Rücklagekonten benötigt.")));
    lauf("AlterEigentmer1Click");
    EXPECT_TRUE(rec.laeufe.empty());
    EXPECT_TRUE(msgs.contains(QStringLiteral("Haus 2 ist ein Mietshaus. Bitte \"Ausgezogene Bewohner\" klicken.")));
    rec.antwort("TAltPListDlg", [](CommandCall&) {
        Vars->AktionsCode = 14;
        Vars->GewaehltKNR = 100101;
    });
    rec.antwort("TAltPListDlg.PersonBearbeiten", [](CommandCall&) { Vars->AktionsCode = -1; });
    lauf("AlterBewohner1Click");
    ASSERT_EQ(rec.ids(), (QStringList{QStringLiteral("TAltPListDlg"), QStringLiteral("TAltPListDlg.PersonBearbeiten")}));
    EXPECT_EQ(rec.laeufe[0].call.modus, 1);

    // House shares: the keys repair and the message with the house number.
    w->AktObjektSetzen(7, 3, true);
    lauf("Gesamtanteileaddieren1Click");
    EXPECT_TRUE(msgs.contains(QStringLiteral("Hausanteile für das aktuell ausgewählte Haus 7 wurden aktualisiert.")));

    // Deleting old postings asks first; No opens nothing.
    msgs.answers = {mrNo};
    lauf("Jahresabschlu1Click");
    EXPECT_TRUE(rec.laeufe.empty());
    ASSERT_EQ(msgs.messages.size(), 1u);
    EXPECT_EQ(msgs.messages[0].instruction, "Buchungsabschluß durchführen?");
    EXPECT_TRUE(msgs.messages[0].taskDialog);
    lauf("Jahresabschlu1Click");
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("Jahresabschlu1Click")});

    // Debits and transfers by file mode; the wait text stands in the status panel meanwhile.
    auto* panel = w->findChild<QLabel*>(QStringLiteral("StatusPanel"));
    QString wartetext;
    rec.antwort("TLastSchrDlg", [&](CommandCall&) { wartetext = panel->isVisible() ? panel->text() : QString(); });
    for (const auto& [id, fenster, modus] : {std::tuple{"LastDTADisketteClick", "TLastSchrDlg", 11}, std::tuple{"DTADiskette1DisketteproKonto1Click", "TLastSchrDlg", 1},
                                             std::tuple{"ExportOnlineBankingQIFFormat1Click", "TLastSchrDlg", 2}, std::tuple{"DINA4Formular2Click", "TLastSchrDlg", 0},
                                             std::tuple{"UebDTADisketteClick", "TUListeDlg", 3}, std::tuple{"ExportfrOnlineBankingQIFFormat1Click", "TUListeDlg", 2},
                                             std::tuple{"ZahlLabelClick", "TTermListDlg", 11}, std::tuple{"Zahlungstermine1Click", "TTermListDlg", -1}}) {
        lauf(id);
        ASSERT_EQ(rec.ids(), QStringList{L(fenster)}) << id;
        EXPECT_EQ(rec.laeufe[0].call.modus, modus) << id;
    }
    EXPECT_EQ(wartetext, "Lastschriftenliste wird generiert. Bitte einen Moment warten...");
    EXPECT_TRUE(panel->isHidden());

    // Special-property management opens once its tables exist.
    lauf("dxBarButtonSEVClick");
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("dxBarButtonSEVClick")});

    // Meter names edit the house row; it is kept only when the dialog saved.
    db().commitRetaining();
    for (int gespeichert : {0, 1}) {
        rec.antwort("Zhlernamen1Click", [gespeichert](CommandCall& call) {
            Dataset& ds = Main_DM->ObjekteIBDataset;
            ASSERT_TRUE(ds.isEditing());
            EXPECT_EQ(ds.value(QStringLiteral("ONR")).toInt(), 7);
            ds.setValue(QStringLiteral("OBEZ"), gespeichert ? QStringLiteral("Gespeichert") : QStringLiteral("Verworfen"));
            call.ergebnis = gespeichert;
        });
        lauf("Zhlernamen1Click");
        EXPECT_FALSE(Main_DM->ObjekteIBDataset.isOpen());
        db().rollbackRetaining();
        EXPECT_EQ(db().scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR=7")).toString().trimmed(),
                  gespeichert ? QStringLiteral("Gespeichert") : QStringLiteral("Parkblick"));
    }

    // The VAT assistant runs while this program is the only one attached.
    lauf("USTAssistentfr20071Click");
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("USTAssistentfr20071Click")});

    // Appointments and CRM from the status bar.
    lauf("dxBarButtonTermineHeuteClick");
    ASSERT_EQ(rec.ids(), QStringList{QStringLiteral("TTerminListeDlg")});
    EXPECT_EQ(rec.laeufe[0].call.modus, 9);
    EXPECT_EQ(rec.laeufe[0].call.onr, 7);
    lauf("Termine1Click");
    ASSERT_EQ(rec.ids(), QStringList{QStringLiteral("TTerminListeDlg")});
    EXPECT_EQ(rec.laeufe[0].call.onr, -1);
    w->setCRMAktiv(true);
    Vars->MitarbeiterZugriff = 0;
    MitarbeiterName = QStringLiteral("Eva Klein");
    lauf("dxBarButtonTermineHeuteClick");
    EXPECT_TRUE(rec.laeufe.empty());
    EXPECT_TRUE(msgs.contains(QStringLiteral(
        "Der angemeldete Mitarbeiter \"Eva Klein\" hat keine Zugriffsrechte für das CRM-Modul (s. Verwaltung-Verwalter-Mitarbeiter).")));
    Vars->MitarbeiterZugriff = 2;
    Vars->MailOutlook = false;
    w->findChild<QToolButton*>(QStringLiteral("dxBarButtonEMail"))->click();
    ASSERT_EQ(rec.ids(), QStringList{QStringLiteral("TcrmFormMain")});
    EXPECT_EQ(rec.laeufe.back().call.modus, 1) << "opened from the e-mail button";
    // The unread count of the CRM's inbox reaches the button's hint.
    ASSERT_TRUE(hauptfensterDienste().mailKnopfSetzen);
    hauptfensterDienste().mailKnopfSetzen(QStringLiteral("Sie haben 3 ungelesene Nachrichten"), true);
    EXPECT_EQ(w->findChild<QToolButton*>(QStringLiteral("dxBarButtonEMail"))->toolTip(), QStringLiteral("Sie haben 3 ungelesene Nachrichten"));
    // No Outlook: the e-mail button always opens the CRM.
    Vars->MailOutlook = true;
    rec.laeufe.clear();
    w->findChild<QToolButton*>(QStringLiteral("dxBarButtonEMail"))->click();
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("TcrmFormMain")});
    Vars->MailOutlook = false;
    lauf("dxBarButtonVerwalterLoginClick");
    EXPECT_TRUE(msgs.contains(QStringLiteral("Bitte starten Sie Domvira neu um den Verwalter zu wechseln!")));
    w->setCRMAktiv(false);
    MitarbeiterName.clear();

    // The chat only while it is active; an empty staff list is refused.
    lauf("dxBarButtonChatClick");
    EXPECT_TRUE(rec.laeufe.empty());
    Vars->ChatAktiv = true;
    lauf("dxBarButtonChatClick");
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("TcrmChatForm")});
    EXPECT_TRUE(msgs.contains(QStringLiteral("Bitte zuerst Mitarbeiter in Domvira anlegen (Verwaltung-Verwalter-Mitarbeiter).")));
    Vars->ChatAktiv = false;

    // Import into the owner list from its own entry, into the contacts otherwise.
    w->BefehlAusfuehren(QStringLiteral("DAtenimportindieEigentmerliste1Click"), QStringLiteral("in die Eigentümerliste"),
                        QStringLiteral("DAtenimportindieEigentmerliste1"));
    w->BefehlAusfuehren(QStringLiteral("DAtenimportindieEigentmerliste1Click"), QStringLiteral("Aus Fremddaten"),
                        QStringLiteral("dxBarButtonFremddaten"));
    ASSERT_GE(rec.laeufe.size(), 2u);
    EXPECT_EQ(rec.laeufe[rec.laeufe.size() - 2].call.modus, 1);
    EXPECT_EQ(rec.laeufe.back().call.modus, 0);

    // Administrator list: OK after a change reloads; No ends the program.
    rec.antwort("VerwalterClick", [](CommandCall& call) {
        EXPECT_TRUE(Main_DM->VerwalterIBDataSet.isOpen());
        call.ergebnis = mrNo;
    });
    lauf("VerwalterClick");
    EXPECT_FALSE(Main_DM->VerwalterIBDataSet.isOpen());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainCommandsTest, ServiceFileResetAsksForARestart)
{
    db().execute(QStringLiteral("update STATUS set SERVICENEU='eins.sql' where NR=1"));
    db().commitRetaining();
    const QString titel = ProgrammTitel;
    ProgrammTitel = QStringLiteral("Domvira 2011");
    auto w = fenster();
    w->show();
    MessageRecorder msgs;
    w->BefehlAusfuehren(QStringLiteral("btnServiceNeuClick"), QStringLiteral("Service-Datei erneut aktualisieren"));
    EXPECT_TRUE(db().scalar(QStringLiteral("select SERVICENEU from STATUS where NR=1")).isNull());
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate")), "11.01.2000");
    ASSERT_EQ(msgs.messages.size(), 1u);
    EXPECT_EQ(msgs.messages[0].text, neustartText(QStringLiteral("Domvira 2011")));
    EXPECT_FALSE(w->isVisible());
    ProgrammTitel = titel;
}

// The search buttons say what they do; the application menu's pane lists the
// recent documents and opens the word processor with the chosen one.
TEST_F(MainCommandsTest, SearchHintsAndTheRecentDocumentsPane)
{
    auto w = fenster();
    const std::map<QString, QString> hinweise = {
        {QStringLiteral("AktNamenSuchenClickTool"), QStringLiteral("Globale Suche starten")},
        {QStringLiteral("SchnellsucheObjekt"), QStringLiteral("Schnellsuche nach Objekt")},
        {QStringLiteral("SchnellsucheWohnung"), QStringLiteral("Schnellsuche nach Wohnung")},
    };
    // The classic buttons are made when the command's items are asked for.
    EXPECT_GE(w->befehlsElemente(QStringLiteral("AktNamenSuchenClick")).size(), 3);
    for (const auto& [name, hinweis] : hinweise) {
        auto* b = w->findChild<QToolButton*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        EXPECT_EQ(b->toolTip(), hinweis);
        EXPECT_EQ(b->property("befehl").toString(), QStringLiteral("AktNamenSuchenClick"));
    }

    auto* menu = w->findChild<QMenu*>(QStringLiteral("ApplicationMenu"));
    ASSERT_TRUE(menu);
    emit menu->aboutToShow();
    auto* kopf = w->findChild<QLabel*>(QStringLiteral("ApplicationMenuExtraPane"));
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->text(), QStringLiteral("Letzte Datensicherung am:")) << "until the opening sequence fills it";
    auto eintraege = [&] {
        QStringList r;
        for (QAction* a : menu->actions())
            if (a->objectName().startsWith(QStringLiteral("ApplicationMenuExtraPaneItem")))
                r << a->text();
        return r;
    };
    EXPECT_TRUE(eintraege().isEmpty());

    w->zuletztDokumenteZeigen({QStringLiteral("Mieterhöhung"), QStringLiteral("Kündigung & Räumung")});
    EXPECT_EQ(kopf->text(), QStringLiteral("Zuletzt verwendete Dokumente:"));
    EXPECT_EQ(eintraege(), (QStringList{QStringLiteral("Mieterhöhung"), QStringLiteral("Kündigung && Räumung")}));
    {
        RecordingRegistry rec;
        menu->findChild<QAction*>(QStringLiteral("ApplicationMenuExtraPaneItem1"))->trigger();
        ASSERT_EQ(rec.ids(), QStringList{QStringLiteral("Textverarbeitung1Click")});
        EXPECT_EQ(rec.laeufe[0].call.modus, 1);
        EXPECT_EQ(rec.laeufe[0].call.onr, 2);
        EXPECT_EQ(rec.laeufe[0].call.enr, 1);
    }
    {
        // The word processor is not built in: the entry says so at once.
        MessageRecorder msgs;
        menu->findChild<QAction*>(QStringLiteral("ApplicationMenuExtraPaneItem0"))->trigger();
        EXPECT_TRUE(msgs.contains(funktionNichtVerfuegbarText(QStringLiteral("Textverarbeitung"))));
    }
    // A new list replaces the old entries.
    w->zuletztDokumenteZeigen({QStringLiteral("Abmahnung")});
    EXPECT_EQ(eintraege(), QStringList{QStringLiteral("Abmahnung")});
    w->zuletztDokumenteZeigen({});
    EXPECT_TRUE(eintraege().isEmpty());
    EXPECT_EQ(kopf->text(), QStringLiteral("Zuletzt verwendete Dokumente:"));
}

// The classic layout: a menu of the menu bar opened by the mouse shows its
// entries, which run their commands, and its submenus open with theirs.
TEST_F(MainCommandsTest, ClassicMenuBarMenusShowAndRunTheirEntries)
{
    KlassischeMenues = true;
    auto w = fenster();
    w->show();
    QApplication::processEvents();
    auto* leiste = w->findChild<QMenuBar*>(QStringLiteral("dxBarMainMenu"));
    ASSERT_TRUE(leiste && leiste->isVisible());
    auto oeffnen = [&](const QString& titel) -> QMenu* {
        for (QAction* a : leiste->actions())
            if (a->text() == titel) {
                QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(a).center());
                QApplication::processEvents();
                return a->menu();
            }
        return nullptr;
    };
    auto eintrag = [](QMenu* m, const char* befehl) -> QAction* {
        for (QAction* a : m->actions())
            if (a->property("befehl") == QLatin1String(befehl) || (a->menu() && a->objectName() == QLatin1String(befehl)))
                return a;
        return nullptr;
    };
    RecordingRegistry rec;
    QMenu* stammdaten = oeffnen(QStringLiteral("&Stammdaten"));
    ASSERT_TRUE(stammdaten);
    EXPECT_TRUE(stammdaten->isVisible());
    QAction* eigentuemer = eintrag(stammdaten, "Eigentmer2Click");
    ASSERT_TRUE(eigentuemer);
    EXPECT_TRUE(eigentuemer->isVisible());
    EXPECT_FALSE(stammdaten->actionGeometry(eigentuemer).isEmpty());
    QTest::mouseClick(stammdaten, Qt::LeftButton, {}, stammdaten->actionGeometry(eigentuemer).center());
    QApplication::processEvents();
    EXPECT_EQ(rec.ids(), QStringList{QStringLiteral("Eigentmer2Click")});
    EXPECT_FALSE(stammdaten->isVisible());

    QMenu* buchhaltung = oeffnen(QStringLiteral("&Buchhaltung"));
    ASSERT_TRUE(buchhaltung && buchhaltung->isVisible());
    QAction* lastschriften = eintrag(buchhaltung, "Lastschriften1");
    ASSERT_TRUE(lastschriften && lastschriften->menu());
    buchhaltung->setActiveAction(lastschriften);
    QTest::keyClick(buchhaltung, Qt::Key_Right);
    QApplication::processEvents();
    QMenu* sub = lastschriften->menu();
    EXPECT_TRUE(sub->isVisible());
    QAction* formular = eintrag(sub, "LastDINA4FormularClick");
    ASSERT_TRUE(formular);
    EXPECT_EQ(formular->text(), QStringLiteral("DIN A4 Formular"));
    rec.laeufe.clear();
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(formular).center());
    QApplication::processEvents();
    // the command opens the debit window
    EXPECT_EQ(rec.ids().value(0), QStringLiteral("TLastSchrDlg"));
    EXPECT_FALSE(sub->isVisible());
}

// ---- Screenshots of the ribbon tabs and the menus ----------------------------------

TEST_F(MainCommandsTest, ScreenshotsOfTheMenus)
{
    const QString out = outputDir();
    QDir().mkpath(out);
    auto w = fenster();
    w->show();
    w->AktObjektSetzen(7, 3, true);
    auto* ribbon = w->findChild<Ribbon*>();
    for (int tab = 0; tab < RibbonPages::kTabCount; ++tab) {
        ribbon->setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_TRUE(ribbon->grab().save(QStringLiteral("%1/catalogue_ribbon_%2.png").arg(out).arg(tab)));
    }
    w->zuletztDokumenteZeigen({QStringLiteral("Mieterhöhung"), QStringLiteral("Kündigung")});
    auto speichern = [&](QMenu* m, const QString& name) {
        ASSERT_TRUE(m) << name.toStdString();
        emit m->aboutToShow();
        m->adjustSize();
        EXPECT_TRUE(m->grab().save(QStringLiteral("%1/catalogue_menu_%2.png").arg(out, name))) << name.toStdString();
    };
    for (const char* name : {"dxRibbonPopupMenuHaus", "dxRibbonPopupMenuKonten", "dxRibbonPopupMenuKonten2", "dxLastschrMenu", "ApplicationMenu",
                             "PopupMenu1"})
        speichern(w->findChild<QMenu*>(L(name)), L(name));
    // The classic menu bar comes with the classic layout.
    const bool klassischVorher = KlassischeMenues;
    KlassischeMenues = true;
    w->OberflaecheAnwenden();
    auto* leiste = w->findChild<QMenuBar*>(QStringLiteral("dxBarMainMenu"));
    ASSERT_TRUE(leiste);
    int n = 0;
    for (QAction* a : leiste->actions())
        if (a->menu())
            speichern(a->menu(), QStringLiteral("klassisch_%1_%2").arg(n++).arg(a->objectName()));
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QStringLiteral("%1/catalogue_classic.png").arg(out)));
    KlassischeMenues = klassischVorher;
}

}
