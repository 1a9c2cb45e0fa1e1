#include "shell/ui/MainMenus.h"
#include "core/AppStyles.h"
#include "core/TVars.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace domv {

namespace {
// The quick-access bar paints its background and lower line itself: a style
// sheet on it would reach every button inside.
class LeistenFlaeche : public QWidget {
public:
    using QWidget::QWidget;
    void setFarben(const QColor& hintergrund, const QColor& linieUnten)
    {
        m_hintergrund = hintergrund;
        m_linie = linieUnten;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_hintergrund.isValid())
            return;
        QPainter p(this);
        p.fillRect(rect(), m_hintergrund);
        if (m_linie.isValid())
            p.fillRect(0, height() - 1, width(), 1, m_linie);
    }

private:
    QColor m_hintergrund;
    QColor m_linie;
};

QString L(const char* s) { return QString::fromUtf8(s); }

const Platz& platz(int index) { return CommandCatalogue::plaetze()[size_t(index)]; }

// The object name of a place: its control name, else its command.
QString nameVon(const Platz& p) { return L(*p.name ? p.name : p.befehl); }

QString ohneKuerzel(QString c)
{
    c.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    c.remove(u'&');
    c.replace(u'\x01', u'&');
    c.replace(u'\n', u' ');
    return c.simplified();
}

// A menu entry shows its key after a tab; the key itself is a window shortcut.
QString eintragText(const QString& caption, const Platz& p)
{
    return *p.taste ? caption + u'\t' + QKeySequence(L(p.taste)).toString(QKeySequence::NativeText) : caption;
}

// A button hidden at start gets its icon when it is first shown: the layouts ask
// every button for its size, and an icon the theme lacks would have the lookup read
// every theme it falls back on before the main window shows.
class SymbolBeimZeigen : public QObject {
public:
    SymbolBeimZeigen(QToolButton* button, const QString& symbol)
        : QObject(button)
        , m_symbol(symbol)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            static_cast<QToolButton*>(o)->setIcon(themeIcon(m_symbol));
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString m_symbol;
};

const QString kRibbon = QStringLiteral("Ribbon");
const QString kMenueleiste = QStringLiteral("dxBarMainMenu");
const QStringList kLeisten = {QStringLiteral("dxBarRibbonQuickAccess"), QStringLiteral("dxBarClassicIconsOben"),
                              QStringLiteral("dxBarClassicIconsUnten"), QStringLiteral("dxRibbonStatusBar1"),
                              QStringLiteral("PanelHausWhg")};
const QStringList kKlassischeLeisten = {QStringLiteral("dxBarClassicIconsOben"), QStringLiteral("dxBarClassicIconsUnten"),
                                        QStringLiteral("PanelHausWhg")};

// Commands with a button on the classic icon bars or in the header below them.
bool klassischerKnopf(const QString& id)
{
    static const QSet<QString> befehle = [] {
        QSet<QString> r;
        for (const Platz& p : CommandCatalogue::plaetze())
            if (*p.befehl && kKlassischeLeisten.contains(L(p.ort)))
                r.insert(L(p.befehl));
        return r;
    }();
    return befehle.contains(id);
}
}

MainMenus::MainMenus(QMainWindow* window, Runner run)
    : QObject(window)
    , m_window(window)
    , m_run(std::move(run))
{
    m_classic = new QWidget(m_window);
    m_classic->setObjectName(QStringLiteral("PanelMenuIconsStileOld"));
    buildMenus();
    buildExtraPane();
    buildKeys();
}

void MainMenus::remember(QObject* item, int index)
{
    m_places.append({item, index});
}

QList<QObject*> MainMenus::items(const QString& id)
{
    for (const Platz& p : CommandCatalogue::plaetze())
        if (id == QLatin1String(p.befehl)) {
            const QString ort = L(p.ort);
            if (ort.section(u'>', 0, 0) == kRibbon)
                buildTab(m_tabNummer.value(ort.section(u'>', 1, 1), -1));
            else
                fill(ort);
        }
    if (!classicBarsBuilt() && m_classic->layout() && klassischerKnopf(id))
        buildClassicBars();
    QList<QObject*> r;
    for (const auto& [o, i] : m_places)
        if (o && id == QLatin1String(platz(i).befehl))
            r << o.data();
    return r;
}

