// "Kaution Bewohner": a tenant's deposit ledger (BUCHKAUT) with the deposit
// columns of the tenant row, the entries' editor and the settlement. The rules
// are Kaution.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace domv {

class Database;
class Dataset;
class Datumsfeld;
class TNumberEdit;

class TBuKautListDlg : public QDialog {
    Q_OBJECT
public:
    // `buchungen` is the shared ledger dataset (TMain_DM.BuKautIBDataSet).
    TBuKautListDlg(Database& db, Dataset& buchungen, QWidget* parent = nullptr);
    ~TBuKautListDlg() override;

    // Set by the opener before showing.
    int ONR = 0;
    int KNR = 0;
    // True: the window reads, edits and saves the tenant row itself (from the
    // deposit list, with the group "Stammdaten"). False: `Bewohner` is the
    // opener's tenant row in edit state, which the opener saves.
    bool SelbstBearbeiten = false;
    Dataset* Bewohner = nullptr;

    // The handlers (public for the callers and tests that drive the window).
    void NeuBtnClick();
    void BearbBtnClick();
    void DelBtnClick();
    void ListeBtnClick();
    void cxButtonAbrechnenClick();
    void OKBtnClick();
    void CancelBtnClick();
    void SaldenBerechnen();

    // The prints through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;
    // Shows a sub-dialog modally; tests replace it.
    std::function<int(QDialog&)> zeigen;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void FormShow();
    void kopfLaden();
    void felderSchreiben();
    void abrechnungDrucken();
    Dataset& bewohner();

    Database& m_db;
    Dataset& m_buchungen;
    std::unique_ptr<Dataset> m_eigenerBewohner;
    bool m_gezeigt = false;
    bool m_geschlossen = false;

    QTabWidget* m_seiten = nullptr;      // cxPageControl1
    QGroupBox* m_stammdaten = nullptr;   // cxGroupBoxStammdaten
    QLabel* m_stammText = nullptr;       // the tenant's data in the group
    QLabel* m_einheit = nullptr;         // LabelEinheit
    QLabel* m_name = nullptr;            // LabelName
    TNumberEdit* m_vereinbart = nullptr; // cxDBCurrencyEditVereinbart
    Datumsfeld* m_abgerechnet = nullptr; // cxDBDateEditAbgerechnet
    QComboBox* m_kontoArt = nullptr;     // DBComboBox1
    QLineEdit* m_konto = nullptr;        // cxDBTextEditKonto
    QLineEdit* m_bank = nullptr;         // cxDBTextEditBank
    QLineEdit* m_blz = nullptr;          // cxDBTextEditBLZ
    QTableView* m_grid = nullptr;        // cxGridBuKaut
    QLabel* m_einbezahlt = nullptr;      // LabelEinbezahlt
    QLabel* m_stand = nullptr;           // LabelStand
    double m_standWert = 0.0;
};

}
