#pragma once
#include <QString>

namespace domv {

class Database;

// Bank identifiers: IBAN check and grouping, German and Austrian IBANs from bank
// code and account number, BIC and bank name from the bank-code table ONLBBLZ.
// Routines that read ONLBBLZ take the database last.
namespace BankIdent {

// 1 for a valid IBAN (ISO 13616: registered country, its length and format,
// check digits 02 to 98, remainder mod 97 of 1); 0 when the text is no IBAN;
// otherwise the remainder. Blanks, case and a leading "IBAN" do not matter.
int IBANPruefen(const QString& iban);
// Without blanks, then a blank after every four characters.
QString IBANFormatieren(const QString& iban);
// Builds the grouped IBAN of a German or Austrian account; the blanks of the
// bank code are removed in place. False (iban untouched) when it cannot be built.
bool IBANBerechnen(QString& blz, const QString& bic, QString& iban, const QString& konto, Database& db);
// The grouped IBAN of an account of a bank of country land (1 Germany, 2 Austria;
// ONLBBLZ.LAND); false (iban untouched) for any other country or unfitting numbers.
bool IBANAusLand(int land, const QString& blz, const QString& konto, QString& iban);
// The same on the texts of an editor's fields; the bank code stays as entered.
bool IBANAusKontoBLZ(const QString& blz, const QString& bic, QString& iban, const QString& konto, Database& db);
// BIC and bank name of a bank code. A code without digits empties the bank and
// keeps the BIC; a code not in the table empties both.
void BICZuBLZ(const QString& blz, QString& bic, QString& bank, Database& db);
// Completes bank code, BIC and bank name when the user leaves the bank-code
// field (fromBlz) or the BIC field; asks before replacing a different entry.
void BankdatenErgaenzen(QString& blz, QString& bank, bool fromBlz, QString& bic, Database& db);

// A QR-IBAN: a valid Swiss or Liechtenstein IBAN whose institution
// identification (positions 5 to 9, the QR-IID) lies in 30000 to 31999. Payments
// to it carry a QR reference. Blanks and case do not matter.
bool IstQRIBAN(const QString& iban);
// Empty for a QR-IBAN, otherwise the German reason it is none.
QString QRIBANFehler(const QString& iban);

// True for a BIC of the ISO 9362 form: four letters of the institution, a
// known ISO 3166 country code (and XK), two letters or digits of the location
// and, for 11 characters, three letters or digits of the branch. Upper case only.
bool BICGueltig(const QString& bic);

// Digit routines.
// The digits of a text, left-padded with pad to at least minLength.
QString Ziffern(const QString& text, int minLength = 0, QChar pad = QLatin1Char('0'));
// Letters A to Z replaced by 10 to 35; other characters kept.
QString BuchstabenZuZahlen(const QString& text);
// Whether two bank codes have the same digits.
bool BLZGleich(const QString& a, const QString& b);
// Remainder mod 97 of a text of digits and letters (letters as 10 to 35); -1
// when it holds anything else or nothing.
int Mod97(const QString& text);

}
}
