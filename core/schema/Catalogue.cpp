#include "core/schema/Catalogue.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"

#include <QHash>
#include <QMultiHash>

namespace domv::schema {

namespace {
QHash<const Database*, Catalogue*>& active()
{
    static QHash<const Database*, Catalogue*> map;
    return map;
}

QMultiHash<const Database*, Catalogue*>& all()
{
    static QMultiHash<const Database*, Catalogue*> map;
    return map;
}

QString upper(const QString& s)
{
    return s.trimmed().toUpper();
}
}

Catalogue* activeCatalogue(const Database& db)
{
    return active().value(&db, nullptr);
}

ActiveCatalogue::ActiveCatalogue(Database& db)
    : m_db(db)
    , m_catalogue(db)
    , m_previous(active().value(&db, nullptr))
{
    active().insert(&db, &m_catalogue);
}

ActiveCatalogue::~ActiveCatalogue()
{
    if (m_previous)
        active().insert(&m_db, m_previous);
    else
        active().remove(&m_db);
}

Catalogue::Catalogue(Database& db)
    : m_db(db)
{
    all().insert(&db, this);
}

Catalogue::~Catalogue()
{
    all().remove(&m_db, this);
}

void Catalogue::invalidateAll(const Database& db)
{
    for (Catalogue* c : all().values(&db))
        c->invalidate();
}

void Catalogue::invalidate()
{
    for (Names* n : {&m_tables, &m_procedures, &m_triggers, &m_generators, &m_domains, &m_indexes, &m_constraints,
                     &m_exceptions})
        n->loaded = false;
    m_columns.clear();
    m_unfinished.clear();
}

bool Catalogue::has(Names& names, const char* sql, const QString& name)
{
    if (!names.loaded) {
        names.names.clear();
        Query q(m_db, QString::fromLatin1(sql));
        q.exec();
        while (q.next())
            names.names.insert(q.value(0).toString().trimmed());
        names.loaded = true;
    }
    return names.names.contains(upper(name));
}

const QSet<QString>& Catalogue::columnsOf(const QString& table)
{
    const QString t = upper(table);
    auto it = m_columns.constFind(t);
    if (it != m_columns.constEnd())
        return *it;
    if (!m_columnQuery)
        m_columnQuery = std::make_unique<Query>(
            m_db, QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T"));
    QSet<QString> columns;
    m_columnQuery->bind(QStringLiteral("T"), t);
    m_columnQuery->exec();
    while (m_columnQuery->next())
        columns.insert(m_columnQuery->value(0).toString().trimmed());
    m_columnQuery->close();
    return *m_columns.insert(t, std::move(columns));
}

bool Catalogue::table(const QString& name)
{
    return has(m_tables, "select RDB$RELATION_NAME from RDB$RELATIONS", name);
}

bool Catalogue::column(const QString& table, const QString& column)
{
    return columnsOf(table).contains(upper(column));
}

bool Catalogue::procedure(const QString& name)
{
    return has(m_procedures, "select RDB$PROCEDURE_NAME from RDB$PROCEDURES", name);
}

bool Catalogue::trigger(const QString& name)
{
    return has(m_triggers, "select RDB$TRIGGER_NAME from RDB$TRIGGERS", name);
}

bool Catalogue::generator(const QString& name)
{
    return has(m_generators, "select RDB$GENERATOR_NAME from RDB$GENERATORS", name);
}

bool Catalogue::domain(const QString& name)
{
    return has(m_domains, "select RDB$FIELD_NAME from RDB$FIELDS", name);
}

bool Catalogue::index(const QString& name)
{
    return has(m_indexes, "select RDB$INDEX_NAME from RDB$INDICES", name);
}

bool Catalogue::constraint(const QString& name)
{
    return has(m_constraints, "select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS", name);
}

bool Catalogue::exception(const QString& name)
{
    return has(m_exceptions, "select RDB$EXCEPTION_NAME from RDB$EXCEPTIONS", name);
}

bool Catalogue::unfinished(const QString& table, const QString& column)
{
    const QString t = upper(table);
    auto it = m_unfinished.constFind(t);
    if (it == m_unfinished.constEnd()) {
        if (!m_markQuery)
            m_markQuery = std::make_unique<Query>(
                m_db, QStringLiteral("select cast(null as char(63)), RDB$DESCRIPTION from RDB$RELATIONS where "
                                     "RDB$RELATION_NAME = :T and RDB$DESCRIPTION is not null union all "
                                     "select RDB$FIELD_NAME, RDB$DESCRIPTION from RDB$RELATION_FIELDS where "
                                     "RDB$RELATION_NAME = :T and RDB$DESCRIPTION is not null"));
        QSet<QString> marked;
        m_markQuery->bind(QStringLiteral("T"), t);
        m_markQuery->exec();
        while (m_markQuery->next())
            if (m_markQuery->value(1).toString().trimmed() == kUnfertigMarke)
                marked.insert(upper(m_markQuery->value(0).toString()));
        m_markQuery->close();
        it = m_unfinished.insert(t, std::move(marked));
    }
    return it->contains(upper(column));
}

void markUnfinished(Database& db, const QString& table, const QString& column)
{
    // The names are our own constants; the mark is a fixed text.
    executeDdlNoCommit(db, column.isEmpty()
                               ? QStringLiteral("COMMENT ON TABLE %1 IS '%2'").arg(table, kUnfertigMarke)
                               : QStringLiteral("COMMENT ON COLUMN %1.%2 IS '%3'").arg(table, column, kUnfertigMarke));
}

void clearUnfinished(Database& db, const QString& table, const QString& column)
{
    executeDdlNoCommit(db, column.isEmpty() ? QStringLiteral("COMMENT ON TABLE %1 IS NULL").arg(table)
                                            : QStringLiteral("COMMENT ON COLUMN %1.%2 IS NULL").arg(table, column));
}

}
