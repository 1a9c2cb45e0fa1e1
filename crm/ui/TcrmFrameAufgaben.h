#pragma once
#include "crm/ui/CrmFilterSeite.h"
#include "crm/ui/CrmListe.h"

class QTreeView;

namespace domv {

class Dataset;

// The page "Aufgaben" of the CRM window: the tasks of the shared filters, the
// running/done bits, category and period, grouped by case when wanted, with
// new, edit and delete.
class TcrmFrameAufgaben : public CrmFilterSeite {
    Q_OBJECT
public:
    TcrmFrameAufgaben(TcrmFormMain& crm, Database& db, QWidget* parent);
    ~TcrmFrameAufgaben() override;

    // First show: lists, choices and the page keys of DOMV.INI, then the list.
    void einrichten();
    void RefreshListe(int typ, int id) override;

    void bearbeiten();
    void neu();
    void loeschen();

    Dataset& liste() const;
    QTreeView* ansicht() const { return baum(); }
    // The focused task's ID (-1: none); focusing one by its ID.
    int fokusId() const;
    bool fokusSetzen(int id);
    QStringList gruppen() const;
    CrmListe crmListe();

protected:
    void andereSeitenMarkieren() override;
    void listeUmbauen() override;

private:
    void anzeigen(int id);
    void einstellungenSpeichern();
};

}