QAction* MainMenus::find(const QString& id)
{
    for (QObject* o : items(id))
        if (auto* a = qobject_cast<QAction*>(o))
            return a;
    return nullptr;
}

void MainMenus::setToolTip(const QString& id, const QString& text)
{
    m_toolTips.insert(id, text);
    for (const auto& [o, i] : std::as_const(m_places)) {
        if (!o || id != QLatin1String(platz(i).befehl))
            continue;
        if (auto* w = qobject_cast<QWidget*>(o.data()))
            w->setToolTip(text);
        else if (auto* a = qobject_cast<QAction*>(o.data()))
            a->setToolTip(text);
    }
}

QMenu* MainMenus::menu(const QString& name)
{
    return fill(name);
}

QList<QPair<QObject*, int>> MainMenus::places()
{
    buildAll();
    QList<QPair<QObject*, int>> r;
    for (const auto& [o, i] : m_places)
        if (o)
            r.append({o.data(), i});
    return r;
}

void MainMenus::buildAll()
{
    // In catalogue order, so that the menus' children stand as if made at once.
    for (const Platz& p : CommandCatalogue::plaetze())
        fill(L(p.ort));
    for (int t = 0; m_ribbon && t < m_ribbon->count(); ++t)
        buildTab(t);
    if (!classicBarsBuilt() && m_classic->layout())
        buildClassicBars();
}

void MainMenus::applyNew(qsizetype ab)
{
    if (!m_angewandt)
        return;
    for (qsizetype k = ab; k < m_places.size(); ++k)
        if (QObject* o = m_places[k].first.data())
            applyPlace(o, m_places[k].second);
}

QAction* MainMenus::entry(const Platz& p, int index, QWidget* parent)
{
    auto* a = new QAction(eintragText(CommandCatalogue::captionFuer(p, m_objektArt, m_geldsymbol), p), parent);
    a->setObjectName(nameVon(p));
    a->setProperty("befehl", L(p.befehl));
    if (*p.symbol)
        a->setIcon(themeIcon(L(p.symbol)));
    const QString id = L(p.befehl);
    const QString sender = a->objectName();
    connect(a, &QAction::triggered, this, [this, a, id, sender] { m_run(id, a->text().section(u'\t', 0, 0), sender); });
    if (const auto t = m_toolTips.constFind(id); t != m_toolTips.cend())
        a->setToolTip(*t);
    if (p.sichtbar == Arten::Verborgen)
        a->setVisible(false);
    remember(a, index);
    return a;
}

QToolButton* MainMenus::button(const Platz& p, int index, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nameVon(p));
    b->setText(L(p.caption));
    if (*p.symbol && p.sichtbar == Arten::Verborgen)
        new SymbolBeimZeigen(b, L(p.symbol));
    else if (*p.symbol)
        b->setIcon(themeIcon(L(p.symbol)));
    b->setAutoRaise(true);
    wire(b, p, index);
    return b;
}

