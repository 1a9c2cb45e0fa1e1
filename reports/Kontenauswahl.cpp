/*
 * Sorts account entries into available and chosen ones by a criterion, and turns chosen ones into
 * a list of numbers. Accounts arrive as display texts and are recovered from them by
 * Listenwahl::kontoAusEintrag(), where a negative result is treated as no account. Occupancy dates
 * come through a callback, so aufteilen() itself needs no database; belegungAus() supplies a
 * callback that reads them.
 */
#include "reports/Kontenauswahl.h"
#include "core/db/Database.h"
#include "reports/Listenwahl.h"

namespace domv {

bool Kontenauswahl::wohnhaft(const QDate& beginn, const QDate& ende, const QDate& von, const QDate& bis)
{
    const QDate b = beginn.isValid() ? beginn : QDate(1900, 1, 1);
    const QDate e = ende.isValid() ? ende : QDate(2900, 12, 31);
    // Both ends count: moving out on the first day of the period is still an overlap.
    return e >= von && b <= bis;
}

std::pair<QStringList, QStringList> Kontenauswahl::aufteilen(int kriterium, const QStringList& kandidaten, const QDate& von,
                                                             const QDate& bis, const BelegungLesen& belegung)
{
    QStringList links, rechts;
    for (const QString& e : kandidaten) {
        const int knr = Listenwahl::kontoAusEintrag(e, 8);
        bool rein = true;
        switch (kriterium) {
        case 1: {
            // No reader, no account number or no record leaves the entry chosen; only a known
            // occupancy outside the period moves it left.
            const std::optional<Belegung> b = belegung && knr >= 0 ? belegung(knr) : std::nullopt;
            rein = b ? wohnhaft(b->beginn, b->ende, von, bis) : true;
            break;
        }
        // 100300 is current, 100301 former; an entry without account number goes left under both
        // criteria.
        case 2: rein = knr >= 0 && knr % 100 == 0; break;
        case 3: rein = knr >= 0 && knr % 100 != 0; break;
        default: rein = true; break;
        }
        (rein ? rechts : links) << e;
    }
    return {links, rechts};
}

Kontenauswahl::BelegungLesen Kontenauswahl::belegungAus(Database& db, int onr, bool bewohner)
{
    // db is captured by reference and must outlive the returned reader.
    return [&db, onr, bewohner](int knr) -> std::optional<Belegung> {
        Query& q = db.prepared(bewohner ? QStringLiteral("select VBEGINN, VENDE from BEWOHNER where ONR=:ONR and KNR=:KNR")
                                        : QStringLiteral("select EZBEGINN, EZENDE from EIGENTUEMER where ONR=:ONR and KNR=:KNR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("KNR"), knr);
        q.exec();
        std::optional<Belegung> r;
        if (q.next())
            r = Belegung{q.value(0).toDate(), q.value(1).toDate()};
        // The dates are copied into r before the query closes; the query itself is only borrowed
        // from db.
        q.close();
        return r;
    };
}

QStringList Kontenauswahl::kriterien(bool bewohner)
{
    if (bewohner)
        return {QStringLiteral("Alle"), QStringLiteral("Wohnhaft im Zeitraum"), QStringLiteral("Akt. Bewohner"),
                QStringLiteral("Ausgezogene Bewohner")};
    return {QStringLiteral("Alle"), QStringLiteral("Wohnhaft im Zeitraum"), QStringLiteral("Akt. Eigentümer"),
            QStringLiteral("Ausgezogene Eigentümer")};
}

QString Kontenauswahl::kontenListe(const QStringList& gewaehlt)
{
    QStringList nummern;
    for (const QString& e : gewaehlt) {
        const int knr = Listenwahl::kontoAusEintrag(e, 8);
        if (knr >= 0)
            nummern << QString::number(knr);
    }
    return nummern.join(QStringLiteral(", "));
}

}
