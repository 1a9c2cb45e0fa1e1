#pragma once
#include "accounting/HDBuch.h"

#include <QString>

namespace domv {

class Database;
class Dataset;

// The entry of the booking dialog as it is stored as a template ("Hi&nzuf.").
struct VorlageEintrag {
    QString Text;
    QString KontoStr;      // the debit account field as shown
    QString KontoStrH;     // the credit account field as shown (double entry only)
    int KontoSoll = -1;
    int KontoHaben = -1;
    bool Doppelt = false;  // the view "Doppelte Buchführung"
    double Mwst = 0.0;     // rate in percent
    double Betrag = 0.0;
    bool Einnahme = false;
    int Haus = 0;
};

// The filter of the template list.
struct VorlagenFilter {
    bool Doppelt = false;  // templates with a counter account
    bool Einnahme = false; // single entry: income ("J") or expense ("N") templates
    int Haus = -1;         // -1: all houses
};

// Booking templates (BUCHVORL) and their household-services shares
// (HDBUCH_VORL, rows go with the template). The routines write no commit; the
// windows end each save or deletion as a unit of work of its own.
namespace Buchungsvorlagen {

extern const QString kMsgNichtSpeicherbar;
extern const QString kFrageHD;
QString gespeichertMeldung();

// An entry needs its text and debit account, in double entry also the credit account.
bool speicherbar(const VorlageEintrag& e);
// Appends the template through the template dataset; its number (BUCHVORL_NR_GEN).
int anlegen(Dataset& vorlagen, const VorlageEintrag& e);

// One row per kind with an amount, in kind order.
void hdAnlegen(Database& db, int nrVorl, const HDAnteile& a);
// Replaces the template's shares by those with an amount.
void hdErsetzen(Database& db, int nrVorl, const HDAnteile& a);
HDAnteile hdLaden(Database& db, int nrVorl);

// Opens the list dataset on the filter (house bound as a parameter).
void listeOeffnen(Dataset& vorlagen, const VorlagenFilter& f);
void loeschen(Database& db, int nr);

// The picker's selection type for the template's account: any account in double
// entry, income or debtor accounts (6) for single-entry income, else expense or
// creditor accounts (2).
int auswahlart(bool doppelt, const QString& ein);
// The §35a shares apply to an expense account on a visible side.
bool hdMoeglich(int klasseS, int klasseH, bool doppelt);

}
}
