#pragma once
#include "core/db/Database.h"

namespace domv {

// Holds the connections to the main and the report database with their one
// long-running transaction each.
class TMain_DM {
public:
    TMain_DM();
    ~TMain_DM();

    Database IBDatabase1;        // main database
    Database IBDatabaseBerichte; // report database

    // Brings the schema of the connected main database up to date.
    void UpgradeSchema();

    // Connections attached to the main database (this program alone: 1).
    int AttachmentCount() { return IBDatabase1.attachmentCount(); }

    // ---- Schema: catalogue routines, start-up upgrade, service files ----
    // Names are passed in upper case, as the catalogue stores them.
    bool TableExists(const QString& table);
    bool ProcedureExists(const QString& procedure);
    bool FieldExists(const QString& table, const QString& field);
    // Server type code of a column (7 smallint, 8 integer, 16 bigint/numeric(18), 37 varchar); a
    // missing column reads as 0.
    bool FieldTypeIs(const QString& table, const QString& field, int typeCode);
    // Declared length in bytes of a character column; 0 when missing.
    int FieldLength(const QString& table, const QString& field);
    // Creates the special-property tables, default row and procedures; false on failure
    // (reported unless silent).
    bool CreateSEVTables(bool silent);
    // Removes rows whose primary-key column is NULL, in every table that has a key.
    void DeleteNullKeyRows();
    // Runs the new service scripts and loads newer shipped report layouts.
    void UpdateReportsFromService();
    // Creates or completes the schema of the report database.
    void UpgradeReportSchema();
    // Set when the last start-up upgrade stopped at a failing step (empty: complete).
    QString SchemaUpgradeFehler;
    // ---- end of schema block ----
};

extern TMain_DM* Main_DM;

}
