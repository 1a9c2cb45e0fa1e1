#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

namespace domv {

class Database;
class Query;

namespace schema {

// Questions to the server's catalogue. All names are read at the first question
// (a handful of statements instead of one per question: the start-up upgrade asks
// several hundred) and again after any DDL on the connection.
class Catalogue {
public:
    explicit Catalogue(Database& db);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    bool table(const QString& name);
    bool column(const QString& table, const QString& column);
    bool procedure(const QString& name);
    bool trigger(const QString& name);
    bool generator(const QString& name);
    bool domain(const QString& name);
    bool index(const QString& name);
    bool constraint(const QString& name);
    bool exception(const QString& name);
    // A table or column whose set-up step has made it but not yet written its rows.
    bool unfinished(const QString& table, const QString& column = {});

    // Everything is read again at the next question.
    void invalidate();
    // After DDL or a rollback on the connection: every catalogue of it forgets.
    static void invalidateAll(const Database& db);

private:
    // One list of names per kind, read at its first question; the columns of a
    // table at the first question about that table.
    struct Names {
        bool loaded = false;
        QSet<QString> names;
    };
    bool has(Names& names, const char* sql, const QString& name);
    const QSet<QString>& columnsOf(const QString& table);
    Database& m_db;
    Names m_tables, m_procedures, m_triggers, m_generators, m_domains, m_indexes, m_constraints, m_exceptions;
    QHash<QString, QSet<QString>> m_columns;
    QHash<QString, QSet<QString>> m_unfinished; // per table; "" for the table itself
    std::unique_ptr<Query> m_columnQuery, m_markQuery;
};

// The description that marks a table or column as made by a step whose rows are
// still to come; it is cleared in the transaction that writes them.
inline const QString kUnfertigMarke = QStringLiteral("Domvira: Einrichtung noch nicht abgeschlossen");
// Mark and clear are DDL without a commit: they belong to the step's transaction.
void markUnfinished(Database& db, const QString& table, const QString& column = {});
void clearUnfinished(Database& db, const QString& table, const QString& column = {});

// While the start-up upgrade runs on a connection, the catalogue routines of the
// data module use its catalogue.
Catalogue* activeCatalogue(const Database& db);
class ActiveCatalogue {
public:
    explicit ActiveCatalogue(Database& db);
    ~ActiveCatalogue();
    ActiveCatalogue(const ActiveCatalogue&) = delete;
    ActiveCatalogue& operator=(const ActiveCatalogue&) = delete;
    Catalogue& catalogue() { return m_catalogue; }

private:
    const Database& m_db;
    Catalogue m_catalogue;
    Catalogue* m_previous;
};

}
}
