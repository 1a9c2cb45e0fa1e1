/*
 * Supplies the counts and captions for today's appointments and for payments falling due. Each
 * count is a single query on the database passed in, and the caption functions take the number as
 * an argument, so they need no database.
 */
#include "shell/StatusCounters.h"
#include "core/db/Database.h"

namespace domv {

int termineHeute(Database& db, const QDate& today)
{
    return db.scalar(QStringLiteral("select count(*) from termine where DATUM = :DATUM"), {{QStringLiteral("DATUM"), today}}).toInt();
}

QString termineCaption(bool crm, bool outlook, int count)
{
    // crm wins over outlook, and neither caption uses count.
    if (crm)
        return QStringLiteral("Ak&tivitäten");
    if (outlook)
        return QStringLiteral("Termine (Outlook)");
    return count == 0 ? QStringLiteral("Keine Termine heute") : QStringLiteral("Termine heute: ") + QString::number(count);
}

int faelligeZahlungen(Database& db, const QDate& today, int verwNr)
{
    // An entry with a splitnr counts only if its own ZTNR is used as a splitnr. If entries 10, 11
    // and 12 all carry splitnr 10, only 10 counts.
    QString sql = QStringLiteral("select count(*) from ztermin where (splitnr is null or ZTNR in (select distinct splitnr from ztermin where splitnr is not null)) "
                                 "and (FAELLIG>=:FVON and FAELLIG <= :FBIS) "
                                 "and Erzeugt IS NULL");
    // Both ends are included, so the window covers 15 days.
    SqlParams p{{QStringLiteral("FVON"), today}, {QStringLiteral("FBIS"), today.addDays(14)}};
    // 0 filters as well; only negative numbers skip the condition.
    if (verwNr >= 0) {
        sql += QStringLiteral(" and HAUS IN (select ONR from objekte where VERWNR=:VERWNR)");
        p.insert(QStringLiteral("VERWNR"), verwNr);
    }
    return db.scalar(sql, p).toInt();
}

QString faelligeZahlungenCaption(int count)
{
    return count == 0 ? QStringLiteral("Keine fällige Zahlung") : QStringLiteral("Fällige Zahlungen: ") + QString::number(count);
}

}
