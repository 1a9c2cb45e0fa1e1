// "Bilanz": the stock accounts of one house or of all houses at a date with
// their balances and the totals of assets and liabilities.
#pragma once
#include "accounting/BilanzSchweiz.h"

#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <memory>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace domv {

class Database;
class TDM_2;
class TKtoEdForm;

class TBilanzSchweizDlg : public QDialog {
    Q_OBJECT
public:
    TBilanzSchweizDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);

    int BilanzHaus = 0;
    // Reruns the procedure and the totals and positions the grid on the account
    // (the first row for -1).
    void Aktualisieren(int konto);

    // The account of the current row (-1: none).
    int aktuellesKonto() const;
    const BilanzSchweiz::Summen& summen() const { return m_summen; }
    // Test seams: the account editor's run and the print of a layout type.
    std::function<bool(TKtoEdForm&)> kontoBearbeiten;
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bearbeitenClick();
    void druckenClick();

    Database& m_db;
    TDM_2& m_dm2;
    bool m_gezeigt = false;
    bool m_schutz = false;
    std::shared_ptr<report::ReportRows> m_zeilen;
    BilanzSchweiz::Summen m_summen;
    QComboBox* m_haus = nullptr;
    QDateEdit* m_datum = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;
};

}
