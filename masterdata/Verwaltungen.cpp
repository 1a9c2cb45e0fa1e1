#include "masterdata/Verwaltungen.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVerwaltung, "domv.verwaltung")

namespace domv::Verwaltungen {

int neu(Database& db)
{
    const int nr = int(db.genId(QStringLiteral("VERWALTER_NR_GEN")));
    db.execute(QStringLiteral("insert into VERWALTER (NR, ALLEOBJEKTEZEIGEN) values (:NR, 0)"), {{QStringLiteral("NR"), nr}});
    return nr;
}

LoeschPruefung loeschenPruefen(Database& db, int nr, int aktVerwNr)
{
    if (nr != aktVerwNr)
        return LoeschPruefung::NichtAngemeldet;
    if (db.scalar(QStringLiteral("select count(*) from VERWALTER")).toInt() <= 1)
        return LoeschPruefung::Einzige;
    return LoeschPruefung::Erlaubt;
}

bool loeschen(Database& db, int nr)
{
    try {
        UnitOfWork uow(db);
        db.execute(QStringLiteral("delete from VERWALTER where NR=:NR"), {{QStringLiteral("NR"), nr}});
        uow.commit();
        return true;
    } catch (const DbError& e) {
        // A house (or a special-property contract) still refers to it; anything else goes to the caller.
        if (!e.hasCode(kFremdschluesselVerletzt))
            throw;
        qCInfo(lcVerwaltung) << "administration" << nr << "not deleted:" << e.message();
        return false;
    }
}

QString nameFirma(Database& db, int nr)
{
    Query q(db, QStringLiteral("select VERWNAME, VERWFIRMA from VERWALTER where NR=:NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return {};
    return q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed();
}

QString nichtAngemeldetText(const QString& aktuell, const QString& gewaehlt)
{
    return QStringLiteral("Aktuell ist die Verwaltung:\r\r") + aktuell + QStringLiteral("\r\r") + QStringLiteral("angemeldet. ")
        + QStringLiteral("Sie haben keine Zugriffsrechte auf die ausgewählte Verwaltung ") + gewaehlt + QStringLiteral("\r\r")
        + QStringLiteral("Starten Sie Domvira neu und melden Sie sich mit der Verwaltung ") + gewaehlt
        + QStringLiteral(" an.");
}

QString loeschenFrage(const QString& nameFirma)
{
    return QStringLiteral("Möchten Sie die Verwaltung ") + nameFirma + QStringLiteral(" wirklich löschen?");
}

}
