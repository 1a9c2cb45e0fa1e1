#pragma once
#include <QObject>
#include <functional>

class QMenu;
class QTableView;

namespace domv {

class Dataset;

// The popup of a booking list (the main window's booking view and the accounting
// page): new, change and delete a booking, the statements of its two accounts,
// its open items and payments. The entries hand the row's booking to the commands
// of other subsystems; a double click changes the booking.
class BuchungslistenMenue : public QObject {
    Q_OBJECT
public:
    // datasetOf: the list's rows (read when used: a list may change its dataset);
    // neueBuchung: entry 0; nachBefehl: after a command that may have changed the rows.
    BuchungslistenMenue(QTableView* grid, std::function<Dataset*()> datasetOf, std::function<void()> neueBuchung,
                        std::function<void()> nachBefehl = {});

    QMenu* menu() const { return m_popup; }
    // Captions for the selected row.
    void aktualisieren();
    void runEntry(int entry);
    // The row the last command acted on.
    int bnr() const { return m_bnr; }
    int lbnr() const { return m_lbnr; }

private:
    Dataset* zeile();

    QTableView* m_grid;
    std::function<Dataset*()> m_datasetOf;
    std::function<void()> m_neueBuchung;
    std::function<void()> m_nachBefehl;
    QMenu* m_popup = nullptr;
    int m_bnr = -1;
    int m_lbnr = 0;
};

}
