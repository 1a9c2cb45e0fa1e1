#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace domv {

UnitOfWork::~UnitOfWork()
{
    if (m_done)
        return;
    try {
        m_db.rollbackRetaining();
    } catch (const DbError& e) {
        qCWarning(lcDb) << "rollback failed:" << e.message();
    }
}

void UnitOfWork::commit()
{
    m_db.commitRetaining();
    m_done = true;
}

}
