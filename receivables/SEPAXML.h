#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <vector>

namespace domv {

class Database;
class Dataset;
namespace FileWrite {
class PendingFile;
}
class Zahlungsdatei;

// SEPA XML payment files: credit transfers and direct debits. The callers
// (transfer list, direct debits, special-property management) stage their
// payments in the memory table TMain_DM.mdSepaUebLas and call WriteSEPAXML
// (TVars.WriteSEPAXML), which groups them by the own account, decides the
// sequence type of each direct debit from the debtor's mandate, writes every
// text in the SEPA character set, checks its totals, checks the finished file
// against the schema of its message and the rules the schema leaves to the
// banks (SEPADateipruefung), and saves it. The parts below it serve callers
// that hold their payments themselves.
namespace SEPAXML {

inline const QString kMsgListeLeer = QStringLiteral("Die Liste der zu exportierenden Umsätze ist leer!");
inline const QString kMsgFehler = QStringLiteral(
    "Während der Erstellung der SEPA-XML-Datei ist ein Fehler aufgetreten! Der Vorgang wird abgebrochen!\r\rMeldung: ");
// "Die SEPA-XML-Datei konnte in das Verzeichnis "<folder>" NICHT gespeichert werden. ..."
QString nichtGespeichertText(const QString& ordner);

// The message versions a file is written in: those of the ISO standard of 2019,
// pain.001.001.09 and pain.008.001.08, which German banks alone take since
// November 2025 (the default), or the German versions before them,
// pain.001.002.03 and pain.008.002.02, for a bank that still takes them.
enum class Version { Iso2019, Dk2009 };
// The firm's choice, the settings row's STATUS.SEPA_VERSION: 2009 for the German
// versions; NULL (firms from before the choice) and any other value are 2019.
Version version(Database& db);
Version versionAusWert(const QVariant& wert);
int versionsWert(Version v);
// "pain.001.001.09", "pain.008.001.08", "pain.001.002.03" or "pain.008.002.02".
QString nachricht(bool ueberweisung, Version v);
// "urn:iso:std:iso:20022:tech:xsd:" + the message.
QString namensraum(bool ueberweisung, Version v);
// The namespaces of the default version.
inline const QString kNamespaceUeberweisung = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.09");
inline const QString kNamespaceLastschrift = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.08");
// Whether a payment needs this BIC although only the IBAN is written: always in
// the German versions of 2009; in the 2019 versions only for an account outside
// the European Economic Area. Within it the bank finds the account's bank by its
// IBAN, and the file names no bank rather than a made-up one.
bool bicFehlt(Version v, const QString& bic, const QString& iban);

// The SEPA character rule: the text trimmed; blanks kept unless ohneLeerzeichen;
// ' ( ) + , - . / ? digits and letters A-Z a-z kept; umlauts and accented vowels
// transliterated (Ä "AE", ß "ss", é "e", ...), any other Latin letter with a
// diacritic its base letter (ç "c", Ø "O", Œ "OE"); everything else dropped; the result
// trimmed again and cut to maxLaenge.
QString SEPAZeichenErsetzen(const QString& text, int maxLaenge, bool ohneLeerzeichen);
// BANKEN.NR of the own account with this BIC and IBAN, empty when none.
QString BankNrAusBICIBAN(Database& db, const QString& bic, const QString& iban);

// Sequence codes (SEPA_MAN_ART): 0 first "FRST", 1 recurring "RCUR", 2 final
// "FNAL", 3 one-off "OOFF"; any other value is written as "RCUR".
QString sequenzTyp(int code);

// One payment, one row of the staging table. The own side is the administrator's
// account (payer of a transfer, creditor of a direct debit).
struct Zahlung {
    double betrag = 0.0;
    QString ageber, ageberBic, ageberIban; // own account holder, BIC, IBAN
    QString empf, empfBic, empfIban;       // counterpart
    QString vzweck;                        // remittance text (up to 140)
    QString mandatId;                      // direct debits
    QDate mandatDatum;
    QString creditorId;
    int onr = 0, knr = 0;                  // debtor's house and account (direct debits; transfers 0)
    int sepaManArt = 1;                    // set by the writer for direct debits
    QString sort;                          // set by the writer for direct debits
    int bezug = -1;                        // the caller's own reference, carried through the sort
};

// The mandate state of a debtor as stored (BEWOHNER / EIGADR.SEPA_MAN_ART):
// nullopt when the debtor has no row, a null column reads as 0.
using MandatStatus = std::function<std::optional<int>(int onr, int knr)>;
MandatStatus mandatStatus(Database& db);
// Direct debits: the sequence code of every payment (first and final collection
// once per debtor and file, a debtor without mandate row as a first one), the sort
// keys, and the payments sorted by them. Returns the mandate list's lines
// "ONR;KNR;code" of the codes 0, 2 and 3.
QStringList Sequenzen(std::vector<Zahlung>& zahlungen, const MandatStatus& status);

// What the file says besides the payments.
struct Kopf {
    bool ueberweisung = true;
    Version version = Version::Iso2019;
    QDateTime erstellt;    // creation time, local
    int laufNr = 0;        // run number of the caller
    QDate datum;           // requested execution (transfers) or collection date
    QString initiator;     // InitgPty: administrator's name + " " + firm
    bool b2b = false;      // direct-debit procedure text key 04 (LASTSCHKEY 0)
};
// yy-MM-dd-hhmm + "/" + run number.
QString nachrichtenId(const Kopf& k);
// yyyy-MM-ddThh:mm:ss.zzz with the real offset of the local time ("+02:00").
QString erstellZeit(const QDateTime& t);
// "SEPA_UEBERWEISUNG_" or "SEPA_LASTSCHRIFT_" + the creation time without ":" + ".XML".
QString dateiName(bool ueberweisung, const QDateTime& erstellt);

// A payment that cannot go into a file; the text names the counterpart.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

struct Dokument {
    QByteArray xml;   // ASCII, CR LF line ends
    int anzahl = 0;   // transactions written
    qint64 cent = 0;  // their sum
};
// The bank number of a group's own BIC and IBAN (BankNrAusBICIBAN).
using BankNummer = std::function<QString(const QString& bic, const QString& iban)>;
// The file of the payments in their order: a payment block per run of payments
// with the same own BIC and IBAN (direct debits: and sequence code). Throws Fehler
// for an amount of 0 or less or above 999.999.999,99, or a name or IBAN (direct
// debits: mandate reference, its date, creditor identifier) that the character
// rule leaves empty, or a BIC that is missing where bicFehlt() says so. In the
// 2019 versions a bank without a BIC is left out where the message allows it
// (the payee's bank of a transfer) and named "NOTPROVIDED" where it must stand.
Dokument erstellen(const std::vector<Zahlung>& zahlungen, const Kopf& kopf, const BankNummer& bankNr);

// The staging table (TMain_DM.mdSepaUebLas): its fields, opened empty; a payment
// appended; the rows read; codes, sort keys and order written back.
QStringList stagingFelder();
void stagingOeffnen(Dataset& staging);
void anhaengen(Dataset& staging, const Zahlung& z);
std::vector<Zahlung> lesen(const Dataset& staging);
void zurueckschreiben(Dataset& staging, const std::vector<Zahlung>& zahlungen);

struct Optionen {
    // Given: the file is written complete under a temporary name beside its
    // target and waits there until the caller commits it (after its own rows are
    // committed) or drops it. Else the file is put in place at once.
    FileWrite::PendingFile* ausstehend = nullptr;
    // Given instead: the file is written as the run's payment file (Zahlungsdatei),
    // which the caller puts in place with its rows.
    Zahlungsdatei* zahlungsdatei = nullptr;
    // Given with zahlungsdatei: the check of the file against its schema and the
    // banks' rules runs beside the caller's writing of its rows instead of before
    // the file is prepared. The caller takes its result before it commits: empty
    // when the file passed, else the fault, which the caller reports as
    // kMsgFehler + the fault and answers by dropping its rows and the file.
    std::future<QString>* pruefung = nullptr;
    QDateTime jetzt; // creation time; invalid: now
    // The administrator and firm of InitgPty and the direct-debit procedure; unset:
    // from the global state (TVars.VerwName, VerwFirma; [Voreinstellungen] LastschKey).
    std::optional<QString> initiator;
    std::optional<bool> b2b;
    // The message version; unset: the firm's choice (version()).
    std::optional<Version> version;
};
// TVars.WriteSEPAXML: writes the staged payments into folder + dateiName(). The
// date is the requested execution or collection date; direct debits append the
// mandate list's lines to mandatListe and leave their codes and sort keys in the
// staging rows. True only when the file was saved (or, with Optionen::ausstehend,
// is ready to be put in place); otherwise the user has been told why (a failed
// self-check of the totals says nothing; a file that fails the check against its
// schema and the banks' rules is named by its first fault), and no file is left
// behind.
bool WriteSEPAXML(Dataset& staging, Database& db, const QString& ordner, bool ueberweisung, QStringList& mandatListe,
                  int laufNr, const QDate& datum, const Optionen& optionen = {});
// The same for payments the caller holds itself (direct debits: their codes and
// sort keys are set and they are sorted).
bool schreiben(std::vector<Zahlung>& zahlungen, Database& db, const QString& ordner, bool ueberweisung,
               QStringList& mandatListe, int laufNr, const QDate& datum, const Optionen& optionen = {});

}
}
