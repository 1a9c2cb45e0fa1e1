#pragma once
#include "accounting/BuchenDaten.h"
#include "accounting/BuchenZustand.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>

namespace domv {

// The rules of the booking dialog's entry page that need no window: account
// fields, sides, VAT, counters and dates. They read and change a BuchenZustand;
// the dialog shows the result.
namespace BuchenRegeln {

// ---- Account numbers in the dialog's fields ----

// Below 100000 the digits; from 100000 the first digit becomes "E" above 199999,
// else "B", with a dot after the first and the fourth character ("B.001.00").
QString KontoNrText(int knr);
// The text while the field is edited: digits without blanks, dots and leading
// zeros ("B.001.00" reads "100100").
QString KontoZumBearbeiten(const QString& text);
// A typed account: a leading B/b reads "1", E/e "2"; blanks are zeros; the
// display form becomes digits. None when the text is no number.
std::optional<int> KontoNrLesen(const QString& text);

// ---- Taking over a typed account ----

enum class Ergebnis {
    Geleert,     // the field was empty: the side is cleared
    Auswahl,     // refused: the picker opens for the side (after meldung, when there is one)
    Uebernommen, // the account is the side's account now
};
struct Uebernahme {
    Ergebnis ergebnis = Ergebnis::Geleert;
    QString meldung;
    std::optional<Kontodaten> konto;
};
using KontoLesen = std::function<std::optional<Kontodaten>(int onr, int knr)>;

// The debit field: reads the account for AktHausNr, refuses one of the other
// side of the house's kind (without a message) and one of a class the view does
// not take (with its message); in the view "Bank buchen" the direction follows
// the class. Sets KontoSoll, KlasseSoll, HDRelevant, RLPosSoll, RLPos and
// BankNrSoll as far as it gets.
Uebernahme SollKontoUebernehmen(BuchenZustand& z, const QString& text, const KontoLesen& lesen);
// The credit field: the same reading; the direction follows the class (1 and 71
// "A&usgabe", every other "E&innahme"); a split open item of a debtor needs a
// tenant's prepayment account.
Uebernahme HabenKontoUebernehmen(BuchenZustand& z, const QString& text, const KontoLesen& lesen);

// An account of the tenant side in an owners' association, or of the owner side
// in a rental house.
bool SeiteAbgelehnt(const QString& kbew, int objektArt);
// The class check of the debit account; the refusal text, none when accepted.
std::optional<QString> SollKlassePruefen(const BuchenZustand& z, int klasse, int knr);
// In the view "Bank buchen" the direction a debit class chooses (true "E&innahme").
std::optional<bool> EinnahmeAusSollKlasse(int klasse);
bool HDRelevant(const Kontodaten& k);

// In the view "Bank buchen": the bank of the chosen BankCBox item becomes the
// other side of the typed account.
void BankSeiteSetzen(BuchenZustand& z, int bankNrItem);

// The picker's selection type for a side (letzteArt: the type of its last use).
int Auswahlart(const BuchenZustand& z, bool sollSeite, int letzteArt);
// The selection type of an account class (used while a posting is changed).
int AuswahlartAusKlasse(int klasse);

// What the entry page shows for the pair of accounts (KontenGeaendert).
struct Kontensicht {
    bool splitSichtbar = false;
    bool ustSichtbar = true;
    QString ustText;          // "Vorsteuer", "Umsatzsteuer" or empty
    bool nichtUmlegenSichtbar = false;
};
// "Split" is cleared by the caller when it is checked and not visible;
// nichtUmlegenSichtbar counts with the cleared "Split".
Kontensicht KontenSicht(const BuchenZustand& z);
// "§&35a" is enabled for an expense account on either side that is relevant.
bool HDFreigabe(const BuchenZustand& z);

// Clears the debit side (art 1 or 4), the credit side (2 or 5) or both (3).
void KontoLeeren(BuchenZustand& z, int art);
void KontenTauschen(BuchenZustand& z);

// ---- Texts and VAT ----

// The text list of the entry: the account's own non-empty texts, then in the
// view "Bank buchen" the general income or expense texts.
QStringList Textliste(const QStringList& kontoTexte, bool mitAllgemeinen, bool einnahme,
                      const QStringList& einnahmeTexte, const QStringList& ausgabeTexte);
// The rate of a VAT slot in percent (slots 1 to 8 hold fractions); 0 outside 1 to 8.
double SlotSatz(int slot, const std::array<double, 9>& saetze);
// The VAT item (slot - 1) of the first slot whose rate lies within 0.0001 of the
// rate; -1 when none.
int MwstItem(double prozent, const std::array<double, 9>& saetze);
// The item text of a rate ("19,00") and back.
QString SatzText(double prozent);
double SatzAusText(const QString& text);
// The VAT contained in a gross amount.
double MwstAnteil(double betrag, double prozent);
// The VAT label: " 0.00 " and the currency without a rate; for a non-zero amount
// a blank and the VAT ("19,00 €" in Germany and Austria, else with the currency
// text); none (label unchanged) for an amount of 0.
std::optional<QString> MwstBetragText(double betrag, std::optional<double> prozent, int land, const QString& geldsymbol);

// ---- Balances, counters and dates ----

// "#,##0.00 " and the currency text.
QString SaldoText(double betrag, const QString& geldsymbol);
// A balance text shown in red.
bool IstRot(const QString& text);
// Up or down by one on a voucher, statement or sheet number; 0 becomes 1.
int Schritt(int wert, bool auf);
// The statement panel: only for a bank account (ART 0) with statement numbers on.
bool KAuszugSichtbar(int bankArt, bool aktiv);

enum class Datumspruefung { Gueltig, Ausserhalb, KeinDatum };
// The payment date: 02.01.1882 to 02.01.2100 are accepted.
Datumspruefung ZahlungsdatumPruefen(const QString& text, QDate* datum = nullptr);
QString ZahlungsdatumMeldung(Datumspruefung p, const QString& text);
// The search date "TT.MM.JJ": empty passes.
bool SuchdatumGueltig(const QString& text);
// "dd.mm.yyyy" (also with a two-digit year); invalid when the text is no date.
QDate DatumLesen(const QString& text);
// The items of the period combo: the program's periods without "Eingegebenes Datum".
QStringList Zeitraeume(const QStringList& zeitraumListe);

// ---- House and bank ----

// The refusal of a house without the split's bank, listing the houses that can be chosen.
QString HausNichtWaehlbar(int hausNr, const QList<int>& haeuser, int ansicht);
// The item of a bank in a bank list; -1 when it is not there.
int BankItem(const std::vector<int>& liste, int banknr);

// ---- Transfer order after a supplier invoice ----

// Who is paid: Art 2 the contact of the credit account (creditor), or the debtor
// KontoSoll of the house: 1 as an owner above 199999, else 3 as a tenant.
struct Empfaenger {
    int Art = 2;
    int ONR = 0;
    int Nummer = 0;
};
Empfaenger AuftragEmpfaenger(const BuchenZustand& z);
// The AUFTRAG row's values: ONR, KNR, BETRAG (positive), VZWECK1 (27 characters),
// VZWECK2 (the rest), OP (the booking).
QVariantMap AuftragWerte(int onr, int knr, double betrag, const QString& text, int bnr);

inline const QString kOhneUeberweisung = QStringLiteral(
    "Ohne Überweisung gebucht. Sie können die Überweisung unter \"Register Buchhaltung-Überweisungen\" später erstellen.");

}
}
