#pragma once
#include "core/db/Database.h"

#include <QDate>
#include <QString>

namespace domv {

// The statements of the tasks and the cases page: the shared CRM filters (staff,
// company, house; unit and person on the tasks page), the running/done bits, the
// category, the period by due date or the look-ahead of the traffic light, and the
// search text, each value bound. No widgets.
class CrmListenAbfragen {
public:
    // Entries of the period list.
    enum Zeitraum { Monat = 0, Jahr, Letzte7, Letzte14, Letzte30, Letzte20 };
    struct Filter {
        int mitarbeiterId = -1; // -1: all staff
        int firmaKnr = -1;      // -1: all companies
        int onr = -1;           // > 0: one house
        int enr = -1;           // > 0: one unit
        int personKnr = -1;     // tenant account (up to 200000) or owner account (200001 and above)
        int laufend = 1;        // bits: 1 running, 2 done; 0 and 3 both
        bool kategorieAktiv = false;
        int kategorieId = -1;   // -1: the first entry, every category
        bool zeitraumAktiv = false;
        int zeitraum = Monat;
        int monat = 1;
        int jahr = 2000;
        QDate heute = QDate::currentDate();
        int tageGruen = 3;
        QString suche;
    };
    struct Abfrage {
        QString sql;
        SqlParams params;
    };
    // art: 1 tasks (AUFGABE), 32 cases (VORGANG, without the case -1).
    static Abfrage ListenAbfrage(const Filter& f, int art = 1);
    // The pages' delete question: "Aufgabe \"Heizung\"  wirklich löschen?",
    // "Vorgang \"00017 Dach undicht\" inkl. 3 zugeordnete Dokumente wirklich löschen?".
    static QString LoeschFrage(int art, int id, const QString& betreff, int anzDoc);
};

}
