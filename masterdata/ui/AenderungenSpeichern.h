#pragma once
#include <functional>

class QWidget;

namespace domv {

class Dataset;

// Closing an editor whose record is in edit: with changed input the question
// "Änderungen speichern?". Yes saves under the window's error boundary and makes
// the close an accepted one (r); when the save fails it returns false and the
// window stays open with the input. Otherwise the edit is cancelled.
bool aenderungenSpeichern(QWidget* fenster, Dataset& ds, const std::function<bool()>& geaendert,
                          const std::function<bool()>& speichern, int& r);

}
