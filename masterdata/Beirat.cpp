#include "masterdata/Beirat.h"
#include "core/db/Database.h"

namespace domv::Beirat {

const QString kMsgVoll = QStringLiteral(
    "Es können max. 3 Beiräte bestimmt werden. Falls Sie einen falschen Beirat zugeordnet haben, markieren Sie diesen und klicken "
    "Sie auf \"Entfernen\".");

const char* const kSelectMitglieder =
    "select * from EIGADR where EIGNR > 0 and (EIGNR = :NR1 or EIGNR = :NR2 or EIGNR = :NR3)\norder by ENAME, EVNAME";

Sitze sitze(const QVariant& nr1, const QVariant& nr2, const QVariant& nr3)
{
    auto nr = [](const QVariant& v) { return v.isNull() ? 0 : std::max(0, v.toInt()); };
    return {nr(nr1), nr(nr2), nr(nr3)};
}

int freierSitz(const Sitze& s)
{
    for (int i = 0; i < 3; ++i)
        if (s[size_t(i)] <= 0)
            return i;
    return -1;
}

int sitzVon(const Sitze& s, int eignr)
{
    if (eignr <= 0)
        return -1;
    for (int i = 0; i < 3; ++i)
        if (s[size_t(i)] == eignr)
            return i;
    return -1;
}

QVariantList mitglieder(const Sitze& s)
{
    QVariantList l;
    for (int nr : s)
        if (nr > 0)
            l << nr;
    return l;
}

EntryList wegHaeuser(Database& db)
{
    EntryList l;
    Query q(db, QStringLiteral("select ONR, OBEZ, OSTRASSE from OBJEKTE where BSONST in (1, 2) and ONR > 0 order by ONR"));
    q.exec();
    while (q.next()) {
        const int onr = q.value(QStringLiteral("ONR")).toInt();
        l.push_back({onr, QString::number(onr).rightJustified(3, u'0') + u' ' + q.value(QStringLiteral("OBEZ")).toString().trimmed()
                              + QStringLiteral(", ") + q.value(QStringLiteral("OSTRASSE")).toString().trimmed()});
    }
    return l;
}

Sitze gespeichert(Database& db, int onr)
{
    Query q(db, QStringLiteral("select VBR_NR1, VBR_NR2, VBR_NR3 from OBJEKTE where ONR = :ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return {0, 0, 0};
    return sitze(q.value(0), q.value(1), q.value(2));
}

}
