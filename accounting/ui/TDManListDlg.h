// "DATEV - Liste der Mandanten": the DATEV clients; new, edit, delete and the
// journal and export window of the chosen client.
#pragma once
#include <QDialog>

class QLabel;
class QTableWidget;

namespace domv {

class Database;

class TDManListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDManListDlg(Database& db, QWidget* parent = nullptr);

    // Reloads the list and moves to the client nr (-1: stays).
    void ListeLaden(int nr);
    int aktuell() const; // -1 with an empty list
    int anzahl() const;

    void NeuBtnClick();
    void BearbeitenBtnClick();
    void DelBtnClick();
    void PDExportBtnClick();

private:
    Database& m_db;
    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;
};

}
