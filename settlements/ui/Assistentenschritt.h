#pragma once
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace domv {

// The rows of the settlement assistants: a numbered button per step beside its text.
namespace Assistentenschritt {

// The step's button in row `row` of g beside its text; a hint, when given, in red
// below the text under the object name hinweisName.
QPushButton* zeile(QWidget* fenster, QGridLayout* g, int row, const QString& nr, const QString& name, QLabel* text,
                   const QString& hinweis = {}, const QString& hinweisName = {});
// The bold line above the steps that names the period; its object name is its first text.
QLabel* zeitraumLabel(QWidget* fenster, const QString& text);

}
}
