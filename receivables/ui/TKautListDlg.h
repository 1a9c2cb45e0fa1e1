// "Kautionsliste Bewohner": the deposits of the tenants of one house or all
// houses with what is agreed, received, open and held, filtered by settlement,
// period and vacancy; opens a tenant's ledger, prints the list and reminders.
#pragma once
#include "core/ListEntry.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/Kaution.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableView;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class Datumsfeld;
class TDM_2;
class TMain_DM;

class TKautListDlg : public QDialog {
    Q_OBJECT
public:
    TKautListDlg(TMain_DM& dm, TDM_2& dm2, QWidget* parent = nullptr);
    ~TKautListDlg() override;

    // The handlers (public for the callers and tests that drive the window).
    void ListeLaden();
    void BearbBtnClick();
    void PrintBtnClick();
    void MahnBtnClick();
    void AbgerechnetCBoxClick(); // a typed date
    // The list's dataset (one row per tenant account).
    Dataset& liste() { return *m_liste; }
    Kaution::Listenfilter filter() const;
    int ladevorgaenge() const { return m_ladevorgaenge; }

    // The prints through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;
    // Opens the ledger of the list's row (house, account); true after OK. Tests replace it.
    std::function<bool(int onr, int knr)> kontoBearbeiten;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void FormShow();
    void zeitraumSetzen();
    void drucken(const QString& typ);
    bool alleBewohner() const;
    int gewaehlterFilter() const;
    void filterSetzen(int filter);

    TMain_DM& m_dm;
    TDM_2& m_dm2;
    Database& m_db;
    std::unique_ptr<Dataset> m_liste;
    EntryList m_haeuser;
    bool m_gezeigt = false;
    bool m_laedt = false;
    int m_ladevorgaenge = 0;

    QComboBox* m_haus = nullptr;             // HausCBox
    QToolButton* m_hausSuche = nullptr;      // HausSpeedButton
    QRadioButton* m_abgerechnet = nullptr;   // AbgerechnetRButton
    QRadioButton* m_nichtAbger = nullptr;    // NichtAbgerechnetRButton
    QRadioButton* m_alle = nullptr;          // AlleRButton
    QRadioButton* m_offen = nullptr;         // OffenRButton
    QCheckBox* m_leerstand = nullptr;        // LeerstandCheckBox
    QComboBox* m_zeit = nullptr;             // ZeitCBox
    Datumsfeld* m_von = nullptr;             // VonDateEdit
    Datumsfeld* m_bis = nullptr;             // BisDateEdit
    QLabel* m_vonLabel = nullptr;
    QLabel* m_bisLabel = nullptr;
    QTableView* m_grid = nullptr;            // cxGridKautList
    QLabel* m_status = nullptr;              // dxStatusBar1
};

}
