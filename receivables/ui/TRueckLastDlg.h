// "Rücklastschrift verbuchen und erneut sollstellen" (help context 327): a direct
// debit the bank returned is taken back out of the bank against the debtor's
// account and posted again as a new debit position; the bank's fee is booked as
// an expense and passed on to the debtor. Made for each use, shown modally and
// released; the booking dialog opens it with "&Rücklastschrift", online banking
// for a returned debit line. The booking itself is Ruecklastschrift (one unit of
// work); this window gathers its inputs.
#pragma once
#include "accounting/ui/Ruecklastschrifteingabe.h"
#include "receivables/Ruecklastschrift.h"

#include <QDialog>
#include <array>
#include <optional>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace domv {

class Database;
class TManSollBDlg;
class TNumberEdit;

class TRueckLastDlg : public QDialog, public Ruecklastschrifteingabe {
    Q_OBJECT
public:
    explicit TRueckLastDlg(Database& db, QWidget* parent = nullptr);
    ~TRueckLastDlg() override;

    // The caller's inputs (before showing); the out-values after a booking.
    void setzen(const Ruecklastschriftwerte& w);
    const Ruecklastschriftwerte& werte() const { return m_w; }
    // Shows the dialog modally; true when "&Buchen" booked.
    bool Execute();
    bool ruecklastschriftErfassen(Ruecklastschriftwerte& w) override;

    // Results after a booking.
    QString Buchungstext() const { return m_w.Buchungstext; }
    int BNR() const { return m_w.BNR; }

    // The handlers of the controls (public for the callers and tests that drive the dialog).
    bool GebuehrenkontoLaden();
    void BESButtonClick();
    void BetragBitBtnClick();
    void CheckBox1Click();
    void GNCheckBoxClick();
    void SummeAnzeigen();
    // False when a check kept the dialog open or the booking was undone (the reason shown).
    bool OKBtnClick();

    // The account picker for "&K": account and its text, false when cancelled
    // (tests answer it; default: the shared account picker, selection type 9).
    std::function<bool(int& knr, QString& kontoText)> kontoPicker;
    // The split dialog after it is prepared: true on OK (tests answer it; default: shown modally).
    std::function<bool(TManSollBDlg& dlg)> splitDialog;
    // The closing report (tests read it; default: an information message).
    std::function<void(const QString& bericht)> berichtZeigen;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void FormShow();
    void kontoAnzeigen();
    void festbetragAnzeigen();
    bool mieterKonto() const;
    bool umlagefaehig() const;
    double gebuehr() const;
    double nachzahlung() const;

    Database& m_db;
    std::unique_ptr<Ruecklastschrift> m_r;
    Ruecklastschriftwerte m_w;
    TManSollBDlg* m_split = nullptr;
    bool m_zeigtNoch = true; // keeps GNCheckBoxClick quiet until FormShow has finished
    bool m_gezeigt = false;
    int m_knr = -1;          // the debtor
    std::optional<Ruecklastschrift::Gebuehrenkonto> m_gk;
    bool m_umlageMieter = true;      // not NICHTBEWUMLAGE
    bool m_umlageEigentuemer = true; // not NICHTEIGUMLAGE
    std::array<double, 9> m_betraege{}; // the returned amount per payment kind
    double m_splitSumme = 0.0;

    QLabel* m_hausName = nullptr;        // HausNameLabel
    QLabel* m_bankName = nullptr;        // BankNameLabel
    QPushButton* m_kontoWahl = nullptr;  // BESButton
    QLabel* m_konto = nullptr;           // KontoLabel
    QDateEdit* m_datumSoll = nullptr;    // cxDateEdit1
    QDateEdit* m_datumGebuehr = nullptr; // cxDateEdit2
    QCheckBox* m_autoSoll = nullptr;     // CheckBox1
    QCheckBox* m_festbetrag = nullptr;   // CheckBox2
    QLabel* m_festbetragText = nullptr;  // Label10
    QStackedWidget* m_betragSeiten = nullptr; // Notebook1: "Vorgabe", "NACHZ"
    QLabel* m_betrag = nullptr;          // BetragLabel
    QPushButton* m_betragWahl = nullptr; // BetragBitBtn
    TNumberEdit* m_nachzahlung = nullptr; // NumberEditNachZahlung
    TNumberEdit* m_gebuehr = nullptr;    // NumberEditRLGebuehr
    QLabel* m_gebuehrKonto = nullptr;    // Label6
    QLabel* m_summe = nullptr;           // SumLabel
    QLineEdit* m_text = nullptr;         // Edit1
    QCheckBox* m_nachz = nullptr;        // GNCheckBox
    QCheckBox* m_keineLastschrift = nullptr; // CheckBoxNoLastschr
    QLabel* m_hinweis = nullptr;         // LabelRLHinweis
    QLabel* m_onlineBetrag = nullptr;    // OnlineBetragLabel
    QPushButton* m_ok = nullptr;         // OKBtn
    QPushButton* m_abbruch = nullptr;    // cxButtonAbbruchEd
};

}