void MainMenus::wire(QToolButton* b, const Platz& p, int index)
{
    b->setProperty("befehl", L(p.befehl));
    QString tip = CommandCatalogue::hinweis(p);
    if (tip.isEmpty())
        tip = ohneKuerzel(L(p.caption));
    if (*p.taste)
        tip += QStringLiteral(" (") + QKeySequence(L(p.taste)).toString(QKeySequence::NativeText) + u')';
    const QString id = L(p.befehl);
    b->setToolTip(m_toolTips.value(id, tip));
    if (QMenu* m = *p.menue ? m_menus.value(L(p.menue)) : nullptr) {
        b->setMenu(m);
        // A button with a command of its own runs it; the arrow opens the menu.
        b->setPopupMode(id.isEmpty() ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
    }
    if (!id.isEmpty()) {
        const QString sender = b->objectName();
        connect(b, &QToolButton::clicked, this, [this, b, id, sender] { m_run(id, b->text(), sender); });
    }
    if (p.sichtbar == Arten::Verborgen)
        b->setVisible(false);
    remember(b, index);
}

// The drop-down, popup and classic menus without their entries: buttons and
// the menu bar need the menus themselves.
void MainMenus::buildMenus()
{
    const auto& plaetze = CommandCatalogue::plaetze();
    for (int i = 0; i < int(plaetze.size()); ++i) {
        const Platz& p = plaetze[size_t(i)];
        const QString ort = L(p.ort);
        const QString wurzel = ort.section(u'>', 0, 0);
        if (wurzel == kRibbon || kLeisten.contains(wurzel))
            continue;
        if (ort == kMenueleiste) {
            // The bar itself comes with the classic bars: made at start, its extension
            // button's icon would have Qt load every image format plugin.
            auto* sub = new QMenu(L(p.caption), m_classic);
            m_leistenMenues << sub;
            sub->setObjectName(nameVon(p));
            sub->menuAction()->setObjectName(nameVon(p));
            const QString name = ort + u'>' + L(p.caption);
            m_menus.insert(name, sub);
            connect(sub, &QMenu::aboutToShow, this, [this, name] { fill(name); });
            remember(sub->menuAction(), i);
            continue;
        }
        if (!m_menus.contains(ort) && !m_oberMenue.contains(ort)) {
            Q_ASSERT(!ort.contains(u'>'));
            auto* menu = new QMenu(m_window);
            menu->setObjectName(ort);
            m_menus.insert(ort, menu);
            connect(menu, &QMenu::aboutToShow, this, [this, ort, menu] {
                fill(ort);
                setFileCaptions(menu);
            });
        }
        if (p.form == Form::Menue)
            m_oberMenue.insert(ort + u'>' + L(p.caption), ort);
        m_inhalt[ort].append(i);
    }
}

QMenu* MainMenus::fill(const QString& ort)
{
    QMenu* menu = m_menus.value(ort);
    if (!menu) {
        const auto ober = m_oberMenue.constFind(ort);
        if (ober == m_oberMenue.cend() || !fill(*ober))
            return nullptr;
        menu = m_menus.value(ort);
    }
    if (!menu || m_gefuellt.contains(ort))
        return menu;
    m_gefuellt.insert(ort);
    const qsizetype neu = m_places.size();
    for (int i : m_inhalt.value(ort)) {
        const Platz& p = platz(i);
        switch (p.form) {
        case Form::Trenner:
            menu->addSeparator();
            break;
        case Form::Menue: {
            QMenu* sub = menu->addMenu(L(p.caption));
            sub->setObjectName(nameVon(p));
            sub->menuAction()->setObjectName(nameVon(p));
            const QString name = ort + u'>' + L(p.caption);
            m_menus.insert(name, sub);
            connect(sub, &QMenu::aboutToShow, this, [this, name, sub] {
                fill(name);
                setFileCaptions(sub);
            });
            remember(sub->menuAction(), i);
            break;
        }
        default:
            menu->addAction(entry(p, i, menu));
            break;
        }
    }
    if (m_extraPaneKopf && m_extraPaneKopf->parent() == menu) {
        menu->addSeparator();
        menu->addAction(m_extraPaneKopf);
        menu->addActions(m_extraPaneEntries);
    }
    applyNew(neu);
    return menu;
}

// The pane below the application menu's commands; the opening sequence gives it
// its header and the recent documents.
void MainMenus::buildExtraPane()
{
    QMenu* menu = m_menus.value(QStringLiteral("ApplicationMenu"));
    if (!menu)
        return;
    m_extraPaneHeader = new QLabel(QStringLiteral("Letzte Datensicherung am:"), menu);
    m_extraPaneHeader->setObjectName(QStringLiteral("ApplicationMenuExtraPane"));
    m_extraPaneHeader->setContentsMargins(8, 4, 8, 2);
    QFont f = m_extraPaneHeader->font();
    f.setBold(true);
    m_extraPaneHeader->setFont(f);
    m_extraPaneKopf = new QWidgetAction(menu);
    m_extraPaneKopf->setObjectName(QStringLiteral("ApplicationMenuExtraPaneKopf"));
    m_extraPaneKopf->setDefaultWidget(m_extraPaneHeader);
    m_extraPaneKopf->setEnabled(false);
    // The menu shows it below its commands once they are made (fill).
}

void MainMenus::setExtraPane(const QString& header, const QStringList& entries)
{
    QMenu* menu = m_menus.value(QStringLiteral("ApplicationMenu"));
    if (!menu || !m_extraPaneHeader)
        return;
    m_extraPaneHeader->setText(header);
    qDeleteAll(m_extraPaneEntries);
    m_extraPaneEntries.clear();
    for (int i = 0; i < entries.size(); ++i) {
        // "&" in a title is a character, not a shortcut mark.
        QString text = entries[i];
        text.replace(u'&', QStringLiteral("&&"));
        auto* a = new QAction(text, menu);
        const QString sender = QStringLiteral("ApplicationMenuExtraPaneItem%1").arg(i);
        a->setObjectName(sender);
        const QString caption = entries[i];
        connect(a, &QAction::triggered, this,
                [this, caption, sender] { m_run(QStringLiteral("ApplicationMenuExtraPaneItemClick"), caption, sender); });
        if (m_gefuellt.contains(menu->objectName()))
            menu->addAction(a);
        m_extraPaneEntries << a;
    }
}

// One window shortcut per key and layout: the keys work on every ribbon tab and
// whether or not the menu that shows them is open.
void MainMenus::buildKeys()
{
    const auto& plaetze = CommandCatalogue::plaetze();
    QSet<QString> schon;
    for (int i = 0; i < int(plaetze.size()); ++i) {
        const Platz& p = plaetze[size_t(i)];
        if (!*p.taste || !*p.befehl)
            continue;
        const QString schluessel = L(p.taste) + u'|' + QString::number(int(CommandCatalogue::oberflaeche(p))) + u'|' + L(p.befehl);
        if (schon.contains(schluessel))
            continue;
        schon.insert(schluessel);
        auto* a = new QAction(m_window);
        a->setObjectName(L(p.befehl) + QStringLiteral("Taste"));
        a->setShortcut(QKeySequence(L(p.taste)));
        a->setShortcutContext(Qt::WindowShortcut);
        const QString id = L(p.befehl);
        const QString caption = ohneKuerzel(L(p.caption));
        const QString sender = nameVon(p);
        connect(a, &QAction::triggered, this, [this, id, caption, sender] { m_run(id, caption, sender); });
        m_window->addAction(a);
        m_keys.append({a, i});
    }
    applyLayout(KlassischeMenues);
}

void MainMenus::applyLayout(bool klassisch)
{
    m_klassisch = klassisch;
    if (klassisch && m_classic->styleSheet() != m_classicSheet)
        m_classic->setStyleSheet(m_classicSheet);
    for (const auto& [a, i] : m_keys) {
        const Oberflaeche o = CommandCatalogue::oberflaeche(platz(i));
        a->setEnabled(o == Oberflaeche::Beide || (o == Oberflaeche::Klassisch) == klassisch);
    }
}

void MainMenus::setFileCaptions(QMenu* menu)
{
    // The payment-file format of the settings row names the two file entries.
    for (QAction* a : menu->actions()) {
        const QString id = a->property("befehl").toString();
        if (CommandCatalogue::istDateiEintragProBank(id))
            a->setText(CommandCatalogue::dateiEintragProBank(SEPAFormat));
        else if (CommandCatalogue::istDateiEintragProKonto(id))
            a->setText(CommandCatalogue::dateiEintragProKonto(SEPAFormat));
    }
}

QList<QToolButton*> MainMenus::buildButtons(const QString& bar, QWidget* parent)
{
    QList<QToolButton*> r;
    const auto& plaetze = CommandCatalogue::plaetze();
    for (int i = 0; i < int(plaetze.size()); ++i)
        if (bar == QLatin1String(plaetze[size_t(i)].ort))
            r << button(plaetze[size_t(i)], i, parent);
    return r;
}

QWidget* MainMenus::buildQuickAccess(QLabel* hausName, QLabel* whgName)
{
    m_quickAccess = new LeistenFlaeche(m_window);
    m_quickAccess->setObjectName(QStringLiteral("dxBarRibbonQuickAccess"));
    auto* h = new QHBoxLayout(m_quickAccess);
    h->setContentsMargins(4, 2, 8, 2);
    h->setSpacing(2);
    for (QToolButton* b : buildButtons(QStringLiteral("dxBarRibbonQuickAccess"), m_quickAccess)) {
        if (b->objectName() == QLatin1String("dxBarApplicationButton")) {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            h->addWidget(b);
            h->addSpacing(6);
            continue;
        }
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(16, 16));
        h->addWidget(b);
        m_schnellzugriff << b;
    }
    h->addStretch(1);
    h->addWidget(new QLabel(QStringLiteral("Haus:"), m_quickAccess));
    h->addWidget(hausName);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("Wohnung:"), m_quickAccess));
    h->addWidget(whgName);
    return m_quickAccess;
}

