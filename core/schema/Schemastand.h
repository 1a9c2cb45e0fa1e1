#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

namespace schema {

// What lets the start-up upgrade skip its schema steps. A full check that found
// nothing left to do is remembered as the catalogue's fingerprint together with
// the program's schema state; while both are the same at the next connect, the
// schema cannot lack anything the steps would make. Any DDL (a step, a workstation
// of another version, the recovery start building an older database) changes the
// fingerprint, and a changed program changes its state: then the full check runs.

// One select over the catalogue: per catalogue table the count of its rows and
// the sum and highest of their record versions. Its text changes with every
// change of the schema.
QString catalogueFingerprint(Database& db);
const QString& catalogueFingerprintSql();

// The schema files embedded in this program (fixed when it is built).
QString ddlFilesHash();

// Whether a full check of a catalogue with this key (fingerprint and program
// state) found nothing left to do, on this workstation.
bool fullCheckKnown(const QString& key);
void rememberFullCheck(const QString& key);
// The file that keeps the keys (per-user data folder).
QString fullCheckFile();

// What lets the start-up skip reading the shipped report layouts. Whether a
// layout is to be written follows from the shipped layouts and the numbers and
// dates of the report database's shipped rows alone; a key of both that was
// found complete on this workstation is complete again, whichever database.
// A layout deleted, or dated back, in the database changes the key.
QString shippedLayoutsHash();
bool shippedLayoutsKnown(const QString& key);
void rememberShippedLayouts(const QString& key);

// The stored mail passwords this workstation found to open under the
// installation's key, by their marks (MailKennwort::pruefMarke): the start-up
// opens only values without a known mark (plain, under an old key, changed, or
// after the secret changed). Only marks are kept, never a value or the secret.
QSet<QString> knownMailPasswords();
void rememberMailPasswords(const QStringList& marks);

// Mail passwords the upgrade protected leave their former plain values readable
// in the database file (old record versions, freed pages) until the file is
// written anew: the start rewrites it once (Datensicherung::neuSchreiben) and
// clears the mark; while other workstations are connected it stays for the next
// start. Kept beside the fingerprints, per database file.
void rememberRewriteDue(const QString& databasePath);
bool rewriteDue(const QString& databasePath);
void rewriteDone(const QString& databasePath);

// What lets the start skip the engine's validation of every page: the state of
// the main database's file (device, inode, size, modification and change time)
// taken on this workstation after a clean close. A file that shows the same
// state at the next start, before the engine opens it, was written by nobody
// since: every write, copy, restore or cut sets its change time anew, which no
// program can set back. A crash, a lost connection or any other workstation's
// work leaves a state that differs, and the file is validated in full.
// The report database's file is remembered the same way, beside the main one's.
QString fileState(const QString& file);
void rememberClosedFile(const QString& file);
void rememberClosedFiles(const QStringList& files);
bool closedFileUnchanged(const QString& file);

}
}
