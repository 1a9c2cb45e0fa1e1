/*
 * Reads, links and removes the bank accounts of a house through SQL on KONTEN, OBJBANKEN and
 * BUCHUNG. Linking writes two rows that belong together, so both inserts share one unit of work,
 * and a duplicate key comes back as a result instead of an exception. Removal deletes just the
 * KONTEN row. The functions keep no state between calls; a caller combines the checks with the
 * writes.
 */
#include "masterdata/HausBankkonten.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHausBank, "domv.hausbank")

namespace domv::HausBankkonten {

namespace {
// The server's codes of a primary or unique key given twice.
constexpr long kSchluesselDoppelt = 335544665;
constexpr long kIndexDoppelt = 335544349;
}

QList<Lastschriftbank> lastschriftBanken(Database& db, int onr)
{
    Query q(db, kSelect);
    q.bind(QStringLiteral("IONR"), onr);
    q.exec();
    QList<Lastschriftbank> out;
    while (q.next()) {
        // The filter sits here because kSelect is shared with the grid, which shows the other
        // kinds too.
        if (q.value(QStringLiteral("ART")).toInt() != 0)
            continue;
        out.append({q.value(QStringLiteral("BANKNR")).toInt(),
                    eintragText(q.value(QStringLiteral("KURZBEZ")).toString(), q.value(QStringLiteral("BEZEICHNUNG")).toString(),
                                q.value(QStringLiteral("BLZ")).toString(), q.value(QStringLiteral("KONTO")).toString())});
    }
    return out;
}

QString eintragText(const QString& kurzBez, const QString& bezeichnung, const QString& blz, const QString& konto)
{
    return kurzBez.trimmed() + QStringLiteral(" - ") + bezeichnung.trimmed() + QStringLiteral(", ") + blz.trimmed()
        + QStringLiteral("  ") + konto.trimmed();
}

bool zugeordnet(Database& db, int onr, int bankNr)
{
    return db.scalar(QStringLiteral("select count(*) from objbanken where ONR=:IONR and BANKNR=:IBNR"),
                     {{QStringLiteral("IONR"), onr}, {QStringLiteral("IBNR"), bankNr}})
               .toInt()
        > 0;
}

Zuordnung zuordnen(Database& db, int onr, int knr, bool kasse, const QString& kurzBez, int bankNr)
{
    // The unit of work is declared inside the try, so it has ended, uncommitted, before the
    // handler decides between a result and a rethrow.
    try {
        UnitOfWork uow(db);
        // The ledger account goes in before the link row that names its KNR. KNRSTR takes at most
        // the first 15 characters of the short name.
        db.execute(QStringLiteral("INSERT INTO KONTEN\n(ONR,KNR,KBEZ,KVERTEILUNG,KKSTNR,KNRSTR,KKLASSE,EA,NEUTRAL,BANKNR, KBEW,"
                                  "KBRUTTOWJ,OPBETRAG,RFREI1)\nVALUES\n(:IONR,:IKNR,:KBEZ,'N',3,:KNRSTR,20,4,0,:BANKNR, Null,0,0,0)"),
                   {{QStringLiteral("IONR"), onr},
                    {QStringLiteral("IKNR"), knr},
                    {QStringLiteral("KBEZ"), kasse ? QStringLiteral("Kasse") : QStringLiteral("Bank")},
                    {QStringLiteral("KNRSTR"), kurzBez.left(15)},
                    {QStringLiteral("BANKNR"), bankNr}});
        db.execute(QStringLiteral("insert into objbanken (ONR, BANKNR, KNR) values (:IONR,:IBNR,:IKNR)"),
                   {{QStringLiteral("IONR"), onr}, {QStringLiteral("IBNR"), bankNr}, {QStringLiteral("IKNR"), knr}});
        uow.commit();
        return Zuordnung::Zugeordnet;
    } catch (const DbError& e) {
        // Covers both inserts: a duplicate key in either table ends here, and errors with other
        // codes are rethrown unchanged.
        if (!e.hasCode(kSchluesselDoppelt) && !e.hasCode(kIndexDoppelt))
            throw;
        qCInfo(lcHausBank) << "account" << knr << "of house" << onr << "exists:" << e.message();
        return Zuordnung::KontoVorhanden;
    }
}

QString kontoVorhandenText(int knr)
{
    return QStringLiteral("Konto ") + QString::number(knr) + QStringLiteral(" ist bereits vorhanden. Bitte eine andere Kontonummer eingeben.");
}

int buchungen(Database& db, int onr, int knr, int bankNr)
{
    // Account and house are matched on either side of the booking. The second branch finds rows by
    // LASTBANK alone, so a count above 0 is possible even when knr itself was never posted to.
    return db.scalar(QStringLiteral("select count(bnr) as anz from buchung where ((KSOLL = :IKNR or KHABEN=:IKNR) and "
                                    "(ONRSOLL=:IONR or ONRHABEN=:IONR)) or ((ONRSOLL=:IONR or ONRHABEN=:IONR) and (LASTBANK=:ILB))"),
                     {{QStringLiteral("IKNR"), knr}, {QStringLiteral("IONR"), onr}, {QStringLiteral("ILB"), bankNr}})
        .toInt();
}

// Does not consult buchungen(): a caller that must keep accounts with bookings has to ask for the
// count first. If no row matches, the delete changes nothing and still commits.
void entfernen(Database& db, int onr, int knr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from konten\nwhere ONR=:IONR\nand KNR=:IKNR"),
               {{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}});
    uow.commit();
}

}
