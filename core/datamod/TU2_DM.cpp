#include "core/datamod/TU2_DM.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportOutput.h"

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
    , VersicherungIBQuery(db, QStringLiteral("VersicherungIBQuery"), QStringLiteral("select v.*, l.NAME, l.ANSPRECH, l.TEL1, l.MOBIL, l.FAX, l.EMAIL from VERSICHERUNG v left join LIEFERAN l on l.KNR = v.KONTAKT_NR"))
    , IBDataSetBewIndexmiete(db, QStringLiteral("IBDataSetBewIndexmiete"), QStringLiteral("select ONR, KNR, BNAME, BVNAME, VENDE, IM_ISINDEXMIETE, IM_INDEX, IM_PROZ_SCHWELLE, IM_PROZMETHODE, IM_BASISJAHR, IM_DIFF, IM_ERREICHEN, IM_MONAT, IM_JAHR, IM_ERHPROZ, IM_VPI_AKT, IM_VPI_DATUM_AKT, IM_STATUS, IM_INFO, DRUCKWAS, Z1, ZA1, ZDATUM1, ZADATUM1 from BEWOHNER where ONR = :ONR and IM_ISINDEXMIETE = 'J' and (VENDE is null or VENDE >= :TD)\norder by KNR"), QStringLiteral("BEWOHNER"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , EinhIBQuery(db, QStringLiteral("EinhIBQuery"), QStringLiteral("select w.onr, w.enr, w.ebez, w.art, b.bname, b.bname2, b.bvname, b.bvname2, b.btel, b.btel2, b.bhandy, a.ename, a.ename2, a.evname, a.evname2, a.etel1, a.etel2, a.ehandy from WOHNUNG w left join BEWOHNER b on b.ONR = w.ONR and b.KNR = w.BKNR left join EIGENTUEMER e on e.ONR = w.ONR and e.KNR = w.EKNR left join EIGADR a on a.EIGNR = e.EIGNR where w.ONR = :ONR\norder by w.ENR"))
    , dxMemDataMahnBewEig(db, QStringLiteral("dxMemDataMahnBewEig"))
    , Index_VPI_dxMemData(db, QStringLiteral("Index_VPI_dxMemData"))
    , Index_Alt_dxMemData(db, QStringLiteral("Index_Alt_dxMemData"))
    , Index_Basis_dxMemData(db, QStringLiteral("Index_Basis_dxMemData"))
    , IndexVPIAeltereBasen(db, QStringLiteral("IndexVPIAeltereBasen"))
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
    , m_db(db)
{
    installHandlers();
}

TU2_DM::~TU2_DM() = default;

QList<Dataset*> TU2_DM::Datasets()
{
    return {&HausListMainFormIBQuery, &WhgListMainFormIBQuery, &ObjekteIBQuery, &KontakteIBDataSet, &DokumentVorlagenIBDataSet, &VerwVergIBDataSet, &VerwVergVorlageIBDataSet, &VersicherungIBQuery, &IBDataSetBewIndexmiete, &TempIBQuery, &EinhIBQuery, &dxMemDataMahnBewEig, &Index_VPI_dxMemData, &Index_Alt_dxMemData, &Index_Basis_dxMemData, &IndexVPIAeltereBasen};
}

namespace {

QString trimmed(const Dataset& ds, const char* field)
{
    return ds.value(QString::fromLatin1(field)).toString().trimmed();
}

QString trimmed(const Dataset& ds, int row, const char* field)
{
    return ds.value(row, QString::fromLatin1(field)).toString().trimmed();
}

// " Name, Name2" of one side of the unit list (name rule); empty names give the
// text for a vacant unit.
QString namePart(const QString& name, const QString& vname, const QString& name2, const QString& sep, bool vacant)
{
    if (vacant || (name.isEmpty() && vname.isEmpty()))
        return sep + QStringLiteral("Unbelegt");
    QString s = sep + (name.isEmpty() ? vname : name);
    if (!name2.isEmpty())
        s += QStringLiteral(", ") + name2;
    return s;
}

// The first number, joined with the mobile number or else the second one by " o. ".
QString phoneRule(const QString& first, const QString& mobile, const QString& second)
{
    const QString other = !mobile.isEmpty() ? mobile : second;
    if (other.isEmpty())
        return first;
    return first.isEmpty() ? other : first + QStringLiteral(" o. ") + other;
}

QString listRule(const QStringList& numbers)
{
    QStringList out;
    for (const QString& n : numbers)
        if (!n.isEmpty())
            out << n;
    return out.join(QStringLiteral("; "));
}

// "Name, Vorname; Name2, Vorname2" of the unit list of the master-data page.
QString personRule(const QString& name, const QString& vname, const QString& name2, const QString& vname2)
{
    QString s;
    if (!name.isEmpty() || !vname.isEmpty())
        s = name.isEmpty() ? vname : (vname.isEmpty() ? name : name + QStringLiteral(", ") + vname);
    if (!name2.isEmpty() || !vname2.isEmpty()) {
        if (!s.isEmpty())
            s += QStringLiteral("; ");
        s += name2.isEmpty() ? vname2 : (vname2.isEmpty() ? name2 : name2 + QStringLiteral(", ") + vname2);
    }
    return s;
}

QString sollstellenText(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.toInt()) {
    case 0: return QStringLiteral("monatlich");
    case 1: return QStringLiteral("vierteljährlich");
    case 2: return QStringLiteral("halbjährlich");
    case 3: return QStringLiteral("jährlich");
    case 4: return QStringLiteral("zweimonatlich");
    case 5: return QStringLiteral("keine Sollstellung (!)");
    default: return {};
    }
}

QString berechnungText(Dataset& ds, int row, const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString money = QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QString());
    switch (v.toInt()) {
    case 0: {
        const int key = ds.value(row, QStringLiteral("USCHLNR")).toInt();
        QString einheit, bez;
        if (Vars && key >= 1 && key <= 99) {
            einheit = Vars->Schluessel[size_t(key)].Einheit;
            bez = Vars->Schluessel[size_t(key)].Bezeichnung;
        }
        return formatFloat(money, ds.value(row, QStringLiteral("BETRAG_USCHL")).toDouble()) + QStringLiteral(" pro ") + einheit
            + u' ' + bez;
    }
    case 1:
        return QStringLiteral("Festbetrag ") + formatFloat(money, ds.value(row, QStringLiteral("FESTBETRAG")).toDouble());
    case 2:
        return formatFloat(QStringLiteral("#,##0.00 "), ds.value(row, QStringLiteral("PROZMIETE")).toDouble())
            + QStringLiteral(" % der Soll-Miete");
    case 3:
        return formatFloat(QStringLiteral("#,##0.00 "), ds.value(row, QStringLiteral("PROZMIETE")).toDouble())
            + QStringLiteral(" % der Ist-Miete");
    default:
        return {};
    }
}

}

