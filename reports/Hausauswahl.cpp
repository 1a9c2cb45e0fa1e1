/*
 * Lists the rental houses as picker texts, turns the chosen texts back into a query on
 * EINNAHMEN_OBJ and reads its rows for a report. The number at the start of a text is the only
 * link between picker and query, so eintrag() and einnahmenAbfrage() must agree on its three
 * digits. einnahmenAbfrage() only builds the statement; einnahmenLesen() binds and runs it, and
 * einnahmenBinder() attaches the rows.
 */
#include "reports/Hausauswahl.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"

#include <algorithm>

namespace domv {

QString Hausauswahl::eintrag(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort)
{
    QString t = QString::number(onr).rightJustified(3, u'0') + QStringLiteral("  ");
    QStringList teile;
    // Parts are trimmed first, so a blank field leaves no stray comma: house 5 without a street
    // gives "005  Name, Town".
    for (const QString& s : {obez.trimmed(), ostrasse.trimmed(), oplzort.trimmed()})
        if (!s.isEmpty())
            teile << s;
    return t + teile.join(QStringLiteral(", "));
}

QStringList Hausauswahl::mietobjekte(Database& db, int verwNr, bool alleObjekte)
{
    QString sql = QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT from objekte where ONR<>0 and (BSONST=0 or BSONST=2)");
    if (!alleObjekte)
        sql += QStringLiteral(" and VERWNR=:VERWNR");
    sql += QStringLiteral(" order by ONR");
    Query q(db, sql);
    if (!alleObjekte)
        q.bind(QStringLiteral("VERWNR"), verwNr);
    q.exec();
    QStringList r;
    while (q.next())
        r << eintrag(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return r;
}

std::optional<Hausauswahl::Abfrage> Hausauswahl::einnahmenAbfrage(const QStringList& gewaehlt, int angeboten)
{
    Abfrage a;
    for (const QString& e : gewaehlt) {
        bool ok = false;
        // Texts without a leading number are skipped and repeated houses count once, which the
        // comparison with angeboten below relies on.
        const int onr = e.left(3).toInt(&ok);
        if (ok && onr >= 1 && onr <= 999 && !a.nummern.contains(onr))
            a.nummern << onr;
    }
    if (a.nummern.isEmpty())
        return std::nullopt;
    std::sort(a.nummern.begin(), a.nummern.end());
    a.onrVon = a.nummern.front();
    a.onrBis = a.nummern.back();
    a.sql = QStringLiteral("select * from EINNAHMEN_OBJ (:ONR_VON,:ONR_BIS,:DTVON,:DTBIS)");
    // Houses 3 and 7 out of five give the bounds 3 and 7 plus "where ONR in (3,7,1000)". The 1000
    // selects nothing, as the upper bound is at most 999.
    if (a.nummern.size() > 1 && a.nummern.size() < angeboten) {
        // Checked numbers only; 1000 closes the list after the last comma.
        QString liste;
        for (int onr : a.nummern)
            liste += QString::number(onr) + u',';
        a.sql += QStringLiteral("\nwhere ONR in (") + liste + QStringLiteral("1000)");
    }
    return a;
}

std::shared_ptr<report::ReportRows> Hausauswahl::einnahmenLesen(Database& db, const Abfrage& a, const QDate& von, const QDate& bis)
{
    Query q(db, a.sql);
    q.bind(QStringLiteral("ONR_VON"), a.onrVon);
    q.bind(QStringLiteral("ONR_BIS"), a.onrBis);
    q.bind(QStringLiteral("DTVON"), von);
    q.bind(QStringLiteral("DTBIS"), bis);
    q.exec();
    // Must come before close(), as the rows are taken from the open query.
    auto rows = std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
    q.close();
    return rows;
}

report::ReportBinder Hausauswahl::einnahmenBinder(std::shared_ptr<const report::ReportRows> zeilen)
{
    // The lambda holds its own share of the rows, so the raw pointer given to the report stays
    // valid while the binder exists.
    return [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("ListenIBQuery"), zeilen.get()); };
}

QString Hausauswahl::zeitraumText(bool ganzerZeitraum, const QDate& von, const QDate& bis)
{
    if (ganzerZeitraum)
        return QStringLiteral("Gesamter Zeitraum");
    return QStringLiteral("Datum von ") + von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
        + bis.toString(QStringLiteral("dd.MM.yyyy"));
}

}
