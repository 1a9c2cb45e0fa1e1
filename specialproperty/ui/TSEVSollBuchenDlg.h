// "Sollstellung buchen": confirms (or changes) one special-property item before
// it is posted; the caller posts or saves what the dialog hands back.
#pragma once
#include "specialproperty/SEVSollBuchung.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;
class SEVPostenfelder;

class TSEVSollBuchenDlg : public QDialog {
    Q_OBJECT
public:
    TSEVSollBuchenDlg(Database& db, SEVSollBuchung& regeln, QWidget* parent = nullptr);

    // Set by the caller before showing: the item, the dialog's date and captions.
    int BNR = 0;
    QDate Datum;
    void setBeschriftung(const QString& titel, const QString& okText, const QString& gruppe);

    // The confirmed values after OK.
    const SEVSollBuchenEingabe& eingabe() const { return m_eingabe; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void DatumBuchEditPropertiesEditValueChanged();
    void BMwstCBoxChange();
    void OKBtnClick();

    Database& m_db;
    SEVSollBuchung& m_regeln;
    SEVSollBuchenEingabe m_eingabe;
    bool m_bereit = false;
    QGroupBox* m_gruppe = nullptr;       // cxGroupBox2
    QLabel* m_haus = nullptr;            // LabelHaus
    QLabel* m_vertrag = nullptr;         // LabelSEVKNR
    QLineEdit* m_datumEdit = nullptr;    // DatumBuchEdit
    QLabel* m_konto = nullptr;           // LabelKonto
    QLabel* m_bank = nullptr;            // LabelSEVBank
    SEVPostenfelder* m_felder = nullptr; // voucher number, text, amount and VAT
    QPushButton* m_ok = nullptr;         // OKBtn
    QPushButton* m_abbruch = nullptr;    // CancelBtn
    QPushButton* m_hilfe = nullptr;      // HelpBtn
};

}
