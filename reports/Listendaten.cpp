#include "reports/Listendaten.h"
#include "reports/Listenanzeige.h"

namespace domv {

Listendaten::Listendaten(Database& db)
    : SaldenlisteMasterIBQuery(db, QStringLiteral("SaldenlisteMasterIBQuery"), QStringLiteral("select * from SALDEN_LISTE(:IONR, :DTVON, :DTBIS, :BBEW, :WDATUM, :MITMWST) where BISNULL = :V1 or BISNULL = :V2"))
    , SaldenlisteIBQuery(db, QStringLiteral("SaldenlisteIBQuery"), QStringLiteral("select * from SALDEN_LISTE(:IONR, :DTVON, :DTBIS, :BBEW, :WDATUM, :MITMWST) where BISNULL = :V1 or BISNULL = :V2"))
    , EinzKausIBQuery(db, QStringLiteral("EinzKausIBQuery"), QStringLiteral("select * from EINZKAUS(:IONR, :KONTO, :DTVON, :DTBIS, :WDATUM)\norder by Datum, BNR"))
    , EinzkausVortragIBQuery(db, QStringLiteral("EinzkausVortragIBQuery"), QStringLiteral("select * from EINZKAUS_VORTRAG(:IONR, :IKNR, :DTVON, :WDATUM, :BMITVORTRAG, :GN_STATUS)"))
    , BankSaldoAltProcIBQuery(db, QStringLiteral("BankSaldoAltProcIBQuery"), QStringLiteral("select SALDO from BANKSALDO_ALT(:IGKONTO, :DTBIS)"))
    , UebersichtBankkontoProcIBQuery(db, QStringLiteral("UebersichtBankkontoProcIBQuery"), QStringLiteral("select * from UEBERSICHT_BANKKONTO(:IGKONTO, :DTVON, :DTBIS, :ISORT, :IALTSALDO)"))
    , ZahlUebersichtIBQuery(db, QStringLiteral("ZahlUebersichtIBQuery"), QStringLiteral("select * from ZAHLUNGSUEBERSICHT(:ONR, :KNR, :DTVON, :DTBIS, :BDATUM)"))
    , EURQMQuery(db, QStringLiteral("EURQMQuery"), QStringLiteral("select * from BEWOHNER"))
    , UnterschIBQuery(db, QStringLiteral("UnterschIBQuery"), QStringLiteral("select * from UNTERSCHR_LISTE(:IONR, :BBEW)\norder by Name"))
    , ListenIBQuery(db, QStringLiteral("ListenIBQuery"), QStringLiteral("select * from BUCHUNG"))
    , StaffMietIBQuery(db, QStringLiteral("StaffMietIBQuery"), QStringLiteral("select * from STAFFMIETERH(:IONR, :DTVON, :DTBIS)"))
    , BEAusEinzugQuery(db, QStringLiteral("BEAusEinzugQuery"), QStringLiteral("select * from BEAUSEINZUG(:IONR, :DTVON, :DTBIS, :BBEW, :IART)"))
    , KAuszugIBQuery(db, QStringLiteral("KAuszugIBQuery"), QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM)"))
    , JournalIBQuery(db, QStringLiteral("JournalIBQuery"), QStringLiteral("select * from JOURNAL(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM, :KLASSE, :BDOPPBU, :BNACHKONTEN)"))
    , JournalEinfachIBQuery(db, QStringLiteral("JournalEinfachIBQuery"), QStringLiteral("select * from JOURNAL(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM, :KLASSE, :BDOPPBU, :BNACHKONTEN)"))
    , OPListeIBQuery(db, QStringLiteral("OPListeIBQuery"), QStringLiteral("select * from OFFENE_POSTEN_LISTE(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS)"))
    , UeberbankIBDataSet2(db, QStringLiteral("UeberbankIBDataSet2"), QStringLiteral("select * from UEBERBANK"), QStringLiteral("UEBERBANK"))
    , UeberbankIBDataSet(db, QStringLiteral("UeberbankIBDataSet"), QStringLiteral("select * from UEBERBANK"), QStringLiteral("UEBERBANK"))
    , FestAntQuery(db, QStringLiteral("FestAntQuery"), QStringLiteral("select * from BEWOHNER"))
    , EinnIBQuery(db, QStringLiteral("EinnIBQuery"), QStringLiteral("select * from EINNAHMEN(:IONR, :DTVON, :DTBIS, :BBEW, :SOLLBU)\norder by Datum, BelegNr, KSoll, KHaben"))
    , FinanzStatusIBDataSet(db, QStringLiteral("FinanzStatusIBDataSet"))
    , IBQueryGeburtstagsListe(db, QStringLiteral("IBQueryGeburtstagsListe"))
    , dxMemDataSaldenliste(db, QStringLiteral("dxMemDataSaldenliste"))
    , dxMemDataSaldenlisteDetail(db, QStringLiteral("dxMemDataSaldenlisteDetail"))
    , SaldenlisteMasterDataSource(SaldenlisteMasterIBQuery)
    , SaldenlisteDataSource(SaldenlisteIBQuery)
    , EinzKausDataSource(EinzKausIBQuery)
    , EinzkausVortragDataSource(EinzkausVortragIBQuery)
    , BankSaldoAltProcDataSource(BankSaldoAltProcIBQuery)
    , UebersichtBankkontoProcDataSource(UebersichtBankkontoProcIBQuery)
    , ZahlUebersichtDataSource(ZahlUebersichtIBQuery)
    , EURQMDataSource(EURQMQuery)
    , UnterschDataSource(UnterschIBQuery)
    , ListenDataSource(ListenIBQuery)
    , StaffMietDataSource(StaffMietIBQuery)
    , BEAusEinzugDataSource(BEAusEinzugQuery)
    , KAuszugDataSource(KAuszugIBQuery)
    , JournalDataSource(JournalIBQuery)
    , JournalEinfachDataSource(JournalEinfachIBQuery)
    , OPListeDataSource(OPListeIBQuery)
    , UeberbankDataSource(UeberbankIBDataSet2)
    , FestAntDataSource(FestAntQuery)
    , EinnDataSource(EinnIBQuery)
    , FinanzStatusDataSource(FinanzStatusIBDataSet)
    , GeburtstagsListeDataSource(IBQueryGeburtstagsListe)
    , SaldenlisteDetailDataSource(dxMemDataSaldenlisteDetail)
{
    Listenanzeige::einrichten(*this);
}

QList<Dataset*> Listendaten::Datasets()
{
    return {&SaldenlisteMasterIBQuery, &SaldenlisteIBQuery, &EinzKausIBQuery, &EinzkausVortragIBQuery, &BankSaldoAltProcIBQuery, &UebersichtBankkontoProcIBQuery, &ZahlUebersichtIBQuery, &EURQMQuery, &UnterschIBQuery, &ListenIBQuery, &StaffMietIBQuery, &BEAusEinzugQuery, &KAuszugIBQuery, &JournalIBQuery, &JournalEinfachIBQuery, &OPListeIBQuery, &UeberbankIBDataSet2, &UeberbankIBDataSet, &FestAntQuery, &EinnIBQuery, &FinanzStatusIBDataSet, &IBQueryGeburtstagsListe, &dxMemDataSaldenliste, &dxMemDataSaldenlisteDetail};
}

void Listendaten::closeAll()
{
    for (Dataset* ds : Datasets())
        ds->close();
}

Dataset* Listendaten::dataset(const QString& name)
{
    for (Dataset* ds : Datasets())
        if (ds->name().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}

}
