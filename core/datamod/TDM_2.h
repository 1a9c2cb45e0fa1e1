#pragma once
#include "core/ListEntry.h"
#include "core/db/Dataset.h"

#include <QDate>
#include <functional>
#include <vector>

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

    // ---- Lists, lookups and allocation keys ----
    using ListEntry = domv::ListEntry;
    using EntryList = domv::EntryList;

    // Houses of the current administrator (all with Vars->AlleObjekte), of the bank
    // account BankFilter unless it is -1, as "007 Name, Street". House 0 on entry
    // becomes the first house; the result is the index of the house (0 when it is
    // missing, -1 for an empty list).
    int FillHausList(EntryList& List, int& House, int BankFilter);
    // The same; the house numbers as text go to Numbers when given.
    int FillHausListOnline(int BankFilter, int& House, EntryList& List, QStringList* Numbers);
    int FillHausCombo(int BankFilter, int& House, EntryList& List, QStringList* Numbers);
    // Houses of one management kind.
    int FillHausListTyp(EntryList& List, int House, int Kind);
    static QString HausText(int onr, const QString& obez, const QString& ostrasse);

    // Accounts of a house by list kind; the result is the position of Preselected
    // (0 when it is not listed).
    int FillKontenList(int Kind, int Preselected, int House, EntryList& List);
    // The accounts of several list kinds of one house of kind HouseKind, read with
    // one select: Lists[i] holds those of Kinds[i], as FillKontenList lists them.
    void FillKontenListen(const std::vector<int>& Kinds, int House, int HouseKind, std::vector<EntryList>& Lists);
    // Accounts by the condition combo: Position is the combo's index in the rows of
    // Group; the position after the last row lists all accounts of the house and
    // of house 0.
    int FillKontenCombo(EntryList& List, int Position, int Group, int House, int Preselected);
    static QString KontoText(int knr, const QString& knrstr, const QString& kbez);
    static const QStringList& KontenBedingungen();
    static const std::vector<std::vector<int>>& KontenGruppenTabelle();

    // Banks for a house (or -1) or all houses; Kinds receives each bank's ART as
    // text. SelectedBank -1 becomes the house's first direct-debit bank; the
    // result is its position (0 and the first bank when it is not listed).
    int FillBankList(EntryList& List, int House, QStringList* Kinds, int& SelectedBank, bool AllHouses, int BankKind);

    int GetSammlerOPNR(int LBNR);
    int GetBankKontoKNR(int House, int BankNr);
    double GetKontoSaldoAlt(int House, int Account, const QDate& Date, bool DebitSide, bool ValueDate);
    // Appends a copy of the current record of DataSet (the caller posts).
    static void DuplicateRecord(Dataset& DataSet);

    // The 99 key rows of a new house (Template false: Number is the ONR) or of a
    // chart-of-accounts template (MKRNR) from Vars->Schluessel; the caller commits.
    void CreateStandardUschlu(int Number, bool Template);
    // "Z1+Z3" for the meters of a meter key; empty for other keys.
    static QString ZaehlerText(const QVariant& zaehler, const QVariant& zsumme);
    static QString UschluArtText(const QVariant& art);

    // The evidence dataset NWIBDataSet serves NACHWEIS and the appointments' table
    // TERMINE (same columns). Every user names its table before opening it: the
    // select becomes "select * from <table>" followed by `bedingung` (a constant
    // text with bound parameters, e.g. " where NR=:INR"), and its inserts, updates,
    // deletes and re-reads go to that table. The dataset is closed first.
    enum class NWTabelle { Nachweis, Termine };
    void NWTabelleSetzen(NWTabelle tabelle, const QString& bedingung = {});

    // Lines of an account number followed by a text, filled by the account picker.
    QStringList BankInfoListe;

    // Reactions that the windows concerned install while they are shown: the
    // booking dialog's "Verrechnen" button (enabled or not) on a move in the open
    // items, the online-banking detail, the evidence list's detail.
    std::function<void(bool enabled)> VerrechnenFreigeben;
    std::function<void()> MT940DetailAktualisieren;
    std::function<void()> NachweisDetailAktualisieren;

    // Money fields of the module show "#,##0.00 " and the currency symbol of the
    // settings row; called once the settings row is loaded.
    void SetWaehrungFormat();
    // Shown text of a VAT percent (19 gives "19%"); empty for none and for 0.
    static QString AktBuchIBQueryMWSTGetText(const QVariant& mwst);

    // Shown texts of the account list's columns.
    static QString KontoKlasseText(const QVariant& kklasse);
    static QString KontoNrText(const QVariant& knrstr);
    QString KontoInfoText(Dataset& ds, int row) const;

private:
    void installListHandlers();
    // ---- end of lists block ----

private:
    Database& m_db;
    void installHandlers();
};

extern TDM_2* DM_2;

}
