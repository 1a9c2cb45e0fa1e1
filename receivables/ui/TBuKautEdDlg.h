// "Kautionseintrag": one entry of a tenant's deposit ledger (BuKautIBDataSet):
// date, text, amount and whether it is a deposit payment of the tenant.
#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace domv {

class Dataset;
class Datumsfeld;
class TNumberEdit;

class TBuKautEdDlg : public QDialog {
    Q_OBJECT
public:
    // The editor works on the current row of the ledger.
    explicit TBuKautEdDlg(Dataset& buchungen, QWidget* parent = nullptr);

    // A new entry of the house and account; true when saved.
    bool Neu(int onr, int knr);
    // The current entry; true when saved.
    bool Bearbeiten();

    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void laden();
    bool ausfuehren();

    Dataset& m_buchungen;
    Datumsfeld* m_datum = nullptr;      // cxDBDateEdit1
    QComboBox* m_text = nullptr;        // cxDBComboBox1
    TNumberEdit* m_betrag = nullptr;    // cxDBCurrencyEdit1
    QCheckBox* m_einzahlung = nullptr;  // cxDBCheckBox1
    QPushButton* m_speichern = nullptr; // OKBtn
};

}
