#pragma once
#include <QList>
#include <QString>

namespace domv {

class Database;

// The two checks that repair data imported long ago from version 6: collective
// direct-debit postings whose amount differs from their postings, and account
// settings and payment parts of the accounting.
namespace ImportPruefungen {

struct Sammler {
    int lbnr = 0;
    double betrag = 0;
    QString text;
    double summe = 0;
};

// Collective postings of this program (not of special-property management)
// without open amount whose amount differs from the sum of their postings.
QList<Sammler> fehlerhafteSammler(Database& db);
// When the collective's own open-item number is its LBNR, its postings get their
// full amounts open again (committed); true when that happened.
bool offenePostenZuruecksetzen(Database& db, int lbnr, int eigeneOpnr);
QString sammlerHinweis(int lbnr);
QString sammlerErgebnis(int fehlerhaft, int angepasst);

// The accounting check as one unit of work: a failure changes nothing. Returns
// the number of postings whose open-item columns were cleared.
int buchhaltungPruefen(Database& db);
QString buchhaltungFrage();
QString buchhaltungErgebnis(int aktualisiert);
QString andereBenutzerText(int weitere);

}
}
