#include "settlements/ui/Einzugslineal.h"

#include <QPainter>
#include <QPolygon>
#include <QTextBlockFormat>

#include <cmath>

namespace domv {

Einzugslineal::Einzugslineal(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Ruler"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Einzugslineal::sizeHint() const
{
    return {200, fontMetrics().height() + 12};
}

int Einzugslineal::pixel(double punkte)
{
    return int(std::lround(punkte * 4.0 / 3.0));
}

void Einzugslineal::setzen(const QTextBlockFormat& absatz)
{
    const int links = pixel(absatz.leftMargin());
    const int erste = pixel(absatz.leftMargin() + absatz.textIndent());
    const int rechts = pixel(absatz.rightMargin());
    if (links == m_links && erste == m_erste && rechts == m_rechts)
        return;
    m_links = links;
    m_erste = erste;
    m_rechts = rechts;
    update();
}

void Einzugslineal::setRand(int rand)
{
    m_rand = rand;
    update();
}

void Einzugslineal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().window());
    const int x0 = m_rand, x1 = r.width() - m_rand;
    const QRect band(x0, 3, std::max(0, x1 - x0), r.height() - 6);
    p.fillRect(band, palette().base());
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(band.adjusted(0, 0, -1, -1));
    // a tick each quarter centimetre, a number each centimetre
    p.setPen(palette().color(QPalette::WindowText));
    const double proZentimeter = 96.0 / 2.54;
    for (int i = 1; x0 + i * proZentimeter / 4 < x1; ++i) {
        const int x = x0 + int(std::lround(i * proZentimeter / 4));
        if (i % 4 == 0)
            p.drawText(QRect(x - 10, band.top(), 20, band.height()), Qt::AlignCenter, QString::number(i / 4));
        else
            p.drawLine(x, band.center().y() - (i % 2 ? 1 : 2), x, band.center().y() + (i % 2 ? 1 : 2));
    }
    const QColor marke = palette().color(QPalette::Highlight);
    p.setPen(marke.darker());
    p.setBrush(marke);
    const int oben = band.top(), unten = band.bottom();
    auto dreieck = [&](int x, bool vonOben) {
        const int y = vonOben ? oben : unten;
        const int d = vonOben ? 5 : -5;
        p.drawPolygon(QPolygon({QPoint(x - 4, y), QPoint(x + 4, y), QPoint(x, y + d)}));
    };
    dreieck(x0 + m_erste, true);
    dreieck(x0 + m_links, false);
    dreieck(x1 - m_rechts, false);
}

}
