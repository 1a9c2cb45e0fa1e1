#pragma once
#include <QList>
#include <QString>

namespace domv {

class Database;

// One DATEV client ("Mandant") as the journal and the transfer files read it:
// the houses handed to one tax adviser, the adviser's and the client's numbers,
// the clerk's initials, the folder that receives the export and its file format.
struct DatevMandant {
    int nr = -1;
    QString name;
    QString steuerberater;
    int beraterNr = 1;
    int mandantenNr = 1;
    QString sachbearb;
    QString pfad;    // always with a trailing "/"
    QString objekte; // ";1;2;"
    bool onrText = true;
    // The files an export writes (DATEVMAN.DATEIFORMAT).
    enum class Dateiformat { DatevFormat = 0, Uebergabedateien = 1 };
    Dateiformat format = Dateiformat::DatevFormat;

    // The house numbers of `objekte` in their order; blank entries are skipped.
    QList<int> haeuser() const;
    // The row of DATEVMAN with that number; nr stays -1 when there is none.
    static DatevMandant lesen(Database& db, int nr);
};

}
