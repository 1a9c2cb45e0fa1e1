#pragma once
#include "core/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// One due reminder: the item's key (NR for appointments) and kind, its subject,
// property context and the time it is about (BEGINNT_AM of tasks and
// appointments, DATUM of calls, STARTDATUM of cases).
struct CrmErinnerungZeile {
    int ID = 0;
    int TYP = 0;
    QString BETREFF;
    int ONR = 0;
    int ENR = 0;
    int BKNR = 0;
    int EKNR = 0;
    QDateTime DATUM;
    int VORGANG_ID = 0;
    int PRIORITAET = 0;
    QDateTime ERINNERUNG;
    QString OBJ_INFO;
};
using CrmErinnerungListe = QList<CrmErinnerungZeile>;

// The reminder query and the texts and intervals of the reminder window. No widgets.
class CrmErinnerungen {
public:
    // Tasks, calls, cases (not -1) and appointments with ERINNERUNG <= :TD,
    // STATUS < 4 and :IDM in one of IDM1..IDM12; templates included; each item once.
    static QString sql();
    // Runs the query on db (the worker's own connection or the UI thread's).
    static CrmErinnerungListe laden(Database& db, int mitarbeiterId, const QDateTime& jetzt);

    // The 24 choices of "Erneut erinnern", in order.
    static constexpr int kAnzahlIntervalle = 24;
    static const QStringList& intervallTexte();
    // jetzt plus the interval of choice k: 5, 10, 15, 30 minutes, 1..12 hours,
    // 1..6 days, 1 week, 2 weeks.
    static QDateTime nachIntervall(int k, const QDateTime& jetzt);

    // "jetzt fällig", "seit 1 Stunden, 30 Minuten fällig", "in 3 Tagen fällig", ...;
    // empty without a date.
    static QString statusText(const QDateTime& datum, const QDateTime& jetzt);
    // "1 Erinnerung", "2 Erinnerungen".
    static QString fensterTitel(int anzahl);
};

}
