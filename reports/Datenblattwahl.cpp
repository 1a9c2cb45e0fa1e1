/*
 * Maps kind, management kind and row number to the data sheet rows offered, their captions and
 * report types. The row index 0 to 3 ties the functions together: it is the position in the arrays
 * and one less than the digit in the report type.
 */
#include "reports/Datenblattwahl.h"

namespace domv::Datenblattwahl {

std::array<bool, 4> zeilen(int art, int verwaltungsart)
{
    if (art == 1)
        return {true, true, false, false};
    // Any kind other than 1 is taken as a unit; management kinds other than 1 and 2 are treated
    // like 0, without the owner row.
    switch (verwaltungsart) {
    case 1: return {false, false, true, true};
    case 2: return {true, true, true, true};
    default: return {true, true, false, true};
    }
}

QString zeilenText(int art, int zeile)
{
    if (art == 1)
        return zeile == 0 ? QStringLiteral(" Hausdaten (Blatt 1)") : zeile == 1 ? QStringLiteral(" Hausdaten (Blatt 2)") : QString();
    switch (zeile) {
    case 0: return QStringLiteral(" Bewohner-Daten (Blatt 1)");
    case 1: return QStringLiteral(" Bewohner-Daten (Blatt 2)");
    case 2: return QStringLiteral(" Eigentümer-Daten");
    case 3: return QStringLiteral(" Wohnungs-Daten");
    default: return {};
    }
}

QString typ(const QString& praefix, int zeile)
{
    // Row 2 of "TEStammDlg" gives "TEStammDlg3".
    return praefix + QString::number(zeile + 1);
}

int bezugsZeile(const std::array<bool, 4>& angehakt)
{
    int r = -1;
    // There is no break on a hit, so the highest index wins: rows 0 and 2 checked give 2.
    for (int i = 0; i < 4; ++i)
        if (angehakt[size_t(i)])
            r = i;
    return r;
}

QString geschuetztText()
{
    return QStringLiteral("Dieser Bericht ist im Standardlieferumfang von DOMVIRA enthalten und kann nicht bearbeitet, umbenannt oder "
                          "gelöscht werden. Wählen Sie bitte \"Bericht-Neu\", um eine Kopie dieses Berichts zu erstellen. Diese Kopie "
                          "kann dann von Ihnen bearbeitet werden.");
}

}
