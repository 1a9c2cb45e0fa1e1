#include "core/datamod/TDM_3.h"

namespace domv {

TDM_3* DM_3 = nullptr;

TDM_3::TDM_3(Database& db)
    : LiegenIBDataSet(db, QStringLiteral("LiegenIBDataSet"), QStringLiteral("select * from LIEGEN"), QStringLiteral("LIEGEN"))
    , BetreutIBDataSet(db, QStringLiteral("BetreutIBDataSet"), QStringLiteral("select * from BETREUT where ONR=:Param1 and KNR=:Param2"), QStringLiteral("BETREUT"))
    , LFotosIBDataSet(db, QStringLiteral("LFotosIBDataSet"), QStringLiteral("select * from LFOTOS where LIEGNR=:ID"), QStringLiteral("LFOTOS"))
    , TechDataIBDataSet(db, QStringLiteral("TechDataIBDataSet"), QStringLiteral("select * from TECHDATA"), QStringLiteral("TECHDATA"))
    , LDokumenteIBDataSet(db, QStringLiteral("LDokumenteIBDataSet"), QStringLiteral("select * from LDOKUMENTE where LIEGNR=:ID"), QStringLiteral("LDOKUMENTE"))
    , dxMemDataErhoehung(db, QStringLiteral("dxMemDataErhoehung"))
    , IBQueryVBRList(db, QStringLiteral("IBQueryVBRList"), QStringLiteral("select o.ONR, o.OBEZ, a.* from OBJEKTE o join EIGADR a on a.EIGNR = o.VBR_NR1 or a.EIGNR = o.VBR_NR2 or a.EIGNR = o.VBR_NR3 where o.ONR >= :ONR1 and o.ONR <= :ONR2\norder by o.ONR"))
    , LiegenDataSource(LiegenIBDataSet)
    , BetreutDataSource(BetreutIBDataSet)
    , LFotosDataSource(LFotosIBDataSet)
    , TechDataDataSource(TechDataIBDataSet)
    , LDokumenteDataSource(LDokumenteIBDataSet)
    , ErhoehungDataSource(dxMemDataErhoehung)
    , VBRListDataSource(IBQueryVBRList)
    , m_db(db)
{
    installHandlers();
}

TDM_3::~TDM_3() = default;

QList<Dataset*> TDM_3::Datasets()
{
    return {&LiegenIBDataSet, &BetreutIBDataSet, &LFotosIBDataSet, &TechDataIBDataSet, &LDokumenteIBDataSet, &dxMemDataErhoehung, &IBQueryVBRList};
}

void TDM_3::installHandlers()
{
    QObject::connect(&LFotosIBDataSet, &Dataset::currentChanged, [this] { LFotosDataSourceDataChange(); });
    QObject::connect(&LDokumenteIBDataSet, &Dataset::currentChanged, [this] { LDokumenteDataSourceDataChange(); });
}

void TDM_3::LFotosDataSourceDataChange()
{
    if (ShowFoto)
        ShowFoto();
}

void TDM_3::LDokumenteDataSourceDataChange()
{
    if (ShowDokument)
        ShowDokument();
}

}
