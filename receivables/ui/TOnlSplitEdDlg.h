// "Splitbuchung bearbeiten" ("Neue Splitbuchung"): one line of a split posting,
// with the total, what the lines so far add up to and what remains.
#pragma once
#include "accounting/ui/Splitzeileneingabe.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace domv {

class Database;

class TOnlSplitEdDlg : public QDialog, public Splitzeileneingabe {
    Q_OBJECT
public:
    explicit TOnlSplitEdDlg(Database& db, QWidget* parent = nullptr);

    bool BelegVerborgen = false; // the payment-date editor shows no voucher number

    // Presets the editor from the line and the caller's state (the "Show" step).
    void setzen(const Splitzeile& z);
    // Reads the editor back into the line.
    void lesen(Splitzeile& z) const;

    void HausListCBoxChange();
    void BetragExit();
    void UpDownClick(int delta);
    void KtoAusBitBtnClick();
    void OKBtnClick();

    bool splitzeileBearbeiten(Splitzeile& z) override;

private:
    Database& m_db;
    bool m_bereit = false;
    bool m_neu = true;
    int m_auswahlart = 1;
    int m_knr = 0;
    int m_gegenkonto = -1;
    int m_hausGeoeffnet = 0;
    int m_buchungsHaus = 0;
    double m_summeVorher = 0.0;
    double m_betragVorher = 0.0;
    QLineEdit* m_gesamt = nullptr;     // NumberEditGesamt
    QLineEdit* m_bisher = nullptr;     // NumberEditSumSplit
    QLineEdit* m_verbleiben = nullptr; // NumberEditVerbleiben
    QComboBox* m_haus = nullptr;       // HausListCBox
    QLineEdit* m_konto = nullptr;      // KtoMaskEdit
    QPushButton* m_kontoWahl = nullptr; // KtoAusBitBtn
    QLabel* m_kontoName = nullptr;     // KBezLabel
    QComboBox* m_text = nullptr;       // BTextCBox
    QLineEdit* m_betrag = nullptr;     // BetragNumberEdit
    QComboBox* m_mwst = nullptr;       // BMwstCBox
    QLabel* m_mwstBetrag = nullptr;    // MwstBetragLabel
    QLabel* m_belegLabel = nullptr;    // Label8
    QLineEdit* m_beleg = nullptr;      // BelNrEdit
    QWidget* m_upDown = nullptr;       // UpDown2
    QLabel* m_wdatumLabel = nullptr;
    QDateEdit* m_wdatum = nullptr;     // cxDateEditWDatum
};

}
