#pragma once
#include <QKeySequence>
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace domv {

// A command button of a dialog's tool bar: caption with mnemonic, object name and
// an additional shortcut (Ctrl+S for "&Speichern" ...).
QPushButton* addBarButton(QBoxLayout* bar, QWidget* parent, const QString& objectName, const QString& caption,
                          const QKeySequence& shortcut = {});

}
