#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <memory>

namespace domv {

class Database;

namespace report {
class Report;
}

// The heating-cost settlement per tenant or owner (report type "THeizKDlg"): the
// print data of a settlement run, and the named components that the heating-cost
// window fills in every layout it loads (the settlement and its two annexes).
namespace Heizkostendruck {

inline const QString kBerichtTyp = QStringLiteral("THeizKDlg");
// The print data's source name; layouts address its share columns as "TempIBQuery.S<k>".
inline const QString kDatenquelle = QStringLiteral("TempIBQuery");
// The house row as a source of one row.
inline const QString kHausquelle = QStringLiteral("OBJEKTE");

inline const QString kMsgUngueltigeSchluessel = QStringLiteral(
    "Für die Heizkosten, Warmwasser und Kaltwasser müssen gültige Umlageschlüssel angegeben werden. Kontrollieren Sie die Angaben!.");

// The run's share columns of the heating keys k1 to k5: "S" k1, then each later
// key only when it differs from all earlier ones. A key 0 gives "S0".
QStringList anteilSpalten(const std::array<int, 5>& schluessel);
// The mask of shares by the decimals shown in settlements (2, 3, else 4).
QString anteilFormat(int nachkommastellen);

// Which rows the print data holds: the accounts of the run on one side.
struct Auswahl {
    int onr = 0;
    bool bewohnerseite = true;
    int lauf = 0;                 // ABRANTEILE.ID of the run
    QStringList spalten;          // from anteilSpalten, without "S0"
    int knr = 0;                  // one account only; 0 for every account of the side
};

// The print data, one row per account of the run marked for it (KABRECHNEN 2),
// ordered by account. Every value is bound; the share columns are formed from key
// numbers only.
report::ReportRows druckdaten(Database& db, const Auswahl& a);
// What the distribution of settlements reads of one row: KNRSTR, NAME, VNAME,
// IHRABRVON, IHRABRBIS; empty when the account is not in the print data.
QVariantMap ergebnis(const report::ReportRows& zeilen, int knr);

// One allocation key as the settlement shows it.
struct Schluessel {
    int nr = 0;
    QString name;
    QString einheit;
    double gesamt = 0;
};

// The window's state that the components show, read as values.
struct Komponenten {
    bool fernwaerme = false;  // FernwaermeRButton
    bool ohneTank = false;    // BrennstoffArt2RButton
    bool mitTank = false;     // BrennstoffArtRButton
    QString brennstoff;       // BrennstoffCBox
    QString einheitText;      // FernWEinhCBox
    QString einheit;          // Einheit
    bool mal111 = false;      // CheckBox111
    bool mwstAusweisen = false; // MwstCheckBox
    bool para9 = false;       // HeizPara9RButton
    double warmWassVerbr = 0; // OBJEKTE.WARMWASSVERBR
    double warmWassTemp = 0;  // OBJEKTE.WARMWASSTEMP
    double heizwert = 0;      // OBJEKTE.HEIZWERT
    QString wwEinheitenText;  // NumberEdit2, "Verbrauchte Einheiten für Warmwasser:"
    double restWert = 0;      // NumberEdit1, "abzgl. Restbestand:"
    QString restWertText;
    double kaltwasserkosten = 0;
    QString kaltwasserText;   // KaltWasserLabel
    double netto = 0;
    double ustProzent = 0;
    QString geldsymbol;
    int nachkommastellen = 2; // AbrNachkommastellen
    std::array<Schluessel, 5> schluessel;
    // The annexes: R1 to R7 follow the annex data's MITTANK instead of the fuel mode.
    bool anlage = false;
    bool anlageMitTank = false;
};

// Fills the named components of a loaded layout; a component the layout lacks is skipped.
void fuellen(report::Report& r, const Komponenten& k);

// The settlement layout: the print data, the house row and the components.
report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, std::shared_ptr<const report::ReportRows> haus,
                            const Komponenten& k);
// The house row as a source of one row.
report::ReportRows hauszeile(Database& db, int onr);

}
}
