#pragma once
#include "core/report/ReportData.h"

namespace domv {

class Database;
namespace report {
class Report;
}

// The printouts of an owners' meeting: what each receives and the rules that
// leave bands and answer boxes out. Bands "BAND2" (main items), "BAND5" (sub-items)
// and "BAND6" (description) are detail bands, each deciding for every item row.
namespace Versammlungsberichte {

inline const QString kTagesordnung = QStringLiteral("TVersammlung");
inline const QString kAnwesenheitsliste = QStringLiteral("TAnwesenheitsliste");
inline const QString kStimmzettel = QStringLiteral("TEigStimmzettel");
inline const QString kAuswertung = QStringLiteral("TErgStimmzettel");
inline const QString kQuelle = QStringLiteral("ListenIBQuery");

struct Optionen {
    bool beschreibung = false;  // "Beschreibungstext zu den Themen soll gedruckt werden" (agenda)
    bool nurAbstimmung = false; // "Nur Themen drucken über die abgestimmt wird" / "… abgestimmt wurde"
};

// The rows of VERSAMMLUNG_ERG with the item's number ("1." / "1.2") as NUMMER and
// its description as plain text in BESCHREIBUNG.
report::ReportRows auswertung(Database& db, int onr, int vernr);
// The agenda (stimmzettel false) or the ballot paper (true): the meeting's columns
// with its items in agenda order, NUMMER and BESCHREIBUNG as above.
report::ReportRows tagesordnung(Database& db, int onr, int vernr, bool stimmzettel);
// The participants by name with the meeting's columns, EIGNAME, EIGVNAME, NR and EIGANTEIL.
report::ReportRows anwesenheitsliste(Database& db, int onr, int vernr);
// The band rules of print mode 1 (agenda), 3 (ballot paper) or 4 (evaluation).
void bandregeln(report::Report& r, int druckmodus, const Optionen& o);
// The number of items voted on.
int abgestimmteThemen(Database& db, int onr, int vernr);

}

}
