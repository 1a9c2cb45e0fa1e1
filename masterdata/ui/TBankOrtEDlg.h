// "Bank" / "Kasse" / "Anlagekonto": the editor of one entry of the bank
// directory (BANKORT) on the current record of the directory's dataset, which
// the list has put into insert or edit state.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace domv {

class Database;
class Dataset;

class TBankOrtEDlg : public QDialog {
    Q_OBJECT
public:
    TBankOrtEDlg(Dataset& bankOrte, QWidget* parent = nullptr);

    // The kind the list shows and new entries get: 0 bank, 1 cash box, 2 investment account.
    int Art = 0;

public slots:
    void OKBtnClick();
    void AbbruchBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void blzVerlassen();
    void bicVerlassen();
    void laden();

    Dataset& m_ds;
    Database& m_db;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QWidget* m_bankPanel = nullptr;
    QLineEdit* m_blz = nullptr;
    QLineEdit* m_bic = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
    bool m_laden = false;
};

}
