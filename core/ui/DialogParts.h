#pragma once
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace domv {

// Small building blocks of the password and log-in dialogs.
namespace DialogParts {

// A masked password field of at most the program's password length.
QLineEdit* passwordEdit(QWidget* parent, const QString& objectName);
QPushButton* button(QWidget* parent, const QString& caption, const QString& objectName);
// F1 opens the help topic.
void helpKey(QWidget* window, int helpContext);
// The buttons right-aligned in one row; second may be null.
QHBoxLayout* buttonRow(QPushButton* first, QPushButton* second);

}
}
