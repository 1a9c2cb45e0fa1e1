#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

// Rebuilds the indexes of a staff member's mail store from its message files:
// a row whose file is gone is dropped, a file without row gets one made from its
// headers and CRM header lines. Rows whose file exists are kept as they are.
namespace MailReorganisation {

struct Ergebnis {
    int angefuegt = 0;
    int entfernt = 0;
    // Index files that could not be written (their folder keeps its old index).
    QStringList fehler;
};

// One folder (ending in "/"): loads its index, reconciles it with the "*.msg"
// files of the folder (not its subfolders) and saves it.
Ergebnis ordnerReorganisieren(const QString& ordner, int mitarbeiterId);

// Every folder of the folder tree below the mail root in tree order. The
// callback gets the position (1 …), the number of folders and the text to show.
using Fortschritt = std::function<void(int position, int maximum, const QString& text)>;
Ergebnis ReorganisiereOrdner(const QString& wurzel, int mitarbeiterId, const Fortschritt& fortschritt = {});

}
}
