// "Liste der Umlageschlüssel": the 99 allocation keys of a house (or of a
// chart-of-accounts template), tenants' and owners' keys on two pages; the
// account editor uses it as a picker ("&Auswahl").
#pragma once
#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TDM_2;
class TUschluEdDlg;

class TUschluDlg : public QDialog {
    Q_OBJECT
public:
    TUschluDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TUschluDlg() override;

    // Set by the caller before Ausfuehren.
    QString Seite = QStringLiteral("J");         // "J" the tenants' keys first, otherwise the owners'
    bool Vorlage = false;                        // Nummer is a template, not a house
    int Nummer = 0;                              // house or template
    bool TabsErlaubt = false;                    // the main window offers both sides of a house of kind 2
    bool AusKontoEditor = false;                 // opened by the account editor
    int AktNr = 1;                               // key to stand on; afterwards the chosen key
    QString OKCaption = QStringLiteral("&Zurück"); // "&Auswahl" makes it a picker

    // Shows the list modally; true on "&Zurück"/"&Auswahl". Both key tables are
    // closed afterwards.
    bool Ausfuehren();
    // A key was edited (also an editor opened and cancelled).
    bool geaendert() const { return m_geaendert; }

    // The handlers (public for tests that drive the window).
    void BearbBtnClick();
    void OKBtnClick();
    void DruckBtnClick();
    void seiteZeigen(bool bewohner);
    bool zeigtBewohner() const;
    TUschluEdDlg& editor() { return *m_editor; }
    QTableView* grid(bool bewohner) const { return bewohner ? m_bGrid : m_eGrid; }

    // The print through the report chooser; tests replace it.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

private:
    void FormShow();
    Dataset& tabelle(bool bewohner) const;

    Database& m_db;
    TDM_2& m_dm2;
    TUschluEdDlg* m_editor = nullptr;
    bool m_geaendert = false;

    QTabBar* m_tabs = nullptr;          // TabSet1
    QStackedWidget* m_seiten = nullptr; // Notebook1
    QTableView* m_bGrid = nullptr;      // cxGridBUschlu
    QTableView* m_eGrid = nullptr;      // cxGridEUschlu
    QLabel* m_status = nullptr;         // dxStatusBar1
    QPushButton* m_ok = nullptr;        // OKBtn
    QPushButton* m_abbruch = nullptr;   // CancelBtn
    QPushButton* m_drucken = nullptr;   // DruckBtn
    QPushButton* m_bearbeiten = nullptr; // BearbBtn
};

}
