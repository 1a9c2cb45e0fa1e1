/*
 * Shows a dataset in a table view with a chosen set of columns, without altering its rows. The
 * column list decides which fields are visible, in what order, with which title and width, and is
 * applied again after each model reset. While painting, data() first asks the optional callbacks
 * for text and icon and otherwise passes the dataset's own value through. bankListe sets this up
 * for the list of banks.
 */
#include "receivables/ui/OnlineListenModell.h"
#include "core/db/Dataset.h"

#include <QApplication>
#include <algorithm>
#include <QColor>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace domv {

// The view becomes the parent and deletes the model with itself. The dataset is only referenced
// and must outlive it.
OnlineListenModell::OnlineListenModell(Dataset& ds, QTableView* view, QList<Spalte> spalten)
    : QIdentityProxyModel(view)
    , m_ds(ds)
    , m_view(view)
    , m_spalten(std::move(spalten))
{
    setSourceModel(&ds);
    view->setModel(this);
    connect(this, &QAbstractItemModel::modelReset, this, &OnlineListenModell::spaltenSetzen);
    // A dataset that is already open sends no reset now, so the columns are set once by hand.
    spaltenSetzen();
}

QString OnlineListenModell::feldName(int column) const
{
    const QStringList f = m_ds.fieldNames();
    return column >= 0 && column < f.size() ? f[column] : QString();
}

QVariant OnlineListenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString feld = feldName(index.column());
    // nullopt means "use the dataset's value", whereas an empty string really blanks the cell.
    if (role == Qt::DisplayRole && anzeige) {
        if (const std::optional<QString> t = anzeige(index.row(), feld))
            return *t;
    }
    if (role == Qt::DecorationRole && bild) {
        const QIcon i = bild(index.row(), feld);
        if (!i.isNull())
            return i;
    }
    if (role == Qt::ForegroundRole) {
        for (const Spalte& s : m_spalten)
            if (s.gruen && s.feld.compare(feld, Qt::CaseInsensitive) == 0)
                return QColor(0, 128, 0);
    }
    return QIdentityProxyModel::data(index, role);
}

void OnlineListenModell::spaltenSetzen()
{
    // A closed dataset is left alone; the reset after opening brings the call back.
    if (!m_ds.isOpen())
        return;
    QHeaderView* h = m_view->horizontalHeader();
    // Starting from all hidden keeps fields outside the list out of sight.
    for (int c = 0; c < m_ds.columnCount(); ++c)
        m_view->setColumnHidden(c, true);
    int visual = 0;
    for (const Spalte& s : m_spalten) {
        const int c = m_ds.fieldIndex(s.feld);
        // A field the dataset lacks is skipped without using up a position: if the second of three
        // is missing, the third moves to position 1.
        if (c < 0)
            continue;
        m_ds.setCaption(s.feld, s.titel);
        m_view->setColumnHidden(c, false);
        h->moveSection(h->visualIndex(c), visual++);
        // never narrower than its header, so that every title stays readable
        const int kopf = h->fontMetrics().horizontalAdvance(s.titel)
                         + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 8;
        // With a title 30 pixels wide and a margin of 4, kopf is 30 + 8 + 8 = 46, so a wish of 40
        // becomes 46. A width of 0 leaves the column as it is.
        if (s.breite > 0)
            m_view->setColumnWidth(c, std::max(s.breite, kopf));
    }
}

OnlineListenModell* OnlineListenModell::bankListe(QTableView* view, Dataset& banken)
{
    auto* m = new OnlineListenModell(banken, view,
                                     {{QStringLiteral("ONLNEU"), QStringLiteral("Neu"), 40},
                                      {QStringLiteral("KURZBEZ"), QStringLiteral("Kurzbez."), 110},
                                      {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 170},
                                      {QStringLiteral("KONTO"), QStringLiteral("Konto"), 100},
                                      {QStringLiteral("BLZ"), QStringLiteral("BLZ"), 90},
                                      {QStringLiteral("OnlZulDatumVonBis"), QStringLiteral("Zuletzt abg."), 95},
                                      {QStringLiteral("OnlDatumVonBis"), QStringLiteral("Neu abgeh."), 95},
                                      {QStringLiteral("ONLUMSBIS"), QStringLiteral("Onl.-Stand"), 110}});
    Dataset* ds = &banken;
    // Blanks the flag's letter, since the icon below stands for it.
    m->anzeige = [](int, const QString& feld) -> std::optional<QString> {
        if (feld == u"ONLNEU")
            return QString();
        return std::nullopt;
    };
    // The proxy keeps the row order, so its row number can be used on the dataset directly. Only
    // "J" gets the tick; a null icon falls back to the default.
    m->bild = [ds](int row, const QString& feld) {
        if (feld == u"ONLNEU" && ds->value(row, feld).toString().trimmed() == u"J")
            return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
        return QIcon();
    };
    return m;
}

}
