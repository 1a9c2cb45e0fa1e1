// "Überweisungsliste": the pending transfer orders of one bank account, of the
// accounts with one bank code or of all banks; edits and deletes them and turns
// the chosen ones into printed forms, a DTAUS or SEPA file, or a QIF file.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class Datumsfeld;
class TUebAuswDlg;
class TUebDlg;

class TUListeDlg : public QDialog {
    Q_OBJECT
public:
    // auftraege: the shared order dataset (its select is restored when the list goes).
    explicit TUListeDlg(Dataset& auftraege, QWidget* parent = nullptr);
    ~TUListeDlg() override;

    // 0 DIN A4 forms, 1 a payment file per bank account, 2 QIF, 3 a payment file
    // of the accounts with one bank code.
    int Modus = 0;
    // Folder of the DTAUS and SEPA files ([DTA] PfadUeb), with a trailing "/".
    QString Zielordner;

    // Fills the bank choice and shows the list; refuses without bank accounts.
    void Execute();
    void BankenLaden();
    void BankleitzahlenLaden();
    void AuftraggeberListeLaden();
    void ListeLaden();
    void UeberweisungenErstellen(bool mehrere);
    void ZielordnerSpeichern();

    // Print seams: the report chooser for a print type, and the print at once of
    // the forms and slips (default: the shared chooser's default layout).
    BerichtDrucken berichtDrucken;
    BerichtDrucken sofortDrucken;
    // The save dialog of the QIF export: the chosen file, empty on cancel.
    std::function<QString(const QString& vorschlag)> dateiWaehlen;
    // The modal run of the choice dialog (test seam); default exec().
    std::function<int(TUebAuswDlg&)> auswahlZeigen;

    TUebAuswDlg& auswahl() { return *m_auswahl; }
    TUebDlg& ueberweisung() { return *m_ueb; }
    int anzahl() const { return m_anzahl; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void BankCBoxChange();
    void AlleCheckBoxClick();
    void NeuBtnClick();
    void BearbBtnClick();
    void DelBtnClick();
    void PrintBtnClick();
    void PrintListBtnClick();
    void ZielBtnClick();
    void FormulareDrucken();
    void QIFExport();
    bool dateiLauf(QList<int>& geschrieben);
    void statusZeigen();
    void oeffnen(bool nurGewaehlte);
    int gewaehlteBank() const;
    QDate datum() const;
    QString datumText() const;

    Dataset& m_ds;
    Database& m_db;
    QString m_alteAuswahl;
    std::unique_ptr<TUebAuswDlg> m_auswahl;
    std::unique_ptr<TUebDlg> m_ueb;
    QList<int> m_bankNummern;    // parallel to BankCBox in modes 0 to 2
    QList<int> m_bankNrListe;    // TUListeDlg.BankNrListe (mode 3)
    QStringList m_zahlerTexte;
    QString m_bankleitzahl;      // TUListeDlg.BankleitzahlAuswahl
    QString m_zahlerKonto;       // payer account of the chosen bank
    int m_anzahl = 0;
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;
    bool m_laeuft = false;       // a run or print is in progress: no closing
    bool m_erstellt = false;     // forms printed or a file written in this run
    QList<int> m_geschrieben;    // the orders of the file just written: the list shows them
    bool m_gezeigt = false;

    QLabel* m_bankTitel = nullptr;     // "Überweisungen für :"
    QComboBox* m_bank = nullptr;       // BankCBox
    QCheckBox* m_alle = nullptr;       // AlleCheckBox
    Datumsfeld* m_datum = nullptr;     // DatumMaskEdit
    QPushButton* m_leeren = nullptr;   // ClearBtn
    QRadioButton* m_neuesFormular = nullptr; // RadioButton1
    QRadioButton* m_altesFormular = nullptr; // RadioButton2
    QTableView* m_grid = nullptr;      // cxGridUebListDlg
    QLabel* m_status = nullptr;
    QPushButton* m_drucken = nullptr;  // PrintBtn
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_liste = nullptr;    // PrintListBtn
    QPushButton* m_ziel = nullptr;     // ZielBtn
    QMenu* m_druckWas = nullptr;       // dxRibbonPopupMenuDruckWas
};

}
