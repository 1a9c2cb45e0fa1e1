#include "shell/ui/RibbonGroup.h"
#include "shell/ui/Ribbon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("RibbonGroup"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 3, 4, 1);
    v->setSpacing(1);
    m_items = new QHBoxLayout;
    m_items->setSpacing(2);
    v->addLayout(m_items, 1);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    v->addWidget(m_caption);
}

QToolButton* RibbonGroup::addLarge(const QString& name, const QString& caption, const QString& icon, QMenu* menu)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(themeIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(56);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    if (menu) {
        b->setMenu(menu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    m_items->addWidget(b);
    m_column = nullptr;
    m_inColumn = 3;
    return b;
}

QVBoxLayout* RibbonGroup::nextColumnSlot()
{
    if (!m_column || m_inColumn >= 3) {
        m_column = new QVBoxLayout;
        m_column->setSpacing(1);
        m_items->addLayout(m_column);
        m_inColumn = 0;
    }
    ++m_inColumn;
    return m_column;
}

QToolButton* RibbonGroup::addSmall(const QString& name, const QString& caption, const QString& icon, QMenu* menu)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(themeIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (menu) {
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
    }
    nextColumnSlot()->addWidget(b);
    return b;
}

void RibbonGroup::addControl(const QString& caption, QWidget* control)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    if (!caption.isEmpty()) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(control);
        row->addWidget(l);
    }
    control->setParent(this);
    row->addWidget(control, 1);
    nextColumnSlot()->addLayout(row);
}

}
