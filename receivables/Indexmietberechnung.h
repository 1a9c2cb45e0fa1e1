#pragma once
#include <QMap>
#include <QString>
#include <array>

namespace domv {

class TU2_DM;

// Whether an index rent may follow the consumer price index to a target month
// under the tenant's index clause, by how many percent, and the explanation
// text that the adjustment list shows and the circular letter quotes.
namespace Indexmietberechnung {

// The consumer price index of December 1999 on the current base: chains the
// former indices to the consumer price index.
constexpr double kVPI1299 = 91.9;

// The price-index tables as the evaluation reads them.
struct Indexwerte {
    QMap<int, double> vpi;                     // year * 100 + month
    QMap<int, std::array<double, 9>> alt;      // year * 100 + month: former index k in [k]
    QMap<int, std::array<double, 9>> basis;    // base year: former index k in [k], the consumer price index in [0]
    QMap<int, QMap<int, double>> vpiBasis;     // older base year: its consumer price index by year * 100 + month
    static Indexwerte aus(const TU2_DM& dm);   // from the memory tables of the loader
    // The base of the consumer price index table: the latest base year with a
    // consumer price index figure, 2005 where the base-year table names none.
    int basisVPI() const;
};

struct Vertrag {
    int index = 0;              // IM_INDEX: 0 consumer price index, 1..8 former index
    bool veraenderungsrate = true; // IM_PROZ_SCHWELLE "J"
    bool prozent = true;        // IM_PROZMETHODE "J" (threshold in percent, else points)
    double diff = 0.0;          // IM_DIFF
    int basisjahr = 0;          // IM_BASISJAHR
    bool erreichen = true;      // IM_ERREICHEN "J"
    int monat = 0;              // IM_MONAT
    int jahr = 0;               // IM_JAHR
};

struct Ergebnis {
    int status = -1;            // IM_STATUS: 1 possible, 0 not possible, -1 failed
    double prozent = 0.0;       // IM_ERHPROZ
    double vpiAkt = 0.0;        // IM_VPI_AKT (target month's figure)
    QString info;               // IM_INFO (lines separated by "\r")
};

// Evaluates a contract for the target month zielMonat/zielJahr with the list
// threshold (in percent).
Ergebnis berechnen(const Vertrag& v, int zielMonat, int zielJahr, double listenSchwelle, const Indexwerte& w);

// r1: half-up to one decimal.
double r1(double x);
// The missing-index text for a month.
QString fehlendText(int monat, int jahr);
// A line of the explanation: the label padded to 28, the figure "0.0" (with
// "%" when prozent) padded to 6, then the formula after two blanks when given.
QString zeile(const QString& label, double wert, bool prozent = false, const QString& formel = {});
// A figure of a formula: "0.0".
QString f1(double x);

extern const QString kMsgVor1991;

}

}
