#pragma once
#include "core/ListEntry.h"

#include <QString>
#include <QVariantList>
#include <array>

namespace domv {

class Database;

// The advisory board of an owners' association: three seats on the house row
// (OBJEKTE.VBR_NR1..3) holding owner persons (EIGADR.EIGNR); empty or 0 = free.
namespace Beirat {

using Sitze = std::array<int, 3>; // 0 for a free seat

extern const QString kMsgVoll;
// Reads the seats of three field values (null or 0: free).
Sitze sitze(const QVariant& nr1, const QVariant& nr2, const QVariant& nr3);
// The seat (0..2) a new member takes: the first free one; -1 when all three are taken.
int freierSitz(const Sitze& s);
// The seat (0..2) of an owner person, the first match; -1 when not on the board.
int sitzVon(const Sitze& s, int eignr);
// The owner persons of the seats (numbers above 0), for a letter to the board.
QVariantList mitglieder(const Sitze& s);

// The members of a board as the house dialog's page shows them: the owner
// persons whose number is one of the seats and above 0.
extern const char* const kSelectMitglieder;
// The houses of management kind 1 or 2 (owners' associations) as box entries "007 Name, Street".
EntryList wegHaeuser(Database& db);
// The seats stored on a house.
Sitze gespeichert(Database& db, int onr);

}
}
