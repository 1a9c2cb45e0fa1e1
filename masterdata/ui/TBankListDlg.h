// "Liste der Bestandskonten" (window "Bestandskonten"): the bank and cash
// accounts of one kind, searched and filtered by house, to pick one (the
// confirm button "&Auswahl") or to browse ("&Zurück"), and to create, edit and
// delete them.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;

class TBankListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBankListDlg(Dataset& banken, QWidget* parent = nullptr);
    ~TBankListDlg() override;

    // Caption of the confirm button and whether "&Abbruch" is shown (picking).
    void setBestaetigen(const QString& caption, bool abbruchZeigen);

    int BankNr = -1;            // in: account to position on; out: the chosen one (-1: empty list)
    bool NurBLZ = false;        // in: list only accounts with this bank code
    QString FilterBLZ;
    QString GewaehlteKurzBez;   // out
    QString AnzeigeText;        // out
    QString BankText;           // out
    bool IstKasse = false;      // out

    static const QString kSuchPrompt;

public slots:
    void OKBtnClick();
    void NeuBtnClick();
    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    void SucheBeendenClick();
    // Reads the rows of the chosen kind, house and search text; positions on nr.
    void ListeLaden(int nr = -1);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int art() const;
    QString suchText() const;
    void suchePrompt();

    Dataset& m_ds;
    Database& m_db;
    QString m_alterSelect;
    bool m_bereit = false;
    QTableView* m_grid = nullptr;
    QComboBox* m_art = nullptr;
    QLineEdit* m_suche = nullptr;
    QLabel* m_suchHinweis = nullptr;
    QPushButton* m_sucheBeenden = nullptr;
    QComboBox* m_haus = nullptr;
    QPushButton* m_hausAuswahl = nullptr;
    QLabel* m_anzahl = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
