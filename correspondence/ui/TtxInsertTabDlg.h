// "Tabelle einfügen": a table of 1-12 columns and 1-100 rows at the input position.
#pragma once
#include <QDialog>

class QComboBox;

namespace domv {

class TX;

class TtxInsertTabDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtxInsertTabDlg(TX& tx, QWidget* parent = nullptr);
    QComboBox* spalten() const { return m_spalten; }
    QComboBox* zeilen() const { return m_zeilen; }
    void OKBtnClick();

private:
    TX& m_tx;
    QComboBox* m_spalten = nullptr;
    QComboBox* m_zeilen = nullptr;
};

}
