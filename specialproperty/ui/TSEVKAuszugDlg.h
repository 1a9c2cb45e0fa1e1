// "Kontoauszug SE-Vertrag": the statement of one special-property contract's
// sub-ledger for a period and a range of its accounts, with opening balance,
// income, expenses and new balance; lines are changed or deleted together with
// the house-ledger posting behind them.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "specialproperty/SEVKontoauszug.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class SEVDaten;
class SEVSollBuchung;
class TSEVAuswDlg;

class TSEVKAuszugDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSEVKAuszugDlg(Database& db, QWidget* parent = nullptr);
    ~TSEVKAuszugDlg() override;

    int AuszugONR = 0;
    int AuszugSEVKNR = 0;
    int KNRVon = 0;
    int KNRBis = 0;
    double Einnahmen = 0.0;
    double Ausgaben = 0.0;
    double SaldoVortrag = 0.0;

    void KontenFuellen(SEVKontoauszug::Kontenart art);
    void AuszugLaden(int bnr);
    double SaldoVortragBerechnen(bool mitSaldovortrag, const QDate& datum);
    void SummenAnzeigen();
    void VertragAnzeigen();
    bool VertragWechseln();
    Dataset& zeilen();

    // Test seams: the item dialog and the contract chooser run modally; the print.
    std::function<int(QDialog&)> dialogZeigen;
    BerichtDrucken berichtDrucken;

public slots:
    void ZeitCBoxChange();
    void VonMEditPropertiesEditValueChanged();
    void KKlasseCBoxChange();
    void CheckBoxKeinSaldoVortragClick();
    void EditBitBtnClick();
    void DelBitBtnClick();
    void PrintBitBtnClick();
    void BitBtnVertragWechselnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeitraumSetzen();
    QString betragText(double betrag) const;

    Database& m_db;
    std::unique_ptr<SEVDaten> m_daten;
    std::unique_ptr<SEVSollBuchung> m_regeln;
    std::unique_ptr<TSEVAuswDlg> m_auswahl;
    QList<SEVKontoauszug::Konto> m_konten;
    bool m_bereit = false;

    QLabel* m_titel = nullptr;          // LabelAuswahl
    QComboBox* m_zeit = nullptr;        // ZeitCBox
    QLineEdit* m_von = nullptr;         // VonMEdit
    QLineEdit* m_bis = nullptr;         // BisMEdit
    QLabel* m_vonLabel = nullptr;
    QLabel* m_bisLabel = nullptr;
    QComboBox* m_klasse = nullptr;      // KKlasseCBox
    QComboBox* m_vonKonto = nullptr;    // VonKontoCBox
    QComboBox* m_bisKonto = nullptr;    // BisKontoCBox
    QCheckBox* m_keinSaldo = nullptr;   // CheckBoxKeinSaldoVortrag
    QLabel* m_saldoVortrag = nullptr;   // LabelSaldoVortrag
    QTableView* m_grid = nullptr;       // cxGridSEVKauszug
    QPushButton* m_aendern = nullptr;   // EditBitBtn
    QPushButton* m_loeschen = nullptr;  // DelBitBtn
    QLabel* m_ein = nullptr;            // LabelEin
    QLabel* m_aus = nullptr;            // LabelAus
    QLabel* m_saldo = nullptr;          // LabelSaldo
    QPushButton* m_zurueck = nullptr;   // OKBtn
    QPushButton* m_drucken = nullptr;   // PrintBitBtn
    QPushButton* m_vertrag = nullptr;   // BitBtnVertragWechseln
    QPushButton* m_hilfe = nullptr;     // HelpBtn
};

}
