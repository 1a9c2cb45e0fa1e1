#include "accounting/Wertstellung.h"
#include "core/DateProc.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

namespace domv::Wertstellung {

QString abrechnungszeitraum(Database& db, int onr)
{
    const TVarsRoutines::Zeitraum z = TVarsRoutines::HausAbrechnungszeitraum(onr, db);
    if (!z.von.isValid() && !z.bis.isValid())
        return {};
    return DateProc::DateToStr(z.von) + QStringLiteral(" bis ") + DateProc::DateToStr(z.bis);
}

std::optional<QDate> datumLesen(const QString& text)
{
    const QDate d = DateProc::StrToDate(text.trimmed());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

}
