// "Übermittelte Online-Bankverbindung in Stammdaten übernehmen": the bank
// details of a statement line beside those of the contact, tenant or owner.
#pragma once
#include "receivables/BankdatenUebernahme.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace domv {

class Database;

class TOnlbKBSpeichernDlg : public QDialog {
    Q_OBJECT
public:
    TOnlbKBSpeichernDlg(Database& db, bool sepa, QWidget* parent = nullptr);

    // modus 'L' the contact lnr, 'B' the account knr of house onr; konto and code
    // as transmitted. 1 equal (not shown), 6 stored, 7 declined, 2 otherwise
    // (also when the person has no record: the message, nothing written).
    int Execute(QChar modus, int lnr, int onr, int knr, const QString& konto, const QString& code);
    // Fills the form without showing it (for its picture).
    BankdatenUebernahme::Anzeige vorbereiten(QChar modus, int lnr, int onr, int knr, const QString& konto, const QString& code);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void OKBtnClick();
    bool m_geschlossen = false; // closed by the window frame

    Database& m_db;
    BankdatenUebernahme m_regeln;
    QLabel* m_art = nullptr;      // Label2
    QLabel* m_name = nullptr;     // Label3
    QLabel* m_bank = nullptr;     // Label7
    QLabel* m_kontoText = nullptr; // Label5
    QLabel* m_konto = nullptr;    // Label8
    QLabel* m_codeText = nullptr; // Label6
    QLabel* m_code = nullptr;     // Label9
    QLabel* m_neuBank = nullptr;  // Label14
    QLabel* m_neuKontoText = nullptr; // Label12
    QLabel* m_neuKonto = nullptr; // Label15
    QLabel* m_neuCodeText = nullptr; // Label13
    QLabel* m_neuCode = nullptr;  // Label16
    QPushButton* m_ok = nullptr;  // OKBtn
    QPushButton* m_nein = nullptr; // CancelBtn
    QPushButton* m_hilfe = nullptr; // HelpBtn
};

}
