#pragma once
#include <QDate>
#include <QString>
#include <array>

namespace domv {

class Database;

// The agreed payments of a tenant or owner as the unit dialog shows and first
// stores them: the eight payment-kind slots (index 1 to 8, 0 unused), their
// frequency, the monthly sum, the first steps of a new unit and the VAT breakdown
// of a commercial unit.
namespace VereinbarteZahlungen {

using Betraege = std::array<double, 9>;

// The frequency label of a payment kind by VORAUSZ.SOLL: "", "12x", "4x", "2x", "1x", "6x".
QString haeufigkeit(int soll);
// The sum of the monthly ("12x") amounts of the slots in use.
double monatsSumme(const Betraege& z, const std::array<int, 9>& soll, const std::array<int, 9>& belegt);

// A new unit's first steps: one STAFFELVZ row per slot whose amount differs from
// the loaded one by more than 0.001, with BETRAG1 = amount and DATUM1 = start. A
// slot that has its row already (written by the steps editor or an earlier
// attempt) is left as it is. The number of rows written.
int ersteStaffelnSchreiben(Database& db, int onr, int knr, const Betraege& z, const Betraege& geladen, const QDate& start);

// Start date of the steps of a side: the payment start of a new unit, otherwise
// the move-in (purchase) date, 1.1.1990 when that is empty.
QDate zahlungsbeginn(bool neueEinheit, const QDate& zahlungsbeginnFeld, const QDate& einzug);

// Net, VAT and gross of rent (class 10), service charges (11), heating (12) and total.
struct UstZeile {
    double netto = 0.0, mwst = 0.0, brutto = 0.0;
};
struct UstAufteilung {
    UstZeile miete, betriebskosten, heizkosten, gesamt;
};
// klasse: the account class of each tenant slot (0 when not in use). Outside
// Austria one rate (a fraction, 0.19) for all groups; in Austria the factor of
// each group's class (VORAUSZ.MWSTSATZ_G, index 0 rent, 1 service charges, 2 heating).
UstAufteilung ustAufteilung(const Betraege& z, const std::array<int, 9>& klasse, bool oesterreich, double satz,
                            const std::array<double, 3>& faktorenAT);
// The Austrian factor of the house's payment kind of the class (0 when it has none).
double faktorAT(Database& db, int onr, int klasse);

}
}
