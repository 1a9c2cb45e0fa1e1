// "Ein oder mehrere Bankkonten auswählen": on the booking page of the
// online-banking window, the bank accounts whose statement lines are shown and
// booked together, optionally narrowed to the accounts of one house.
#pragma once
#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;
class QTableView;

namespace domv {

class OnlineBanking;
class OnlineListenModell;

class TOnlBankAuswDlg : public QDialog {
    Q_OBJECT
public:
    // Made with the window, in the mode that starts from the window's current bank.
    explicit TOnlBankAuswDlg(OnlineBanking& ob, QWidget* parent = nullptr);

    // Shows the window's bank list (reopened by the window); true on OK.
    bool Execute();
    // After OK: the chosen bank numbers, which become the window's lock list.
    const QList<int>& gewaehlt() const { return m_gewaehlt; }
    bool startModus() const { return m_startModus; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void HausCBoxChange();
    void OKBtnClick();
    void aufBank(int nr);
    int aktuelleBank() const;

    OnlineBanking& m_ob;
    bool m_startModus = true;
    QList<int> m_sperrListe; // the window's lock list as the dialog starts from it
    QList<int> m_gewaehlt;
    QComboBox* m_haus = nullptr;       // HausCBox
    QPushButton* m_alle = nullptr;     // AlleSpeedButton
    QPushButton* m_hausSuche = nullptr; // HausSpeedButton
    QTableView* m_grid = nullptr;      // BankencxGrid
    OnlineListenModell* m_modell = nullptr;
};

}
