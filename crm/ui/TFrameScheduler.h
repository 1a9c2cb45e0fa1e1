#pragma once

#include "crm/CrmSeitenliste.h"
#include "crm/ui/CrmListe.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QTreeView;

namespace domv {

class Database;
class DatumsNavigator;
class GruppierteListe;
class TerminPlaner;

// The calendar frame of the "Termine" page: the drawn calendar, beside it the
// date navigator, the open cases, tasks and calls due around today and the staff
// choice of that list. The page moves it onto whichever sheet is shown.
class TFrameScheduler : public QWidget {
    Q_OBJECT
public:
    explicit TFrameScheduler(Database& db, QWidget* parent = nullptr);

    TerminPlaner* planer() const { return m_planer; }
    DatumsNavigator* navigator() const { return m_navigator; }
    QTreeView* seitenAnsicht() const;
    GruppierteListe* seitenModell() const;
    CrmSeitenliste& seitenliste();
    QComboBox* mitarbeiterAuswahl() const;

    // Whether lists may be reloaded now (the CRM window's ListenBereit); unset: always.
    std::function<bool()> listenBereit;
    // The day the side list counts from (today unless a test sets another).
    QDate heute = QDate::currentDate();

    // "Meine", "[alle]" and the other staff members; chooses "Meine" without reloading.
    void mitarbeiterFuellen();
    // Rebuilds the side list for a staff member (-1: all, also items without staff);
    // "[alle]" chosen below the list means all whatever is passed.
    void RefreshListe(int mitarbeiterId);
    // The side list rebuilt on the entry (typ, id) when it is listed.
    void eintragZeigen(int typ, int id);
    // The staff member the choice below the list stands for.
    int gewaehlterMitarbeiter() const;
    CrmListe crmListe();

private:
    bool bereit() const { return !listenBereit || listenBereit(); }

    TerminPlaner* m_planer = nullptr;
    DatumsNavigator* m_navigator = nullptr;
    class Seitenlistenbereich* m_seitenliste = nullptr;
};

}
