#include "core/GridDatumsbereich.h"

namespace domv {

bool GridDatumsbereich::Contains(Art art, const QDate& datum, const QDate& heute)
{
    if (!datum.isValid() || !heute.isValid())
        return false;
    const qint64 n = heute.daysTo(datum);
    switch (art) {
    case Gestern:
        return n == -1;
    case Heute:
        return n == 0;
    case Morgen:
        return n == 1;
    case RestDerWoche:
        return n > 1;
    case Letzten14Tage:
        return n >= -14 && n <= -1;
    case Naechsten14Tage:
        return n >= 1 && n <= 14;
    case AelterAls14Tage:
        return n < -14;
    }
    return false;
}

QString GridDatumsbereich::GetDisplayText(Art art)
{
    switch (art) {
    case Gestern:
        return QStringLiteral("Gestern");
    case Heute:
        return QStringLiteral("Heute");
    case Morgen:
        return QStringLiteral("Morgen");
    case RestDerWoche:
        return QStringLiteral("Rest der Woche");
    case Letzten14Tage:
        return QStringLiteral("In den letzten 14 Tagen");
    case Naechsten14Tage:
        return QStringLiteral("In den nächsten 14 Tagen");
    case AelterAls14Tage:
        return QStringLiteral("Älter");
    }
    return {};
}

int GridDatumsbereich::GetValue(Art art)
{
    switch (art) {
    case Gestern:
    case Heute:
        return 1;
    case Morgen:
        return 3;
    case RestDerWoche:
        return 4;
    case Letzten14Tage:
        return 0;
    case Naechsten14Tage:
        return 2;
    case AelterAls14Tage:
        return 5;
    }
    return 0;
}

std::optional<GridDatumsbereich::Art> GridDatumsbereich::Gruppe(const QList<Art>& registriert, const QDate& datum,
                                                               const QDate& heute)
{
    for (Art a : registriert)
        if (Contains(a, datum, heute))
            return a;
    return std::nullopt;
}

}
