#include "core/datamod/TU2_DM.h"

namespace domv {

TU2_DM* U2_DM = nullptr;

TU2_DM::TU2_DM(Database& db)
    : HausListMainFormIBQuery(db, QStringLiteral("HausListMainFormIBQuery"), QStringLiteral("select ONR, OBEZ, OStrasse, ART, HMName, HMTel, OPLZOrt from OBJEKTE where ONr > 0 and verwnr = :iverw"))
    , WhgListMainFormIBQuery(db, QStringLiteral("WhgListMainFormIBQuery"), QStringLiteral("select w.ONR, w.ENR, w.EBEZ, w.ART, b.BNAME, b.BVNAME, b.BNAME2, b.BTEL, b.BTEL2, b.BHANDY, e.EIGNR, a.ENAME, a.EVNAME, a.ENAME2, a.ETEL1, a.ETEL2, a.EHANDY, o.BSONST from WOHNUNG w join OBJEKTE o on o.ONR = w.ONR left join BEWOHNER b on b.ONR = w.ONR and b.KNR = w.BKNR left join EIGENTUEMER e on e.ONR = w.ONR and e.KNR = w.EKNR left join EIGADR a on a.EIGNR = e.EIGNR where w.ONR = :ionr and (w.ENR = :ienr or :ienr = -1)\norder by w.ENR"))
    , ObjekteIBQuery(db, QStringLiteral("ObjekteIBQuery"), QStringLiteral("select onr, obez, ostrasse, oplzort, art, hmname, hmtel, bsonst from OBJEKTE where onr <> 0 and verwnr >= :verwnr and verwnr <= :verwnr1\norder by onr"))
    , KontakteIBDataSet(db, QStringLiteral("KontakteIBDataSet"), QStringLiteral("select * from LIEFERAN"), QStringLiteral("LIEFERAN"))
    , DokumentVorlagenIBDataSet(db, QStringLiteral("DokumentVorlagenIBDataSet"), QStringLiteral("select * from dokumentvorlagen where (TREE_IDX>=:NRVON and TREE_IDX<=:NRBIS)\norder by NR"), QStringLiteral("DOKUMENTVORLAGEN"))
    , VerwVergIBDataSet(db, QStringLiteral("VerwVergIBDataSet"), QStringLiteral("select * from verwverg where ONR=:ONR\norder by nr"), QStringLiteral("VERWVERG"))
    , VerwVergVorlageIBDataSet(db, QStringLiteral("VerwVergVorlageIBDataSet"), QStringLiteral("select * from verwverg where ONR=0\norder by bezeichnung"), QStringLiteral("VERWVERG"))
    , VersicherungIBQuery(db, QStringLiteral("VersicherungIBQuery"), QStringLiteral("select v.*, l.NAME, l.ANSPRECH, l.TEL1, l.MOBIL, l.FAX, l.EMAIL from VERSICHERUNG v left join LIEFERAN l on l.KNR = v.KNR"))
    , IBDataSetBewIndexmiete(db, QStringLiteral("IBDataSetBewIndexmiete"), QStringLiteral("select * from BEWOHNER"), QStringLiteral("BEWOHNER"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , EinhIBQuery(db, QStringLiteral("EinhIBQuery"), QStringLiteral("select w.onr, w.enr, w.ebez, w.art, b.bname, b.bname2, b.bvname, b.bvname2, b.btel, b.btel2, b.bhandy, a.ename, a.ename2, a.evname, a.evname2, a.etel1, a.etel2, a.ehandy from WOHNUNG w left join BEWOHNER b on b.ONR = w.ONR and b.KNR = w.BKNR left join EIGENTUEMER e on e.ONR = w.ONR and e.KNR = w.EKNR left join EIGADR a on a.EIGNR = e.EIGNR where w.ONR = :ONR\norder by w.ENR"))
    , dxMemDataMahnBewEig(db, QStringLiteral("dxMemDataMahnBewEig"))
    , Index_VPI_dxMemData(db, QStringLiteral("Index_VPI_dxMemData"))
    , Index_Alt_dxMemData(db, QStringLiteral("Index_Alt_dxMemData"))
    , Index_Basis_dxMemData(db, QStringLiteral("Index_Basis_dxMemData"))
    , dxMemDataRL(db, QStringLiteral("dxMemDataRL"))
    , HausListMainFormDataSource(HausListMainFormIBQuery)
    , WhgListMainFormDataSource(WhgListMainFormIBQuery)
    , ObjekteDataSource(ObjekteIBQuery)
    , KontakteDataSource(KontakteIBDataSet)
    , DokumentvorlagenDataSource(DokumentVorlagenIBDataSet)
    , VerwVergDataSource(VerwVergIBDataSet)
    , VerwVergVorlageDataSource(VerwVergVorlageIBDataSet)
    , VersicherungDataSource(VersicherungIBQuery)
    , BewIndexmieteDataSource(IBDataSetBewIndexmiete)
    , EinhDataSource(EinhIBQuery)
    , MahnBewEigDataSource(dxMemDataMahnBewEig)
    , Index_VPI_DataSource(Index_VPI_dxMemData)
    , Index_Alt_DataSource(Index_Alt_dxMemData)
    , Index_Basis_DataSource(Index_Basis_dxMemData)
    , RLDataSource(dxMemDataRL)
    , m_db(db)
{
    installHandlers();
}

TU2_DM::~TU2_DM() = default;

void TU2_DM::installHandlers()
{
}

}
