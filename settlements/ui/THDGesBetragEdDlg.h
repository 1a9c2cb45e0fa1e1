// The postings whose household-services parts make up one line of the
// statements dialog's overview; "&Buchung bearbeiten" opens a posting in the
// booking dialog to correct it.
#pragma once
#include "settlements/HDBerechnung.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;
class Dataset;

class THDGesBetragEdDlg : public QDialog {
    Q_OBJECT
public:
    // Which debit accounts of the line's group are listed.
    enum class Seitenbedingung {
        Seite,             // KBEW = the side
        SeiteVerteilt,     // the side, accounts passed on (KVERTEILUNG "J")
        SeiteNichtVerteilt, // the side, accounts not passed on
        BeideSeiten,       // tenants' and owners' accounts
    };

    explicit THDGesBetragEdDlg(Database& db, QWidget* parent = nullptr);
    ~THDGesBetragEdDlg() override;

    // Set by the caller before Execute.
    int onr = 0;
    bool bewohnerSeite = true;
    QDate abrVon, abrBis;
    Seitenbedingung bedingung = Seitenbedingung::Seite;

    // Shows the postings of the overview line modally; true when a posting was edited.
    bool Execute(const HDBerechnung::Zeile& zeile);
    void OpenBookings();
    void BtnBuchEdClick();
    int anzahl() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    HDBerechnung::Zeile m_zeile;
    bool m_bearbeitet = false;

    QLabel* m_art = nullptr;          // LabelArt
    QLabel* m_text = nullptr;         // LabelText
    QLabel* m_betrag = nullptr;       // LabelBetrag
    QLabel* m_verteilung = nullptr;   // LabelVerteilung
    QTableWidget* m_grid = nullptr;   // cxGrid1
    QPushButton* m_bearbeiten = nullptr; // BtnBuchEd
    QPushButton* m_zurueck = nullptr;    // OKBtn
    QPushButton* m_hilfe = nullptr;      // HelpBtn
    QList<int> m_bnr;                 // the rows' posting numbers
};

}
