#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace domv {

class Database;

// The resolutions collection of an owners' association (BESCHLUSS with its notes
// BESCHLUSS_V and documents BESCHLUSS_ANH, which follow a renumbering and go with
// the resolution).
namespace Beschluesse {

// The kinds 0 to 6 ("o. EV" …) and statuses 0 to 13 ("Bestandskräftig" …); an
// empty value or one outside the tables gives an empty text.
QString artKurz(const QVariant& art);
QString artLang(int art);
inline constexpr int kArten = 7;
QString statusText(const QVariant& status);

// The highest running number of the house plus one; 1 for a house without resolutions.
int naechsteLfdNr(Database& db, int onr);

// The plain text of a stored description (RTF, or plain text as it stands); empty for none.
QString klartext(const QString& beschreibung);

struct Uebernahme {
    int neu = 0;
    int aktualisiert = 0;
    QStringList ohneThema; // items left out: "1.2" for an item without short description
};
// Carries the items of the meeting marked for the collection into it, in agenda
// order: an item without a resolution (or whose resolution no longer exists) gets
// a new one with the next number, dated and placed as the meeting, kind 0, status
// 0; a linked one gets its topic and wording renewed. One unit of work.
Uebernahme themenUebernehmen(Database& db, int onr, int vernr);
// True when the meeting has items marked for the collection.
bool themenMarkiert(Database& db, int onr, int vernr);

}

}
