#pragma once
#include "core/report/ReportTexts.h"

#include <QDate>

namespace domv {

// The report switches of the global state as the report chooser and the preview
// hand them to the report engine. Read from Vars when it exists; the stand-in
// Berichtsumgebung serves where no global state exists (the chooser on its own,
// its tests).
extern report::ReportEnvironment Berichtsumgebung;
report::ReportEnvironment aktuelleBerichtsumgebung();
// Sets the preview-only switch where aktuelleBerichtsumgebung() reads it.
void setNurVorschau(bool on);
// The period of the global state (TVars.DatumVon, DatumBis) that a printout reports on.
void setBerichtsZeitraum(const QDate& von, const QDate& bis);

}
