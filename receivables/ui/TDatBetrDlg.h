// "Fälligkeit & Betrag eingeben": the due date and amount of one generated
// payment date.
#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;

namespace domv {

class TNumberEdit;

class TDatBetrDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDatBetrDlg(QWidget* parent = nullptr);

    // Set by the opener, returned on OK.
    QDate Datum;
    double Betrag = 0.0;

    int exec() override;
    void OKBtnClick();

private:
    QDateEdit* m_datum = nullptr;   // cxDateEdit
    TNumberEdit* m_betrag = nullptr; // NumberEdit1
};

}
