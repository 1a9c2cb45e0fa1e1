#pragma once
#include <QLineEdit>

namespace domv {

// A text edit in which Enter moves the focus to the next control.
class TEnterEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}
