#include "receivables/Kassenbuchung.h"

namespace domv {

Kassenbuchung::Kassenbuchung(Database& db)
    : m_db(db)
{
}

}
