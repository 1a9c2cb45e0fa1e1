// "Kaution abrechnen und rückzahlen": the settlement of a tenant's deposit with
// its three steps (statement, repayment order, repayment entry); the rules are
// Kaution::abrechnen.
#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;

namespace domv {

class Database;

class TKautAbrechnungDlg : public QDialog {
    Q_OBJECT
public:
    // `drucken` prints the deposit statement (step 1).
    TKautAbrechnungDlg(Database& db, int onr, int knr, double betrag, std::function<void()> drucken, QWidget* parent = nullptr);

    void cxButtonAbrechnenClick();

private:
    Database& m_db;
    int m_onr, m_knr;
    double m_betrag;
    std::function<void()> m_drucken;
    QLabel* m_betragLabel = nullptr;  // cxLabelBetrag
    QCheckBox* m_drucken1 = nullptr;  // cxCheckBox1
    QCheckBox* m_ueberw2 = nullptr;   // cxCheckBox2
    QCheckBox* m_eintrag3 = nullptr;  // cxCheckBox3
};

}
