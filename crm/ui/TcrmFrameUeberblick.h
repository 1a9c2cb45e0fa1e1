#pragma once
#include "core/db/Dataset.h"
#include "crm/CrmUeberblick.h"
#include "crm/ui/CrmListe.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSplitter;
class QTabWidget;
class QTableView;
class QTreeView;

namespace domv {

class GruppierteListe;
class TcrmFormMain;
class UeberblickDetail;

// The overview page of the CRM window: "Gesamt" with the counts of overdue, due
// and soon due items per property, staff member and company, and "Detail" with
// the filter lists and the items behind them, grouped by case.
class TcrmFrameUeberblick : public QWidget {
    Q_OBJECT
public:
    TcrmFrameUeberblick(TcrmFormMain& crm, Database& db, QWidget* parent);
    ~TcrmFrameUeberblick() override;

    // First show: filter lists, choices and the page settings of DOMV.INI.
    void einrichten();
    // (Re)opens the three count lists; clears the overview's refresh mark.
    void RefreshBaum();
    // The items may have changed: the counts follow at once while "Gesamt" is in
    // front (else opening "Gesamt" reads them).
    void zaehlungenAktualisieren();
    // Rebuilds the activity list; (-1, -1) keeps the focused row, else that row is
    // focused, or the dataset row zeile when it is gone.
    void RefreshListe(int typ, int id, int zeile = -1);
    // The activity list for the row commands and the shared list menu.
    CrmListe crmListe();
    // Confirmation and delete of the focused row.
    void EintragLoeschen();
    // Writes the page's keys into DOMV.INI.
    void einstellungenSpeichern();

    // A click on a count row: "Detail" filtered by it (row of list 0 property, 1 staff, 2 company).
    void zaehlungGeklickt(int liste, int zeile);
    void zeigeDetail();
    void zeigeGesamt();

    CrmUeberblick::Filter filter() const;
    Dataset& liste() { return m_liste; }
    Dataset& zaehlung(int liste) { return *m_zaehlungen[liste]; }
    QTreeView* listenAnsicht() const { return m_baum; }
    GruppierteListe* gruppierteListe() const { return m_gl; }
    // The focused item (ID, TYP); (0, 0) when none.
    std::pair<int, int> fokus() const;
    bool fokusSetzen(int id, int typ);
    // Captions of the group rows in their order.
    QStringList gruppen() const;

    QCheckBox* gruppieren() const;
    QCheckBox* laufende() const;
    QCheckBox* erledigte() const;
    QCheckBox* kategorie() const;
    QCheckBox* zeitraum() const;
    QListWidget* filterListe(int n) const;
    // The activity list's column of a field (-1: none).
    int spalte(const QString& feld) const;

private:
    friend class UeberblickDetail;
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;
    void anzeigen(int focusId, int focusTyp, int focusZeile);
    QString zellText(int zeile, const QString& feld) const;
    QVariant zellStil(int zeile, const QString& feld, int rolle) const;

    TcrmFormMain& m_crm;
    Database& m_db;
    Dataset m_liste;
    std::unique_ptr<Dataset> m_zaehlungen[3];
    QTabWidget* m_seiten = nullptr;
    QTableView* m_gesamt[3] = {};
    QLabel* m_datum = nullptr;
    // "Detail": the filter column and bar of the list pages around the activity list.
    UeberblickDetail* m_detail = nullptr;
    QTreeView* m_baum = nullptr;
    GruppierteListe* m_gl = nullptr;
};

}
