#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace domv {

// The backup reminder at exit. Results: mrOk back up now, mrCancel end without a
// backup, mrAbort back to the program. Every way of closing takes the days until
// the next reminder into TVars.BackupTage (and DOMV.INI when changed).
class TWillSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWillSaveDlg(QWidget* parent = nullptr);

    QLabel* LabelDatum = nullptr;
    QSpinBox* cxBarEditItemTage = nullptr;
    QPushButton* ButtonSichern = nullptr;
    QPushButton* ButtonBeenden = nullptr;
    QPushButton* ButtonZurueck = nullptr;

    void done(int r) override;

private:
    int m_tageBeimErzeugen = 0;
};

// Days of the reminder field as stored: below 0 gives 30, 0 gives 1.
int backupTageAusEingabe(int value);

}
