#include "masterdata/FreieNummern.h"
#include "core/db/Database.h"

#include <QSet>

namespace domv::FreieNummern {

QList<int> belegt(Database& db, bool haus, int onr)
{
    Query q(db, haus ? QStringLiteral("select ONR from objekte where ONR<>0 order by ONR")
                     : QStringLiteral("select ENR from wohnung where ONR=:ONR order by ENR"));
    if (!haus)
        q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

QStringList frei(const QList<int>& belegt, int hoechste)
{
    const QSet<int> vergeben(belegt.begin(), belegt.end());
    QStringList out;
    for (int n = 1; n <= hoechste; ++n)
        if (!vergeben.contains(n))
            out << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    return out;
}

}
