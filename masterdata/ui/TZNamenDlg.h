// "Name und Einheit der Zähler": names, units and reading periods of the 16
// meters of a house row (or of a sample chart's row), with the import from
// another house.
#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace domv {

class Dataset;

class TZNamenDlg : public QDialog {
    Q_OBJECT
public:
    // ds holds the columns ZAEHLNAM1.., ZAEHLEINH1.., ZAEHLBK1.. and is in edit state.
    explicit TZNamenDlg(Dataset& ds, QWidget* parent = nullptr);

    // Shows the dialog; true when it was saved (the dataset posted, committing is the caller's).
    bool Bearbeiten();
    void mSetButtons();
    void OKBtnClick();
    void CancelBtnClick();
    void HAusBitBtnClick();

private:
    void felderLaden();

    Dataset& m_ds;
    QLineEdit* m_name[17] = {};
    QLineEdit* m_einheit[17] = {};
    QRadioButton* m_bk[17] = {};
    QRadioButton* m_hk[17] = {};
    QWidget* m_perioden = nullptr;
};

}
