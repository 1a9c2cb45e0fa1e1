#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

// Reading of the bank-statement files in MT940 form that the banking program
// saves: the tags :25: (account), :60F:/:62F: (opening and closing balance),
// :61: (turnover) and :86: (its details with the ?-subfields) as German banks
// write them. The bytes are WIN1252 text, taken without conversion.
namespace MT940 {

// The lines of a file's bytes; a line ends at CR, LF or CR LF.
QStringList zeilen(const QByteArray& bytes);
// The lines of a file; false when it cannot be read.
bool dateiLesen(const QString& datei, QStringList& zeilen);

// Whether a file of the folder is offered for import.
enum class Pruefung {
    NichtLesbar,   // left out without a message
    Leer,          // reported (leerText) and offered
    Angeboten,     // a line reads ":20:STARTUMS" (with one trailing blank at most), any case
    NichtAngeboten,
};
Pruefung DateiPruefen(const QString& datei);
// "Die Datei " + full name + " ist leer und enthält keine gültigen Daten."
QString leerText(const QString& datei);

// The digits of a text; in Germany (land 1) without leading zeros, one digit kept.
QString NurZiffern(const QString& text, int land);

// The administered account of a statement (":25:" bank code "/" account,
// perhaps followed by the currency).
struct Konto {
    bool gelesen = false; // the field holds a "/"
    QString blz;
    QString konto;        // without "EUR", cut (9 characters for 44070024, 15 in
                          // Switzerland, else 10), without leading zeros, trimmed
    QString schluessel() const { return blz + u'/' + konto; }
};
Konto KontoZeileLesen(const QString& zeile, int land);
// "BLZ 870 520 00, Konto 123456789" for the message on unknown accounts.
QString kontoText(const Konto& k);

// A balance line (":60F:", ":62F:"): date (today when it is no date) and the
// amount, negative unless its mark is "C" (0 when it is no number).
struct Saldo {
    QDate datum;
    double betrag = 0.0;
};
Saldo SaldoZeileLesen(const QString& zeile, const QDate& heute);

// A turnover line (":61:"). Nothing when its date cannot be read.
struct Umsatz {
    QDate datum;      // the entry date, repaired (30.02, turn of the year)
    QString sh;       // "S" money left the account, "H" money came in
    double betrag = 0.0;
};
std::optional<Umsatz> UmsatzLesen(const QString& zeile, const QDate& heute);

// Two-digit years lie in the hundred years that begin 50 years before today's year.
int jahrAusZweiStellen(int jj, const QDate& heute);

// The text of one subfield ("?20") of a details field: after the tag's first
// occurrence up to the next "?" or the end; empty when the tag is missing.
QString SubfeldLesen(const QString& tag, const QString& text);

// The details of a turnover (":86:" joined with its continuation lines).
struct Details {
    bool verarbeitet = false;   // counted as processed
    bool strukturiert = false;  // an amount of 0 is never imported from a structured field
    int gvc = 0;                // transaction code
    QString name;               // ?32
    QString zweck;              // ?20 to ?24
    QString umsInfo;            // code in three digits + " " + posting text (or "Unstrukturiert")
    QString kundeBlz;           // ?30
    QString kundeKonto;         // ?31, normalised
};
// letzterCode: the code of the turnover read before (0 at the start of an
// import); a field whose code is no number takes it, and it is updated.
Details DetailsLesen(const QString& feld, const QString& verwKonto, int land, int& letzterCode);
// The field that begins at line i: the line and every next line up to the next
// line that begins with ":", joined without separators.
QString detailsFeld(const QStringList& zeilen, int i);

// The key of a turnover for the duplicate rule: amount in its shortest decimal
// form, date "dd.mm.yy", then the texts, each trimmed, without separators.
// Compared without regard to case (the key is returned in lower case).
QString DublettenSchluessel(double betrag, const QDate& datum, const QString& sh, const QString& verwBlz,
                            const QString& verwKonto, const QString& name, const QString& zweck,
                            const QString& kundeBlz, const QString& kundeKonto);

}
}
