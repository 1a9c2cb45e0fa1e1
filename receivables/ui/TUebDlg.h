// "Überweisung": one transfer order, the current row of the order dataset
// (AUFTRAG) — payer, payee with bank data, amount, date, two purpose lines and
// the house and account its turnover is booked to.
#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class TNumberEdit;

class TUebDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUebDlg(Dataset& auftraege, QWidget* parent = nullptr);

    // 0 DIN A4 forms (payer optional, no checks), 1 a payment file per account,
    // 2 QIF, 3 a file per bank code (payer from ComboBox1), 4 a row the opener
    // appended and filled (booking dialog, manual debit posting).
    int Modus = 0;
    // ANR after a save, -1 after a cancel.
    int GespeicherteANR = -1;

    // Appends a row (unless Modus 4) with today's date, the current paying bank,
    // DRUCKEN "J" and AART 1; true when saved.
    bool ExecuteNew();
    // Edits the current row; payee pickers and amount stay fixed. True when saved.
    bool ExecuteEdit();

    // Modus 3: the payer bank accounts (texts and their BANKEN.NR) of the chosen
    // bank code, which the transfer list fills.
    void setBankListe(const QStringList& texte, const QList<int>& nummern, const QString& bankleitzahl);
    // Modus 4: the opener hides "B/E", "&Lieferant" and the assignment area.
    void setAuswahlVerborgen(bool verborgen);

    void AuftraggeberLaden();
    void ZuordnungAnzeigen();
    // "&Abbruch": the row's changes are dropped (a new row disappears).
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OKBtnClick();
    void BESpeedButtonClick();
    void LiefSpeedButtonClick();
    void ComboBox1Change();
    void SpeedButton9Click();
    void DBEdit3Exit();
    bool DBEditIBANExit();

    void felderZeigen();
    void felderUebernehmen();
    int gewaehlteBank() const;
    bool sepaSeite() const;

    Dataset& m_ds;
    Database& m_db;
    bool m_neu = false;
    bool m_gezeigt = false;
    bool m_laden = false;
    bool m_auswahlVerborgen = false;
    QList<int> m_bankNummern;
    QString m_bankleitzahl;

    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QGroupBox* m_gruppeBankwahl = nullptr; // GroupBox3
    QComboBox* m_bankwahl = nullptr;       // ComboBox1
    QToolButton* m_bankSuchen = nullptr;   // SpeedButton9
    QGroupBox* m_gruppeZahler = nullptr;   // GroupBox1
    QLabel* m_zahler = nullptr;            // Label1
    QLabel* m_zahlerTitel = nullptr;       // Label11
    QCheckBox* m_mitZahler = nullptr;      // CheckBox1
    QLineEdit* m_empf = nullptr;           // DBEdit1
    QPushButton* m_personWahl = nullptr;   // BESpeedButton
    QPushButton* m_kontaktWahl = nullptr;  // LiefSpeedButton
    QStackedWidget* m_seiten = nullptr;    // NotebookBLZBIC
    QWidget* m_seiteBLZ = nullptr;
    QWidget* m_seiteBIC = nullptr;
    QLineEdit* m_konto = nullptr;          // DBEdit2
    QLineEdit* m_blz = nullptr;            // DBEdit3
    QLineEdit* m_bank = nullptr;           // DBEdit4
    QLineEdit* m_iban = nullptr;           // DBEditIBAN
    QLineEdit* m_bic = nullptr;            // DBEdit7
    TNumberEdit* m_betrag = nullptr;       // DBEdit5
    QLabel* m_waehrung = nullptr;          // Label2
    QDateEdit* m_datum = nullptr;          // cxDBDateEdit1
    QComboBox* m_zweck1 = nullptr;         // DBVZweck1CBox
    QComboBox* m_zweck2 = nullptr;         // DBVZweck2CBox
    QGroupBox* m_gruppeZuordnung = nullptr; // GroupBox4
    QLabel* m_zuordnung = nullptr;         // LiefLabel
};

}
