#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace domv {

class Dataset;

// A column of a grid view as far as its sort matters.
struct GridSortColumn {
    QString fieldName;  // the bound field
    int sortIndex = -1; // 0 sorted first, 1 second ...; -1 not sorted
    bool descending = false;
};

// The dataset behind a sortable grid: its select text keeps the "order by"
// clause alone on its last line.
class SortableQuery {
public:
    virtual ~SortableQuery() = default;
    virtual QString selectText() const = 0;
    virtual void setSelectText(const QString& sql) = 0;
    virtual void close() = 0;
    virtual void open() = 0;
};

// The columns sorted first, second and third, in that order.
QList<GridSortColumn> GetGridSortColumns(const QList<GridSortColumn>& columns);
// "order by A,B DESC"; empty when no column is sorted.
QString orderByClause(const QList<GridSortColumn>& columns);
// Replaces the last line of the select text with the clause; false (text
// unchanged) when that line already reads so, ignoring case.
bool replaceOrderByLine(QString& selectText, const QString& orderBy);
// The sort of a grid into its dataset: closes, rewrites and reopens it only when
// the clause changed. True when it did.
bool GridSortToOrderBy(const QList<GridSortColumn>& columns, SortableQuery& dataset);
// The same for a dataset of the database layer.
bool GridSortToOrderBy(const QList<GridSortColumn>& columns, Dataset& dataset);

// The options of a grid kept per user in "CXGRIDS.INI", section grid name +
// "_MYOPTIONS".
struct GridOptions {
    bool autoWidth = true;
    bool indicator = false;
    bool gridLines = true;
};
QString gridsIniPath();
GridOptions loadGridOptions(const QString& gridName);
void saveGridOptions(const QString& gridName, const GridOptions& options);
// A view's layout as the grid writes it, stored under the view's name.
QByteArray loadViewLayout(const QString& viewName);
void saveViewLayout(const QString& viewName, const QByteArray& layout);

}
