#pragma once
// Helpers of the tests that write a procedure's rules out over the tables' rows.
#include "core/db/Database.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace domv::test {

// Every row of a select, in its order.
inline void zeilenLesen(Database& db, const char* sql, const std::function<void(const QVariantList&)>& zeile)
{
    Query q(db, QString::fromLatin1(sql));
    q.exec();
    while (q.next())
        zeile(q.takeRow());
}

// The database's TRIM: blanks only; NULL as an empty text.
inline QString sqlTrim(const QVariant& v)
{
    QString s = v.toString();
    while (s.startsWith(u' '))
        s.remove(0, 1);
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// An amount that is there and not 0 (what "<> 0" lets through).
inline bool nichtNull(const QVariant& betrag)
{
    return !betrag.isNull() && betrag.toDouble() != 0;
}

}
