#pragma once
#include "core/db/Dataset.h"
#include "core/datamod/GlobaleSuche.h"

#include <QDate>
#include <memory>

namespace domv {

// Lists, special-property management, resolutions, household services, direct debits,
// dunning, search and telephony.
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
    Dataset SaldenlisteMasterIBQuery;
    Dataset SaldenlisteIBQuery;
    Dataset EinzKausIBQuery;
    Dataset EinzkausVortragIBQuery;
    Dataset BankSaldoAltProcIBQuery;
    Dataset UebersichtBankkontoProcIBQuery;
    Dataset LastSchrIBQuery;
    Dataset MahnlistIBQuery;
    Dataset KautListProcIBQuery;
    Dataset ZahlUebersichtIBQuery;
    Dataset AbrIBQuery;
    Dataset UstListeIBQuery;
    Dataset SUstListeIBQuery;
    Dataset EURQMQuery;
    Dataset UnterschIBQuery;
    Dataset TempIBQuery;
    Dataset Temp2IBQuery;
    Dataset TempIBTable;
    Dataset ListenIBQuery;
    Dataset RLBuchIBQuery;
    Dataset RAPIBQuery;
    Dataset FotosIBDataSet;
    Dataset StaffMietIBQuery;
    Dataset BEAusEinzugQuery;
    Dataset KAuszugIBQuery;
    Dataset JournalIBQuery;
    Dataset JournalEinfachIBQuery;
    Dataset OPListeIBQuery;
    Dataset UeberbankIBDataSet2;
    Dataset UeberbankIBDataSet;
    Dataset ZeigLEVInhaltOPIBQuery;
    Dataset ZeigLEVInhaltIBQuery;
    Dataset ZeigSammelLEVIBQuery;
    Dataset BilanzIBQuery;
    Dataset FestAntQuery;
    Dataset IBDataSetHD;
    Dataset BeschlussIBDataSet;
    Dataset BeschlussVermerkIBDataSet;
    Dataset BeschlussDokumenteIBDataSet;
    Dataset SEVSollstellungenIBQuery;
    Dataset LiefAdrIBQuery;
    Dataset UschlBezIBQuery;
    Dataset HDJournalIBQuery;
    Dataset HDBuchEigIBQuery;
    Dataset HDBuchBewIBQuery;
    Dataset AbrZaehlerIBQuery;
    Dataset AbrAnteileIBQuery;
    Dataset LernIBDataSet;
    Dataset VerbrAnalyseGesIBDataSet;
    Dataset EinnIBQuery;
    Dataset FinanzStatusIBDataSet;
    Dataset SuchIBDataSet;
    Dataset ASollMemData;
    Dataset TAPILetzt20MemData;
    Dataset dxMemDataWEGVermoegen;
    Dataset dxMemDataRLEinzeln;
    Dataset IBQueryGeburtstagsListe;
    Dataset dxMemDataSaldenliste;
    Dataset dxMemDataSaldenlisteDetail;
    Dataset WEGBankenQuery;

    // Data sources that window definitions bind to.
    DataSource SaldenlisteMasterDataSource;
    DataSource SaldenlisteDataSource;
    DataSource EinzKausDataSource;
    DataSource EinzkausVortragDataSource;
    DataSource BankSaldoAltProcDataSource;
    DataSource UebersichtBankkontoProcDataSource;
    DataSource LastSchrDataSource;
    DataSource MahnlistDataSource;
    DataSource KautListProcDataSource;
    DataSource ZahlUebersichtDataSource;
    DataSource AbrDataSource;
    DataSource UstListeDataSource;
    DataSource SUstListeDataSource;
    DataSource EURQMDataSource;
    DataSource UnterschDataSource;
    DataSource ListenDataSource;
    DataSource RLBuchDataSource;
    DataSource RAPDataSource;
    DataSource FotosDataSource;
    DataSource StaffMietDataSource;
    DataSource BEAusEinzugDataSource;
    DataSource KAuszugDataSource;
    DataSource JournalDataSource;
    DataSource JournalEinfachDataSource;
    DataSource OPListeDataSource;
    DataSource UeberbankDataSource;
    DataSource ZeigLEVInhaltOPDataSource;
    DataSource ZeigLEVInhaltDataSource;
    DataSource ZeigSammelLEVDataSource;
    DataSource BilanzDataSource;
    DataSource FestAntDataSource;
    DataSource HDDataSource;
    DataSource BeschlussDataSource;
    DataSource BeschlussVermerkDataSource;
    DataSource BeschlussDokumenteDataSource;
    DataSource SEVSollstellungenDataSource;
    DataSource LiefAdrDataSource;
    DataSource UschlBezDataSource;
    DataSource HDJournalDataSource;
    DataSource HDBuchEigDataSource;
    DataSource HDBuchBewDataSource;
    DataSource AbrZaehlerDataSource;
    DataSource AbrAnteileDataSource;
    DataSource LernDataSource;
    DataSource VerbrAnalyseGesDataSource;
    DataSource EinnDataSource;
    DataSource FinanzStatusDataSource;
    DataSource SuchDataSource;
    DataSource ASollDataSource;
    DataSource TAPILetzt20DataSource;
    DataSource WEGVermoegenDataSource;
    DataSource RLEinzelnDataSource;
    DataSource GeburtstagsListeDataSource;
    DataSource SaldenlisteDetailDataSource;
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
