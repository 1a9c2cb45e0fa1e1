// "Eintragen der einzelnen Kosten in die Wohnungsanteile in Domvira": the houses whose
// results wait for the take-over, the choice of their keys and the take-over itself.
#pragma once
#include "heatingcosts/Ergebnisuebernahme.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TForm_a_laden;
class TForm_Umlage2;

class TForm_Buchen : public QDialog {
    Q_OBJECT
public:
    using Art = DWSatzLeser::Art;

    TForm_Buchen(Database& db, TForm_a_laden& warten, QWidget* parent = nullptr);
    ~TForm_Buchen() override;

    // The kind taken over: the key columns shown and the caption of the start button.
    void setArt(Art art);
    Art art() const { return m_art; }
    TForm_Umlage2& umlage() { return *m_umlage; }
    Dataset& haeuser() { return *m_haeuser; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void FormActivate();
    void Btn_UmlageClick();
    void Btn_UebernehmenClick();

    Database& m_db;
    TForm_a_laden& m_warten;
    Art m_art = Art::D;
    std::unique_ptr<Dataset> m_haeuser;
    TForm_Umlage2* m_umlage = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_umlageKnopf = nullptr;
    QPushButton* m_uebernehmen = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
