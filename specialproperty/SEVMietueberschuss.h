#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace domv {

class Database;

// Paying owners the surplus of their sub-ledgers: the surplus of a contract at
// a cut-off date and the payout items (kind 53, status 4) of the contracts
// above the minimum. The transfers run through SEVUebLast and SEVZahlungslauf,
// the postings through SEVSollBuchung.
namespace SEVMietueberschuss {

inline const QString kMsgAusgeglichen =
    QStringLiteral("Der Saldo aller Verträge ist ausgeglichen. Keine Auszahlung von Mietüberschüssen erforderlich.");
inline const QString kFrageOffeneSollstellungen = QStringLiteral(
    "Für einige Verträge wurde die Verwaltervergütung, Hausgeld etc. noch nicht gebucht, siehe\r\"Monatliche Verarbeitung\". "
    "Dies führt zu einer falschen Berechnung des Mietüberschusses.\r\rTrotzdem Sollstellungen für den Mietüberschuß durchführen?");
inline const QString kKeineUeberweisungen = QStringLiteral("< Es müssen keine Überweisungen erstellt werden. >");
inline const QString kKeineSollstellungen = QStringLiteral("< Keine Sollstellungen vorhanden. >");
inline const QString kLoeschFrage = QStringLiteral("Markierte Überweisung wirklich löschen?");
inline const QString kListeDruck = QStringLiteral("SEVMUListeDrucken");
inline const QString kSollListeDruck = QStringLiteral("SEVSollBuPrint");

QString erzeugtText(int anzahl);   // "3 Sollstellung(en) erzeugt."
QString erstelltText(int anzahl);  // "3 Überweisung(en) erstellt."
// The minimum of DOMV.INI as the page uses it: a negative amount counts as 0.
double mindestbetrag(double eingestellt);
// "MIETUEBERSCHUSS_": the name part of a payout file run (the date follows).
QString namensZusatz();

// The surplus at the cut-off date: rent credits (any status) and posted other
// income, under a minimum rent guarantee (kind 2) also the posted subsidies 62,
// less the posted expenses and every payout 53 whatever its status.
double VertragsUeberschuss(Database& db, int onr, int sevknr, int garantieArt, const QDate& stichtag);

struct Vertrag {
    int onr = 0;
    int sevknr = 0;
    int garantieArt = 0;
};
// UeberschussBerechnen: stores UEBERSCHUSS of every contract, one unit of work.
void UeberschussBerechnen(Database& db, const QList<Vertrag>& vertraege, const QDate& stichtag);

// OffeneSollstellungenPruefen's test: true when one of the banks holds items
// not posted yet (or collectors).
bool offeneSollstellungen(Database& db, const QList<int>& bankNummern);

// "Mietüberschuß  " + the owner text read as the contract account ("E" → "S"), 70 characters.
QString sollstellungsText(const QString& eigentuemerText);

// A listed contract whose surplus becomes a payout item.
struct Auszahlung {
    int onr = 0;
    int sevknr = 0;
    int sevbanknr = -1;
    int belegnr = 0;          // the contract's counter; the item gets the next number
    double betrag = 0.0;
    QString eigentuemerText;
};
// Whether a surplus is paid out: the amount the item would carry is above the minimum
// (a surplus already turned into an item is -1 and never is).
bool auszuzahlen(double ueberschuss, double mindest);
// UeberschussSollstellungAnlegen: appends one payout item (inside the caller's unit of work).
void UeberschussSollstellungAnlegen(Database& db, const Auszahlung& a, const QDate& datum, int jahrMonat);
// Every payout item above the minimum and its contract's counter, cut-off date and
// surplus mark in one unit of work; a contract at or below the minimum is left
// alone, whatever list the caller hands in. A failure leaves nothing and reaches
// the caller. fortschritt(i) reports each contract of the list before it is done.
int SollstellungenAnlegen(Database& db, const QList<Auszahlung>& liste, const QDate& stichtag, double mindest,
                          const std::function<void(int)>& fortschritt = {});

}
}
