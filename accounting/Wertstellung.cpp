#include "accounting/Wertstellung.h"
#include "core/DateProc.h"
#include "core/db/Database.h"

namespace domv::Wertstellung {

QString abrechnungszeitraum(Database& db, int onr)
{
    Query q(db, QStringLiteral("select BKVON, BKBIS from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return {};
    return DateProc::DateToStr(q.value(0).toDate()) + QStringLiteral(" bis ") + DateProc::DateToStr(q.value(1).toDate());
}

std::optional<QDate> datumLesen(const QString& text)
{
    const QDate d = DateProc::StrToDate(text.trimmed());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

}
