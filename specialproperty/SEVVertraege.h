#pragma once
#include "core/db/Dataset.h"

#include <QDate>
#include <QString>

namespace domv {

// The contract list of the special-property window and of the contract
// chooser, and the deletion of a contract.
namespace SEVVertraege {

// "Aktuelle Verträge", "Abgelaufene Verträge", "Alle" (VertraegeCBox).
enum Zeit : int { Aktuell = 0, Abgelaufen = 1, Alle = 2 };

struct Filter {
    Zeit zeit = Aktuell;
    // One house; otherwise the houses of the window's house list, those of
    // kind 0 or 2 that the logged-in administrator may see.
    bool einHaus = true;
    int haus = 0;
    int verwNr = -1; // GET_HAUSLIST_TYP's administrator filter (-1: every administrator)
    QDate heute;
    // A text the owner text (account, names, unit) must contain, without regard to case.
    QString suchtext;
    // 0 or more: only contracts with a surplus above it (the rent-surplus page).
    double ueberschussMin = -1;
};

// Sets the select and the parameters of a contract list (SEVIBDataSet or the
// chooser's SEVIBQuery); the caller opens it.
void listeSetzen(Dataset& ds, const Filter& f);

extern const QString kMsgKeineObjekte;
extern const QString kMsgSammlerVorhanden;
// "Wichtiger Hinweis: SE-Vertrag und alle Buchungen (!) … wirklich löschen?"
QString loeschFrage(int onr, const QString& eigentuemerText);

// Postings of collectors of the contract, or, without such postings, its
// items in a collector: a contract with any of them is not deleted.
int sammlerAnzahl(Database& db, int onr, int sevknr);

// Deletes the contract in one unit of work: its postings on the sub-accounts,
// the contract on every other posting and on the owner account, the contract
// with its items, and, with the house's last contract, the house's processed
// months. A failure leaves everything as it was and reaches the caller.
void loeschen(Database& db, int onr, int sevknr);

}

}
