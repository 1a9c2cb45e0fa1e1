/*
 * Sets up the datasets over a settlement run's work tables and clears a house's old rows before
 * the next run. The constructor also fixes how NKANPASS shows its codes and amounts.
 * vorDemLaufLeeren must come before the run writes its rows, since it empties three tables for the
 * house completely and two by period.
 */
#include "settlements/Abrechnungstabellen.h"

#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

namespace domv {

// The datasets take the parameter db because m_db is declared after them and is bound last.
// USTSAETZE is the one select here without a house number.
Abrechnungstabellen::Abrechnungstabellen(Database& db)
    : NKDetailIBDataSet(db, QStringLiteral("NKDetailIBDataSet"), QStringLiteral("select * from NKDETAIL where ONR=:IONR"), QStringLiteral("NKDETAIL"),
                        {QStringLiteral("NR")})
    , NKMasterIBDataSet(db, QStringLiteral("NKMasterIBDataSet"), QStringLiteral("select * from NKMASTER where ONR=:IONR"), QStringLiteral("NKMASTER"),
                        {QStringLiteral("ONR"), QStringLiteral("KNR")})
    , NKAnpassIBDataSet(db, QStringLiteral("NKAnpassIBDataSet"), QStringLiteral("select * from NKANPASS where ONR=:IONR order by KNR"),
                        QStringLiteral("NKANPASS"), {QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("ART")})
    , EigUStSaetzeIBDataSet(db, QStringLiteral("EigUStSaetzeIBDataSet"), QStringLiteral("select * from USTSAETZE"), QStringLiteral("USTSAETZE"),
                            {QStringLiteral("NR")})
    , m_db(db)
{
    NKAnpassIBDataSet.setCaption(QStringLiteral("ART"), QStringLiteral("Art"));
    // The order of tests sorts the kinds: 1 and 2 are the tenants' advances, numbers above 100 are
    // reserves, and what remains, 100 included, shows as house money.
    NKAnpassIBDataSet.setTextHandler(QStringLiteral("ART"), [](Dataset&, int, const QVariant& v) -> QString {
        if (v.isNull())
            return {};
        const int art = v.toInt();
        if (art == 1)
            return QStringLiteral("Betriebsk.-VZ");
        if (art == 2)
            return QStringLiteral("Heizk.-VZ");
        if (art > 100)
            return QStringLiteral("Rücklagen");
        return QStringLiteral("Hausgeld");
    });
    NKAnpassIBDataSet.setCaption(QStringLiteral("STATUS"), QStringLiteral("Angepasst"));
    NKAnpassIBDataSet.setTextHandler(QStringLiteral("STATUS"), [](Dataset&, int, const QVariant& v) {
        const QString s = v.toString();
        return s == u"J" ? QStringLiteral("Ja") : s == u"N" ? QStringLiteral("Nein") : QString();
    });
    NKAnpassIBDataSet.setDisplayFormat(QStringLiteral("BETRAG"), TMain_DM::MoneyFormat());
}

void Abrechnungstabellen::vorDemLaufLeeren(int onr, const QDate& von, const QDate& bis, int art)
{
    const SqlParams haus{{QStringLiteral("ONR"), onr}};
    // Table names cannot be bound as parameters, so these constants are put into the text; the
    // house number is bound.
    for (const char* t : {"NKMASTER", "NKDETAIL", "ABRANTEILE"})
        m_db.execute(QStringLiteral("delete from %1 where ONR = :ONR").arg(QLatin1String(t)), haus);
    const SqlParams periode{{QStringLiteral("ONR"), onr}, {QStringLiteral("DT1"), von}, {QStringLiteral("DT2"), bis}};
    // Rows whose own period lies within the run's stay for the run to overwrite;
    // a row of another period goes, even when it shares one end date.
    if (art < 4)
        m_db.execute(QStringLiteral("delete from NKGUTNA where ONR = :ONR and not (AbrVon >= :DT1 and AbrBis <= :DT2)"), periode);
    // For a run over 2023 a row from 01.07.2023 to 31.12.2023 stays, while one from 01.07.2022 to
    // 31.12.2023 goes. Where both dates are NULL the condition is unknown in SQL, so the row
    // stays.
    m_db.execute(QStringLiteral("delete from NKANPASS where ONR = :ONR and not (AbrVon >= :DT1 and AbrBis <= :DT2)"), periode);
}

}
