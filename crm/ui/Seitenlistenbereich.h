#pragma once
#include "crm/CrmSeitenliste.h"
#include "crm/ui/CrmListe.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QComboBox;
class QTreeView;

namespace domv {

class Database;
class GruppierteListe;

// The side list of open cases, tasks and calls beside the mail list and the
// calendar: its caption, the list grouped by due date, and the staff choice
// below it ("Meine", "[alle]", the colleagues). A double click opens an entry.
class Seitenlistenbereich : public QWidget {
    Q_OBJECT
public:
    // kalender: the calendar's period (two weeks back to the end of tomorrow),
    // else the mail page's (two years back to the coming Sunday, with "Älter").
    Seitenlistenbereich(Database& db, bool kalender, QWidget* parent);

    // Whether lists may be reloaded now (the CRM window's ListenBereit); unset: always.
    std::function<bool()> listenBereit;
    // The day the list counts from; invalid: today at each rebuild.
    QDate heute;

    // "Meine", "[alle]" and the other staff members; chooses "Meine" without reloading.
    void mitarbeiterFuellen();
    // Rebuilds the list for a staff member (-1: all, also items without staff);
    // "[alle]" chosen below the list means all whatever is passed.
    void RefreshListe(int mitarbeiterId);
    // Rebuilds the list for the chosen staff member and focuses the entry (typ, id)
    // when it is listed, else the row zeile.
    void eintragZeigen(int typ, int id, int zeile = -1);
    // The staff member the choice below the list stands for.
    int gewaehlterMitarbeiter() const;
    CrmListe crmListe();

    CrmSeitenliste& seitenliste() { return m_seitenliste; }
    QTreeView* ansicht() const { return m_ansicht; }
    GruppierteListe* modell() const;
    QComboBox* mitarbeiterAuswahl() const { return m_mitarbeiter; }

signals:
    // The staff choice changed (the page reloads the list then).
    void mitarbeiterGewaehlt();

private:
    bool bereit() const { return !listenBereit || listenBereit(); }

    const bool m_kalender;
    CrmSeitenliste m_seitenliste;
    QTreeView* m_ansicht = nullptr;
    class SeitenlistenModell* m_modell = nullptr;
    QComboBox* m_mitarbeiter = nullptr;
    bool m_fuellen = false;
};

}
