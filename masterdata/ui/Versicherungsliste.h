// The insurance contracts as the house dialog's page "Versicherungen" and the
// contract list show them: the grid, the count and the commands "Neu",
// "Bearbeiten", "Löschen", "Brief an Versicherung", "Versicherungsdokumente",
// "Termine" and "Kontaktieren".
#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;

class Versicherungsliste : public QWidget {
    Q_OBJECT
public:
    // haus: the house whose contracts are shown, -1 for all houses.
    Versicherungsliste(Database& db, std::function<int()> haus, bool mitObjekt, QWidget* parent = nullptr);
    ~Versicherungsliste() override;

    // The command buttons, for the owner to place in its bar.
    QBoxLayout* leiste() const { return m_leiste; }
    Dataset& daten() { return *m_ds; }
    QLabel* anzahl() const { return m_anzahl; }

    // Reads the contracts of the house filter; positions on the contract id (-1: the first).
    void ListeLaden(int id = -1);
    void Neu();
    void Bearbeiten();
    void Loeschen();
    void Brief();
    void Dokumente();
    void Termine();

private:
    bool leer();

    Database& m_db;
    std::function<int()> m_haus;
    bool m_mitObjekt;
    std::unique_ptr<Dataset> m_ds;
    QBoxLayout* m_leiste = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_anzahl = nullptr;
    QMenu* m_kontaktMenu = nullptr;
};

}
