#pragma once
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

namespace domv {

// A filled panel with a 1 px frame and rounded corners of radius r, drawn as Qt draws a style
// sheet's rounded border (edges as strips, corners as half arcs each), so a control painted
// with it looks as it did under such a sheet.
inline void rundrahmenMalen(QPainter& p, const QRect& rect, int r, const QColor& flaeche, const QColor& rand)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const qreal d = 2 * r - 1;     // the arcs' box
    const qreal rechts = x + w - d - 0.5;
    const qreal unten = y + h - d - 0.5;
    QPainterPath innen;
    innen.moveTo(x + r, y + 0.5);
    innen.lineTo(x + w - r, y + 0.5);
    innen.arcTo(rechts, y + 0.5, d, d, 90, -90);
    innen.lineTo(x + w - 0.5, y + h - r);
    innen.arcTo(rechts, unten, d, d, 0, -90);
    innen.lineTo(x + r, y + h - 0.5);
    innen.arcTo(x + 0.5, unten, d, d, 270, -90);
    innen.lineTo(x + 0.5, y + r);
    innen.arcTo(x + 0.5, y + 0.5, d, d, 180, -90);
    innen.closeSubpath();
    p.fillPath(innen, flaeche);
    const QPen stift(rand, 1, Qt::SolidLine, Qt::SquareCap);
    const auto kante = [&](const QRectF& streifen, QPointF bogen1, int start1, int weite1, QPointF bogen2, int start2, int weite2) {
        p.setPen(Qt::NoPen);
        p.setBrush(rand);
        p.drawRect(streifen);
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(bogen1, QSizeF(d, d)), start1 * 16, weite1 * 16);
        p.drawArc(QRectF(bogen2, QSizeF(d, d)), start2 * 16, weite2 * 16);
    };
    // Bottom, right, left, top: the order in which a sheet's border is drawn.
    kante(QRectF(x + r, y + h - 1, w - 2 * r, 1), {x + 0.5, unten}, -90, -45, {rechts, unten}, -90, 45);
    kante(QRectF(x + w - 1, y + r, 1, h - 2 * r), {rechts, y + 0.5}, 45, -45, {rechts, unten}, 315, 45);
    kante(QRectF(x, y + r, 1, h - 2 * r), {x + 0.5, y + 0.5}, 135, 45, {x + 0.5, unten}, 180, 45);
    kante(QRectF(x + r, y, w - 2 * r, 1), {x + 0.5, y + 0.5}, 135, -45, {rechts, y + 0.5}, 45, 45);
    p.restore();
}

}
