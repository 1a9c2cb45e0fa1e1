#include "core/datamod/TU1_DM.h"
#include "core/TVars.h"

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
    , SEVSollstellungenIBQuery(db, QStringLiteral("SEVSollstellungenIBQuery"), QStringLiteral("select * from SEV_SOLLSTELLUNGEN(:SBLZ, :IBANKNR, :ISTATUSVON, :ISTATUSBIS, :LBNR_IN)\norder by SEVBANKNR, DATUM, SEVKNR"))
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
    , SEVSollstellungenDataSource(SEVSollstellungenIBQuery)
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
    return {&SaldenlisteMasterIBQuery, &SaldenlisteIBQuery, &EinzKausIBQuery, &EinzkausVortragIBQuery, &BankSaldoAltProcIBQuery, &UebersichtBankkontoProcIBQuery, &LastSchrIBQuery, &MahnlistIBQuery, &KautListProcIBQuery, &ZahlUebersichtIBQuery, &AbrIBQuery, &UstListeIBQuery, &SUstListeIBQuery, &EURQMQuery, &UnterschIBQuery, &TempIBQuery, &Temp2IBQuery, &TempIBTable, &ListenIBQuery, &RLBuchIBQuery, &RAPIBQuery, &FotosIBDataSet, &StaffMietIBQuery, &BEAusEinzugQuery, &KAuszugIBQuery, &JournalIBQuery, &JournalEinfachIBQuery, &OPListeIBQuery, &UeberbankIBDataSet2, &UeberbankIBDataSet, &ZeigLEVInhaltOPIBQuery, &ZeigLEVInhaltIBQuery, &ZeigSammelLEVIBQuery, &BilanzIBQuery, &FestAntQuery, &IBDataSetHD, &BeschlussIBDataSet, &BeschlussVermerkIBDataSet, &BeschlussDokumenteIBDataSet, &SEVSollstellungenIBQuery, &LiefAdrIBQuery, &UschlBezIBQuery, &HDJournalIBQuery, &HDBuchEigIBQuery, &HDBuchBewIBQuery, &AbrZaehlerIBQuery, &AbrAnteileIBQuery, &LernIBDataSet, &VerbrAnalyseGesIBDataSet, &EinnIBQuery, &FinanzStatusIBDataSet, &SuchIBDataSet, &ASollMemData, &TAPILetzt20MemData, &dxMemDataWEGVermoegen, &dxMemDataRLEinzeln, &IBQueryGeburtstagsListe, &dxMemDataSaldenliste, &dxMemDataSaldenlisteDetail, &WEGBankenQuery};
}

void TU1_DM::installHandlers()
{
    // "Vertrag" of the posting list: the contract with its owner and unit.
    SEVSollstellungenIBQuery.setTextHandler(QStringLiteral("SEVKNR"), [this](Dataset& ds, int row, const QVariant& v) {
        return v.isNull() ? QString() : SEVKontoBezeichnung(m_db, v.toInt(), ds.value(row, QStringLiteral("ONR")).toInt());
    });
    SEVSollstellungenIBQuery.setCaption(QStringLiteral("SEVKNR"), QStringLiteral("Vertrag"));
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
    if (KNR < 200000 || KNR >= 300000 || !Datum.isValid() || !db.tableExists(QStringLiteral("SEVERTRAG")))
        return 0;
    Query& q = db.prepared(QStringLiteral("select SEVKNR, DATUMVON, DATUMBIS, HGWEG from SEVERTRAG where ONR=:ONR and SEVKNR=:SEVKNR"));
    q.bind(QStringLiteral("ONR"), ONR);
    q.bind(QStringLiteral("SEVKNR"), KNR + 100000);
    q.exec();
    int sevknr = 0;
    if (q.next()) {
        const QDate von = q.value(1).toDate();
        const QDate bis = q.value(2).toDate();
        const bool imVertrag = (!von.isValid() || von <= Datum) && (!bis.isValid() || bis >= Datum);
        if (imVertrag && q.value(3).toInt() == 0) // an empty HGWEG counts as 0, as before
            sevknr = q.value(0).toInt();
    }
    q.close();
    return sevknr;
}

QString TU1_DM::SEVKontoBezeichnung(Database& db, int SEVKNR, int ONR)
{
    QString name, vorname, einheit;
    if (db.tableExists(QStringLiteral("SEVERTRAG"))) {
        Query& q = db.prepared(QStringLiteral(
            "select A.ENAME, A.EVNAME, W.EBEZ from SEVERTRAG S left join EIGADR A on A.EIGNR = S.EIGNR "
            "left join WOHNUNG W on W.ONR = S.ONR and W.ENR = :ENR where S.ONR = :ONR and S.SEVKNR = :SEVKNR"));
        q.bind(QStringLiteral("ENR"), (SEVKNR - 300000) / 100);
        q.bind(QStringLiteral("ONR"), ONR);
        q.bind(QStringLiteral("SEVKNR"), SEVKNR);
        q.exec();
        if (q.next()) {
            name = q.value(0).toString().trimmed();
            vorname = q.value(1).toString().trimmed();
            einheit = q.value(2).toString().trimmed();
        }
        q.close();
    }
    return TVars::KNRToStr(SEVKNR) + u' ' + name + u' ' + vorname + QStringLiteral(", ") + einheit;
}

}