Ribbon* MainMenus::buildRibbon(const RibbonControls& c)
{
    m_ribbon = new Ribbon(m_window);
    for (int i = 0; i < RibbonPages::kTabCount; ++i) {
        const RibbonPages::Tab& t = RibbonPages::tab(i);
        m_ribbon->addTab(L(t.name), L(t.caption), L(t.keyTip));
        m_tabNummer.insert(L(t.caption), i);
    }
    // The pages use the controls from the start; they wait hidden for their group.
    m_ablage = new QWidget(m_ribbon);
    m_ablage->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{c.kontenklassen, c.ansicht, c.kontoVon, c.kontoBis, c.banken, c.zeitraum, c.von, c.bis,
                                                     c.hausAuswahl, c.alleObjekte, c.hausAbrechnung})
        if (w) {
            m_controls.insert(w->objectName(), w);
            w->setParent(m_ablage);
        }
    const auto& plaetze = CommandCatalogue::plaetze();
    for (int i = 0; i < int(plaetze.size()); ++i) {
        const QString ort = L(plaetze[size_t(i)].ort);
        if (ort.section(u'>', 0, 0) == kRibbon)
            m_tabInhalt[m_tabNummer.value(ort.section(u'>', 1, 1))].append(i);
    }
    // A tab's groups are made before it shows.
    connect(m_ribbon, &Ribbon::tabChanging, this, [this](int neu, int) { buildTab(neu); });
    buildTab(m_ribbon->currentIndex());
    return m_ribbon;
}

