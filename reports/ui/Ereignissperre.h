#pragma once

namespace domv {

class TListenForm;

// Clears the window's EventsOn (and, embedded, the main window's
// ListenEventsOn) while the window fills its own controls, and sets them back
// when it leaves the scope — also when filling throws, so that the window
// never stays deaf.
class Ereignissperre {
public:
    explicit Ereignissperre(TListenForm& f);
    ~Ereignissperre();
    Ereignissperre(const Ereignissperre&) = delete;
    Ereignissperre& operator=(const Ereignissperre&) = delete;

private:
    TListenForm& m_f;
    bool m_events;
    bool m_haupt;
};

}
