#pragma once
#include "masterdata/Zensus.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace domv {

class Database;

// The census export: the houses with units, their address parts to correct, in
// the survey data the keys of living area and occupants, and the export of the
// selected houses into one of the three files. Changed cells stay in the window.
class TZensusBestandDlg : public QDialog {
public:
    TZensusBestandDlg(Database& db, int modus, QWidget* parent = nullptr);

    // Fills the grid (done when the window is shown).
    void laden();
    // "&Export in das CSV-Format"; true when the file was written.
    bool exportieren();

protected:
    void showEvent(QShowEvent* e) override;

private:
    enum Spalte { Objekt, PLZ, Ort, Strasse, HNr, HNrBis, Zusatz, ZusatzBis, Art, Flaeche, Personen, ENR, Spalten };
    Zensus::Hauszeile zeile(int row) const;
    void zurueck();

    Database& m_db;
    int m_modus;
    bool m_geladen = false;
    QLineEdit* m_id = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_anzahl = nullptr;
};

}
