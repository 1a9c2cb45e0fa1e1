#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace domv {

class Dataset;
class Listendaten;

// The lists of the group "Buchhaltung" about the tenants' and owners' own
// accounts: the account sheet (0/8), the single account statement (0/11), the
// income list (0/9) and the balance list (0/10). Each routine opens its datasets
// with bound parameters only and returns what the window shows beside the grid.
namespace Personenkontolisten {

// ---- 0/8 "Kontenblatt" ----
// KONTOAUSZUG of one account with debit positions, dated by value date or not.
void kontoauszugOeffnen(Dataset& ds, int onr, int knr, const QDate& von, const QDate& bis, bool wDatum);

enum Zeile { Soll = 0, Bezahlt = 1, Saldo = 2 };
struct Kontenblatt {
    // Debits, payments and balance of the months 1-12 (index 0-11) and of the year (12).
    std::array<std::array<double, 13>, 3> summen{};
    // A month with debits or payments other than 0 shows its balance.
    std::array<bool, 12> bewegt{};
    bool mitVortrag = false;
    double vortragSoll = 0, vortragBezahlt = 0, vortragGesamt = 0;
    double gesamtSoll = 0, gesamtBezahlt = 0, gesamtSaldo = 0;
};
// Sums the open year query by month; frueher (the earlier years, nullptr with
// "&Kein Saldo") row by row, each amount rounded to cents.
Kontenblatt kontenblatt(Dataset& jahr, Dataset* frueher, bool wDatum);
// A cell of the sheet: "#,##0.00" of an amount other than 0, else empty.
QString zelle(double betrag);
// A month's balance: empty without postings, else the amount right-aligned to 11 characters.
QString saldoZelle(double betrag, bool bewegt);

// ---- 0/11 "Einzelkontoauszug" ----
// The statement's select: without debit positions, and for an owner "Ohne G/N"
// (mitGN 1) or "Nur G/N" (2).
QString einzelkontoSql(bool keineSollstellungen, bool eigentuemer, int mitGN);

struct EinzelkontoOptionen {
    int onr = 0, knr = 0;
    QDate von, bis;
    bool wDatum = false;
    bool keinVortrag = false;
    bool keineSollstellungen = false;
    int mitGN = 0; // owners: 0 "Mit G/N", 1 "Ohne G/N", 2 "Nur G/N"
};
// Positions: 0 first (rent or house money), 1 second, 2 third, 3 G/N, 4 balance.
struct Einzelkonto {
    bool eigentuemer = false;
    std::array<double, 5> soll{}, bezahlt{};
    // MIETE, BK, HK, GN, SALDO of the carry-forward row (0 without one).
    std::array<double, 5> vortrag{};
    double netRentPaid = 0, netRentDebit = 0;
};
// Opens EinzkausVortragIBQuery and EinzKausIBQuery and sums the statement.
Einzelkonto ladeEinzelkonto(Listendaten& d, const EinzelkontoOptionen& o);
// The net of a rent amount at a VAT rate given as a fraction.
double netto(double miete, double ust);
// The five cells of the "Saldo:" row in the order of the summary's columns:
// tenants "Miete", "BK", "HK", "G/N", "Summe"; owners "G/N", "Hausgeld",
// "Rücklagen", "Son.Uml.", "Summe". An owner's G/N cell takes no carry-forward
// (the carry-forward has no settlement part of its own).
std::array<double, 5> saldoZeile(const Einzelkonto& e);
// The cells of the "Soll:" and "Bezahlt:" rows in the same order.
std::array<double, 5> zeile(const Einzelkonto& e, const std::array<double, 5>& werte);

// ---- 0/9 "Einnahmen" ----
enum class Mwst { Alle, Gewerblich, NichtGewerblich };
QString einnahmenSql(bool eigentuemer, Mwst mwst);
// The advance-payment position 0-9 of a row; -1 for none.
int einnahmePosition(bool eigentuemer, int ksoll, int khaben, int gn);
struct Einnahmen {
    std::array<double, 10> positionen{};
    double brutto = 0, netto = 0, offen = 0;
};
Einnahmen ladeEinnahmen(Dataset& ds, int onr, const QDate& von, const QDate& bis, bool eigentuemer, Mwst mwst, bool sollBu);

// ---- 0/10 "Saldenliste" ----
// The chosen accounts of the balance list (numbers joined by ", "); anything
// that is not an account number is left out.
QList<int> gewaehlteKonten(const QString& liste);
// The statement; chosen accounts as bound parameters K0, K1, ...
QString saldenlisteSql(bool keineNullwerte, bool keinVortrag, int gewaehlt);
struct SaldenlisteOptionen {
    int onr = 0;
    QDate von, bis;
    bool eigentuemer = false;
    bool wDatum = false;
    bool mieteNetto = false;
    bool keineNullwerte = false;
    bool keinVortrag = false;
    QList<int> konten;
};
// Opens SaldenlisteIBQuery and fills the memory tables dxMemDataSaldenliste
// (account rows) and dxMemDataSaldenlisteDetail (their positions).
void ladeSaldenliste(Listendaten& d, const SaldenlisteOptionen& o);

}

}
