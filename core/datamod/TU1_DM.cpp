#include "core/datamod/TU1_DM.h"

namespace domv {

TU1_DM* U1_DM = nullptr;

TU1_DM::TU1_DM(Database& db)
    : SaldenlisteMasterIBQuery(db, QStringLiteral("SaldenlisteMasterIBQuery"), QStringLiteral("select * from SALDEN_LISTE(:IONR, :DTVON, :DTBIS, :BBEW, :WDATUM, :MITMWST) where BISNULL = :V1 or BISNULL = :V2"))
    , SaldenlisteIBQuery(db, QStringLiteral("SaldenlisteIBQuery"), QStringLiteral("select * from SALDEN_LISTE(:IONR, :DTVON, :DTBIS, :BBEW, :WDATUM, :MITMWST) where BISNULL = :V1 or BISNULL = :V2"))
    , EinzKausIBQuery(db, QStringLiteral("EinzKausIBQuery"), QStringLiteral("select * from EINZKAUS(:IONR, :KONTO, :DTVON, :DTBIS, :WDATUM)\norder by Datum, BNR"))
    , EinzkausVortragIBQuery(db, QStringLiteral("EinzkausVortragIBQuery"), QStringLiteral("select * from EINZKAUS_VORTRAG(:IONR, :IKNR, :DTVON, :WDATUM, :BMITVORTRAG, :GN_STATUS)"))
    , BankSaldoAltProcIBQuery(db, QStringLiteral("BankSaldoAltProcIBQuery"), QStringLiteral("select SALDO from BANKSALDO_ALT(:IGKONTO, :DTBIS)"))
    , UebersichtBankkontoProcIBQuery(db, QStringLiteral("UebersichtBankkontoProcIBQuery"), QStringLiteral("select * from UEBERSICHT_BANKKONTO(:IGKONTO, :DTVON, :DTBIS, :ISORT, :IALTSALDO)"))
    , LastSchrIBQuery(db, QStringLiteral("LastSchrIBQuery"), QStringLiteral("select * from GET_LASTSCHRIFTEN(:L_DATUM, :A_BLZ, :A_KONTO, :IS_DTA)\norder by AGEBERBLZ, BANKNR, Datum, ONR, KHABEN"))
    , MahnlistIBQuery(db, QStringLiteral("MahnlistIBQuery"), QStringLiteral("select * from GET_MAHNLISTE(:ONRVON, :ONRBIS, :MAHNSTUFE, :ABDATUM, :BLEV, :BMAHNALT, :IAKTVERW) where betrag > :betrag or betrag < :betrag2\norder by ONR, KNR, datum descending, stufe"))
    , KautListProcIBQuery(db, QStringLiteral("KautListProcIBQuery"), QStringLiteral("select * from KAUTIONSLIST(:IONRVON, :IONRBIS, :IABGERECHNET, :DTVON, :DTBIS, :ART)\norder by ONR, KNR"))
    , ZahlUebersichtIBQuery(db, QStringLiteral("ZahlUebersichtIBQuery"), QStringLiteral("select * from ZAHLUNGSUEBERSICHT(:ONR, :KNR, :DTVON, :DTBIS, :BDATUM)"))
    , AbrIBQuery(db, QStringLiteral("AbrIBQuery"), QStringLiteral("select * from HAUSABR_EA(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IS_WDATUM, :IS_GN, :IS_BANKEN, :IS_MIETE_NO, :IS_ABR_HAUSTYP, :DTBISP1, :IST_BUCHHALTUNG)"))
    , UstListeIBQuery(db, QStringLiteral("UstListeIBQuery"), QStringLiteral("select * from USTLISTE(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IST_BUCHHALTUNG)"))
    , SUstListeIBQuery(db, QStringLiteral("SUstListeIBQuery"), QStringLiteral("select * from USTLISTE(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR)"))
    , EURQMQuery(db, QStringLiteral("EURQMQuery"), QStringLiteral("select * from BEWOHNER"))
    , UnterschIBQuery(db, QStringLiteral("UnterschIBQuery"), QStringLiteral("select * from UNTERSCHR_LISTE(:IONR, :BBEW)\norder by Name"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , Temp2IBQuery(db, QStringLiteral("Temp2IBQuery"))
    , TempIBTable(db, QStringLiteral("TempIBTable"))
    , ListenIBQuery(db, QStringLiteral("ListenIBQuery"), QStringLiteral("select * from BUCHUNG"))
    , RLBuchIBQuery(db, QStringLiteral("RLBuchIBQuery"), QStringLiteral("select * from BUCHUNG"))
    , RAPIBQuery(db, QStringLiteral("RAPIBQuery"), QStringLiteral("select * from BUCHUNG"))
    , FotosIBDataSet(db, QStringLiteral("FotosIBDataSet"), QStringLiteral("select * from FOTOS"), QStringLiteral("FOTOS"))
    , StaffMietIBQuery(db, QStringLiteral("StaffMietIBQuery"), QStringLiteral("select * from STAFFMIETERH(:IONR, :DTVON, :DTBIS)"))
    , BEAusEinzugQuery(db, QStringLiteral("BEAusEinzugQuery"), QStringLiteral("select * from BEAUSEINZUG(:IONR, :DTVON, :DTBIS, :BBEW, :IART)"))
    , KAuszugIBQuery(db, QStringLiteral("KAuszugIBQuery"), QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM)"))
    , JournalIBQuery(db, QStringLiteral("JournalIBQuery"), QStringLiteral("select * from JOURNAL(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM, :KLASSE, :BDOPPBU, :BNACHKONTEN)"))
    , JournalEinfachIBQuery(db, QStringLiteral("JournalEinfachIBQuery"), QStringLiteral("select * from JOURNAL(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM, :KLASSE, :BDOPPBU, :BNACHKONTEN)"))
    , OPListeIBQuery(db, QStringLiteral("OPListeIBQuery"), QStringLiteral("select * from OFFENE_POSTEN_LISTE(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS)"))
    , UeberbankIBDataSet2(db, QStringLiteral("UeberbankIBDataSet2"), QStringLiteral("select * from UEBERBANK"), QStringLiteral("UEBERBANK"))
    , UeberbankIBDataSet(db, QStringLiteral("UeberbankIBDataSet"), QStringLiteral("select * from UEBERBANK"), QStringLiteral("UEBERBANK"))
    , ZeigLEVInhaltOPIBQuery(db, QStringLiteral("ZeigLEVInhaltOPIBQuery"), QStringLiteral("select * from BUCHUNG where LBNR=:LBNR"))
    , ZeigLEVInhaltIBQuery(db, QStringLiteral("ZeigLEVInhaltIBQuery"), QStringLiteral("select * from BUCHUNG where LBNR=:LBNR"))
    , ZeigSammelLEVIBQuery(db, QStringLiteral("ZeigSammelLEVIBQuery"), QStringLiteral("select * from SLEVBUCH"))
    , BilanzIBQuery(db, QStringLiteral("BilanzIBQuery"), QStringLiteral("select * from BILANZ_SCHW(:ONR, :DTSTICHTAG)\norder by ea descending, onr, knr"))
    , FestAntQuery(db, QStringLiteral("FestAntQuery"), QStringLiteral("select * from BEWOHNER"))
    , IBDataSetHD(db, QStringLiteral("IBDataSetHD"), QStringLiteral("select * from HDDETAIL"), QStringLiteral("HDDETAIL"))
    , BeschlussIBDataSet(db, QStringLiteral("BeschlussIBDataSet"), QStringLiteral("select * from beschluss"), QStringLiteral("BESCHLUSS"))
    , BeschlussVermerkIBDataSet(db, QStringLiteral("BeschlussVermerkIBDataSet"), QStringLiteral("select * from BESCHLUSS_V"), QStringLiteral("BESCHLUSS_V"))
    , BeschlussDokumenteIBDataSet(db, QStringLiteral("BeschlussDokumenteIBDataSet"), QStringLiteral("select * from BESCHLUSS_ANH"), QStringLiteral("BESCHLUSS_ANH"))
    , SEVIBDataSet(db, QStringLiteral("SEVIBDataSet"), QStringLiteral("select * from SEVERTRAG"), QStringLiteral("SEVERTRAG"))
    , SEVAbrMasterIBDataSet(db, QStringLiteral("SEVAbrMasterIBDataSet"), QStringLiteral("select * from SEVERTRAG"), QStringLiteral("SEVERTRAG"))
    , SEVStandardIBDataSet(db, QStringLiteral("SEVStandardIBDataSet"), QStringLiteral("select * from SEVERTRAG_STD"), QStringLiteral("SEVERTRAG_STD"))
    , SEVSollGestIBDataSet(db, QStringLiteral("SEVSollGestIBDataSet"), QStringLiteral("select * from SEVSOLLGEST"), QStringLiteral("SEVSOLLGEST"))
    , SEVMietenIBDataSet(db, QStringLiteral("SEVMietenIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVUebIBDataSet(db, QStringLiteral("SEVUebIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVLastIBDataSet(db, QStringLiteral("SEVLastIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVBuchenIBDataSet(db, QStringLiteral("SEVBuchenIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVKAuszugIBDataSet(db, QStringLiteral("SEVKAuszugIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVUebMietUeberSchussIBDataSet(db, QStringLiteral("SEVUebMietUeberSchussIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVSammlerIBQuery(db, QStringLiteral("SEVSammlerIBQuery"), QStringLiteral("select * from SEVMIETEN"))
    , SEVSollstellungenIBQuery(db, QStringLiteral("SEVSollstellungenIBQuery"), QStringLiteral("select * from SEV_SOLLSTELLUNGEN(:SBLZ, :IBANKNR, :ISTATUSVON, :ISTATUSBIS, :LBNR_IN)\norder by SEVBANKNR, DATUM, SEVKNR"))
    , SEVMUSollstellungenIBQuery(db, QStringLiteral("SEVMUSollstellungenIBQuery"), QStringLiteral("select * from SEV_SOLLSTELLUNGEN(:SBLZ, :IBANKNR, :ISTATUSVOB, :ISTATUSBIS)\norder by SEVBANKNR, DATUM"))
    , SEVAbrDetailIBQuery(db, QStringLiteral("SEVAbrDetailIBQuery"), QStringLiteral("select * from SEV_ABRECHNUNG(:ONRVON, :ONRBIS, :DTVON, :DTBIS, :BMIT) where not (betrag = 0 and einnahme = 0 and ausgabe = 0)\norder by onr, sevknr, ea, knr, Buchdatum"))
    , SEVEigNameIBQuery(db, QStringLiteral("SEVEigNameIBQuery"), QStringLiteral("select * from EIGADR"))
    , SEVEigNameEBezIBQuery(db, QStringLiteral("SEVEigNameEBezIBQuery"), QStringLiteral("select * from EIGADR"))
    , SEVEigAdrIBQuery(db, QStringLiteral("SEVEigAdrIBQuery"), QStringLiteral("select * from EIGADR"))
    , SEVGetSEVKNR_EigentuemerIBQuery(db, QStringLiteral("SEVGetSEVKNR_EigentuemerIBQuery"), QStringLiteral("select * from SEVERTRAG"))
    , SEVSollstellungCheckIBQuery(db, QStringLiteral("SEVSollstellungCheckIBQuery"), QStringLiteral("select * from SEVERTRAG"))
    , AbstimmGarantiemieteIBQuery(db, QStringLiteral("AbstimmGarantiemieteIBQuery"), QStringLiteral("select * from SEVERTRAG"))
    , AbstimmMindestmietgarantieIBQuery(db, QStringLiteral("AbstimmMindestmietgarantieIBQuery"), QStringLiteral("select * from SEVERTRAG"))
    , LiefAdrIBQuery(db, QStringLiteral("LiefAdrIBQuery"), QStringLiteral("select * from LIEFERAN"))
    , UschlBezIBQuery(db, QStringLiteral("UschlBezIBQuery"), QStringLiteral("select * from BUSCHLU"))
    , HDJournalIBQuery(db, QStringLiteral("HDJournalIBQuery"), QStringLiteral("select * from HDBUCH"))
    , HDBuchEigIBQuery(db, QStringLiteral("HDBuchEigIBQuery"), QStringLiteral("select * from HDBUCH"))
    , HDBuchBewIBQuery(db, QStringLiteral("HDBuchBewIBQuery"), QStringLiteral("select * from HDBUCH"))
    , AbrZaehlerIBQuery(db, QStringLiteral("AbrZaehlerIBQuery"))
    , AbrAnteileIBQuery(db, QStringLiteral("AbrAnteileIBQuery"))
    , LernIBDataSet(db, QStringLiteral("LernIBDataSet"), QStringLiteral("select * from ONLBLERN"), QStringLiteral("ONLBLERN"))
    , VerbrAnalyseGesIBDataSet(db, QStringLiteral("VerbrAnalyseGesIBDataSet"), QStringLiteral("select * from VERBRANALYSEGES"), QStringLiteral("VERBRANALYSEGES"))
    , EinnIBQuery(db, QStringLiteral("EinnIBQuery"), QStringLiteral("select * from EINNAHMEN(:IONR, :DTVON, :DTBIS, :BBEW, :SOLLBU)\norder by Datum, BelegNr, KSoll, KHaben"))
    , FinanzStatusIBDataSet(db, QStringLiteral("FinanzStatusIBDataSet"))
    , SuchIBDataSet(db, QStringLiteral("SuchIBDataSet"))
    , ASollMemData(db, QStringLiteral("ASollMemData"))
    , TAPILetzt20MemData(db, QStringLiteral("TAPILetzt20MemData"))
    , dxMemDataWEGVermoegen(db, QStringLiteral("dxMemDataWEGVermoegen"))
    , dxMemDataRLEinzeln(db, QStringLiteral("dxMemDataRLEinzeln"))
    , IBQueryGeburtstagsListe(db, QStringLiteral("IBQueryGeburtstagsListe"))
    , dxMemDataSaldenliste(db, QStringLiteral("dxMemDataSaldenliste"))
    , dxMemDataSaldenlisteDetail(db, QStringLiteral("dxMemDataSaldenlisteDetail"))
    , WEGBankenQuery(db, QStringLiteral("WEGBankenQuery"))
    , SaldenlisteMasterDataSource(SaldenlisteMasterIBQuery)
    , SaldenlisteDataSource(SaldenlisteIBQuery)
    , EinzKausDataSource(EinzKausIBQuery)
    , EinzkausVortragDataSource(EinzkausVortragIBQuery)
    , BankSaldoAltProcDataSource(BankSaldoAltProcIBQuery)
    , UebersichtBankkontoProcDataSource(UebersichtBankkontoProcIBQuery)
    , LastSchrDataSource(LastSchrIBQuery)
    , MahnlistDataSource(MahnlistIBQuery)
    , KautListProcDataSource(KautListProcIBQuery)
    , ZahlUebersichtDataSource(ZahlUebersichtIBQuery)
    , AbrDataSource(AbrIBQuery)
    , UstListeDataSource(UstListeIBQuery)
    , SUstListeDataSource(SUstListeIBQuery)
    , EURQMDataSource(EURQMQuery)
    , UnterschDataSource(UnterschIBQuery)
    , ListenDataSource(ListenIBQuery)
    , RLBuchDataSource(RLBuchIBQuery)
    , RAPDataSource(RAPIBQuery)
    , FotosDataSource(FotosIBDataSet)
    , StaffMietDataSource(StaffMietIBQuery)
    , BEAusEinzugDataSource(BEAusEinzugQuery)
    , KAuszugDataSource(KAuszugIBQuery)
    , JournalDataSource(JournalIBQuery)
    , JournalEinfachDataSource(JournalEinfachIBQuery)
    , OPListeDataSource(OPListeIBQuery)
    , UeberbankDataSource(UeberbankIBDataSet2)
    , ZeigLEVInhaltOPDataSource(ZeigLEVInhaltOPIBQuery)
    , ZeigLEVInhaltDataSource(ZeigLEVInhaltIBQuery)
    , ZeigSammelLEVDataSource(ZeigSammelLEVIBQuery)
    , BilanzDataSource(BilanzIBQuery)
    , FestAntDataSource(FestAntQuery)
    , HDDataSource(IBDataSetHD)
    , BeschlussDataSource(BeschlussIBDataSet)
    , BeschlussVermerkDataSource(BeschlussVermerkIBDataSet)
    , BeschlussDokumenteDataSource(BeschlussDokumenteIBDataSet)
    , SEVDataSource(SEVIBDataSet)
    , SEVAbrMasterDataSource(SEVAbrMasterIBDataSet)
    , SEVStandardDataSource(SEVStandardIBDataSet)
    , SEVSollGestDataSource(SEVSollGestIBDataSet)
    , SEVMietenDataSource(SEVMietenIBDataSet)
    , SEVUebDataSource(SEVUebIBDataSet)
    , SEVLastDataSource(SEVLastIBDataSet)
    , SEVBuchenDataSource(SEVBuchenIBDataSet)
    , SEVKAuszugDataSource(SEVKAuszugIBDataSet)
    , SEVUebMietUeberSchussDataSource(SEVUebMietUeberSchussIBDataSet)
    , SEVSammlerDataSource(SEVSammlerIBQuery)
    , SEVSollstellungenDataSource(SEVSollstellungenIBQuery)
    , SEVMUSollstellungenDataSource(SEVMUSollstellungenIBQuery)
    , SEVAbrDetailDataSource(SEVAbrDetailIBQuery)
    , SEVEigNameDataSource(SEVEigNameIBQuery)
    , SEVEigNameEBezDataSource(SEVEigNameEBezIBQuery)
    , SEVEigAdrDataSource(SEVEigAdrIBQuery)
    , SEVGetSEVKNR_EigentuemerDataSource(SEVGetSEVKNR_EigentuemerIBQuery)
    , SEVSollstellungCheckDataSource(SEVSollstellungCheckIBQuery)
    , AbstimmGarantiemieteDataSource(AbstimmGarantiemieteIBQuery)
    , AbstimmMindestmietgarantieDataSource(AbstimmMindestmietgarantieIBQuery)
    , LiefAdrDataSource(LiefAdrIBQuery)
    , UschlBezDataSource(UschlBezIBQuery)
    , HDJournalDataSource(HDJournalIBQuery)
    , HDBuchEigDataSource(HDBuchEigIBQuery)
    , HDBuchBewDataSource(HDBuchBewIBQuery)
    , AbrZaehlerDataSource(AbrZaehlerIBQuery)
    , AbrAnteileDataSource(AbrAnteileIBQuery)
    , LernDataSource(LernIBDataSet)
    , VerbrAnalyseGesDataSource(VerbrAnalyseGesIBDataSet)
    , EinnDataSource(EinnIBQuery)
    , FinanzStatusDataSource(FinanzStatusIBDataSet)
    , SuchDataSource(SuchIBDataSet)
    , ASollDataSource(ASollMemData)
    , TAPILetzt20DataSource(TAPILetzt20MemData)
    , WEGVermoegenDataSource(dxMemDataWEGVermoegen)
    , RLEinzelnDataSource(dxMemDataRLEinzeln)
    , GeburtstagsListeDataSource(IBQueryGeburtstagsListe)
    , SaldenlisteDetailDataSource(dxMemDataSaldenlisteDetail)
    , WEGBankenDataSource(WEGBankenQuery)
    , KontoStaendeAktIBStoredProc(db, QStringLiteral("KONTOSTAENDE_AKTUALISIEREN"))
    , aIBStoredProc(db, QStringLiteral("KONTOSTAENDE_AKTUALISIERENOBJ"), {QStringLiteral("SOLLONR")})
    , m_db(db)
{
    installHandlers();
}

TU1_DM::~TU1_DM() = default;

QList<Dataset*> TU1_DM::Datasets()
{
    return {&SaldenlisteMasterIBQuery, &SaldenlisteIBQuery, &EinzKausIBQuery, &EinzkausVortragIBQuery, &BankSaldoAltProcIBQuery, &UebersichtBankkontoProcIBQuery, &LastSchrIBQuery, &MahnlistIBQuery, &KautListProcIBQuery, &ZahlUebersichtIBQuery, &AbrIBQuery, &UstListeIBQuery, &SUstListeIBQuery, &EURQMQuery, &UnterschIBQuery, &TempIBQuery, &Temp2IBQuery, &TempIBTable, &ListenIBQuery, &RLBuchIBQuery, &RAPIBQuery, &FotosIBDataSet, &StaffMietIBQuery, &BEAusEinzugQuery, &KAuszugIBQuery, &JournalIBQuery, &JournalEinfachIBQuery, &OPListeIBQuery, &UeberbankIBDataSet2, &UeberbankIBDataSet, &ZeigLEVInhaltOPIBQuery, &ZeigLEVInhaltIBQuery, &ZeigSammelLEVIBQuery, &BilanzIBQuery, &FestAntQuery, &IBDataSetHD, &BeschlussIBDataSet, &BeschlussVermerkIBDataSet, &BeschlussDokumenteIBDataSet, &SEVIBDataSet, &SEVAbrMasterIBDataSet, &SEVStandardIBDataSet, &SEVSollGestIBDataSet, &SEVMietenIBDataSet, &SEVUebIBDataSet, &SEVLastIBDataSet, &SEVBuchenIBDataSet, &SEVKAuszugIBDataSet, &SEVUebMietUeberSchussIBDataSet, &SEVSammlerIBQuery, &SEVSollstellungenIBQuery, &SEVMUSollstellungenIBQuery, &SEVAbrDetailIBQuery, &SEVEigNameIBQuery, &SEVEigNameEBezIBQuery, &SEVEigAdrIBQuery, &SEVGetSEVKNR_EigentuemerIBQuery, &SEVSollstellungCheckIBQuery, &AbstimmGarantiemieteIBQuery, &AbstimmMindestmietgarantieIBQuery, &LiefAdrIBQuery, &UschlBezIBQuery, &HDJournalIBQuery, &HDBuchEigIBQuery, &HDBuchBewIBQuery, &AbrZaehlerIBQuery, &AbrAnteileIBQuery, &LernIBDataSet, &VerbrAnalyseGesIBDataSet, &EinnIBQuery, &FinanzStatusIBDataSet, &SuchIBDataSet, &ASollMemData, &TAPILetzt20MemData, &dxMemDataWEGVermoegen, &dxMemDataRLEinzeln, &IBQueryGeburtstagsListe, &dxMemDataSaldenliste, &dxMemDataSaldenlisteDetail, &WEGBankenQuery};
}

void TU1_DM::installHandlers()
{
}

bool TU1_DM::IstUmlageKonto(int ONR, int KNR)
{
    Query q(m_db, QStringLiteral("select kkstnr, BHEIZ, IHEIZK from konten where onr=:onr and knr=:knr"));
    q.bind(QStringLiteral("onr"), ONR);
    q.bind(QStringLiteral("knr"), KNR);
    q.exec();
    if (!q.next())
        return true;
    return q.isNull(0) || q.value(0).toInt() < 3 || q.value(1).toString() == QLatin1String("J") || q.value(2).toInt() > 0;
}

int TU1_DM::SEVKontoZuEigentuemer(Database& db, int ONR, int KNR, const QDate& Datum)
{
    if (KNR < 200000 || !Datum.isValid() || !db.tableExists(QStringLiteral("SEVERTRAG")))
        return 0;
    Query& q = db.prepared(QStringLiteral(
        "select count(*) from SEVERTRAG where ONR=:ONR and EIGKNR=:KNR and coalesce(DATUMVON, :D) <= :D "
        "and coalesce(DATUMBIS, :D) >= :D and coalesce(HGWEG, 0) = 0"));
    q.bind(QStringLiteral("ONR"), ONR);
    q.bind(QStringLiteral("KNR"), KNR);
    q.bind(QStringLiteral("D"), Datum);
    q.exec();
    const bool gefunden = q.next() && q.value(0).toInt() > 0;
    q.close();
    return gefunden ? KNR + 100000 : 0;
}

}
