// "Verwaltervergütung Positionen - Vorlagen": the saved fee positions to take
// one over into a house's position, or to delete one.
#pragma once
#include <QDialog>

class QTableView;

namespace domv {

class Dataset;

class TVerwVergVorlagenDlg : public QDialog {
    Q_OBJECT
public:
    // vorlagen: the open templates; on OK its current row is the chosen one.
    explicit TVerwVergVorlagenDlg(Dataset& vorlagen, QWidget* parent = nullptr);

private:
    Dataset& m_ds;
    QTableView* m_grid = nullptr;
};

}
