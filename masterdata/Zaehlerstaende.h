#pragma once
#include "masterdata/Anteile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace domv {

class Database;

// The 16 meters of a tenant or owner account (WZAEHLER): checks of an entry,
// consumption, the shares of the meter keys, the entry mode of a house, the
// carry-forward into a new year, the clearing at move-out and the snapshots.
namespace Zaehlerstaende {

inline const QString kMsgEndeKleiner = QStringLiteral("Der Endstand muss größer oder gleich dem Anfangsstand sein.");
inline const QString kMsgVerbrauchNegativ = QStringLiteral("Geben Sie einen Verbrauch grösser/gleich Null ein.");
inline const QString kFrageVerbrauch = QStringLiteral(
    "Das Umschalten auf \"Verbrauch eingeben\" löscht evtl. bereits eingegebene Anfangsstände und erlaubt Ihnen, nur den "
    "Verbrauch einzugeben. Sind Sie sicher, dass Sie umschalten möchten?");
inline const QString kMsgUmgeschaltetStaende =
    QStringLiteral("Sie haben die Erfassungsart umgeschaltet. Bitte überprüfen Sie den Verbrauch.");
inline const QString kMsgUmgeschaltetVerbrauch = QStringLiteral(
    "Sie haben die Erfassungsart umgeschaltet. Bitte geben Sie die Zählerstände  bzw. den Verbrauch ggf. neu ein.");
inline const QString kMsgFaktor = QStringLiteral(
    "Geben Sie bitte einen Umrechnungsfaktor größer Null ein. Umrechnungsfaktor = 1 für keine Gewichtung.");
inline const QString kMsgLetzter = QStringLiteral("Letzter Datensatz.");
inline const QString kMsgErster = QStringLiteral("Erster Datensatz.");

// One account's row; index 1 to 16 (0 unused).
struct Werte {
    int onr = 0, knr = 0;
    std::array<double, 17> anf{}, ende{}, umrech{};
    std::array<QDate, 17> danf{}, dende{};
};

// The row of the account; a missing one is created with zero readings and factor 1.
Werte lesen(Database& db, int onr, int knr);
// Writes readings, dates and factors of the row (an empty reading is 0).
void schreiben(Database& db, const Werte& w);

enum class Pruefung { Ok, EndeKleiner, VerbrauchNegativ };
// Reading entry: an end above 0 below its start is refused, an end of 0 is a
// meter not read yet. Consumption entry: the consumption is not below 0.
Pruefung pruefen(bool anfangUndEnde, double anf, double ende);
// The consumption label: end − start ("#,##0.00") when the end is not 0.
QString verbrauchText(double anf, double ende);

// The share of a meter key from the readings: meters of the mask, positive differences only.
double anteil(const Werte& w, int maske);
// Recomputes the account's shares in the given meter keys; a changed share is
// stored and moves the house total by its difference.
void anteileBerechnen(Database& db, const Werte& w, const QList<int>& schluessel, const Anteile::Schluesseltabelle& tabelle);

// Reading windows: the account's period (empty start 01.01.1988, empty end
// 01.01.2088) clipped to the service-charge period for meters marked "J", to the
// heating period otherwise.
struct Perioden {
    QDate kontoVon, kontoBis, bkVon, bkBis, hkVon, hkBis;
    std::array<bool, 17> bk{}; // ZAEHLBK<n> = "J"
};
Perioden perioden(Database& db, int onr, int knr);
void ablesedatenSetzen(Werte& w, const Perioden& p);

// Entry mode of a house ("DOMV.INI" [ZEAHLER], key the house, 1 readings by default).
bool anfangUndEnde(int onr);
void anfangUndEndeMerken(int onr, bool wert, Database& db);
// Consumption entry for every row of the house: end := end − start (a meter not
// read yet gives 0), start := 0.
void aufVerbrauchUmstellen(Database& db, int onr);

// Conversion factor typed: a number above 0.
std::optional<double> faktorLesen(const QString& text);
// The factor of meter n for every other account of the house.
void faktorFuerAlle(Database& db, int onr, int knrAusser, int n, double faktor);

// End readings become start readings for the current tenants and owners of the
// house (account numbers ending in 00): a meter read (end above start) starts at
// its end with end 0; in consumption entry start and end become 0.
void ZaehlerstaendeVortragen(Database& db, int onr, bool anfangUndEnde);
// Clears all readings of tenants and owners of the house whose tenancy or
// holding ended before the cut-off date.
void MeterAtMoveOut(Database& db, int onr, const QDate& stichtag);
// A named copy of every share row (the side's half) and meter row of the house.
void AnteileZaehlerstaendeSichern(Database& db, int onr, const QString& name);

// Snapshots of shares and readings (ANTBACK, WZAEHLBA). The stored name is the
// house number, " - " and the name the user typed ("12 - Jahr 2013"), so that
// houses using the same name keep their snapshots apart.
inline constexpr int kSicherungNameLaenge = 25;
QString sicherungsName(int onr, const QString& name);
// The names of the house's snapshots that hold share rows, sorted.
QStringList sicherungen(Database& db, int onr);
bool sicherungVorhanden(Database& db, int onr, const QString& bez);
// Removes the snapshot's rows of both tables; the caller commits.
void sicherungLoeschen(Database& db, int onr, const QString& bez);
// Writes a snapshot back: every share row whose ID the snapshot holds gets its
// key, heating and factor columns (a column the snapshot left empty becomes 0),
// every meter row whose ID it holds its readings, dates and factors; rows of
// other IDs keep their values. The caller commits and repairs the keys.
void AnteileZaehlerstaendeLaden(Database& db, int onr, const QString& bez);

}
}
