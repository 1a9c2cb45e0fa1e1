#pragma once
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace domv::Knopfleiste {

// A button of the bar above an exchange dialog, with its object name and key.
QPushButton* knopf(QWidget* fenster, QHBoxLayout* leiste, const QString& name, const QString& text, const QString& taste);

}
