#pragma once
#include "core/db/Database.h"

namespace domv {

// Scope guard for a unit of work: commit() ends it with a commit retaining; leaving
// the scope without commit() (an exception, an early return) rolls it back retaining.
//
//     UnitOfWork uow(db);
//     db.execute(...);   // throws: the guard rolls back, the caller's boundary reports
//     uow.commit();
class UnitOfWork {
public:
    explicit UnitOfWork(Database& db) : m_db(db) { ++m_db.m_openUnits; }
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

}
