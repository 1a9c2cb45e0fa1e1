// "Stammdaten Verwalter" ("Stammdaten Verwaltung" with staff log-in): the
// administrator data of the very first start: name, firm, log-in name and the
// log-in password. It edits the first administrator row (and, with staff log-in,
// the staff member assigned to it). The master-data editor of the administrators
// can take its place through ersterStartDialog().
#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace domv {

class Database;

class TErsterVerwalterDlg : public QDialog {
    Q_OBJECT
public:
    TErsterVerwalterDlg(Database& db, int verwNr, bool mitarbeiter, QWidget* parent = nullptr);

    // The staff member that logs in for the administration (-1 without staff log-in).
    int mitarbeiterID() const { return m_mitarbeiterID; }

private:
    void save();

    QLineEdit* m_name = nullptr;
    QLineEdit* m_firma = nullptr;
    QLineEdit* m_loginName = nullptr;
    QLineEdit* m_kennwort = nullptr;
    QLineEdit* m_kennwortWiederholt = nullptr;
    QPushButton* m_ok = nullptr;
    int m_mitarbeiterID = -1;
    Database& m_db;
    int m_verwNr;
    bool m_mitarbeiter;
};

// Runs the administrator data dialog of the first start for administrator
// verwNr; returns the staff member chosen (-1 without staff log-in).
using ErsterStartDialog = std::function<int(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)>;
ErsterStartDialog& ersterStartDialog();

}
