#include "core/datamod/TU1_DM.h"

namespace domv {

TU1_DM* U1_DM = nullptr;

TU1_DM::TU1_DM(Database& db)
    : LastSchrIBQuery(db, QStringLiteral("LastSchrIBQuery"), QStringLiteral("select * from GET_LASTSCHRIFTEN(:L_DATUM, :A_BLZ, :A_KONTO, :IS_DTA)\norder by AGEBERBLZ, BANKNR, Datum, ONR, KHABEN"))
    , MahnlistIBQuery(db, QStringLiteral("MahnlistIBQuery"), QStringLiteral("select * from GET_MAHNLISTE(:ONRVON, :ONRBIS, :MAHNSTUFE, :ABDATUM, :BLEV, :BMAHNALT, :IAKTVERW) where betrag > :betrag or betrag < :betrag2\norder by ONR, KNR, datum descending, stufe"))
    , KautListProcIBQuery(db, QStringLiteral("KautListProcIBQuery"), QStringLiteral("select * from KAUTIONSLIST(:IONRVON, :IONRBIS, :IABGERECHNET, :DTVON, :DTBIS, :ART)\norder by ONR, KNR"))
    , AbrIBQuery(db, QStringLiteral("AbrIBQuery"), QStringLiteral("select * from HAUSABR_EA(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IS_WDATUM, :IS_GN, :IS_BANKEN, :IS_MIETE_NO, :IS_ABR_HAUSTYP, :DTBISP1, :IST_BUCHHALTUNG)"))
    , UstListeIBQuery(db, QStringLiteral("UstListeIBQuery"), QStringLiteral("select * from USTLISTE(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IST_BUCHHALTUNG)"))
    , SUstListeIBQuery(db, QStringLiteral("SUstListeIBQuery"), QStringLiteral("select * from USTLISTE(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR)"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , Temp2IBQuery(db, QStringLiteral("Temp2IBQuery"))
    , TempIBTable(db, QStringLiteral("TempIBTable"))
    , RLBuchIBQuery(db, QStringLiteral("RLBuchIBQuery"), QStringLiteral("select * from BUCHUNG"))
    , RAPIBQuery(db, QStringLiteral("RAPIBQuery"), QStringLiteral("select * from BUCHUNG"))
    , FotosIBDataSet(db, QStringLiteral("FotosIBDataSet"), QStringLiteral("select * from FOTOS"), QStringLiteral("FOTOS"))
    , ZeigLEVInhaltOPIBQuery(db, QStringLiteral("ZeigLEVInhaltOPIBQuery"), QStringLiteral("select * from BUCHUNG where LBNR=:LBNR"))
    , ZeigLEVInhaltIBQuery(db, QStringLiteral("ZeigLEVInhaltIBQuery"), QStringLiteral("select * from BUCHUNG where LBNR=:LBNR"))
    , ZeigSammelLEVIBQuery(db, QStringLiteral("ZeigSammelLEVIBQuery"), QStringLiteral("select * from SLEVBUCH"))
    , BilanzIBQuery(db, QStringLiteral("BilanzIBQuery"), QStringLiteral("select * from BILANZ_SCHW(:ONR, :DTSTICHTAG)\norder by ea descending, onr, knr"))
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
    , SuchIBDataSet(db, QStringLiteral("SuchIBDataSet"))
    , ASollMemData(db, QStringLiteral("ASollMemData"))
    , TAPILetzt20MemData(db, QStringLiteral("TAPILetzt20MemData"))
    , dxMemDataWEGVermoegen(db, QStringLiteral("dxMemDataWEGVermoegen"))
    , dxMemDataRLEinzeln(db, QStringLiteral("dxMemDataRLEinzeln"))
    , WEGBankenQuery(db, QStringLiteral("WEGBankenQuery"))
    , LastSchrDataSource(LastSchrIBQuery)
    , MahnlistDataSource(MahnlistIBQuery)
    , KautListProcDataSource(KautListProcIBQuery)
    , AbrDataSource(AbrIBQuery)
    , UstListeDataSource(UstListeIBQuery)
    , SUstListeDataSource(SUstListeIBQuery)
    , RLBuchDataSource(RLBuchIBQuery)
    , RAPDataSource(RAPIBQuery)
    , FotosDataSource(FotosIBDataSet)
    , ZeigLEVInhaltOPDataSource(ZeigLEVInhaltOPIBQuery)
    , ZeigLEVInhaltDataSource(ZeigLEVInhaltIBQuery)
    , ZeigSammelLEVDataSource(ZeigSammelLEVIBQuery)
    , BilanzDataSource(BilanzIBQuery)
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
    , SuchDataSource(SuchIBDataSet)
    , ASollDataSource(ASollMemData)
    , TAPILetzt20DataSource(TAPILetzt20MemData)
    , WEGVermoegenDataSource(dxMemDataWEGVermoegen)
    , RLEinzelnDataSource(dxMemDataRLEinzeln)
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
    return {&LastSchrIBQuery, &MahnlistIBQuery, &KautListProcIBQuery, &AbrIBQuery, &UstListeIBQuery, &SUstListeIBQuery, &TempIBQuery, &Temp2IBQuery, &TempIBTable, &RLBuchIBQuery, &RAPIBQuery, &FotosIBDataSet, &ZeigLEVInhaltOPIBQuery, &ZeigLEVInhaltIBQuery, &ZeigSammelLEVIBQuery, &BilanzIBQuery, &IBDataSetHD, &BeschlussIBDataSet, &BeschlussVermerkIBDataSet, &BeschlussDokumenteIBDataSet, &SEVIBDataSet, &SEVAbrMasterIBDataSet, &SEVStandardIBDataSet, &SEVSollGestIBDataSet, &SEVMietenIBDataSet, &SEVUebIBDataSet, &SEVLastIBDataSet, &SEVBuchenIBDataSet, &SEVKAuszugIBDataSet, &SEVUebMietUeberSchussIBDataSet, &SEVSammlerIBQuery, &SEVSollstellungenIBQuery, &SEVMUSollstellungenIBQuery, &SEVAbrDetailIBQuery, &SEVEigNameIBQuery, &SEVEigNameEBezIBQuery, &SEVEigAdrIBQuery, &SEVGetSEVKNR_EigentuemerIBQuery, &SEVSollstellungCheckIBQuery, &AbstimmGarantiemieteIBQuery, &AbstimmMindestmietgarantieIBQuery, &LiefAdrIBQuery, &UschlBezIBQuery, &HDJournalIBQuery, &HDBuchEigIBQuery, &HDBuchBewIBQuery, &AbrZaehlerIBQuery, &AbrAnteileIBQuery, &LernIBDataSet, &VerbrAnalyseGesIBDataSet, &SuchIBDataSet, &ASollMemData, &TAPILetzt20MemData, &dxMemDataWEGVermoegen, &dxMemDataRLEinzeln, &WEGBankenQuery};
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
