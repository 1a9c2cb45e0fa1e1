#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class TxDokument;

// The e-mail templates (table EMAILVORLAGEN): subject and body of the covering
// message, one set per kind of recipient, and the last one used per kind
// (DOMV.INI [VOREINSTELLUNGEN] EMAIL<kind>).
namespace EMailVorlagen {

// The template kind of a recipient kind: tenants 0, owners and owner persons 1,
// contacts 2.
int art(int empfaengerArt);
// The placeholder numbers of the kind (merge position + 1).
int briefanredeNummer(int art);
int nameNummer(int art);

struct Eintrag {
    int nr = 0;
    QString name;
};
QList<Eintrag> liste(Database& db, int art);
// Every distinct subject of the templates, sorted.
QStringList betreffe(Database& db);
// Subject and body of a template; false (nothing changed) when it is gone or its
// body cannot be read.
bool laden(Database& db, int nr, QString& betreff, TxDokument& text);
// Stores subject and body under the name: the kind's template of that name (the
// last when several have it) is overwritten, else a new one gets the next
// number. One unit of work; returns the template's number.
int speichern(Database& db, int art, const QString& name, const QString& betreff, const TxDokument& text);
void loeschen(Database& db, int nr);

// The last template of the kind (-1 none, 0 after a cancelled save).
int zuletzt(int art);
void setZuletzt(int art, int nr);

}

}
