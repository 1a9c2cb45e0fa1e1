#pragma once
#include <QString>
#include <QStringList>

namespace domv {

// Addresses copied to the clipboard by the master-data windows: one line end for
// all of them, the platform's, so that a copy pastes as lines in any program.
namespace Adresskopie {

QString zeilenende();
// The lines trimmed, empty ones left out, joined without a final line end.
QString text(const QStringList& zeilen);

struct Person {
    QString anrede, titel, vorname, name, zusatz, strasse, ort;
};
// One person: salutation and title, first name and name, addition, street, place.
QString einzeln(const Person& p);
// Two persons of one address: a line each (salutation, title, first name, name),
// then the first one's street and place.
QString zwei(const Person& p1, const Person& p2);

}
}
