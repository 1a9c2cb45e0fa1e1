#pragma once

namespace domv {

// The program speaks German wherever Qt names or formats a date: the German
// locale of Germany becomes the default of every widget, calendar and
// formatter, whatever the system's is. Called once at start, after the
// application object and before the first window.
void deutschesGebietsschemaSetzen();

}
