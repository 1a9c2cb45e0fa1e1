#pragma once
#include "core/AppPaths.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QDate>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace domv {

namespace schema {
class Catalogue;
}

// The main data module: the connections to the main and the report database
// with their one long-running transaction each, and the datasets that the
// windows of every subsystem share. Datasets are declared with their statements
// and opened on demand; nothing is read at creation.
class TMain_DM {
public:
    TMain_DM();
    ~TMain_DM();
    TMain_DM(const TMain_DM&) = delete;
    TMain_DM& operator=(const TMain_DM&) = delete;

    Database mainDatabase;   // main database
    // The report database, attached at its first use through berichte(); tests
    // and the backup may open and close it themselves.
    Database reportDatabase;
    // The report database, attached on first use to the database that
    // connectDatabase connected: a start that prints nothing never attaches it.
    // A file of this PC that is missing, empty or no database is built again with
    // the shipped layouts (with a message); its schema is brought up to date.
    // Not connected when it cannot be opened: the reason has been shown then.
    Database& berichte();
    // Where berichte() attaches: the report database beside `hauptPfad`. No
    // connection is made here, but one in use to another file moves to this one.
    void berichteVorsehen(const QString& hauptPfad, const DatabaseSettings& settings);

    // Next value of a generator of the main database, advanced by Step.
    int GenID(const QString& GeneratorName, int Step = 1);
    // Next report-layout number (QRREPORT_NR_GEN of the report database).
    int ExecScalar();
    // Money and date display formats with the currency symbol of the settings row.
    void SetDisplayFormats();
    // "#,##0.00 " followed by the currency symbol.
    static QString MoneyFormat();
    // An amount in the money display format ("1.234,56 €").
    static QString FormatMoney(double amount);

    // Every dataset of the module (to close them all before the database goes away).
    QList<Dataset*> Datasets();

    // Datasets, queries and memory tables.
    Dataset TempIBQuery;
    Dataset BankIBDataSet;
    Dataset EigAdrIBDataSet;
    Dataset ObjekteIBDataset;
    Dataset VorauszIBDataSet;
    Dataset WohnungIBDataSet;
    Dataset AnteileIBDataSet;
    Dataset WZaehlerIBDataSet;
    Dataset Temp2IBQuery;
    Dataset PersonenIBDataSet;
    Dataset BuKautIBDataSet;
    Dataset BuchVorlIBDataSet;
    Dataset lSBuchIBDataSet;
    Dataset BWIPLIBDataSet;
    Dataset EWipIBDataSet;
    Dataset WiplIBQuery;
    Dataset GesWiplIBQuery;
    Dataset ReportIBDataSet;
    Dataset HausBankIBQuery;
    Dataset AntBackIBDataSet;
    Dataset WzaehlbaIBDataSet;
    Dataset NKGutnaIBDataSet;
    Dataset BewohnerIBDataSet;
    Dataset EigentuemerIBDataSet;
    Dataset EVorauszIBDataSet;
    Dataset AltPIBQuery;
    Dataset Temp3IBQuery;
    Dataset Temp4IBQuery;
    Dataset Temp5IBQuery;
    Dataset Temp6IBQuery;
    Dataset Temp7IBQuery;
    Dataset ReportIBQuery;
    Dataset VZIBQuery;
    Dataset IBQueryISGewerblich;
    Dataset VerwalterIBDataSet;
    Dataset StatusTableIBDataSet;
    Dataset ZozeHistoryIBDataSet;
    Dataset TAPIBewIBDs;
    Dataset TAPIEigIBDs;
    Dataset TAPILiefIBDs;
    Dataset StaffelVZIBDataSet;
    Dataset VZBetraegeIBQuery;
    Dataset mdSepaUebLas;
    Dataset IBQueryBuVorlHDSum;
    Dataset IBQueryRLPOSKZUFENTN;
    Dataset NKAnpassdxMemData;
    Dataset IBQueryREntnahmeAustria;
    Dataset BerichteTempIBQuery;

