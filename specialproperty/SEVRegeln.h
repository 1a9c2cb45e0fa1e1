#pragma once
#include "core/db/Database.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace domv {

// The rules of special-property contracts and their sub-ledger items that every
// page of the special-property window shares: numbering, item kinds and
// statuses, the direction of an item, the open contract dates and the display
// texts of the contract and item lists.
namespace SEVRegeln {

// A contract without start or end date carries these dates; every display
// shows them blank and every period test treats them as open.
QDate offenerBeginn(); // 01.01.1753
QDate offenesEnde();   // 31.12.5000

// Item kinds (SEVMIETEN.KNR) and the house's sub-accounts of the same numbers.
enum Art : int {
    Verwalterverguetung = 50,
    HausgeldAnWEG = 51,
    ZufuehrungSonderruecklage = 52,
    Entnahmen = 53, // also the rent-surplus payouts
    SonstigeAusgaben = 54,
    Mietgutschrift = 60,
    Mehrerloes = 61,
    Mietzuschuss = 62,
    Garantiegeber = 63,
    SonstigeEinnahmen = 64,
};
bool istArt(int knr);     // 50-54 or 60-64
bool istAusgabe(int knr); // 50-54
// The kind's name from TVars.SEVAusgabeArten / SEVEinnahmeArten; empty for other numbers.
QString artName(int knr);

// Item statuses (SEVMIETEN.STATUS); an empty status is an automatic rent credit.
enum Status : int {
    Offen = 0,
    OffenAusRuecklage = 1,
    Erstellt = 2,
    ErstelltAusRuecklage = 3,
    UeberschussOffen = 4,
    UeberschussUeberwiesen = 5,
    Gebucht = 10,
};

// An expense of a non-negative amount or an income of a negative amount takes
// money out of the contract's bank account and is paid by transfer ("-"); every
// other item is collected by direct debit ("+").
bool perUeberweisung(int knr, double betrag);
QChar vorzeichen(int knr, double betrag);

// Account numbers: contract 300000 + unit × 100, owner 200000 + unit × 100.
int vertragsKonto(int enr);
int eigentuemerKonto(int enr);
int einheitDesVertrags(int sevknr);

// The column values of the house's ten sub-accounts 50-54 and 60-64 (KONTEN
// rows, SEV 1), made when the first contract of a house is saved.
std::vector<SqlParams> unterkonten(int onr);

// Display texts of the lists; an empty value gives an empty text.
QString datumText(const QVariant& datum);        // dd.MM.yyyy, blank for the open dates
QString jahrMonatText(const QVariant& jahrMonat); // 202403 -> "Monat: 03.2024", blank for 0
QString statusText(const QVariant& status);       // "Neu" for 0, "Erstellt" otherwise
QString betragText(const QVariant& betrag);       // absolute amount, "#,##0.00 " + currency symbol
QString kontoText(const QVariant& knr);           // "60 Mietgutschrift"; blank for another number
QString vorzeichenText(const QVariant& knr, const QVariant& betrag);
// The owner text of a contract: owner account, surname, first name, unit.
QString eigentuemerText(const QVariant& eigknr, const QString& name, const QString& vorname, const QString& einheit);


}

}
