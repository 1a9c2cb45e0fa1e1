#pragma once
#include <QString>

namespace domv {

class Database;

// Copying a house under a new number: the house row, payment kinds, allocation
// keys, chart of accounts, reserve positions with their stock accounts, bank
// links, units, tenants, owners, shares, meters, person counts, photos,
// graduated amounts, special-property contracts, transfer orders, resolutions
// and care data. Balances start at zero; bookings, documents, appointments,
// insurances, equipment and fee positions are not copied.
namespace HausKopie {

// "Kopie " and the source's name, cut to the name's 27 characters.
QString kopieName(const QString& name);
QString frage(const QString& hausText); // "Sind Sie sicher, daß Sie ein neues Haus mit den Daten des Hauses … anlegen wollen?"

// Copies house s to the free number n in one unit of work: the insert rules of
// houses, units, tenants, owners and reserve stock accounts skip their work
// while the copy runs (a context variable of its transaction), so that no schema
// changes; a failure leaves no row of n.
void kopieren(Database& db, int s, int n);

}
}
