#pragma once
#include "core/GridDatumsbereich.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QTreeView;

namespace domv {

class Dataset;

// A list over the rows of a Dataset that can be grouped: by the value of one
// column, or by the date ranges of a date column (GridDatumsbereich). Group
// rows are captions of their own; data rows keep the order of the dataset
// inside their group, groups come in the order of their first row. Shown in a
// QTreeView (zeigenIn), whose groups are expanded after each rebuild. Qt's grids
// have no grouping of their own: every grouped list of the program uses this one.
class GruppierteListe : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Spalte {
        QString feld;
        QString titel;
    };
    explicit GruppierteListe(QObject* parent = nullptr);

    // The dataset and the columns shown; the list rebuilds itself on neuAufbauen().
    void setQuelle(Dataset* ds, const QList<Spalte>& spalten);
    Dataset* quelle() const { return m_ds; }
    // Grouping by a column's value; an empty field: no grouping.
    void gruppierenNach(const QString& feld);
    // Grouping by the date ranges of a date column, in the order given.
    void gruppierenNachDatum(const QString& feld, const QList<GridDatumsbereich::Art>& bereiche, const QDate& heute = QDate::currentDate());
    // Switches the grouping chosen last off or on again.
    void setGruppiert(bool an);
    bool gruppiert() const { return m_gruppiert && !m_feld.isEmpty(); }
    const QString& gruppenFeld() const { return m_feld; }

    // The caption of a group from its value and its first data row (default: the value's text).
    std::function<QString(const QVariant& wert, int ersteZeile)> gruppenText;
    // The text of a cell (default: Dataset::text).
    std::function<QString(int zeile, const QString& feld)> zellText;
    // Colour (Qt::ForegroundRole, BackgroundRole), font (Qt::FontRole),
    // alignment (Qt::TextAlignmentRole), picture (Qt::DecorationRole) and hint
    // (Qt::ToolTipRole) of a cell.
    std::function<QVariant(int zeile, const QString& feld, int rolle)> zellStil;
    // A footer row closing each group, in bold: its cells (Qt::DisplayRole and the
    // roles of zellStil) by the group's first data row; unset: no footer.
    std::function<QVariant(int ersteZeile, const QString& feld, int rolle)> gruppenFuss;
    // The dataset rows the list shows (the view's column filters); unset: every
    // row. Applied on neuAufbauen() and to rows read later.
    std::function<bool(int zeile)> zeilenFilter;
    // Font colour of the captions (default: the view's).
    QColor gruppenFarbe;

    // Reads the dataset's rows again.
    void neuAufbauen();
    // Groups expanded and captions over the whole width in the view.
    void zeigenIn(QTreeView* view);

    // The dataset row of an index; -1 for a caption, a footer or an invalid index.
    int zeile(const QModelIndex& index) const;
    QModelIndex indexVonZeile(int zeile, int spalte = 0) const;
    // The first row whose fields ("ID;TYP") hold the values; invalid when none.
    QModelIndex suchen(const QString& felder, const QVariantList& werte) const;
    // The captions in their order (empty when not grouped).
    QStringList gruppenTexte() const;
    int anzahlGruppen() const { return gruppiert() ? int(m_gruppen.size()) : 0; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // setGruppiert changed the state (the window's own check box follows).
    void gruppierungGeaendert(bool an);

private:
    struct Gruppe {
        QVariant wert;
        QString text;
        std::vector<int> zeilen;
    };
    QVariant gruppenWert(int zeile) const;
    static QString gruppenSchluessel(const QVariant& wert);
    Gruppe neueGruppe(const QVariant& wert, int ersteZeile) const;
    void zeilenHinzugekommen(const QModelIndex& parent, int first, int last);

    Dataset* m_ds = nullptr;
    QList<Spalte> m_spalten;
    QString m_feld;
    bool m_nachDatum = false;
    bool m_gruppiert = true;
    QList<GridDatumsbereich::Art> m_bereiche;
    QDate m_heute;
    std::vector<Gruppe> m_gruppen;
    QHash<QString, int> m_nachWert; // group key → group
    int m_zeilen = 0;               // the dataset's rows the list holds
    QPointer<QTreeView> m_ansicht;
    std::vector<int> m_gruppeVonZeile; // dataset row → group (-1: filtered out)
    std::vector<int> m_platzVonZeile;  // dataset row → place in its group
    // Without groups but with a filter: the rows shown, and each row's place (-1: filtered out).
    std::vector<int> m_sichtbar;
    std::vector<int> m_platzSichtbar;
    bool gefiltert() const { return bool(zeilenFilter); }
    bool zeigt(int zeile) const { return !zeilenFilter || zeilenFilter(zeile); }
};

}
