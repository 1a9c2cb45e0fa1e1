#pragma once
#include "core/db/Dataset.h"

namespace domv {

// The second data module: bookings, open items, accounts, banks, contacts, transfer
// orders, bank statement lines, allocation keys, DATEV, payment dates and evidence.
// All datasets work on the main connection; they are declared with their
// statements and opened on demand.
class TDM_2 {
public:
    explicit TDM_2(Database& db);
    ~TDM_2();
    TDM_2(const TDM_2&) = delete;
    TDM_2& operator=(const TDM_2&) = delete;

    // Every dataset of the module (to close them all before the database goes away).
    QList<Dataset*> Datasets();

    // Datasets, queries and memory tables.
    Dataset BankIBDataSet;
    Dataset BankOrteIBDataSet;
    Dataset BankKStandIBQuery;
    Dataset BankKasseKNRIBQuery;
    Dataset KontakteIBDataSet;
    Dataset KontakteCRM_IBDataSet;
    Dataset KontaktONRIBQuery;
    Dataset LiefONRKNRIBQuery;
    Dataset KontenIBDataSet;
    Dataset MusterIBDataSet;
    Dataset StammKtoIBDataset;
    Dataset AnfBuchIBQuery;
    Dataset KontoSaldo_AltIBQuery;
    Dataset GetKostenSaldoIBQuery;
    Dataset BUschluIBDataSet;
    Dataset EUschluIBDataSet;
    Dataset BuchIBDataSet;
    Dataset AktBuchIBQuery;
    Dataset SplitBuchIBDataSet;
    Dataset BuchLEVIBQuery;
    Dataset GetOPKontoIBQuery;
    Dataset SollBuchIBQuery;
    Dataset LBNROPIBQuery;
    Dataset OPSplitIBQuery;
    Dataset OPDelSplitIBQuery;
    Dataset BuchZahlIBQuery;
    Dataset BuchZahlAlleIBQuery;
    Dataset GetOPBetragIBQuery;
    Dataset GetBNROPIBQuery;
    Dataset GetBNRZahlungIBQuery;
    Dataset HDBuchIBDataSet;
    Dataset HDBuchAltIBDataSet;
    Dataset IBDataSetNWG;
    Dataset AusgIBQuery;
    Dataset EinnIBQuery;
    Dataset TempBuchIBDataSet;
    Dataset DMQMIBDataSet;
    Dataset PTIBDataSet1;
    Dataset PTIBDataSet;
    Dataset NamenTempIBQuery;
    Dataset ENamenTempIBQuery;
    Dataset UnterSchIBDataSet;
    Dataset ZTerminListIBDataSet;
    Dataset ZTIBDataSet;
    Dataset AuftrIBDataSet;
    Dataset NKNachzIBDataSet;
    Dataset NKGuthIBDataSet;
    Dataset NKAnpassIBDataSet;
    Dataset SonUmlIBdataSet;
    Dataset MT940IBDataSet;
    Dataset OnlAktBuchIBDataSet;
    Dataset DatevIBDataSet;
    Dataset DatevManIBDataSet;
    Dataset DatevExpIBQuery_ALT;
    Dataset DatevExpIBQuery;
    Dataset NWIBDataSet;
    Dataset NachweisIBDataSet;
    Dataset TerminIBDataSet;
    Dataset TempImpIBTable;
    Dataset ImportIBDataSet;
    Dataset EigImpIBDataSet;
    Dataset LiefeImpIBDataSet;
    Dataset TempIBQuery;
    Dataset Temp2IBQuery;
    Dataset Temp3IBQuery;

    // Data sources that window definitions bind to.
    DataSource BankIBDataSource;
    DataSource BKOrtIBDataSource;
    DataSource BankKStandDataSource;
    DataSource BankKasseKNRDataSource;
    DataSource KontakteDataSource;
    DataSource KontakteCRM_DataSource;
    DataSource KontaktONRDataSource;
    DataSource LiefONRKNRDataSource;
    DataSource KontenDataSource;
    DataSource MusterDataSource;
    DataSource StammKtoDataSource;
    DataSource AnfBuchDataSource;
    DataSource KontoSaldo_AltDataSource;
    DataSource GetKostenSaldoDataSource;
    DataSource UschluDataSource;
    DataSource EUschluDataSource;
    DataSource BuchDataSource;
    DataSource AktBuchDataSource;
    DataSource SplitBuchDataSource;
    DataSource BuchLEVDataSource;
    DataSource GetOPKontoDataSource;
    DataSource SollBuchDataSource;
    DataSource LBNROPDataSource;
    DataSource OPSplitDataSource;
    DataSource OPDelSplitDataSource;
    DataSource BuchZahlDataSource;
    DataSource BuchZahlAlleDataSource;
    DataSource GetOPBetragDataSource;
    DataSource GetBNROPDataSource;
    DataSource GetBNRZahlungDataSource;
    DataSource HDBuchDataSource;
    DataSource HDBuchAltDataSource;
    DataSource NWGDataSource;
    DataSource AusgDataSource;
    DataSource EinnDataSource;
    DataSource DMQMDataSource;
    DataSource PTIBDataSet1DataSource;
    DataSource PTDataSource;
    DataSource NamenTempDataSource;
    DataSource ENamenTempDataSource;
    DataSource UnterSchDataSource;
    DataSource ZTerminListDataSource;
    DataSource ZTDataSource;
    DataSource AuftrDataSource;
    DataSource NKNachzDataSource;
    DataSource NKGuthDataSource;
    DataSource NKAnpassDataSource;
    DataSource SonUmlDataSource;
    DataSource MT940DataSource;
    DataSource OnlAktBuchDataSource;
    DataSource DATEVDataSource;
    DataSource DatevManDataSource;
    DataSource DatevExpDataSource;
    DataSource DatevMemDataDataSource;
    DataSource NWDataSource;
    DataSource NachweisDataSource;
    DataSource TerminDataSource;
    DataSource TempImpDataSource;
    DataSource ImportDataSource;
    DataSource EigImpDataSource;
    DataSource LiefeImpDataSource;

private:
    Database& m_db;
    void installHandlers();
};

extern TDM_2* DM_2;

}
