#pragma once
#include "core/ui/ThemeIcon.h"
#include "shell/ui/RibbonGroup.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QVector>

class QStackedWidget;
class QTabBar;

namespace domv {

struct AppStyle;

// The main window's ribbon: tab headers with key tips, one row of groups per tab.
class Ribbon : public QFrame {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);

    int addTab(const QString& name, const QString& caption, const QString& keyTip = {});
    RibbonGroup* addGroup(int tab, const QString& caption);
    void finishTab(int tab); // closes the row of groups with a stretch

    int count() const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QString tabName(int index) const;
    int indexOfTab(const QString& name) const;
    QString keyTip(int index) const;
    QTabBar* tabBar() const { return m_tabs; }

    // Only the tab headers and groups are hidden; the quick-access bar beside
    // the headers belongs to the window.
    void setGroupsVisible(bool on);
    // The colour scheme of a style.
    void setColourScheme(const AppStyle& style);
    QString colourScheme() const { return m_scheme; }
    // The scheme's colours for a button the mouse is over (invalid before a scheme is set).
    QColor hoverColour() const { return m_hover; }
    QColor borderColour() const { return m_border; }

signals:
    // Raised before the groups of `neu` are shown; `alt` is the tab left.
    void tabChanging(int neu, int alt);
    void currentChanged(int index);

protected:
    // The ribbon and its row of groups paint their own background: a style sheet
    // on the ribbon would reach every button, drop-down and menu inside it.
    void paintEvent(QPaintEvent* event) override;

private:
    void onTabBarChanged(int index);
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    QVector<QString> m_names;
    QVector<QString> m_keyTips;
    int m_current = -1;
    QString m_scheme;
    QColor m_back;
    QColor m_group;
    QColor m_border;
    QColor m_accent;
    QColor m_hover;
};

}
