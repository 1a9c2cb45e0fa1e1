/*
 * Deletes a house inside one outer unit of work and supplies the texts shown around it. The order
 * matters: collective postings go first through an installed hook, then on request the owner
 * persons found by nurHierEigentuemer(), and the OBJEKTE row last, because the earlier steps still
 * read the house's rows.
 */
#include "masterdata/HausLoeschen.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHausLoeschen, "domv.masterdata.hausloeschen")

namespace domv::HausLoeschen {

const QString kMsgKeinHaus = QStringLiteral("Noch kein Haus angelegt.");
const QString kFrageEigentuemer =
    QStringLiteral("Wollen Sie die Eigentümeradressen aus der Liste der Eigentümer, die nur diesem Haus zugeordnet sind, löschen?");

QString hinweis(int onr)
{
    return QStringLiteral("Alle Wohnungen, Konten, Buchungen und Nachweise für Haus ") + QString::number(onr)
           + QStringLiteral(" werden gelöscht. Die Bankkonten werden aktualisiert.");
}

QString frage(int onr)
{
    return QStringLiteral("Haus ") + QString::number(onr) + QStringLiteral(" wirklich löschen?");
}

QString geloescht(const QString& hausText)
{
    return QStringLiteral("Haus ") + hausText + QStringLiteral(" wurde gelöscht.");
}

QList<int> nurHierEigentuemer(Database& db, int onr)
{
    QList<int> nr;
    // Candidates come from EIGNR of this house's rows, but a use elsewhere counts in EIGNR or
    // EIGNR2, or as a house's owner person. Someone who is first owner here and second owner in
    // another house is therefore left out.
    Query q(db, QStringLiteral("select distinct e.EIGNR from EIGENTUEMER e where e.ONR = :ONR and e.EIGNR is not null and e.EIGNR <> -1 "
                               "and not exists (select 1 from EIGENTUEMER a where (a.EIGNR = e.EIGNR or a.EIGNR2 = e.EIGNR) and a.ONR <> :ONR) "
                               "and not exists (select 1 from OBJEKTE o where o.EIGNR = e.EIGNR and o.ONR <> :ONR)"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next())
        nr << q.value(0).toInt();
    return nr;
}

Hook<void(Database& db, int onr)>& sammelbuchungenLoeschen()
{
    // A local static is built on first use, so the hook can be installed from other static
    // initialisers in whatever order they run.
    static Hook<void(Database& db, int onr)> h("sammelbuchungenLoeschen");
    return h;
}

void loeschen(Database& db, int onr, bool eigentuemerLoeschen)
{
    UnitOfWork uow(db);
    sammelbuchungenLoeschen()(db, onr);
    if (eigentuemerLoeschen) {
        // The list is read completely before the loop starts, so setting EIGNR to -1 below cannot
        // change which persons are visited.
        for (int eignr : nurHierEigentuemer(db, onr)) {
            const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("N"), eignr}};
            db.execute(QStringLiteral("update EIGENTUEMER set EIGNR = -1 where ONR = :ONR and EIGNR = :N"), p);
            // a person another record still refers to stays; only its own deletion is undone
            try {
                // The nested unit ends inside the try, before the handler logs. For a person who
                // is kept, the -1 set above remains, which has no effect since those owner rows go
                // with the house.
                UnitOfWork person(db);
                db.execute(QStringLiteral("delete from EIGADR where EIGNR = :N"), {{QStringLiteral("N"), eignr}});
                person.commit();
            } catch (const DbError& e) {
                qCInfo(lcHausLoeschen).noquote() << "owner person" << eignr << "kept:" << e.message();
            }
        }
    }
    db.execute(QStringLiteral("delete from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), onr}});
    uow.commit();
}

}
