#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace domv {

class Database;
class Dataset;

// The rules of the transfer editor on the current row of the order dataset
// (table AUFTRAG): checks on saving, payer and payee from the master data, the
// assignment to a house and account, and the save itself.
namespace Ueberweisung {

inline const QString kMsgUnvollstaendigSEPA = QStringLiteral(
    "Die Überweisung ist unvollständig. Bitte füllen Sie die Felder Empfänger, IBAN, BIC, Konto-Nr. und Betrag "
    "vollständig aus.");
inline const QString kMsgUnvollstaendig = QStringLiteral(
    "Die Überweisung ist unvollständig. Bitte füllen Sie die Felder Empfänger, BLZ, Konto-Nr., Kreditinstitut und "
    "Betrag vollständig aus.");
inline const QString kMsgIBANUngueltig = QStringLiteral("Die IBAN ist ungültig (Prüfsummencheck). Bitte Eingabe berichtigen.");
inline const QString kMsgLieferantOhneKonto = QStringLiteral(
    "Dem ausgewählten Lieferanten ist noch kein Konto zugeordnet.\r\rKlicken Sie anschliessend im Bereich \"Zuordnen zu\" "
    "den Schalter \"Hinzufügen\" und ordnen Sie diesem Lieferanten mindestens ein Sachkonto zu.\r\rHinweis: Diese "
    "Zuordnung wird beim Buchen der Überweisung im Bankingmodul benötigt.");
inline const QString kMsgLieferantMehrereKonten = QStringLiteral(
    "Dem ausgewählten Lieferanten sind mehrere Konten zugeordnet.\r\rKlicken Sie anschliessend im Bereich \"Zuordnen zu\" "
    "das gewünschte Sachkonto an.\r\rHinweis: Diese Zuordnung wird beim Buchen der Überweisung im Bankingmodul benötigt.");
inline const QString kMsgBankOhneHaus = QStringLiteral(
    "Die ausgewählte Bank ist noch keinem Haus zugeordnet und kann nicht eingestellt werden.");
inline const QString kNichtZugeordnet = QStringLiteral("Noch nicht zugeordnet");

// Characters of one purpose line.
constexpr int kZweckBreite = 27;

// The payee and amount of an order as the check on saving sees them.
struct Daten {
    QString empf, empfBank, empfBlz, empfKonto, empfBic, empfIban;
    double betrag = 0.0;
};
Daten daten(const Dataset& auftrag);

enum class Pruefung { Ok, Unvollstaendig, IBANUngueltig };
struct Ergebnis {
    Pruefung art = Pruefung::Ok;
    QString meldung;
};
// The check of modes 1 to 4 (mode 0 saves unchecked). With the SEPA switch: payee,
// BIC and IBAN, then a valid IBAN; without: payee, bank, bank code and account.
// An amount of zero or below is refused: no payment file carries it.
Ergebnis pruefen(const Daten& d, bool sepa);

// The payer: in mode 0 without "Auftraggeber" it is emptied; an order without
// payer account takes the bank account bankNr (BANKEN). A filled payer stays.
// Returns the payer text "name, bank, Konto account" (empty without payer).
QString AuftraggeberLaden(Dataset& auftrag, int bankNr, bool ohneAuftraggeber);

// "Haus 007 - B.001.00 Maier" for the assignment, or "Noch nicht zugeordnet".
QString ZuordnungText(Database& db, const QVariant& onr, const QVariant& knr);

// The payee's name and bank data.
struct Empfaenger {
    QString empf, bank, konto, blz, bic, iban;
};
// Of a tenant (knr below 200000) or owner account: the account holder, else
// name and first name.
Empfaenger personEmpfaenger(Database& db, int onr, int knr);
// Of a contact (LIEFERAN.KNR).
Empfaenger kontaktEmpfaenger(Database& db, int kontakt);
// Writes name and bank data into the row, cut to the columns' widths.
void empfaengerSetzen(Dataset& auftrag, const Empfaenger& e);
// The houses and accounts a contact is assigned to (LIEFONRKNR).
QList<QPair<int, int>> kontaktZuordnungen(Database& db, int kontakt);

// Saves the row: purpose lines cut to 27 characters, the currency symbol, DRUCKEN
// "J", a new row's ANR from AUFTRAG_ANR_GEN; returns the ANR. Does not commit.
int speichern(Dataset& auftrag, bool neu, const QString& geldsymbol);

}
}
