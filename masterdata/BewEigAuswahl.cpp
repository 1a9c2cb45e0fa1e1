/*
 * Builds the picker's query from an account number and splits the chosen account into unit and
 * account pair. Both rest on one number scheme: 100000 for tenants or 200000 for owners, plus unit
 * times 100, plus a former number that is 0 for the current party.
 */
#include "masterdata/BewEigAuswahl.h"

namespace domv::BewEigAuswahl {

QString select(int knr, bool suche)
{
    const bool mieter = knr <= 199999;
    // 100703 lists former tenants and 200700 current owners; a number below 100000 lists current
    // tenants whatever its last digits.
    const bool frueher = knr >= 100000 && knr % 100 != 0;
    QString sql = mieter
        ? QStringLiteral("select p.ENR, trim(coalesce(p.BNAME, '') || ' ' || coalesce(p.BVNAME, '')) as NAME, "
                         "trim(coalesce(p.BNAME2, '') || ' ' || coalesce(p.BVNAME2, '')) as NAME2, w.EBEZ, w.ART, p.KNR "
                         "from BEWOHNER p join WOHNUNG w on w.ONR = p.ONR and w.ENR = p.ENR where p.ONR = :ONR")
        : QStringLiteral("select p.ENR, trim(coalesce(a.ENAME, '') || ' ' || coalesce(a.EVNAME, '')) as NAME, "
                         "trim(coalesce(a.ENAME2, '') || ' ' || coalesce(a.EVNAME2, '')) as NAME2, w.EBEZ, w.ART, p.KNR "
                         "from EIGENTUEMER p join WOHNUNG w on w.ONR = p.ONR and w.ENR = p.ENR "
                         "left join EIGADR a on a.EIGNR = p.EIGNR where p.ONR = :ONR");
    // What is left of the account is the former number: 100703 in unit 7 leaves 3.
    const QString rest = mieter ? QStringLiteral(" and p.KNR - 100000 - p.ENR * 100") : QStringLiteral(" and p.KNR - 200000 - p.ENR * 100");
    sql += rest + (frueher ? QStringLiteral(" > 0") : QStringLiteral(" = 0"));
    // CONTAINING compares without case and takes the text as it is typed.
    if (suche)
        sql += mieter ? QStringLiteral(" and (p.BNAME containing :SUCHE or p.BVNAME containing :SUCHE or p.BNAME2 containing :SUCHE)")
                      : QStringLiteral(" and (a.ENAME containing :SUCHE or a.ENAME2 containing :SUCHE)");
    return sql + QStringLiteral(" order by p.ENR, p.KNR");
}

// Expects an account from 100000 up. 200703 leaves 703, so unit 7, former, with tenant account
// 100703 and owner account 200703.
Ziel ziel(int gewaehlt)
{
    Ziel z;
    const int rest = gewaehlt >= 200000 ? gewaehlt - 200000 : gewaehlt - 100000;
    z.einheit = rest / 100;
    z.frueher = rest % 100 != 0;
    z.bewKonto = gewaehlt >= 200000 ? gewaehlt - 100000 : gewaehlt;
    z.eigKonto = gewaehlt >= 200000 ? gewaehlt : gewaehlt + 100000;
    return z;
}

}
