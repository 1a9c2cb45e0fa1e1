#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

// The date groups a list offers on a date column ("Heute", "Morgen", ...). A list
// registers some of them in its own order; a row falls into the first registered
// group that contains the date part of its date, rows that none takes are grouped
// by their plain date. Days count by calendar date, times of day play no part.
// The seven groups keep the names under which the lists registered them
// (TcxGridRangeGestern ... TcxGridRangeAelterAls14Tage).
class GridDatumsbereich {
public:
    enum Art {
        Gestern,         // TcxGridRangeGestern
        Heute,           // TcxGridRangeHeute
        Morgen,          // TcxGridRangeMorgen
        RestDerWoche,    // TcxGridRangeRestDerWoche: every day from the day after tomorrow on
        Letzten14Tage,   // TcxGridRangeLetzten14Tage
        Naechsten14Tage, // TcxGridRangeNaechsten14Tage
        AelterAls14Tage, // TcxGridRangeAelterAls14Tage
    };

    static bool Contains(Art art, const QDate& datum, const QDate& heute);
    static QString GetDisplayText(Art art);
    // The value the group gives the list for sorting its groups; yesterday and
    // today share 1.
    static int GetValue(Art art);

    // The first of the registered groups that contains the date; none when no
    // group takes it (or the date is empty).
    static std::optional<Art> Gruppe(const QList<Art>& registriert, const QDate& datum, const QDate& heute);
};

}
