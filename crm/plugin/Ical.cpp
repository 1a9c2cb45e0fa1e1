#include "crm/plugin/Ical.h"

namespace domv::Ical {

void vorbereiten()
{
    static const bool einmal = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    Q_UNUSED(einmal);
}

icaltimetype felder(const QDateTime& dt)
{
    icaltimetype t = icaltime_null_time();
    t.year = dt.date().year();
    t.month = dt.date().month();
    t.day = dt.date().day();
    t.hour = dt.time().hour();
    t.minute = dt.time().minute();
    t.second = dt.time().second();
    return t;
}

QString text(char* t)
{
    const QString r = QString::fromUtf8(t);
    icalmemory_free_buffer(t);
    return r;
}

}
