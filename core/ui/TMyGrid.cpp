/*
 * Draws and handles a table whose headings and marks are ordinary cells: the real headers are
 * hidden, and the first rows and columns count as fixed. Formatting travels inside the cell text
 * as leading code characters, which the delegate strips and turns into font, colour, lines or a
 * text across the row. Marks are cell text too, kept in column 0, so painting, marking by key or
 * mouse and the queries all read the same cells. Mouse and keyboard handlers end in ToggleMarks(),
 * StretchColumns() or FitColumn(), and signals report marks and widths that change.
 */
#include "core/ui/TMyGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

namespace domv {

namespace {
// These values are stored in cell texts, so changing one changes the meaning of texts built
// elsewhere. isCode() takes them as one unbroken range, 129 to 136.
constexpr ushort kSilver = 129, kUnderline = 130, kLine2 = 131, kLine1 = 132, kBold = 133, kSpanLeft = 134,
                 kStandard = 135, kSpanCentre = 136;
const QString kMark = QStringLiteral(" ");

bool isCode(QChar c)
{
    return c.unicode() >= 129 && c.unicode() <= 136;
}

// Only codes at the very start count: 133, 130, "Summe" gives "Summe", while a code behind the
// first ordinary character stays in the text. A text of nothing but codes gives an empty one.
QString withoutCodes(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && isCode(t[i]))
        ++i;
    return t.mid(i);
}

// The grid's own cell drawing with its format codes.
class MyGridDelegate : public QStyledItemDelegate {
public:
    explicit MyGridDelegate(TMyGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int col = index.column();
        // Fixed cells are decided first and never reach the marker drawing. With the initial one
        // fixed column, column 0 is drawn as a heading cell; the black square shows only in marker
        // columns beyond the fixed ones.
        const bool fixed = row < m_grid->FixedRows() || col < m_grid->FixedCols();
        QString text = index.data().toString();
        QStyleOptionViewItem opt = option;
        if (m_grid->OwnDrawingOff || fixed) {
            drawStandard(p, opt, index, fixed);
            return;
        }
        // Collected as a set, so the order of the codes and repeats make no difference here.
        QSet<ushort> codes;
        qsizetype i = 0;
        while (i < text.size() && isCode(text[i]))
            codes.insert(text[i++].unicode());
        text = text.mid(i);
        if (codes.contains(kStandard)) {
            drawStandard(p, opt, index, false);
            return;
        }
        if (text.isEmpty() && codes.isEmpty() && rowHasSpan(row, col))
            return; // an empty cell leaves the spanning text of its row visible
        // With AllowSelections off a selected cell gets the plain base colour, so the selection
        // isn't visible as a highlight.
        const bool selected = opt.state & QStyle::State_Selected;
        QFont font = m_grid->font();
        if (codes.contains(kBold))
            font.setBold(true);
        if (codes.contains(kUnderline))
            font.setUnderline(true);
        const QPalette& pal = m_grid->palette();
        QColor bg;
        QColor fg = pal.color(QPalette::Text);
        if (selected && m_grid->AllowSelections) {
            bg = pal.color(QPalette::Highlight);
            fg = pal.color(QPalette::HighlightedText);
        } else if (selected) {
            bg = pal.color(QPalette::Base);
        } else {
            bg = row % 2 == 1 ? pal.color(QPalette::Base) : QColor(0xF0, 0xFB, 0xFF); // $FFFBF0 as BGR
        }
        // Comes after the choice by selection and row, so a silver cell stays silver even when
        // selected.
        if (codes.contains(kSilver))
            bg = QColor(0xC0, 0xC0, 0xC0);
        const QRect r = opt.rect;
        const bool span = codes.contains(kSpanLeft) || codes.contains(kSpanCentre);
        // Pairs with restore() at the end; without it the font, pen and the widened clip of a
        // spanning text would carry over to the next cells.
        p->save();
        p->setFont(font);
        if (col < m_grid->MarkerCols && !span) {
            p->fillRect(r, pal.color(QPalette::Button));
            // Any text left after the codes gives the square, though isMarked() accepts only
            // kMark. In a cell 20 wide and 24 high the side is 20 - 8 = 12; below 8 pixels it is 0
            // and nothing shows.
            if (!text.isEmpty()) {
                const int side = std::max(0, std::min(r.width(), r.height()) - 8);
                p->fillRect(QRect(r.left() + 4, r.top() + 4, side, side), Qt::black);
            }
        } else if (span) {
            // The text runs across the row from this cell on.
            p->fillRect(r, bg);
            const int thumb = m_grid->verticalScrollBar()->isVisible() ? m_grid->verticalScrollBar()->width() : 0;
            const QRect rowRect(3, r.top(), m_grid->viewport()->width() - thumb - 3, r.height());
            // The clip is widened from the cell to the whole row, else the text would end at the
            // cell's right edge. Later cells of the row have to stay unpainted for it to remain
            // visible, which the early return for empty cells sees to.
            p->setClipRect(QRect(0, r.top(), m_grid->viewport()->width(), r.height()));
            p->setPen(fg);
            p->drawText(rowRect, Qt::AlignVCenter | (codes.contains(kSpanCentre) ? Qt::AlignHCenter : Qt::AlignLeft),
                        text);
        } else {
            p->fillRect(r, bg);
            // Only texts with a decimal comma are tested: "-1.234,50" becomes "-1234.50", reads as
            // -1234.5 and turns red, while "-5" keeps its colour. Text that is no number fails the
            // conversion and keeps its colour as well.
            if (m_grid->NegativeRed && text.contains(QLatin1Char(','))) {
                QString n = text;
                n.remove(QLatin1Char('.'));
                n.replace(QLatin1Char(','), QLatin1Char('.'));
                bool ok = false;
                const double v = n.trimmed().toDouble(&ok);
                if (ok && v < 0)
                    fg = Qt::red;
            }
            p->setPen(fg);
            // Columns past the end of ColAlign are aligned left.
            const int align = col < int(m_grid->ColAlign.size()) ? m_grid->ColAlign[std::size_t(col)] : 0;
            if (align == 1)
                p->drawText(r.adjusted(0, 0, -3, 0), Qt::AlignVCenter | Qt::AlignRight, text);
            else if (align == 2)
                p->drawText(r, Qt::AlignCenter, text);
            else
                p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        }
        // Drawn last, over the background. If a cell has both codes, the two-pixel line wins.
        if (codes.contains(kLine2))
            p->fillRect(QRect(r.left(), r.top(), r.width(), 2), Qt::black);
        else if (codes.contains(kLine1))
            p->fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
        p->restore();
    }

private:
    // Looks only at cells to the left. With a span code in column 1, the empty cell in column 2 is
    // left unpainted, but column 0 is drawn as usual.
    bool rowHasSpan(int row, int col) const
    {
        for (int c = 0; c < col; ++c) {
            const QString t = m_grid->Cells(c, row);
            for (QChar ch : t) {
                if (!isCode(ch))
                    break;
                if (ch.unicode() == kSpanLeft || ch.unicode() == kSpanCentre)
                    return true;
            }
        }
        return false;
    }

