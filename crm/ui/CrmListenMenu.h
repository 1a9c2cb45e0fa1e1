#pragma once
#include "crm/ui/CrmListe.h"

#include <QHash>
#include <QMenu>
#include <QPointer>

class QAbstractItemView;
class QComboBox;

namespace domv {

// The one popup menu of every CRM list ("Bearbeiten (Doppelklick)", "Löschen",
// "Neu", "Kopieren (=Wiedervorlegen)", done, priority, the convert commands of
// calls and the category). The menu is shared, so every command first decides
// which list it acts on: the open case editor's activities, else the list of the
// CRM window's visible page (a union list of several kinds, or a page's own table
// list); a window may name its own list instead (the calls list window).
class CrmListenMenu : public QMenu {
    Q_OBJECT
public:
    static CrmListenMenu& instanz();

    // The view shows the menu on a right click; eigeneListe: the list the
    // commands act on when the menu opens over this view.
    static void anhaengen(QAbstractItemView* ansicht, std::function<CrmListe()> eigeneListe = {});

    enum class Art { Keine, Union, Tabelle, VorgangEditor };
    struct Ziel {
        Art art = Art::Keine;
        CrmListe liste;
        int seite = -1;          // the CRM window's page (TcrmFormMain::Seite), -1 without
        QWidget* frame = nullptr; // the page's frame (table lists)
    };
    // The list the commands act on now.
    Ziel ziel() const;
    // Captions, visibility and the category of the focused row, before the menu opens.
    void vorbereiten();

    QAction* aktion(const QString& name) const;
    QComboBox* kategorien() const { return m_kategorien; }
    // The "Neu" entries in their order (their object names), separators as "-".
    QStringList neuReihenfolge() const;

    void bearbeiten(bool kopie);
    void loeschen();
    void erledigt();
    void prioritaet();
    void kategorieGewaehlt(int index);
    void umwandeln(int art);

private:
    CrmListenMenu();
    void neuOrdnen(const QList<int>& arten);
    QMenu* m_neu = nullptr;
    QComboBox* m_kategorien = nullptr;
    QAction* m_kategorieAktion = nullptr;
    QAction* m_sepKategorie = nullptr;
    QAction* m_sepKopie = nullptr;
    QAction* m_sepUmwandeln = nullptr;
    QAction* m_sepNeu = nullptr;
    QHash<int, QAction*> m_neuAktionen;
    std::function<CrmListe()> m_eigeneListe;
    bool m_fuellen = false;
};

}
