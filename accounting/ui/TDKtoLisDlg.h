// "DATEV-Kontenrahmen": the DATEV accounts offered for the class of a house
// account; browse, choose, add, edit, delete and print.
#pragma once
#include "accounting/ui/Nummernlistendialog.h"
#include "core/report/ReportPrinter.h"

#include <functional>

class QPushButton;

namespace domv {

class Database;
class TDKtoEdDlg;

class TDKtoLisDlg : public Nummernlistendialog {
    Q_OBJECT
public:
    explicit TDKtoLisDlg(Database& db, QWidget* parent = nullptr);
    ~TDKtoLisDlg() override;

    int Klasse = 0;       // class of the house account being linked
    int Vorgabe = -1;     // DATEV number to preselect
    bool Auswahlmodus = false;
    int Gewaehlt = -1;    // after OK

    // Shows the list modally; true when closed with OK.
    bool Execute();
    // Loads the rows of the class and moves to knr (-1: stays at the top).
    void ListeLaden(int knr);

    void OKBtnClick();
    void BNeuKtoBtnClick();
    void BEditBtnClick();
    void BDelBtnClick();
    void PrintBtnClick();
    void doppelklick();

    // Test seam: the print of a layout type (default: the report chooser).
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    TDKtoEdDlg* m_editor = nullptr;
    QPushButton* m_ok = nullptr;
};

}
