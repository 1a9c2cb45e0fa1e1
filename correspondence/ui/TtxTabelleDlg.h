// "Tabelleneigenschaften": border width, inner cell distance and width of the
// table at the input position.
#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace domv {

class TX;

class TtxTabelleDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtxTabelleDlg(TX& tx, QWidget* parent = nullptr);
    QComboBox* rahmen() const { return m_rahmen; }
    QLineEdit* abstand() const { return m_abstand; }
    QLineEdit* breite() const { return m_breite; }
    // Applies the values; a border outside 0–10 pt, a negative or non-numeric
    // distance or a width outside 10–100 % is refused with a message.
    void OKBtnClick();

private:
    TX& m_tx;
    QComboBox* m_rahmen = nullptr;
    QLineEdit* m_abstand = nullptr;
    QLineEdit* m_breite = nullptr;
};

}
