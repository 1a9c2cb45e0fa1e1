// "Liste der Rechnungsbgrenzungsbuchungen": the accrual bookings that the
// reconciliation of an owners' association found; a booking is changed or its
// account's statement opened from here, and the list printed.
#pragma once
#include "core/report/ReportData.h"

#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <memory>
#include <QList>
#include <functional>
#include <memory>

class QLabel;
class QTableWidget;

namespace domv {

class Database;

class TRAPListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRAPListDlg(Database& db, QWidget* parent = nullptr);

    // A booking was changed from the list; the caller recomputes.
    bool Geaendert = false;

    // The bookings to list (none: the empty list).
    void laden(const QList<int>& buchungen);
    const report::ReportRows& zeilen() const { return *m_zeilen; }
    // The booking number of the current row (-1: none).
    int aktuelleBuchung() const;
    void setAktuelleBuchung(int bnr);
    QString statusText() const;

    void buchungAendern();
    void kontoauszug();
    void drucken();

    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

private:
    void anzeigen(int bnr);
    // After the collective viewer: the row of the viewer's collective.
    void sammlerPositionieren(int lbnr, int bnr);

    Database& m_db;
    QList<int> m_buchungen;
    std::shared_ptr<report::ReportRows> m_zeilen;
    QTableWidget* m_grid = nullptr;
    QLabel* m_leer = nullptr;
    QLabel* m_summe = nullptr;
    QLabel* m_status = nullptr;
};

}
