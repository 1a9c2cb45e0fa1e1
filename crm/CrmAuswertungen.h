#pragma once
#include "core/db/Database.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace domv {

class Dataset;
namespace report {
class ReportRows;
}

// The CRM's lists and analyses: the list of activities of a period and the
// effort per unit of the chosen houses with its stacked bar chart.
namespace CrmAuswertungen {

// One entry of the category list: the category's ID and whether it is ticked.
struct KategorieWahl {
    int id = 0;
    bool markiert = true;
};

// The category condition on `spalte` (a column name of the statement, such as
// "t.KATEGORIE_ID"): empty when every category is ticked; the ticked IDs when
// fewer than half are ticked, else the unticked ones excluded. A row without
// category counts as "Keine" (0). The IDs are bound as :KAT0, :KAT1, ...
struct Bedingung {
    QString sql; // starts with " and " when not empty
    SqlParams werte;
};
Bedingung kategorieBedingung(const QList<KategorieWahl>& liste, const QString& spalte);

// A period: none for the whole period; both dates count whole days.
struct Zeitraum {
    std::optional<QDate> von;
    std::optional<QDate> bis;
    bool gesamt() const { return !von && !bis; }
};

// ---- The list of activities ("TCRMListeAktivitaeten") ----
struct ListenWahl {
    bool aufgaben = true, vorgaenge = true, termine = true, anrufe = true;
    int status = 0;         // 0 "Alle", 1 "Unerledigt", 2 "Erledigt"
    int mitarbeiter = -1;   // -1: all staff
    int onr = 0;            // 0: all houses
    Zeitraum zeitraum;
    QList<KategorieWahl> kategorien;
};
// The union of the ticked kinds ordered by date; the key column is "ID" for
// every kind. Report fields besides the union's: TYP_TEXT, STATUS_TEXT,
// KATEGORIE (the category's name), OBJEKT (house as "001").
std::shared_ptr<report::ReportRows> aktivitaeten(Database& db, const ListenWahl& wahl);
// The statement behind it (for a look at its first column).
QString aktivitaetenSql(const ListenWahl& wahl);

// ---- The effort analysis ("TCRMListeAufwand") ----
struct AufwandZeile {
    int onr = 0;
    QString objinfo;
    int we = 0;
    int vorgaenge = 0, aufgaben = 0, anrufe = 0, termine = 0;
    double proWe() const { return we == 0 ? 0.0 : double(vorgaenge + aufgaben + anrufe + termine) / we; }
};
// One row per house, counted through the house of an item's case where it has
// one; sorted by ONR.
QList<AufwandZeile> aufwand(Database& db, const QList<int>& haeuser, const Zeitraum& zeitraum, const QList<KategorieWahl>& kategorien);
// Fills the memory table (ONR, OBJINFO, WE and the four counts).
void aufwandFuellen(Dataset& tabelle, const QList<AufwandZeile>& zeilen);
// The rows of the report, ordered by activities per unit (ascending).
std::shared_ptr<report::ReportRows> aufwandBericht(const QList<AufwandZeile>& zeilen);
// The chart: one stacked bar per house (bottom to top appointments, calls, tasks,
// cases per unit), a legend of the four kinds.
QImage aufwandDiagramm(const QList<AufwandZeile>& zeilen);
// The bar's label: "001 - Name: 1,250".
QString balkenText(const AufwandZeile& z);

// Header texts.
QString zeitraumText(bool gesamt, const QString& name, const QString& von, const QString& bis);
QString aktivitaetenText(const ListenWahl& wahl);
QString statusText(int status);

}
}
