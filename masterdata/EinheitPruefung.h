#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace domv {

// The checks before a unit with its tenant and owner is saved, in their fixed
// order, and the values the saving writes (due day, account names).
namespace EinheitPruefung {

// What the checks look at, taken from the dialog's fields.
struct Eingaben {
    int modus = 0;      // 0 tenants only, 1 owners only, 2 both
    bool sepa = false;  // STATUS.SEPA_FORMAT
    int land = 1;       // 2 Austria
    QString ebez;
    // Tenant.
    bool faxErlaubt = false;
    QString fax;
    bool emailErlaubt = false;
    QString email;
    bool lastschrift = false; // BLASTJA
    QString blz, bank, konto, bic, iban;
    bool geburtstag = false, geburtstagLeer = true;
    bool geburtstag2 = false, geburtstag2Leer = true;
    bool gewerblich = false;
    int mwstIndex = -1; // position of the VAT choice, -1 none
    // Owner.
    QVariant eignr; // null: none, -1: placeholder for none chosen yet
    bool eLastschrift = false; // ELASTJA
    // Bank data of the chosen owner person (EIGADR).
    QString eBlz, eKonto, eBic, eIban;
};

// A failed check: its number, the messages in their order, whether they are error
// boxes, and where the dialog moves to.
struct Fehler {
    enum Seite { Bewohner, Zahlungen, Bank, Eigentuemer };
    enum Feld { Keins, Bezeichnung, Fax, EMail, Auswaehlen, BankName, BLZ, KontoNr, Geburtstag, Geburtstag2, Mwst, BIC, IBAN };
    int pruefung = 0;
    QStringList texte;
    bool fehlerBox = false;
    Seite seite = Bewohner;
    Feld feld = Keins;
};

// Check nr (1 to 11). The person count (8) and the agreed payments (10) are the
// dialog's own steps: nothing here.
std::optional<Fehler> pruefen(int nr, const Eingaben& e);
// The first of the checks 1 to 11 (without 8 and 10) that fails.
std::optional<Fehler> ersterFehler(const Eingaben& e);

// "BIC oder IBAN für SEPA-ZV" or "BLZ oder Konto-Nr. für DTAUS".
QString benoetigt(bool sepa);

// The due day as saved: 1 for an empty value, 0 or below, or 29 and above.
int sollTag(const QVariant& wert);
// The account name of a tenant or owner: name, ", " and first name (no comma when
// one of them is empty), "Unbelegt" when both are; then a blank and the designation.
QString kontoName(const QString& name, const QString& vorname, const QString& ebez);

inline const QString kBeispielEMail = QStringLiteral("info@hausverwaltung.de");
inline const QString kMsgBezeichnung = QStringLiteral("Bitte das Feld \"Bezeichnung\" der Einheit eingeben.");
inline const QString kMsgFax = QStringLiteral("Fax senden erlaubt. Geben Sie bitte eine Fax-Nr. ein.");
QString msgEMail();
inline const QString kMsgEigentuemer = QStringLiteral("Bitte den Eigentümer der Einheit auswählen.");
inline const QString kMsgEigLastschriftOhneEig = QStringLiteral(
    "Sie haben \"Lastschriftermächtigung\" für den Eigentümer angeklickt, aber keinen Eigentümer ausgewählt. Wählen Sie "
    "entweder einen Eigentümer aus, oder deaktivieren Sie die Lastschriftermächtigung im Registerreiter \"Zahlungen\".");
inline const QString kMsgEigBankHinweis = QStringLiteral(
    "Wenn Sie einen Eigentümer auswählen, vergessen Sie nicht, in den Stammdaten des Eigentümers die vollständige "
    "Bankverbindung einzugeben.");
QString msgEigBank(bool sepa);
QString msgBewBank(bool sepa);
inline const QString kMsgGeburtsdatum = QStringLiteral("Bitte das Geburtsdatum eingeben.");
inline const QString kMsgPersonenzahl = QStringLiteral(
    "Sie haben im Register \"Anteile\", Schalter \"Personenzahl\" keine Personenzahl eingegeben. Wollen Sie jetzt eine "
    "Personenzahl eingeben?");
inline const QString kMsgGewerblich = QStringLiteral("Gewerbliche Einheit wurde angeklickt. Bitte Mwst. für Miete auswählen.");
QString msgSepa(bool sepa);

}
}
