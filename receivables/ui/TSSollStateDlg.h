// "Status der Sollstellungen": for one month, whether the debits of each house
// of the house list exist.
#pragma once
#include "receivables/Sollstellungslauf.h"

#include <QDialog>

class QGroupBox;
class QTreeWidget;

namespace domv {

class Database;

class TSSollStateDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSSollStateDlg(Database& db, QWidget* parent = nullptr);

    // Fills the list for the month (1..12) of the year from SOLLGEST, or from
    // SOLLGEST_VERWGEB for the fees, with `haus` preselected, and shows it modally.
    void ShowMonth(int jahr, int monat, bool verwaltergebuehr, int haus);
    // The same without showing.
    void fuellen(int jahr, int monat, bool verwaltergebuehr, int haus);
    // The same for any list of month marks (the special-property items: SEVSOLLGEST).
    void ShowMonth(int jahr, int monat, SollMerkliste liste, int haus);
    void fuellen(int jahr, int monat, SollMerkliste liste, int haus);

private:
    Database& m_db;
    QGroupBox* m_gruppe = nullptr; // cxGroupBox1
    QTreeWidget* m_liste = nullptr; // TabListBox1
};

}
