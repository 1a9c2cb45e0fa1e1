#pragma once
#include "crm/ui/CrmListe.h"

#include <QString>

class QWidget;

namespace domv {

// The row commands of the CRM lists on the UI thread: open (or copy and open)
// the focused row's editor, delete it with its documents folder, mark it done or
// open, set its priority or category, and open the master-data editor of the
// row's tenant, owner or contact. Each refuses an empty list with the message of
// CrmUeberblick::kMsgKeinEintrag, writes the row by its kind's table and key in
// one unit of work and puts the list back on the row (after a delete: the next).
class CrmListenAktionen {
public:
    // The editor of the focused row (a copy of it with kopie: tasks, appointments,
    // cases); true when something changed. A cancelled copy of a task or case is
    // removed again; an appointment's copy stays.
    static bool OpenCRMEntry(const CrmListe& liste, bool kopie, QWidget* parent = nullptr);
    static void ListeEintragLoeschen(const CrmListe& liste);
    // erinnerungsFenster: the reminder window removes the row itself, the list stays.
    static void ListeErledigtUmschalten(const CrmListe& liste, bool erinnerungsFenster = false);
    static void ListePrioritaetUmschalten(const CrmListe& liste, int prioritaet);
    static void ListeKategorieSetzen(const CrmListe& liste, int kategorieId);
    // Moves the documents folder of a task (kind 1) or case (32) to the desktop trash.
    static bool CRMDokumentOrdnerLoeschen(int typ, int id);
    // Deletes a row by its kind and key in one unit of work; then the documents
    // folders it leaves behind (a task's, a case's with its tasks') go to the
    // desktop trash. False for a kind without a table.
    static bool EintragLoeschen(Database& db, int typ, int id);
    // The folders of CrmListenBefehle::dokumentOrdnerMit that exist, to the desktop trash.
    static void DokumentOrdnerWegraeumen(const QStringList& ordner);

    // Table lists (one table's dataset, the page's own): nothing on an empty
    // dataset; the current row is changed, posted and committed.
    static void DatensatzErledigtUmschalten(Dataset& ds);
    static void DatensatzPrioritaetUmschalten(Dataset& ds);
    static void DatensatzKategorieSetzen(Dataset& ds, int kategorieId);
    // Appends a copy of the current task or case ("Wiedervorlegen"); the new ID or -1.
    static int DatensatzKopieren(Dataset& ds, int typ);

    // Master-data editors; with a list its current row gives the key and the list
    // is reopened on it afterwards; refused while the same data are open elsewhere.
    static void OpenSupplierEditor(const CrmListe* liste, int knr);
    static void OpenOwnerEditor(const CrmListe* liste, int eigNr, int onr, int knr);
    static void OpenTenantEditor(const CrmListe* liste, int onr, int knr);

    static const QString kMsgKontaktOffen;
    static const QString kMsgEigentuemerOffen;
    static const QString kMsgBewohnerOffen;
};

}