    // Data sources that window definitions bind to.
    DataSource BankDataSource;
    DataSource EigAdrDataSource;
    DataSource EigListDataSource;
    DataSource ObjekteDataSource;
    DataSource VorauszDataSource;
    DataSource WohnungDataSource;
    DataSource AnteileDataSource;
    DataSource WZaehlerDataSource;
    DataSource PersonenDataSource;
    DataSource BuKautDataSource;
    DataSource BuchVorlDataSource;
    DataSource lSBuchDataSource;
    DataSource BWIPLDataSource;
    DataSource EWipDataSource;
    DataSource WiplDataSource;
    DataSource GesWiplDataSource;
    DataSource ReportDataSource;
    DataSource HausBankDataSource;
    DataSource AntBackDataSource;
    DataSource WzaehlbaDataSource;
    DataSource NKGutnaDataSource;
    DataSource BewohnerDataSource;
    DataSource EigentuemerIBDataSource;
    DataSource EVorauszDataSource;
    DataSource AltPDataSource;
    DataSource VZDataSource;
    DataSource ISGewerblichDataSource;
    DataSource VerwalterDataSource;
    DataSource StatusTableDataSource;
    DataSource ZozeHistoryDataSource;
    DataSource TAPIBewDataSource;
    DataSource TAPIEigDataSource;
    DataSource TAPILiefDataSource;
    DataSource StaffelVZDataSource;
    DataSource VZBetraegeDataSource;
    DataSource mdSepaUebLasDataSource;
    DataSource BuVorlHDSumDataSource;
    DataSource RLPOSKZUFENTNDataSource;
    DataSource REntnahmeAustriaDataSource;

    // Defaults of a vacancy row just appended to BewohnerIBDataSet (IsTenant) or
    // EigentuemerIBDataSet; the caller posts.
    void PersonDefaultsSetzen(bool IsTenant);

    // Set by the payment-kind dialog while it works on the tenant side: an empty
    // class of a new tenant-side payment kind becomes 10 (else 15).
    bool BewohnerSeite = false;

    // Balance recomputation of all houses.
    StoredProc IBStoredProc1;

    // Brings the schema of the connected main database up to date.
    void UpgradeSchema();

    // Connections attached to the main database (this program alone: 1).
    int AttachmentCount() { return mainDatabase.attachmentCount(); }

private:
    void installHandlers();
    QString m_berichtePfad; // empty: berichte() attaches nothing
    DatabaseSettings m_berichteKonto;

public:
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
    // Whether the last start-up upgrade asked its schema steps; false when the
    // catalogue was one that a full check of this program had found complete
    // (core/schema/Schemastand), and only the data steps ran.
    bool SchemaSchritteGeprueft = false;
    // What the start-up upgrade asks the database before its steps: the key of
    // the catalogue and the program's schema state, whether a full check of it is
    // known on this workstation, and which data steps certainly have nothing to
    // do. Selects only (upgradeFragenStellen, on any thread); answers asked on a
    // connection that was then taken over are used by the next UpgradeSchema.
    struct UpgradeFragen {
        QString schluessel;
        bool geprueft = false;
        std::vector<bool> inOrdnung;
    };
    static UpgradeFragen upgradeFragenStellen(Database& db);
    std::optional<UpgradeFragen> UpgradeFragenVorab;
    // While the start-up upgrade runs, the catalogue routines use statements
    // prepared once for the whole run.
    std::shared_ptr<schema::Catalogue> SchemaKatalog;
    // ---- end of schema block ----

public:
    // ---- Allocation keys: share sums, occupancy days, consistency repair ----
    // Totals of the keys in use of house ONR over the accounts of the current
    // settlement run into Vars->Schluessel[n].Gesamt; PeriodEnd is the last day
    // of the settlement period.
    void SumShares(int ONR, const QDate& PeriodEnd);
    // The person count (PERSONEN.PTNR) a person-count key reads: 1 for keys 2 and 51,
    // 2 for 48 and 98, 3 for 49 and 99; 0 for every other key.
    static int PersonenzahlDesSchluessels(int key);
    // Clips Start..End (an empty End is open) to PeriodFrom..PeriodTo; true and
    // the clipped period with its days (both ends counted) when they overlap,
    // false with Days unchanged otherwise.
    static bool OverlapDays(QDate& Start, QDate& End, const QDate& PeriodFrom, const QDate& PeriodTo, int& Days);

