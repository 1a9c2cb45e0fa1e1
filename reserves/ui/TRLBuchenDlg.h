// "Buchungsassistent": allocations to and withdrawals from a reserve, booked as
// the reserve posting and the money transfer between the current account and a
// reserve stock account. The booking dialog and online banking reach it as the
// companion "TRLBuchenDlg" through Ruecklagenbuchungseingabe.
#pragma once
#include "accounting/ui/Ruecklagenbuchungseingabe.h"
#include "reserves/Ruecklagenbuchung.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace domv {

class Database;
class TNumberEdit;

class TRLBuchenDlg : public QDialog, public Ruecklagenbuchungseingabe {
    Q_OBJECT
public:
    TRLBuchenDlg(Database& db, QWidget* parent = nullptr);
    ~TRLBuchenDlg() override;

    bool ruecklagenBuchen(Ruecklagenbuchungswerte& w) override;

    // Loads the values, shows the window modally; true when booked.
    bool Execute();
    void PositionenLaden();
    void RichtungAnzeigen();
    void BestandskontoLaden(int nr);
    void mSetBankKStand();

    void ZufRButtonClick();
    void EntnRButtonClick();
    void RCBoxChange();
    void BankCBoxChange();
    void KtoAuswBitBtnClick();
    void WertDatumBitBtnClick();
    void Buch1CBoxClick();
    void Buch2CBoxClick();
    void OKBtnClick();

    Ruecklagenbuchungswerte Werte;

    // Shows a dialog modally (the assistant, the stock-account list, the value date); tests drive it instead.
    std::function<int(QDialog&)> zeigen;
    std::function<std::optional<QDate>(const QDate& buchungsdatum, const QDate& wertdatum)> wertdatumFrage;
    // The cost account of an expense paid from the reserve ("&K"): the account picker on the house's expense accounts.
    std::function<std::optional<int>(int onr, int aktuell)> kostenkontoWaehlen;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void kontoAnzeigen(int knr, QLabel* name, bool wj, QLabel* saldo);
    void postenAnzeigen();
    void infoAnzeigen();
    void rlbAnzeigen(int knr, const QString& text, double saldo);
    void rlbLeeren();
    void freigeben();
    void positionUebernehmen(const Ruecklagenbuchung::Position& p);
    QString geld(double betrag) const;
    Ruecklagenbuchung::Eingabe eingabe();

    Database& m_db;
    Ruecklagenbuchung m_regeln;
    QList<Ruecklagenbuchung::Position> m_positionen;
    Ruecklagenbuchung::Position m_pos;
    int m_konto = -1;        // the account being booked
    int m_rlbKnr = -1;
    int m_bankNr = -1;
    int m_bankKnr = 0;
    bool m_wdatumGesetzt = false;
    bool m_aktiv = false;    // position and bank changes are acted on
    bool m_laden = false;
    QDate m_wdatum;

    QLabel* m_onlineHinweis = nullptr;
    QComboBox* m_position = nullptr;
    QRadioButton* m_zuf = nullptr;
    QRadioButton* m_entn = nullptr;
    QCheckBox* m_buch1 = nullptr;
    QDateEdit* m_datum = nullptr;
    QSpinBox* m_belegNr = nullptr;
    QComboBox* m_text = nullptr;
    TNumberEdit* m_betrag = nullptr;
    QPushButton* m_wBtn = nullptr;
    QLabel* m_wdatumLabel = nullptr;
    QGroupBox* m_box1 = nullptr;
    QLabel* m_konto1 = nullptr;
    QLabel* m_saldo1 = nullptr;
    QGroupBox* m_box2 = nullptr;
    QLabel* m_konto2 = nullptr;
    QLabel* m_saldo2 = nullptr;
    QGroupBox* m_info = nullptr;
    QLabel* m_wj = nullptr;
    QLabel* m_zugefuehrt = nullptr;
    QLabel* m_vz = nullptr;
    QLabel* m_restText = nullptr;
    QLabel* m_rest = nullptr;
    QCheckBox* m_buch2 = nullptr;
    QDateEdit* m_bankDatum = nullptr;
    TNumberEdit* m_bankBetrag = nullptr;
    QVBoxLayout* m_transfer = nullptr;
    QWidget* m_bankZeile = nullptr;
    QLabel* m_bankMarke = nullptr;
    QComboBox* m_bank = nullptr;
    QLabel* m_bankStand = nullptr;
    QWidget* m_rlbZeile = nullptr;
    QLabel* m_rlbMarke = nullptr;
    QLabel* m_rlbTitel = nullptr;       // "RLB-Konto:", "Kostenkonto:" for an expense
    QLabel* m_rlb = nullptr;
    QLabel* m_rlbSaldo = nullptr;
    QPushButton* m_kBtn = nullptr;
    QWidget* m_kauszug = nullptr;
    QSpinBox* m_kauszugNr = nullptr;
    QSpinBox* m_blatt = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
