// "Journal Einnahmen und Ausgaben (Ist-Buchhaltung)": receipts and expenses of
// one house in a period, as a journal or by account, with net, VAT and gross
// totals; printed through the report chooser.
#pragma once
#include "accounting/JournalEinAus.h"
#include "core/ListEntry.h"

#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <memory>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace domv {

class Database;
class TDM_2;

class TJournalEinAusDlg : public QDialog {
    Q_OBJECT
public:
    TJournalEinAusDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TJournalEinAusDlg() override;

    int Haus = 0;
    // Shows the house and its account ranges and recomputes.
    void HausLaden();
    // Runs the procedure and fills the status.
    void Auswerten();

    const report::ReportRows& ergebnis() const { return *m_zeilen; }
    const JournalEinAus::Summen& summen() const { return m_summen; }
    // Test seam: the print of a layout type (default: the report chooser).
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeitGewaehlt();
    void datumGeaendert();
    void modusGeaendert();
    void weiterClick();
    void hausClick();
    JournalEinAus::Auswahl auswahl() const;
    int seite() const;

    Database& m_db;
    TDM_2& m_dm2;
    bool m_schutz = false;
    bool m_gezeigt = false;
    QString m_hausText;
    std::shared_ptr<report::ReportRows> m_zeilen;
    JournalEinAus::Summen m_summen;
    QLabel* m_haus = nullptr;
    QComboBox* m_zeit = nullptr;
    QDateEdit* m_von = nullptr;
    QDateEdit* m_bis = nullptr;
    QRadioButton* m_journal = nullptr;
    QRadioButton* m_nachKonten = nullptr;
    QComboBox* m_eVon = nullptr;
    QComboBox* m_eBis = nullptr;
    QComboBox* m_aVon = nullptr;
    QComboBox* m_aBis = nullptr;
    QRadioButton* m_ein = nullptr;
    QRadioButton* m_aus = nullptr;
    QRadioButton* m_einAus = nullptr;
    QLabel* m_sortLabel = nullptr;
    QComboBox* m_sort = nullptr;
    QLabel* m_werte[9] = {};
    QLabel* m_warten = nullptr;
};

}
