#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace domv {

// The small questions of the master-data windows: a plain text prompt and the
// file dialogs for pictures and documents.
namespace Eingaben {

// A prompt with a title, a label and one entry; the entry in and out. False on "Abbrechen".
bool text(QWidget* parent, const QString& titel, const QString& label, QString& eingabe);

// The platform's file dialog: a title, a filter, the file it starts on; the
// chosen path, empty when the user cancels. Tests put their own chooser in.
using Dateiwahl = std::function<QString(QWidget* parent, const QString& titel, const QString& filter, const QString& vorgabe)>;
Dateiwahl& dateiWahl();

// The filters of the picture and document dialogs.
extern const QString kBildFilter;
extern const QString kDokumentFilter;

}
}
