/*
 * Return and keypad Enter call FocusNextControl and never reach QLineEdit, so they emit no
 * returnPressed.
 */
#include "core/ui/TEnterEdit.h"
#include "core/ui/TVarsMessages_Look.h"

#include <QKeyEvent>

namespace domv {

void TEnterEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        FocusNextControl(this);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}