    // ---- Address block and salutation of a settlement result ----
    // Fills STRASSE, PLZ_ORT, ADR_1, ADR_2, ANREDE, NAME, NAME_2 (couples only)
    // and BRIEF_ANREDE of a result row (NKMASTER) from a person row that offers
    // STR, PLZORT, NAME, NAME2, VNAME, VNAME2, ANREDE, ANREDE2, TITEL, TITEL2,
    // BRIEFAN and BRIEFAN2 (keys in capitals; missing ones count as empty).
    // Of a couple a woman is written first.
    static void FillNKMasterAddress(const QVariantMap& person, QVariantMap& nkmaster);
    // The meter terms of a key, the readings (column prefix "ZEnde" or "ZAnf") of
    // its meters joined by "+", each times its conversion factor when asked; a
    // missing reading counts 0, a missing factor 1; empty when no meter is chosen.
    static QString MeterTerms(int zsumme, const char* reading, bool withFactor);
    // Removes duplicate keys of all houses (the row with the lowest LFDNR stays),
    // adds the missing share rows and stores the current house's key totals in
    // OBJEKTE.GA1..GA99.
    void RepairKeys();

private:
    void SchluesselSummenBerechnen(int keyFrom, int keyTo, int knrFrom, int knrTo);
    // ---- end of allocation-key block ----

public:
    // ---- Agreed payments: the graduated steps valid at a date ----
    // Slots 1 to 8 (index 0 unused), as the payment-kind slots of TVars.
    using VZArray = std::array<double, 9>;
    using VZDatumArray = std::array<QDate, 9>;
    // The amounts of the account's payment kinds valid at Datum: per flagged slot
    // of the account's side (Vars->VZMieter below 200000, else VZEigentuemer, as
    // LoadVZArten filled them and the caller may have narrowed them) the latest
    // step dated on or before Datum, times Faktor, rounded to cents; Daten gets
    // that step's date (invalid when none applies). The step before it goes to
    // VZAltBetraege. Returns the sum of the eight amounts.
    double GetVZAmounts(int ONR, int KNR, VZArray& Betraege, VZDatumArray& Daten, const QDate& Datum, double Faktor = 1.0);
    // Writes Z, ZDATUM and ZA of every tenant and owner row of the house for the
    // date (all payment kinds of the house); both tables in one unit of work.
    void UpdateCurrentVZ(int ONR, const QDate& Datum);
    // Stores one step of a payment kind: a step of the same day is overwritten,
    // else the first free pair, else (ten in use) the earliest. The caller commits.
    void SaveStaffelVZ(int ONR, int KNR, double Betrag, const QDate& Datum, int Position);
    // Which of the ten pairs SaveStaffelVZ writes (0-based).
    static int StaffelPaarWaehlen(const std::array<QDate, 10>& daten, const QDate& Datum);
    // The same rule on the ten (date, amount) pairs of one STAFFELVZ row: the
    // amount valid at Datum (0 when no step applies), its step's date and the
    // amount of the step before it (not multiplied by the factor).
    struct VZStufe {
        QDate datum;   // empty: the pair is unused
        double betrag = 0.0;
    };
    static void VZGueltig(const std::array<VZStufe, 10>& stufen, const QDate& Datum, double Faktor, double& Betrag,
                          QDate& GueltigAb, double& Vorher);
    // One STAFFELVZ row: its position (payment kind) and its ten pairs.
    struct VZZeile {
        int position = 0;
        std::array<VZStufe, 10> stufen;
    };
    static VZZeile VZZeileLesen(const Query& q);
    // GetVZAmounts on the account's rows read beforehand, for a loop over many
    // accounts that reads the rows of all of them at once.
    double GetVZAmounts(int KNR, const QList<VZZeile>& zeilen, VZArray& Betraege, VZDatumArray& Daten, const QDate& Datum,
                        double Faktor = 1.0);
    // ---- end of agreed-payments block ----
};

// The shared amounts of the payment kinds 1 to 8 that the dialogs hand on:
// amounts, dates of the valid steps and the amounts before them.
extern TMain_DM::VZArray VZBetraege;
extern TMain_DM::VZDatumArray VZDaten;
extern TMain_DM::VZArray VZAltBetraege;

extern TMain_DM* Main_DM;

// Connects both databases of the data module to path P and brings their schema
// up to date: 1 on success, 0 after the connection message (the error label text
// goes to *label). A main database that cannot be opened or lacks its base
// tables is changed in nothing; with `beschaedigt` its reason goes there instead
// of the message, for the caller's own.
int connectDatabase(TMain_DM& dm, const QString& path, const DatabaseSettings& settings, QString* label = nullptr,
                    QString* beschaedigt = nullptr);

// The main database of this PC attached on a thread of its own while the
// program builds its window (the engine's first attach in a process loads its
// libraries and character sets, most of a start's database time), with the
// account `options`, and checked as connectDatabase checks it
// before it is used, the upgrade's questions asked: only a sound file is taken
// over. Until connectDatabase comes for it, the thread prepares the statements
// that `anweisungen` gives (read there; those of this user's last start), which
// the connection keeps for queries of the same text. hauptVorabVerwerfen drops
// it (an interrupted import is to put another file in its place).
void hauptVorabOeffnen(const QString& pfad, const ConnectOptions& options, std::function<QList<QByteArray>()> anweisungen = {});
void hauptVorabVerwerfen();
// Waits for the thread and drops what nobody took (before the program ends).
void vorabVerwerfen();

// The report database's table and generator made where missing; whether the
// shipped layouts of this program are due to be written (no dialogs: it also
// runs on the thread of berichteVorabOeffnen).
bool berichteSchemaAktualisieren(Database& db);

}
