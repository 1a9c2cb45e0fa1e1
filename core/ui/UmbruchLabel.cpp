#include "core/ui/UmbruchLabel.h"

#include <QEvent>

namespace domv {

UmbruchLabel::UmbruchLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

int UmbruchLabel::heightForWidth(int breite) const
{
    if (Stand jetzt{text(), textFormat(), margin(), indent()}; !(jetzt == m_gemessen)) {
        m_gemessen = std::move(jetzt);
        m_hoehen.fill({});
    }
    for (const Hoehe& h : m_hoehen)
        if (h.breite == breite)
            return h.hoehe;
    const int hoehe = QLabel::heightForWidth(breite);
    m_hoehen[m_naechste] = {breite, hoehe};
    m_naechste = (m_naechste + 1) % m_hoehen.size();
    return hoehe;
}

bool UmbruchLabel::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        m_hoehen.fill({});
        break;
    default:
        break;
    }
    return QLabel::event(e);
}

}
