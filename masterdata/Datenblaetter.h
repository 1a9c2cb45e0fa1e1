#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
namespace report {
class Report;
}

// The printed data sheets of a unit and of a house: the texts the sheets'
// named labels get (a layout shows them wherever it places such labels).
namespace Datenblaetter {

// The tenant (or owner) of a unit as the unit sheets show it.
struct Person {
    QString name, vorname, name2, vorname2, zusatz;
    QString strasse, plzOrt, tel, tel2, fax, handy, email;
    QString bank, konto, blz, kontoInhaber;
};
// One row of a share grid: key number and name, share, house total, unit, kind.
struct Anteil {
    int nr = 0;
    QString name;
    QString anteil, gesamt, einheit, art;
};
struct Einheitsblatt {
    int enr = 0;
    QString ebez, hausText;
    Person person; // always the tenant's data
    QString zMonat;
    QStringList zahlungen; // captions of payment kinds 1..8 (empty when not shown)
    QList<Anteil> anteile;
    QStringList personen; // P1..P8 lines
    QStringList freifelder; // F1..F12
    bool lastschrift = false;
    QString gewerbe;
};

// The label texts of a unit sheet: Titel2, Name, Adresse, Tel1, Tel2, Bank,
// ZMonat, Z1..Z8, A1..A24 (at most 24 share lines), P1..P8, F1..F12, LAST, GEWERBE.
QHash<QString, QString> einheitLabels(const Einheitsblatt& b);
// The label texts of a house sheet: HAUS and the free-field captions Frei1..Frei12.
QHash<QString, QString> hausLabels(const QString& hausText, const QStringList& freifelder);

// The person counts of an account for P1..P8: by position, newest first, at
// most eight; the key prefix of the tenant or owner keys.
QStringList personenZeilen(Database& db, int onr, int knr, bool eigentuemerSeite);

// Writes the texts into the labels of those names (a label the layout lacks is skipped).
void labelsSetzen(report::Report& r, const QHash<QString, QString>& texte);

}
}
