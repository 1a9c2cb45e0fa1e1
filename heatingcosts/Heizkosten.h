#pragma once
#include "core/TVars.h"
#include "masterdata/Haeuser.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace domv {

// The rules of the heating-cost window that need no database: the fuel and key
// lists, the defaults of a house, the units per fuel mode and the percentage pairs.
namespace Heizkosten {

// The fuels of the own settlement: the house editor's list and "Erdwärme",
// which has no heating value (BRENNSTOFFART is the position).
const QStringList& brennstoffListe();
inline constexpr int kErdwaerme = 10;
// The heating value preset for a fuel when the stored one is below 1; none for "Erdwärme".
std::optional<double> heizwertVorgabe(int brennstoffIndex);

// The tenant side lists keys 1 to 49 ("Bew."), the owner side 50 to 99 ("Eig.").
bool bewohnerseite(int bsonst);
QStringList schluesselZeilen(const std::array<TUmlageschluessel, 100>& schluessel, bool bewohnerseite);
int schluesselIndex(int nr, bool bewohnerseite);
int schluesselNr(int index, bool bewohnerseite);

// BUSCHL1, BUSCHL2, WUSCHL1, WUSCHL2 of a house that has none yet, and KWUSCHL.
std::array<int, 4> schluesselVorgaben(bool bewohnerseite);
int kaltwasserVorgabe(bool bewohnerseite);

// The unit of an external fuel row: the text after its first "in ", "Liter" without one.
QString externeEinheit(const QString& text);

// The units offered for a fuel mode; kWh only for fuel without tank or district heat.
QStringList einheiten(Haeuser::Versorgung v);
// The heating-value controls are hidden for district heat and for fuel without
// tank measured in kWh or MWh.
bool heizwertSichtbar(Haeuser::Versorgung v, const QString& einheit);
// The unit typed with tank is an energy, not a quantity: reset unless the fuel is "Erdwärme".
bool einheitZuruecksetzen(Haeuser::Versorgung v, const QString& einheit, int brennstoffIndex);

// Percentages of a pair (heating/hot water, base/consumption) lie between 0 and 100.
bool prozentGueltig(double wert);
// An arrow on the field of a pair read as whole numbers: up below 100 moves one
// point from the partner to the field, down above 0 the other way; the pair keeps
// its difference from 100.
struct Prozentpaar {
    double wert = 0;
    double partner = 0;
};
Prozentpaar pfeil(double wert, double partner, bool hoch);

// A VAT rate as the VAT box shows it ("19,00").
QString mwstText(double satz);

inline const QString kMsgProzentHeizung = QStringLiteral("Wert muss zwischen 0 und 100 liegen");
inline const QString kMsgProzentSchluessel = QStringLiteral("Geben Sie einen Wert zwischen 0 und 100 ein.");
inline const QString kMsgIntern = QStringLiteral(
    "Sie haben die Heizkostenabrechnung mit Domvira ausgewählt. Klicken Sie bitte auf \"Weiter\" und wählen Sie das "
    "Brennstoffkostenkonto aus.");
inline const QString kMsgKeinGeldsymbol = QStringLiteral(
    "Bevor Sie das Heizkostenmodul verwenden können, geben\rSie bitte unter: Stammdaten - Voreinstellungen - Währung,\r"
    "ein Währungssymbol ein.");

}
}
