#pragma once
#include "core/db/Dataset.h"

#include <functional>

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

    // Every dataset of the module (to close them all before the database goes away).
    QList<Dataset*> Datasets();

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

    // Data-change events of the equipment dialog's photos and documents; the
    // dialog installs the reactions (show the current photo / document).
    std::function<void()> ShowFoto;
    std::function<void()> ShowDokument;
    void LFotosDataSourceDataChange();
    void LDokumenteDataSourceDataChange();

private:
    Database& m_db;
    void installHandlers();
};

extern TDM_3* DM_3;

}
