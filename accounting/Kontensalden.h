#pragma once
#include <QDate>
#include <array>
#include <memory>

namespace domv {

class Database;
class Query;

// Balances of one account of one house, read only: for the settlements, budget
// plans, heating costs and reserves. Balances are debits minus credits.
class Kontensalden {
public:
    explicit Kontensalden(Database& db);
    ~Kontensalden();
    Kontensalden(const Kontensalden&) = delete;
    Kontensalden& operator=(const Kontensalden&) = delete;

    // The running settlement's six VAT rates in percent (slots 1 to 6), set by the
    // settlement before it asks GetKontoSaldoUst.
    std::array<double, 7> AbrUstSaetze{};

    // The balance from Von to Bis (both included), by value date with WDatum,
    // else by booking date (KONTOSALDO); Netto receives it without VAT.
    double GetKontoSaldo(int ONR, int KNR, const QDate& Von, const QDate& Bis, bool WDatum, double& Netto);

    // The same split over the settlement's rates (KONTOSALDO_UST): Satz[k] and
    // NettoSatz[k] receive rate and net amount of slot k (1 to 6) for each rate of
    // the bookings that matches slot k; a rate that matches none, or whose net
    // amount is 0, fills no slot (its amount stays in Netto).
    double GetKontoSaldoUst(int ONR, int KNR, const QDate& Von, const QDate& Bis, bool WDatum, double& Netto,
                            std::array<double, 7>& Satz, std::array<double, 7>& NettoSatz);
    // The slot (1 to 6) of the settlement rates matching column n (1 to 6) of the
    // last GetKontoSaldoUst; -1 when none or when its net amount is 0.
    int GetKontoSaldoUstSatz(int n) const;

    // The allocatable sum of the account by value date (postings marked
    // NICHTUMLEGEN "J" left out); a booking without VAT rate counts as net.
    double GetUmlageSaldo(int ONR, int KNR, const QDate& Von, const QDate& Bis, double& Netto);

    // The balance of a reserve or stock account before Datum (only bookings with
    // both sides in the house), its opening balances added (class 27: taken off);
    // for classes 1, 20 to 24, 30 and 60 to 64 debits minus credits, else credits
    // minus debits.
    double GetRuecklSaldo(int ONR, int KNR, const QDate& Datum, int KKlasse, bool WDatum);

private:
    Database& m_db;
    std::unique_ptr<Query> m_saldo, m_saldoUst;
    std::array<double, 7> m_letzteNetto{};
    std::array<double, 7> m_letzteMwst{};
};

}
