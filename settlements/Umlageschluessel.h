#pragma once
#include "core/report/ReportData.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace domv {

class Dataset;

// The allocation keys of a house or of a chart-of-accounts template as the key
// list and its editor show and change them (BUSCHLU: keys 1 to 49 of the tenants,
// EUSCHLU: keys 50 to 99 of the owners). Keys are never added or removed here,
// only renamed and given their kind and meters.
namespace Umlageschluessel {

// "Bitte klicken Sie mindestens einen oder mehrere Zähler an."
extern const QString kMsgKeinZaehler;

// The editor's list "Verteilung:": kinds 1 to 3 at positions 0 to 2.
QStringList verteilungen();
// "Z" + j + ": " + name + " (" + unit + ")" of meter j.
QString zaehlerBeschriftung(int j, const QString& name, const QString& einheit);
// "Umlageschlüssel Haus " + number, or "Umlageschlüssel Musterkontenrahmen".
QString listenTitel(bool vorlage, int nummer);
// The report type of the printed list: "TUschluDlgB" for the tenants' keys, "EUschluDlg" for the owners'.
QString berichtTyp(bool bewohner);
// Keys 2, 48, 49, 51, 98 and 99 take persons times days; only their name is edited here.
bool nurNameAenderbar(int nr);

// What the editor's controls hold when "&Speichern" is clicked.
struct Eingabe {
    bool nachZaehlern = false;     // " &Dieser Umlageschlüssel soll nach Zählerständen abrechnen"
    std::array<bool, 17> zaehler{}; // meters 1 to 16 (index 0 unused)
    int verteilung = 0;            // position in verteilungen()
};
// What is stored of a key.
struct Werte {
    int art = 1;       // 1 proportional, 2 per day, 3 fixed amount, 4 meters
    int zsumme = 0;    // meter j as bit j-1
    bool zaehler = false;
};
// The kind and meter set of an input; nothing when a meter key has no meter ticked.
std::optional<Werte> auswerten(const Eingabe& e);
// The ticked meters of a meter set, in the editor's form.
std::array<bool, 17> zaehlerAusMaske(int zsumme);

// Opens the key table of a side (BUSCHLU or EUSCHLU, the dataset's table) for a
// house, or with vorlage for a template, ordered by key number.
void tabelleOeffnen(Dataset& ds, bool vorlage, int nummer);

// Writes name, unit, kind and meter set into the key row in edit state and stores
// it as one unit of work. A failure is thrown and leaves the row in edit state.
void speichern(Dataset& ds, const QString& bezeichnung, const QString& einheit, const Werte& w);
// Stores a new name of the key row in edit state, nothing else of it.
void umbenennen(Dataset& ds, const QString& bezeichnung);

// The rows of the printed list: NR, BEZ, EINHEIT, ART (list text), ZAEHLER ("Z1+Z3").
report::ReportRows berichtZeilen(const Dataset& ds);

}
}
