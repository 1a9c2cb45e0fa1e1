#pragma once
#include "core/db/Database.h"

#include <QString>
#include <QStringList>

namespace domv {

class Dataset;

// Contacts and suppliers (LIEFERAN) with their house links (KONTAKTONR) and
// account links (LIEFONRKNR): what the contact list shows for its filters, the
// delete, the conversion between contact and supplier, the links, the texts.
namespace Kontakte {

// The list's views.
enum Ansicht { NurKontakte = 0, Lieferanten = 1, KontakteUndLieferanten = 2 };

struct Filter {
    int ansicht = KontakteUndLieferanten;
    QString kategorie; // empty: all categories
    int onr = -1;      // -1: all houses
    QString suche;     // empty: no search
};

// The select of the shared contact dataset from fixed pieces, ordered by name in
// its last line; the values are parameter().
QString select(const Filter& f);
SqlParams parameter(const Filter& f);
// The editor's one row.
inline const QString kSelectEinzeln = QStringLiteral("select * from LIEFERAN where KNR = :INR");
inline const QString kSelectAlle = QStringLiteral("select * from LIEFERAN");

// Captions of the list's views.
QString fensterTitel(int ansicht);
QString gruppenTitel(int ansicht);

// ---- Delete -------------------------------------------------------------------
inline const QString kMsgLieferantMitBuchungen = QStringLiteral(
    "Dieser Lieferant kann nicht gelöscht werden, da noch Buchungen oder OP für diesen Lieferant vorhanden sind. Siehe "
    "Register Listen -> Bereich Buchhaltung -> Kontoauszug-Auswahl Lieferanten-Option Sollstellungen (OP) anzeigen.");
QString loeschFrage(const QString& name);
// False, and nothing deleted, when the supplier's creditor number has bookings.
// Otherwise the account links, the creditor account and the row go in one unit
// of work (the house links with the row); a refusal of the database undoes it and rethrows.
bool loeschen(Database& db, int knr);

// ---- Conversion ---------------------------------------------------------------
QString lieferantFrage(const QString& name);
QString lieferantAngelegt(const QString& name, int liefknr);
// The contact becomes a supplier under the next proposed creditor number (the
// database creates its creditor account); the number, or 0 when none is free
// (nothing changed). Commits.
int zuLieferant(Database& db, int knr);

QString kontaktBuchungen(int liefknr);
QString kontaktFrage(int liefknr, const QString& name);
// hausText: the house box's text, empty for all houses.
QString kontaktAngelegt(const QString& name, const QString& hausText);
// The supplier becomes a contact of the house (-1: all houses): its account links
// and creditor account go. Commits.
void zuKontakt(Database& db, int knr, int onr);

// ---- Links --------------------------------------------------------------------
// House links of a contact with the house's name and street.
inline const QString kHausLinks = QStringLiteral(
    "select k.KONTAKTNR, k.ONR, o.OBEZ, o.OSTRASSE from KONTAKTONR k left join OBJEKTE o on o.ONR = k.ONR "
    "where k.KONTAKTNR = :KNR\norder by k.ONR");
// Account links of a supplier whose account still exists, with its name.
inline const QString kKontoLinks = QStringLiteral(
    "select l.LNR, l.ONR, l.KNR, l.LIEFKNR, k.KBEZ from LIEFONRKNR l join KONTEN k on k.ONR = l.ONR and k.KNR = l.KNR "
    "where l.LNR = :LNR\norder by l.ONR, l.KNR");
// Links the house to the contact; a house linked already stays as it is (false). Commits.
bool hausVerknuepfen(Database& db, int knr, int onr);
void hausLoesen(Database& db, int knr, int onr);
// Links an expense account of a house to the supplier; an existing link stays (false). Commits.
bool kontoVerknuepfen(Database& db, int lnr, int onr, int knr, int liefknr);
QString kontoLoesenFrage(int onr, int knr, const QString& kbez);
void kontoLoesen(Database& db, int lnr, int onr, int knr);

// ---- Texts ----------------------------------------------------------------------
// The address for the clipboard, lines joined by the platform's line end.
QString adresse(const QString& anrede, const QString& titel, const QString& vorname, const QString& name,
                const QString& zusatz, const QString& strasse, const QString& plz, const QString& ort);
// The texts a picker hands back of the current row: full name, name, first name,
// addition, contact person, street, postcode and town, address, both telephones,
// fax, mobile, e-mail, bank name, bank code, account number, BIC and IBAN.
QStringList auswahlTexte(const Dataset& ds);

// Fields and headers of "KONTAKTE.CSV" for a view.
QStringList csvFelder(int ansicht);
void csvUeberschriftenSetzen(Dataset& ds);
inline const QString kCsvDatei = QStringLiteral("KONTAKTE.CSV");

}
}
