// "Ein Haus auswählen": one house chosen from the searchable list of the
// administrator's houses. One instance serves the whole program (HausAuswDlg());
// its search text stays between its displays.
#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace domv {

namespace Fensterteile {
class Suchfeld;
}
class Database;
class Dataset;

class THausAuswDlg : public QDialog {
    Q_OBJECT
public:
    explicit THausAuswDlg(Database& db, QWidget* parent = nullptr);
    ~THausAuswDlg() override;

    int ONR = -1;        // in: the house to preselect (-1: none); out: the chosen house
    bool NurWEG = false; // in: only owners' associations and mixed houses
    QString HausText;    // out: "ONR OBEZ OSTRASSE"

    Database& database() const { return m_db; }

public slots:
    void OKBtnClick();
    void ListeLaden();
    void SucheBeendenClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    Database& m_db;
    std::unique_ptr<Dataset> m_liste;
    QTableView* m_grid = nullptr;
    Fensterteile::Suchfeld* m_suche = nullptr;
    QLabel* m_anzahl = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

// The program's house picker, made at its first use on the main database of
// the data module and kept; the hook of TVars::HausComboSelect.
THausAuswDlg* HausAuswDlg(QWidget* parent = nullptr);
bool HausWaehlen(int& onr);

}
