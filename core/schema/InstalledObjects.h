#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace domv {

class Database;

namespace schema {

class Catalogue;

// A procedure or trigger that the program installs itself (one file each below
// ddl/objects/), with the tables it needs.
struct InstalledObject {
    const char* name;
    bool trigger;
    QStringList tables;
};

// Every installed object in the order in which they can be created.
const std::vector<InstalledObject>& installedObjects();

// Creates (or, with redefine, replaces) one object from its file; without commit
// it joins the caller's transaction.
void installObject(Database& db, const QString& name, bool redefine = false, bool commit = true);

// Creates every object that is missing and whose tables exist, in one
// transaction; returns how many.
int installMissingObjects(Database& db, Catalogue& catalogue);
// The objects that installMissingObjects would make.
std::vector<const InstalledObject*> missingObjects(Catalogue& catalogue);

}
}
