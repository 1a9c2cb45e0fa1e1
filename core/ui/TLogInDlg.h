// "Domvira 2011" (the caption is ProgrammTitel): the log-in of an administrator
// or, with the CRM, of a staff member.
#pragma once
#include "core/Login.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <future>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;

class TLogInDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLogInDlg(Database& db, QWidget* parent = nullptr);
    ~TLogInDlg() override;

    // The administrator number (staff id with staff log-in), 0 when there is
    // nobody to log in, -1 when cancelled or after the fifth wrong password.
    int Login(bool switching);
    // Set when the fifth wrong password ended the log-in.
    bool FuenfMalFalsch = false;

    // Work for a thread of its own while the first password is checked; it ends
    // (soon) once `genug` is set when the check is done.
    void setNebenher(std::function<void(const std::atomic<bool>& genug)> arbeit) { m_nebenher = std::move(arbeit); }

    void VerwaltungenLaden(int mitarbeiterId, int verwNr);
    void ObjekteZaehlen(int verwNr);

public slots:
    void BtnAnmeldenClick();
    void reject() override;

private:
    // Object names of the controls: CBoxMitarbeiter, CBoxVerwalter,
    // cxEditPassWort, cxLabelAnzObj, BtnAnmelden, BtnAbbrechen.
    QLabel* m_logInAs = nullptr;      // "Anmelden als:"
    QComboBox* m_staffCombo = nullptr;
    QComboBox* m_administratorCombo = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_notProtected = nullptr; // "Nicht kennwortgeschützt"
    QLabel* m_houseCount = nullptr;
    QPushButton* m_logIn = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_status0 = nullptr; // status bar, panels 0 and 1
    QLabel* m_status1 = nullptr;

    void eintragGewaehlt();
    const Login::Eintrag* kennwortEintrag() const;
    bool kennwortPasst(const QString& eingabe, const QString& gespeichert);

    Database& m_db;
    std::future<void> m_zaehlung; // the count of houses beside the dialog
    int m_zaehlStand = 0;
    bool m_staff = false;
    bool m_gefuellt = false;
    bool m_pruefend = false;
    std::function<void(const std::atomic<bool>&)> m_nebenher;
    QList<Login::Eintrag> m_mitarbeiter;
    QList<Login::Eintrag> m_verwalter;
    Login::Versuche m_versuche{5};
};

}
