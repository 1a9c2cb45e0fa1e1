/*
 * Joins a tab bar and a stack of group pages into one ribbon, where a tab's index is its position
 * in the bar, in the stack and in the lists of names and key tips. A change of header, by mouse or
 * by code, runs through the bar's signal: listeners hear of it while the old page still shows,
 * then the page follows. Tabs have to exist before groups are added to them, and a row is closed
 * after its last group. Colours arrive with a scheme and are handed down to the bar and the
 * captions; until then the ribbon paints nothing of its own and the headers keep Qt's look.
 */
#include "shell/ui/Ribbon.h"
#include "core/AppStyles.h"
#include "shell/ui/Rundrahmen.h"
#include "shell/ui/Textfarbe.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionToolButton>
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

// The tab headers in the scheme's colours. A style sheet on the bar would look the same, but
// it makes Qt build its style-sheet style for the whole start: the headers paint themselves.
class RibbonTabBar : public QTabBar {
public:
    explicit RibbonTabBar(QWidget* parent)
        : QTabBar(parent)
    {
    }

    // The first call switches the bar from Qt's sizes and painting to its own; later calls only
    // exchange colours. The hover attribute and the event filters are therefore set up once.
    void setFarben(const QColor& reiter, const QColor& linie, const QColor& schrift, const QColor& ueber)
    {
        const bool erstes = !m_reiter.isValid();
        m_reiter = reiter;
        m_linie = linie;
        m_schrift = schrift;
        m_ueber = ueber;
        if (erstes) {
            // The headers take their padding, the mouse over them and the scroll buttons their frame with the first scheme.
            setAttribute(Qt::WA_Hover);
            for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
                b->installEventFilter(this);
        }
        // Laid out anew, as a new sheet would: the current header comes back into view.
        QEvent neu(QEvent::FontChange);
        QTabBar::changeEvent(&neu);
        // The bar and its scroll buttons keep the application's colours of the time, not the window's.
        setPalette(festeAnwendungsfarben(this));
        update();
    }

protected:
    // A header: its text in the tab's font with 14 px beside and 4 px above and below, a 1 px
    // frame (none under the current tab) and 1 px to the next header.
    QSize tabSizeHint(int index) const override
    {
        if (!m_reiter.isValid())
            return QTabBar::tabSizeHint(index);
        // The current header is measured in bold, as it is drawn, or its text would be cut. With
        // text 50 px wide and a font 16 px high the hint is 50 + 28 + 2 + 1 = 81 px wide and 16 +
        // 8 + 2 = 26 px high, or 25 px for the current header.
        const bool aktuell = index == currentIndex();
        const QFontMetrics fm(schrift(aktuell));
        return QSize(fm.size(Qt::TextShowMnemonic, tabText(index)).width() + 2 * 14 + 2 + 1,
                     fontMetrics().height() + 2 * 4 + (aktuell ? 1 : 2));
    }
    // Equal to the normal hint, so the layout is given no smaller width to squeeze a header into.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent* event) override
    {
        if (!m_reiter.isValid()) {
            QTabBar::paintEvent(event);
            return;
        }
        QPainter p(this);
        const int aktuell = currentIndex();
        for (int i = 0; i < count(); ++i)
            if (i != aktuell)
                reiterMalen(p, i);
        // The current header comes last, so that no neighbour can paint over its frame.
        if (aktuell >= 0)
            reiterMalen(p, aktuell);
        // A header cut off at the left edge of a scrolled bar.
        int links = -1;
        // The last match wins, which is the header nearest the visible edge: with left edges at
        // -120, -40 and 30 the result is index 1.
        for (int i = 0; i < count(); ++i)
            if (tabRect(i).left() < 0)
                links = i;
        // The button is found by the object name QTabBar gives it. The torn edge is drawn only
        // while that button shows, that is, while the bar can be scrolled.
        auto* knopf = findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"), Qt::FindDirectChildrenOnly);
        if (links >= 0 && knopf && knopf->isVisible()) {
            QStyleOptionTab riss;
            initStyleOption(&riss, links);
            riss.rect = rect();
            riss.rect = style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &riss, this);
            style()->drawPrimitive(QStyle::PE_IndicatorTabTearLeft, &riss, &p, this);
        }
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The scroll buttons under the mouse: the hover colour in a thin rounded frame.
        auto* b = qobject_cast<QToolButton*>(o);
        // Only the paint event of an enabled button under the mouse is replaced; everything else
        // goes on to the base class, and the button then draws itself.
        if (!b || e->type() != QEvent::Paint || !b->underMouse() || !b->isEnabled())
            return QTabBar::eventFilter(o, e);
        QPainter p(b);
        rundrahmenMalen(p, b->rect(), 2, m_ueber, m_linie);
        QStyleOptionToolButton opt;
        opt.initFrom(b);
        opt.rect = b->rect().adjusted(1, 1, -1, -1);
        // Without the mouse-over state the style draws the bare arrow and adds no highlight of its
        // own to the frame just painted.
        opt.state &= ~QStyle::State_MouseOver;
        b->style()->drawPrimitive(b->arrowType() == Qt::LeftArrow ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight,
                                  &opt, &p, b);
        // Consumes the event, otherwise the button would paint itself over this picture.
        return true;
    }

