// "Neue laufende Beleg-Nr.": shows and changes the next running voucher number of
// a house.
#pragma once
#include <QDialog>

class QLabel;

namespace domv {

class Database;
class TNumberEdit;

class TBelNrDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBelNrDlg(Database& db, QWidget* parent = nullptr);

    int HausNr = 0;
    int NeueBelNr = 0; // the saved number
    // Shows the counter of HausNr; true when it was saved.
    bool Execute();

private:
    void speichernClick();

    Database& m_db;
    TNumberEdit* m_nummer = nullptr;
    QLabel* m_status = nullptr;
};

}
