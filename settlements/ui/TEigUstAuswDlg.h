// "Ust.-Ausweis für gewerbliche Eigentümer": the detailed VAT statement of the
// commercial owners of the last owners' settlement, for all of them or one.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace domv {

class Database;

class TEigUstAuswDlg : public QDialog {
    Q_OBJECT
public:
    TEigUstAuswDlg(Database& db, int onr, QWidget* parent = nullptr);

    // Fills the owner list (see showEvent) and shows the dialog modally.
    void Execute();
    void laden();
    // "&Weiter": prints the statement; the dialog stays when there is no owner.
    void OKBtnClick();

    BerichtDrucken berichtDrucken; // tests catch the print here

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    int m_onr;
    QLabel* m_anzahl = nullptr;       // Label1
    QRadioButton* m_alle = nullptr;   // RadioButton1
    QRadioButton* m_einer = nullptr;  // RadioButton2
    QListWidget* m_liste = nullptr;   // ListBox1
    QPushButton* m_weiter = nullptr;  // OKBtn
    QPushButton* m_abbruch = nullptr; // CancelBtn
};

}
