// "Überweisung" / "Lastschrift": the amount and purpose of one transfer or
// direct debit of a special-property item before it is paid, with the
// counterparty's bank data and its master data behind "Stammdaten".
#pragma once
#include "specialproperty/SEVZahlungslauf.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace domv {

class Database;
class TNumberEdit;

class TSEVUebLastEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSEVUebLastEditDlg(Database& db, QWidget* parent = nullptr);

    int PartnerArt = 0;          // counterparty kind 1-5
    int PartnerNr = 0;           // its master record
    bool IstUeberweisung = true;

    // Caption, headings and help topic of the direction.
    void richtungSetzen(bool ueberweisung);
    void auftraggeberSetzen(const QString& text);
    // The counterparty's kind, number and labels.
    void gegenparteiSetzen(const SEVZahlungslauf::Gegenpartei& g);
    void setBetrag(double betrag);
    double betrag() const;
    void setZweck(const QString& zweck);
    QString zweck() const;

public slots:
    void OKBtnClick();
    void AuswahlSpeedButtonClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void labelsSetzen(const QString& inhaber, const QString& blz, const QString& konto, const QString& bank);
    // The labels after the master data of the kind were opened: re-read by number.
    void neuLesen();

    Database& m_db;
    QLabel* m_auftraggeber = nullptr; // LabelAgeber
    QLabel* m_kunde = nullptr;        // LabelKunde
    QLabel* m_name = nullptr;         // LabelKundeName
    QLabel* m_konto = nullptr;        // LabelKundeKonto
    QLabel* m_blz = nullptr;          // LabelKundeBLZ
    QLabel* m_bank = nullptr;         // LabelKundeBankName
    QToolButton* m_stammdaten = nullptr; // AuswahlSpeedButton
    TNumberEdit* m_betrag = nullptr;  // BetragEdit
    QLabel* m_geld = nullptr;         // LabelGeld
    QLineEdit* m_zweck = nullptr;     // VZweckEdit
    QPushButton* m_ok = nullptr;      // OKBtn
    QPushButton* m_abbruch = nullptr; // CancelBtn
    QPushButton* m_hilfe = nullptr;   // HelpBtn
};

}
