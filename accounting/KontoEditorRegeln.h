#pragma once
#include "core/Messages.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

class Database;
class Dataset;

// The rules of the account editor that need no window: the reserved numbers, the
// lists it offers, the defaults of a new account, the checks before saving and
// how the entries are written to the account row.
namespace KontoEditorRegeln {

// 60000 to 60090 and 60100 to 60190 in steps of 10, 98000 and 99990.
QStringList reservierteNummern();
bool istReserviert(int knr);

// Cost circles of the tenant side ("Betriebskostenabrechnung", "Heizkostenabrechnung",
// "Nicht umlagefähig") and of the owner side ("Hausgeldabrechnung", "Nicht umlagefähig").
QStringList kostenkreise(bool bewohnerSeite);
int kostenkreisIndex(bool bewohnerSeite, const QVariant& kkstnr);
int kostenkreisWert(bool bewohnerSeite, int index);
bool nichtUmlagefaehig(bool bewohnerSeite, int index);

// Heating-cost positions of the internal and the external settlement.
QStringList heizlisteIntern();
QStringList heizlisteExtern();
int heizExternPosition(const QVariant& iheizext); // 0 or -1 -> 0, 10 -> 1, 20 -> 2, 50 -> 3, 30 -> 4, 40 -> 5
int heizExternWert(int position);                 // -1, 10, 20, 50, 30, 40
QString heizHinweis(bool bewohnerSeite, int position);

// VAT shares of an expense or income account (IFREI1 0..2).
QStringList ustAnteile();
// Proposals of the balance-sheet groups (BKART) and remarks of stock accounts.
QStringList bilanzgruppen(bool aktiv);
QStringList bemerkungen();

// HEIZEXTERN of the house: its heating costs are billed externally.
bool heizExtern(Database& db, int onr);
// The DATEV account entered must exist in the DATEV chart; empty when it does (or none is entered).
QString datevPruefen(Database& db, const QString& eingabe);

// A share leaving its field: the refusal when it is out of 0..100.
QString anteilPruefen(double prozent);

// Fills the row appended for a new account of the class.
void neuesKontoVorbelegen(Dataset& konten, int klasse, bool bewohnerSeite);

// What the editor holds when it saves.
struct Eingaben {
    bool neu = false;
    bool stammKto = false;
    int onr = 0;
    int klasse = 0;
    int objektArt = 0;      // 0 rental, 1 owners' association, 2 both
    bool bewohnerSeite = true;
    QString nummer;         // the number edit
    QString name;
    bool umlagePanel = false;   // allocation panel visible (class 1 and 19)
    bool umlageAktiv = false;   // allocation controls enabled and visible
    int kostenkreis = -1;       // index in the cost-circle list, -1 none
    double anteil1 = 100.0;
    double anteil2 = 0.0;
    int schluessel1 = 0;        // key number, 0 none
    int schluessel2 = 0;
    bool ustPanel = false;
    std::optional<double> ustProzent; // the chosen VAT rate in percent
    int ustAnteil = 0;          // IFREI1
    bool umlageAufMieter = false;
    bool heizSichtbar = false;
    bool heizExtern = false;
    int heizPosition = 0;
    bool aktiv = true;          // classes 24 and 27
};

// Which control a refusal sends the focus to.
enum class Feld { Keines, Kostenkreis, Nummer, Name, Schluessel1, Schluessel2, Anteil1 };
struct Befund {
    QString text;
    MsgKind art = MsgKind::Information;
    Feld feld = Feld::Keines;
};

// The checks of saving in their order; the first failing one, or none.
std::optional<Befund> eingabenPruefen(const Eingaben& e, Database& db);
// Writes the entries into the row being edited (the caller posts it).
void schreiben(Dataset& konten, const Eingaben& e);

}
}
