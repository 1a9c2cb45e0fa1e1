// "Manuelle Sollstellung": single items of a contract entered by hand, one after
// the other, each committed on its own.
#pragma once
#include "specialproperty/SEVManuelleSollstellung.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace domv {

class Database;
class SEVPostenfelder;

class TSEVManSollDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSEVManSollDlg(Database& db, QWidget* parent = nullptr);

    // Set by the caller before the dialog shows.
    int HausONR = 0;
    // The BNR of the last item created (-1: none).
    int NeueBNR = -1;

    // The caller's house entries and chosen index.
    void hausListeUebernehmen(const QComboBox& quelle);

    void VertraegeLaden(int haus);
    void KontenLaden(bool ausgabe);
    bool SonderruecklagePruefen();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void HausCBoxChange();
    void HausSpeedButtonClick();
    void SEVertragCBoxChange();
    void KtoCBoxChange();
    void BitBtnLieferantClick();
    void DatumBuchEditPropertiesEditValueChanged();
    void OKBtnClick();
    void panelZeigen(bool sichtbar);
    int gewaehlteArt() const;
    int gewaehlterVertrag() const;

    Database& m_db;
    SEVManuelleSollstellung m_regeln;
    int m_sevknr = 0;
    int m_sevBankNr = -1;
    int m_lieferant = -1;
    QDate m_datum;
    bool m_bereit = false;
    bool m_gezeigt = false;

    QComboBox* m_haus = nullptr;            // HausCBox
    QPushButton* m_hausSuche = nullptr;     // HausSpeedButton
    QComboBox* m_vertrag = nullptr;         // SEVertragCBox
    QRadioButton* m_ausgabe = nullptr;      // AusgRButton
    QRadioButton* m_einnahme = nullptr;     // EinRButton
    QLineEdit* m_datumEdit = nullptr;       // DatumBuchEdit
    QComboBox* m_konto = nullptr;           // KtoCBox
    SEVPostenfelder* m_felder = nullptr;    // voucher number, text, amount and VAT
    QWidget* m_panelUeb = nullptr;          // PanelUeb
    QCheckBox* m_ueberweisung = nullptr;    // UeberweisungCBox
    QPushButton* m_lieferantBtn = nullptr;  // BitBtnLieferant
    QLabel* m_labelLief = nullptr;          // LabelLief
    QPushButton* m_ok = nullptr;            // OKBtn
    QPushButton* m_abbruch = nullptr;       // CancelBtn
    QPushButton* m_hilfe = nullptr;         // HelpBtn
};

}
