// "Kontroll-Listen": the control and information lists of a house's last
// settlement (balances, journal, fixed amounts and shares, credits and arrears,
// allocation control list, person-days, meter readings, the VAT statement of
// commercial owners), one chosen and run with "&Weiter".
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace domv {

class Database;

class TKontrollDlg : public QDialog {
    Q_OBJECT
public:
    TKontrollDlg(Database& db, QWidget* parent = nullptr);

    // The entry selected when shown (0-based); kept between calls. The
    // settlements page's step "&4." sets 3 (credits and arrears).
    int EintragIndex = 0;

    // Shows the window modally on the current house.
    void Execute();
    // Fills the entries for the current house and selects the kept one.
    void vorbereiten();
    // "&Weiter": runs the chosen list.
    void OKBtnClick();
    // Panel "Ausdruck für:" after another entry was clicked.
    void panelAktualisieren();

    // What the lists call; tests replace them.
    BerichtDrucken berichtDrucken;
    std::function<void(int gruppe, int typ, int onr)> listeAnzeigen;
    std::function<void(int onr, bool eigentuemer)> guthabenNachzahlungen;
    std::function<void(int onr)> ustAusweis;

private:
    int eintrag() const;
    int wahl() const; // 0 Bewohner, 1 Eigentümer, 2 both

    Database& m_db;
    int m_onr = 0;
    int m_objektArt = 0;

    QListWidget* m_liste = nullptr;    // ListBox1
    QGroupBox* m_panel = nullptr;      // Panel1 "Ausdruck für:"
    QRadioButton* m_bewohner = nullptr;    // RadioButton1
    QRadioButton* m_eigentuemer = nullptr; // RadioButton2
    QRadioButton* m_beide = nullptr;       // RadioButton3
    QPushButton* m_weiter = nullptr;   // OKBtn
    QPushButton* m_abbruch = nullptr;  // CancelBtn
    QPushButton* m_hilfe = nullptr;    // HelpBtn
};

}
