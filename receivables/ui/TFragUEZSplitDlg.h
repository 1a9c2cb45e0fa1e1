// "Überzahlung": on which payment kind the surplus of a payment of several open
// items is booked.
#pragma once
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;

namespace domv {

class TFragUEZSplitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFragUEZSplitDlg(QWidget* parent = nullptr);

    // The absolute overpayment with the currency, the kinds with a part in the
    // item; the first is selected.
    void setzen(double ueberzahlung, const QStringList& arten);
    int gewaehlt() const;

private:
    QLabel* m_betrag = nullptr;  // BetragLabel
    QComboBox* m_arten = nullptr; // UezCBox
};

}
