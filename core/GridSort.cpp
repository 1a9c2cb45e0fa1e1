#include "core/GridSort.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/db/Dataset.h"

#include <algorithm>

namespace domv {

QList<GridSortColumn> GetGridSortColumns(const QList<GridSortColumn>& columns)
{
    QList<GridSortColumn> sorted;
    for (const GridSortColumn& c : columns)
        if (c.sortIndex >= 0)
            sorted << c;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GridSortColumn& a, const GridSortColumn& b) { return a.sortIndex < b.sortIndex; });
    if (sorted.size() > 3)
        sorted.resize(3);
    return sorted;
}

QString orderByClause(const QList<GridSortColumn>& columns)
{
    const QList<GridSortColumn> sorted = GetGridSortColumns(columns);
    if (sorted.isEmpty())
        return {};
    QStringList parts;
    for (const GridSortColumn& c : sorted)
        parts << (c.descending ? c.fieldName + QStringLiteral(" DESC") : c.fieldName);
    return QStringLiteral("order by ") + parts.join(QLatin1Char(','));
}

bool replaceOrderByLine(QString& selectText, const QString& orderBy)
{
    // Trailing line breaks do not make an empty last line.
    QString text = selectText;
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    const qsizetype nl = std::max(text.lastIndexOf(QLatin1Char('\n')), text.lastIndexOf(QLatin1Char('\r')));
    const QString last = text.mid(nl + 1);
    if (last.trimmed().compare(orderBy, Qt::CaseInsensitive) == 0)
        return false;
    selectText = text.left(nl + 1) + orderBy;
    return true;
}

bool GridSortToOrderBy(const QList<GridSortColumn>& columns, SortableQuery& dataset)
{
    const QString clause = orderByClause(columns);
    if (clause.isEmpty())
        return false;
    QString sql = dataset.selectText();
    if (!replaceOrderByLine(sql, clause))
        return false;
    dataset.close();
    dataset.setSelectText(sql);
    dataset.open();
    return true;
}

namespace {
class DatasetQuery : public SortableQuery {
public:
    explicit DatasetQuery(Dataset& ds)
        : m_ds(ds)
    {
    }
    QString selectText() const override { return m_ds.selectSql(); }
    void setSelectText(const QString& sql) override { m_ds.setSelectSql(sql); }
    void close() override { m_ds.close(); }
    void open() override { m_ds.open(); }

private:
    Dataset& m_ds;
};
}

bool GridSortToOrderBy(const QList<GridSortColumn>& columns, Dataset& dataset)
{
    DatasetQuery q(dataset);
    return GridSortToOrderBy(columns, q);
}

QString gridsIniPath()
{
    return AppPaths::userDatenPfad() + QStringLiteral("CXGRIDS.INI");
}

namespace {
QString optionsSection(const QString& gridName)
{
    return gridName + QStringLiteral("_MYOPTIONS");
}
const QString kLayoutKey = QStringLiteral("Layout");
}

GridOptions loadGridOptions(const QString& gridName)
{
    const IniFile ini(gridsIniPath());
    const QString s = optionsSection(gridName);
    GridOptions o;
    o.autoWidth = ini.readBool(s, QStringLiteral("AUTOWIDTH"), true);
    o.indicator = ini.readBool(s, QStringLiteral("INDICATOR"), false);
    o.gridLines = ini.readBool(s, QStringLiteral("GRIDLINES"), true);
    return o;
}

void saveGridOptions(const QString& gridName, const GridOptions& o)
{
    IniFile ini(gridsIniPath());
    const QString s = optionsSection(gridName);
    IniFile::Stapel stapel(ini);
    ini.writeBool(s, QStringLiteral("AUTOWIDTH"), o.autoWidth);
    ini.writeBool(s, QStringLiteral("INDICATOR"), o.indicator);
    ini.writeBool(s, QStringLiteral("GRIDLINES"), o.gridLines);
    stapel.schreiben();
}

QByteArray loadViewLayout(const QString& viewName)
{
    const IniFile ini(gridsIniPath());
    return QByteArray::fromBase64(ini.readString(viewName, kLayoutKey).toLatin1());
}

void saveViewLayout(const QString& viewName, const QByteArray& layout)
{
    IniFile ini(gridsIniPath());
    ini.writeString(viewName, kLayoutKey, QString::fromLatin1(layout.toBase64()));
}

}
