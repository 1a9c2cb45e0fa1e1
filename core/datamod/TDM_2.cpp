#include "core/datamod/TDM_2.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"

namespace domv {

TDM_2* DM_2 = nullptr;

TDM_2::TDM_2(Database& db)
    : BankIBDataSet(db, QStringLiteral("BankIBDataSet"), QStringLiteral("select * from BANKEN"), QStringLiteral("BANKEN"))
    , BankOrteIBDataSet(db, QStringLiteral("BankOrteIBDataSet"), QStringLiteral("select * from BANKORT where art =:iART\norder by Bank"), QStringLiteral("BANKORT"))
    , BankKStandIBQuery(db, QStringLiteral("BankKStandIBQuery"), QStringLiteral("select kstand from banken where NR=:NR"))
    , BankKasseKNRIBQuery(db, QStringLiteral("BankKasseKNRIBQuery"), QStringLiteral("select knr from konten where ONR=:ONR and BANKNR=:BANKNR"))
    , KontakteIBDataSet(db, QStringLiteral("KontakteIBDataSet"), QStringLiteral("select * from LIEFERAN"), QStringLiteral("LIEFERAN"))
    , KontakteCRM_IBDataSet(db, QStringLiteral("KontakteCRM_IBDataSet"), QStringLiteral("select * from LIEFERAN"), QStringLiteral("LIEFERAN"))
    , KontaktONRIBQuery(db, QStringLiteral("KontaktONRIBQuery"), QStringLiteral("select * from KONTAKTONR"))
    , LiefONRKNRIBQuery(db, QStringLiteral("LiefONRKNRIBQuery"), QStringLiteral("select * from LIEFONRKNR"))
    , KontenIBDataSet(db, QStringLiteral("KontenIBDataSet"), QStringLiteral("select * from konten where (ONR=1 or ONR=0) and (KBEW='J' or KBEW is null or KBEW='')\norder by KNR"), QStringLiteral("KONTEN"))
    , MusterIBDataSet(db, QStringLiteral("MusterIBDataSet"), QStringLiteral("select * from MUSTERKR where LAND=:ILAND"), QStringLiteral("MUSTERKR"))
    , StammKtoIBDataset(db, QStringLiteral("StammKtoIBDataset"), QStringLiteral("select * from STAMMKTO"), QStringLiteral("STAMMKTO"))
    , AnfBuchIBQuery(db, QStringLiteral("AnfBuchIBQuery"), QStringLiteral("select betrag from buchung where (ONRSOLL=:ONR and KSOLL=:KNR and ONRHABEN=0 and KHABEN=98000) or (ONRHABEN=:ONR and KHABEN=:KNR and ONRSOLL=0 and KSOLL=98000)"))
    , KontoSaldo_AltIBQuery(db, QStringLiteral("KontoSaldo_AltIBQuery"), QStringLiteral("select * from KONTOSALDO_ALT (:ONR, :KNR, :DTBIS, :BSOLL, :BWDATUM)"))
    , GetKostenSaldoIBQuery(db, QStringLiteral("GetKostenSaldoIBQuery"), QStringLiteral("select * from KONTOSALDO(:IONR, :IKNR, :DTVON, :DTBIS, :BWDATUM)"))
    , BUschluIBDataSet(db, QStringLiteral("BUschluIBDataSet"), QStringLiteral("select * from BUSCHLU where ONR=:IONR\norder by NR"), QStringLiteral("BUSCHLU"))
    , EUschluIBDataSet(db, QStringLiteral("EUschluIBDataSet"), QStringLiteral("select * from EUSCHLU where ONR=:IONR\norder by NR"), QStringLiteral("EUSCHLU"))
    , BuchIBDataSet(db, QStringLiteral("BuchIBDataSet"), QStringLiteral("select * from BUCHUNG where BNR=:BNR"), QStringLiteral("BUCHUNG"))
    , AktBuchIBQuery(db, QStringLiteral("AktBuchIBQuery"), QStringLiteral("select * from GET_LAST_BUCHUNG(:AKTHAUS, :ABDATUM, :ANZEIGE, :LETZT20, :B1,:B2,:B3,:B4,:B5,:B6,:B7,:B8,:B9,:B10,:B11,:B12,:B13,:B14,:B15,:B16,:B17,:B18,:B19,:B20)"))
    , SplitBuchIBDataSet(db, QStringLiteral("SplitBuchIBDataSet"), QStringLiteral("select * from SPLITBUCH"), QStringLiteral("SPLITBUCH"))
    , BuchLEVIBQuery(db, QStringLiteral("BuchLEVIBQuery"), QStringLiteral("select * from SLEVBUCH"))
    , GetOPKontoIBQuery(db, QStringLiteral("GetOPKontoIBQuery"), QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO (:IONR, :IKNR, :ISSOLL,:BANKNR)"))
    , SollBuchIBQuery(db, QStringLiteral("SollBuchIBQuery"), QStringLiteral("select * from ONL_OFFENE_SOLLSTELLUNGEN(:IBNR,:IONR,:KNR,:BANKNR, :BANKNR2, :EIGNR, :RBETRAG,:ISTATUS,:SOLL_HABEN)"))
    , LBNROPIBQuery(db, QStringLiteral("LBNROPIBQuery"), QStringLiteral("select OPNR from slevbuch where LBNR=:LBNR"))
    , OPSplitIBQuery(db, QStringLiteral("OPSplitIBQuery"))
    , OPDelSplitIBQuery(db, QStringLiteral("OPDelSplitIBQuery"))
    , BuchZahlIBQuery(db, QStringLiteral("BuchZahlIBQuery"))
    , BuchZahlAlleIBQuery(db, QStringLiteral("BuchZahlAlleIBQuery"))
    , GetOPBetragIBQuery(db, QStringLiteral("GetOPBetragIBQuery"))
    , GetBNROPIBQuery(db, QStringLiteral("GetBNROPIBQuery"))
    , GetBNRZahlungIBQuery(db, QStringLiteral("GetBNRZahlungIBQuery"))
    , HDBuchIBDataSet(db, QStringLiteral("HDBuchIBDataSet"), QStringLiteral("select * from HDBUCH where NR=-1"), QStringLiteral("HDBUCH"))
    , HDBuchAltIBDataSet(db, QStringLiteral("HDBuchAltIBDataSet"), QStringLiteral("select * from HDBUCH"), QStringLiteral("HDBUCH"))
    , IBDataSetNWG(db, QStringLiteral("IBDataSetNWG"), QStringLiteral("select * from BUCHHK_NWG"), QStringLiteral("BUCHHK_NWG"))
    , AusgIBQuery(db, QStringLiteral("AusgIBQuery"), QStringLiteral("select * from kontoauszug(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUN)"))
    , EinnIBQuery(db, QStringLiteral("EinnIBQuery"), QStringLiteral("select * from kontoauszug(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUN)"))
    , TempBuchIBDataSet(db, QStringLiteral("TempBuchIBDataSet"))
    , DMQMIBDataSet(db, QStringLiteral("DMQMIBDataSet"))
    , PTIBDataSet1(db, QStringLiteral("PTIBDataSet1"))
    , PTIBDataSet(db, QStringLiteral("PTIBDataSet"))
    , NamenTempIBQuery(db, QStringLiteral("NamenTempIBQuery"))
    , ENamenTempIBQuery(db, QStringLiteral("ENamenTempIBQuery"))
    , UnterSchIBDataSet(db, QStringLiteral("UnterSchIBDataSet"))
    , ZTerminListIBDataSet(db, QStringLiteral("ZTerminListIBDataSet"), QStringLiteral("select * from ztermin"), QStringLiteral("ZTERMIN"))
    , ZTIBDataSet(db, QStringLiteral("ZTIBDataSet"), QStringLiteral("select * from ztermin"), QStringLiteral("ZTERMIN"))
    , AuftrIBDataSet(db, QStringLiteral("AuftrIBDataSet"), QStringLiteral("select * from AUFTRAG"), QStringLiteral("AUFTRAG"))
    , NKNachzIBDataSet(db, QStringLiteral("NKNachzIBDataSet"), QStringLiteral("select * from NKGUTNA where ONR=:IONR and GesErg <= 0\norder by knr"), QStringLiteral("NKGUTNA"))
    , NKGuthIBDataSet(db, QStringLiteral("NKGuthIBDataSet"), QStringLiteral("select * from NKGUTNA where ONR=:IONR and GesErg > 0\norder by knr"), QStringLiteral("NKGUTNA"))
    , MT940IBDataSet(db, QStringLiteral("MT940IBDataSet"), QStringLiteral("select * from bauszug940 where Gebucht = 'N' and BKontoC IN (10)\norder by datum,nr"), QStringLiteral("BAUSZUG940"))
    , OnlAktBuchIBDataSet(db, QStringLiteral("OnlAktBuchIBDataSet"), QStringLiteral("select * from bauszug940 where GKTOAKT = 10"), QStringLiteral("BAUSZUG940"))
    , DatevIBDataSet(db, QStringLiteral("DatevIBDataSet"), QStringLiteral("select * from DATEVS04"), QStringLiteral("DATEVS04"))
    , DatevManIBDataSet(db, QStringLiteral("DatevManIBDataSet"), QStringLiteral("select * from DATEVMAN\norder by name"), QStringLiteral("DATEVMAN"))
    , DatevExpIBQuery_ALT(db, QStringLiteral("DatevExpIBQuery_ALT"))
    , DatevExpIBQuery(db, QStringLiteral("DatevExpIBQuery"))
    , NWIBDataSet(db, QStringLiteral("NWIBDataSet"), QStringLiteral("select * from nachweis"), QStringLiteral("NACHWEIS"), {QStringLiteral("NR")})
    , NachweisIBDataSet(db, QStringLiteral("NachweisIBDataSet"), QStringLiteral("select * from NACHWEIS where NR=-1"), QStringLiteral("NACHWEIS"))
    , TerminIBDataSet(db, QStringLiteral("TerminIBDataSet"), QStringLiteral("select * from termine where NR=-1"), QStringLiteral("TERMINE"))
    , TempImpIBTable(db, QStringLiteral("TempImpIBTable"))
    , ImportIBDataSet(db, QStringLiteral("ImportIBDataSet"))
    , EigImpIBDataSet(db, QStringLiteral("EigImpIBDataSet"), QStringLiteral("select * from EIGADR where EIGNR=-2"), QStringLiteral("EIGADR"))
    , LiefeImpIBDataSet(db, QStringLiteral("LiefeImpIBDataSet"), QStringLiteral("select * from LIEFERAN where KNR=-1"), QStringLiteral("LIEFERAN"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , Temp2IBQuery(db, QStringLiteral("Temp2IBQuery"))
    , Temp3IBQuery(db, QStringLiteral("Temp3IBQuery"))
    , BankIBDataSource(BankIBDataSet)
    , BKOrtIBDataSource(BankOrteIBDataSet)
    , BankKStandDataSource(BankKStandIBQuery)
    , BankKasseKNRDataSource(BankKasseKNRIBQuery)
    , KontakteDataSource(KontakteIBDataSet)
    , KontakteCRM_DataSource(KontakteCRM_IBDataSet)
    , KontaktONRDataSource(KontaktONRIBQuery)
    , LiefONRKNRDataSource(LiefONRKNRIBQuery)
    , KontenDataSource(KontenIBDataSet)
    , MusterDataSource(MusterIBDataSet)
    , StammKtoDataSource(StammKtoIBDataset)
    , AnfBuchDataSource(AnfBuchIBQuery)
    , KontoSaldo_AltDataSource(KontoSaldo_AltIBQuery)
    , GetKostenSaldoDataSource(GetKostenSaldoIBQuery)
    , UschluDataSource(BUschluIBDataSet)
    , EUschluDataSource(EUschluIBDataSet)
    , BuchDataSource(BuchIBDataSet)
    , AktBuchDataSource(AktBuchIBQuery)
    , SplitBuchDataSource(SplitBuchIBDataSet)
    , BuchLEVDataSource(BuchLEVIBQuery)
    , GetOPKontoDataSource(GetOPKontoIBQuery)
    , SollBuchDataSource(SollBuchIBQuery)
    , LBNROPDataSource(LBNROPIBQuery)
    , OPSplitDataSource(OPSplitIBQuery)
    , OPDelSplitDataSource(OPDelSplitIBQuery)
    , BuchZahlDataSource(BuchZahlIBQuery)
    , BuchZahlAlleDataSource(BuchZahlAlleIBQuery)
    , GetOPBetragDataSource(GetOPBetragIBQuery)
    , GetBNROPDataSource(GetBNROPIBQuery)
    , GetBNRZahlungDataSource(GetBNRZahlungIBQuery)
    , HDBuchDataSource(HDBuchIBDataSet)
    , HDBuchAltDataSource(HDBuchAltIBDataSet)
    , NWGDataSource(IBDataSetNWG)
    , AusgDataSource(AusgIBQuery)
    , EinnDataSource(EinnIBQuery)
    , DMQMDataSource(DMQMIBDataSet)
    , PTIBDataSet1DataSource(PTIBDataSet1)
    , PTDataSource(PTIBDataSet)
    , NamenTempDataSource(NamenTempIBQuery)
    , ENamenTempDataSource(ENamenTempIBQuery)
    , UnterSchDataSource(UnterSchIBDataSet)
    , ZTerminListDataSource(ZTerminListIBDataSet)
    , ZTDataSource(ZTIBDataSet)
    , AuftrDataSource(AuftrIBDataSet)
    , NKNachzDataSource(NKNachzIBDataSet)
    , NKGuthDataSource(NKGuthIBDataSet)
    , MT940DataSource(MT940IBDataSet)
    , OnlAktBuchDataSource(OnlAktBuchIBDataSet)
    , DATEVDataSource(DatevIBDataSet)
    , DatevManDataSource(DatevManIBDataSet)
    , DatevExpDataSource(DatevExpIBQuery_ALT)
    , DatevMemDataDataSource(DatevExpIBQuery)
    , NWDataSource(NWIBDataSet)
    , NachweisDataSource(NachweisIBDataSet)
    , TerminDataSource(TerminIBDataSet)
    , TempImpDataSource(TempImpIBTable)
    , ImportDataSource(ImportIBDataSet)
    , EigImpDataSource(EigImpIBDataSet)
    , LiefeImpDataSource(LiefeImpIBDataSet)
    , m_db(db)
{
    installHandlers();
}

TDM_2::~TDM_2() = default;

QList<Dataset*> TDM_2::Datasets()
{
    return {&BankIBDataSet, &BankOrteIBDataSet, &BankKStandIBQuery, &BankKasseKNRIBQuery, &KontakteIBDataSet, &KontakteCRM_IBDataSet, &KontaktONRIBQuery, &LiefONRKNRIBQuery, &KontenIBDataSet, &MusterIBDataSet, &StammKtoIBDataset, &AnfBuchIBQuery, &KontoSaldo_AltIBQuery, &GetKostenSaldoIBQuery, &BUschluIBDataSet, &EUschluIBDataSet, &BuchIBDataSet, &AktBuchIBQuery, &SplitBuchIBDataSet, &BuchLEVIBQuery, &GetOPKontoIBQuery, &SollBuchIBQuery, &LBNROPIBQuery, &OPSplitIBQuery, &OPDelSplitIBQuery, &BuchZahlIBQuery, &BuchZahlAlleIBQuery, &GetOPBetragIBQuery, &GetBNROPIBQuery, &GetBNRZahlungIBQuery, &HDBuchIBDataSet, &HDBuchAltIBDataSet, &IBDataSetNWG, &AusgIBQuery, &EinnIBQuery, &TempBuchIBDataSet, &DMQMIBDataSet, &PTIBDataSet1, &PTIBDataSet, &NamenTempIBQuery, &ENamenTempIBQuery, &UnterSchIBDataSet, &ZTerminListIBDataSet, &ZTIBDataSet, &AuftrIBDataSet, &NKNachzIBDataSet, &NKGuthIBDataSet, &MT940IBDataSet, &OnlAktBuchIBDataSet, &DatevIBDataSet, &DatevManIBDataSet, &DatevExpIBQuery_ALT, &DatevExpIBQuery, &NWIBDataSet, &NachweisIBDataSet, &TerminIBDataSet, &TempImpIBTable, &ImportIBDataSet, &EigImpIBDataSet, &LiefeImpIBDataSet, &TempIBQuery, &Temp2IBQuery, &Temp3IBQuery};
}

void TDM_2::NWTabelleSetzen(NWTabelle tabelle, const QString& bedingung)
{
    const QString name = tabelle == NWTabelle::Termine ? QStringLiteral("TERMINE") : QStringLiteral("NACHWEIS");
    if (NWIBDataSet.isEditing())
        NWIBDataSet.cancel();
    NWIBDataSet.close();
    NWIBDataSet.setSelectSql(QStringLiteral("select * from ") + name + bedingung);
    NWIBDataSet.setTable(name, {QStringLiteral("NR")});
}

void TDM_2::installHandlers()
{
    // The chart-of-accounts templates of the country of the settings row.
    MusterIBDataSet.beforeOpen = [](Dataset& ds) { ds.setParam(QStringLiteral("ILAND"), Land); };
    AktBuchIBQuery.setTextHandler(QStringLiteral("MWST"),
                                  [](Dataset&, int, const QVariant& v) { return AktBuchIBQueryMWSTGetText(v); });
    installListHandlers();
}

void TDM_2::SetWaehrungFormat()
{
    const QString f = QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QString());
    const std::pair<Dataset*, const char*> fields[] = {
        {&BankIBDataSet, "KSTAND"},       {&KontenIBDataSet, "KBRUTTO"},     {&KontenIBDataSet, "KBRUTTOWJ"},
        {&KontenIBDataSet, "OPBETRAG"},   {&KontenIBDataSet, "KWERTBRUTTO"}, {&KontenIBDataSet, "MAW"},
        {&AusgIBQuery, "BETRAG"},          {&AusgIBQuery, "BETRAG2"},
        {&EinnIBQuery, "BETRAG"},         {&EinnIBQuery, "BETRAG2"},         {&TempBuchIBDataSet, "BETRAG"},
        {&NKNachzIBDataSet, "GESERG"},    {&NKGuthIBDataSet, "GESERG"},      {&DatevExpIBQuery, "UMSATZ"},
        {&SollBuchIBQuery, "OPBETRAG"},   {&AktBuchIBQuery, "BETRAG"}};
    for (const auto& [ds, field] : fields)
        ds->setDisplayFormat(QString::fromLatin1(field), f);
}

QString TDM_2::AktBuchIBQueryMWSTGetText(const QVariant& mwst)
{
    if (mwst.isNull() || !mwst.isValid() || mwst.toDouble() == 0.0)
        return {};
    return formatFloat(QStringLiteral("#.##%"), mwst.toDouble());
}

}
