#pragma once
#include "core/Login.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;

// The log-in of an administrator or, with the CRM, of a staff member.
class TLogInDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLogInDlg(Database& db, QWidget* parent = nullptr);

    // The administrator number (staff id with staff log-in), 0 when there is
    // nobody to log in, -1 when cancelled or after the fifth wrong password.
    int Login(bool switching);
    // Set when the fifth wrong password ended the log-in.
    bool FuenfMalFalsch = false;

    void VerwaltungenLaden(int mitarbeiterId, int verwNr);
    void ObjekteZaehlen(int verwNr);

    QLabel* LabelAnmeldenAls = nullptr;
    QComboBox* CBoxMitarbeiter = nullptr;
    QComboBox* CBoxVerwalter = nullptr;
    QLineEdit* cxEditPassWort = nullptr;
    QLabel* LabelNichtGeschuetzt = nullptr;
    QLabel* cxLabelAnzObj = nullptr;
    QPushButton* BtnAnmelden = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;

public slots:
    void BtnAnmeldenClick();

private:
    void eintragGewaehlt();
    const Login::Eintrag* kennwortEintrag() const;

    Database& m_db;
    bool m_staff = false;
    bool m_gefuellt = false;
    QList<Login::Eintrag> m_mitarbeiter;
    QList<Login::Eintrag> m_verwalter;
    Login::Versuche m_versuche{5};
};

}
