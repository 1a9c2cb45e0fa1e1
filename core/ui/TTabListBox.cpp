#include "core/ui/TTabListBox.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace domv {

namespace {
// Draws an item's tab-separated parts at the list's tab stops.
class TabDelegate : public QStyledItemDelegate {
public:
    explicit TabDelegate(TTabListBox* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        const QStringList parts = text.split(QLatin1Char('\t'));
        const QList<int> stops = m_list->tabStopPixels();
        const QFontMetrics fm(opt.font);
        p->save();
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        int x = r.left() + 2;
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                // Next stop right of the text so far; without one, the default 8 characters.
                int next = -1;
                for (int s : stops)
                    if (r.left() + s > x) {
                        next = r.left() + s;
                        break;
                    }
                x = next >= 0 ? next : x + 8 * fm.averageCharWidth();
            }
            p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft, parts[i]);
            x += fm.horizontalAdvance(parts[i]);
        }
        p->restore();
    }

private:
    TTabListBox* m_list;
};
}

TTabListBox::TTabListBox(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new TabDelegate(this));
}

void TTabListBox::setTabPercentages(const QString& text)
{
    m_percent = parseTabPercentages(text);
    ApplyTabStops();
}

QList<int> TTabListBox::tabStopPixels() const
{
    // Dialog units as the percentages give them, back to pixels of this font.
    const int baseX = std::max(1, fontMetrics().averageCharWidth());
    QList<int> px;
    for (int du : tabStopsDialogUnits(m_percent, width(), baseX))
        px << du * baseX / 4;
    return px;
}

void TTabListBox::ApplyTabStops()
{
    viewport()->update();
}

void TTabListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    ApplyTabStops();
}

}
