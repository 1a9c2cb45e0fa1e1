// "Absatz": indent, space before, line spacing and alignment of the paragraph,
// the distances in the page dialog's unit.
#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace domv {

class TX;

class TtxAbsatzDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtxAbsatzDlg(TX& tx, QWidget* parent = nullptr);
    QLineEdit* einzug() const { return m_einzug; }
    QLineEdit* abstandVor() const { return m_abstandVor; }
    QComboBox* zeilenabstand() const { return m_zeilenabstand; }
    QComboBox* ausrichtung() const { return m_ausrichtung; }
    // Applies the values; a distance that is no number, a negative space before or
    // a line spacing out of 50–500 % is refused with a message.
    void OKBtnClick();

private:
    TX& m_tx;
    QLineEdit* m_einzug = nullptr;
    QLineEdit* m_abstandVor = nullptr;
    QComboBox* m_zeilenabstand = nullptr;
    QComboBox* m_ausrichtung = nullptr;
};

}
