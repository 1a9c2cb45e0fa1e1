// "Buchhaltung": the accounting page of the main window's ribbon tab, the latest
// bookings of the current house or of all houses with a view and a period choice.
// The main window makes it when the tab is chosen and destroys it when another
// tab is; it tells the page of a new current house through HouseChanged.
#pragma once
#include "core/db/Dataset.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableView;
class QToolButton;

namespace domv {

class BuchungslistenMenue;
class Database;

class TBuchhaltungForm : public QWidget {
    Q_OBJECT
public:
    // embedded: a borderless child filling host (the main window's client panel);
    // otherwise a normal window centred on owner.
    TBuchhaltungForm(Database& db, QWidget* owner, QWidget* host, bool embedded = true);
    ~TBuchhaltungForm() override;

    // The list again with the current choices, on the booking it stood on.
    Q_INVOKABLE void RefreshBookings();
    // The current house changed elsewhere: the combo follows, the list when it
    // shows the current house only.
    Q_INVOKABLE void HouseChanged(int onr);

    // Handlers of the controls.
    void HausCBoxChange();
    void HausSuchen();
    void ansichtGeaendert();
    void hausKnopf(bool einHaus);
    void buchungAendern();

    Dataset& liste() { return m_ds; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void hausListeFuellen(int onr);
    void spaltenEinrichten();

    Database& m_db;
    Dataset m_ds;
    bool m_geladen = false;
    bool m_hausWahl = false;
    QComboBox* m_ansicht = nullptr;
    QComboBox* m_zeitraum = nullptr;
    QToolButton* m_einHaus = nullptr;
    QToolButton* m_alle = nullptr;
    QComboBox* m_haus = nullptr;
    QToolButton* m_hausSuche = nullptr;
    QToolButton* m_gridSetup = nullptr;
    QLabel* m_aktualisiere = nullptr;
    QLabel* m_fehler = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_leer = nullptr;
    BuchungslistenMenue* m_menue = nullptr;
};

}
