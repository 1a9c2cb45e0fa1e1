// "Liste der Bankenbezeichnungen und BLZ" / "Liste der Kassen" / "Liste der
// Anlagekonten" (heading "Liste der Banken"): the bank directory (BANKORT) of one
// kind, to pick an entry and to add, edit and delete entries.
//
// A caller sets Editor->Art, shows the list modally and on OK copies Bank, BLZ,
// BIC (and KurzBez). Closing the list commits what was saved or deleted in it.
// For banks a bank code typed below the list takes the bank from the bank-code
// directory (ONLBBLZ), so a new firm finds its bank before its list holds any.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TBankOrtEDlg;

class TBankOrtDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBankOrtDlg(Dataset& bankOrte, QWidget* parent = nullptr);
    ~TBankOrtDlg() override;

    TBankOrtEDlg* Editor = nullptr;
    // Opened from a unit being created: the caller's transaction holds the new
    // unit, so closing leaves committing to the caller.
    bool NeueEinheit = false;

    // The chosen entry after "Aus&wählen" (empty when the list was empty).
    QString Bank, BLZ, BIC, KurzBez;
    // The caller's bank code, preset in the directory field (banks).
    QString VorgabeBLZ;

public slots:
    void AuswahlBtnClick();
    void NeuBtnClick();
    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    // "Aus BLZ-&Verzeichnis": the bank of the typed code is chosen.
    void VerzeichnisBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void anzahlZeigen();

    Dataset& m_ds;
    Database& m_db;
    QTableView* m_grid = nullptr;
    QLabel* m_anzahl = nullptr;
    QPushButton* m_auswahl = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_hilfe = nullptr;
    QWidget* m_verzeichnisZeile = nullptr;
    QLineEdit* m_blzSuche = nullptr;
    QPushButton* m_verzeichnis = nullptr;
};

}
