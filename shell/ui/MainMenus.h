#pragma once
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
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

namespace domv {

class Ribbon;
struct AppStyle;

// The command surfaces of the main window: the quick-access bar with the
// application menu, the ribbon's groups, the classic menu bar and its two icon
// bars, and the popup menus. Every item carries its command ID as object name and
// runs it through the runner it was given; an ID may stand in several places.
class MainMenus : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const QString& id, const QString& caption)>;
    MainMenus(QMainWindow* window, Runner run);

    // Controls of the tabs "Listen" and "Abrechnungen" that stand in ribbon groups.
    struct RibbonControls {
        QComboBox* kontenklassen = nullptr;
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
    // The classic menu bar and the two icon bars; the window adds the house and
    // unit fields below them.
    QWidget* buildClassic();
    // The menu of the status bar's "Stil" button.
    QMenu* buildStyleMenu(QWidget* parent);

    void run(const QString& id, const QString& caption) const { m_run(id, caption); }

    // The action of a command, made on first use.
    QAction* action(const QString& id, const QString& caption, const QString& icon = {}, const QKeySequence& key = {});
    // A further item of a command (a bar button that runs it).
    void addItem(const QString& id, QObject* item);
    QList<QObject*> items(const QString& id) const;
    QAction* find(const QString& id) const { return m_actions.value(id); }
    // The classic "Bewohner" and "Eigentümer" list menus (also in the list print popup).
    QMenu* bewohnerMenu() const { return m_bewohner; }
    QMenu* eigentuemerMenu() const { return m_eigentuemer; }
    QMenu* hausMenu() const { return m_hausMenu; }

    Ribbon* ribbon() const { return m_ribbon; }
    QWidget* quickAccess() const { return m_quickAccess; }
    QWidget* classicPanel() const { return m_classic; }
    // The ribbon group "WEG" of the tab "Abrechnungen".
    QWidget* wegGruppe() const { return m_wegGruppe; }

    // Captions, visibility and enabled state of the items that follow the
    // management kind of the current house.
    void applyKind(int objektArt);
    void applyStyle(const AppStyle& style);

private:
    QToolButton* ribbonButton(QToolButton* b);
    QMenu* menuFrom(const QString& name, const QList<QStringList>& entries, QWidget* parent);

    QMainWindow* m_window;
    Runner m_run;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QList<QPointer<QObject>>> m_items;
    Ribbon* m_ribbon = nullptr;
    QWidget* m_quickAccess = nullptr;
    QWidget* m_classic = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_iconsOben = nullptr;
    QToolBar* m_iconsUnten = nullptr;
    QMenu* m_bewohner = nullptr;
    QMenu* m_eigentuemer = nullptr;
    QMenu* m_hausMenu = nullptr;
    QWidget* m_wegGruppe = nullptr;
};

}
