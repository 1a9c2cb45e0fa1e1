#include "receivables/Zahlungsterminserie.h"

#include <algorithm>

namespace domv {

const QStringList Zahlungsterminserie::kIntervalle = {QStringLiteral("Monatlich"), QStringLiteral("Quartalsweise"),
                                                      QStringLiteral("Halbjährlich"), QStringLiteral("2-monatig"),
                                                      QStringLiteral("Jährlich")};
const QString Zahlungsterminserie::kFrageAbHeute = QStringLiteral(
    "Zahlungstermine ab heute generieren?\r\rWenn Sie \"Nein\" klicken, werden die Zahlungstermine rückwirkend ab dem "
    "Jahresangfang generiert.");
const QString Zahlungsterminserie::kMsgBetragNull = QStringLiteral("Bitte geben Sie einen Betrag ungleich Null ein.");
const QString Zahlungsterminserie::kMsgKeinTermin =
    QStringLiteral("Bitte generieren Sie mindestens einen Zahlungstermin (Schalter Hinzufügen).");

int Zahlungsterminserie::schritt(int intervall)
{
    static const int s[] = {1, 3, 6, 2, 12};
    return intervall >= 0 && intervall < 5 ? s[intervall] : 1;
}

int Zahlungsterminserie::proJahr(int intervall)
{
    return 12 / schritt(intervall);
}

QStringList Zahlungsterminserie::monate(int intervall)
{
    QStringList l;
    const int n = intervall == 0 ? 1 : schritt(intervall);
    for (int i = 1; i <= n; ++i)
        l << QString::number(i);
    return l;
}

QList<QDate> Zahlungsterminserie::termine(const Vorgabe& v, const QDate& heute)
{
    QList<QDate> l;
    const int st = schritt(v.intervall);
    const int monat = v.intervall == 0 ? 1 : std::clamp(v.monat, 1, st);
    for (int jahr = heute.year(); jahr <= v.bisJahr; ++jahr)
        for (int i = 1; i <= proJahr(v.intervall); ++i) {
            const int m = monat + (i - 1) * st;
            const QDate erster(jahr, m, 1);
            int tag = std::clamp(v.tag, 1, erster.daysInMonth());
            if (m == 2 && v.tag >= 28)
                tag = erster.daysInMonth();
            const QDate d(jahr, m, tag);
            if (v.abHeute && jahr == heute.year() && d < heute)
                continue;
            l << d;
        }
    return l;
}

}
