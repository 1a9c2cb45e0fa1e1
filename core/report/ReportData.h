#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace domv {
class Query;
}

namespace domv::report {

// Rows of named fields that the printing code hands to a report. Layouts never
// read the database themselves; they only see what a source offers.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    // Field names compare case-insensitively; an unknown field is an invalid QVariant.
    virtual QVariant value(int row, const QString& field) const = 0;
};

// A source kept in memory: filled row by row or read once from a query.
class ReportRows : public ReportDataSource {
public:
    ReportRows() = default;
    explicit ReportRows(QStringList fields);

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override;

    void append(QVariantList row);
    int fieldIndex(const QString& field) const;

    // Reads every remaining row of an executed select.
    static ReportRows fromQuery(Query& query);

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

}