private:
    QFont schrift(bool aktuell) const
    {
        QFont f = font();
        if (aktuell)
            f.setBold(true);
        return f;
    }

    void reiterMalen(QPainter& p, int index)
    {
        QStyleOptionTab opt;
        initStyleOption(&opt, index);
        // Headers scrolled completely out of the bar need no painting.
        if (opt.rect.right() < 0 || opt.rect.left() > width())
            return;
        const bool aktuell = opt.state & QStyle::State_Selected;
        // Leaves out the last pixel column, which is the gap to the next header.
        const QRect rahmen = opt.rect.adjusted(0, 0, -1, 0);
        if (aktuell) {
            p.fillRect(rahmen, m_reiter);
            p.fillRect(rahmen.left(), rahmen.top(), rahmen.width(), 1, m_linie);
            p.fillRect(rahmen.left(), rahmen.top(), 1, rahmen.height(), m_linie);
            p.fillRect(rahmen.right(), rahmen.top(), 1, rahmen.height(), m_linie);
        } else if (opt.state & QStyle::State_MouseOver) {
            p.fillRect(rahmen, m_ueber);
        }
        // Takes off what tabSizeHint added: of 81 px, 1 goes to the gap and 15 to each side, which
        // leaves the 50 px of the text. The two methods have to change together. The current
        // header has no bottom frame line and so gives up one pixel less below.
        const QRect text = rahmen.adjusted(1 + 14, 1 + 4, -1 - 14, aktuell ? -4 : -1 - 4);
        p.setFont(schrift(aktuell));
        p.setPen(m_schrift);
        p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, opt.text);
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect fokus;
            // Takes over only the part common to all style options, such as state and palette; the
            // rectangle is then narrowed to the text.
            fokus.QStyleOption::operator=(opt);
            fokus.rect = text;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, &p, this);
        }
    }

    // Invalid until the first setFarben, which is how sizing and painting tell that no scheme is
    // set.
    QColor m_reiter;
    QColor m_linie;
    QColor m_schrift;
    QColor m_ueber;
};
}

Ribbon::Ribbon(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("dxRibbonMain"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Declared as a plain QTabBar in the class, but setColourScheme casts it back to RibbonTabBar,
    // so no other kind of bar may be put here.
    m_tabs = new RibbonTabBar(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabBar"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("RibbonGroups"));
    // A fixed height keeps the ribbon from changing size when tabs with different groups are
    // shown.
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
    // QTabBar selects the first tab it receives and reports it. With its signals blocked, building
    // the ribbon raises no tabChanging, and m_current has to be set by hand below.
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

// The tab has to be an index returned by addTab: its page is used unchecked, and the cast relies
// on the row layout made there. Call this before finishTab, as later groups would land behind the
// stretch.
RibbonGroup* Ribbon::addGroup(int tab, const QString& caption)
{
    QWidget* page = m_stack->widget(tab);
    auto* g = new RibbonGroup(caption, page);
    auto* h = static_cast<QHBoxLayout*>(page->layout());
    // A separator precedes every group but the first, so three groups give five entries in the
    // row.
    if (h->count() > 0) {
        auto* sep = new QFrame(page);
        sep->setObjectName(QStringLiteral("RibbonSeparator"));
        sep->setFrameShape(QFrame::VLine);
        sep->setFrameShadow(QFrame::Sunken);
        h->addWidget(sep);
    }
    h->addWidget(g);
    // setColourScheme reaches only captions that exist at that time; a group added later gets its
    // colour here.
    if (m_accent.isValid())
        faerbeBeschriftung(g->captionLabel(), m_accent);
    return g;
}

void Ribbon::finishTab(int tab)
{
    static_cast<QHBoxLayout*>(m_stack->widget(tab)->layout())->addStretch(1);
}

int Ribbon::count() const { return m_tabs->count(); }
// An index out of range gives an empty string here and in keyTip; indexOfTab gives -1 for an
// unknown name.
QString Ribbon::tabName(int index) const { return m_names.value(index); }
int Ribbon::indexOfTab(const QString& name) const { return int(m_names.indexOf(name)); }
QString Ribbon::keyTip(int index) const { return m_keyTips.value(index); }

// Only the bar is told; page and signals follow through onTabBarChanged. Choosing the tab that is
// already current changes nothing and raises no signal.
void Ribbon::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

void Ribbon::onTabBarChanged(int index)
{
    const int alt = m_current;
    // Has to stay ahead of the next two lines: during this signal currentIndex() still gives the
    // old tab and the old groups are still shown. Going from tab 0 to 2 raises tabChanging(2, 0),
    // then currentChanged(2).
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
    // All shades derive from the background by scaling its brightness. A grey of 200 gives 208 for
    // the groups, 160 for the lines, 224 under the mouse and, where the heading colour is pure
    // black, 125 for the text.
    m_group = m_back.lighter(104);
    m_border = m_back.darker(125);
    m_accent = s.headingFont == QColor(0, 0, 0) ? m_back.darker(160) : s.headingFont;
    m_hover = m_back.lighter(112);
    // A line above the groups; the groups start below it.
    m_stack->setContentsMargins(0, 1, 0, 0);
    // The search covers the pages of all tabs, including those not shown.
    for (QLabel* caption : m_stack->findChildren<QLabel*>(QStringLiteral("RibbonGroupCaption")))
        faerbeBeschriftung(caption, m_accent);
    static_cast<RibbonTabBar*>(m_tabs)->setFarben(m_group, m_border, m_accent, m_hover);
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
        // The stack is a direct child, so its geometry is already in the ribbon's coordinates. The
        // gradient goes over the plain background, and the line comes last, on the pixel row that
        // the stack's top margin keeps free.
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
