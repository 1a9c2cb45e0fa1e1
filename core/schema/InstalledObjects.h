#pragma once
#include <QMap>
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

// The bodies the database keeps for those of the named objects that exist, by
// name, read in one statement.
QMap<QString, QString> storedBodies(Database& db, const QStringList& names);
// True when a kept body is the one of the object's file.
bool bodyIsCurrent(const QString& name, const QString& storedBody);
bool objectIsCurrent(Database& db, const QString& name);
// Replaces each existing object among names whose body differs from its file, so
// that a changed definition reaches an older database; returns how many. On an
// up-to-date database this reads one catalogue row per name.
int redefineChangedObjects(Database& db, const QStringList& names);

}
}
