// "Verwaltungsbeirat": the advisory board members of one or of all owners'
// associations, for printing, letters and calls.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TDM_3;

class TBeiratListDlg : public QDialog {
    Q_OBJECT
public:
    TBeiratListDlg(TDM_3& dm, QWidget* parent = nullptr);
    ~TBeiratListDlg() override;

    // Reads the board query for "<Alle>" (houses 1 to 999) or the chosen house.
    void ListeLaden();
    BerichtDrucken berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void DruckenBtnClick();
    void BriefBtnClick();

    Database& m_db;
    Dataset& m_ds;
    QString m_select;
    bool m_bereit = false;
    QComboBox* m_art = nullptr;
    QComboBox* m_haus = nullptr;
    QPushButton* m_hausSuche = nullptr;
    QTableView* m_grid = nullptr;
};

}
