// "Primanota und DATEV-Export": the DATEV journal of one client and period,
// printed, written as "DATEV_EXPORT.CSV" or as the transfer files DE001/DV01.
#pragma once
#include "accounting/DatevJournal.h"
#include "accounting/DatevMandant.h"
#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace domv {

class Database;

class TDatevExDlg : public QDialog {
    Q_OBJECT
public:
    TDatevExDlg(Database& db, int mandantNr, QWidget* parent = nullptr);
    ~TDatevExDlg() override;

    // Builds the journal for the period shown.
    void PrimanotaLaden();
    void DatevExportBtnClick();
    void PrintBtnClick();
    void CsvExportClick();
    void InfoClick();

    const DatevJournal& journal() const { return m_journal; }
    QString status() const;

    // Test seam: the print of a layout type (default: the report chooser).
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void zeitGewaehlt();
    void datumGeaendert();
    void statusZeigen(int anzahl, double summe);

    Database& m_db;
    DatevMandant m_mandant;
    DatevJournal m_journal;
    bool m_bereit = false;
    bool m_schutz = false;
    int m_ersterHaus = 0;
    QComboBox* m_zeit = nullptr;
    QDateEdit* m_von = nullptr;
    QDateEdit* m_bis = nullptr;
    QCheckBox* m_zehnTage = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;
};

}
