#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace domv {

class Listendaten;

// The display rules and calculated fields of the list datasets, shown in the
// grids and in the printed lists alike.
namespace Listenanzeige {

// A VAT percent: empty for null or 0, else "19%" / "16,5%".
QString prozent(const QVariant& v);
// A number that means nothing when 0 (statement number, sheet, voucher): empty then.
QString ganzzahlOhneNull(const QVariant& v);
// An amount that means nothing when 0: empty then, else "#,##0.00".
QString betragOhneNull(const QVariant& v);
// The absolute amount "#,##0.00" (the side stands in a column of its own).
QString betragAbsolut(const QVariant& v);
// "*" when the amount is not to be allocated.
QString nichtUmlegen(const QVariant& v);
// "Ja" for 1, else empty.
QString jaBeiEins(const QVariant& v);
// The digits of an account text ("B.001.00" gives 100100); null when there are none.
QVariant kontonummer(const QVariant& kontoText);
// Whether a tenancy from `einzug` to `auszug` (null: open-ended) overlaps the period.
QString imZeitraum(const QDate& einzug, const QDate& auszug, const QDate& von, const QDate& bis);

// The EUR/m² list's values of one tenant row; rates as fractions (0,19).
struct EurQm {
    double ust = 0; // percent
    double netto = 0;
    double proAnteil = 0;
};
EurQm eurQm(double miete, double anteil, bool ustAusgewiesen, bool oesterreich, double satzPrivat, double satzGewerbe,
            double satzSlot);

// Binds every rule to the datasets of `d`.
void einrichten(Listendaten& d);

}

}
