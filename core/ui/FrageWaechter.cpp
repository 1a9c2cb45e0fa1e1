#include "core/ui/FrageWaechter.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace domv {

FrageWaechter::FrageWaechter(QWidget* fenster, QDialog* frage, std::function<void(QDialog&)> schliessen)
    : m_fenster(fenster ? fenster->window() : nullptr)
    , m_frage(frage)
    , m_schliessen(std::move(schliessen))
{
    if (m_fenster)
        m_fenster->installEventFilter(this);
}

FrageWaechter::~FrageWaechter()
{
    if (m_fenster)
        m_fenster->removeEventFilter(this);
}

bool FrageWaechter::eventFilter(QObject* o, QEvent* e)
{
    // Hidden by the program (closed), not minimised by the user.
    if (o == m_fenster && e->type() == QEvent::Hide && !e->spontaneous() && m_frage && m_frage->isVisible())
        QMetaObject::invokeMethod(m_frage, [f = m_frage, schliessen = m_schliessen] {
            if (!f || !f->isVisible())
                return;
            if (schliessen)
                schliessen(*f);
            else
                f->reject();
        }, Qt::QueuedConnection);
    return false;
}

}
