#pragma once
#include <QDate>
#include <QList>
#include <QStringList>

namespace domv {

// The rules of "Zahlungstermine generieren" (TZTGenForm): a series of due dates
// from an interval, a day of the month, the month within the interval and a last
// year.
class Zahlungsterminserie {
public:
    // The entries of "Zahlung:" in their order: 0 monthly, 1 quarterly,
    // 2 half-yearly, 3 two-monthly, 4 yearly.
    static const QStringList kIntervalle;
    static int schritt(int intervall);        // months between two dates
    static int proJahr(int intervall);        // dates per year
    // The entries of "Monat" ("1" .. step; "1" alone for monthly).
    static QStringList monate(int intervall);

    struct Vorgabe {
        int intervall = 1;
        int tag = 1;         // 1 to 31; 31 is the last day of every month
        int monat = 1;       // within the interval, 1-based
        int bisJahr = 0;
        bool abHeute = false; // dates of the current year before today are left out
    };
    // The dates in ascending order from the current year (of heute) to bisJahr.
    // From the 28th on a day in February is its last day; a day beyond the end
    // of any other month is that month's last day.
    static QList<QDate> termine(const Vorgabe& v, const QDate& heute);

    static const QString kFrageAbHeute;
    static const QString kMsgBetragNull;
    static const QString kMsgKeinTermin;
};

}
