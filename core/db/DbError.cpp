/*
 * Sorts the numeric codes of a database failure into groups a caller can react to, each test being
 * a search of the stored list. A failure can carry several codes, so one error may answer yes to
 * more than one test.
 */
#include "core/db/DbError.h"

#include <algorithm>
#include <ibase.h>

namespace domv {

DbError::DbError(const QString& message, std::vector<long> codes, QString sqlState)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_sqlState(std::move(sqlState))
{
}

bool DbError::hasCode(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DbError::isLockConflict() const
{
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock)
        || hasCode(isc_concurrent_transaction) || hasCode(isc_lock_timeout);
}

bool DbError::isConnectionLost() const
{
    return isConnectionLostCode(m_codes);
}

// Static, so a bare code list can be tested before a DbError is built from it.
bool DbError::isConnectionLostCode(const std::vector<long>& codes)
{
    for (long c : codes)
        if (c == isc_net_read_err || c == isc_net_write_err || c == isc_conn_lost || c == isc_att_shutdown
            || c == isc_lost_db_connection)
            return true;
    return false;
}

bool DbError::isKeyViolation() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool DbError::isConnectionFailure() const
{
    // The last three codes also count as a lost connection, so the order in which a caller asks
    // the two questions matters.
    return hasCode(isc_network_error) || hasCode(isc_net_connect_err) || hasCode(isc_io_error)
        || hasCode(isc_unavailable) || hasCode(isc_bad_db_format) || hasCode(isc_login)
        || hasCode(isc_conn_lost) || hasCode(isc_net_read_err) || hasCode(isc_net_write_err);
}

}
