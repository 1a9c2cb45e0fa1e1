#pragma once
#include <QDialog>

class QPushButton;

namespace domv {

class TNumberEdit;

// The amount prompt "Neuen Betrag eingeben".
class TInputBetragDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInputBetragDlg(QWidget* parent = nullptr);

    // Shows the prompt with Betrag; true when closed with "&Speichern". Betrag
    // receives the field's value in either case.
    bool Execute(double& Betrag, bool NurPositiv);

    TNumberEdit* NumberEdit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool NurPositiv = false;

private:
    void OKBtnClick();
};

}