void MainMenus::buildTab(int tab)
{
    if (!m_ribbon || tab < 0 || tab >= m_ribbon->count() || m_tabsGebaut.contains(tab))
        return;
    m_tabsGebaut.insert(tab);
    const qsizetype neu = m_places.size();
    QList<QWidget*> fokus;
    QHash<QString, RibbonGroup*> gruppen;
    for (int i : m_tabInhalt.value(tab)) {
        const Platz& p = platz(i);
        const QString ort = L(p.ort);
        if (p.form == Form::Gruppe) {
            RibbonGroup* g = m_ribbon->addGroup(tab, L(p.caption));
            if (*p.name)
                g->setObjectName(L(p.name));
            if (L(p.name) == QLatin1String("dxBarManager1Bar8"))
                m_wegGruppe = g;
            gruppen.insert(ort + u'>' + L(p.caption), g);
            continue;
        }
        RibbonGroup* g = gruppen.value(ort);
        Q_ASSERT(g);
        if (p.form == Form::Steuer) {
            if (QWidget* w = m_controls.value(L(p.name)))
                g->addControl(L(p.caption), w);
            continue;
        }
        QToolButton* b = p.form == Form::Gross ? g->addLarge(nameVon(p), L(p.caption), L(p.symbol))
                                               : g->addSmall(nameVon(p), L(p.caption), L(p.symbol));
        wire(b, p, i);
        if (b->focusPolicy() != Qt::NoFocus)
            fokus << b;
    }
    m_ribbon->finishTab(tab);
    // Keyboard focus moves through the tabs' buttons in tab order, as if all were made at once.
    QWidget* vorher = nullptr;
    for (int t = tab - 1; t >= 0 && !vorher; --t)
        vorher = m_tabLetzterFokus.value(t);
    if (vorher)
        for (QWidget* w : fokus) {
            QWidget::setTabOrder(vorher, w);
            vorher = w;
        }
    if (!fokus.isEmpty())
        m_tabLetzterFokus.insert(tab, fokus.last());
    applyNew(neu);
}

