#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace domv {

class Buchungsroutinen;
class Database;

// One target row of a re-booking.
struct KontoUmbuchungZeile {
    bool Aktiv = false;          // "Auf Konto:" ticked
    int Konto = -1;              // the chosen target account; -1: none chosen
    double Betrag = 0.0;
    std::optional<double> Mwst;  // the chosen rate in percent; nothing: none chosen
    QString Text;
    QDate WDatum;                // value date
};

// What "&Umbuchen" of the re-booking dialog hands over.
struct KontoUmbuchungEingabe {
    int Haus = 0;
    int VonKonto = 0;            // the source account (class 1 or 19)
    bool Einnahme = false;       // the source is an income account
    QString DatumText;           // the date edit's text ("dd.mm.yyyy")
    std::array<KontoUmbuchungZeile, 5> Zeilen;
};

// The first refusal of the checks; an empty message lets the rows be posted.
struct KontoUmbuchungPruefung {
    QString Meldung;
    bool DatumFokus = false;     // the date edit gets the focus
    int Zeile = -1;              // the row the message is about (0 to 4), -1 none
    QDate Datum;                 // the booking date once it was read
    double Summe = 0.0;          // the total of the ticked rows
    bool ok() const { return Meldung.isEmpty(); }
};

// The re-booking of an income or expense account of a house to up to five other
// accounts of the same kind: one booking row per ticked row with an amount,
// between the source and that row's account. The checks run in the order the
// dialog shows their messages; the posting writes no commit (the caller's unit
// of work ends it).
namespace KontoUmbuchung {

// Heading of every refusal: "Umbuchung nicht möglich."
extern const QString kUeberschrift;

// False when the account books allocations to or withdrawals from reserves of
// the house (a RUECKPOS row names it as KZUF or KENTN).
bool ruecklagenKontoFrei(Database& db, int haus, int konto);
QString ruecklagenMeldung(int konto);

KontoUmbuchungPruefung pruefen(Database& db, const KontoUmbuchungEingabe& e);

// Posts the rows of a checked entry on the date; lfdBelegNr is the booking
// dialog's running voucher number: written while above 0 and, with autoBelegNr,
// raised after every row. Returns the new booking numbers in row order.
QList<int> buchen(Buchungsroutinen& routinen, const KontoUmbuchungEingabe& e, const QDate& datum, int& lfdBelegNr,
                  bool autoBelegNr);

}
}