    void drawStandard(QPainter* p, QStyleOptionViewItem& opt, const QModelIndex& index, bool fixed) const
    {
        if (fixed) {
            p->fillRect(opt.rect, m_grid->palette().color(QPalette::Button));
            p->setPen(m_grid->palette().color(QPalette::Mid));
            p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
            p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            p->setPen(m_grid->palette().color(QPalette::ButtonText));
            p->drawText(opt.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        withoutCodes(index.data().toString()));
            return;
        }
        QStyledItemDelegate::paint(p, opt, index);
    }
    TMyGrid* m_grid;
};
}

TMyGrid::TMyGrid(QWidget* parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    // Columns as narrow as a string grid allows (a fitted empty column is 10 wide).
    horizontalHeader()->setMinimumSectionSize(4);
    // setItemDelegate() does not take ownership; the grid passed as parent deletes the delegate.
    setItemDelegate(new MyGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Fires for every change of width, by the user or by StretchColumns() and FitColumn(), so one
    // stretch can emit it several times.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { emit OnColWidthsChanged(this); });
}

// Only the drawing and the mouse and key rules depend on this number. The cells stay where they
// are, so a repaint is enough.
void TMyGrid::setFixedRows(int n)
{
    m_fixedRows = n;
    viewport()->update();
}

void TMyGrid::setFixedCols(int n)
{
    m_fixedCols = n;
    viewport()->update();
}

// Column first, unlike item(). A cell that was never filled has no item and reads as empty.
QString TMyGrid::Cells(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TMyGrid::setCells(int col, int row, const QString& text)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    it->setText(text);
}

bool TMyGrid::isMarked(int row) const
{
    return Cells(0, row) == kMark;
}

// Emits for each call, so the callers first check that the row really changes.
void TMyGrid::setMark(int row, bool on)
{
    setCells(0, row, on ? kMark : QString());
    emit OnMarkerChanged(this, row);
}

void TMyGrid::AlleMarkieren()
{
    for (int r = 1; r < rowCount(); ++r)
        if (Cells(0, r).isEmpty())
            setMark(r, true);
}

void TMyGrid::KeineMarkieren()
{
    for (int r = 1; r < rowCount(); ++r)
        if (Cells(0, r) == kMark)
            setMark(r, false);
}

// Takes the rows in either order, cut to the rows below the fixed ones. If all are marked they are
// cleared, otherwise the missing marks are added: of rows 3 to 5 with 3 and 5 marked, only 4
// changes, and a second call clears all three. A row with other text in column 0 keeps it and
// counts as not marked.
void TMyGrid::ToggleMarks(int fromRow, int toRow)
{
    const int a = std::max(std::min(fromRow, toRow), m_fixedRows);
    const int b = std::min(std::max(fromRow, toRow), rowCount() - 1);
    if (a > b)
        return;
    bool allMarked = true;
    for (int r = a; r <= b; ++r)
        allMarked = allMarked && isMarked(r);
    for (int r = a; r <= b; ++r) {
        if (allMarked)
            setMark(r, false);
        else if (Cells(0, r).isEmpty())
            setMark(r, true);
    }
}

// Shares the free width among the stretchable columns in proportion to their widths. Three columns
// of 100, the first one fixed, in a grid 509 wide without a scroll bar: 509 - 9 - 300 = 200 is
// free, so the other two gain 100 each. If the columns are too wide, the free width is negative
// and they shrink.
void TMyGrid::StretchColumns()
{
    const int first = firstStretchableColumn();
    int free = width();
    const int rowsHeight = rowCount() * verticalHeader()->defaultSectionSize();
    if (height() < rowsHeight)
        free -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    free -= 2 * columnCount() + 3;
    int stretchWidth = 0;
    for (int c = 0; c < columnCount(); ++c) {
        free -= columnWidth(c);
        if (c >= first)
            stretchWidth += columnWidth(c);
    }
    if (stretchWidth <= 0)
        return;
    const int total = free;
    for (int c = first; c < columnCount(); ++c)
        setColumnWidth(c, columnWidth(c) + int(std::lround(double(total) * columnWidth(c) / stretchWidth)));
}

void TMyGrid::FitColumn(int col)
{
    const QFontMetrics fm(font());
    int widest = -1;
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        const QString t = Cells(col, r);
        // A text that runs across the row says nothing about the width of its own column.
        if (t.startsWith(QChar(kSpanLeft)) || t.startsWith(QChar(kSpanCentre)))
            continue;
        const QString shown = withoutCodes(t);
        if (!shown.isEmpty())
            widest = std::max(widest, fm.horizontalAdvance(shown));
    }
    setColumnWidth(col, widest < 0 ? 10 : widest + 4);
}

