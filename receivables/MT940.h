#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace domv {

// A statement file that cannot be imported, in MT940 or camt form: a turnover
// line whose date or direction cannot be read, an amount that is none, XML that
// is damaged or of no known message. Its text names the file and the line or
// entry.
class MT940Fehler : public std::runtime_error {
public:
    explicit MT940Fehler(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Reading of the bank-statement files in MT940 form that the banking program
// saves: the tags :25: (account), :28C: (statement number), :60F:/:60M: and
// :62F:/:62M: (opening and closing balance), :61: (turnover) and :86: (its
// details with the ?-subfields) as German banks write them. The bytes are
// WIN1252 text, taken without conversion.
namespace MT940 {

// The lines of a file's bytes; a line ends at CR, LF or CR LF.
QStringList zeilen(const QByteArray& bytes);
// The lines of a file; false when it cannot be read.
bool dateiLesen(const QString& datei, QStringList& zeilen);

// Whether a file of the folder is offered for import.
enum class Pruefung {
    NichtLesbar,   // left out without a message
    Leer,          // reported (leerText) and offered
    Angeboten,     // a statement: a ":20:" line (any reference, perhaps behind SWIFT block
                   // headers), then ":25:" and an opening balance (":60F:" or ":60M:"); or a
                   // line reading ":20:STARTUMS" (with one trailing blank at most), any case
    NichtAngeboten,
};
// The test on the lines of a file (Kontoauszugsdatei::pruefen reads the file).
Pruefung ZeilenPruefen(const QStringList& zeilen);

// The tag of a line that begins a field (":61:" gives "61", ":60F:" "60F");
// empty for any other line, which continues the field before it.
QString feldTag(const QString& zeile);
// The field that begins at line i: the line and every next line that begins no
// field (nor ends the message: "-", SWIFT block brackets), joined without separators.
QString feld(const QStringList& zeilen, int i);
// "Die Datei " + full name + " ist leer und enthält keine gültigen Daten."
QString leerText(const QString& datei);

// The digits of a text; in Germany (land 1) without leading zeros, one digit kept.
QString NurZiffern(const QString& text, int land);

// The administered account of a statement (":25:" bank code "/" account,
// perhaps followed by the currency; or an IBAN, perhaps with a currency).
struct Konto {
    bool gelesen = false; // the field holds a "/" or an IBAN
    QString blz;
    QString konto;        // without "EUR", cut (9 characters for 44070024, 15 in
                          // Switzerland, else 10), without leading zeros, trimmed
    QString iban;         // without blanks, upper case; a German one also gives
                          // bank code and account, another its national part as account
    QString schluessel() const { return blz + u'/' + konto; }
};
Konto KontoZeileLesen(const QString& zeile, int land);
// "BLZ 870 520 00, Konto 123456789" (or "IBAN DE89 3704 ...") for the message on unknown accounts.
QString kontoText(const Konto& k);

// An amount as MT940 writes it, read strictly: digits with at most one decimal
// comma and at most two decimals, at most 15 digits in all (blanks at the ends
// allowed). Nothing for anything else ("43985.66", "1e308", "5,0,0,1", "NaN").
std::optional<double> BetragLesen(const QString& text);

// A balance line (":60F:", ":62F:", ":60M:", ":62M:"): date (today when it is no
// date) and the amount, negative unless its mark is "C" (0 when it is no
// number). Without currency the amount follows the date.
struct Saldo {
    QDate datum;
    double betrag = 0.0;
    bool betragGelesen = false; // the amount is one by BetragLesen
};
Saldo SaldoZeileLesen(const QString& zeile, const QDate& heute);

// A turnover line (":61:", a field: see umsatzFeld). Nothing when its date or
// direction cannot be read. A reversal of a credit ("RC") takes money out, one
// of a debit ("RD") brings it back.
struct Umsatz {
    QDate datum;      // the entry date, repaired (30.02, turn of the year)
    QString sh;       // "S" money left the account, "H" money came in
    double betrag = 0.0;
    bool betragGelesen = false; // the amount (up to the transaction type) is one by BetragLesen
};
std::optional<Umsatz> UmsatzLesen(const QString& zeile, const QDate& heute);
// The turnover field at line i: the line, and the next one when the amount was
// wrapped onto it (the line ends at the direction mark).
QString umsatzFeld(const QStringList& zeilen, int i);

// Two-digit years lie in the hundred years that begin 50 years before today's year.
int jahrAusZweiStellen(int jj, const QDate& heute);

// The text of one subfield ("?20") of a details field: after the tag's first
// occurrence up to the next "?" or the end; empty when the tag is missing.
QString SubfeldLesen(const QString& tag, const QString& text);

// The details of a turnover (":86:" joined with its continuation lines).
struct Details {
    bool strukturiert = false;  // an amount of 0 is never imported from a structured field
    int gvc = 0;                // transaction code
    QString name;               // ?32 and ?33
    QString zweck;              // ?20 to ?29 and ?60 to ?63; unstructured: the text
    QString umsInfo;            // code in three digits + " " + posting text (or "Unstrukturiert")
    QString kundeBlz;           // ?30
    QString kundeKonto;         // ?31, normalised
    // Name and purpose as earlier versions read them (?32 alone; ?20 to ?24,
    // each trimmed and joined by a blank), so that the duplicate rule finds
    // the rows those versions stored.
    QString frueherName, frueherZweck;
};
// letzterCode: the code of the turnover read before (0 at the start of an
// import); a field whose code is no number takes it, and it is updated.
Details DetailsLesen(const QString& feld, const QString& verwKonto, int land, int& letzterCode);
// The account of the other party as ?31 gives it: an IBAN grouped by four
// characters; otherwise its digits (NurZiffern), at most 16.
QString kundeKontoLesen(const QString& konto, int land);
// The first purpose part when every other part is empty: the posting text and
// " fuer Konto " + the administered account when it is empty too, the account
// appended to an account-keeping text ("Kontofuehrung").
QString ersterZweckteil(const QString& teil, bool restLeer, const QString& buchungstext, const QString& verwKonto);
// Subfields joined as the bank split them: a part filled to its 27 characters
// goes on without a blank (the bank cut a word there), a shorter one ends a word.
QString teileVerbinden(const QStringList& teile);

// A statement of a file: its account, number, balances and the signed sum of
// its turnovers, for the check that opening and turnovers give the closing.
struct Auszug {
    Konto konto;
    QString nummer;       // :28C: (or :28:), trimmed
    int zeile = 0;        // line of its opening balance, from 1
    double anfang = 0.0;  // opening balance
    double umsaetze = 0.0; // credits minus debits
    int anzahl = 0;       // turnovers
    bool abgeschlossen = false; // a closing balance follows
    double schluss = 0.0;
    bool gelesen = true;  // every amount of it could be read
    double differenz() const;   // closing - (opening + turnovers), rounded to cents
};
QList<Auszug> Auszuege(const QStringList& zeilen, int land, const QDate& heute);

// The key of a turnover for the duplicate rule: amount in its shortest decimal
// form, date "dd.mm.yy", then the texts, each trimmed, without separators.
// Compared without regard to case (the key is returned in lower case).
QString DublettenSchluessel(double betrag, const QDate& datum, const QString& sh, const QString& verwBlz,
                            const QString& verwKonto, const QString& name, const QString& zweck,
                            const QString& kundeBlz, const QString& kundeKonto);

}
}
