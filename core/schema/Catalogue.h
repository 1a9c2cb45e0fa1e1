#pragma once
#include <QString>
#include <memory>

namespace domv {

class Database;
class Query;

namespace schema {

// Questions to the server's catalogue through statements prepared once: the
// start-up upgrade asks some fifty of them at every connect.
class Catalogue {
public:
    explicit Catalogue(Database& db);
    ~Catalogue();
    bool table(const QString& name);
    bool column(const QString& table, const QString& column);
    bool procedure(const QString& name);
    bool trigger(const QString& name);

private:
    bool ask(std::unique_ptr<Query>& q, const char* sql, const QString& a, const QString& b = {});
    Database& m_db;
    std::unique_ptr<Query> m_table, m_column, m_procedure, m_trigger;
};

// While the start-up upgrade runs on a connection, the catalogue routines of the
// data module use its catalogue (statements prepared once for the whole run).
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
