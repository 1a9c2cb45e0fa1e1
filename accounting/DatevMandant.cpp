#include "accounting/DatevMandant.h"
#include "core/db/Database.h"

namespace domv {

QList<int> DatevMandant::haeuser() const
{
    QList<int> l;
    for (const QString& t : objekte.split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int onr = t.trimmed().toInt(&ok);
        if (ok)
            l << onr;
    }
    return l;
}

DatevMandant DatevMandant::lesen(Database& db, int nr)
{
    DatevMandant m;
    Query q(db, QStringLiteral("select NR, NAME, STEUERBERATER, BERATERNR, MANDANTENNR, SACHBEARB, PFAD, OBJEKTE, ONRTEXT"
                               ", DATEIFORMAT from DATEVMAN where NR=:NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return m;
    m.nr = q.value(0).toInt();
    m.name = q.value(1).toString();
    m.steuerberater = q.value(2).toString();
    m.beraterNr = q.value(3).toInt();
    m.mandantenNr = q.value(4).toInt();
    m.sachbearb = q.value(5).toString();
    m.pfad = q.value(6).toString();
    if (!m.pfad.isEmpty() && !m.pfad.endsWith(u'/'))
        m.pfad += u'/';
    m.objekte = q.value(7).toString();
    m.onrText = q.value(8).toString() == QLatin1String("J");
    m.format = q.value(9).toInt() == 1 ? Dateiformat::Uebergabedateien : Dateiformat::DatevFormat;
    return m;
}

}
