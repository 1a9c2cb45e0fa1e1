#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class Dataset;

// The loaded lists of the groups "Bewohner" and "Eigentümer": graduated rents
// (1/8), moves (1/9, 2/7), terminated units (1/11) and birthdays (1/12, 2/9).
// Every value is a bound parameter.
namespace Personenlisten {

// The period of "Gesamter Zeitraum".
inline QDate ganzVon() { return QDate(1900, 1, 1); }
inline QDate ganzBis() { return QDate(2900, 12, 31); }

// onr -1: every house.
void ladeStaffelmieten(Dataset& ds, int onr, const QDate& von, const QDate& bis);
// art 0 moves in and out, 1 in, 2 out.
void ladeEinAuszug(Dataset& ds, int onr, const QDate& von, const QDate& bis, bool bewohner, int art);
// Tenants whose notice (GEKDATUM) lies in the period.
void ladeGekuendigte(Dataset& ds, int onr, const QDate& von, const QDate& bis);

// A birthday in the year: day and month of the date of birth (invalid for
// 29 February in a year without it).
QDate geburtstagIm(const QDate& geburt, int jahr);
// 0 none, 1 the first person's birthday in von..bis of the year, 2 the second's, 3 both;
// always 0 when one of the two persons was born on 29 February.
int geburtstagImZeitraum(const QDate& geburt1, const QDate& geburt2, int jahr, const QDate& von, const QDate& bis);

// "Die Geburtstagsliste ist nur für das aktuelle Jahr …" when the period leaves the
// current year; empty when it lies in it.
QString geburtstagsPruefung(const QDate& von, const QDate& bis, int aktuellesJahr);
// Marks DRUCKWAS of the tenants (onr -1: every house) or of every owner person in
// a unit of work of its own and fills the memory table with one row per person.
void geburtstagslisteBew(Database& db, Dataset& liste, int onr, const QDate& von, const QDate& bis);
void geburtstagslisteEig(Database& db, Dataset& liste, int onr, const QDate& von, const QDate& bis);
// Empties the birthday table (its fields stay defined).
void geburtstagslisteLeeren(Dataset& liste);

// The serial letter's recipient entry of a list row: "H" + house with three
// digits + " " + the account in display form + " " + the name.
QString empfaengerEintrag(int onr, int knr, const QString& name);
// One entry per row of a list, the name from the column given.
QStringList empfaengerEintraege(const Dataset& liste, const QString& nameFeld);
// Writes each graduated-rent row's current and previous step into its tenant
// (Z1, ZA1, ZDatum1, ZDatum2), in list order, committed in its own unit of work.
void staffelmietenSchreiben(Database& db, const Dataset& liste);

}

}