int TU2_DM::objektArt(int onr)
{
    const auto it = m_objektArt.constFind(onr);
    if (it != m_objektArt.constEnd())
        return *it;
    const int kind = TVarsRoutines::GetObjektArt(onr, m_db);
    m_objektArt.insert(onr, kind);
    return kind;
}

void TU2_DM::installHandlers()
{
    HausListMainFormIBQuery.addCalculatedField(QStringLiteral("BEZEICHNUNG"));
    HausListMainFormIBQuery.onCalcFields = [](Dataset& ds) {
        ds.setValue(QStringLiteral("BEZEICHNUNG"), formatFloat(QStringLiteral("000"), ds.value(QStringLiteral("ONR")).toDouble())
                                                       + QStringLiteral("  ") + ds.value(QStringLiteral("OBEZ")).toString());
    };

    for (const char* f : {"BEZEICHNUNG", "NAME", "TELBEW", "TELEIG"})
        WhgListMainFormIBQuery.addCalculatedField(QString::fromLatin1(f));
    WhgListMainFormIBQuery.onCalcFields = [](Dataset& ds) {
        ds.setValue(QStringLiteral("BEZEICHNUNG"), formatFloat(QStringLiteral("000"), ds.value(QStringLiteral("ENR")).toDouble())
                                                       + QStringLiteral("  ") + ds.value(QStringLiteral("EBEZ")).toString());
        const int bsonst = ds.value(QStringLiteral("BSONST")).toInt();
        const QString tenant = namePart(trimmed(ds, "BNAME"), trimmed(ds, "BVNAME"), trimmed(ds, "BNAME2"), QStringLiteral(" "), false);
        QString name;
        if (bsonst == 0)
            name = tenant;
        else if (bsonst == 1)
            name = namePart(trimmed(ds, "ENAME"), trimmed(ds, "EVNAME"), trimmed(ds, "ENAME2"), QStringLiteral(" "), false);
        else
            name = tenant + namePart(trimmed(ds, "ENAME"), trimmed(ds, "EVNAME"), trimmed(ds, "ENAME2"), QStringLiteral(" / "),
                                     ds.isNull(QStringLiteral("EIGNR")));
        ds.setValue(QStringLiteral("NAME"), name);
        ds.setValue(QStringLiteral("TELBEW"), bsonst == 1 ? QString()
                                                          : phoneRule(trimmed(ds, "BTEL"), trimmed(ds, "BHANDY"), trimmed(ds, "BTEL2")));
        ds.setValue(QStringLiteral("TELEIG"), bsonst == 0 ? QString()
                                                          : phoneRule(trimmed(ds, "ETEL1"), trimmed(ds, "EHANDY"), trimmed(ds, "ETEL2")));
    };

    QObject::connect(&EinhIBQuery, &QAbstractItemModel::modelReset, [this] { m_objektArt.clear(); });
    QObject::connect(&ObjekteIBQuery, &Dataset::currentChanged, [this] { ObjekteDataSourceDataChange(); });
    QObject::connect(&EinhIBQuery, &Dataset::currentChanged, [this] { EinhDataSourceDataChange(); });
    QObject::connect(&DokumentVorlagenIBDataSet, &Dataset::currentChanged, [this] { DokumentvorlagenDataSourceDataChange(); });
    EinheitenTexte(EinhIBQuery);

    IBDataSetBewIndexmiete.setTextHandler(QStringLiteral("KNR"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() ? QString() : TVarsRoutines::KNRToStr(v.toInt());
    });
    IBDataSetBewIndexmiete.addCalculatedField(QStringLiteral("NAME"));
    IBDataSetBewIndexmiete.addCalculatedField(QStringLiteral("ZULETZT_MMJJ"));
    IBDataSetBewIndexmiete.onCalcFields = [](Dataset& ds) {
        ds.setValue(QStringLiteral("NAME"), ds.value(QStringLiteral("BNAME")).toString() + u' ' + ds.value(QStringLiteral("BVNAME")).toString());
        ds.setValue(QStringLiteral("ZULETZT_MMJJ"), formatFloat(QStringLiteral("00"), ds.value(QStringLiteral("IM_MONAT")).toDouble())
                                                        + u'/' + ds.value(QStringLiteral("IM_JAHR")).toString());
    };

    for (Dataset* ds : {&VerwVergIBDataSet, &VerwVergVorlageIBDataSet}) {
        ds->setTextHandler(QStringLiteral("BERECHNUNG"), berechnungText);
        ds->setTextHandler(QStringLiteral("SOLLSTELLEN"), [](Dataset&, int, const QVariant& v) { return sollstellenText(v); });
    }

    VersicherungIBQuery.addCalculatedField(QStringLiteral("VERSICHERER"));
    VersicherungIBQuery.onCalcFields = [](Dataset& ds) {
        QString s = trimmed(ds, "NAME");
        const std::pair<const char*, const char*> parts[] = {
            {", ", "ANSPRECH"}, {", Tel. ", "TEL1"}, {", ", "MOBIL"}, {", Fax ", "FAX"}, {", ", "EMAIL"}};
        for (const auto& [prefix, field] : parts) {
            const QString v = ds.hasField(QString::fromLatin1(field)) ? trimmed(ds, field) : QString();
            if (!v.isEmpty())
                s += QString::fromLatin1(prefix) + v;
        }
        ds.setValue(QStringLiteral("VERSICHERER"), s.left(255));
    };
}

