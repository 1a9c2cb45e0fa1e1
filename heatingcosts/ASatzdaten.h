#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace domv {

class Database;

// What the settings side of the exchange module keeps about the A records: the data
// sheet that asks the billing company for them (units chosen per house in A_EXP, each
// with its current occupant and user number), the list of the A records received
// (SET_A) and the administrator's block of the module's letters (VERW).
namespace ASatzdaten {

// ---- Data sheet -----------------------------------------------------------------------------
// The houses the user may choose, items "001 -> Lindenhof  Straße   Ort": every house but
// 0 when all houses are shown, otherwise those of the administrator.
QStringList haeuser(Database& db, bool alleObjekte, int verwNr);
// Units of a house, items "005 -> EG links": those already chosen, and the others.
QStringList einheitenGewaehlt(Database& db, int onr);
QStringList einheitenFrei(Database& db, int onr);
// The unit number of such an item.
int einheitNr(const QString& eintrag);
// Replaces the house's chosen units: one A_EXP row per unit with its current tenant
// (owner in an owners' association, BSONST 1) and the user number house + unit.
void einheitenSpeichern(Database& db, int onr, const QList<int>& einheiten);
void hausEntfernen(Database& db, int onr);
void leeren(Database& db);

inline const QString kTypDatenblatt = QStringLiteral("TQRListForm_SetA");
inline const QString kTypAlle = QStringLiteral("TQRListForm_Alle_A");
inline const QString kDatenquelle = QStringLiteral("AS");
// Rows of the data sheet (A_EXP by house and unit) and of the list of all A records
// (SET_A by house and unit).
report::ReportRows datenblatt(Database& db);
report::ReportRows alle(Database& db);
// `ohneAbrechnungsart` hides the billing-kind lines (edition 3.02).
report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, bool ohneAbrechnungsart = false);

// ---- Administrator block --------------------------------------------------------------------
// The fields in their order: VERWNAME, VERWFIRMA, VERWSTR, VERWORT, VERWTEL, VERWTEL2,
// VERWMOB, VERWFAX, VERWMAIL, SONSTIGES.
QStringList verwalterFelder();
QStringList verwalterLesen(Database& db);
// Stores the block as the table's one row (made when missing). Throws; the caller's
// unit of work commits.
void verwalterSpeichern(Database& db, const QStringList& werte);

}
}
