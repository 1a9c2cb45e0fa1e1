// "Auswahl Wohnungen in Objekt " + the house: the tenants or owners of the house,
// current or former by the account number given, narrowed by a name search; the
// chosen account number comes back in Konto.
#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QTableView;

namespace domv {

class Database;
class Dataset;

namespace Fensterteile {
class Suchfeld;
}

class TBewEigAusDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBewEigAusDlg(Database& db, QWidget* parent = nullptr);
    ~TBewEigAusDlg() override;

    int Haus = 0;
    int Konto = -1; // given, and the choice after OK

    void ListeLaden();

public slots:
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    std::unique_ptr<Dataset> m_liste;
    Fensterteile::Suchfeld* m_suche = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
    bool m_gezeigt = false;
};

}
