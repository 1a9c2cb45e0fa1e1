#pragma once
#include <QDate>
#include <QString>

namespace domv {

class Database;

// The former tenants and owners of a house (accounts current + 1 to + 99 of a
// unit): the list with its filters, its status texts and the undo of a change.
namespace FrueherePersonen {

enum Datumsart { Auszug, Einzug, EinUndAuszug, Bewohnt };

struct Filter {
    bool mieter = true;
    int enr = -1;          // -1: all units
    bool zeitraum = false; // false: "Gesamter Zeitraum"
    QDate von, bis;
    Datumsart art = Bewohnt;
};
// The select of the list (parameters ONR, and ENR, VON, BIS as the filter uses
// them), with the columns HNAME, VORNAME, NAME, BEGINN, ENDE, EBEZ, ENR, KNRSTR, KNR, ONR.
QString select(const Filter& f);
// All former parties of the house.
int anzahl(Database& db, int onr, bool mieter);

struct Status {
    QString zeile; // the status bar
    QString label; // beside the filters
};
Status status(int gezeigt, int alle, bool mieter);

// Bookings of the house on the account that belong to a collective posting.
int sammler(Database& db, int onr, int knr);
// Deletes the former party's account with all that hangs on it (rule KONTEN_AD),
// in the caller's unit of work.
void loeschen(Database& db, int onr, int knr);
QString loeschenFrage(const QString& name);

QString titel(bool mieter);

inline const QString kMsgSammler = QStringLiteral(
    "Wichtiger Hinweis: Für diesen Bewohner/Eigentümer sind Buchungen/Sammler vorhanden. Bewohner/Eigentümer kann nicht "
    "gelöscht werden!\rSie müssen die Buchungen im Kontoauszug - Kontenklasse Debitoren und Sammler in Übersicht Bankkonto "
    "manuell löschen.");
inline const QString kMsgKeinEintrag = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");

}
}
