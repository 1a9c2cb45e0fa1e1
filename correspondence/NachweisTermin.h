#pragma once
#include "core/Hooks.h"

#include <QDateTime>
#include <QString>

namespace domv {

class Database;

// An evidence record taken over as an appointment of the CRM's calendar.
struct NachweisTermin {
    QDateTime beginn;
    QString betreff;
    int knr = 0;   // 0: none; up to 99999 a contact, up to 200000 a tenant, else an owner account
    int onr = 0;   // 0: no house
    QString notiz; // the record's remark
    int mitarbeiterId = 0;
    // When the appointment was made (ERFASST); invalid: now.
    QDateTime erfasst;
    QDateTime erfasstAm() const { return erfasst.isValid() ? erfasst : QDateTime::currentDateTime(); }
};

namespace NachweisTerminHooks {
// Posts the appointment through the CRM's appointment rules and returns its
// number; does not commit. Installed by the CRM; while it is missing the plain
// insert below is used.
using TerminEintragen = Hook<int(Database& db, const NachweisTermin& termin)>;
TerminEintragen& terminEintragen();
}

// The columns the appointment gets: "KKNR", "BKNR" or "EKNR" for the account
// (empty for none).
QString terminKontoSpalte(int knr);
// The plain insert into TERMINE_CRM; the appointment's number. Does not commit.
int terminDirektEintragen(Database& db, const NachweisTermin& termin);
// Makes the appointment (through the CRM when it is there) in a unit of work of
// its own; the evidence record stays as it is. The appointment's number.
int nachweisAlsTermin(Database& db, const NachweisTermin& termin);

}
