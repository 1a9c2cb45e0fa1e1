#pragma once
#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace domv {

class Database;
class TMain_DM;

// The heating, hot-water and cold-water costs of a house distributed over its
// tenant accounts (owner accounts in an owners' association), the consumption
// taken from the allocation keys and the heated area. No widgets: the window
// hands the house, the heating period, the five chosen keys, the percentages
// and the cost figures in as values. The settlement run reads the result from
// ANTEILE.HEIZK.
namespace Heizkostenverteilung {

// One chosen allocation key: its number (0: the box has no selection), its kind
// (1 proportional share, 2 person-days, 3 fixed amounts, 4 meter readings) and
// its total over the accounts of the period.
struct Schluessel {
    int nr = 0;
    int art = 0;
    double gesamt = 0;
    bool gewaehlt() const { return nr >= 1 && nr <= 99; }
};

// The five cost parts, each rounded to the cent as booked.
struct Kostenanteile {
    double grundanteilHeizung = 0;
    double verbrauchsanteilHeizung = 0;
    double grundanteilWarmwasser = 0;
    double verbrauchsanteilWarmwasser = 0;
    double kaltwasserGesamt = 0;
};
Kostenanteile kostenanteile(double gesHeizk, double bUschlProz1, double bUschlProz2, double wUschlProz1, double wUschlProz2,
                            double warmwasserkosten, double wwZusatzkosten, double kaltwasserkosten);

// What one distribution works with.
struct Abrechnung {
    int onr = 0;
    QDate von, bis;            // HKVON..HKBIS
    bool bewohnerseite = true; // false: the owner accounts of an owners' association
    int lauf = 0;              // ABRANTEILE.ID of the settlement run whose shares are read
    // BUschl1, BUschl2, WUschl1, WUschl2, KWUschl
    std::array<Schluessel, 5> schluessel{};
    Kostenanteile kosten;
};

// A heating period with both dates, its end not before its begin.
bool zeitraumGueltig(const QDate& von, const QDate& bis);

// Degree-day weights per calendar month, per mille of a year (sum 999.9999).
const std::array<double, 12>& gradtagGewichte();

// Days of the month beginning at monatsAnfang between b and e (both counted), 0 outside.
int TageImZeitraum(const QDate& monatsAnfang, const QDate& b, const QDate& e);

// Whether an occupancy overlaps the period: begin <= bis and end >= von, a
// missing end read as 1.1.2999, a missing begin as open.
bool ImHeizzeitraum(const QDate& beginn, const QDate& ende, const QDate& von, const QDate& bis);

// The degree-day sum of b..e over the months of the calendar years of von and
// bis (a month partly occupied by its share of days).
double gradtagSumme(const QDate& b, const QDate& e, const QDate& von, const QDate& bis);

struct Zeitanteile {
    double tage = 0;     // day fraction, for hot water
    double gradtage = 0; // degree-day fraction, for heating
};
// The time fractions of the occupancy beginn..ende (missing end: open) in the
// period; summePeriode is the degree-day sum of the whole period.
Zeitanteile Zeitanteil(QDate beginn, QDate ende, const QDate& von, const QDate& bis, double summePeriode);

// One account of the distribution.
struct Konto {
    int knr = 0;
    QDate beginn, ende;
    bool nwgPflichtig = false; // BEWOHNER.BNWG / EIGENTUEMER.ENWG "J"
};

// What an account's row of ANTEILE receives.
struct Heizanteile {
    int knr = 0;
    std::array<double, 5> h{};  // H1..H5, unrounded
    std::array<double, 5> zf{}; // ZF1..ZF5
    double nwg = 0;
    double heizk = 0;           // the cent-rounded parts summed
};

// The columns of one account from its shares in the run, without the database.
// anteile[i] is the account's share in the key schluessel[i].
Heizanteile heizanteile(const Abrechnung& a, const std::array<double, 5>& anteile, const Zeitanteile& z, double nwg);

// Distributes over every account of the side whose occupancy overlaps the
// period: writes H1..H5, ZF1..ZF5, NWG and HEIZK of the account's ANTEILE row
// (created when the account has none); the other columns stay, and accounts
// outside the period keep their rows. The shares of the run and the fees are
// read once for the side, not per account. Does not commit: the caller's unit
// of work does. Without a valid period nothing is written.
std::vector<Heizanteile> HeizkostenVerteilen(Database& db, const Abrechnung& a);

// Marks the accounts of the heating period: clears KABRECHNEN of the house's
// accounts, sets 1 with the occupancy clipped to the period on the accounts of
// the side that overlap it, then loads the heating keys (the chosen ones count
// as used) and their totals into the global state. Does not commit.
void AbrechnungsKontenMarkieren(TMain_DM& dm, int onr, bool bewohnerseite, const QDate& von, const QDate& bis,
                                const std::array<int, 5>& gewaehlteSchluessel);

// The consumption taken from the keys by a calculator button.
struct Vorbelegung {
    std::optional<double> wert; // none: no usable key, the previous value stays
    QString meldung;
};
// Heating: a key counts when its kind is not 1; hot water: when it is 3 or 4.
// The consumption key first, then the base key; texts are the boxes' texts.
Vorbelegung verbrauchAusSchluesseln(bool heizung, const Schluessel& verbrauch, const QString& verbrauchText,
                                    const Schluessel& basis, const QString& basisText);

// The heated area: the first of the two heating key boxes whose text names an
// area ("FLÄCHE", "QM", "M²", the letters a to z upper-cased) chooses the key,
// else the base key's box; summed over the shares of the current tenants
// (owners) of the house. index -1: the box has no selection.
struct Schluesselbox {
    int index = -1;
    QString text;
};
bool nenntFlaeche(const QString& text);
double HeizflaecheErmitteln(Database& db, int onr, bool bewohnerseite, const Schluesselbox& basis, const Schluesselbox& verbrauch);

inline const QString kMsgKeinZeitraum = QStringLiteral(
    "Der Heizkostenzeitraum des Hauses ist nicht vollständig. Bitte tragen Sie Beginn und Ende des Zeitraums in den "
    "Stammdaten des Hauses ein.");
inline const QString kMsgHeizungVorbelegt =
    QStringLiteral("Gesamtverbrauch wurde aufgrund des Verteilerschlüssels für Heizkosten (siehe 5.) vorbelegt:");
inline const QString kMsgWarmwasserVorbelegt =
    QStringLiteral("Gesamtverbrauch wurde aufgrund des Verteilerschlüssels für Warmwasser (siehe 5.) vorbelegt:");
inline const QString kMsgHeizungNichtBerechnet = QStringLiteral(
    "Verbrauch kann nicht berechnet werden. Stellen Sie bitte zuerst unter \"5.\" den Verteilerschlüssel (Zähler) für Heizkosten ein.");
inline const QString kMsgWarmwasserNichtBerechnet = QStringLiteral(
    "Verbrauch kann nicht berechnet werden. Stellen Sie bitte zuerst unter \"5.\" den Verteilerschlüssel (Zähler) für "
    "Warmwasserkosten ein.");

}
}