void TMyGrid::keyPressEvent(QKeyEvent* e)
{
    // The base class goes first, so the mark is set in the row that is current after the key.
    QTableWidget::keyPressEvent(e);
    if (e->key() == Qt::Key_Space && MarkerCols > 0 && currentRow() >= m_fixedRows)
        ToggleMarks(currentRow(), currentRow());
}

void TMyGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        emit OnBeforeLMouseClick(this, pos.x(), pos.y());
        const QModelIndex idx = indexAt(pos);
        if (MarkerCols > 0 && idx.isValid() && idx.row() >= m_fixedRows) {
            if (e->modifiers() & Qt::ShiftModifier) {
                // The base class sees the click only at the end, so currentRow() is still the row
                // selected before and serves as the other end of the range. With no current row it
                // is -1, which ToggleMarks() raises to the first row below the fixed ones.
                ToggleMarks(currentRow(), idx.row());
            } else if (idx.column() == MarkerCols - 1 || (e->modifiers() & Qt::ControlModifier)) {
                ToggleMarks(idx.row(), idx.row());
                setCurrentCell(idx.row(), currentColumn() >= 0 ? currentColumn() : idx.column());
            }
        }
    } else if (e->button() == Qt::RightButton) {
        emit OnBeforeRMouseClick(this, pos.x(), pos.y());
    }
    QTableWidget::mousePressEvent(e);
}

void TMyGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    // Only a double click on a heading row changes widths: the right button stretches all, the
    // left fits the column under the mouse. Both return without the base class; a fixed or marker
    // column falls through to it.
    if (AllowAutoResize && idx.isValid() && idx.row() < m_fixedRows) {
        if (e->button() == Qt::RightButton) {
            StretchColumns();
            return;
        }
        if (e->button() == Qt::LeftButton && idx.column() >= firstStretchableColumn()) {
            FitColumn(idx.column());
            return;
        }
    }
    QTableWidget::mouseDoubleClickEvent(e);
}

}
