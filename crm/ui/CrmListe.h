#pragma once
#include <QModelIndex>
#include <QVariant>
#include <functional>

class QAbstractItemView;

namespace domv {

class Dataset;
class GruppierteListe;

// The font colour of an open item's due date in a CRM list: the traffic-light
// colour of its day (CrmVars::AmpelDesTages); empty when its class is 0.
QVariant ampelFarbeDesTages(const QVariant& faellig);

// A CRM list as the row commands see it: its dataset, the view that shows it
// (through a GruppierteListe or the dataset's own model) and how it is reopened.
struct CrmListe {
    Dataset* ds = nullptr;
    QAbstractItemView* ansicht = nullptr;
    GruppierteListe* gruppen = nullptr;
    // Reopens the list, expands its groups and focuses the row (typ, id), else the
    // dataset row `zeile` when there is one; empty: the dataset and the view are
    // reopened here.
    std::function<void(int typ, int id, int zeile)> neuLaden;
    // A union list (rows of several kinds with ID and TYP) or a table list (one table's dataset).
    bool tabelle = false;

    bool gueltig() const { return ds != nullptr; }
    // The dataset row the view focuses (-1: none, a group caption, or an empty list).
    int zeile() const;
    // The dataset row shown after the focused one, else the one before it (-1: none).
    int nachbarZeile() const;
    void fokusAufZeile(int zeile) const;
    void oeffnen(int typ, int id, int zeile) const;
};

}
