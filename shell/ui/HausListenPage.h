#pragma once
#include <QWidget>

class QTableView;

namespace domv {

class Dataset;

// Stand-in of the master-data page until its subsystem registers it: the house
// and unit lists whose cursors make a house and unit current.
class HausListenPage : public QWidget {
    Q_OBJECT
public:
    HausListenPage(Dataset& haeuser, Dataset& einheiten, QWidget* parent);

private:
    QTableView* m_haeuser = nullptr;
    QTableView* m_einheiten = nullptr;
};

}
