// "WEG Abstimmung Rücklagen / Vermögen": the reserves of an owners' association
// beside its assets as at the end of the last settlement period, with the
// accruals list, the print of the reconciliation and the distribution of the
// reserves over the units.
#pragma once
#include "core/report/ReportPrinter.h"
#include "reserves/WEGAbstimmung.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;

namespace domv {

class Database;
class Dataset;
class GruppierteListe;
class TDM_2;

class TWEGAbstimmungDlg : public QDialog {
    Q_OBJECT
public:
    TWEGAbstimmungDlg(Database& db, TDM_2& dm2, Dataset& rap, QWidget* parent = nullptr);
    ~TWEGAbstimmungDlg() override;

    // Builds all tables and labels for the current house.
    void Berechnen();
    const WEGAbstimmung& abstimmung() const { return m_abstimmung; }

    void BtnPrintClick();              // "Abstimmung Rücklagen / Vermögen"
    void dxBarButtonRLEigDruckClick(); // "Rücklagenverteilung auf Wohneinheiten"
    void cxButtonRAPClick();           // the accruals list

    // Shows a layout type on its rows (default: the report chooser).
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTableWidget* grid(const QString& name);
    void drucken(const QString& typ, const QString& titel, const QString& quelle, std::shared_ptr<report::ReportRows> zeilen);

    Database& m_db;
    WEGAbstimmung m_abstimmung;
    QLabel* m_haus = nullptr;
    // The investments, one group per stock account with its closing stock as footer.
    std::unique_ptr<Dataset> m_geldDaten;
    GruppierteListe* m_geldListe = nullptr;
    QTreeView* m_geldanlagen = nullptr;     // cxGridGeld
    QTableWidget* m_ruecklagen = nullptr;   // cxGridRL
    QTableWidget* m_vermoegen = nullptr;    // cxGridVermoegen
    QTableWidget* m_abgrenzungen = nullptr; // cxGridRAP
    QLabel* m_standGeld = nullptr, *m_summeGeld = nullptr;
    QLabel* m_standRL = nullptr, *m_summeRL = nullptr;
    QLabel* m_summeVermoegen = nullptr;
    QLabel* m_rlVermoegen = nullptr, *m_summeRLVermoegen = nullptr;
    QLabel* m_zeitraum = nullptr, *m_kosten = nullptr, *m_vorauszahlungen = nullptr;
    QLabel* m_ergebnisText = nullptr, *m_ergebnis = nullptr;
    QLabel* m_status = nullptr;
};

}
