#pragma once
#include "core/report/ReportData.h"

#include <QDate>
#include <QString>

namespace domv {

class Database;

// The balance sheet of one house or of all houses at a date: the rows of
// BILANZ_SCHW and the totals of assets and liabilities.
class BilanzSchweiz {
public:
    struct Summen {
        double aktiven = 0;
        double passiven = 0;
    };
    // The rows at the end of stichtag: the procedure is asked for the day after.
    static report::ReportRows zeilen(Database& db, int onr, const QDate& stichtag);
    // Rows whose class is exactly "Aktiven" are assets, every other row a liability.
    static Summen summen(const report::ReportRows& zeilen);
    // "Summe Aktiven: … €   Summe Passiven: … €      "
    static QString statusText(const Summen& s, const QString& geldsymbol);
    // The house of an entry of the house combo (first three characters), 0 for "<Alle Häuser>".
    static int haus(const QString& eintrag);
    static inline const QString kAlleHaeuser = QStringLiteral("<Alle Häuser>");
};

}
