#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;
class QWidgetAction;

namespace domv {

class Ribbon;
struct AppStyle;
struct Platz;

// The command surfaces of the main window, built from the places of the command
// catalogue (shell/CommandCatalogue): the quick-access bar with the application
// menu, the ribbon's groups, the drop-down and popup menus, the classic menu bar
// and its two icon bars, the buttons of the status bar and of the classic
// header. Every item carries the control name of its place as object name and
// its command ID in the property "befehl", and runs the command through the
// runner with its caption and its object name as sender. Keys are one window
// shortcut per command and layout, so that they work whichever tab is shown.
class MainMenus : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const QString& id, const QString& caption, const QString& sender)>;
    MainMenus(QMainWindow* window, Runner run);

    // Controls of the tabs "Listen" and "Abrechnungen" that stand in ribbon groups.
    struct RibbonControls {
        QComboBox* kontenklassen = nullptr;
        QComboBox* ansicht = nullptr;
        QComboBox* kontoVon = nullptr;
        QComboBox* kontoBis = nullptr;
        QComboBox* banken = nullptr;
        QComboBox* zeitraum = nullptr;
        QDateEdit* von = nullptr;
        QDateEdit* bis = nullptr;
        QComboBox* hausAuswahl = nullptr;
        QCheckBox* alleObjekte = nullptr;
        QComboBox* hausAbrechnung = nullptr;
    };

    // The quick-access bar; the current house and unit stand at its right end.
    QWidget* buildQuickAccess(QLabel* hausName, QLabel* whgName);
    Ribbon* buildRibbon(const RibbonControls& controls);
    // The classic panel. Its menu bar, its two icon bars and the header that
    // `kopf` adds below them (the house and unit fields) are made when the classic
    // layout is first applied (buildClassicBars), or when a caller asks for the
    // items of a command that has a place there; the menu bar's menus exist before.
    QWidget* buildClassic(std::function<void()> kopf = {});
    void buildClassicBars();
    bool classicBarsBuilt() const { return m_iconsOben; }
    // The buttons of a bar ("dxRibbonStatusBar1", "PanelHausWhg") in catalogue order.
    QList<QToolButton*> buildButtons(const QString& bar, QWidget* parent);

    void run(const QString& id, const QString& caption, const QString& sender = {}) const { m_run(id, caption, sender); }

    // A menu's entries and a ribbon tab's groups are made when they are about to
    // show, or when one of the calls below asks for them: what a caller sets on
    // them is then set on the items shown.
    // Every item of a command (menu entries, ribbon and bar buttons).
    QList<QObject*> items(const QString& id);
    // The first menu entry of a command.
    QAction* find(const QString& id);
    // The tooltip of every item of a command, also of those made later.
    void setToolTip(const QString& id, const QString& text);
    // A drop-down or popup menu by object name ("dxRibbonPopupMenuHaus", "PopupMenu1").
    QMenu* menu(const QString& name);
    // Every item built from the catalogue with the index of its place.
    QList<QPair<QObject*, int>> places();
    // Makes every menu's entries, every ribbon tab's groups and, once the classic panel is laid out, its bars:
    // for lookups by object name.
    void buildAll();

    Ribbon* ribbon() const { return m_ribbon; }
    // The command buttons of the quick-access bar in their order (without the application button).
    const QList<QToolButton*>& schnellzugriff() const { return m_schnellzugriff; }
    QWidget* quickAccess() const { return m_quickAccess; }
    QWidget* classicPanel() const { return m_classic; }
    // The ribbon group "WEG" of the tab "Abrechnungen" (made with its tab).
    QWidget* wegGruppe();

    // Captions, visibility and enabled state of the places that follow the
    // management kind of the current house.
    void applyKind(int objektArt);
    // The country (Swiss-only commands), whether this PC holds the database
    // (network commands) and the currency symbol of the captions that name it.
    void setUmgebung(int land, bool datenbankLokal, const QString& geldsymbol);
    // The keys of the active layout only.
    void applyLayout(bool klassisch);
    void applyStyle(const AppStyle& style);

    // The extra pane of the application menu: its header and one entry per
    // recently used document, newest first; an entry runs the main window's own
    // routine "ApplicationMenuExtraPaneItemClick" with the sender "ApplicationMenuExtraPaneItem<index>".
    void setExtraPane(const QString& header, const QStringList& entries);

private:
    void buildExtraPane();
    void buildMenus();
    // The entries of a menu ("ort" of its places) and, first, of the menus it sits in.
    QMenu* fill(const QString& ort);
    // The groups, buttons and controls of a ribbon tab.
    void buildTab(int tab);
    // Kind, environment and hints on the items remembered from `ab` on.
    void applyNew(qsizetype ab);
    QAction* entry(const Platz& p, int index, QWidget* parent);
    QToolButton* button(const Platz& p, int index, QWidget* parent);
    void wire(QToolButton* b, const Platz& p, int index);
    void remember(QObject* item, int index);
    void buildKeys();
    void setFileCaptions(QMenu* menu);
    void applyPlaces();
    void applyPlace(QObject* o, int index);

    QMainWindow* m_window;
    Runner m_run;
    QHash<QString, QMenu*> m_menus;
    // Per menu the indices of its places, and the menu a submenu sits in; the
    // menus whose entries are made.
    QHash<QString, QList<int>> m_inhalt;
    QHash<QString, QString> m_oberMenue;
    QSet<QString> m_gefuellt;
    // Per ribbon tab the indices of its places; the tabs made; the last item of
    // each made tab that takes the keyboard focus (tab blocks keep catalogue order).
    QHash<int, QList<int>> m_tabInhalt;
    QHash<QString, int> m_tabNummer;
    QSet<int> m_tabsGebaut;
    QHash<int, QWidget*> m_tabLetzterFokus;
    // The ribbon's controls until their group is made, in a hidden holder.
    QHash<QString, QWidget*> m_controls;
    QWidget* m_ablage = nullptr;
    // Set once the kind and environment were applied: later entries get them too.
    bool m_angewandt = false;
    QList<QPair<QPointer<QObject>, int>> m_places;
    QList<QPair<QAction*, int>> m_keys; // shortcut and the place it came from
    Ribbon* m_ribbon = nullptr;
    QWidget* m_quickAccess = nullptr;
    QWidget* m_classic = nullptr;
    // The classic panel's sheet reaches its menu bar, menus and bars; it is set
    // when the panel is in use, not at a start with the ribbon.
    QString m_classicSheet;
    bool m_klassisch = false;
    QMenuBar* m_menuBar = nullptr;
    QList<QMenu*> m_leistenMenues; // the classic menu bar's, in its order
    QToolBar* m_iconsOben = nullptr;
    QLabel* m_extraPaneHeader = nullptr;
    QWidgetAction* m_extraPaneKopf = nullptr;
    QList<QAction*> m_extraPaneEntries;
    QToolBar* m_iconsUnten = nullptr;
    std::function<void()> m_kopf;
    QHash<QString, QString> m_toolTips; // by command, for items made later
    QWidget* m_wegGruppe = nullptr;
    QList<QToolButton*> m_schnellzugriff;
    int m_objektArt = 0;
    int m_land = 1;
    bool m_datenbankLokal = true;
    QString m_geldsymbol = QStringLiteral("EUR");
};

}
