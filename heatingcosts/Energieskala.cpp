/*
 * Paints the consumption scale and its two markers into a QImage, using the rounded value directly
 * as the x coordinate. skalaBild draws the bands and labels; DrawEnergyScale then wipes only the
 * strips above and below them and redraws the markers, so it can run repeatedly on the same image.
 * Marker geometry is worked out apart from the painting, and a value off the scale yields an
 * invisible Marker that zeichne skips.
 */
#include "heatingcosts/Energieskala.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace domv::Energieskala {

namespace {

struct Band {
    // Pixel columns from von up to, but not including, bis, so neighbours share a boundary number
    // without overlapping.
    int von, bis;
    QColor farbe;
    const char* label; // nullptr: none
    int labelX;
};

const Band kBaender[] = {
    {0, 50, QColor(83, 179, 1), nullptr, 0},        {50, 75, QColor(1, 210, 108), "50", 43},
    {75, 100, QColor(4, 234, 118), "75", 69},       {100, 150, QColor(155, 255, 156), "100", 90},
    {150, 200, QColor(255, 255, 155), "150", 140},  {200, 250, QColor(248, 227, 136), "200", 190},
    {250, 300, QColor(255, 192, 130), "250", 240},  {300, 350, QColor(254, 150, 79), "300", 290},
    {350, 400, QColor(254, 88, 88), "350", 340},    {400, 450, QColor(254, 55, 55), "400", 390},
    {450, 500, QColor(242, 0, 0), "450", 440},
};

bool markiert(double x)
{
    // NaN fails both comparisons and gets no marker. The unrounded value is tested, so 1.2 is
    // marked as 1 and 499.6 as 500.
    return x > 1 && x < 500;
}

int gerundet(double x)
{
    // The default rounding mode sends a half to the even neighbour.
    return int(std::nearbyint(x));
}

// Text drawn with its top-left corner at p.
void text(QPainter& p, const QPoint& pos, const QString& t)
{
    // drawText takes the baseline, so the ascent shifts it down from the wanted top edge.
    const QFontMetrics fm(p.font());
    p.drawText(pos.x(), pos.y() + fm.ascent(), t);
}

void zeichne(QPainter& p, const Marker& m)
{
    if (!m.sichtbar)
        return;
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(m.dreieck);
    p.setBrush(Qt::NoBrush);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    text(p, m.textPos, m.text);
}

}

QImage skalaBild()
{
    QImage bild(500, 100, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    for (const Band& b : kBaender)
        p.fillRect(QRect(QPoint(b.von, 25), QPoint(b.bis - 1, 69)), b.farbe);
    p.setPen(Qt::black);
    for (const Band& b : kBaender)
        if (b.label)
            text(p, QPoint(b.labelX, 43), QString::fromLatin1(b.label));
    return bild;
}

Marker wertMarker(double wert)
{
    Marker m;
    if (!markiert(wert))
        return m;
    m.sichtbar = true;
    m.n = gerundet(wert);
    m.dreieck << QPoint(m.n - 10, 10) << QPoint(m.n + 10, 10) << QPoint(m.n, 20);
    // From 250 on the text moves to the left of the triangle, away from the right edge: 249 puts
    // it at x = 269, 250 at x = 130.
    m.textPos = QPoint(m.n >= 250 ? m.n - 120 : m.n + 20, 5);
    m.text = QString::number(m.n) + QStringLiteral(" kWh/(m²a)");
    return m;
}

Marker referenzMarker(double referenz)
{
    Marker m;
    if (!markiert(referenz))
        return m;
    m.sichtbar = true;
    m.n = gerundet(referenz);
    m.dreieck << QPoint(m.n, 75) << QPoint(m.n - 10, 85) << QPoint(m.n + 10, 85);
    m.textPos = QPoint(m.n >= 250 ? m.n - 120 : m.n + 20, 78);
    m.text = QStringLiteral("Referenzkennwert ") + QString::number(m.n) + QStringLiteral(" kWh/(m²a)");
    return m;
}

void DrawEnergyScale(QImage& bild, double wert, double referenz)
{
    QPainter p(&bild);
    p.fillRect(QRect(0, 0, 500, 25), Qt::white);
    p.fillRect(QRect(0, 75, 500, 25), Qt::white);
    zeichne(p, wertMarker(wert));
    zeichne(p, referenzMarker(referenz));
}

}
