/*
 * Lays out one ribbon group as a row of large buttons and columns of small items, with the caption
 * below. The order of the add calls decides the layout: small buttons and labelled controls share
 * the open column until it is full, and a large button closes it. The buttons look up the ribbon
 * above them when they paint, so they follow a change of scheme without being told.
 */
#include "shell/ui/RibbonGroup.h"
#include "shell/ui/Ribbon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
// A ribbon button the mouse is over shows the scheme's light background in a
// thin frame instead of the style's raised panel.
class RibbonKnopf : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        const Ribbon* ribbon = nullptr;
        for (QWidget* w = parentWidget(); w && !ribbon; w = w->parentWidget())
            ribbon = qobject_cast<const Ribbon*>(w);
        // Outside a ribbon, before a scheme is set, or when the button is disabled or not under
        // the mouse, the style draws it unchanged.
        if (ribbon && ribbon->hoverColour().isValid() && (opt.state & QStyle::State_MouseOver) && (opt.state & QStyle::State_Enabled)) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(ribbon->borderColour());
            p.setBrush(ribbon->hoverColour());
            // The half-pixel inset puts the 1 px pen on pixel centres, which keeps the line sharp
            // under antialiasing.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            p.restore();
            // With these states left in, the style would draw its own panel over the frame. Icon,
            // text and menu arrow still come from the style.
            opt.state &= ~(QStyle::State_MouseOver | QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_On);
            opt.rect = rect().adjusted(1, 1, -1, -1);
        }
        p.drawComplexControl(QStyle::CC_ToolButton, opt);
    }
};
}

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
    QFont klein; // only the size: the family follows the window's font
    klein.setPointSize(8);
    m_caption->setFont(klein);
    v->addWidget(m_caption);
}

QToolButton* RibbonGroup::addLarge(const QString& name, const QString& caption, const QString& icon, QMenu* menu)
{
    auto* b = new RibbonKnopf(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(themeIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(56);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The button does not take ownership of the menu. Its main part still clicks; only the arrow
    // part opens the menu.
    if (menu) {
        b->setMenu(menu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    m_items->addWidget(b);
    // Closes the open column, so a small item added next starts a new one to the right of this
    // button.
    m_column = nullptr;
    m_inColumn = 3;
    return b;
}

QVBoxLayout* RibbonGroup::nextColumnSlot()
{
    // Five small items in a row give one column of three and one of two.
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
    auto* b = new RibbonKnopf(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(themeIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (menu) {
        b->setMenu(menu);
        // Unlike a large button, a click anywhere opens the menu and does not trigger the button's
        // own action.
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
    // The group becomes the parent, whichever widget held the control before. The whole row,
    // caption included, takes one of the three places in a column.
    control->setParent(this);
    row->addWidget(control, 1);
    nextColumnSlot()->addLayout(row);
}

}
