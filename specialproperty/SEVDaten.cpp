#include "specialproperty/SEVDaten.h"
#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"
#include "specialproperty/SEVRegeln.h"

namespace domv {

SEVDaten::SEVDaten(Database& db)
    : SEVIBDataSet(db, QStringLiteral("SEVIBDataSet"), QStringLiteral("select * from SEVERTRAG"), QStringLiteral("SEVERTRAG"),
                   {QStringLiteral("ONR"), QStringLiteral("SEVKNR")})
    , SEVAbrMasterIBDataSet(db, QStringLiteral("SEVAbrMasterIBDataSet"), QStringLiteral("select * from SEVERTRAG"), QStringLiteral("SEVERTRAG"))
    , SEVStandardIBDataSet(db, QStringLiteral("SEVStandardIBDataSet"),
                           QStringLiteral("select * from SEVERTRAG_STD where ONR=0 and SEVKNR=0"), QStringLiteral("SEVERTRAG_STD"))
    , SEVSollGestIBDataSet(db, QStringLiteral("SEVSollGestIBDataSet"), QStringLiteral("select * from SEVSOLLGEST"), QStringLiteral("SEVSOLLGEST"))
    , SEVMietenIBDataSet(db, QStringLiteral("SEVMietenIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVUebIBDataSet(db, QStringLiteral("SEVUebIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVLastIBDataSet(db, QStringLiteral("SEVLastIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVBuchenIBDataSet(db, QStringLiteral("SEVBuchenIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVKAuszugIBDataSet(db, QStringLiteral("SEVKAuszugIBDataSet"), QStringLiteral("select * from SEVMIETEN"), QStringLiteral("SEVMIETEN"))
    , SEVUebMietUeberSchussIBDataSet(db, QStringLiteral("SEVUebMietUeberSchussIBDataSet"), QStringLiteral("select * from SEVMIETEN"),
                                     QStringLiteral("SEVMIETEN"))
    , SEVSammlerIBQuery(db, QStringLiteral("SEVSammlerIBQuery"), QStringLiteral("select * from SEVMIETEN"))
    , SEVAbrDetailIBQuery(db, QStringLiteral("SEVAbrDetailIBQuery"),
                          QStringLiteral("select * from SEV_ABRECHNUNG(:ONRVON, :ONRBIS, :DTVON, :DTBIS, :BMIT) where not (betrag = 0 "
                                         "and einnahme = 0 and ausgabe = 0)\norder by onr, sevknr, ea, knr, Buchdatum"))
    , SEVEigNameIBQuery(db, QStringLiteral("SEVEigNameIBQuery"),
                        QStringLiteral("select A.ENAME, A.EVNAME, W.EBEZ from SEVERTRAG S left join EIGADR A on A.EIGNR = S.EIGNR "
                                       "left join WOHNUNG W on W.ONR = S.ONR and W.ENR = :ENR where S.ONR = :ONR and S.SEVKNR = :SEVKNR"))
    , SEVEigNameEBezIBQuery(db, QStringLiteral("SEVEigNameEBezIBQuery"),
                            QStringLiteral("select A.ENAME, A.EVNAME, (select W.EBEZ from WOHNUNG W where W.ONR = :ONR and W.ENR = :ENR) "
                                           "as EBEZ from EIGADR A where A.EIGNR = :EIGNR"))
    , SEVEigAdrIBQuery(db, QStringLiteral("SEVEigAdrIBQuery"), QStringLiteral("select * from EIGADR"))
    , AbstimmGarantiemieteIBQuery(db, QStringLiteral("AbstimmGarantiemieteIBQuery"), QStringLiteral("select * from SEVERTRAG"))
    , AbstimmMindestmietgarantieIBQuery(db, QStringLiteral("AbstimmMindestmietgarantieIBQuery"), QStringLiteral("select * from SEVERTRAG"))
    , m_db(db)
{
    installHandlers();
}

QList<Dataset*> SEVDaten::Datasets()
{
    return {&SEVIBDataSet, &SEVAbrMasterIBDataSet, &SEVStandardIBDataSet, &SEVSollGestIBDataSet, &SEVMietenIBDataSet,
            &SEVUebIBDataSet, &SEVLastIBDataSet, &SEVBuchenIBDataSet, &SEVKAuszugIBDataSet, &SEVUebMietUeberSchussIBDataSet,
            &SEVSammlerIBQuery, &SEVAbrDetailIBQuery, &SEVEigNameIBQuery, &SEVEigNameEBezIBQuery,
            &SEVEigAdrIBQuery, &AbstimmGarantiemieteIBQuery, &AbstimmMindestmietgarantieIBQuery};
}

QString SEVDaten::eigentuemerText(int eigknr, int eignr, int onr, int sevknr)
{
    // Once per grid line: the statement stays prepared with the connection.
    Query& q = m_db.prepared(SEVEigNameEBezIBQuery.selectSql());
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("ENR"), SEVRegeln::einheitDesVertrags(sevknr));
    q.bind(QStringLiteral("EIGNR"), eignr);
    q.exec();
    QString name, vorname, einheit;
    if (q.next()) {
        name = q.value(0).toString();
        vorname = q.value(1).toString();
        einheit = q.value(2).toString();
    }
    q.close();
    return SEVRegeln::eigentuemerText(eigknr, name, vorname, einheit);
}

void SEVDaten::vertragsTexte(Dataset& ds)
{
    auto knrText = [](Dataset&, int, const QVariant& v) { return v.isNull() ? QString() : TVars::KNRToStr(v.toInt()); };
    auto datum = [](Dataset&, int, const QVariant& v) { return SEVRegeln::datumText(v); };
    ds.setCaption(QStringLiteral("ONR"), QStringLiteral("Objekt"));
    ds.setCaption(QStringLiteral("SEVKNR"), QStringLiteral("Vertrags-Nr."));
    ds.setCaption(QStringLiteral("EIGKNR"), QStringLiteral("Eigentümer"));
    ds.setCaption(QStringLiteral("DATUMVON"), QStringLiteral("Vertragsbeginn"));
    ds.setCaption(QStringLiteral("DATUMBIS"), QStringLiteral("Vertragsende"));
    ds.setCaption(QStringLiteral("LETZTJAHRMON"), QStringLiteral("Zuletzt verarbeitet"));
    ds.setCaption(QStringLiteral("UEBERSCHUSS"), QStringLiteral("Mietüberschuß"));
    ds.setCaption(QStringLiteral("LETZTAUSZAHLUNG"), QStringLiteral("Zul. Ausbez."));
    ds.setTextHandler(QStringLiteral("SEVKNR"), knrText);
    ds.setTextHandler(QStringLiteral("EIGKNR"), [this](Dataset& d, int row, const QVariant& v) {
        if (v.isNull())
            return QString();
        return eigentuemerText(v.toInt(), d.value(row, QStringLiteral("EIGNR")).toInt(), d.value(row, QStringLiteral("ONR")).toInt(),
                               d.value(row, QStringLiteral("SEVKNR")).toInt());
    });
    ds.setTextHandler(QStringLiteral("DATUMVON"), datum);
    ds.setTextHandler(QStringLiteral("DATUMBIS"), datum);
    ds.setTextHandler(QStringLiteral("LETZTAUSZAHLUNG"), datum);
    ds.setTextHandler(QStringLiteral("LETZTJAHRMON"), [](Dataset&, int, const QVariant& v) { return SEVRegeln::jahrMonatText(v); });
}

void SEVDaten::installHandlers()
{
    vertragsTexte(SEVIBDataSet);
    vertragsTexte(SEVAbrMasterIBDataSet);
    auto vertrag = [this](Dataset& d, int row, const QVariant& v) {
        return v.isNull() ? QString() : TU1_DM::SEVKontoBezeichnung(m_db, v.toInt(), d.value(row, QStringLiteral("ONR")).toInt());
    };
    auto betrag = [](Dataset&, int, const QVariant& v) { return SEVRegeln::betragText(v); };
    for (Dataset* ds : {&SEVUebIBDataSet, &SEVLastIBDataSet, &SEVUebMietUeberSchussIBDataSet}) {
        ds->setTextHandler(QStringLiteral("STATUS"), [](Dataset&, int, const QVariant& v) { return SEVRegeln::statusText(v); });
        ds->setTextHandler(QStringLiteral("SEVKNR"), vertrag);
        ds->setCaption(QStringLiteral("SEVKNR"), QStringLiteral("Vertrag"));
    }
    for (Dataset* ds : {&SEVUebIBDataSet, &SEVLastIBDataSet, &SEVUebMietUeberSchussIBDataSet, &SEVMietenIBDataSet, &SEVBuchenIBDataSet,
                        &SEVKAuszugIBDataSet, &SEVSammlerIBQuery})
        ds->setTextHandler(QStringLiteral("BETRAG"), betrag);
    SEVSammlerIBQuery.setTextHandler(QStringLiteral("SEVKNR"), vertrag);
    SEVSammlerIBQuery.setCaption(QStringLiteral("SEVKNR"), QStringLiteral("Vertrag"));
    // The sign column of the collector list and of the statement.
    auto zeichen = [](Dataset& d, int row, const QVariant&) {
        return SEVRegeln::vorzeichenText(d.value(row, QStringLiteral("KNR")), d.value(row, QStringLiteral("BETRAG")));
    };
    SEVSammlerIBQuery.setTextHandler(QStringLiteral("STATUS"), zeichen);
    SEVKAuszugIBDataSet.setTextHandler(QStringLiteral("STATUS"), zeichen);
    SEVKAuszugIBDataSet.setTextHandler(QStringLiteral("KNR"), [](Dataset&, int, const QVariant& v) { return SEVRegeln::kontoText(v); });
    SEVKAuszugIBDataSet.setCaption(QStringLiteral("KNR"), QStringLiteral("Konto"));
}

}