QWidget* MainMenus::wegGruppe()
{
    if (!m_wegGruppe)
        for (int t = 0; m_ribbon && t < m_ribbon->count(); ++t)
            for (int i : m_tabInhalt.value(t))
                if (QLatin1String(platz(i).name) == QLatin1String("dxBarManager1Bar8")) {
                    buildTab(t);
                    return m_wegGruppe;
                }
    return m_wegGruppe;
}

QWidget* MainMenus::buildClassic(std::function<void()> kopf)
{
    auto* v = new QVBoxLayout(m_classic);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_kopf = std::move(kopf);
    return m_classic;
}

void MainMenus::buildClassicBars()
{
    if (classicBarsBuilt())
        return;
    const qsizetype neu = m_places.size();
    auto* v = static_cast<QVBoxLayout*>(m_classic->layout());
    m_menuBar = new QMenuBar(m_classic);
    m_menuBar->setObjectName(kMenueleiste);
    for (QMenu* m : std::as_const(m_leistenMenues))
        m_menuBar->addMenu(m);
    v->addWidget(m_menuBar);
    auto bar = [this](const char* name) {
        auto* tb = new QToolBar(m_classic);
        tb->setObjectName(L(name));
        tb->setIconSize(QSize(24, 24));
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tb->setMovable(false);
        for (QToolButton* b : buildButtons(L(name), tb)) {
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(24, 24));
            b->setMinimumWidth(62);
            tb->addWidget(b);
        }
        return tb;
    };
    m_iconsOben = bar("dxBarClassicIconsOben");
    m_iconsUnten = bar("dxBarClassicIconsUnten");
    for (QToolBar* tb : {m_iconsOben, m_iconsUnten}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(tb);
        row->addStretch(1);
        v->addLayout(row);
    }
    if (m_kopf)
        m_kopf();
    // Made late, they show the kind, country and currency the others show already.
    applyNew(neu);
}

void MainMenus::applyKind(int objektArt)
{
    m_objektArt = objektArt;
    applyPlaces();
}

void MainMenus::setUmgebung(int land, bool datenbankLokal, const QString& geldsymbol)
{
    m_land = land;
    m_datenbankLokal = datenbankLokal;
    m_geldsymbol = geldsymbol;
    applyPlaces();
}

void MainMenus::applyPlaces()
{
    m_angewandt = true;
    for (const auto& [o, i] : m_places)
        if (o)
            applyPlace(o.data(), i);
}

void MainMenus::applyPlace(QObject* o, int i)
{
    const Platz& p = platz(i);
    if (p.sichtbar == Arten::Verborgen)
        return;
    const bool sichtbar = CommandCatalogue::passt(p.sichtbar, m_objektArt)
                       && CommandCatalogue::erfuellt(p.bedingung, m_land, m_datenbankLokal);
    const bool aktiv = CommandCatalogue::passt(p.aktiv, m_objektArt);
    const bool eigeneCaption = *p.jeArt || L(p.caption).contains(QLatin1String(kGeldsymbolPlatzhalter));
    const QString caption = CommandCatalogue::captionFuer(p, m_objektArt, m_geldsymbol);
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setVisible(sichtbar);
        a->setEnabled(aktiv);
        if (eigeneCaption)
            a->setText(eintragText(caption, p));
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        if (p.sichtbar != Arten::Alle || p.bedingung != Bedingung::Immer)
            w->setVisible(sichtbar);
        w->setEnabled(aktiv);
        if (auto* b = qobject_cast<QToolButton*>(w); b && eigeneCaption)
            b->setText(caption);
    }
}

void MainMenus::applyStyle(const AppStyle& s)
{
    m_ribbon->setColourScheme(s);
    static_cast<LeistenFlaeche*>(m_quickAccess)->setFarben(s.dialogBackground, s.dialogBackground.darker(120));
    // The classic panel keeps a sheet: its menu bar takes the panel's look from it.
    m_classicSheet = QStringLiteral("#PanelMenuIconsStileOld { background: %1; }").arg(s.dialogBackground.name());
    if (m_klassisch && m_classic->styleSheet() != m_classicSheet)
        m_classic->setStyleSheet(m_classicSheet);
}

}
