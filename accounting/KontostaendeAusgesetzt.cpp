#include "accounting/KontostaendeAusgesetzt.h"
#include "core/db/Database.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKontostand, "domv.accounting")

namespace domv {

KontostaendeAusgesetzt::KontostaendeAusgesetzt(Database& db)
    : m_db(db)
{
    m_db.scalar(QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND', '1') from RDB$DATABASE"));
}

KontostaendeAusgesetzt::~KontostaendeAusgesetzt()
{
    try {
        m_db.scalar(QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND', NULL) from RDB$DATABASE"));
    } catch (const DbError& e) {
        qCWarning(lcKontostand) << "balances stay switched off in this transaction:" << e.message();
    }
}

}
