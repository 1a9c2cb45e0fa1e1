#pragma once
// "Erinnerung": the due reminders of the logged-in staff member with open, done,
// dismiss and remind-again.
#include "core/db/Dataset.h"
#include "crm/ui/CrmListe.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class TcrmErinnerungForm : public QDialog {
    Q_OBJECT
public:
    // laeuft: a reminder worker is running (Fill then waits for its completion).
    TcrmErinnerungForm(Database& db, std::function<bool()> laeuft, QWidget* parent = nullptr);

    // Reloads the list from the reminder list (crmVars().Erinnerungen) and stands
    // on (kind, id); -1, -1 keeps the current row.
    void Fill(int art, int id);
    // The reminders still due when the window closed.
    int RestAnzahl = 0;
    // The clock of the status texts and of "Erneut erinnern" (tests set it).
    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); };

    Dataset& dxMemDataErinnerung() { return m_mem; }
    QTableView* liste() const { return m_liste; }
    QComboBox* intervall() const { return m_intervall; }

    void oeffnen();
    void erledigt();
    void schliessen();
    void alleSchliessen();
    void erneutErinnern();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    CrmListe crmListe();
    // Removes the current row; the window closes when none is left.
    void zeileEntfernen();
    void anzeigeAktualisieren();
    int aktuelleZeile() const;

    Database& m_db;
    std::function<bool()> m_laeuft;
    Dataset m_mem;
    QTableView* m_liste = nullptr;
    QLabel* m_zeit = nullptr;
    QLabel* m_betreff = nullptr;
    QLabel* m_objekt = nullptr;
    QComboBox* m_intervall = nullptr;
};

}
