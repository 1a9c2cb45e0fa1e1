#pragma once
#include <QComboBox>

namespace domv {

// A lookup box that reports when its list opens (to fill it) and closes.
class LookupBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
    bool popupOffen() const { return m_offen; }
signals:
    void initPopup();
    void closeUp();

private:
    bool m_offen = false;
};

}
