/*
 * Builds the house list's select and, separately, the parameters to bind to it. Both functions
 * branch on the same filter fields and on sucht() and nummer(), so every placeholder in the text
 * gets a value; a condition changed in one must change in the other.
 */
#include "masterdata/HausAuswahl.h"

namespace domv::HausAuswahl {

namespace {
// A search for a number other than 0 also finds the house of that number.
bool nummer(const QString& suche, int* nr)
{
    bool ok = false;
    const int n = suche.trimmed().toInt(&ok);
    if (nr)
        *nr = n;
    // "12" gives true, while "12a" (not a number) and "00" (zero) give false and are searched as
    // text only.
    return ok && n != 0;
}
bool sucht(const QString& suche)
{
    const QString s = suche.trimmed();
    return !s.isEmpty() && s != u"0";
}
}

QString select(const Filter& f)
{
    QString sql = QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT from OBJEKTE\nwhere ONR<>0");
    if (!f.alleObjekte)
        sql += QStringLiteral(" and VERWNR=:VERWNR");
    if (sucht(f.suche)) {
        const QString text = QStringLiteral("(upper(OBEZ) containing :SUCHE or upper(OSTRASSE) containing :SUCHE or "
                                            "upper(OPLZORT) containing :SUCHE)");
        // The outer parentheses keep the "or" from bypassing the VERWNR condition.
        sql += nummer(f.suche, nullptr) ? QStringLiteral(" and (ONR=:NR or ") + text + u')' : QStringLiteral(" and ") + text;
    }
    if (f.nurWEG)
        sql += QStringLiteral(" and BSONST>0");
    sql += QStringLiteral("\norder by ONR");
    return sql;
}

SqlParams parameter(const Filter& f)
{
    SqlParams p;
    if (!f.alleObjekte)
        p.insert(QStringLiteral("VERWNR"), f.verwNr);
    if (sucht(f.suche)) {
        p.insert(QStringLiteral("SUCHE"), f.suche.trimmed().toUpper());
        int nr = 0;
        if (nummer(f.suche, &nr))
            p.insert(QStringLiteral("NR"), nr);
    }
    return p;
}

}
