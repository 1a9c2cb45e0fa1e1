#pragma once
#include "core/db/Dataset.h"

#include <QDate>
#include <QList>

namespace domv {

class Database;

// The datasets of the on-screen lists and their prints, under the names the
// report layouts bind to: the bank-account overview, account statement and
// payment overview, journals, open items, financial status, account sheet,
// income and balance lists, single account statement, graduated rents, moves,
// birthdays, signature and key lists and the general list query. Their
// procedures arrive with the loaders of the lists; the lists window owns one
// instance and closes every dataset when it closes.
class Listendaten {
public:
    explicit Listendaten(Database& db);
    Listendaten(const Listendaten&) = delete;
    Listendaten& operator=(const Listendaten&) = delete;

    QList<Dataset*> Datasets();
    void closeAll();
    // The dataset of a name; nullptr when there is none.
    Dataset* dataset(const QString& name);

    Dataset SaldenlisteMasterIBQuery;
    Dataset SaldenlisteIBQuery;
    Dataset EinzKausIBQuery;
    Dataset EinzkausVortragIBQuery;
    Dataset BankSaldoAltProcIBQuery;
    Dataset UebersichtBankkontoProcIBQuery;
    Dataset ZahlUebersichtIBQuery;
    Dataset EURQMQuery;
    Dataset UnterschIBQuery;
    Dataset ListenIBQuery;
    Dataset StaffMietIBQuery;
    Dataset BEAusEinzugQuery;
    Dataset KAuszugIBQuery;
    Dataset JournalIBQuery;
    Dataset JournalEinfachIBQuery;
    Dataset OPListeIBQuery;
    Dataset UeberbankIBDataSet2;
    Dataset UeberbankIBDataSet;
    Dataset FestAntQuery;
    Dataset EinnIBQuery;
    Dataset FinanzStatusIBDataSet;
    Dataset IBQueryGeburtstagsListe;
    Dataset dxMemDataSaldenliste;
    Dataset dxMemDataSaldenlisteDetail;

    // The house of the balance list's rows (its loader sets it).
    int SaldenlisteONR = 0;
    // The service-charge period the shares list compares each tenancy with.
    QDate FestAntVon, FestAntBis;
    // The signature list: whether its rows get their share (Anteil), whether they
    // are tenants (else owner persons), and the share's statement (ONR and IKNR
    // or IEIGNR bound).
    bool UnterschMitAnteil = false;
    bool UnterschBewohner = true;
    QString UnterschAnteilSql;

    // Data sources that window definitions bind to.
    DataSource SaldenlisteMasterDataSource;
    DataSource SaldenlisteDataSource;
    DataSource EinzKausDataSource;
    DataSource EinzkausVortragDataSource;
    DataSource BankSaldoAltProcDataSource;
    DataSource UebersichtBankkontoProcDataSource;
    DataSource ZahlUebersichtDataSource;
    DataSource EURQMDataSource;
    DataSource UnterschDataSource;
    DataSource ListenDataSource;
    DataSource StaffMietDataSource;
    DataSource BEAusEinzugDataSource;
    DataSource KAuszugDataSource;
    DataSource JournalDataSource;
    DataSource JournalEinfachDataSource;
    DataSource OPListeDataSource;
    DataSource UeberbankDataSource;
    DataSource FestAntDataSource;
    DataSource EinnDataSource;
    DataSource FinanzStatusDataSource;
    DataSource GeburtstagsListeDataSource;
    DataSource SaldenlisteDetailDataSource;
};

}
