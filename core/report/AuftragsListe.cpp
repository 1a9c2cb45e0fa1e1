#include "core/report/AuftragsListe.h"
#include "core/db/Database.h"

namespace domv::report {

ReportRows offeneAuftraege(Database& db, int onr)
{
    Query q(db, onr > 0 ? QStringLiteral("select ANR, DATUM, AGEBER, AGEBERBANK, AGEBERIBAN, EMPF, EMPFBANK, EMPFIBAN, EMPFBIC, "
                                         "VZWECK1, VZWECK2, BETRAG, WSYMBOL, ONR, KNR from AUFTRAG "
                                         "where DRUCKEN = 'J' and ONR = :ONR order by BANKNR, ANR")
                        : QStringLiteral("select ANR, DATUM, AGEBER, AGEBERBANK, AGEBERIBAN, EMPF, EMPFBANK, EMPFIBAN, EMPFBIC, "
                                         "VZWECK1, VZWECK2, BETRAG, WSYMBOL, ONR, KNR from AUFTRAG "
                                         "where DRUCKEN = 'J' order by BANKNR, ANR"));
    if (onr > 0)
        q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    return ReportRows::fromQuery(q);
}

}
