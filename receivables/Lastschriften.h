#pragma once
#include "receivables/Ueberweisungslauf.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace domv {

class Database;
class Query;

// The due direct debits (GET_LASTSCHRIFTEN) and the runs that collect them: a
// SEPA XML or DTAUS file with one collector (SLEVBUCH) per collecting account,
// QIF files without collector, and the marks of collected positions
// (BUCHUNG.LASTERZEUGT, LBNR). After a SEPA file the debtors' mandate kinds move
// on when the user agrees.
//
// A file run is one unit of work: its file is written complete under a temporary
// name beside its target (Zahlungsdatei) and takes its name only after the
// collectors and marks are committed; a failure rolls them back and removes the file.
namespace Lastschriften {

inline const QString kMsgKeine = QStringLiteral(
    "Keine Lastschriften vorhanden. Bitte automatische oder manuelle Sollstellung durchführen.");
inline const QString kMsgFehler = QStringLiteral("Ein Fehler ist aufgetreten. Bitte wiederholen Sie den Vorgang.");
inline const QString kFrageMandate = QStringLiteral("Soll Domvira diese Änderungen durchführen?");

// One row of GET_LASTSCHRIFTEN: the creditor ("AGEBER": the collecting account
// of the house) and the debtor ("EMPF": tenant or owner) of one debit position.
struct Lastschrift {
    int onr = 0;
    int khaben = 0;        // the debtor's account
    QString kstrHaben;     // "B.001.00"
    QDate datum;
    QString vzweck1, vzweck2;
    int bnr = 0;
    int bankNr = 0;
    QVariant lbnr;         // null: in no collector
    double betrag = 0.0;
    QString ageber, ageberBank, ageberKonto, ageberBlz, ageberStr, ageberPlzOrt, ageberBic, ageberIban;
    QString empf, empfBank, empfKonto, empfBlz, empfStr, empfPlzOrt, empfBic, empfIban;
    int mwstSatz = -1;     // VAT slot, -1 none
    int splitNr = 0;       // 0: a single-row position
    int lastErzeugt = 0;   // 1: already collected
    QDate sepaManDat;
    QString sepaManNr, sepaCi;

