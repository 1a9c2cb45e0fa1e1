/*
 * Emits initPopup before the list opens and closeUp once after it closes.
 */
#include "shell/ui/LookupBox.h"

namespace domv {

void LookupBox::showPopup()
{
    emit initPopup();
    m_offen = true;
    QComboBox::showPopup();
}

void LookupBox::hidePopup()
{
    QComboBox::hidePopup();
    if (m_offen) {
        m_offen = false;
        emit closeUp();
    }
}

}
