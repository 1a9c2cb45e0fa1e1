#include "crm/CrmSeitenliste.h"

#include "crm/CrmVars.h"

namespace domv {

CrmSeitenliste::CrmSeitenliste(Database& db)
    : IBQuerySchedulerListe(db, QStringLiteral("IBQuerySchedulerListe"))
{
    IBQuerySchedulerListe.setTextHandler(QStringLiteral("ONR"), [](Dataset&, int, const QVariant& v) {
        return v.toInt() > 0 ? QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0')) : QString();
    });
    IBQuerySchedulerListe.setCaption(QStringLiteral("BETREFF"), QStringLiteral("Betreff"));
    IBQuerySchedulerListe.setCaption(QStringLiteral("ONR"), QStringLiteral("Obj."));
}

std::pair<QDateTime, QDateTime> CrmSeitenliste::Zeitraum(const QDate& heute)
{
    // Weekday number with Sunday as 1: the list reaches 8 minus it days ahead.
    const int wochentag = heute.dayOfWeek() % 7 + 1;
    return {QDateTime(heute.addDays(-720), QTime(0, 0)), QDateTime(heute.addDays(8 - wochentag), QTime(0, 0))};
}

QString CrmSeitenliste::Sql(int mitarbeiterId)
{
    QString staff;
    if (mitarbeiterId != -1) {
        QStringList idm;
        for (int i = 1; i <= 12; ++i)
            idm << QStringLiteral("IDM%1 = :MID").arg(i);
        staff = QStringLiteral(" and (") + idm.join(QStringLiteral(" or ")) + u')';
    }
    // Templates belong to no one's work and stay out, as the placeholder case does.
    const QString bereich = QStringLiteral(" between :DTVON and :DTBIS and STATUS < 4 and ISVORLAGE = 0") + staff;
    return QStringLiteral("select ID, BETREFF, ONR, ENDET_AM as DATUM, VORGANG_ID, 1 as TYP, STATUS, PRIORITAET, ERINNERUNG, "
                          "0 as ISVORGANG, ANZ_DOC from AUFGABE where ENDET_AM")
        + bereich
        + QStringLiteral("\nunion all\nselect ID, BETREFF, ONR, DATUM, VORGANG_ID, 4, STATUS, PRIORITAET, cast(null as timestamp), "
                         "0, 0 from ANRUF where DATUM")
        + bereich
        + QStringLiteral("\nunion all\nselect ID, BETREFF, ONR, ENDDATUM, ID, 32, STATUS, PRIORITAET, cast(null as timestamp), "
                         "1, ANZ_DOC from VORGANG where ID <> -1 and ENDDATUM")
        + bereich + QStringLiteral("\norder by 4 desc");
}

int CrmSeitenliste::MitarbeiterDerAuswahl(int index, const QString& text, int aktMitarbeiterId)
{
    if (index == 0)
        return aktMitarbeiterId;
    if (index == 1)
        return -1;
    const int pos = crmVars().MitarbeiterNamen.indexOf(text);
    return pos < 0 ? -1 : crmVars().MitarbeiterIDs.value(pos).toInt();
}

void CrmSeitenliste::RefreshTerminListe(int mitarbeiterId, const QDate& heute)
{
    const auto [von, bis] = Zeitraum(heute);
    RefreshTerminListe(mitarbeiterId, von, bis);
    // The mark is the mail page's; the calendar's list is rebuilt whenever its page shows.
    crmVars().SeitenlisteNeuLaden = false;
}

void CrmSeitenliste::RefreshTerminListe(int mitarbeiterId, const QDateTime& von, const QDateTime& bis)
{
    Dataset& l = IBQuerySchedulerListe;
    l.close();
    l.setSelectSql(Sql(mitarbeiterId));
    l.clearParams();
    l.setParam(QStringLiteral("DTVON"), von);
    l.setParam(QStringLiteral("DTBIS"), bis);
    if (mitarbeiterId != -1)
        l.setParam(QStringLiteral("MID"), mitarbeiterId);
    l.open();
    l.fetchAll();
}

}
