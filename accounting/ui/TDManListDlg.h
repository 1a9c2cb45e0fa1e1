// "DATEV - Liste der Mandanten": the DATEV clients; new, edit, delete and the
// journal and export window of the chosen client.
#pragma once
#include "accounting/ui/Nummernlistendialog.h"

namespace domv {

class Database;

class TDManListDlg : public Nummernlistendialog {
    Q_OBJECT
public:
    explicit TDManListDlg(Database& db, QWidget* parent = nullptr);

    // Reloads the list and moves to the client nr (-1: stays).
    void ListeLaden(int nr);

    void NeuBtnClick();
    void BearbeitenBtnClick();
    void DelBtnClick();
    void PDExportBtnClick();

private:
    Database& m_db;
};

}
