#pragma once
#include <QString>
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
    // A unit opened inside another is a savepoint of it: its commit keeps its
    // work for the outer unit to commit, its rollback undoes only its own work.
    explicit UnitOfWork(Database& db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
    QString m_savepoint; // empty for the outermost unit
};

}