    // Creditor and debtor IBAN, mandate and creditor identifier present, and the
    // BICs the message version needs (SEPAXML::bicFehlt).
    bool sepaVollstaendig(SEPAXML::Version version = SEPAXML::Version::Dk2009) const;
};

// "O" + house + "W" + unit + " " from the display form of the account
// ("B.001.00" in house 12 gives "O12W1 ", "B.001.03" gives "O12W1.03 ").
QString VZweckPraefix(int onr, const QString& kstrHaben);

// The rows of GET_LASTSCHRIFTEN in the list's order (bank code, bank account,
// date, house, account) for the date; blz given: every account with that bank
// code, else the bank account konto. Owners whose unit is under special-property
// management on the date are left out.
std::vector<Lastschrift> laden(Database& db, const QDate& datum, const QString& blz, int konto, bool dta);

// The same rows read in pieces, so that a window shows its first screen before
// the rest is read: the first rows come once the first collecting account's
// positions are read.
class Leser {
public:
    Leser(Database& db, const QDate& datum, const QString& blz, int konto, bool dta);
    ~Leser();
    // Up to n further rows (every remaining one for n <= 0); none once all are read.
    std::vector<Lastschrift> weitere(int n);
    bool fertig() const { return !m_abfrage; }

private:
    Database& m_db;
    QDate m_datum;
    std::unique_ptr<Query> m_abfrage;
    bool m_mitSEV = false;
    std::map<std::pair<int, int>, bool> m_sev; // owners under special-property management, by house and account
};
// GET_ANZ_LASTSCHRIFTEN.
int anzahl(Database& db, const QString& blz, int konto, bool dta);

// Where a row starts when the list is loaded: below (collected by the next run)
// when it was not collected yet and is due by today.
bool zuErstellen(const Lastschrift& l, const QDate& heute);

// An item of the bank choice: the bank account (account mode) or the bank code.
struct BankEintrag {
    QString text;
    int bankNr = -1;
    QString blz;
};
// The collecting accounts of houses (of the administrator verwNr, -1 every one)
// with at least one debit: one item per account, or per bank code. status gets
// the bank code being counted.
std::vector<BankEintrag> bankAuswahl(Database& db, bool nachBLZ, bool dta, int verwNr,
                                     const std::function<void(const QString&)>& status = {});

// "04000" for the setting 0 ("04"), else "05000".
QString textschluessel(int lastschKey);

// Purpose line 2 of a DTAUS record: "." without VAT, else net, rate and VAT
// (" Netto 100,00 19p Ust.  19,00 €"), transliterated, at most 27 characters.
// saetze: the VAT rates of the slots as fractions.
QString erweiterungsZeile(const Lastschrift& l, const std::array<double, 9>& saetze, const QString& geldsymbol);

// The collectors of a run: open one per run of rows of one bank account, add
// the rows, close it. A collector of fewer than two positions is not kept; its
// positions are only marked as collected. Does not commit.
class Sammler {
public:
    Sammler(Database& db, const QDate& datum, const QString& datumText);
    void beginnen(int bankNr);
    void hinzufuegen(const Lastschrift& l);
    // onr: the collector's house, 0 none.
    void schliessen(int onr);
    bool offen() const { return m_lbnr != 0; }
    int bankNr() const { return m_bankNr; }
    // Collectors kept so far.
    const QList<int>& nummern() const { return m_nummern; }

private:
    Database& m_db;
    QDate m_datum;
    QString m_text;
    int m_lbnr = 0;
    int m_bankNr = 0;
    double m_summe = 0.0;
    std::vector<Lastschrift> m_zeilen;
    QList<int> m_nummern;
};

// LASTERZEUGT = 1 on the position (all rows of a split position) and, when
// given, its collector.
void markieren(Database& db, const Lastschrift& l, const QVariant& lbnr = {});

// The text of the mandate follow-up; entries "ONR;KNR;code" (0 first, 2 final,
// 3 one-off).
QString mandateText(const QString& ordner, const QStringList& eintraege);
// Applies one entry, committed on its own.
void mandatAendern(Database& db, const QString& eintrag);

using Ergebnis = Ueberweisungslauf::Ergebnis;
struct Lauf {
    Ergebnis ergebnis = Ergebnis::Abgebrochen;
    QStringList dateien;      // the files written
    QList<int> erstellt;      // BNR of the collected positions
    QList<int> sammler;       // collectors kept
    int unvollstaendig = 0;   // SEPA: positions left out for missing data
};

// The SEPA run over the taking-part rows: date question, completeness, the file
// (SEPAXML::schreiben), collectors and marks, the mandate follow-up. A collector
// is one payment block of the file: the rows of one collecting account and one
// sequence type (first, recurring, ...), as the bank credits them in one line.
Lauf SEPALauf(Database& db, const std::vector<Lastschrift>& zeilen, const QString& ordner, const QDate& datum,
              const QString& datumText, const QDateTime& jetzt = {});

// The DTAUS run into ordner + "DTAUS1": one logical file (A, C..., E) of kind
// "LK" and one collector per collecting account; the slips when mitZettel.
Lauf DTAUSLauf(Database& db, const std::vector<Lastschrift>& zeilen, const QString& ordner, const QDate& datum,
               const QString& datumText, const QString& textschluessel, const std::array<double, 9>& saetze,
               const QString& geldsymbol, bool mitZettel, const Ueberweisungslauf::ZettelDrucken& zettel);

// "LOnl_Kto_" + account + "_vom_" + dd_MM_yy + ".qif".
QString QIFDateiName(const QString& konto, const QDate& heute);
// The QIF run: a file per collecting account, no collector, every row marked.
Lauf QIFLauf(Database& db, const std::vector<Lastschrift>& zeilen, const QString& ordner, const QDate& datum,
             const QDate& heute = QDate::currentDate());

}
}
