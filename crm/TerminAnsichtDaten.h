#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace domv {

class Database;

// One occurrence of an appointment as the calendar draws it: a single
// appointment once, a series once per repetition in the shown days.
struct TerminVorkommen {
    int nr = 0;
    // The stored wall-clock times, held with UTC as their zone: comparing and
    // adding them then asks no time zone, which costs a system call each time.
    QDateTime beginn;
    QDateTime ende;
    QString betreff; // "Unbenannter Termin" for an empty subject
    QString ort;
    int anzeigenAls = 2; // STATE: 0 "Frei", 1 "Mit Vorbehalt", 2 "Beschäftigt", 3 "Abwesend"
    QColor farbe;        // the label colour (LABELCOLOR), white without one
    bool serie = false;
    bool erledigt = false;
    QList<int> mitarbeiter; // the staff of IDM1..IDM12

    // Whether it lasts a whole day or more: then it is drawn above the time slots.
    bool ganztaegig() const;
};

// Lane of an item among those it overlaps: spur of spuren side by side.
struct TerminSpur {
    int spur = 0;
    int spuren = 1;
};

// What the calendar's views show, without windows: the occurrences of the days
// loaded from TERMINE_CRM with their series expanded, and how they are placed.
class TerminAnsichtDaten {
public:
    // The appointments touching the days von..bis (templates left out), each series
    // expanded to its occurrences in those days, ordered by start.
    static QList<TerminVorkommen> laden(Database& db, const QDate& von, const QDate& bis);

    // A wall-clock time as the occurrences hold it.
    static QDateTime wandzeit(const QDate& datum, const QTime& zeit) { return QDateTime(datum, zeit, Qt::UTC); }
    static QDateTime wandzeit(const QDateTime& ortszeit) { return wandzeit(ortszeit.date(), ortszeit.time()); }
    // The same time back as the program's local time.
    static QDateTime ortszeit(const QDateTime& wandzeit) { return QDateTime(wandzeit.date(), wandzeit.time()); }

    // The colour of a stored LABELCOLOR (red in the lowest byte); white for NULL.
    static QColor labelFarbe(const QVariant& labelColor);
    // The shown text of "Anzeigen als" (STATE).
    static QString anzeigenAlsText(int state);

    // Lanes for intervals (start, end) so that overlapping ones stand side by side;
    // all intervals of one connected group share its number of lanes. An interval
    // of no length counts as one that lasts a moment.
    static QList<TerminSpur> spurenVerteilen(const QList<std::pair<qint64, qint64>>& intervalle);

    // The occurrences by day von..bis (indexes into termine, in their order); an
    // appointment over several days stands on each of them.
    static QList<QList<int>> nachTagen(const QList<TerminVorkommen>& termine, const QDate& von, const QDate& bis);
};

}
