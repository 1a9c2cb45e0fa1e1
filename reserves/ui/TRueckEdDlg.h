// "Haus " + the house's display text: the editor of one reserve position (tab
// "Rücklageposition"): name, allocation and withdrawal account, advance-payment
// kind, liability account ("Rücklagen-Bestandskonto (Passiv)") with its balance and
// opening balance, and the button to its stock accounts.
#pragma once
#include "reserves/Ruecklagenpositionen.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class TRueckBKtoDlg;

class TRueckEdDlg : public QDialog {
    Q_OBJECT
public:
    TRueckEdDlg(Ruecklagenpositionen& positionen, QWidget* parent = nullptr);

    // A new position (its row exists, made by the list) for the advance-payment kind
    // kontoVZ; true when saved. name gets the position's name in every case.
    bool NeuePosition(int onr, int nr, int kontoVZ, QString& name);
    // An existing position; true when saved, then name is its new name.
    bool Bearbeiten(int onr, int nr, QString& name);
    // Fills the allocation and withdrawal lists for the loaded position.
    void KontenLaden();
    // The stored balance of the liability account, "#,##0.00 " and the currency.
    QString KontostandText();

    void OKBtnClick();
    void CancelBtnClick();
    // "Konto ändern": the liability account from the account picker (class 27).
    void RLPSpeedButtonClick();
    // "Anfangsbestand erfassen".
    void AnfBestandSpeedButtonClick();
    // "&Rücklagen-Bestandskonten (Aktiv)  z.B. Festgeldkonto, Sparbuch".
    void RLBKontenBitBtnClick();

    std::optional<int> passivkonto() const { return m_knrp; }

    // The account picker for the liability account: true when an account was
    // chosen, with its number, its mark (-1 none) and its display text. Tests replace it.
    std::function<bool(int onr, std::optional<int> aktuell, int& knr, int& rlpos, QString& text)> passivkontoWaehlen;
    // Shows a dialog modally (stock accounts, opening balance); tests drive it instead.
    std::function<int(QDialog&)> zeigen;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    bool ausfuehren(int onr, int nr, QString& name);
    void kontenWaehlen(QComboBox* box, std::optional<int> knr, int sonst);
    void passivkontoZeigen();

    Ruecklagenpositionen& m_pos;
    Dataset& m_ds;
    int m_onr = 0;
    int m_nr = 0;
    bool m_neu = false;
    std::optional<int> m_knrp;
    Ruecklagenpositionen::Konten m_vorher;
    QLineEdit* m_name = nullptr;
    QComboBox* m_zuf = nullptr;
    QComboBox* m_entn = nullptr;
    QLineEdit* m_vzNr = nullptr;
    QLineEdit* m_vzName = nullptr;
    QLineEdit* m_knrpEdit = nullptr;
    QLabel* m_knrpName = nullptr;
    QToolButton* m_knrpAendern = nullptr;
    QLabel* m_kontostand = nullptr;
    QPushButton* m_anfangsbestand = nullptr;
    QPushButton* m_bestandskonten = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
