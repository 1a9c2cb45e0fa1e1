#pragma once
#include "crm/ui/CrmFilterSeite.h"

class QListWidget;
class QTabWidget;
class QTreeView;

namespace domv {

class Dataset;

// The page "Vorgang" of the CRM window: the cases of the shared filters as cards
// ("Übersicht") or as a table ("Liste"), with new, edit and delete.
class TcrmFrameVorgaenge : public CrmFilterSeite {
    Q_OBJECT
public:
    TcrmFrameVorgaenge(TcrmFormMain& crm, Database& db, QWidget* parent);
    ~TcrmFrameVorgaenge() override;

    void einrichten();
    void RefreshListe(int typ, int id) override;

    void bearbeiten();
    void neu();
    void loeschen();

    Dataset& liste() const;
    QTabWidget* ansichten() const { return m_ansichten; }
    QListWidget* karten() const { return m_karten; }
    QTreeView* tabelle() const { return baum(); }
    int fokusId() const;
    bool fokusSetzen(int id);
    // The lines of a case's card; its item holds per line a colour (none: the
    // text's) and whether the line is bold.
    QStringList kartenZeilen(int zeile) const;
    static constexpr int kRolleZeilenFarben = Qt::UserRole + 1;
    static constexpr int kRolleZeilenFett = Qt::UserRole + 2;

protected:
    void andereSeitenMarkieren() override;
    void listeUmbauen() override;

private:
    void kartenFuellen();
    void zeileWaehlen(int zeile);
    void einstellungenSpeichern();
    QTabWidget* m_ansichten = nullptr;
    QListWidget* m_karten = nullptr;
    bool m_waehlen = false;
};

}
