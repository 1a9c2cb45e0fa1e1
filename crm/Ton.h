#pragma once
#include <QString>

#include <functional>

class QObject;

namespace domv {

// Plays a sound file once. Qt Multimedia and its audio libraries live in a
// module library of their own (libdomv_ton, built from crm/plugin where the
// system has Qt Multimedia), loaded at the first sound rather than at every
// start. `fehlgeschlagen` is called when the file cannot be played; false when
// there is no module (the caller beeps instead).
bool tonSpielen(QObject* besitzer, const QString& datei, const std::function<void()>& fehlgeschlagen);

}

// The module's one entry point.
extern "C" bool domvTonSpielen(QObject* besitzer, const QString& datei, const std::function<void()>& fehlgeschlagen);
