// "Liste der ausgezogenen Bewohner im Haus " / "Liste der früheren Eigentümer im
// Haus ": the former tenants or owners of the current house, filtered by unit and
// period; a former party is opened in the unit dialog, a change is undone.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QTableView;

namespace domv {

class Database;
class Dataset;
class Datumsfeld;
class TMain_DM;

class TAltPListDlg : public QDialog {
    Q_OBJECT
public:
    TAltPListDlg(TMain_DM& dm, bool mieter, QWidget* parent = nullptr);
    ~TAltPListDlg() override;

    void ListeLaden();
    // Opens the unit dialog on the former party knr; knr comes back as the account
    // the dialog showed last. True when the dialog saved. navigation: the account
    // numbers to move through.
    static bool PersonBearbeiten(TMain_DM& dm, int& knr, bool mieter, const QList<int>& navigation, QWidget* parent);

public slots:
    void EditOnClick();
    void DelBitBtnClick();
    void PrintBitBtnClick();

public:
    // The printout through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void zeitraumSetzen();
    int gewaehlt() const;

    TMain_DM& m_dm;
    Database& m_db;
    bool m_mieter;
    bool m_gezeigt = false;
    std::unique_ptr<Dataset> m_liste;
    QComboBox* m_einheit = nullptr;
    QComboBox* m_zeit = nullptr;
    Datumsfeld* m_von = nullptr;
    Datumsfeld* m_bis = nullptr;
    QComboBox* m_art = nullptr;
    QLabel* m_ausserhalb = nullptr;
    QLabel* m_status = nullptr;
    QTableView* m_grid = nullptr;
};

}
