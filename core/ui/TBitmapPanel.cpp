/*
 * Paints a framed panel from the outside in: single border, outer bevel, border width, inner
 * bevel, then bitmap and caption. The public fields are read at each paint, but only setBitmap and
 * invertBevels ask for a repaint, so code that changes a field at run time calls update() itself.
 * Mouse input can swap the bevels or drag the panel.
 */
#include "core/ui/TBitmapPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace domv {

TBitmapPanel::TBitmapPanel(QWidget* parent)
    : QWidget(parent)
{
}

void TBitmapPanel::setBitmap(const QPixmap& p)
{
    m_bitmap = p.copy();
    update();
}

QRect TBitmapPanel::innerRect() const
{
    // Example: a panel 100 wide with an outer bevel of 2, no inner bevel and BorderWidth 3 has
    // offset 5 and an inner width of 90.
    int offset = BorderWidth;
    if (BevelOuter != TBevelCut::bvNone)
        offset += BevelWidth;
    if (BevelInner != TBevelCut::bvNone)
        offset += BevelWidth;
    int w = width() - 2 * offset;
    int h = height() - 2 * offset;
    if (BorderSingle) {
        w -= 2;
        h -= 2;
    }
    // A frame larger than the panel gives size 0; that rectangle is not valid, and paintEvent then
    // skips the bitmap.
    return QRect(offset, offset, std::max(w, 0), std::max(h, 0));
}

void TBitmapPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    QRect frame = rect();
    if (BorderSingle) {
        p.setPen(Qt::black);
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        frame.adjust(1, 1, -1, -1);
    }
    // Each call shrinks frame to what is left inside it, so the steps below must keep their order.
    auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone)
            return;
        qDrawShadeRect(&p, frame, palette(), cut == TBevelCut::bvLowered, BevelWidth, 0);
        frame.adjust(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    };
    bevel(BevelOuter);
    frame.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    bevel(BevelInner);

    const QRect inner = innerRect();
    if (!m_bitmap.isNull() && inner.isValid()) {
        if (Style == TBitmapPanelStyle::stStretch) {
            p.drawPixmap(inner, m_bitmap);
        } else {
            p.save();
            p.setClipRect(inner);
            if (Style == TBitmapPanelStyle::stNormal)
                p.drawPixmap(inner.topLeft(), m_bitmap);
            else
                p.drawTiledPixmap(inner, m_bitmap);
            p.restore();
        }
    }
    if (!Caption.isEmpty()) {
        const QFontMetrics fm(font());
        const int y = (height() - fm.height()) / 2 - 1;
        const int flags = (Alignment & Qt::AlignRight) ? Qt::AlignRight : (Alignment & Qt::AlignLeft) ? Qt::AlignLeft
                                                                                                     : Qt::AlignHCenter;
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(inner.left(), y, inner.width(), fm.height()), flags | Qt::TextSingleLine, Caption);
    }
}

void TBitmapPanel::invertBevels()
{
    auto inv = [](TBevelCut c) {
        return c == TBevelCut::bvRaised ? TBevelCut::bvLowered : c == TBevelCut::bvLowered ? TBevelCut::bvRaised : c;
    };
    BevelInner = inv(BevelInner);
    BevelOuter = inv(BevelOuter);
    update();
}

void TBitmapPanel::mousePressEvent(QMouseEvent* e)
{
    m_pressPoint = e->position().toPoint();
    if (ButtonStyle && e->button() == Qt::LeftButton) {
        m_down = true;
        invertBevels();
    }
    QWidget::mousePressEvent(e);
}

void TBitmapPanel::mouseReleaseEvent(QMouseEvent* e)
{
    // m_down decides here, not ButtonStyle, so the bevels swap back even when ButtonStyle was
    // switched off during the press.
    if (m_down) {
        m_down = false;
        invertBevels();
    }
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(e);
}

void TBitmapPanel::mouseMoveEvent(QMouseEvent* e)
{
    // The mouse position is relative to the panel: pressed at x 10 and now at 14, the panel moves
    // by 4 and the grabbed point is under the mouse again.
    if (Move && (e->buttons() & Qt::LeftButton))
        QWidget::move(pos() + e->position().toPoint() - m_pressPoint);
    QWidget::mouseMoveEvent(e);
}

}
