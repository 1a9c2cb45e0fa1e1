#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Buchungsroutinen;
class Database;

// "Überweisen/&Offene Posten (OP) erstellen" of the payment planner: the marked
// open payment dates become open items on the recipient (kinds 1 to 3, a split
// group one split item) or two reserve postings (kind 4), are stamped with
// today, their household-service shares get the booking number, and a payment
// date that asks for it gets a transfer order.
//
// The run is one unit of work; each payment date is a savepoint in it, so a
// failing date undoes only its own postings, stays open and ends the run, while
// the dates before it are kept.
class Zahlungsterminlauf {
public:
    Zahlungsterminlauf(Database& db, Buchungsroutinen& routinen);

    QDate heute;                 // invalid: today
    QString geldsymbol;          // "€" becomes "EUR" in the orders
    bool sepa = false;           // the payer's IBAN instead of its account number decides

    struct Ergebnis {
        QList<int> erzeugt;      // ZTNR of the dates posted
        QList<int> auftraege;    // ANR of the orders made
        bool ruecklage = false;  // the last posted date was a reserve payment
        QStringList ohneAuftrag; // texts of dates that wanted an order but got none
        QStringList nichtGebucht; // texts of reserve dates left open (no position or bank)
        bool abgebrochen = false; // the fuel question was cancelled
        QString fehler;          // the refusal of the failing date, empty when none
        QString fehlerUrsache;   // the server's text of it
        int fehlerZtnr = -1;
    };
    // Processes the payment dates in the order given; created ones are skipped.
    Ergebnis ausfuehren(const QList<int>& ztnrs);

    // The closing message of a run that was carried out.
    static QString abschluss(const Ergebnis& e);
    static QString fehlerMeldung(const QString& text);
    static const QString kMsgKeineOffenen;
    static const QString kFrageDrucken;

private:
    // Posts one payment date; its booking number, or -1 when the fuel question
    // was cancelled, 0 when a reserve date could not be posted.
    int buchen(int ztnr, Ergebnis& e);
    bool auftrag(int ztnr, int bnr, Ergebnis& e);

    Database& m_db;
    Buchungsroutinen& m_routinen;
};

}
