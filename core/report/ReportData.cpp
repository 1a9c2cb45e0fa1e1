#include "core/report/ReportData.h"

#include "core/db/Database.h"

namespace domv::report {

ReportRows::ReportRows(QStringList fields)
    : m_fields(std::move(fields))
{
}

int ReportRows::fieldIndex(const QString& field) const
{
    // Most names are asked as the source spells them: the exact pass is cheap.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] == field)
            return i;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportRows::value(int row, const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0 || row < 0 || row >= rowCount() || i >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][i];
}

void ReportRows::append(QVariantList row)
{
    m_rows.push_back(std::move(row));
}

ReportRows ReportRows::fromQuery(Query& query)
{
    QStringList fields;
    for (int i = 0; i < query.columnCount(); ++i)
        fields << query.columnName(i);
    ReportRows rows(fields);
    while (query.next())
        rows.append(query.takeRow());
    return rows;
}

}
