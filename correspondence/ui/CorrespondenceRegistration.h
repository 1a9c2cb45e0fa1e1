#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: the merge loops of the
// letters show their progress in the window "Bitte warten..." (with
// "&Abbruch") from six recipients on.
void registerCorrespondence(QWidget* mainWindow);

}
