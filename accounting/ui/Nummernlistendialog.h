#pragma once
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace domv {

// A list dialog of the accounting: a bar of commands above a list whose rows each carry a
// number (a DATEV account, a client, a template chart) in their first cell and a count line
// below it. Choosing, editing and deleting find their row by that number.
class Nummernlistendialog : public QDialog {
    Q_OBJECT
public:
    int aktuell() const; // the number of the current row (the first row without one), -1 with an empty list
    int anzahl() const;

protected:
    Nummernlistendialog(const QString& objektname, const QString& titel, QWidget* parent);

    struct Zeile {
        int nr = 0;
        QStringList texte; // one per column
    };

    QVBoxLayout* hauptlayout() const { return m_main; }
    QHBoxLayout* leiste() const { return m_leiste; }
    // Ends the command bar and puts the list below it; the column `breit` takes the width.
    void listeAnlegen(const QString& objektname, const QStringList& spalten, int breit);
    // Fills the list, stands on the row of nr (not there: the first row) and counts it.
    void zeilenSetzen(const QList<Zeile>& zeilen, int nr, const QIcon& symbol = {});
    // The text of a cell of the current row (the first row without one).
    QString text(int spalte) const;
    // With an empty list says so and gives true: the command has nothing to work on.
    bool leerGemeldet() const;

    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;

private:
    QVBoxLayout* m_main = nullptr;
    QHBoxLayout* m_leiste = nullptr;
};

}
