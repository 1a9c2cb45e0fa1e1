#pragma once
#include "core/db/Dataset.h"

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
    Dataset dxMemDataRL;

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
    DataSource RLDataSource;

private:
    Database& m_db;
    void installHandlers();
};

extern TU2_DM* U2_DM;

}
