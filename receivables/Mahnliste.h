#pragma once
#include "core/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace domv {

class Dataset;

// The dunning list: the parameters of its dataset (TU1_DM.MahnlistIBQuery over
// GET_MAHNLISTE), the texts of its fields, and what its item commands write.
// The routines that write are one unit of work each.
namespace Mahnliste {

// The "Anzeigen" choice; its index is the level filter of the procedure.
QStringList anzeigenTexte();
// "Gruppiert nach".
enum Gruppierung { ObjektKonto = 0, Objekt = 1, Ungruppiert = 2 };
QStringList gruppierungTexte();

struct Auswahl {
    int onr = -1;          // -1: "Alle Häuser" (1 to 999)
    int mahnstufe = 0;     // index of "Anzeigen"
    bool slev = true;      // "SLEV anzeigen": items of a direct-debit collector too
    bool mahnAlt = false;  // open credits and overpayments in the amounts (MahnungAlt)
    int verwNr = -1;       // -1: the houses of every administrator
    double mahnenAb = 0.0; // listed only when the amount exceeds it in either direction
    QDate abDatum = {};    // the key date, today
};
// Sets the parameters of the list dataset.
void parameterSetzen(Dataset& ds, const Auswahl& a);

// Shown texts of the list's fields.
QString sperreText(const QVariant& sperre);
QString stufeText(const QVariant& stufe);
// n = days from today to the due date: "gestern", "heute", "morgen",
// "seit n Tagen", "in n Tagen"; empty without a due date.
QString zahlungszielText(const QVariant& zzdatum, const QDate& heute);
// Text handlers (SPERRE, STUFE, ZZDATUM against the current date), display
// formats (DATUM "dd.mm.yy", BETRAG with the currency symbol) and captions.
void anzeigeEinrichten(Dataset& ds, const QString& geldsymbol);
// "#,##0.00 " followed by the currency symbol.
QString betragText(double betrag, const QString& geldsymbol);

// One listed item as the commands need it.
struct Posten {
    int onr = 0;
    int knr = 0;
    QString knrstr;
    QDate datum;
    QDate zzdatum;
    QVariant stufe; // null: no level
    QString text;
    QString sperre;
    int opnr = 0;
    double betrag = 0.0;
};
std::vector<Posten> posten(const Dataset& ds);
double summe(const Dataset& ds);

// The level of one item, on every row of the item.
void stufeSetzen(Database& db, int opnr, int stufe);
// "Alle Mahnstufen ändern" for every listed item in order: raising moves an
// empty level to 1, 1 to 2, 2 to 3 and leaves 3 and RA (4); setting writes 1, 2
// or 3. The new level of one item, or nothing to write.
QVariant neueStufe(const QVariant& stufe, bool erhoehen, int ziel);
void alleStufenAendern(Database& db, const std::vector<Posten>& liste, bool erhoehen, int ziel);
// The due date of one item, on every row of the item.
void zahlungszielSetzen(Database& db, int opnr, const QDate& datum);

// The jump from an item to a view of the main window (action codes of the
// main window's dispatcher): 1 manual debit posting, 2 account statement,
// 3 account sheet, 4 rent and house-money income, 14 master data, 17 bank-account
// overview. "Stammdaten" of a former tenant's or owner's account becomes 15
// (its KONTEN row has the person's list number LINR), or -1 without that row.
struct Sprung {
    int code = -1;
    int onr = 0;
    int enr = 0; // the unit of the account
    int knr = 0;
};
Sprung sprung(Database& db, int code, int onr, int knr);

inline const QString kMsgGruppenzeile = QStringLiteral(
    "Bitte zuerst eine Mahnung in der Liste anklicken. (Hinweis: Nicht eine Zeile \"Haus\" oder \"Konto\").");
inline const QString kFrageAlleAendern = QStringLiteral("Sind Sie sicher, dass Sie alle Mahnstufen in der Liste ändern möchten?");
inline const QString kLeer = QStringLiteral("<Keine Mahnungen>");

}
}
