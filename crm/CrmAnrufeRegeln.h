#pragma once
#include "core/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace domv {

// Rules of the calls page without widgets: the period of the list with its
// caption, and the task made from a call ("Umwandeln in Aufgabe").
class CrmAnrufeRegeln {
public:
    // Choices of "Auswahl:".
    enum Auswahl { Kalender = 0, Monat, Jahr, Letzte7, Letzte14, Letzte30, Alle };
    struct Zeitraum {
        bool aktiv = false; // false for "Alle": no date condition
        QDateTime von;      // the first day at 00:00
        QDateTime bis;      // the last day at 23:59:59
        QString caption;    // the caption line over the list
    };
    // kalenderVon/-Bis: the days selected in the calendar; monat 1..12 and jahr for "Monat" and "Jahr".
    static Zeitraum ZeitraumBerechnen(int auswahl, const QDate& kalenderVon, const QDate& kalenderBis, int monat, int jahr,
                                      const QDate& heute = QDate::currentDate());

    // The filters of the calls list.
    struct Filter {
        int richtung = 0;       // 0 both, 1 incoming (TYP 0), 2 outgoing (TYP 1)
        bool nurEigene = true;  // the staff member in one of IDM1..IDM12
        int mitarbeiterId = -1;
        int status = 0;         // 0 open, 1 done, 2 both
        QString suche;
        Zeitraum zeitraum;
    };
    struct Abfrage {
        QString sql;
        SqlParams params;
    };
    // "select * from ANRUF" with the conditions of the filters, templates left
    // out, latest first; every value a bound parameter.
    static Abfrage ListenAbfrage(const Filter& f);

    // Appends the task made from the call: its links, staff, note and reminder,
    // BEGINNT_AM = ENDET_AM = the call's DATUM, its STATUS, the subject with
    // " (Anruf <name>)" when the call has a name. The call stays as it was.
    // The new task's ID; -1 when the call is missing. No commit.
    static int AufgabeAusAnruf(Database& db, int anrufId, int aktMitarbeiterId);
};

}
