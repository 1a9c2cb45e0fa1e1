#pragma once
#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace domv {

class Database;
class IniFile;

// The consumption analysis of a house: the period's energy for space heating
// and hot water, the degree-day correction and the energy indicator in
// kWh/(m²a), with the six explanation lines the data dialog shows. No widgets:
// the dialog hands the fields of the row being edited in as values.
namespace Verbrauchsanalyse {

// Hot-water methods (VERBRANALYSEGES.WW_BERECHNUNGSART), in the order of the
// dialog's method box.
enum Methode : int {
    MitHeizwert = 0,           // 2.5 kWh per m³ and kelvin
    MitHeizwertFernwaerme = 1, // 2.0 kWh per m³ and kelvin
    Direkt = 2,                // read from heat meters
    Prozentual = 3,            // a percentage of the total
};

// The captions of the method box.
const std::array<QString, 4>& methodenTexte();

// The fields of a house row the computation reads.
struct Eingabe {
    double brennstmenge = 0;  // BRENNSTMENGE
    QString einheit;          // BRENNST_EINH as shown in the unit box
    double heizwert = 0;      // HEIZWERT, kWh per unit of fuel
    int methode = MitHeizwert;
    double wwCbm = 0;         // WW_CBM
    double wwGrad = 0;        // WW_GRAD
    double wwProz = 0;        // WW_PROZ
    double kwhWW = 0;         // KWH_WW as entered (method 2)
    double kwhHeiz = 0;       // KWH_HEIZ as entered (method 2)
    double gradtagfaktor = 1; // GRADTAGFAKTOR
    double wohnflaeche = 0;   // WOHNFLAECHE
};

struct Ergebnis {
    double energie = 0;          // E, uncorrected
    double warmwasser = 0;       // W, uncorrected: goes into KWH_WW
    double heizung = 0;          // H, uncorrected: goes into KWH_HEIZ
    double heizKWhBereinigt = 0; // H × G
    double wwKWhBereinigt = 0;   // W × G
    double kennwert = 0;         // E × G / area, 0 without area
    std::array<QString, 6> zeilen; // cxLabelErg1..6
};

Ergebnis KennwertBerechnen(const Eingabe& e);

// The shown indicator: a whole number, a half to the even neighbour.
QString kennwertZeile(double kennwert);

// Whether saving must warn that the hot water comes out negative: the methods
// computed from the temperature with a temperature below 10 °C.
bool warmwasserNegativ(const Eingabe& e);

// What one unit's accounts give on the chosen side.
struct Wohnungssumme {
    int enr = 0;
    double heizkosten = 0;      // sum of H1 + H2
    double warmwasserkosten = 0; // sum of H3 + H4
    double anteilWarmwasser = 0; // sum of the shares in the hot-water consumption key
    double anteilHeizung = 0;    // sum of the shares in the heating key
    int wechsel = 0;             // number of its accounts
};

// A row of VERBRANALYSEWHG, without ID and NRGES.
struct Wohnungszeile {
    int enr = 0;
    double kwhHeiz = 0, kwhWW = 0, eurHeiz = 0, eurWW = 0, cbmWW = 0, kennwert = 0;
};

// The house totals the unit rows are divided by.
struct Hauswerte {
    double heizkostenGesamt = 0;
    double warmwasserkostenGesamt = 0;
    double heizKWhBereinigt = 0;
    double wwKWhBereinigt = 0;
};

Wohnungszeile wohnungszeile(const Wohnungssumme& s, const Hauswerte& h);

// The units of house onr from its tenant accounts (bewohnerseite) or owner
// accounts with their shares standing in ANTEILE now; empty when the house's
// heating key BUSCHL1 or hot-water consumption key WUSCHL2 is not set (1 to 99).
std::vector<Wohnungssumme> Wohnungssummen(Database& db, int onr, bool bewohnerseite);

// Replaces the unit rows of the house row nrGes by those of house onr now.
// Does not commit: the caller's unit of work does.
void WohnungszeilenSchreiben(Database& db, int nrGes, int onr, bool bewohnerseite, const Hauswerte& h);

// Whether unit rows exist for the house row nr.
bool hatWohnungszeilen(Database& db, int nr);

// A house row of VERBRANALYSEGES as the data dialog saves it.
struct Hauszeile {
    int nr = 0;       // NR, from VERBRANALYSEGES_NR for a new row
    int onr = 0;
    QDate von, bis;   // DTVON, DTBIS
    Eingabe eingabe;  // the fields of the computation
    QString brennstoff; // BRENNST_BEZ
    double eurHeiz = 0, eurWW = 0;
};

// What the opener hands the dialog for the unit rows.
struct Wohnungsvorgabe {
    bool mitWohnungen = false;
    int objektNr = 0;
    bool bewohnerseite = true;
    double heizkostenGesamt = 0;
    double warmwasserkostenGesamt = 0;
};

// Saves a house row: recomputes, refuses an indicator not above 0 (false,
// nothing written); writes the row (bestehend: updates the row NR, else
// inserts it) with the computed KWH_HEIZ, KWH_WW and indicator, with unit rows
// replaces those of the row, and keeps a degree-day factor other than 0 in
// "DOMV.INI" [INTHK] GRADTAGFAKTOR_TEMP once the rows are written. A duplicate
// period or missing dates throw the database's error. Does not commit.
bool Speichern(Database& db, IniFile& ini, const Hauszeile& z, bool bestehend, const Wohnungsvorgabe& w);

// The degree-day factor every new row starts with.
double gradtagfaktorVorgabe(const IniFile& ini);

// Opener of the heating-cost window: the row of house onr for its heating
// period OBJEKTE.HKVON..HKBIS, the existing one (bestehend set, its NR kept)
// or a new one with NR from VERBRANALYSEGES_NR, filled from the house's
// heating columns; the method, unit, fuel and heated area come from the window.
// The fields the computation reads from a period row of method 2 are not
// filled. w gets the house's costs with unit rows on.
Hauszeile ausHeizkostenabrechnung(Database& db, const IniFile& ini, int onr, int methode, const QString& einheit,
                                  const QString& brennstoff, double heizflaeche, bool& bestehend, Wohnungsvorgabe& w);

// Opener "Neu (aus Vorjahren)": a new row of house onr with NR from
// VERBRANALYSEGES_NR for an earlier period typed by hand (dates empty): the
// temperature, heating value and hot-water percentage from the house, costs
// and quantity 0, the rest as ausHeizkostenabrechnung. No unit rows.
Hauszeile ausVorjahren(Database& db, const IniFile& ini, int onr, int methode, const QString& einheit, const QString& brennstoff,
                       double heizflaeche);

// Opener "Bearbeiten": the stored house row nr as the dialog edits it; an
// empty row (nr 0) when it is gone.
Hauszeile zeileLesen(Database& db, int nr);
// Deletes the house row nr; its unit rows go with it. Does not commit.
void zeileLoeschen(Database& db, int nr);

// The analysis window: the mean indicator of the marked rows (0 for none) and
// the caption of the scale's group box.
double MittelKennwert(const std::vector<double>& kennwerte);
QString skalaUeberschrift(int markiert);

// What analyses 1 and 2 do with the marking of a list of zeilen rows.
enum class Vergleich {
    Weiter,        // compare the marked rows
    AlleMarkieren, // one of two or three marked: mark all
    Fragen,        // one of more marked: ask kMsgMehrereMarkieren
    ZuViele,       // none or more than four: kMsgMaximal4
};
Vergleich vergleichPruefen(int zeilen, int markiert);

// The units with data for the house rows nrs (at most four), ordered.
std::vector<int> wohnungenMitDaten(Database& db, const std::vector<int>& nrs);

inline const QString kMsgSpeichernHinweis = QStringLiteral(
    "Hinweis: Die Heizkostenabrechnung für ALLE Wohnungen muss durchgeführt sein, bevor Sie die Verbrauchsdaten speichern. "
    "Fortfahren?");
inline const QString kMsgVorjahreHinweis = QStringLiteral(
    "Hinweis: Die Verbrauchsdaten können nach dem Erstellen der internen Heizkostenabrechnung automatisch gespeichert werden. "
    "Sie können hier Daten aus früheren Abrechnungszeiträumen zum Vergleich erfassen. Fortfahren?");
inline const QString kMsgSpeichernFrage = QStringLiteral("Verbrauchsanalyse speichern?");
inline const QString kMsgLoeschenFrage = QStringLiteral("Verbrauchsdaten wirklich löschen?");
inline const QString kMsgMehrereMarkieren = QStringLiteral(
    "Die Verbrauchsanalyse vergleicht die Entwicklung über mehrere Abrechnungsperioden. Möchten Sie jetzt abbrechen und mit "
    "Strg-Klick mehrere gespeicherte Zeiträume in der Liste markieren?");
inline const QString kMsgMaximal4 = QStringLiteral("Bitte maximal 4 abgespeicherte Verbrauchsdaten für unterschiedliche Jahre markieren.");
inline const QString kMsgKeineWohnungsdaten =
    QStringLiteral("Es wurden keine Wohnungsdaten gespeichert. Bitte Verbrauchsanalyse für Objekt erstellen.");

inline const QString kMsgNichtBerechenbar = QStringLiteral(
    "Der Energieverbrauchskennwert für dieses Objekt kann nicht berechnet werden. Bitte geben Sie alle erforderlichen Daten ein.");
inline const QString kMsgWarmwasserNegativ = QStringLiteral(
    "Die Warmwassertemperatur liegt unter 10 °C. Dadurch wird der Energieverbrauch für Warmwasser negativ und der "
    "Heizenergieverbrauch größer als der Gesamtverbrauch. Bitte prüfen Sie die Warmwassertemperatur.");

}
}
