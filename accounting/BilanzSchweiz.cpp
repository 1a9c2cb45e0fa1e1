#include "accounting/BilanzSchweiz.h"
#include "core/DisplayFormat.h"
#include "core/db/Database.h"

namespace domv {

report::ReportRows BilanzSchweiz::zeilen(Database& db, int onr, const QDate& stichtag)
{
    Query q(db, QStringLiteral("select * from BILANZ_SCHW(:ONR,:DTSTICHTAG) order by ea desc, onr, knr"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("DTSTICHTAG"), stichtag.addDays(1));
    q.exec();
    return report::ReportRows::fromQuery(q);
}

BilanzSchweiz::Summen BilanzSchweiz::summen(const report::ReportRows& zeilen)
{
    Summen s;
    for (int r = 0; r < zeilen.rowCount(); ++r) {
        const double stand = zeilen.value(r, QStringLiteral("STAND")).toDouble();
        if (zeilen.value(r, QStringLiteral("KLASSE")).toString() == QLatin1String("Aktiven"))
            s.aktiven += stand;
        else
            s.passiven += stand;
    }
    return s;
}

QString BilanzSchweiz::statusText(const Summen& s, const QString& g)
{
    return QStringLiteral("Summe Aktiven: ") + formatFloat(QStringLiteral("#,##0.00 "), s.aktiven) + g
        + QStringLiteral("   Summe Passiven: ") + formatFloat(QStringLiteral("#,##0.00 "), s.passiven) + g
        + QStringLiteral("      ");
}

int BilanzSchweiz::haus(const QString& eintrag)
{
    if (eintrag == kAlleHaeuser)
        return 0;
    bool ok = false;
    const int onr = eintrag.left(3).trimmed().toInt(&ok);
    return ok ? onr : 0;
}

}
