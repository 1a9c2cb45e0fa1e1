#pragma once
#include <QList>
#include <QString>
#include <array>

namespace domv {

class Database;

// The list of the last bookings in the booking dialog: the numbers behind it
// ("BUCHLETZT20.INI", newest first) and its rows from GET_LAST_BUCHUNG.
namespace LetzteBuchungen {

constexpr int kPlaetze = 20;

// Puts a new booking in front; the list keeps its newest 20.
void vorne(QList<int>& liste, int bnr);
// The procedure's B1..B20: the list cut to 20, -1 for the empty places.
std::array<int, kPlaetze> parameter(QList<int>& liste);

// One row of the list in the order of its columns.
struct Zeile {
    int bnr = 0;
    QString haus, datum, wdatum, konto, gegenkonto, belegNr, bemerkung, text, mwst, betrag;
    double opBetrag = 0.0;
    int lbnr = 0;
};
// The rows of the numbers in last-20 mode; haus 0 for all houses, anzeige 0
// bank view, 1 double entry.
QList<Zeile> lesen(Database& db, int haus, int anzeige, const std::array<int, kPlaetze>& b, const QString& geldsymbol);

// Direction and amount of a bank-statement line in online-banking mode from the
// classes of the two accounts; aendern false: the combination changes nothing.
struct Richtung {
    bool aendern = false;
    bool einnahme = false;
    double betrag = 0.0;
};
Richtung umsatzRichtung(const QString& sh, double zeilenBetrag, int klasseSoll, int klasseHaben, bool einnahmeGewaehlt);

}

}
