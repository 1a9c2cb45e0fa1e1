// "Nachzahlungen/Guthaben": the credits and arrears a settlement left for one
// house, on two pages, posted as open items (arrears) or negative open items
// with payout orders (credits). The rules are GuthabenNachzahlungen.
#pragma once
#include "core/ListEntry.h"
#include "core/report/ReportPrinter.h"
#include "receivables/GuthabenNachzahlungen.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class TDM_2;
struct CommandCall;

class TNKGUTNzDlg : public QDialog {
    Q_OBJECT
public:
    TNKGUTNzDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TNKGUTNzDlg() override;

    // The commands that open it on the current house.
    static void Befehl(QWidget* parent, const CommandCall& call, bool kostenInklRuecklagen);

    int HausNr = 0;
    bool KostenInklRuecklagen = false; // the owners' settlement: the printed cost column includes reserves
    // Shows the window modally (print only: prints the lists of HausNr at once);
    // afterwards both lists are closed.
    void Execute(bool nurDrucken = false);

    // The handlers (public for the callers and tests that drive the window).
    void ListenLaden();
    void HausCBoxChange();
    void NachzahlungenSollstellen(int von, int bis);
    void GuthabenSollstellen(int von, int bis);
    void Loeschen(bool guthaben, GuthabenNachzahlungen::Loeschen was);
    void PrintBtnClick();
    bool istvzGewaehlt() const;
    // The print through the report chooser; tests replace it.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void FormShow();
    void SummenAnzeigen();
    void istvzEinrichten();
    bool istvzHinweis();
    // The run's order from the page's date and text (credits or back payments).
    GuthabenNachzahlungen::Auftrag auftrag(bool guthaben, int von, int bis) const;
    // Runs a posting; a failure is reported and the lists are read again either way.
    bool sollstellen(const QString& was, const std::function<void()>& buchen);
    void schliessen();
    QWidget* seite(bool guthaben);
    QMenu* sollMenue(bool guthaben);
    QMenu* loeschMenue(bool guthaben);

    Database& m_db;
    TDM_2& m_dm2;
    GuthabenNachzahlungen m_regeln;
    EntryList m_haeuser;
    int m_bsonst = 0;
    int m_bkhk = 1;
    bool m_gezeigt = false;
    bool m_geschlossen = false;

    QComboBox* m_haus = nullptr;             // HausCBox
    QToolButton* m_hausSuche = nullptr;      // HausSpeedButton
    QTabWidget* m_seiten = nullptr;          // cxPageControl1
    QCheckBox* m_istvz = nullptr;            // cbAbrISTVZ
    std::array<QTableView*, 2> m_grid{};     // arrears, credits
    std::array<QDateEdit*, 2> m_datum{};     // cxDateEdit1, cxDateEdit2
    std::array<QLineEdit*, 2> m_text{};      // NZTextEnterEdit, GuthTextEnterEdit
    std::array<QLabel*, 2> m_zeitraum{};     // the settlement period of each page
    std::array<QLabel*, 2> m_nachz{};        // "Nachzahlungen:" of each page
    std::array<QLabel*, 2> m_guth{};         // "Guthaben:"
    std::array<QLabel*, 2> m_gesamt{};       // "Gesamt:"
    QLabel* m_status = nullptr;              // the status bar's counts
    QPushButton* m_drucken = nullptr;        // PrintBtn
    QPushButton* m_zurueck = nullptr;        // OKBtn
};

}
