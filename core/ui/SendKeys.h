#pragma once
#include <QString>

namespace domv {

// Sends a key string (see parseSendKeys) as key presses to the widget that has
// the focus. False for an empty string or a missing closing brace. With wait,
// the events each key causes are processed before the next one.
bool SendKeys(const QString& keys, bool wait);

}
