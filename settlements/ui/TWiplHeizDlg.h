// "Geplante Heizkosten eingeben": the planned heating costs of the new business
// year, as a total of the house spread over the units by their heating costs of
// the last internal heating-cost settlement, or set per unit.
#pragma once
#include "settlements/Planheizkosten.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;
class TNumberEdit;

class TWiplHeizDlg : public QDialog {
    Q_OBJECT
public:
    TWiplHeizDlg(Database& db, QWidget* parent = nullptr);
    ~TWiplHeizDlg() override;

    // Loads the current house (FormShow): planned total, side and last costs.
    bool oeffnen();
    // "Umlegen"
    void BerechnenBitBtnClick();
    // "Einzelne Position ändern" (and a double click on a row).
    void AendernBitBtnClick();

    void done(int r) override;

    QTableWidget* grid() const { return m_grid; }
    TNumberEdit* gesamt() const { return m_gesamt; }

private:
    void neuLesen(int knr = -1);

    Database& m_db;
    Planheizkosten m_regeln;
    int m_onr = 0;
    bool m_bewohner = true;
    bool m_geoeffnet = false;
    QList<Planheizkosten::Zeile> m_zeilen;
    QLabel* m_letzte = nullptr;       // LetzteLabel
    QLabel* m_geplantText = nullptr;  // GeplantLabel
    TNumberEdit* m_gesamt = nullptr;  // GesamtEdit
    QTableWidget* m_grid = nullptr;   // cxGridWiplHeiz
    QPushButton* m_umlegen = nullptr; // BerechnenBitBtn
    QPushButton* m_aendern = nullptr; // AendernBitBtn
};

}
