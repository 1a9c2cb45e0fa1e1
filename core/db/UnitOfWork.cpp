#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace domv {

namespace {
// The savepoint statements of a depth stay prepared with the connection: a loop that
// files one row per unit would otherwise prepare two or three statements per row.
void savepointStatement(Database& db, const QString& sql)
{
    db.prepared(sql).exec();
}
}

UnitOfWork::UnitOfWork(Database& db) : m_db(db)
{
    if (m_db.m_openUnits > 0) {
        m_savepoint = QStringLiteral("DOMV_UOW_%1").arg(m_db.m_openUnits);
        savepointStatement(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    ++m_db.m_openUnits;
}

UnitOfWork::~UnitOfWork()
{
    if (m_done)
        return;
    --m_db.m_openUnits;
    try {
        if (m_savepoint.isEmpty()) {
            m_db.rollbackRetaining();
        } else {
            savepointStatement(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
            savepointStatement(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        }
    } catch (const DbError& e) {
        qCWarning(lcDb) << "rollback failed:" << e.message();
    }
}

void UnitOfWork::commit()
{
    if (m_savepoint.isEmpty()) {
        m_db.commitRetaining();
    } else if (!m_done) {
        try {
            savepointStatement(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        } catch (const DbError& e) {
            // A commit inside the unit has ended the savepoint with the work in it.
            qCWarning(lcDb) << "savepoint already gone:" << e.message();
        }
    }
    if (!m_done)
        --m_db.m_openUnits;
    m_done = true;
}

}
