// "Zahlung": the editor of one payment kind of a house (name, class, interval and
// month of the automatic debit, priority; VAT rates in Austria).
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace domv {

class Database;
class Dataset;

class THZartenDlg : public QDialog {
    Q_OBJECT
public:
    explicit THZartenDlg(Database& db, QWidget* parent = nullptr);

    // The side edited and the open dataset of its kinds; set before each use.
    void setzen(Dataset& vorausz, bool bewohner);
    // Appends a kind to the house's side that has `anzahl` kinds; true when saved.
    bool NewZahlungsart(int haus, int anzahl);
    // Edits the current row of the side that has `anzahl` kinds; true when saved.
    bool EditZahlungsart(int anzahl);
    // What the two do before showing (tests drive the open editor from here).
    void neuVorbereiten(int haus, int anzahl);
    void bearbeitenVorbereiten(int anzahl);

    void OKBtnClick();
    void CancelBtnClick();

protected:
    void reject() override { CancelBtnClick(); }

private:
    void FormShow();
    void monateFuellen(int monat);
    void prioritaetenFuellen(int anzahl);

    Database& m_db;
    Dataset* m_ds = nullptr;
    bool m_bewohner = true;
    bool m_neu = false;
    int m_anzahl = 0;
    QLineEdit* m_bez = nullptr;     // DBEdit1
    QComboBox* m_art = nullptr;     // ZArtCBox
    QComboBox* m_soll = nullptr;    // SollCBox
    QLabel* m_imMonat = nullptr;    // Label4
    QComboBox* m_monat = nullptr;   // MonatCBox
    QComboBox* m_prio = nullptr;    // cbDBPrio
    QWidget* m_austria = nullptr;   // PanelAustria
    QComboBox* m_gMwst = nullptr;   // GMwstCBox
    QComboBox* m_pMwst = nullptr;   // PMwstCBox
};

}
