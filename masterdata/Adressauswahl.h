#pragma once
#include "core/db/Database.h"

#include <QString>

namespace domv {

// The lists of the address picker: tenants, owner holdings, contacts and staff,
// filtered by the picker's mode, house, category and search text. The selects are
// built from fixed pieces; house, category and search are parameters.
namespace Adressauswahl {

enum class Seite { Bewohner, Eigentuemer, Kontakte, Mitarbeiter };

struct Filter {
    int modus = 0;          // 1: e-mail recipients only (staff: all)
    int haus = -1;          // -1: every house
    QString kategorie;      // empty: every category
    QString suche;          // empty: no search
};

// The search text upper-cased; up to four characters it matches at the start of a
// value, longer ones anywhere.
QString suchmuster(const QString& suche);

QString select(Seite seite, const Filter& f);
SqlParams parameter(Seite seite, const Filter& f);

// The row's description line (Data of the picker's panel).
QString bewohnerInfo(int onr, int knr, const QString& bname, const QString& bvname, const QString& bname2, const QString& bvname2);
QString eigentuemerInfo(int onr, int knr, const QString& ename, const QString& evname, const QString& ename2, const QString& evname2);
QString kontaktInfo(const QString& name, const QString& vorname, const QString& zusatz);
// Name, " <", address, ">"; the address alone without a name.
QString nameMitMail(const QString& name, const QString& mail);

}
}
