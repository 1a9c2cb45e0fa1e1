#pragma once
#include "core/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// The rules of the transfer list (TUListeDlg): its texts by mode, the bank codes
// and paying accounts of mode 3, the select of the listed orders and the end of
// a run (the written orders deleted or kept with DRUCKEN "N").
namespace Ueberweisungsliste {

inline const QString kMsgKeineBanken = QStringLiteral(
    "Es können keine Überweisungen erstellt werden, weil noch keine Bankkonten (Register Verwaltung -> Gruppe Haus -> "
    "Schalter Konten -> Bestandskonten) eingegeben wurden.");
inline const QString kMsgNeu = QStringLiteral(
    "Damit die erzeugten Überweisungen über das Banking-Modul korrekt erkannt und automatisch verbucht werden können, "
    "muss ein offener Posten für die überweisung erstellt werden.\r\rDiese offenen Posten erstellen Sie zum einen über "
    "den Zahlungsplaner oder über die Buchen-Maske. Eine Erzeugung einer Überweisung ohne offenen Posten ist nicht möglich.");
inline const QString kMsgListeLeer = QStringLiteral("Die Überweisungsliste ist leer.");
inline const QString kFrageListeDrucken = QStringLiteral(
    "Die Überweisungen wurden erstellt. Wollen Sie jetzt eine Liste der erstellten Überweisungen drucken?");
inline const QString kFrageLoeschen = QStringLiteral(
    "Die Überweisungen wurden erstellt. Wollen Sie jetzt die erstellten Überweisungen löschen?");
inline const QString kFormulareName = QStringLiteral("Überweisungsvordrucke");
// "Bitte legen Sie die <forms> in Ihren Drucker ein.\rDer Ausdruck wird gestartet."
QString formulareEinlegenText();
// "Überweisung "<payee>" wirklich löschen?"
QString loeschenFrage(const QString& empf);
QString anzahlText(int anzahl);
QString listenTitel(const QString& datumText);

// Caption of the window and of its print button; a SEPA file's caption names
// its message (sepaNachricht, "pain.001.001.09").
QString titel(int modus, bool sepa, const QString& sepaNachricht = {});
QString druckKnopf(int modus, bool sepa);
// Payee's BIC and IBAN instead of account and bank code.
bool sepaSpalten(int modus, bool sepa);

// Mode 3: one entry per bank code of the bank accounts (BANKEN.ART 0), named
// after its first account: "<name> (BLZ <code>)".
struct Bankleitzahl {
    QString text;
    QString blz;
};
QList<Bankleitzahl> BankleitzahlenLaden(Database& db);
// The bank code between "(BLZ " and ")", empty without one.
QString bankleitzahlAusText(const QString& text);
// The paying accounts of a bank code (every kind), for the transfer editor's choice.
struct Zahlerkonten {
    QList<int> nummern;
    QStringList texte; // "<short name>, Konto <account>, BLZ <code>, <name>, <holder>"
};
Zahlerkonten AuftraggeberListeLaden(Database& db, const QString& blz);

// The payer of a bank account (BANKEN), trimmed.
struct Zahler {
    QString inhaber, bezeichnung, blz, konto, plzOrt, strasse;
};
Zahler zahler(Database& db, int bankNr);

// Which orders the list shows: transfer orders of one bank account (modes 0-2),
// of the accounts of one bank code (mode 3) or of all banks; with nurGewaehlte
// only those chosen for the run (DRUCKEN "J").
struct Filter {
    int modus = 0;
    bool alleBanken = false;
    int bankNr = 0;
    QList<int> bankNummern;
    bool nurGewaehlte = false;
    // Given: only these orders (those a file run wrote), whatever DRUCKEN says.
    QList<int> nurAuftraege;
};
// The select from fixed pieces with its parameters; values only as parameters.
QString auswahlSql(const Filter& f);
SqlParams auswahlParameter(const Filter& f);

// After a run: the written orders deleted, or kept with DRUCKEN "N" (a file run
// has set it already with its rows). Does not commit.
void Abschliessen(Database& db, const QList<int>& anr, bool loeschen);

}
}
