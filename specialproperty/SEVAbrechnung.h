#pragma once
#include "core/db/Database.h"
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>

namespace domv {

class Dataset;

// The settlement of contracts with their owner or their manager for a period:
// the result of each contract's sub-ledger (written into its SEVERTRAG row),
// the list entries of the page, and the address block and salutation of each
// settlement letter.
namespace SEVAbrechnung {

// Income B, expenses C (payouts included), payouts W, result D = B − C.
struct Ergebnis {
    double einnahmen = 0;
    double ausgaben = 0;
    double auszahlungen = 0;
    double ueberschuss = 0;
};

// The posted kinds that count as income besides the rent credits (60, any
// status): the manager all of 61-64; the owner 64 without a guarantee or with
// the guarantee by m², 62 and 63 under the minimum-rent guarantee.
std::array<int, 4> einnahmeArten(bool verwalter, int garantieArt);

// The sums of a contract's items with BUCHDATUM in von..bis (both included).
Ergebnis berechnen(Database& db, int onr, int sevknr, const QDate& von, const QDate& bis, bool verwalter, int garantieArt);

// The result as the list shows it: "#,##0.00", padded on the left with "_" to 8 characters.
QString ergebnisText(double ueberschuss);

// The key of a contract in the selection: "001->S.001.00".
QString schluessel(int onr, int sevknr);
// A list entry: key, blank, the first 60 characters of "name vorname, unit", tab, result.
QString eintragText(int onr, int sevknr, const QString& name, const QString& vorname, const QString& einheit,
                    const QString& ergebnis);

// The contracts of the page: ONR in ONRVON..ONRBIS whose period overlaps DTVON..DTBIS,
// with the calculated fields below; the stored totals are written back to SEVERTRAG.
// With hausliste the houses are only those of the user's house list (GET_HAUSLIST_TYP
// of kind 0 for the administrator of parameter IVERWNR, -1 for all of them).
void vertragslisteEinrichten(Dataset& ds, bool hausliste = false);
inline const QStringList kBerechneteFelder = {QStringLiteral("SEVBEZ"),  QStringLiteral("ADR_1"),   QStringLiteral("ADR_2"),
                                              QStringLiteral("STRASSE"), QStringLiteral("PLZ_ORT"), QStringLiteral("BRIEF_ANREDE"),
                                              QStringLiteral("BANKVERBINDUNG")};

// The current contract's result for von..bis in the variant, written into its
// row (UEBERSCHUSS, MIETAUSZAHLUNG, SALDOEIN, SALDOAUS; no commit of its own),
// and returned as the list shows it.
QString ergebnisSchreiben(Dataset& vertraege, const QDate& von, const QDate& bis, bool verwalter);

// SEVBEZ, ADR_1, ADR_2, STRASSE, PLZ_ORT, BRIEF_ANREDE and BANKVERBINDUNG of a
// contract's letter; all empty when the owner person is missing.
QVariantMap briefFelder(Database& db, int onr, int sevknr, int eignr, const QVariant& sevbanknr);

// Whether the settlement rows of the range carry exactly one account number.
// verwNr: only the houses of the house list of that administrator (-1: of all), as the list shows them.
bool nurEinKonto(Database& db, int onrVon, int onrBis, const QDate& von, const QDate& bis, bool mitAuszahlung,
                 std::optional<int> verwNr = std::nullopt);

// The rows of SEV_ABRECHNUNG that a settlement prints: amount, income or
// expense not 0, ordered by house, contract, group, kind and posting date.
inline const QString kZeilenSql = QStringLiteral(
    "select * from sev_abrechnung(:ONRVON,:ONRBIS,:DTVON,:DTBIS,:BMIT)\n"
    "where not (betrag=0 and einnahme=0 and ausgabe=0)\n"
    "order by onr, sevknr, ea, knr, Buchdatum");

// What a settlement prints: the chosen contracts of the list (in its order,
// with their calculated fields) and the rows of SEV_ABRECHNUNG of those
// contracts, each carrying its contract's fields and KONTO ("60 Mietgutschrift");
// a chosen contract without rows gets one empty row (KNR NULL) so that its letter prints.
struct Druckdaten {
    report::ReportRows vertraege;
    report::ReportRows zeilen;
};
std::shared_ptr<Druckdaten> druckdaten(Dataset& vertraege, const QStringList& auswahl, int onrVon, int onrBis, const QDate& von,
                                       const QDate& bis, bool mitAuszahlung);
// Binds both sources and runs the special-property print hooks; the letter's
// head band marks the contract whose later pages get the continuation header.
report::ReportBinder druckBinder(std::shared_ptr<const Druckdaten> daten);

inline const QString kMsgKeineAuswahl = QStringLiteral("Keine Verträge im rechten Auswahlfenster ausgewählt.");
inline const QString kTypEigentuemer = QStringLiteral("TSEVAbrechnungEig");
inline const QString kTypVerwalter = QStringLiteral("TSEVAbrechnungVerw");
// The data sources of the settlement layouts: the chosen contracts and their rows.
inline const QString kQuelleVertraege = QStringLiteral("SEVABRMASTER");
inline const QString kQuelleZeilen = QStringLiteral("SEVABRDETAIL");

}
}
