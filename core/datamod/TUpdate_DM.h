#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace domv {

class Database;
class TMain_DM;

// The data module of the import of an earlier program version: the three stages
// that bring a copied database of version 7 or 2009 up to the current schema and
// the row conversions they use. Everything runs on the main connection and its
// transaction, committing (retaining) step by step; the import flow works on a
// scratch copy, so a stage that stops halfway costs nothing.
class TUpdate_DM {
public:
    explicit TUpdate_DM(TMain_DM& dm);
    TUpdate_DM(const TUpdate_DM&) = delete;
    TUpdate_DM& operator=(const TUpdate_DM&) = delete;

    // Version 7 only, before stage 2: true whenever no error escapes.
    bool UpgradeImportStage1();
    // Version 7 only, after stage 1: always true; an error escapes to the caller.
    bool UpgradeImportStage2();
    // Every earlier version, last: false after an error, which is shown here.
    bool UpgradeImportStage3();

    // Stages 1 and 2; an error is shown and gives false. Afterwards AnzahlVerwalter
    // holds the number of administrators of the imported houses and AktVerwNr the
    // one with the most houses.
    bool ImportVersion7();
    int AnzahlVerwalter = 0;
    int AktVerwNr = 0;
    // The procedures and triggers of this version: the scripts of the folder (an
    // "ALTER PROCEDURE" of a missing procedure runs as "CREATE PROCEDURE"), then
    // every installed object that is missing or changed. The names that failed.
    QStringList UpdateProcedures(const QString& skriptOrdner);

    // The import proper: the earlier database (DatabaseFile, of Version 7, 2009 or
    // 2010) is copied into a scratch file beside the current one, brought up to
    // date there and only then put in place of the current database, which is
    // kept as "<file>vor_restore". On any failure the scratch file is removed and
    // the current database stays as it was; the reason is in ImportFehler. The
    // main connection is closed when the import succeeded.
    bool ImportOldVersion(const QString& DatabaseFile, int Version);
    QString ImportFehler;
    // The current installation's document templates into the imported database
    // (version 2009: templates 10 and 16 into folder 10002; version 7: those whose
    // number is free, into their own folder); the layouts the users made (numbers
    // from 1000) of the earlier report database "berichte.fdb" beside DatabaseFile
    // whose number is free and that the report engine reads. The items that failed.
    QStringList TakeOverTemplates(Database& vorher, Database& neu, int Version);
    QStringList ImportReportLayouts(const QString& DatabaseFile, Database& berichte);
    // The backup tool that reads a backup file (".fbk", ".fdg") of the earlier
    // version back; empty: the installed one.
    QString GbakProgramm;
    QStringList ImportWarnungen; // procedures that could not be installed

    // One step of the import's progress bar; the import page installs the bar.
    void StepImportProgress();
    std::function<void()> Fortschritt;
    int Fortschritte = 0;

    // A template file becomes a document template of the folder TreeIndex (or the
    // smallest folder in use); a missing file writes nothing.
    void AppendTemplateFile(const QString& FileName, const QString& Bezeichnung, int TreeIndex, const QString& Zusatz);
    // The advance payment of one position of a tenant or owner row of the earlier
    // version (columns by name, upper case) becomes a row of STAFFELVZ.
    void AppendStaffelVZ(const QVariantMap& Zeile, int Position, const QString& AmountColumn, const QString& OldAmountColumn,
                         const QString& BeginColumn, const QString& OldDateColumn, const QString& DateColumn);
    // One household-service part of a posting; a failing row is skipped.
    void AppendHDBuch(int Kind, int BNR, const QDate& Date, double Amount);
    // The contact account that AppendHDBuch writes for kinds 3 and 4.
    QVariant KontaktKNR;

    // Appended STAFFELVZ rows since the last commit (a commit after 500).
    int StaffelVZOhneCommit = 0;

    // Folder of the shipped letter templates (default: "updateskripte/" below the database folder).
    QString UpdateSkriptePfad;

    static const QString kFehlerText;

private:
    TMain_DM& m_dm;
    Database& m_db;
    bool stufe3();
    void graduatedRent(const QVariantMap& zeile);
};

extern TUpdate_DM* Update_DM;

}
