#include "crm/CrmErinnerungen.h"

namespace domv {

QString CrmErinnerungen::sql()
{
    QString wer;
    for (int n = 1; n <= 12; ++n)
        wer += (n > 1 ? QStringLiteral(" or ") : QString()) + QStringLiteral("IDM%1 = :IDM").arg(n);
    const QString bed = QStringLiteral("ERINNERUNG <= :TD and STATUS < 4 and (") + wer + u')';
    return QStringLiteral("select ID, BETREFF, ONR, ENR, BKNR, EKNR, BEGINNT_AM as DATUM, VORGANG_ID, 1 as TYP, PRIORITAET, "
                          "ERINNERUNG, OBJ_INFO from AUFGABE where %1\n"
                          "union\n"
                          "select ID, BETREFF, ONR, ENR, BKNR, EKNR, DATUM, VORGANG_ID, 4, PRIORITAET, ERINNERUNG, OBJ_INFO "
                          "from ANRUF where %1\n"
                          "union\n"
                          "select ID, BETREFF, ONR, ENR, BKNR, EKNR, STARTDATUM, ID, 32, PRIORITAET, ERINNERUNG, OBJ_INFO "
                          "from VORGANG where ID <> -1 and %1\n"
                          "union\n"
                          "select NR, BETREFF, ONR, ENR, BKNR, EKNR, BEGINNT_AM, VORGANG_ID, 16, PRIORITAET, ERINNERUNG, OBJ_INFO "
                          "from TERMINE_CRM where %1")
        .arg(bed);
}

CrmErinnerungListe CrmErinnerungen::laden(Database& db, int mitarbeiterId, const QDateTime& jetzt)
{
    Query q(db, sql());
    q.bind(QStringLiteral("TD"), jetzt);
    q.bind(QStringLiteral("IDM"), mitarbeiterId);
    q.exec();
    CrmErinnerungListe liste;
    while (q.next()) {
        CrmErinnerungZeile z;
        z.ID = q.value(0).toInt();
        z.BETREFF = q.value(1).toString();
        z.ONR = q.value(2).toInt();
        z.ENR = q.value(3).toInt();
        z.BKNR = q.value(4).toInt();
        z.EKNR = q.value(5).toInt();
        z.DATUM = q.value(6).toDateTime();
        z.VORGANG_ID = q.value(7).toInt();
        z.TYP = q.value(8).toInt();
        z.PRIORITAET = q.value(9).toInt();
        z.ERINNERUNG = q.value(10).toDateTime();
        z.OBJ_INFO = q.value(11).toString();
        liste << z;
    }
    return liste;
}

const QStringList& CrmErinnerungen::intervallTexte()
{
    static const QStringList texte = [] {
        QStringList t{QStringLiteral("5 Minuten"), QStringLiteral("10 Minuten"), QStringLiteral("15 Minuten"),
                      QStringLiteral("30 Minuten"), QStringLiteral("1 Sunde")};
        for (int h = 2; h <= 12; ++h)
            t << QStringLiteral("%1 Stunden").arg(h);
        t << QStringLiteral("1 Tag");
        for (int d = 2; d <= 6; ++d)
            t << QStringLiteral("%1 Tage").arg(d);
        t << QStringLiteral("1 Woche") << QStringLiteral("2 Wochen");
        return t;
    }();
    return texte;
}

QDateTime CrmErinnerungen::nachIntervall(int k, const QDateTime& jetzt)
{
    static const int minuten[] = {5, 10, 15, 30};
    if (k >= 0 && k <= 3)
        return jetzt.addSecs(60 * minuten[k]);
    if (k >= 4 && k <= 15)
        return jetzt.addSecs(3600 * (k - 3));
    if (k >= 16 && k <= 21)
        return jetzt.addDays(k - 15);
    if (k == 22)
        return jetzt.addDays(7);
    if (k == 23)
        return jetzt.addDays(14);
    return jetzt;
}

QString CrmErinnerungen::statusText(const QDateTime& datum, const QDateTime& jetzt)
{
    if (!datum.isValid())
        return {};
    const qint64 m = qAbs(datum.secsTo(jetzt)) / 60;
    if (m <= 1)
        return QStringLiteral("jetzt fällig");
    QString t;
    if (m <= 59)
        t = QStringLiteral("%1 Minuten").arg(m);
    else if (m <= 1439)
        t = QStringLiteral("%1 Stunden, %2 Minuten").arg(m / 60).arg(m % 60);
    else if (m > 525599)
        t = QStringLiteral("%1 Jahren").arg(m / 525600);
    else
        t = QStringLiteral("%1 Tagen").arg(m / 1440);
    return jetzt > datum ? QStringLiteral("seit ") + t + QStringLiteral(" fällig") : QStringLiteral("in ") + t + QStringLiteral(" fällig");
}

QString CrmErinnerungen::fensterTitel(int anzahl)
{
    return QString::number(anzahl) + (anzahl == 1 ? QStringLiteral(" Erinnerung") : QStringLiteral(" Erinnerungen"));
}

}
