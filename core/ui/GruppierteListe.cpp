#include "core/ui/GruppierteListe.h"
#include "core/db/Dataset.h"

#include <QFont>
#include <QHash>
#include <QTreeView>

namespace domv {

GruppierteListe::GruppierteListe(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void GruppierteListe::setQuelle(Dataset* ds, const QList<Spalte>& spalten)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    // The groups follow the dataset when it is reopened or fetches more rows.
    if (m_ds) {
        connect(m_ds, &QAbstractItemModel::modelReset, this, &GruppierteListe::neuAufbauen);
        connect(m_ds, &QAbstractItemModel::rowsInserted, this, &GruppierteListe::zeilenHinzugekommen);
        connect(m_ds, &QAbstractItemModel::rowsRemoved, this, &GruppierteListe::neuAufbauen);
    }
    m_spalten = spalten;
    neuAufbauen();
}

void GruppierteListe::gruppierenNach(const QString& feld)
{
    m_feld = feld;
    m_nachDatum = false;
    neuAufbauen();
}

void GruppierteListe::gruppierenNachDatum(const QString& feld, const QList<GridDatumsbereich::Art>& bereiche, const QDate& heute)
{
    m_feld = feld;
    m_nachDatum = true;
    m_bereiche = bereiche;
    m_heute = heute;
    neuAufbauen();
}

void GruppierteListe::setGruppiert(bool an)
{
    if (m_gruppiert == an)
        return;
    m_gruppiert = an;
    neuAufbauen();
    emit gruppierungGeaendert(an);
}

QVariant GruppierteListe::gruppenWert(int zeile) const
{
    const QVariant v = m_ds->value(zeile, m_feld);
    if (!m_nachDatum)
        return v;
    const QDate d = v.toDateTime().date();
    if (const auto art = GridDatumsbereich::Gruppe(m_bereiche, d, m_heute))
        return QStringLiteral("#%1").arg(int(*art));
    return d;
}

QString GruppierteListe::gruppenSchluessel(const QVariant& wert)
{
    return wert.isNull() ? QStringLiteral("\x01null") : wert.toString();
}

GruppierteListe::Gruppe GruppierteListe::neueGruppe(const QVariant& wert, int ersteZeile) const
{
    Gruppe g;
    g.wert = wert;
    if (m_nachDatum && wert.typeId() == QMetaType::QString)
        g.text = GridDatumsbereich::GetDisplayText(GridDatumsbereich::Art(wert.toString().mid(1).toInt()));
    else if (gruppenText) {
        try {
            g.text = gruppenText(wert, ersteZeile);
        } catch (...) {
            // A caption that cannot be built keeps the plain value.
            g.text = wert.toString();
        }
    } else
        g.text = m_nachDatum ? wert.toDate().toString(QStringLiteral("dd.MM.yyyy")) : wert.toString();
    return g;
}

void GruppierteListe::neuAufbauen()
{
    beginResetModel();
    m_gruppen.clear();
    m_nachWert.clear();
    m_gruppeVonZeile.clear();
    m_platzVonZeile.clear();
    m_sichtbar.clear();
    m_platzSichtbar.clear();
    const int n = m_ds && m_ds->isOpen() ? m_ds->recordCount() : 0;
    m_zeilen = n;
    if (!gruppiert() && gefiltert()) {
        m_platzSichtbar.assign(size_t(n), -1);
        for (int r = 0; r < n; ++r)
            if (zeigt(r)) {
                m_platzSichtbar[size_t(r)] = int(m_sichtbar.size());
                m_sichtbar.push_back(r);
            }
    }
    if (gruppiert() && n > 0 && m_ds->hasField(m_feld)) {
        m_gruppeVonZeile.assign(size_t(n), -1);
        m_platzVonZeile.assign(size_t(n), -1);
        for (int r = 0; r < n; ++r) {
            if (!zeigt(r))
                continue;
            const QVariant wert = gruppenWert(r);
            const QString schluessel = gruppenSchluessel(wert);
            auto it = m_nachWert.find(schluessel);
            if (it == m_nachWert.end()) {
                it = m_nachWert.insert(schluessel, int(m_gruppen.size()));
                m_gruppen.push_back(neueGruppe(wert, r));
            }
            Gruppe& g = m_gruppen[size_t(*it)];
            m_gruppeVonZeile[size_t(r)] = *it;
            m_platzVonZeile[size_t(r)] = int(g.zeilen.size());
            g.zeilen.push_back(r);
        }
    }
    endResetModel();
}

void GruppierteListe::zeilenHinzugekommen(const QModelIndex& parent, int first, int last)
{
    // Only rows appended at the end (a list read in pages) are taken over as they
    // come, so that the view keeps its current row and its open groups; a row put
    // in between rebuilds the list.
    if (parent.isValid() || !m_ds || !m_ds->isOpen() || first != m_zeilen || last < first || last >= m_ds->recordCount()) {
        neuAufbauen();
        return;
    }
    if (!gruppiert()) {
        if (!gefiltert()) {
            beginInsertRows({}, first, last);
            m_zeilen = last + 1;
            endInsertRows();
            return;
        }
        std::vector<int> neu;
        for (int r = first; r <= last; ++r)
            if (zeigt(r))
                neu.push_back(r);
        m_zeilen = last + 1;
        m_platzSichtbar.resize(size_t(m_zeilen), -1);
        if (neu.empty())
            return;
        const int ab = int(m_sichtbar.size());
        beginInsertRows({}, ab, ab + int(neu.size()) - 1);
        for (int r : neu) {
            m_platzSichtbar[size_t(r)] = int(m_sichtbar.size());
            m_sichtbar.push_back(r);
        }
        endInsertRows();
        return;
    }
    if (!m_ds->hasField(m_feld)) {
        m_zeilen = last + 1; // no group to show them in, as when built at once
        return;
    }
    // Rows of groups already shown go to their group's end, new groups after the last one.
    const int bisher = int(m_gruppen.size());
    std::vector<Gruppe> neue;
    std::vector<std::vector<int>> dazu;
    dazu.resize(size_t(bisher));
    for (int r = first; r <= last; ++r) {
        if (!zeigt(r))
            continue;
        const QVariant wert = gruppenWert(r);
        const QString schluessel = gruppenSchluessel(wert);
        auto it = m_nachWert.find(schluessel);
        if (it == m_nachWert.end()) {
            it = m_nachWert.insert(schluessel, bisher + int(neue.size()));
            neue.push_back(neueGruppe(wert, r));
        }
        if (*it < bisher)
            dazu[size_t(*it)].push_back(r);
        else
            neue[size_t(*it - bisher)].zeilen.push_back(r);
    }
    m_gruppeVonZeile.resize(size_t(last + 1), -1);
    m_platzVonZeile.resize(size_t(last + 1), -1);
    m_zeilen = last + 1;
    for (int g = 0; g < bisher; ++g) {
        const std::vector<int>& z = dazu[size_t(g)];
        if (z.empty())
            continue;
        Gruppe& gruppe = m_gruppen[size_t(g)];
        const int ab = int(gruppe.zeilen.size());
        beginInsertRows(index(g, 0), ab, ab + int(z.size()) - 1);
        for (int r : z) {
            m_gruppeVonZeile[size_t(r)] = g;
            m_platzVonZeile[size_t(r)] = int(gruppe.zeilen.size());
            gruppe.zeilen.push_back(r);
        }
        endInsertRows();
    }
    if (!neue.empty()) {
        beginInsertRows({}, bisher, bisher + int(neue.size()) - 1);
        for (Gruppe& g : neue) {
            const int nr = int(m_gruppen.size());
            for (int p = 0; p < int(g.zeilen.size()); ++p) {
                m_gruppeVonZeile[size_t(g.zeilen[size_t(p)])] = nr;
                m_platzVonZeile[size_t(g.zeilen[size_t(p)])] = p;
            }
            m_gruppen.push_back(std::move(g));
        }
        endInsertRows();
    }
}

void GruppierteListe::zeigenIn(QTreeView* view)
{
    if (view->model() != this)
        view->setModel(this);
    if (m_ansicht != view) {
        m_ansicht = view;
        // Groups that arrive with later rows are shown like the first ones.
        connect(this, &QAbstractItemModel::rowsInserted, view, [this, view](const QModelIndex& parent, int first, int last) {
            if (parent.isValid() || !gruppiert() || m_ansicht != view || view->model() != this)
                return;
            for (int g = first; g <= last; ++g) {
                view->setFirstColumnSpanned(g, QModelIndex(), true);
                view->expand(index(g, 0));
            }
        });
    }
    for (int g = 0; g < anzahlGruppen(); ++g)
        view->setFirstColumnSpanned(g, QModelIndex(), true);
    view->setRootIsDecorated(gruppiert());
    view->expandAll();
}

int GruppierteListe::zeile(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    if (!gruppiert()) {
        if (gefiltert())
            return size_t(index.row()) < m_sichtbar.size() ? m_sichtbar[size_t(index.row())] : -1;
        return index.row() < m_zeilen ? index.row() : -1;
    }
    const quintptr g = index.internalId();
    if (g == 0 || g > m_gruppen.size() || size_t(index.row()) >= m_gruppen[size_t(g - 1)].zeilen.size())
        return -1;
    return m_gruppen[size_t(g - 1)].zeilen[size_t(index.row())];
}

QModelIndex GruppierteListe::indexVonZeile(int zeile, int spalte) const
{
    if (!m_ds || !m_ds->isOpen() || zeile < 0)
        return {};
    if (!gruppiert()) {
        if (gefiltert())
            return size_t(zeile) < m_platzSichtbar.size() && m_platzSichtbar[size_t(zeile)] >= 0
                ? createIndex(m_platzSichtbar[size_t(zeile)], spalte, quintptr(0))
                : QModelIndex();
        return zeile < m_zeilen ? createIndex(zeile, spalte, quintptr(0)) : QModelIndex();
    }
    if (size_t(zeile) >= m_gruppeVonZeile.size() || m_gruppeVonZeile[size_t(zeile)] < 0)
        return {};
    return createIndex(m_platzVonZeile[size_t(zeile)], spalte, quintptr(m_gruppeVonZeile[size_t(zeile)] + 1));
}

QModelIndex GruppierteListe::suchen(const QString& felder, const QVariantList& werte) const
{
    if (!m_ds || !m_ds->isOpen())
        return {};
    const QStringList f = felder.split(u';');
    for (int r = 0; r < m_zeilen; ++r) {
        bool gleich = true;
        for (int i = 0; i < f.size() && gleich; ++i)
            gleich = m_ds->value(r, f[i]) == werte.value(i);
        if (gleich && zeigt(r))
            return indexVonZeile(r);
    }
    return {};
}

QStringList GruppierteListe::gruppenTexte() const
{
    QStringList out;
    if (gruppiert())
        for (const Gruppe& g : m_gruppen)
            out << g.text;
    return out;
}

QModelIndex GruppierteListe::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid()) {
        if (row >= rowCount())
            return {};
        return createIndex(row, column, quintptr(0));
    }
    if (!gruppiert() || parent.internalId() != 0 || parent.row() >= int(m_gruppen.size()))
        return {};
    if (row >= rowCount(parent))
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex GruppierteListe::parent(const QModelIndex& child) const
{
    if (!child.isValid() || !gruppiert() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int GruppierteListe::rowCount(const QModelIndex& parent) const
{
    if (!m_ds || !m_ds->isOpen())
        return 0;
    if (!parent.isValid())
        return gruppiert() ? int(m_gruppen.size()) : gefiltert() ? int(m_sichtbar.size()) : m_zeilen;
    if (!gruppiert() || parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return int(m_gruppen[size_t(parent.row())].zeilen.size()) + (gruppenFuss ? 1 : 0);
}

int GruppierteListe::columnCount(const QModelIndex&) const
{
    return int(m_spalten.size());
}

QVariant GruppierteListe::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int z = zeile(index);
    if (z < 0 && index.internalId() != 0 && gruppenFuss && index.internalId() <= m_gruppen.size()) {
        // The footer of a group.
        const Gruppe& g = m_gruppen[size_t(index.internalId() - 1)];
        const QString& feld = m_spalten[index.column()].feld;
        if (role == Qt::FontRole) {
            const QVariant eigen = gruppenFuss(g.zeilen.front(), feld, role);
            if (eigen.isValid())
                return eigen;
            QFont f = m_ansicht ? m_ansicht->font() : QFont();
            f.setBold(true);
            return f;
        }
        if (role == Qt::DisplayRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::TextAlignmentRole)
            return gruppenFuss(g.zeilen.front(), feld, role);
        return {};
    }
    if (z < 0) {
        // A caption.
        if (index.column() != 0 || index.internalId() != 0 || size_t(index.row()) >= m_gruppen.size())
            return {};
        const Gruppe& g = m_gruppen[size_t(index.row())];
        if (role == Qt::DisplayRole)
            return g.text;
        if (role == Qt::ForegroundRole && gruppenFarbe.isValid())
            return gruppenFarbe;
        return {};
    }
    const QString& feld = m_spalten[index.column()].feld;
    switch (role) {
    case Qt::DisplayRole:
        return zellText ? zellText(z, feld) : m_ds->text(z, feld);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole:
    case Qt::TextAlignmentRole:
    case Qt::DecorationRole:
    case Qt::ToolTipRole:
        return zellStil ? zellStil(z, feld, role) : QVariant();
    default:
        return {};
    }
}

QVariant GruppierteListe::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_spalten.size())
        return m_spalten[section].titel;
    return {};
}

}
