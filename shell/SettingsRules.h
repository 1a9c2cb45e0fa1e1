#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

namespace domv {

class Database;
class Dataset;
class IniFile;

// The rules of the settings dialog (TListenEdDlg) that need no window: the checks
// of its save and the actions that change data at once.
namespace SettingsRules {

// ---- Texts ------------------------------------------------------------------------
inline const QString kMsgKeinEintrag = QStringLiteral("Kein Eintrag in der Liste vorhanden.");
inline const QString kMsgLoeschenAuswahl = QStringLiteral("Wählen Sie den Eintrag aus der Liste aus den Sie löschen möchten.");
inline const QString kMsgKategorieVerwendet = QStringLiteral(
    "Diese Kategorie kann nicht gelöscht werden, da noch Kontaktadressen dieser Kategorie angelegt sind.");
inline const QString kMsgWaehrungFehlt = QStringLiteral("Bitte geben Sie ein Währungssymbol ein.");
inline const QString kMsgTextverarbeitungFehlt = QStringLiteral("Bitte den Pfad und den Namen der Textverarbeitung eingeben.");
inline const QString kMsgProgrammFehlt = QStringLiteral(
    "Bitte den Namen des Programms eingeben, das nach dem Export gestartet werden soll.");
inline const QString kMsgMwst19 = QStringLiteral("Geben Sie in einem Mwst. Satz 19% an. Bitte keine Doppelbelegung.");
inline const QString kMsgDatevFrage = QStringLiteral(
    "Sie haben den DATEV-Kontenrahmen geändert. Es wurden bereits Domvira Konten zugeordnet. Wollen Sie wirklich die "
    "bestehenden Zuordnungen aufheben, den Kontenrahmen wechseln und die Zuordnung erneut vornehmen?");
inline const QString kMsgDatevGewechselt = QStringLiteral("DATEV-Kontenrahmen gewechselt.");
inline const QString kMsgOutlookFehlt = QStringLiteral(
    "Outlook kann nicht verwendet werden, da es nicht auf diesem PC installiert ist.");
inline const QString kMsgAmtskennziffer = QStringLiteral(
    "Die eingegebene Amtskennziffer ist keine Zahl. Bitte Eingabe überprüfen!");
inline const QString kMsgSteuerport = QStringLiteral("Bitte einen Port zwischen 1 und 65535 eingeben.");
inline const QString kMsgPortalFrage = QStringLiteral(
    "Diese Aktion nur durchführen, wenn sichergestellt ist, dass die Portalanwendung auf keinem Arbeitsplatz mehr "
    "läuft. Fortfahren?");
inline const QString kMsgPortalZurueckgesetzt = QStringLiteral(
    "Die Kennung, dass die Portalanwendung im Netzwerk gestartet ist, wurde zurückgesetzt.");
inline const QString kMsgFeldzuordnung = QStringLiteral("Feldzuordnung wurde aktualisiert.");
inline const QString kMsgAnteilOhneSchluessel = QStringLiteral("Keine Zuordnung, Schalter Anteile drücken");
inline const QString kHefelderDatei = QStringLiteral("hefelder_.lst");

// "Mwst. Satz " + number + " ungültig. Der gültige Bereich liegt zwischen 0 und 100%".
QString mwstUngueltigText(int satz);
// "Bitte geben Sie bei ... eine Zahl ein." for a field that needs a number.
QString keineZahlText(const QString& feld);

// ---- Numbers as typed -----------------------------------------------------------------
// A number typed with a decimal comma (a point is taken as well); false for
// anything else, an empty text included.
bool zahlLesen(const QString& text, double& wert);
// A whole number; false for anything else.
bool ganzzahlLesen(const QString& text, int& wert);

// ---- VAT rates --------------------------------------------------------------------------
// The eight rates as typed in percent. Checked rate by rate: the first that is no
// number or lies outside 0 % to 100 % is `ungueltig` (1 to 8). With mwst19
// exactly one rate must be 19 %. The rates as fractions (index 1 to 8).
struct MwstPruefung {
    int ungueltig = 0;
    bool ohne19 = false;
    std::array<double, 9> saetze{};
    bool ok() const { return ungueltig == 0 && !ohne19; }
};
MwstPruefung mwstSaetzePruefen(const QStringList& prozent, bool mwst19);
// A rate (fraction) as the dialog shows it: percent with two decimals.
QString mwstText(double satz);
// A margin (mm) as the dialog shows it: two decimals.
QString druckrandText(double mm);

// ---- Pick lists ---------------------------------------------------------------------------
// Whether a contact carries the category (its first 30 characters) in BRANCHE.
bool kategorieVerwendet(Database& db, const QString& kategorie);

// ---- Settings row switches ---------------------------------------------------------------
// The DATEV chart of VERWTEL2: "SKR 03" for "3", "SKR 04" for anything else.
QString datevKontenrahmen(const QVariant& verwtel2);
// The decimals of settlements by ABRNACHKOMMASTELLEN: 2, 3 or else 4.
int abrNachkommastellen(const QVariant& wert);

// ---- DATEV chart ---------------------------------------------------------------------------
// How many ledger accounts have a DATEV account assigned.
int datevZuordnungen(Database& db);
// DATEVS04 becomes a copy of skr03 (or skr04), row by row through datev (the
// dataset DatevIBDataSet); with zuordnungenAufheben every KONTEN.DATEVKNR is
// cleared first. One unit of work: a failure leaves chart and assignments as they
// were. fortschritt gets "Importiere: " + KNR + " " + Konto per row.
void datevKontenrahmenWechseln(Database& db, Dataset& datev, bool skr03, bool zuordnungenAufheben,
                               const std::function<void(const QString&)>& fortschritt = {});

// ---- Currency and country --------------------------------------------------------------------
QString landName(int land);          // "Deutschland", "Österreich", "Schweiz"
QString waehrungFuerLand(int land);  // "sFr" for 3, else "EUR"
// The question before a change to or from Switzerland.
QString landWechselFrage(const QString& landname, int neuesLand, const QString& geldsymbol);
// The hint after a change between Germany and Austria.
QString mwstHinweisText(const QString& landname);

// ---- Telephony -------------------------------------------------------------------------------
// One row of TAPITEL: the person's id in its key column ("BID", "EID", "LIEFID")
// and the three numbers (PhoneToNumber; 0 when empty or not a number).
void telefonIndexEintragen(Database& db, int id, const QString& schluesselspalte, const QString& tel1,
                           const QString& tel2, const QString& tel3);
// TAPITEL rebuilt from the phone numbers of tenants, owner persons and contacts;
// one unit of work. The number of rows written.
int telefonIndexAufbauen(Database& db);
// Empties TAPITEL (one unit of work).
void telefonIndexLeeren(Database& db);
// The last 20 missed calls of the per-user sections "TAPITEL1" .. "TAPITEL20"
// (TELNR, NAME, DATUM, KATEGORIE) as the rows of the memory table
// U1_DM.TAPILetzt20MemData (TELNR, NAME, DATZEIT, KATEGORIE); rows it held are
// replaced.
void verpassteAnrufeLaden(Dataset& mem, const IniFile& ini);

// ---- Portal, merge fields, shares ---------------------------------------------------------------
// STATUS.PORTALGESTARTET := 0 (commits retaining).
void portalKennungZuruecksetzen(Database& db);
// Whether the merge-field list waits in the program folder.
bool feldzuordnungVorhanden(const QString& programmOrdner);
// The file "hefelder_.lst" of the program folder into STATUS.HEFELDER (commits
// retaining), then the file is removed. False when there is none.
bool feldzuordnungAktualisieren(Database& db, const QString& programmOrdner);
// The merge-field list with the five share fields of tenants (lines 69 .. 73,
// fields 166 .. 170) or owners (lines 109 .. 113, fields 171 .. 175) bound to
// the chosen keys (texts as TAntZuDlg shows them; empty: none). Throws
// std::runtime_error with a German text when the list is too short.
QStringList anteileZuordnen(QStringList felder, bool bewohner, const std::array<QString, 5>& schluessel);

}
}