void TU2_DM::EinheitenTexte(Dataset& ziel)
{
    ziel.setTextHandler(QStringLiteral("BNAME"), [this](Dataset& ds, int row, const QVariant&) {
        if (objektArt(ds.value(row, QStringLiteral("ONR")).toInt()) == 1)
            return QString();
        return personRule(trimmed(ds, row, "BNAME"), trimmed(ds, row, "BVNAME"), trimmed(ds, row, "BNAME2"), trimmed(ds, row, "BVNAME2"));
    });
    ziel.setTextHandler(QStringLiteral("ENAME"), [this](Dataset& ds, int row, const QVariant&) {
        if (objektArt(ds.value(row, QStringLiteral("ONR")).toInt()) == 0)
            return QString();
        return personRule(trimmed(ds, row, "ENAME"), trimmed(ds, row, "EVNAME"), trimmed(ds, row, "ENAME2"), trimmed(ds, row, "EVNAME2"));
    });
    ziel.setTextHandler(QStringLiteral("BTEL"), [this](Dataset& ds, int row, const QVariant&) {
        if (objektArt(ds.value(row, QStringLiteral("ONR")).toInt()) == 1)
            return QString();
        return listRule({trimmed(ds, row, "BTEL"), trimmed(ds, row, "BTEL2"), trimmed(ds, row, "BHANDY")});
    });
    ziel.setTextHandler(QStringLiteral("ETEL1"), [this](Dataset& ds, int row, const QVariant&) {
        if (objektArt(ds.value(row, QStringLiteral("ONR")).toInt()) == 0)
            return QString();
        return listRule({trimmed(ds, row, "ETEL1"), trimmed(ds, row, "ETEL2"), trimmed(ds, row, "EHANDY")});
    });
}

