#pragma once
#include <QKeySequence>
#include <QString>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace domv {

// The button bar of the small accounting dialogs, on top of their layout: the
// action button, "&Abbruch" (Ctrl+A) and " &Hilfe" (F1, the dialog's help topic).
struct DialogLeiste {
    QPushButton* aktion = nullptr;
    QPushButton* abbruch = nullptr;
};
// abbruchSchliesst: "&Abbruch" closes with Cancel (else the dialog connects it).
DialogLeiste dialogLeiste(QVBoxLayout* main, QDialog* dlg, const QString& objectName, const QString& caption,
                          const QKeySequence& key, int hilfe, bool abbruchSchliesst = true);

}
