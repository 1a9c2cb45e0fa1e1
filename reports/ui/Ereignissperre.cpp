/*
 * Saves both event flags and restores exactly those values, so a nested lock cannot switch events
 * on early.
 */
#include "reports/ui/Ereignissperre.h"
#include "reports/ui/TListenForm.h"

namespace domv {

Ereignissperre::Ereignissperre(TListenForm& f)
    : m_f(f)
    , m_events(f.EventsOn)
    , m_haupt(f.hauptEventsOn())
{
    m_f.EventsOn = false;
    m_f.setHauptEventsOn(false);
}

Ereignissperre::~Ereignissperre()
{
    m_f.EventsOn = m_events;
    m_f.setHauptEventsOn(m_haupt);
}

}