void TU2_DM::ObjekteDataSourceDataChange()
{
    if (AktObjektAnzeigen)
        AktObjektAnzeigen(true);
}

void TU2_DM::EinhDataSourceDataChange()
{
    if (AktObjektAnzeigen)
        AktObjektAnzeigen(false);
}

void TU2_DM::DokumentvorlagenDataSourceDataChange()
{
    if (VorlagenAnsichtAktualisieren)
        VorlagenAnsichtAktualisieren();
}

bool TU2_DM::HatWebportalDokumente(int ONR, int ENR, int KNR)
{
    QString sql;
    SqlParams params{{QStringLiteral("ONR"), ONR}};
    if (ENR == -1 && KNR == -1) {
        sql = QStringLiteral("select count(*) as anz from nachweis where IMWEB=1 and OBJEKT=:ONR");
    } else if (ENR == -1) {
        sql = QStringLiteral("select count(*) as anz from nachweis where IMWEB=1 and OBJEKT=:ONR and KNR=:KNR");
        params.insert(QStringLiteral("KNR"), KNR);
    } else {
        sql = QStringLiteral("select count(*) as anz from nachweis where IMWEB=1 and OBJEKT=:ONR and ENR=:ENR");
        params.insert(QStringLiteral("ENR"), ENR);
    }
    const int anz = m_db.scalar(sql, params).toInt();
    if (anz <= 0)
        return false;
    MsgDlg(QStringLiteral("Es sind noch Dokumente (Anz: %1) im Internetportal vorhanden. Gehen Sie zuerst in das Dokumenten- "
                          "und Nachweismanagement und löschen Sie die Nachweise mit Dokumente im Internetportal und starten Sie "
                          "die Portalanwendung, damit die Dokumente auf dem Internetserver gelöscht werden.")
               .arg(anz),
           MsgKind::Information, MsgButton::OK);
    return true;
}

int TU2_DM::GetBewEigID(int ONR, int KNR)
{
    return report::bewEigId(m_db, ONR, KNR);
}

}
