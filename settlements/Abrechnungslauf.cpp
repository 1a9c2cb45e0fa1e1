/*
 * Loads and saves the house-independent VAT column rates in row NR 1 of USTSAETZE, hands them to
 * the balances and reads whether a house settles its heating itself.
 */
#include "settlements/Abrechnungslauf.h"

#include "accounting/Kontensalden.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

namespace {

const QString kSpalten = QStringLiteral("SATZ1, SATZ2, SATZ3, SATZ4, SATZ5, SATZ6");

}

void Abrechnungslauf::ustSaetzeUebergeben(Kontensalden& salden) const
{
    salden.AbrUstSaetze = AbrUstSaetze;
}

void Abrechnungslauf::heizungLaden(Database& db, int onr)
{
    const QVariant extern_ = db.scalar(QStringLiteral("select HEIZEXTERN from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), onr}});
    // Only "N" means internal; an empty or missing value leaves the heating external.
    HeizIntern = extern_.toString().trimmed().toUpper() == QStringLiteral("N");
}

void Abrechnungslauf::ustSaetzeLaden(Database& db)
{
    // Reset first, so a missing row leaves all six columns unused instead of keeping old rates.
    AbrUstSaetze = {0, -1, -1, -1, -1, -1, -1};
    Query q(db, QStringLiteral("select ") + kSpalten + QStringLiteral(" from USTSAETZE where NR = 1"));
    q.exec();
    if (!q.next())
        return;
    // Columns count from 0 and rates from 1. A NULL rate becomes -1, and saving writes that -1
    // back.
    for (int i = 1; i <= 6; ++i)
        AbrUstSaetze[size_t(i)] = q.isNull(i - 1) ? -1.0 : q.value(i - 1).toDouble();
}

void Abrechnungslauf::ustSaetzeSpeichern(Database& db) const
{
    SqlParams p;
    for (int i = 1; i <= 6; ++i)
        p.insert(QStringLiteral("S%1").arg(i), AbrUstSaetze[size_t(i)]);
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update or insert into USTSAETZE (NR, ") + kSpalten
                   + QStringLiteral(") values (1, :S1, :S2, :S3, :S4, :S5, :S6) matching (NR)"),
               p);
    uow.commit();
}

}
