#pragma once
#include "core/db/Dataset.h"

#include <QHash>
#include <functional>

namespace domv {

// House and unit lists of the main window, contacts, templates, administrator fees,
// insurances and price indexes.
// All datasets work on the main connection; they are declared with their
// statements and opened on demand.
class TU2_DM {
public:
    explicit TU2_DM(Database& db);
    ~TU2_DM();
    TU2_DM(const TU2_DM&) = delete;
    TU2_DM& operator=(const TU2_DM&) = delete;

    // Every dataset of the module (to close them all before the database goes away).
    QList<Dataset*> Datasets();

    // Datasets, queries and memory tables.
    Dataset HausListMainFormIBQuery;
    Dataset WhgListMainFormIBQuery;
    Dataset ObjekteIBQuery;
    Dataset KontakteIBDataSet;
    Dataset DokumentVorlagenIBDataSet;
    Dataset VerwVergIBDataSet;
    Dataset VerwVergVorlageIBDataSet;
    Dataset VersicherungIBQuery;
    Dataset IBDataSetBewIndexmiete;
    Dataset TempIBQuery;
    Dataset EinhIBQuery;
    Dataset dxMemDataMahnBewEig;
    Dataset Index_VPI_dxMemData;
    Dataset Index_Alt_dxMemData;
    Dataset Index_Basis_dxMemData;
    // The consumer price index on older bases, one series per base year
    // (BASISJAHR, JAHR, MONAT, WERT): a clause whose points are on such a base
    // compares two months of that one series.
    Dataset IndexVPIAeltereBasen;

    // Data sources that window definitions bind to.
    DataSource HausListMainFormDataSource;
    DataSource WhgListMainFormDataSource;
    DataSource ObjekteDataSource;
    DataSource KontakteDataSource;
    DataSource DokumentvorlagenDataSource;
    DataSource VerwVergDataSource;
    DataSource VerwVergVorlageDataSource;
    DataSource VersicherungDataSource;
    DataSource BewIndexmieteDataSource;
    DataSource EinhDataSource;
    DataSource MahnBewEigDataSource;
    DataSource Index_VPI_DataSource;
    DataSource Index_Alt_DataSource;
    DataSource Index_Basis_DataSource;

    // Data-change events of the house list, the unit list and the template list.
    // The windows concerned install the reactions (main window: show the current
    // house and unit again; template chooser: refresh its preview while visible).
    std::function<void(bool house)> AktObjektAnzeigen;
    std::function<void()> VorlagenAnsichtAktualisieren;
    // The display texts of the unit list (names and phones by the house's kind) on a
    // dataset with the select of EinhIBQuery.
    void EinheitenTexte(Dataset& ds);
    void ObjekteDataSourceDataChange();
    void EinhDataSourceDataChange();
    void DokumentvorlagenDataSourceDataChange();

    // Before a house (ENR and KNR -1), a unit (ENR given) or a former tenant's
    // account (ENR -1, KNR given) is deleted: true, after telling the user, while
    // documents of it are still published to the owners' web portal.
    bool HatWebportalDokumente(int ONR, int ENR, int KNR);
    // ID of the owner (KNR above 199999) or tenant row of an account; -1 when none.
    int GetBewEigID(int ONR, int KNR);

    // The price-index files of the folder (default: the database folder) into the
    // three memory tables, in the order base years, former indices, consumer price
    // index; a missing file ends the load (false), the tables before it keep their
    // rows. Each table is emptied first. A line that cannot be read (no number for
    // the year, month or a value, a month outside 1..12, more values than the file
    // has columns) is skipped and makes the result false. LastYear/LastMonth: the
    // latest month of the consumer price index file (0 when it has no line).
    // When all three are there, the series on older bases follow: every file
    // "INDEXMIETEN_VPI_<base year>.csv" of the folder (lines as in the consumer
    // price index file; unreadable ones are skipped and leave the result alone).
    bool LoadIndexTables(int& LastYear, int& LastMonth, const QString& ordner = {});
    // A line of the consumer price index file ("2013;01;104,4"): the year in
    // characters 1 to 4, a separator, the month up to the next ";", the value
    // (decimal comma or point) the rest.
    static bool VPIZeileLesen(const QString& zeile, int& jahr, int& monat, double& wert);
    static const QString kIndexVPI;      // "INDEXMIETEN_VPI.csv"
    static const QString kIndexAlt;      // "INDEXMIETEN_ALTEINDICES.csv"
    static const QString kIndexBasis;    // "INDEXMIETEN_BASISJAHR.csv"
    static QString indexVPIDatei(int basisjahr); // "INDEXMIETEN_VPI_2015.csv"

private:
    Database& m_db;
    QHash<int, int> m_objektArt; // management kind per house, for the unit list's texts
    int objektArt(int onr);
    void installHandlers();
};

extern TU2_DM* U2_DM;

}
