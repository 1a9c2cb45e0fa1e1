// "Schriftart": font, size and the four styles of the selection in one dialog.
#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;

namespace domv {

class TX;

class TtxSchriftDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtxSchriftDlg(TX& tx, QWidget* parent = nullptr);
    QFontComboBox* schrift() const { return m_schrift; }
    QComboBox* groesse() const { return m_groesse; }
    QCheckBox* stil(int i) const { return m_stil[i]; } // 0 fett, 1 kursiv, 2 unterstrichen, 3 durchgestrichen
    // Applies the choice; a size that is no whole number from 1 to 1638 is refused.
    void OKBtnClick();

private:
    TX& m_tx;
    QFontComboBox* m_schrift = nullptr;
    QComboBox* m_groesse = nullptr;
    QCheckBox* m_stil[4] = {};
};

}
