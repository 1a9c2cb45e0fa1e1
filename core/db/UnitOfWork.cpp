#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace domv {

UnitOfWork::UnitOfWork(Database& db) : m_db(db)
{
    if (m_db.m_openUnits > 0) {
        m_savepoint = QStringLiteral("DOMV_UOW_%1").arg(m_db.m_openUnits);
        m_db.execute(QStringLiteral("SAVEPOINT ") + m_savepoint);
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
            m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
            m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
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
            m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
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
