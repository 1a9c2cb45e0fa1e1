#include "masterdata/Tagesuebersicht.h"
#include "core/DisplayFormat.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

namespace domv::Tagesuebersicht {

QList<Zahlungstermin> zahlungstermine(Database& db, const QDate& heute, bool alleObjekte, int verwNr)
{
    // A split shows once, by its head, with the sum of its rows.
    static const QString kSql = QStringLiteral(
        "select z.ZTNR, z.HAUS, z.TEXT, z.GKONTOSTR, z.FAELLIG, z.SPLITNR, "
        "case when z.SPLITNR > 0 then (select sum(s.BETRAG) from ZTERMIN s where s.SPLITNR = z.SPLITNR) else z.BETRAG end "
        "from ZTERMIN z where z.FAELLIG between :VON and :BIS "
        "and (coalesce(z.SPLITNR, 0) = 0 or exists (select 1 from ZTERMIN t where t.SPLITNR = z.ZTNR)) ");
    static const QString kVerwalter = QStringLiteral("and z.HAUS in (select o.ONR from OBJEKTE o where o.VERWNR = :VERWNR) ");
    static const QString kOrder = QStringLiteral("order by z.FAELLIG, z.HAUS, z.ZTNR");
    Query q(db, kSql + (alleObjekte ? QString() : kVerwalter) + kOrder);
    q.bind(QStringLiteral("VON"), heute.addDays(-kZahlungsTage));
    q.bind(QStringLiteral("BIS"), heute.addDays(kZahlungsTage));
    if (!alleObjekte)
        q.bind(QStringLiteral("VERWNR"), verwNr);
    q.exec();
    QList<Zahlungstermin> out;
    while (q.next()) {
        Zahlungstermin z;
        z.ztnr = q.value(0).toInt();
        z.haus = q.value(1).toInt();
        z.text = q.value(2).toString();
        z.gegenkonto = q.value(3).toString();
        z.faellig = q.value(4).toDate();
        z.splitnr = q.value(5).toInt();
        z.betrag = q.value(6).toDouble();
        out.append(z);
    }
    return out;
}

QString betragText(double betrag, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol;
}

QDate terminEnde(const QDate& heute)
{
    // weekday counted 1 for Sunday to 7 for Saturday
    const int wochentag = heute.dayOfWeek() % 7 + 1;
    return heute.addDays(8 - wochentag);
}

QDate terminEndeWoche(const QDate& heute)
{
    return heute.addDays(7 - heute.dayOfWeek());
}

QList<Termin> termine(Database& db, const QDate& von, const QDate& bis, const QString& bearbeiter)
{
    static const QString kSql = QStringLiteral(
        "select WOTAG, DATUM, ZEIT, BETREFF, BEARBEITER from TERMINE where DATUM between :VON and :BIS and ERLEDIGT = 'N' ");
    static const QString kBearbeiter = QStringLiteral("and BEARBEITER = :BEARBEITER ");
    Query q(db, kSql + (bearbeiter.isEmpty() ? QString() : kBearbeiter) + QStringLiteral("order by DATUM, ZEIT"));
    q.bind(QStringLiteral("VON"), von);
    q.bind(QStringLiteral("BIS"), bis);
    if (!bearbeiter.isEmpty())
        q.bind(QStringLiteral("BEARBEITER"), bearbeiter);
    q.exec();
    QList<Termin> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toDate(), q.value(2).toTime(), q.value(3).toString(), q.value(4).toString()});
    return out;
}

const QStringList& tageAuswahl()
{
    static const QStringList l{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                               QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                               QStringLiteral("14"), QStringLiteral("21"), QStringLiteral("30")};
    return l;
}

int tage(int index)
{
    return tageAuswahl().value(index, tageAuswahl().first()).toInt();
}

namespace {
int zeilen(Database& db, const QString& sql, const SqlParams& p)
{
    return db.scalar(QStringLiteral("select count(*) from ") + sql, p).toInt();
}
}

Auszuege auszuegeZaehlen(Database& db, const QDate& heute, int tage)
{
    const QString sql = QStringLiteral("BEAUSEINZUG(-1, :VON, :BIS, :SEITE, 2)");
    SqlParams p{{QStringLiteral("VON"), heute}, {QStringLiteral("BIS"), heute.addDays(tage)}, {QStringLiteral("SEITE"), QStringLiteral("J")}};
    Auszuege a;
    a.bewohner = zeilen(db, sql, p);
    p.insert(QStringLiteral("SEITE"), QStringLiteral("N"));
    a.eigentuemer = zeilen(db, sql, p);
    return a;
}

int staffelnZaehlen(Database& db, const QDate& heute, int tage)
{
    return zeilen(db, QStringLiteral("STAFFMIETERH(-1, :VON, :BIS)"),
                  {{QStringLiteral("VON"), heute}, {QStringLiteral("BIS"), heute.addDays(tage)}});
}

QString auszugLabel(const Auszuege& a)
{
    return QString::number(a.bewohner + a.eigentuemer) + QStringLiteral(" Wohnungswechsel");
}

QString auszugEintrag(int anzahl, bool bewohner)
{
    return (bewohner ? QStringLiteral("Ein- Auszugsliste für Bewohner ( ") : QStringLiteral("Ein- Auszugsliste für Eigentümer ( "))
        + QString::number(anzahl) + QStringLiteral(" Wechsel)");
}

QString staffelLabel(int anzahl)
{
    return QString::number(anzahl) + QStringLiteral(" Staffelmieterhöhungen");
}

Kontoeintraege kontoeintraege(int bsonst, int enr, const QString& bname, const QString& ename)
{
    Kontoeintraege k;
    k.bewohnerKnr = 100000 + enr * 100;
    k.eigentuemerKnr = 200000 + enr * 100;
    k.bewohnerAktiv = bsonst != 1;
    k.eigentuemerAktiv = bsonst != 0;
    const QString bew = TVarsRoutines::KNRToStr(k.bewohnerKnr) + u' ' + bname.trimmed();
    const QString eig = TVarsRoutines::KNRToStr(k.eigentuemerKnr) + u' ' + ename.trimmed();
    k.bewohnerAuszug = k.bewohnerAktiv ? QStringLiteral("Kontoauszug ") + bew : QStringLiteral("Kontoauszug Bewohner");
    k.bewohnerUebersicht = k.bewohnerAktiv ? QStringLiteral("Zahlungsübersicht ") + bew : QStringLiteral("Zahlungsübersicht Bewohner");
    k.eigentuemerAuszug = k.eigentuemerAktiv ? QStringLiteral("Kontoauszug ") + eig : QStringLiteral("Kontoauszug Eigentümer");
    k.eigentuemerUebersicht =
        k.eigentuemerAktiv ? QStringLiteral("Zahlungsübersicht ") + eig : QStringLiteral("Zahlungsübersicht Eigentümer");
    return k;
}

}
