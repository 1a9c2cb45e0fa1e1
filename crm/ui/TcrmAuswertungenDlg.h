// "Listen und Auswertungen": the list of activities of a period and the effort
// per unit of chosen houses with its chart, both printed through the report chooser.
#pragma once
#include "core/ListEntry.h"
#include "core/report/ReportPrinter.h"
#include "crm/CrmAuswertungen.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace domv {

class Database;

class TcrmAuswertungenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TcrmAuswertungenDlg(Database& db, QWidget* parent = nullptr);
    ~TcrmAuswertungenDlg() override;

    // "Vorschau / Drucken": the print of the page shown.
    void dxBarLargeButtonDruckenClick();
    void cxButtonListeDruckenClick();
    void cxButtonAufwandDruckenClick();
    // The effort page's lists: ">", ">>", "<", "<<".
    void rechts(bool alle);
    void links(bool alle);
    void alleKategorien(bool markiert);

    // The choices as the prints read them.
    QList<CrmAuswertungen::KategorieWahl> kategorieWahl() const;
    CrmAuswertungen::Zeitraum zeitraum() const;
    CrmAuswertungen::ListenWahl listenWahl() const;

    // Runs the chooser for a report type (tests replace it); its result is the chooser's.
    std::function<int(const QString& typ, const report::ReportBinder& binder)> berichtAusfuehren;

    QComboBox* zeitWahl() const { return m_zeit; }
    QDateEdit* von() const { return m_von; }
    QDateEdit* bis() const { return m_bis; }
    QListWidget* kategorien() const { return m_kategorien; }
    QTabWidget* seiten() const { return m_seiten; }
    QComboBox* haus() const { return m_haus; }
    QCheckBox* art(int n) const { return m_arten[n]; } // 0 Vorgänge, 1 Termine, 2 Aufgaben, 3 Anrufe
    QRadioButton* status(int n) const { return m_status[n]; } // 0 Unerledigt, 1 Erledigt, 2 Alle
    QRadioButton* alleMitarbeiter() const { return m_alleMitarbeiter; }
    QComboBox* mitarbeiter() const { return m_mitarbeiter; }
    QListWidget* nichtAusgewaehlt() const { return m_links; }
    QListWidget* ausgewaehlt() const { return m_rechts; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void zeitGewaehlt(int wahl);
    void datumEingegeben();
    void knoepfeAktualisieren();
    void verschieben(QListWidget* von, QListWidget* nach, bool alle, bool sortiert);
    bool kategorienPruefen() const;
    QString zeitraumText() const;

    Database& m_db;
    EntryList m_haeuser;
    QComboBox* m_zeit = nullptr;
    QDateEdit* m_von = nullptr;
    QDateEdit* m_bis = nullptr;
    QListWidget* m_kategorien = nullptr;
    QTabWidget* m_seiten = nullptr;
    QComboBox* m_haus = nullptr;
    QCheckBox* m_arten[4] = {};
    QRadioButton* m_status[3] = {};
    QRadioButton* m_alleMitarbeiter = nullptr;
    QRadioButton* m_einMitarbeiter = nullptr;
    QComboBox* m_mitarbeiter = nullptr;
    QListWidget* m_links = nullptr;
    QListWidget* m_rechts = nullptr;
    QPushButton* m_knoepfe[4] = {}; // ">", ">>", "<", "<<"
    bool m_bereit = false;       // the period controls react only once shown
    bool m_eingegeben = false;   // a date was typed: the edits hold the period
};

}
