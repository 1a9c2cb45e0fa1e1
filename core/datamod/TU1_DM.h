#pragma once
#include "core/db/Dataset.h"
#include "core/datamod/GlobaleSuche.h"

#include <QDate>
#include <memory>

namespace domv {

// Special-property management, direct debits, dunning, search and telephony.
// All datasets work on the main connection; they are declared with their
// statements and opened on demand.
class TU1_DM {
public:
    explicit TU1_DM(Database& db);
    ~TU1_DM();
    TU1_DM(const TU1_DM&) = delete;
    TU1_DM& operator=(const TU1_DM&) = delete;

    // Every dataset of the module (to close them all before the database goes away).
    QList<Dataset*> Datasets();

    // Datasets, queries and memory tables.
    Dataset LastSchrIBQuery;
    Dataset MahnlistIBQuery;
    Dataset KautListProcIBQuery;
    Dataset AbrIBQuery;
    Dataset UstListeIBQuery;
    Dataset SUstListeIBQuery;
    Dataset TempIBQuery;
    Dataset Temp2IBQuery;
    Dataset TempIBTable;
    Dataset RLBuchIBQuery;
    Dataset RAPIBQuery;
    Dataset FotosIBDataSet;
    Dataset ZeigLEVInhaltOPIBQuery;
    Dataset ZeigLEVInhaltIBQuery;
    Dataset ZeigSammelLEVIBQuery;
    Dataset BilanzIBQuery;
    Dataset SEVSollstellungenIBQuery;
    Dataset LiefAdrIBQuery;
    Dataset UschlBezIBQuery;
    Dataset AbrZaehlerIBQuery;
    Dataset AbrAnteileIBQuery;
    Dataset LernIBDataSet;
    Dataset SuchIBDataSet;
    Dataset ASollMemData;
    Dataset TAPILetzt20MemData;
    Dataset dxMemDataWEGVermoegen;
    Dataset dxMemDataRLEinzeln;
    Dataset WEGBankenQuery;

    // Data sources that window definitions bind to.
    DataSource LastSchrDataSource;
    DataSource MahnlistDataSource;
    DataSource KautListProcDataSource;
    DataSource AbrDataSource;
    DataSource UstListeDataSource;
    DataSource SUstListeDataSource;
    DataSource RLBuchDataSource;
    DataSource RAPDataSource;
    DataSource FotosDataSource;
    DataSource ZeigLEVInhaltOPDataSource;
    DataSource ZeigLEVInhaltDataSource;
    DataSource ZeigSammelLEVDataSource;
    DataSource BilanzDataSource;
    DataSource SEVSollstellungenDataSource;
    DataSource LiefAdrDataSource;
    DataSource UschlBezDataSource;
    DataSource AbrZaehlerDataSource;
    DataSource AbrAnteileDataSource;
    DataSource LernDataSource;
    DataSource SuchDataSource;
    DataSource ASollDataSource;
    DataSource TAPILetzt20DataSource;
    DataSource WEGVermoegenDataSource;
    DataSource RLEinzelnDataSource;
    DataSource WEGBankenDataSource;
    // True when the account takes part in the settlements: cost circle below 3,
    // the fuel account or a heating position (a missing account or cost circle
    // counts as taking part).
    bool IstUmlageKonto(int ONR, int KNR);
    // The special-property contract (SEVKNR) a posting on an owner account
    // belongs to: the contract KNR + 100000 of the house when it covers Datum
    // (start and end day included; no date or the open dates 01.01.1753 and
    // 31.12.5000 leave that side open) and keeps the house money in the special
    // property (HGWEG 0); otherwise 0, and always 0 below 200000 or without a
    // contract table.
    int SEVKontoZuEigentuemer(int ONR, int KNR, const QDate& Datum) { return SEVKontoZuEigentuemer(m_db, ONR, KNR, Datum); }
    static int SEVKontoZuEigentuemer(Database& db, int ONR, int KNR, const QDate& Datum);
    // The text of a contract in the item lists: "S.001.00 " + surname + " " +
    // first name + ", " + unit name; a missing contract, owner or unit leaves
    // its part empty ("S.001.00  , ").
    QString SEVKontoBezeichnung(int SEVKNR, int ONR) { return SEVKontoBezeichnung(m_db, SEVKNR, ONR); }
    static QString SEVKontoBezeichnung(Database& db, int SEVKNR, int ONR);
    // The same text from the owner's names and the unit's name already read.
    static QString SEVKontoBezeichnung(int SEVKNR, const QString& name, const QString& vorname, const QString& einheit);

    StoredProc KontoStaendeAktIBStoredProc; // all houses
    StoredProc aIBStoredProc;               // one house (SOLLONR)

    // ---- Global search (GlobaleSuche) into SuchIBDataSet through TempIBQuery ----
    // Runs a whole search with the settings of the global state (administrator,
    // AlleObjekte, SuchMonate, currency); the caller has opened SuchIBDataSet
    // empty. False when a database error ended it (the hits so far stay).
    bool Suchen(const QString& Suchtext, bool GanzeWoerter, bool Objekte, bool Wohnungen, bool Kontakte, bool Buchungen);
    // Starts the same search for a caller that runs it in steps (Suche().weiter).
    void SucheBeginnen(const QString& Suchtext, bool GanzeWoerter, bool Objekte, bool Wohnungen, bool Kontakte, bool Buchungen);
    static QString SuchArtText(int art) { return GlobaleSuche::SuchArtText(art); }
    GlobaleSuche& Suche();

private:
    Database& m_db;
    std::unique_ptr<GlobaleSuche> m_suche;
    void installHandlers();
};

extern TU1_DM* U1_DM;

}
