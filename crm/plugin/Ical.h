#pragma once

#include <QDateTime>
#include <QString>

#include <libical/ical.h>

namespace domv {

// What the calendar's repeat rules and its synchronisation take from libical
// alike.
namespace Ical {

// libical reports bad input through icalerrno; it must never abort the program.
void vorbereiten();
// The date and time of dt as they stand, without a zone (floating in RFC 5545
// terms); the caller sets one where it wants it.
icaltimetype felder(const QDateTime& dt);
// A text libical handed over; its buffer is freed.
QString text(char* t);

}

}
