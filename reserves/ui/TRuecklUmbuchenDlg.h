// "Rücklagen umbuchen": per owner the planned reserve share of a position for the
// settlement period against the reserve part he paid, and the re-booking of the
// difference from his paid house money to his paid reserve advances.
#pragma once
#include "reserves/Ruecklagenumbuchung.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;
class TNumberEdit;

class TRuecklUmbuchenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRuecklUmbuchenDlg(Database& db, QWidget* parent = nullptr);

    void FormShow();
    void cbObjektePropertiesChange();
    void btnRechnenClick();
    void btnUmbuchenClick();

    // The house and position of the boxes (-1 none) and the computed rows.
    int haus() const;
    int kontoVz() const;
    const Ruecklagenumbuchung::Ergebnis& ergebnis() const { return m_ergebnis; }
    double differenzSumme() const { return m_summeDifferenz; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void tabelleFuellen();
    void differenzGeaendert(int zeile);
    void fussZeigen();

    Database& m_db;
    Ruecklagenumbuchung m_umbuchung;
    Ruecklagenumbuchung::Ergebnis m_ergebnis;
    double m_summeDifferenz = 0.0;
    bool m_fuellt = false;

    QComboBox* m_objekte = nullptr;
    QComboBox* m_ruecklagen = nullptr;
    TNumberEdit* m_geplant = nullptr;
    QPushButton* m_rechnen = nullptr;
    QPushButton* m_umbuchen = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_fuss = nullptr;
    QPushButton* m_schliessen = nullptr;
};

}
