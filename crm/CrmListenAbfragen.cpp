#include "crm/CrmListenAbfragen.h"
#include "crm/CrmUeberblick.h"

#include <QDateTime>
#include <QStringList>

namespace domv {

namespace {

QString einerDerSlots(const char* spalte, int anzahl, const char* param)
{
    QStringList teile;
    for (int n = 1; n <= anzahl; ++n)
        teile << QStringLiteral("%1%2 = :%3").arg(QLatin1String(spalte)).arg(n).arg(QLatin1String(param));
    return u'(' + teile.join(QStringLiteral(" or ")) + u')';
}

}

CrmListenAbfragen::Abfrage CrmListenAbfragen::ListenAbfrage(const Filter& f, int art)
{
    const bool vorgang = art == 32;
    const QString tabelle = vorgang ? QStringLiteral("VORGANG") : QStringLiteral("AUFGABE");
    const QString beginn = vorgang ? QStringLiteral("STARTDATUM") : QStringLiteral("BEGINNT_AM");
    const QString ende = vorgang ? QStringLiteral("ENDDATUM") : QStringLiteral("ENDET_AM");
    Abfrage a;
    const bool letzte20 = f.zeitraum == Letzte20;
    QStringList bed;
    if (f.mitarbeiterId != -1) {
        bed << einerDerSlots("IDM", 12, "IDM");
        a.params.insert(QStringLiteral("IDM"), f.mitarbeiterId);
    }
    if (f.firmaKnr != -1) {
        bed << einerDerSlots("IDF", 5, "IDF");
        a.params.insert(QStringLiteral("IDF"), f.firmaKnr);
    }
    bed << QStringLiteral("ISVORLAGE = 0");
    if (vorgang)
        bed << QStringLiteral("ID <> -1");
    if (f.onr > 0) {
        bed << QStringLiteral("ONR = :ONR");
        a.params.insert(QStringLiteral("ONR"), f.onr);
    }
    if (f.enr > 0 && !vorgang) {
        bed << QStringLiteral("ENR = :ENR");
        a.params.insert(QStringLiteral("ENR"), f.enr);
    }
    if (f.personKnr > 0 && !vorgang) {
        bed << (f.personKnr < 200001 ? QStringLiteral("BKNR = :PERSON") : QStringLiteral("EKNR = :PERSON"));
        a.params.insert(QStringLiteral("PERSON"), f.personKnr);
    }
    if (f.laufend == 1)
        bed << QStringLiteral("STATUS < 4");
    else if (f.laufend == 2)
        bed << QStringLiteral("STATUS = 4");
    if (f.kategorieAktiv && f.kategorieId != -1) {
        bed << QStringLiteral("KATEGORIE_ID = :KAT");
        a.params.insert(QStringLiteral("KAT"), f.kategorieId);
    }
    if (f.zeitraumAktiv) {
        if (!letzte20) {
            // The choices Monat .. Letzte30 stand at the same places in both lists.
            const auto [von, bis] = CrmUeberblick::zeitraumGrenzen(f.zeitraum, f.monat, f.jahr, f.heute);
            bed << ende + QStringLiteral(" between :VON and :BIS");
            a.params.insert(QStringLiteral("VON"), von);
            a.params.insert(QStringLiteral("BIS"), bis);
        }
    } else {
        // Without a period the list looks ahead as far as the traffic light's green days.
        bed << beginn + QStringLiteral(" <= :BIS");
        a.params.insert(QStringLiteral("BIS"), QDateTime(f.heute.addDays(f.tageGruen), QTime(0, 0)));
    }
    if (!f.suche.isEmpty()) {
        bed << QStringLiteral("(NOTIZ like :SUCHMUSTER escape '\\' or BETREFF containing :SUCHE or OBJ_INFO containing :SUCHE)");
        a.params.insert(QStringLiteral("SUCHMUSTER"), CrmUeberblick::SuchMuster(f.suche));
        a.params.insert(QStringLiteral("SUCHE"), f.suche);
    }
    // "Letzten 20": the latest twenty by their due date.
    a.sql = (letzte20 ? QStringLiteral("select first 20 %1.* from %1 where ") : QStringLiteral("select %1.* from %1 where ")).arg(tabelle)
        + bed.join(QStringLiteral(" and ")) + QStringLiteral(" order by ") + ende + (letzte20 || vorgang ? QStringLiteral(" desc") : QString());
    return a;
}

QString CrmListenAbfragen::LoeschFrage(int art, int id, const QString& betreff, int anzDoc)
{
    QString s = art == 32 ? QStringLiteral("Vorgang \"%1 %2\" ").arg(id, 5, 10, QLatin1Char('0')).arg(betreff)
                          : QStringLiteral("Aufgabe \"%1\" ").arg(betreff);
    if (anzDoc > 0)
        s += QStringLiteral("inkl. %1 zugeordnete Dokumente").arg(anzDoc);
    return s + QStringLiteral(" wirklich löschen?");
}

}
