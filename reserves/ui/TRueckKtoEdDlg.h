// The caption is the list's ("Rücklagen-Bestandskonten für Haus ..."): the editor of
// one reserve stock account, tab "Daten" (bank connection, name, account in the
// chart) and tab "Abrechnen" (interest and tax postings of the account).
#pragma once

#include <QDate>
#include <QDialog>
#include <memory>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace domv {

class Ruecklagenbestandskonten;
class Dataset;
class TBuchRLZinsenDlg;
class Zinsbuchungen;

class TRueckKtoEdDlg : public QDialog {
    Q_OBJECT
public:
    TRueckKtoEdDlg(Ruecklagenbestandskonten& konten, QWidget* parent = nullptr);
    ~TRueckKtoEdDlg() override;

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

    // Tab "Abrechnen" (interest mode): the interest and tax postings of the period.
    void ZinsNeuClick();
    void ZinsEditClick();
    void ZinsDelClick();
    void EndstandBerechnen();
    // Set when a posting was added, changed or deleted and whenever the editor
    // closes; cleared when it is shown in interest mode. The reserve settlement reads it.
    bool Geaendert = false;
    Zinsbuchungen& zinsbuchungen() { return *m_zinsen; }
    // The posting dialog while the editor is shown in interest mode, else null.
    TBuchRLZinsenDlg* zinsDialog() { return m_zinsDlg; }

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
    void zinsModusStarten();
    void zinsModusBeenden();
    void zinsenOeffnen();
    int aktuelleZinsbuchung();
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

    bool m_zinsModus = false;
    std::unique_ptr<Zinsbuchungen> m_zinsen;
    TBuchRLZinsenDlg* m_zinsDlg = nullptr;
    QDate m_naechstesDatum;
    QLabel* m_anfstand = nullptr;
    QLabel* m_zuf = nullptr;
    QLabel* m_entn = nullptr;
    QLabel* m_zinsSumme = nullptr;
    QLabel* m_endstand = nullptr;
    QLabel* m_zeitraum = nullptr;
    QLabel* m_kontoInfo = nullptr;
    QTableView* m_zinsGrid = nullptr;
    QPushButton* m_zinsNeu = nullptr;
    QPushButton* m_zinsEdit = nullptr;
    QPushButton* m_zinsDel = nullptr;
};

}
