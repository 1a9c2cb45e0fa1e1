#pragma once
#include "core/db/Dataset.h"

namespace domv {

// Equipment, care data and advisory boards.
// All datasets work on the main connection; they are declared with their
// statements and opened on demand.
class TDM_3 {
public:
    explicit TDM_3(Database& db);
    ~TDM_3();
    TDM_3(const TDM_3&) = delete;
    TDM_3& operator=(const TDM_3&) = delete;

    // Datasets, queries and memory tables.
    Dataset LiegenIBDataSet;
    Dataset BetreutIBDataSet;
    Dataset LFotosIBDataSet;
    Dataset TechDataIBDataSet;
    Dataset LDokumenteIBDataSet;
    Dataset dxMemDataErhoehung;
    Dataset IBQueryVBRList;

    // Data sources that window definitions bind to.
    DataSource LiegenDataSource;
    DataSource BetreutDataSource;
    DataSource LFotosDataSource;
    DataSource TechDataDataSource;
    DataSource LDokumenteDataSource;
    DataSource ErhoehungDataSource;
    DataSource VBRListDataSource;

private:
    Database& m_db;
    void installHandlers();
};

extern TDM_3* DM_3;

}
