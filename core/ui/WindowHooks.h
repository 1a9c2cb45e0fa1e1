#pragma once
#include "core/Hooks.h"

class QWidget;

namespace domv {

class Database;
class Dataset;

// Windows of a later subsystem that an earlier one opens, installed by their
// subsystem's registration at start (the hook catalogue, core/Hooks.cpp, says
// who installs each and what a call does while it is missing).
namespace WindowHooks {

// The administration dialog of the very first start on administrator verwNr;
// returns the staff member chosen in it (-1 without staff log-in).
using ErsterStartDialog = Hook<int(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)>;
ErsterStartDialog& ersterStartDialog();

// The e-mail account editor on the current row of the account dataset (already
// appended or in edit); it fills, posts or cancels the row. standardKontoZeigen
// shows its check box "Als Standard-Konto festlegen". True when saved.
using EmailKontenEditor = Hook<bool(Dataset& konten, bool standardKontoZeigen, QWidget* parent)>;
EmailKontenEditor& emailKontenEditor();

// The template-chart list "Musterkontenrahmen": the template chosen in it, -1
// when none was chosen.
using MusterkontenrahmenListe = Hook<int(QWidget* parent)>;
MusterkontenrahmenListe& musterkontenrahmenListe();

// The payment-kind editor "Zahlung" on one side of a house's payment kinds: a
// new kind appended to the side's dataset (nr -1) or the kind nr edited on its
// current row. True when a kind was saved.
struct ZahlungsartAufruf {
    Dataset* vorausz = nullptr; // the open dataset of the side's kinds
    bool bewohner = true;       // the tenants' side (else the owners')
    bool ersteZeile = false;    // the dataset stands on its first row
    int haus = 0;
    int nr = -1;
    int anzahl = 0; // kinds the side has
};
using ZahlungsartEditor = Hook<bool(const ZahlungsartAufruf& aufruf, QWidget* parent)>;
ZahlungsartEditor& zahlungsartEditor();

// The balance update of one house after its settlement period moved (the data
// repairs and the recomputation of the stored balances, with its closing message).
using KontostaendeAktualisieren = Hook<void(Database& db, int onr, QWidget* parent)>;
KontostaendeAktualisieren& kontostaendeAktualisieren();

}

// True when no administrator password is set (STATUS.CPPW) or the administrator
// password prompt accepted it; a plain password of an earlier version is then
// stored in its protected form.
bool AdminKennwortPruefen(Database& db, QWidget* parent);

}
