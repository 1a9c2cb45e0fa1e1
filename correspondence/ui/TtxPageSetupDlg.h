// "Seite einrichten": paper size and margins of the word processor's control,
// in the page-dialog unit (centimetres or inches).
#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace domv {

class TX;

class TtxPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    // papierIndex: the window's last confirmed paper size; written back on OK.
    TtxPageSetupDlg(TX& tx, int& papierIndex, QWidget* parent = nullptr);
    QComboBox* papier() const { return m_papier; }
    // 0 width, 1 height, 2 top, 3 left, 4 right, 5 bottom
    QLineEdit* feld(int i) const { return m_felder[size_t(i)]; }
    QPushButton* okKnopf() const { return m_ok; }
    void OKBtnClick();

private:
    void pruefen();
    TX& m_tx;
    int& m_papierIndex;
    QComboBox* m_papier = nullptr;
    std::array<QLineEdit*, 6> m_felder{};
    QPushButton* m_ok = nullptr;
};

}
