#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace domv {

class Database;

// What the collector viewer shows of a direct-debit or payment collector
// (SLEVBUCH) and its postings, and the corrections it makes: the total set to
// the sum of the postings, date and voucher number of all its rows.
namespace Sammleransicht {

// The collector row.
struct Kopf {
    int lbnr = 0;
    int opnr = 0;
    QDate datum;
    QString text;
    QVariant belegNr;
    int bankNr = 0;
    double betrag = 0.0;
    QVariant opBetrag; // null: a payment collector
    QVariant onr;
    bool zahlung() const { return opBetrag.isNull(); }
};
std::optional<Kopf> lesen(Database& db, int lbnr);

// One line of the contents: a debit position (its open amount) or a payment.
struct Zeile {
    QDate datum;
    int haus = 0;
    QString konto, gegenkonto;
    QVariant belegNr;
    QString text;
    double mwst = 0.0;
    double betrag = 0.0;
    int bnr = 0;
};
// Debit positions (ZeigLEVInhaltOPIBQuery) or payments (ZeigLEVInhaltIBQuery)
// of lbnr, unsplit postings and split parts, by date, house and account.
std::vector<Zeile> inhalt(Database& db, int lbnr, bool offenePosten);
// The contents the viewer shows for the collector: a payment collector its
// payments, a debit collector the debit positions of its OPNR.
std::vector<Zeile> inhalt(Database& db, const Kopf& k);
double summe(const std::vector<Zeile>& zeilen);

// "#.##%", empty for 0 or none.
QString mwstText(double prozent);

// "Anpassen": the collector's BETRAG becomes summe; committed.
void anpassen(Database& db, int lbnr, double summe);
// Date and voucher number of every posting of the collector and of its row;
// committed. False (nothing written) when both are unchanged.
bool datumBelegAendern(Database& db, int lbnr, const QDate& altDatum, const QVariant& altBeleg, const QDate& datum,
                       int belegNr);

// The collector a posting belongs to (BUCHUNG.LBNR), 0 none.
int sammlerDerBuchung(Database& db, int bnr);

}
}
