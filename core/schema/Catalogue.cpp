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

QString key(const QString& a, const QString& b)
{
    return a.trimmed().toUpper() + u'.' + b.trimmed().toUpper();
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
    for (auto it = all().constFind(&db); it != all().constEnd() && it.key() == &db; ++it)
        it.value()->invalidate();
}

void Catalogue::load()
{
    if (m_loaded)
        return;
    auto names = [&](const char* sql, QSet<QString>& into) {
        into.clear();
        Query q(m_db, QString::fromLatin1(sql));
        q.exec();
        while (q.next())
            into.insert(q.value(0).toString().trimmed());
    };
    names("select RDB$RELATION_NAME from RDB$RELATIONS", m_tables);
    names("select RDB$PROCEDURE_NAME from RDB$PROCEDURES", m_procedures);
    names("select RDB$TRIGGER_NAME from RDB$TRIGGERS", m_triggers);
    names("select RDB$GENERATOR_NAME from RDB$GENERATORS", m_generators);
    names("select RDB$FIELD_NAME from RDB$FIELDS", m_domains);
    names("select RDB$INDEX_NAME from RDB$INDICES", m_indexes);
    names("select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS", m_constraints);
    names("select RDB$EXCEPTION_NAME from RDB$EXCEPTIONS", m_exceptions);
    m_columns.clear();
    {
        Query q(m_db, QStringLiteral("select RDB$RELATION_NAME, RDB$FIELD_NAME from RDB$RELATION_FIELDS"));
        q.exec();
        while (q.next())
            m_columns.insert(key(q.value(0).toString(), q.value(1).toString()));
    }
    m_unfinished.clear();
    {
        Query q(m_db, QStringLiteral("select RDB$RELATION_NAME, cast(null as char(63)), RDB$DESCRIPTION from RDB$RELATIONS "
                                     "where RDB$DESCRIPTION is not null union all "
                                     "select RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$DESCRIPTION from RDB$RELATION_FIELDS "
                                     "where RDB$DESCRIPTION is not null"));
        q.exec();
        while (q.next())
            if (q.value(2).toString().trimmed() == kUnfertigMarke)
                m_unfinished.insert(key(q.value(0).toString(), q.value(1).toString()));
    }
    m_loaded = true;
}

bool Catalogue::table(const QString& name)
{
    load();
    return m_tables.contains(upper(name));
}

bool Catalogue::column(const QString& table, const QString& column)
{
    load();
    return m_columns.contains(key(table, column));
}

bool Catalogue::procedure(const QString& name)
{
    load();
    return m_procedures.contains(upper(name));
}

bool Catalogue::trigger(const QString& name)
{
    load();
    return m_triggers.contains(upper(name));
}

bool Catalogue::generator(const QString& name)
{
    load();
    return m_generators.contains(upper(name));
}

bool Catalogue::domain(const QString& name)
{
    load();
    return m_domains.contains(upper(name));
}

bool Catalogue::index(const QString& name)
{
    load();
    return m_indexes.contains(upper(name));
}

bool Catalogue::constraint(const QString& name)
{
    load();
    return m_constraints.contains(upper(name));
}

bool Catalogue::exception(const QString& name)
{
    load();
    return m_exceptions.contains(upper(name));
}

bool Catalogue::unfinished(const QString& table, const QString& column)
{
    load();
    return m_unfinished.contains(key(table, column));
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
