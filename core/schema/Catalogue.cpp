#include "core/schema/Catalogue.h"
#include "core/db/Database.h"

#include <QHash>

namespace domv::schema {

namespace {
QHash<const Database*, Catalogue*>& active()
{
    static QHash<const Database*, Catalogue*> map;
    return map;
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
}

Catalogue::~Catalogue() = default;

bool Catalogue::ask(std::unique_ptr<Query>& q, const char* sql, const QString& a, const QString& b)
{
    if (!q)
        q = std::make_unique<Query>(m_db, QString::fromLatin1(sql));
    q->bind(QStringLiteral("A"), a);
    if (!b.isNull())
        q->bind(QStringLiteral("B"), b);
    q->exec();
    const bool found = q->next();
    q->close();
    return found;
}

bool Catalogue::table(const QString& name)
{
    return ask(m_table, "select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :A", name);
}

bool Catalogue::column(const QString& table, const QString& column)
{
    return ask(m_column, "select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :A and RDB$FIELD_NAME = :B", table,
               column);
}

bool Catalogue::procedure(const QString& name)
{
    return ask(m_procedure, "select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :A", name);
}

bool Catalogue::trigger(const QString& name)
{
    return ask(m_trigger, "select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :A", name);
}

}
