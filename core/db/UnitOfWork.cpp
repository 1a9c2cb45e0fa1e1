#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace domv {

UnitOfWork::~UnitOfWork()
{
    if (m_done)
        return;
    --m_db.m_openUnits;
    try {
        m_db.rollbackRetaining();
    } catch (const DbError& e) {
        qCWarning(lcDb) << "rollback failed:" << e.message();
    }
}

void UnitOfWork::commit()
{
    m_db.commitRetaining();
    if (!m_done)
        --m_db.m_openUnits;
    m_done = true;
}

}
