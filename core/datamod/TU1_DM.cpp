#include "core/datamod/TU1_DM.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"

namespace domv {

TU1_DM* U1_DM = nullptr;

namespace {
// The accrual bookings of a house: booking date and value date on the two sides
// of the period limits, the stock side not a reserve account of the house.
const QString kRAPAuswahl = QStringLiteral(
    "select onrsoll, %1 as betrag, datum, wdatum, text, kstrsoll, kstrhaben, ksoll, khaben, belegnr, mwst, bnr, lbnr, "
    "artsoll, arthaben from buchung b where (b.onrsoll = :%2 or b.onrhaben = :%2) and b.%3 in (20, 24, 27) and %4 "
    "and not exists (select 1 from konten k where k.onr = b.%5 and k.knr = b.%6 and k.rlpos is not null)");
const QString kRAPSql = kRAPAuswahl.arg(QStringLiteral("-betrag"), QStringLiteral("ONR1"), QStringLiteral("artsoll"),
                                        QStringLiteral("b.datum <= :DT1 and b.wdatum > :DT2"), QStringLiteral("onrsoll"),
                                        QStringLiteral("ksoll"))
    + QStringLiteral("\nunion all\n")
    + kRAPAuswahl.arg(QStringLiteral("betrag"), QStringLiteral("ONR2"), QStringLiteral("arthaben"),
                      QStringLiteral("b.datum <= :DT3 and b.wdatum > :DT4"), QStringLiteral("onrhaben"), QStringLiteral("khaben"))
    + QStringLiteral("\nunion all\n")
    + kRAPAuswahl.arg(QStringLiteral("betrag"), QStringLiteral("ONR3"), QStringLiteral("artsoll"),
                      QStringLiteral("b.wdatum <= :DT5 and b.datum > :DT6"), QStringLiteral("onrsoll"), QStringLiteral("ksoll"))
    + QStringLiteral("\nunion all\n")
    + kRAPAuswahl.arg(QStringLiteral("-betrag"), QStringLiteral("ONR4"), QStringLiteral("arthaben"),
                      QStringLiteral("b.wdatum <= :DT7 and b.datum > :DT8"), QStringLiteral("onrhaben"), QStringLiteral("khaben"))
    + QStringLiteral("\norder by 2 desc");
}

TU1_DM::TU1_DM(Database& db)
    : LastSchrIBQuery(db, QStringLiteral("LastSchrIBQuery"), QStringLiteral("select * from GET_LASTSCHRIFTEN(:L_DATUM, :A_BLZ, :A_KONTO, :IS_DTA)\norder by AGEBERBLZ, BANKNR, Datum, ONR, KHABEN"))
    , MahnlistIBQuery(db, QStringLiteral("MahnlistIBQuery"), QStringLiteral("select * from GET_MAHNLISTE(:ONRVON, :ONRBIS, :MAHNSTUFE, :ABDATUM, :BLEV, :BMAHNALT, :IAKTVERW) where betrag > :betrag or betrag < :betrag2"))
    , KautListProcIBQuery(db, QStringLiteral("KautListProcIBQuery"), QStringLiteral("select * from KAUTIONSLIST(:IONRVON, :IONRBIS, :IABGERECHNET, :DTVON, :DTBIS, :ART)\norder by ONR, KNR"))
    , AbrIBQuery(db, QStringLiteral("AbrIBQuery"), QStringLiteral("select * from HAUSABR_EA(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IS_WDATUM, :IS_GN, :IS_BANKEN, :IS_MIETE_NO, :IS_ABR_HAUSTYP, :DTBISP1, :IST_BUCHHALTUNG)"))
    , UstListeIBQuery(db, QStringLiteral("UstListeIBQuery"), QStringLiteral("select * from USTLISTE(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IST_BUCHHALTUNG)"))
    , SUstListeIBQuery(db, QStringLiteral("SUstListeIBQuery"), QStringLiteral("select * from USTLISTE(:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, :IST_BUCHHALTUNG)"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , Temp2IBQuery(db, QStringLiteral("Temp2IBQuery"))
    , TempIBTable(db, QStringLiteral("TempIBTable"))
    , RLBuchIBQuery(db, QStringLiteral("RLBuchIBQuery"), QStringLiteral("select * from BUCHUNG"))
    , RAPIBQuery(db, QStringLiteral("RAPIBQuery"), kRAPSql)
    , FotosIBDataSet(db, QStringLiteral("FotosIBDataSet"), QStringLiteral("select * from FOTOS"), QStringLiteral("FOTOS"))
    , ZeigLEVInhaltOPIBQuery(db, QStringLiteral("ZeigLEVInhaltOPIBQuery"), QStringLiteral("select * from BUCHUNG where LBNR=:LBNR"))
    , ZeigLEVInhaltIBQuery(db, QStringLiteral("ZeigLEVInhaltIBQuery"), QStringLiteral("select * from BUCHUNG where LBNR=:LBNR"))
    , ZeigSammelLEVIBQuery(db, QStringLiteral("ZeigSammelLEVIBQuery"), QStringLiteral("select * from SLEVBUCH"))
    , BilanzIBQuery(db, QStringLiteral("BilanzIBQuery"), QStringLiteral("select * from BILANZ_SCHW(:ONR, :DTSTICHTAG)\norder by ea descending, onr, knr"))
    , SEVSollstellungenIBQuery(db, QStringLiteral("SEVSollstellungenIBQuery"), QStringLiteral("select * from SEV_SOLLSTELLUNGEN(:SBLZ, :IBANKNR, :ISTATUSVON, :ISTATUSBIS, :LBNR_IN)\norder by SEVBANKNR, DATUM, SEVKNR"))
    , LiefAdrIBQuery(db, QStringLiteral("LiefAdrIBQuery"), QStringLiteral("select * from LIEFERAN"))
    , UschlBezIBQuery(db, QStringLiteral("UschlBezIBQuery"), QStringLiteral("select * from BUSCHLU"))
    , AbrZaehlerIBQuery(db, QStringLiteral("AbrZaehlerIBQuery"))
    , AbrAnteileIBQuery(db, QStringLiteral("AbrAnteileIBQuery"))
    , LernIBDataSet(db, QStringLiteral("LernIBDataSet"), QStringLiteral("select * from ONLBLERN"), QStringLiteral("ONLBLERN"))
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
    , SEVSollstellungenDataSource(SEVSollstellungenIBQuery)
    , LiefAdrDataSource(LiefAdrIBQuery)
    , UschlBezDataSource(UschlBezIBQuery)
    , AbrZaehlerDataSource(AbrZaehlerIBQuery)
    , AbrAnteileDataSource(AbrAnteileIBQuery)
    , LernDataSource(LernIBDataSet)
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
    return {&LastSchrIBQuery, &MahnlistIBQuery, &KautListProcIBQuery, &AbrIBQuery, &UstListeIBQuery, &SUstListeIBQuery, &TempIBQuery, &Temp2IBQuery, &TempIBTable, &RLBuchIBQuery, &RAPIBQuery, &FotosIBDataSet, &ZeigLEVInhaltOPIBQuery, &ZeigLEVInhaltIBQuery, &ZeigSammelLEVIBQuery, &BilanzIBQuery, &SEVSollstellungenIBQuery, &LiefAdrIBQuery, &UschlBezIBQuery, &AbrZaehlerIBQuery, &AbrAnteileIBQuery, &LernIBDataSet, &SuchIBDataSet, &ASollMemData, &TAPILetzt20MemData, &dxMemDataWEGVermoegen, &dxMemDataRLEinzeln, &WEGBankenQuery};
}

void TU1_DM::installHandlers()
{
    // "Vertrag" of the posting list: the contract with its owner and unit.
    SEVSollstellungenIBQuery.setTextHandler(QStringLiteral("SEVKNR"), [this](Dataset& ds, int row, const QVariant& v) {
        return v.isNull() ? QString() : SEVKontoBezeichnung(m_db, v.toInt(), ds.value(row, QStringLiteral("ONR")).toInt());
    });
    SEVSollstellungenIBQuery.setCaption(QStringLiteral("SEVKNR"), QStringLiteral("Vertrag"));

    // The printed house statement and VAT list show the house number in three digits.
    for (Dataset* ds : {&AbrIBQuery, &UstListeIBQuery}) {
        ds->addCalculatedField(QStringLiteral("ONR_TEXT"));
        ds->onCalcFields = [](Dataset& d) {
            d.setValue(QStringLiteral("ONR_TEXT"), formatFloat(QStringLiteral("000"), d.value(QStringLiteral("ONR")).toInt()));
        };
    }
    // A VAT rate of 0 or none shows an empty cell, not "0%".
    auto prozent = [](const QString& maske) {
        return [maske](Dataset&, int, const QVariant& v) {
            return v.isNull() || v.toDouble() == 0 ? QString() : formatFloat(maske, v.toDouble());
        };
    };
    RAPIBQuery.setTextHandler(QStringLiteral("MWST"), prozent(QStringLiteral("#.##%")));
    // "Konto (S)" and "Konto (H)": the account number and the name of the account
    // in the row's debit house.
    for (const char* feld : {"KSTRSOLL", "KSTRHABEN"}) {
        const QString konto = QString::fromLatin1(feld) == QLatin1String("KSTRSOLL") ? QStringLiteral("KSOLL") : QStringLiteral("KHABEN");
        RAPIBQuery.setTextHandler(QString::fromLatin1(feld), [this, konto](Dataset& ds, int row, const QVariant& v) {
            if (v.isNull())
                return QString();
            return v.toString().trimmed() + u' '
                + TVarsRoutines::GetKontoBez(ds.value(row, QStringLiteral("ONRSOLL")).toInt(), ds.value(row, konto).toInt(), m_db);
        });
    }
    ZeigLEVInhaltOPIBQuery.setTextHandler(QStringLiteral("MWST"), prozent(QStringLiteral("0.00%")));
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
    // The schema upgrade at connect creates the contract table, so no catalogue look-up per row.
    {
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
    return SEVKontoBezeichnung(SEVKNR, name, vorname, einheit);
}

QString TU1_DM::SEVKontoBezeichnung(int SEVKNR, const QString& name, const QString& vorname, const QString& einheit)
{
    return TVars::KNRToStr(SEVKNR) + u' ' + name.trimmed() + u' ' + vorname.trimmed() + QStringLiteral(", ") + einheit.trimmed();
}

}
