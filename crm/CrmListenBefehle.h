#pragma once
#include "core/db/Database.h"

#include <QDateTime>
#include <QString>

namespace domv {

// The row commands of the CRM lists as statements: every one names its table and
// key column through the fixed table of the kinds (CrmUeberblick::artVonTyp),
// never from list text, and binds the row's key. None of them commits; the
// caller's unit of work does. No widgets here.
class CrmListenBefehle {
public:
    // "Aufgabe", "Vorgang (inkl. 3 zugeordnete Dokumente)", ... as the delete
    // question names the row; documents count for tasks and cases only.
    static QString artName(int typ, int anzDoc);
    // "<name> \"<subject>\" wirklich löschen?"
    static QString loeschFrage(int typ, int anzDoc, const QString& betreff);
    // Deletes the row; false for a kind without a table.
    static bool loeschen(Database& db, int typ, int id);
    // STATUS 0 when it was 4 (a missing row counts as 4), else 4; the new value.
    static int erledigtUmschalten(Database& db, int typ, int id);
    static bool prioritaetSetzen(Database& db, int typ, int id, int prioritaet);
    static bool kategorieSetzen(Database& db, int typ, int id, int kategorieId);
    // Copies a task, appointment or case under a new key from its generator:
    // start today at the full hour of jetzt, end 60 minutes later, STATUS 0,
    // ANZ_DOC 0 (tasks and cases), ISVORLAGE 0 (appointments); every other
    // column as it was. The new key; -1 when the row is missing or the kind has no copy.
    static int kopieren(Database& db, int typ, int id, const QDateTime& jetzt);
    // The documents folder of a task or case: the root of cases (kind 32) or of
    // tasks (any other kind) in the evidence folder, then the ID with eight digits.
    static QString dokumentOrdner(const QString& nachweisPfad, int typ, int id);
    // The documents folders a delete of the row leaves without their row: a
    // task's own, a case's own and those of its tasks (they go with it). Read
    // before the delete; empty for the other kinds.
    static QStringList dokumentOrdnerMit(Database& db, const QString& nachweisPfad, int typ, int id);

    // ---- Reminders ------------------------------------------------------------
    // ERINNERUNG NULL; false when no row was changed (deleted meanwhile).
    static bool erinnerungSchliessen(Database& db, int typ, int id);
    // ERINNERUNG := jetzt + interval k (0..23), ERINNERUNG_IN := k; false when no row was changed.
    static bool erneutErinnern(Database& db, int typ, int id, int k, const QDateTime& jetzt);
};

}
