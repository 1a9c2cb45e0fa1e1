// "Automatische Sollstellung der vereinbarten Zahlungen": turns one month of the
// agreed payments of one house or all houses into open items.
#pragma once
#include "core/ListEntry.h"
#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class Sollstellungslauf;
class Verwalterverguetung;

class TASollstDlg : public QDialog {
    Q_OBJECT
public:
    explicit TASollstDlg(Database& db, QWidget* parent = nullptr);
    ~TASollstDlg() override;

    // Before Execute: the administrator fees instead of the agreed payments.
    bool Verwaltergebuehr = false;
    // Shows the dialog modally; true when it closed through "&Zurück" or after a run.
    bool Execute();
    // Fills the lists and month statuses without showing (Execute does it first).
    void vorbereiten();

    void OKBtnClick();
    // The print of the result table through the report chooser; tests replace it.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;
    Sollstellungslauf& lauf() { return *m_lauf; }
    Verwalterverguetung& verguetung() { return *m_verwVerg; }
    // Fee mode: calculates the chosen month and lists the fees on the second tab;
    // false (the tab is not entered) when there are no positions.
    bool VerwVergBerechnen();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void MonatsStatusLaden();
    void beschriften();
    void eingabeSeite();
    void ergebnisSeite();
    void auswahlUebernehmen();
    void druckenClick();
    void statusZeigen(int monat);
    void seiteWechseln(int tab);
    void verguetungSollstellen();

    Database& m_db;
    std::unique_ptr<Sollstellungslauf> m_lauf;
    std::unique_ptr<Verwalterverguetung> m_verwVerg;
    std::unique_ptr<Dataset> m_verwVergListe; // the calculation as listed and posted
    EntryList m_haeuser;
    std::array<int, 12> m_status{};
    bool m_gezeigt = false;
    bool m_vorbereitet = false;

    QRadioButton* m_nurHaus = nullptr;   // NurHRButton
    QComboBox* m_haus = nullptr;         // HausCBox
    QWidget* m_panelHaus = nullptr;      // PanelHaus
    QPushButton* m_hausSuche = nullptr;  // HausSpeedButton
    QRadioButton* m_alle = nullptr;      // AlleORButton
    QStackedWidget* m_seiten = nullptr;
    QWidget* m_eingabe = nullptr;        // cxTabSheet1
    QLabel* m_eingabeTitel = nullptr;
    QComboBox* m_monat = nullptr;        // MonatCBox
    QComboBox* m_jahr = nullptr;         // JahrCBox
    QRadioButton* m_tagStamm = nullptr;  // RadioButtonTagStamm
    QRadioButton* m_mitDatum = nullptr;  // RadioButtonDatum
    QLineEdit* m_datum = nullptr;        // MaskEdit1
    QPushButton* m_sollstellen = nullptr; // BitBtnSollstellen
    std::array<QLabel*, 12> m_bilder{};  // Image1..Image12
    std::array<QToolButton*, 12> m_fragen{}; // SpeedButton1..SpeedButton12
    QLabel* m_statusText = nullptr;      // StatusLabel
    QTableView* m_grid = nullptr;        // cxGridASollst
    QPushButton* m_zurueck = nullptr;    // CancelBtn
    QPushButton* m_weitere = nullptr;    // dxBarLargeButtonWeitere
    QPushButton* m_ok = nullptr;         // OKBtn
    QPushButton* m_drucken = nullptr;    // btnDrucken
    QLabel* m_kopf = nullptr;            // Label1
    QLabel* m_hinweis = nullptr;         // Label3
    QLabel* m_datumLabel = nullptr;      // "Datum der Sollbuchungen:"
    QTabBar* m_tabs = nullptr;           // the tabs of cxPageControl1 (fee mode)
    QPushButton* m_berechnen = nullptr;  // cxButtonVerwVergBerechnen
    QWidget* m_verguetungSeite = nullptr; // cxTabSheet2
    QLabel* m_berechnungInfo = nullptr;  // LabelVerwVergBerechnungInfo
    QTableView* m_verwVergGrid = nullptr; // cxGridVerwVerg
};

}
