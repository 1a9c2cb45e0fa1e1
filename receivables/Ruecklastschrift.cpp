#include "receivables/Ruecklastschrift.h"

namespace domv {

Ruecklastschrift::Ruecklastschrift(Database& db)
    : m_db(db)
{
}

}
