#pragma once
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class Dataset;
class Empfaengerlisten;

// The recipients dialog's rules without its widgets: which tenants and owners
// it lists for a house, output kind and filter, how their entries read and
// which of them are chosen at once, and what "OK" says about empty lists.
namespace Empfaengerauswahl {

// The status combo's choice of accounts.
enum class Status { Aktuelle = 0, Fruehere = 1, Alle = 2, Erhoehung = 3 };
// "Zeige Empfänger ohne" while printing: Aus when the filter is off or hidden.
enum class OhneFilter { Aus, EMail, Fax, EMailUndFax };

struct Filter {
    int empfaengerArt = 1;  // 1 tenants, 2 owners
    int ausgabeArt = 3;     // 3 print, 18 e-mail, 44 fax
    int hausNr = -1;        // -1 all houses
    // The house part of the entries when one house is chosen (the house combo's
    // first three characters); empty: the house number in three digits.
    QString hausTeil;
    Status status = Status::Aktuelle;
    bool nachName = false;  // "Sortieren:" "Name"
    OhneFilter ohne = OhneFilter::Aus;
    // Dunning run: only the accounts of the dunning list's table (ONR, KNR).
    bool mahnlauf = false;
    const Dataset* mahnTabelle = nullptr;
    bool einzelEmpfaenger = false; // only the tenant account bewKnr is chosen
    bool vorauswahl = true;        // owners and contacts of the context are chosen
    int bewKnr = -1;
    int eigKnr = -1;
};

// The suffix of an entry for the output kind: " <address>" for e-mail,
// " <Fax: number>" for fax, nothing for print.
QString zusatz(int ausgabeArt, const QString& email, const QString& fax);
// The main entry of an account: "H", the house part, a blank, the account in
// display form and, when there is one, a blank and the name; then the suffix.
// The number stands even without a name, since readers take it from
// characters 6 to 13.
QString kontoeintrag(const QString& hausTeil, const QString& knrStr, const QString& name, const QString& zusatz);
// An alternative addressee (a tenant's contact person, an owner's further
// owner): the account, the person's name, ", ", first name, the unit, the
// suffix, two tabs and the person's number.
QString adressateintrag(const QString& hausTeil, const QString& knrStr, const QString& name, const QString& vorname,
                        const QString& einheit, const QString& zusatz, int nummer);

// Whether an account or further owner with these consents gets an entry.
bool mitZustimmung(int ausgabeArt, OhneFilter ohne, bool emailJa, bool faxJa);
// Whether a tenant's contact person with these addresses gets an entry.
bool mitAdresse(int ausgabeArt, OhneFilter ohne, const QString& email, const QString& fax);

// Empties the lists and fills them with the tenants (kind 1) or owners of the
// filter; every value of the selects is bound.
void laden(Database& db, const Filter& filter, Empfaengerlisten& listen);

// The entries a list window hands over ("H001 B.001.00 Name"), for the output
// kind: printing chooses them all as they are; e-mail and fax choose those whose
// tenant or owner agreed to it and has the address, each with its suffix, and
// leave the others available without one.
void vorgegeben(Database& db, const QStringList& eintraege, int ausgabeArt, Empfaengerlisten& listen);

// The messages of "OK" with no chosen entry: the first always, the second when
// nothing is available either and the run e-mails or faxes. Empty when chosen.
QStringList okMeldungen(int gewaehlt, int verfuegbar, int ausgabeArt);

// The hint when the house does not suit the kind of recipients (house kind 0
// rental only, 1 owners' association only); empty when it suits.
QString hausHinweis(int hausArt, int empfaengerArt);

}

}
