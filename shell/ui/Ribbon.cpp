#include "shell/ui/Ribbon.h"
#include "core/AppStyles.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
void faerbeBeschriftung(QLabel* caption, const QColor& farbe)
{
    QPalette p = caption->palette();
    p.setColor(QPalette::WindowText, farbe);
    caption->setPalette(p);
}
}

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
    if (m_accent.isValid())
        faerbeBeschriftung(g->captionLabel(), m_accent);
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
    m_back = s.dialogBackground;
    m_group = m_back.lighter(104);
    m_border = m_back.darker(125);
    m_accent = s.headingFont == QColor(0, 0, 0) ? m_back.darker(160) : s.headingFont;
    m_hover = m_back.lighter(112);
    // A line above the groups; the groups start below it.
    m_stack->setContentsMargins(0, 1, 0, 0);
    for (QLabel* caption : m_stack->findChildren<QLabel*>(QStringLiteral("RibbonGroupCaption")))
        faerbeBeschriftung(caption, m_accent);
    // Only the tab headers (and their scroll buttons) take a style sheet.
    m_tabs->setStyleSheet(
        QStringLiteral("#RibbonTabBar::tab { padding: 4px 14px; margin-right: 1px; color: %3; background: transparent; border: 1px solid transparent; }"
                       "#RibbonTabBar::tab:selected { background: %1; border: 1px solid %2; border-bottom: none; font-weight: bold; }"
                       "#RibbonTabBar::tab:hover:!selected { background: %4; }"
                       "QToolButton:hover { background: %4; border: 1px solid %2; border-radius: 2px; }")
            .arg(m_group.name(), m_border.name(), m_accent.name(), m_hover.name()));
    update();
}

void Ribbon::paintEvent(QPaintEvent*)
{
    if (!m_back.isValid())
        return;
    QPainter p(this);
    p.fillRect(rect(), m_back);
    p.fillRect(0, height() - 1, width(), 1, m_border);
    if (m_stack->isVisible()) {
        const QRect r = m_stack->geometry();
        QLinearGradient verlauf(0, 0, 0, 1);
        verlauf.setCoordinateMode(QGradient::ObjectBoundingMode);
        verlauf.setColorAt(0, m_group);
        verlauf.setColorAt(1, m_back);
        p.fillRect(r, verlauf);
        p.fillRect(r.x(), r.y(), r.width(), 1, m_border);
    }
}

}
