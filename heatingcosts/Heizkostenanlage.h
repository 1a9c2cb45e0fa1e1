#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "heatingcosts/Heizkostendruck.h"

#include <memory>

namespace domv {

namespace report {
struct BandPrint;
}

// The two annexes of the heating-cost settlement (report type "THeizGesK"): the
// heating annex lists the fuel line (kind 0) and the accounts of the kinds 1 to 3,
// the cold-water annex those of kind 4; their rows come from GET_INTERNEHEIZ_GES.
namespace Heizkostenanlage {

inline const QString kBerichtTyp = QStringLiteral("THeizGesK");
inline const QString kDatenquelle = QStringLiteral("HEIZGES");

// The window's state the annexes show: the VAT band, net and rate, and the named
// components they share with the settlement.
using Werte = Heizkostendruck::Komponenten;

// The band "BAND8" (the VAT part) prints only when the VAT is to be shown.
void MwstBandDrucken(report::BandPrint& b, bool mwstAusweisen);
// The band "BRENNSTOFF" (the fuel stock) prints only under the fuel line.
void BrennstoffBandDrucken(report::BandPrint& b);

// Hands the rows to the layout and fills its named components (the stock lines R1
// to R7 follow the rows' MITTANK); the two band rules come with them.
report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, const Werte& w);

}
}
