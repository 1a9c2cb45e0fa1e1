#include "crm/TerminAnsichtDaten.h"

#include "core/db/Database.h"
#include "crm/CrmVars.h"
#include "crm/TerminKalenderRegeln.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace domv {

bool TerminVorkommen::ganztaegig() const
{
    return beginn.time() == QTime(0, 0) && ende.time() == QTime(0, 0) && ende.date() > beginn.date();
}

QColor TerminAnsichtDaten::labelFarbe(const QVariant& labelColor)
{
    if (labelColor.isNull())
        return QColor(255, 255, 255);
    return CrmVars::FarbeAusBgr(labelColor.toInt());
}

QString TerminAnsichtDaten::anzeigenAlsText(int state)
{
    switch (state) {
    case 0:
        return QStringLiteral("Frei");
    case 1:
        return QStringLiteral("Mit Vorbehalt");
    case 3:
        return QStringLiteral("Abwesend");
    default:
        return QStringLiteral("Beschäftigt");
    }
}

QList<TerminVorkommen> TerminAnsichtDaten::laden(Database& db, const QDate& von, const QDate& bis)
{
    QList<TerminVorkommen> termine;
    // A series may start long before the shown days, so only single appointments
    // are limited by the statement; a series is expanded within the days.
    Query q(db, QStringLiteral("select NR, BEGINNT_AM, ENDET_AM, BETREFF, ORT, STATE, LABELCOLOR, STATUS, RECURRENCEINFO, "
                               "IDM1, IDM2, IDM3, IDM4, IDM5, IDM6, IDM7, IDM8, IDM9, IDM10, IDM11, IDM12 "
                               "from TERMINE_CRM where ISVORLAGE = 0 and ((RECURRENCEINFO is not null and BEGINNT_AM < :BIS) or "
                               "(BEGINNT_AM < :BIS and ENDET_AM >= :VON))"));
    q.bind(QStringLiteral("VON"), QDateTime(von, QTime(0, 0)));
    q.bind(QStringLiteral("BIS"), QDateTime(bis.addDays(1), QTime(0, 0)));
    q.exec();
    const QDateTime fensterVon = wandzeit(von, QTime(0, 0));
    const QDateTime fensterBis = wandzeit(bis.addDays(1), QTime(0, 0));
    while (q.next()) {
        TerminVorkommen t;
        t.nr = q.value(0).toInt();
        const QDateTime ortsBeginn = q.value(1).toDateTime();
        const QDateTime beginn = wandzeit(ortsBeginn);
        const qint64 dauer = std::max<qint64>(0, beginn.secsTo(wandzeit(q.value(2).toDateTime())));
        const QString betreff = q.value(3).toString().trimmed();
        t.betreff = betreff.isEmpty() ? QStringLiteral("Unbenannter Termin") : betreff;
        t.ort = q.value(4).toString();
        t.anzeigenAls = q.isNull(5) ? 2 : q.value(5).toInt();
        t.farbe = labelFarbe(q.value(6));
        t.erledigt = q.value(7).toInt() == 4;
        const QString serie = q.value(8).toString();
        t.serie = !serie.trimmed().isEmpty();
        for (int i = 9; i < 21; ++i)
            if (!q.isNull(i) && q.value(i).toInt() > 0 && !t.mitarbeiter.contains(q.value(i).toInt()))
                t.mitarbeiter.append(q.value(i).toInt());
        if (!t.serie) {
            // A single appointment shows when it touches the days (one of no length at its start).
            const QDateTime ende = beginn.addSecs(dauer);
            if (beginn < fensterBis && (ende > fensterVon || beginn >= fensterVon)) {
                t.beginn = beginn;
                t.ende = ende;
                termine.append(t);
            }
            continue;
        }
        for (const QDateTime& v : TerminKalenderRegeln::vorkommen(ortsBeginn, dauer, serie, von, bis)) {
            t.beginn = wandzeit(v);
            t.ende = t.beginn.addSecs(dauer);
            termine.append(t);
        }
    }
    std::stable_sort(termine.begin(), termine.end(), [](const TerminVorkommen& a, const TerminVorkommen& b) {
        if (a.beginn != b.beginn)
            return a.beginn < b.beginn;
        return a.ende > b.ende;
    });
    return termine;
}

QList<TerminSpur> TerminAnsichtDaten::spurenVerteilen(const QList<std::pair<qint64, qint64>>& intervalle)
{
    const int n = int(intervalle.size());
    QList<TerminSpur> spuren(n);
    std::vector<int> reihe(static_cast<size_t>(n));
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        return intervalle[a].first < intervalle[b].first;
    });
    const auto ende = [&](int i) { return std::max(intervalle[i].second, intervalle[i].first + 1); };
    std::vector<qint64> spurEnde; // per lane: the end of its last interval
    std::vector<int> gruppe;      // the intervals of the connected group so far
    qint64 gruppenEnde = 0;
    const auto abschliessen = [&] {
        for (int i : gruppe)
            spuren[i].spuren = int(spurEnde.size());
        gruppe.clear();
        spurEnde.clear();
    };
    for (int i : reihe) {
        if (!gruppe.empty() && intervalle[i].first >= gruppenEnde)
            abschliessen();
        size_t s = 0;
        while (s < spurEnde.size() && spurEnde[s] > intervalle[i].first)
            ++s;
        if (s == spurEnde.size())
            spurEnde.push_back(0);
        spurEnde[s] = ende(i);
        spuren[i].spur = int(s);
        gruppenEnde = gruppe.empty() ? ende(i) : std::max(gruppenEnde, ende(i));
        gruppe.push_back(i);
    }
    abschliessen();
    return spuren;
}

QList<QList<int>> TerminAnsichtDaten::nachTagen(const QList<TerminVorkommen>& termine, const QDate& von, const QDate& bis)
{
    const int tage = int(von.daysTo(bis)) + 1;
    QList<QList<int>> r(std::max(tage, 0));
    for (int i = 0; i < termine.size(); ++i) {
        const TerminVorkommen& t = termine[i];
        // An end at midnight belongs to the day before.
        QDate letzter = t.ende.date();
        if (t.ende.time() == QTime(0, 0) && t.ende > t.beginn)
            letzter = letzter.addDays(-1);
        const QDate a = std::max(t.beginn.date(), von);
        const QDate b = std::min(std::max(letzter, t.beginn.date()), bis);
        for (QDate d = a; d <= b; d = d.addDays(1))
            r[int(von.daysTo(d))].append(i);
    }
    return r;
}

}
