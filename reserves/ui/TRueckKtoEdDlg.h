// The caption is the list's ("Rücklagen-Bestandskonten für Haus ..."): the editor of
// one reserve stock account, tab "Daten" (bank connection, name, account in the
// chart) and tab "Abrechnen" (interest and tax postings of the account).
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace domv {

class Ruecklagenbestandskonten;
class Dataset;

class TRueckKtoEdDlg : public QDialog {
    Q_OBJECT
public:
    TRueckKtoEdDlg(Ruecklagenbestandskonten& konten, QWidget* parent = nullptr);

    // Set by the list before a call.
    int ONR = -1;
    int RueckPos = -1;
    bool WDatum = false; // postings by value date (the reserve settlement)

    // Appends a stock account for ONR and RueckPos and shows the editor; true when saved.
    bool ExecuteNew();
    // Edits the list's current row; true when saved.
    bool ExecuteEdit();
    bool neu() const { return m_neu; }

    void setAbrechnenAktiv(bool aktiv, bool zeigen);

    void OKBtnClick();
    void CancelBtnClick();
    // "Ändern": the bank from the bank directory.
    void BankAendernClick();
    // "Zurücksetzen": bank code and bank name cleared.
    void ZuruecksetzenClick();
    void kontoVerlassen();
    void ibanVerlassen();

    // Shows a dialog modally (the bank directory); tests drive it instead.
    std::function<int(QDialog&)> zeigen;

protected:
    void done(int r) override;

private:
    void laden();
    Dataset& ds();

    Ruecklagenbestandskonten& m_konten;
    bool m_neu = false;
    bool m_laden = false;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_blz = nullptr;
    QLineEdit* m_kontoNr = nullptr;
    QLineEdit* m_iban = nullptr;
    QLineEdit* m_bic = nullptr;
    QPushButton* m_bankAendern = nullptr;
    QPushButton* m_zuruecksetzen = nullptr;
    QLineEdit* m_bez = nullptr;
    QLineEdit* m_bez2 = nullptr;
    QLineEdit* m_knr = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
