// "Eingeben": the ledger number with which a house books a bank or cash account
// (cash 1000 to 1099, banks 1100 to 1399), chosen among free proposals or typed.
#pragma once
#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace domv {

class TBankKNRInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBankKNRInputDlg(QWidget* parent = nullptr);

    bool IstKasse = false;   // in
    QString Text;            // in: the account's display text (TBankListDlg.AnzeigeText)
    QList<int> BelegteKNR;   // in: ledger numbers the house's accounts use (Bestandskonten::belegteKNR)
    int BankKNR = 0;         // out

public slots:
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QComboBox* m_knr = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
