/*
 * Installs itself on one widget and, when that widget is painted, first fills its area and draws
 * the edge line. Nothing is drawn until setFarben has supplied a valid background.
 */
#include "shell/ui/Flaechenmaler.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace domv {

Flaechenmaler::Flaechenmaler(QWidget* flaeche, Linie linie)
    : QObject(flaeche)
    , m_flaeche(flaeche)
    , m_ort(linie)
{
    flaeche->installEventFilter(this);
}

void Flaechenmaler::setFarben(const QColor& hintergrund, const QColor& linie)
{
    m_hintergrund = hintergrund;
    m_linie = linie;
    m_flaeche->update();
}

bool Flaechenmaler::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_flaeche && e->type() == QEvent::Paint && m_hintergrund.isValid()) {
        QPainter p(m_flaeche);
        p.fillRect(m_flaeche->rect(), m_hintergrund);
        const int y = m_ort == Linie::Oben ? 0 : m_flaeche->height() - 1;
        p.fillRect(0, y, m_flaeche->width(), 1, m_linie);
    }
    // False passes the event on, so the widget paints over the fill.
    return false;
}

}
