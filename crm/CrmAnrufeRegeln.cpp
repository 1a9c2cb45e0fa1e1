#include "crm/CrmAnrufeRegeln.h"
#include "crm/CrmUeberblick.h"

#include <QStringList>

namespace domv {

CrmAnrufeRegeln::Zeitraum CrmAnrufeRegeln::ZeitraumBerechnen(int auswahl, const QDate& kalenderVon, const QDate& kalenderBis, int monat,
                                                             int jahr, const QDate& heute)
{
    Zeitraum z;
    QDate von, bis;
    switch (auswahl) {
    case Kalender:
        von = kalenderVon;
        bis = kalenderBis.isValid() ? kalenderBis : kalenderVon;
        break;
    case Monat:
    case Jahr:
    case Letzte7:
    case Letzte14:
    case Letzte30: {
        // The other CRM lists' periods, one place further up in this list after "Kalender".
        const auto [a, b] = CrmUeberblick::zeitraumGrenzen(auswahl - Monat, monat, jahr, heute);
        von = a.date();
        bis = b.date();
        break;
    }
    default:
        z.caption = QStringLiteral("Anrufe:");
        return z;
    }
    if (!von.isValid() || !bis.isValid()) {
        z.caption = QStringLiteral("Anrufe:");
        return z;
    }
    if (bis < von)
        std::swap(von, bis);
    z.aktiv = true;
    z.von = QDateTime(von, QTime(0, 0));
    z.bis = QDateTime(bis, QTime(23, 59, 59));
    const auto text = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    if (von != bis)
        z.caption = QStringLiteral("Anrufe im Zeitraum: ") + text(von) + QStringLiteral(" bis ") + text(bis);
    else if (von == heute)
        z.caption = QStringLiteral("Anrufe: Heute");
    else
        z.caption = QStringLiteral("Anrufe am: ") + text(von);
    return z;
}

CrmAnrufeRegeln::Abfrage CrmAnrufeRegeln::ListenAbfrage(const Filter& f)
{
    Abfrage a;
    QStringList bed;
    if (f.richtung == 1 || f.richtung == 2) {
        bed << QStringLiteral("TYP = :RICHTUNG");
        a.params.insert(QStringLiteral("RICHTUNG"), f.richtung - 1);
    }
    if (f.nurEigene) {
        QStringList wer;
        for (int n = 1; n <= 12; ++n)
            wer << QStringLiteral("IDM%1 = :IDM").arg(n);
        bed << u'(' + wer.join(QStringLiteral(" or ")) + u')';
        a.params.insert(QStringLiteral("IDM"), f.mitarbeiterId);
    }
    if (f.status == 0)
        bed << QStringLiteral("STATUS <> 4");
    else if (f.status == 1)
        bed << QStringLiteral("STATUS = 4");
    bed << QStringLiteral("ISVORLAGE = 0");
    if (!f.suche.isEmpty()) {
        bed << QStringLiteral("(NOTIZ like :SUCHMUSTER escape '\\' or BETREFF containing :SUCHE or OBJ_INFO containing :SUCHE)");
        a.params.insert(QStringLiteral("SUCHMUSTER"), CrmUeberblick::SuchMuster(f.suche));
        a.params.insert(QStringLiteral("SUCHE"), f.suche);
    }
    if (f.zeitraum.aktiv) {
        bed << QStringLiteral("DATUM between :VON and :BIS");
        a.params.insert(QStringLiteral("VON"), f.zeitraum.von);
        a.params.insert(QStringLiteral("BIS"), f.zeitraum.bis);
    }
    a.sql = QStringLiteral("select * from ANRUF where ") + bed.join(QStringLiteral(" and ")) + QStringLiteral(" order by DATUM desc");
    return a;
}

int CrmAnrufeRegeln::AufgabeAusAnruf(Database& db, int anrufId, int aktMitarbeiterId)
{
    QStringList gleich{QStringLiteral("VORGANG_ID"), QStringLiteral("ONR"),        QStringLiteral("ENR"),
                       QStringLiteral("BKNR"),       QStringLiteral("EKNR"),       QStringLiteral("PRIORITAET"),
                       QStringLiteral("KATEGORIE_ID"), QStringLiteral("ERINNERUNG"), QStringLiteral("ERINNERUNG_IN"),
                       QStringLiteral("ERFASST"),    QStringLiteral("ZULETZT"),    QStringLiteral("ERFASST_ID"),
                       QStringLiteral("OBJ_INFO"),   QStringLiteral("ISVORLAGE"),  QStringLiteral("NOTIZ"),
                       QStringLiteral("STATUS")};
    for (int n = 1; n <= 12; ++n)
        gleich << QStringLiteral("IDM%1").arg(n);
    Query q(db, QStringLiteral("select %1, DATUM, BETREFF, NAME from ANRUF where ID = :ID").arg(gleich.join(u',')));
    q.bind(QStringLiteral("ID"), anrufId);
    q.exec();
    if (!q.next())
        return -1;
    SqlParams p;
    QStringList werte;
    for (const QString& f : gleich) {
        p.insert(f, q.value(f));
        werte << u':' + f;
    }
    const int neu = int(db.genId(QStringLiteral("AUFGABE_ID_GEN")));
    const QString name = q.value(QStringLiteral("NAME")).toString().trimmed();
    const QString betreff = q.value(QStringLiteral("BETREFF")).toString();
    p.insert(QStringLiteral("NEU"), neu);
    p.insert(QStringLiteral("DATUM"), q.value(QStringLiteral("DATUM")));
    p.insert(QStringLiteral("BETREFF"), name.isEmpty() ? betreff : betreff + QStringLiteral(" (Anruf ") + name + u')');
    p.insert(QStringLiteral("ICH"), aktMitarbeiterId);
    q.close();
    db.execute(QStringLiteral("insert into AUFGABE (ID, %1, BEGINNT_AM, ENDET_AM, BETREFF, ZULETZT_ID, BESTAETIGUNG, ENDET) "
                              "values (:NEU, %2, :DATUM, :DATUM, :BETREFF, :ICH, 0, 'N')")
                   .arg(gleich.join(u','), werte.join(u',')),
               p);
    return neu;
}

}
