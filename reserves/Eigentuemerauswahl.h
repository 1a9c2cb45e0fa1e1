#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The owner accounts a serial print of the current house offers: accounts above
// 199999 with an owner holding whose period overlaps the given one, shown as
// "E.001.00 Name", filtered by the preselection.
namespace Eigentuemerauswahl {

enum class Vorauswahl { Alle = 0, Aktuelle = 1, Fruehere = 2 };
QStringList vorauswahlTexte(); // "Alle", "Aktuelle", "Frühere"

struct Eintrag {
    int knr = 0;
    QString text;
};
QList<Eintrag> liste(Database& db, int onr, const QDate& von, const QDate& bis, Vorauswahl v);

// The result of a choice: "<house>_<account>" per entry.
QString ergebnis(int onr, int knr);
// The account of a result entry, 0 when it is none.
int konto(const QString& ergebnis);

}

inline const QString kMsgDrucklisteLeer = QStringLiteral("Die Druckliste ist leer. Ausdruck nicht möglich.");

}
