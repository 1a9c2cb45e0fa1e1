#include "shell/ui/Ribbon.h"
#include "core/AppStyles.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

Ribbon::Ribbon(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("dxRibbonMain"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabBar"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("RibbonGroups"));
    m_stack->setFixedHeight(96);
    v->addWidget(m_tabs);
    v->addWidget(m_stack);
    connect(m_tabs, &QTabBar::currentChanged, this, &Ribbon::onTabBarChanged);
}

int Ribbon::addTab(const QString& name, const QString& caption, const QString& keyTip)
{
    auto* page = new QWidget(m_stack);
    page->setObjectName(name);
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(0);
    const QSignalBlocker block(m_tabs);
    m_stack->addWidget(page);
    const int index = m_tabs->addTab(caption);
    m_names << name;
    m_keyTips << keyTip;
    // The key itself is the main window's (MainTasten), with the other keys of the window.
    if (!keyTip.isEmpty())
        m_tabs->setTabToolTip(index, caption + QStringLiteral(" (") + keyTip + u')');
    if (m_current < 0) {
        m_current = 0;
        m_tabs->setCurrentIndex(0);
    }
    return index;
}

RibbonGroup* Ribbon::addGroup(int tab, const QString& caption)
{
    QWidget* page = m_stack->widget(tab);
    auto* g = new RibbonGroup(caption, page);
    auto* h = static_cast<QHBoxLayout*>(page->layout());
    if (h->count() > 0) {
        auto* sep = new QFrame(page);
        sep->setObjectName(QStringLiteral("RibbonSeparator"));
        sep->setFrameShape(QFrame::VLine);
        sep->setFrameShadow(QFrame::Sunken);
        h->addWidget(sep);
    }
    h->addWidget(g);
    return g;
}

void Ribbon::finishTab(int tab)
{
    static_cast<QHBoxLayout*>(m_stack->widget(tab)->layout())->addStretch(1);
}

int Ribbon::count() const { return m_tabs->count(); }
QString Ribbon::tabName(int index) const { return m_names.value(index); }
int Ribbon::indexOfTab(const QString& name) const { return int(m_names.indexOf(name)); }
QString Ribbon::keyTip(int index) const { return m_keyTips.value(index); }

void Ribbon::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

void Ribbon::onTabBarChanged(int index)
{
    const int alt = m_current;
    emit tabChanging(index, alt);
    m_current = index;
    m_stack->setCurrentIndex(index);
    emit currentChanged(index);
}

void Ribbon::setGroupsVisible(bool on)
{
    m_tabs->setVisible(on);
    m_stack->setVisible(on);
}

void Ribbon::setColourScheme(const AppStyle& s)
{
    m_scheme = QString::fromLatin1(s.skinName);
    const QColor back = s.dialogBackground;
    const QColor group = back.lighter(104);
    const QColor border = back.darker(125);
    const QColor accent = s.headingFont == QColor(0, 0, 0) ? back.darker(160) : s.headingFont;
    const QString sheet = QStringLiteral(
        "#dxRibbonMain { background: %1; border-bottom: 1px solid %3; }"
        "#RibbonGroups { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %2, stop:1 %1); border-top: 1px solid %3; }"
        "domv--RibbonGroup { background: transparent; }"
        "#RibbonGroupCaption { color: %4; font-size: 8pt; }"
        "#RibbonTabBar::tab { padding: 4px 14px; margin-right: 1px; color: %4; background: transparent; border: 1px solid transparent; }"
        "#RibbonTabBar::tab:selected { background: %2; border: 1px solid %3; border-bottom: none; font-weight: bold; }"
        "#RibbonTabBar::tab:hover:!selected { background: %5; }"
        "QToolButton:hover { background: %5; border: 1px solid %3; border-radius: 2px; }")
                              .arg(back.name(), group.name(), border.name(), accent.name(), back.lighter(112).name());
    setStyleSheet(sheet);
}

}
