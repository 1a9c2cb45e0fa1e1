#pragma once
#include <QDialog>

class QPushButton;

namespace domv {

class TEnterEdit;

// "Währung eingeben": asks for a new currency symbol beside the current one.
class TWaehrEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TWaehrEditForm(QWidget* parent = nullptr);

    TEnterEdit* EnterEdit1 = nullptr; // new symbol
    TEnterEdit* EnterEdit2 = nullptr; // former symbol, read-only
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void OKBtnClick();
};

}
