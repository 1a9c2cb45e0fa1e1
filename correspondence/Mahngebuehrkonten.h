#pragma once
#include <QStringList>

namespace domv {

class Database;

// Before dunning letters charge their fees as fixed amounts: every house of the
// chosen recipients needs its dunning-fee account (OBJEKTE.BKTOMAHN for tenants,
// EKTOMAHN for owners) and that account's allocation key.
namespace Mahngebuehrkonten {

struct Konto {
    int konto = 0;       // the fee account
    int schluessel = -1; // its allocation key KUSCHLNR1, -1 when not 1..99
};
// The fee account of the house for tenant (account up to 199999) or owner
// accounts; false when the house has none.
bool HasMahnKonto(Database& db, int onr, int knr, Konto* konto = nullptr);
// The message for every house without fee account, read at each change of
// house along the entries (empty when all have one).
QStringList CheckMahnKonten(Database& db, const QStringList& eintraege);
QString fehltText(int onr);

}

}
