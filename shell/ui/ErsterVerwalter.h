#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace domv {

class Database;

// The administrator data of the very first start: name, firm, log-in name and
// the log-in password. It edits the first administrator row (and, with staff
// log-in, the staff member assigned to it). The master-data editor of the
// administrators can take its place through ersterStartDialog().
class TErsterVerwalterDlg : public QDialog {
    Q_OBJECT
public:
    TErsterVerwalterDlg(Database& db, int verwNr, bool mitarbeiter, QWidget* parent = nullptr);

    QLineEdit* EditName = nullptr;
    QLineEdit* EditFirma = nullptr;
    QLineEdit* EditLoginName = nullptr;
    QLineEdit* EditKennwort1 = nullptr;
    QLineEdit* EditKennwort2 = nullptr;
    QPushButton* BtnOK = nullptr;

    int MitarbeiterID = -1; // the staff member that logs in for the administration

public slots:
    void BtnOKClick();

private:
    Database& m_db;
    int m_verwNr;
    bool m_mitarbeiter;
};

// Runs the administrator data dialog of the first start for administrator
// verwNr; returns the staff member chosen (-1 without staff log-in).
using ErsterStartDialog = std::function<int(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)>;
ErsterStartDialog& ersterStartDialog();

}
