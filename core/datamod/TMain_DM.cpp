#include "core/datamod/TMain_DM.h"
#include "core/Datensicherung.h"
#include "core/DatabaseLocation.h"
#include "core/DatenbankPruefung.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/ShellUtils.h"
#include "core/TVars.h"
#include "core/schema/Schemastand.h"

#include <QDebug>
#include <QFileInfo>
#include <memory>
#include <atomic>
#include <thread>

#include <ibase.h>

namespace domv {

TMain_DM* Main_DM = nullptr;

TMain_DM::TMain_DM()
    : mainDatabase()
    , reportDatabase()
    , TempIBQuery(mainDatabase, QStringLiteral("TempIBQuery"))
    , BankIBDataSet(mainDatabase, QStringLiteral("BankIBDataSet"), QStringLiteral("select * from BANKEN"), QStringLiteral("BANKEN"))
    , EigAdrIBDataSet(mainDatabase, QStringLiteral("EigAdrIBDataSet"), QStringLiteral("select * from EIGADR where EIGNR = :IEIGNR"), QStringLiteral("EIGADR"))
    , ObjekteIBDataset(mainDatabase, QStringLiteral("ObjekteIBDataset"), QStringLiteral("select * from OBJEKTE where ONR=:IONR"), QStringLiteral("OBJEKTE"))
    , VorauszIBDataSet(mainDatabase, QStringLiteral("VorauszIBDataSet"), QStringLiteral("select * from VORAUSZ where ONR=:IONR and KKLASSE<15 order by NR"), QStringLiteral("VORAUSZ"))
    , WohnungIBDataSet(mainDatabase, QStringLiteral("WohnungIBDataSet"), QStringLiteral("select * from WOHNUNG where ONR=:IONR and ENR=:IENR"), QStringLiteral("WOHNUNG"))
    , AnteileIBDataSet(mainDatabase, QStringLiteral("AnteileIBDataSet"), QStringLiteral("select * from ANTEILE where ONR=:IONR and KNR=:IKNR"), QStringLiteral("ANTEILE"))
    , WZaehlerIBDataSet(mainDatabase, QStringLiteral("WZaehlerIBDataSet"), QStringLiteral("select * from WZAEHLER where ONR=:IONR and KNR=:IKNR"), QStringLiteral("WZAEHLER"))
    , Temp2IBQuery(mainDatabase, QStringLiteral("Temp2IBQuery"))
    , PersonenIBDataSet(mainDatabase, QStringLiteral("PersonenIBDataSet"), QStringLiteral("select * from PERSONEN"), QStringLiteral("PERSONEN"))
    , BuKautIBDataSet(mainDatabase, QStringLiteral("BuKautIBDataSet"), QStringLiteral("select * from BUCHKAUT"), QStringLiteral("BUCHKAUT"))
    , BuchVorlIBDataSet(mainDatabase, QStringLiteral("BuchVorlIBDataSet"), QStringLiteral("select * from BUCHVORL"), QStringLiteral("BUCHVORL"))
    , lSBuchIBDataSet(mainDatabase, QStringLiteral("lSBuchIBDataSet"), QStringLiteral("select * from SBUCHUNG"), QStringLiteral("SBUCHUNG"))
    , BWIPLIBDataSet(mainDatabase, QStringLiteral("BWIPLIBDataSet"), QStringLiteral("select * from KONTEN where ONR=:iOnr and (KKLASSE=1 or KKLASSE=19) and KBEW='J' and KKSTNR<3\norder by KNR"), QStringLiteral("KONTEN"))
    , EWipIBDataSet(mainDatabase, QStringLiteral("EWipIBDataSet"), QStringLiteral("select * from KONTEN where ONR=:ionr and (KKLASSE=1 or KKLASSE=19) and KKSTNR=1 and KBEW='N'\norder by KNR"), QStringLiteral("KONTEN"))
    , WiplIBQuery(mainDatabase, QStringLiteral("WiplIBQuery"), QStringLiteral("select * from WOHNUNG where ONR=:IONR"))
    , GesWiplIBQuery(mainDatabase, QStringLiteral("GesWiplIBQuery"), QStringLiteral("select * from KONTEN where ONR=:IONR"))
    , ReportIBDataSet(reportDatabase, QStringLiteral("ReportIBDataSet"), QStringLiteral("select * from QRREPORT where TYP=:STYP order by NR"), QStringLiteral("QRREPORT"))
    , HausBankIBQuery(mainDatabase, QStringLiteral("HausBankIBQuery"), QStringLiteral("select BANKEN.* from BANKEN join OBJBANKEN on OBJBANKEN.BANKNR = BANKEN.NR where OBJBANKEN.ONR=:IONR\norder by banken.art"))
    , AntBackIBDataSet(mainDatabase, QStringLiteral("AntBackIBDataSet"), QStringLiteral("select * from ANTBACK"), QStringLiteral("ANTBACK"))
    , WzaehlbaIBDataSet(mainDatabase, QStringLiteral("WzaehlbaIBDataSet"), QStringLiteral("select * from WZAEHLBA"), QStringLiteral("WZAEHLBA"))
    , NKGutnaIBDataSet(mainDatabase, QStringLiteral("NKGutnaIBDataSet"), QStringLiteral("select * from NKGUTNA"), QStringLiteral("NKGUTNA"))
    , BewohnerIBDataSet(mainDatabase, QStringLiteral("BewohnerIBDataSet"), QStringLiteral("select * from bewohner where ONR=:IONR and KNR=:IKNR"), QStringLiteral("BEWOHNER"))
    , EigentuemerIBDataSet(mainDatabase, QStringLiteral("EigentuemerIBDataSet"), QStringLiteral("select * from eigentuemer where ONR=:IONR and KNR=:IKNR"), QStringLiteral("EIGENTUEMER"))
    , EVorauszIBDataSet(mainDatabase, QStringLiteral("EVorauszIBDataSet"), QStringLiteral("select * from VORAUSZ where ONR=:iONR and KKLASSE>=15 order by KNR"), QStringLiteral("VORAUSZ"))
    , AltPIBQuery(mainDatabase, QStringLiteral("AltPIBQuery"), QStringLiteral("select BName as HName, BVName as Vorname, VBEGINN as Beginn, VENDE as Ende, ENR, KNR, ONR from BEWOHNER where ONR=:IONR and KNR - 100000 - ENR*100 > 0"))
    , Temp3IBQuery(mainDatabase, QStringLiteral("Temp3IBQuery"))
    , Temp4IBQuery(mainDatabase, QStringLiteral("Temp4IBQuery"))
    , Temp5IBQuery(mainDatabase, QStringLiteral("Temp5IBQuery"))
    , Temp6IBQuery(mainDatabase, QStringLiteral("Temp6IBQuery"))
    , Temp7IBQuery(mainDatabase, QStringLiteral("Temp7IBQuery"))
    , ReportIBQuery(reportDatabase, QStringLiteral("ReportIBQuery"), QStringLiteral("select * from QRREPORT"))
    , VZIBQuery(mainDatabase, QStringLiteral("VZIBQuery"), QStringLiteral("select * from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ)"))
    , IBQueryISGewerblich(mainDatabase, QStringLiteral("IBQueryISGewerblich"), QStringLiteral("select * from SOLLBUCH_GET_ART_MWST(:IONR, :IKNR)"))
    , VerwalterIBDataSet(mainDatabase, QStringLiteral("VerwalterIBDataSet"), QStringLiteral("select * from verwalter\norder by verwname"), QStringLiteral("VERWALTER"))
    , StatusTableIBDataSet(mainDatabase, QStringLiteral("StatusTableIBDataSet"), QStringLiteral("select * from status where nr=1"), QStringLiteral("STATUS"))
    , ZozeHistoryIBDataSet(mainDatabase, QStringLiteral("ZozeHistoryIBDataSet"), QStringLiteral("select * from ZOZE_HISTORY where DATEN=:IDATEN\norder by DATUM_ZEIT DESC"), QStringLiteral("ZOZE_HISTORY"))
    , TAPIBewIBDs(mainDatabase, QStringLiteral("TAPIBewIBDs"), QStringLiteral("select * from bewohner where id=1"), QStringLiteral("BEWOHNER"))
    , TAPIEigIBDs(mainDatabase, QStringLiteral("TAPIEigIBDs"), QStringLiteral("select * from eigadr where eignr=0"), QStringLiteral("EIGADR"))
    , TAPILiefIBDs(mainDatabase, QStringLiteral("TAPILiefIBDs"), QStringLiteral("select * from lieferan where knr=0"), QStringLiteral("LIEFERAN"))
    , StaffelVZIBDataSet(mainDatabase, QStringLiteral("StaffelVZIBDataSet"), QStringLiteral("select * from staffelvz"), QStringLiteral("STAFFELVZ"))
    , VZBetraegeIBQuery(mainDatabase, QStringLiteral("VZBetraegeIBQuery"), QStringLiteral("select * from staffelvz where onr=:onr and knr=:knr"))
    , mdSepaUebLas(mainDatabase, QStringLiteral("mdSepaUebLas"))
    , IBQueryBuVorlHDSum(mainDatabase, QStringLiteral("IBQueryBuVorlHDSum"), QStringLiteral("select sum(betrag) as summe from hdbuch_vorl where nr_vorl=:nr"))
    , IBQueryRLPOSKZUFENTN(mainDatabase, QStringLiteral("IBQueryRLPOSKZUFENTN"), QStringLiteral("select * from RUECKPOS"))
    , NKAnpassdxMemData(mainDatabase, QStringLiteral("NKAnpassdxMemData"))
    , IBQueryREntnahmeAustria(mainDatabase, QStringLiteral("IBQueryREntnahmeAustria"), QStringLiteral("select * from BUCHUNG"))
    , BerichteTempIBQuery(reportDatabase, QStringLiteral("BerichteTempIBQuery"))
    , BankDataSource(BankIBDataSet)
    , EigAdrDataSource(EigAdrIBDataSet)
    , EigListDataSource(EigAdrIBDataSet)
    , ObjekteDataSource(ObjekteIBDataset)
    , VorauszDataSource(VorauszIBDataSet)
    , WohnungDataSource(WohnungIBDataSet)
    , AnteileDataSource(AnteileIBDataSet)
    , WZaehlerDataSource(WZaehlerIBDataSet)
    , PersonenDataSource(PersonenIBDataSet)
    , BuKautDataSource(BuKautIBDataSet)
    , BuchVorlDataSource(BuchVorlIBDataSet)
    , lSBuchDataSource(lSBuchIBDataSet)
    , BWIPLDataSource(BWIPLIBDataSet)
    , EWipDataSource(EWipIBDataSet)
    , WiplDataSource(WiplIBQuery)
    , GesWiplDataSource(GesWiplIBQuery)
    , ReportDataSource(ReportIBDataSet)
    , HausBankDataSource(HausBankIBQuery)
    , AntBackDataSource(AntBackIBDataSet)
    , WzaehlbaDataSource(WzaehlbaIBDataSet)
    , NKGutnaDataSource(NKGutnaIBDataSet)
    , BewohnerDataSource(BewohnerIBDataSet)
    , EigentuemerIBDataSource(EigentuemerIBDataSet)
    , EVorauszDataSource(EVorauszIBDataSet)
    , AltPDataSource(AltPIBQuery)
    , VZDataSource(VZIBQuery)
    , ISGewerblichDataSource(IBQueryISGewerblich)
    , VerwalterDataSource(VerwalterIBDataSet)
    , StatusTableDataSource(StatusTableIBDataSet)
    , ZozeHistoryDataSource(ZozeHistoryIBDataSet)
    , TAPIBewDataSource(TAPIBewIBDs)
    , TAPIEigDataSource(TAPIEigIBDs)
    , TAPILiefDataSource(TAPILiefIBDs)
    , StaffelVZDataSource(StaffelVZIBDataSet)
    , VZBetraegeDataSource(VZBetraegeIBQuery)
    , mdSepaUebLasDataSource(mdSepaUebLas)
    , BuVorlHDSumDataSource(IBQueryBuVorlHDSum)
    , RLPOSKZUFENTNDataSource(IBQueryRLPOSKZUFENTN)
    , REntnahmeAustriaDataSource(IBQueryREntnahmeAustria)
    , IBStoredProc1(mainDatabase, QStringLiteral("KONTOSTAENDE_AKTUALISIEREN"))
{
    installHandlers();
}

TMain_DM::~TMain_DM()
{
    // The report database (when it was used) closes beside the main one: each
    // last detach writes its file out. A clean close of this PC's database lets
    // the next start skip the validation of every page while nobody writes the
    // file in between.
    const bool verloren = Database::connectionLost();
    std::thread berichte;
    bool berichteGeschlossen = false;
    const QString berichteDatei = reportDatabase.isConnected() && !verloren ? lokaleDatei(reportDatabase.path()) : QString();
    if (reportDatabase.isConnected())
        berichte = std::thread([this, &berichteGeschlossen] { berichteGeschlossen = reportDatabase.close(); });
    // A report database not used in this run keeps the state it was left in before.
    const QString unbenutzt = berichteDatei.isEmpty() && !berichte.joinable() ? lokaleDatei(m_berichtePfad) : QString();
    QStringList sauber;
    if (!unbenutzt.isEmpty() && schema::closedFileUnchanged(unbenutzt))
        sauber << unbenutzt;
    const QString datei = mainDatabase.isConnected() && !verloren ? lokaleDatei(mainDatabase.path()) : QString();
    if (mainDatabase.close() && !datei.isEmpty())
        sauber << datei;
    if (berichte.joinable())
        berichte.join();
    if (berichteGeschlossen && !berichteDatei.isEmpty())
        sauber << berichteDatei;
    if (!datei.isEmpty() && sauber.contains(datei))
        schema::rememberClosedFiles(sauber);
}

QList<Dataset*> TMain_DM::Datasets()
{
    return {&TempIBQuery, &BankIBDataSet, &EigAdrIBDataSet, &ObjekteIBDataset, &VorauszIBDataSet, &WohnungIBDataSet, &AnteileIBDataSet, &WZaehlerIBDataSet, &Temp2IBQuery, &PersonenIBDataSet, &BuKautIBDataSet, &BuchVorlIBDataSet, &lSBuchIBDataSet, &BWIPLIBDataSet, &EWipIBDataSet, &WiplIBQuery, &GesWiplIBQuery, &ReportIBDataSet, &HausBankIBQuery, &AntBackIBDataSet, &WzaehlbaIBDataSet, &NKGutnaIBDataSet, &BewohnerIBDataSet, &EigentuemerIBDataSet, &EVorauszIBDataSet, &AltPIBQuery, &Temp3IBQuery, &Temp4IBQuery, &Temp5IBQuery, &Temp6IBQuery, &Temp7IBQuery, &ReportIBQuery, &VZIBQuery, &IBQueryISGewerblich, &VerwalterIBDataSet, &StatusTableIBDataSet, &ZozeHistoryIBDataSet, &TAPIBewIBDs, &TAPIEigIBDs, &TAPILiefIBDs, &StaffelVZIBDataSet, &VZBetraegeIBQuery, &mdSepaUebLas, &IBQueryBuVorlHDSum, &IBQueryRLPOSKZUFENTN, &NKAnpassdxMemData, &IBQueryREntnahmeAustria, &BerichteTempIBQuery};
}

int TMain_DM::GenID(const QString& GeneratorName, int Step)
{
    return int(mainDatabase.genId(GeneratorName, Step));
}

int TMain_DM::ExecScalar()
{
    return int(berichte().genId(QStringLiteral("QRREPORT_NR_GEN"), 1));
}

QString TMain_DM::MoneyFormat()
{
    return QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QString());
}

QString TMain_DM::FormatMoney(double amount)
{
    return formatFloat(MoneyFormat(), amount);
}

namespace {

bool nullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString sollText(const QVariant& v)
{
    switch (v.toInt()) {
    case 1: return QStringLiteral("monatlich");
    case 2: return QStringLiteral("vierteljährlich");
    case 3: return QStringLiteral("halbjährlich");
    case 4: return QStringLiteral("jährlich");
    case 5: return QStringLiteral("zweimonatlich");
    default: return {};
    }
}

// Writes a default into an empty coded field of the record being edited; rows
// merely shown keep their stored value and show the default's text.
QVariant withDefault(Dataset& ds, int row, const QString& field, const QVariant& v, const QVariant& def)
{
    if (!nullValue(v))
        return v;
    if (ds.isEditing() && row == ds.currentRow())
        ds.setValue(field, def);
    return def;
}

const QString kKeinEinfuegen = QStringLiteral(
    "An dieser Stelle können keine Datensätze eingefügt werden. Klicken Sie auf OK und drücken Sie danach die Esc-Taste.");

}

void TMain_DM::installHandlers()
{
    // The former tenants' list shows name and first name as one column.
    AltPIBQuery.addCalculatedField(QStringLiteral("Name"));
    AltPIBQuery.onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("Name"), d.value(QStringLiteral("HName")).toString() + QStringLiteral(" ") + d.value(QStringLiteral("Vorname")).toString());
    };
    VorauszIBDataSet.setTextHandler(QStringLiteral("KKLASSE"), [this](Dataset& ds, int row, const QVariant& v) {
        const int k = withDefault(ds, row, QStringLiteral("KKLASSE"), v, BewohnerSeite ? 10 : 15).toInt();
        switch (k) {
        case 10: return QStringLiteral("Miete");
        case 11: return QStringLiteral("Betriebskosten");
        case 12: return QStringLiteral("Heizkosten");
        default: return QString();
        }
    });
    VorauszIBDataSet.setTextHandler(QStringLiteral("SOLL"), [](Dataset& ds, int row, const QVariant& v) {
        return sollText(withDefault(ds, row, QStringLiteral("SOLL"), v, 1));
    });
    EVorauszIBDataSet.setTextHandler(QStringLiteral("KKLASSE"), [](Dataset&, int, const QVariant& v) {
        if (nullValue(v))
            return QString();
        const int k = v.toInt();
        if (k == 15)
            return QStringLiteral("Hausgeld");
        if (k == 17)
            return QStringLiteral("Verw.-Geb.");
        if (k >= 110 && k <= 170)
            return QStringLiteral("Rücklagen");
        return QString();
    });
    EVorauszIBDataSet.setTextHandler(QStringLiteral("SOLL"), [](Dataset&, int, const QVariant& v) {
        return nullValue(v) ? QString() : sollText(v);
    });
    BuchVorlIBDataSet.setTextHandler(QStringLiteral("MWST"), [](Dataset&, int, const QVariant& v) {
        if (nullValue(v) || v.toDouble() == 0.0)
            return QString();
        return formatFloat(QStringLiteral("#.##%"), v.toDouble());
    });
    BuchVorlIBDataSet.setTextHandler(QStringLiteral("KONTOSTRH"), [](Dataset&, int, const QVariant& v) {
        return nullValue(v) ? QStringLiteral("Bank") : v.toString();
    });
    BuchVorlIBDataSet.addCalculatedField(QStringLiteral("Betrag_HD"));
    BuchVorlIBDataSet.onCalcFields = [this](Dataset& ds) {
        IBQueryBuVorlHDSum.setParam(QStringLiteral("nr"), ds.value(QStringLiteral("NR")));
        IBQueryBuVorlHDSum.open();
        const double sum = IBQueryBuVorlHDSum.value(QStringLiteral("SUMME")).toDouble();
        IBQueryBuVorlHDSum.close();
        ds.setValue(QStringLiteral("Betrag_HD"), sum != 0.0 ? QVariant(sum) : QVariant());
    };

    AltPIBQuery.addCalculatedField(QStringLiteral("Name"));
    AltPIBQuery.addCalculatedField(QStringLiteral("EBEZ"));
    AltPIBQuery.onCalcFields = [](Dataset& ds) {
        ds.setValue(QStringLiteral("Name"),
                    ds.value(QStringLiteral("HName")).toString() + u' ' + ds.value(QStringLiteral("Vorname")).toString());
    };
    AltPIBQuery.setTextHandler(QStringLiteral("KNR"), [this](Dataset& ds, int row, const QVariant&) {
        Query q(mainDatabase, QStringLiteral("select KNRSTR from KONTEN where ONR=:ONR and KNR=:KNR"));
        q.bind(QStringLiteral("ONR"), ds.value(row, QStringLiteral("ONR")));
        q.bind(QStringLiteral("KNR"), ds.value(row, QStringLiteral("KNR")));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    });
    AltPIBQuery.setTextHandler(QStringLiteral("EBEZ"), [this](Dataset& ds, int row, const QVariant&) {
        Query q(mainDatabase, QStringLiteral("select EBEZ from WOHNUNG where ONR=:ONR and ENR=:ENR"));
        q.bind(QStringLiteral("ONR"), ds.value(row, QStringLiteral("ONR")));
        q.bind(QStringLiteral("ENR"), ds.value(row, QStringLiteral("ENR")));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    });

    // The budget-plan grids edit the amounts of existing accounts only.
    for (Dataset* ds : {&BWIPLIBDataSet, &EWipIBDataSet}) {
        ds->beforeInsert = [](Dataset&) { MsgDlg(kKeinEinfuegen, MsgKind::Information, MsgButton::OK); };
        ds->beforePost = [](Dataset& d) {
            if (d.state() == Dataset::State::Insert)
                d.cancel();
        };
    }

    for (int i = 1; i <= 16; ++i) {
        WZaehlerIBDataSet.setDisplayFormat(QStringLiteral("ZDANF%1").arg(i), QStringLiteral("dd.mm.yy"));
        WZaehlerIBDataSet.setDisplayFormat(QStringLiteral("ZDENDE%1").arg(i), QStringLiteral("dd.mm.yy"));
    }
}

void TMain_DM::PersonDefaultsSetzen(bool IsTenant)
{
    Dataset& ds = IsTenant ? BewohnerIBDataSet : EigentuemerIBDataSet;
    const QStringList flags = IsTenant ? QStringList{"Staffel", "BLASTJA", "BMahnsperre", "BMWSTAUSW"}
                                       : QStringList{"ELASTJA", "EMahnsperre", "EMWSTAUSW"};
    for (const QString& f : flags)
        ds.setValue(f, QStringLiteral("N"));
    for (int i = 1; i <= 8; ++i)
        ds.setValue(QStringLiteral("Z%1").arg(i), 0);
}

void TMain_DM::SetDisplayFormats()
{
    const QString f = MoneyFormat();
    auto set = [&](Dataset& ds, std::initializer_list<const char*> fields, const QString& format) {
        for (const char* field : fields)
            ds.setDisplayFormat(QString::fromLatin1(field), format);
    };
    auto numbered = [&](Dataset& ds, const char* stem, int from, int to) {
        for (int i = from; i <= to; ++i)
            ds.setDisplayFormat(QString::fromLatin1(stem) + QString::number(i), f);
    };
    set(ObjekteIBDataset, {"HEIZBRENNK", "HEIZNEBENK", "GESHEIZANLK", "HEIZK", "WWK", "WWZUSATZK", "GESWWK", "HEIZZUSATZK", "GESHEIZK"}, f);
    set(ObjekteIBDataset, {"HEIZANFBETRAG"}, QStringLiteral("#,##0.00"));
    set(ObjekteIBDataset, {"BUSCHLPROZ1", "BUSCHLPROZ2", "WUSCHLPROZ1", "WUSCHLPROZ2"}, QStringLiteral("#.##"));
    set(StatusTableIBDataSet, {"MAHNGEB1", "MAHNGEB2", "MAHNGEB3", "MAHNENAB"}, f);
    for (Dataset* ds : {&BWIPLIBDataSet, &EWipIBDataSet})
        set(*ds, {"KWBRUTTOALT", "RFREI1", "KWBRUTTO"}, f);
    numbered(BewohnerIBDataSet, "Z", 1, 8);
    numbered(BewohnerIBDataSet, "ZA", 1, 8);
    numbered(BewohnerIBDataSet, "MIETE", 1, 10);
    set(BewohnerIBDataSet, {"KAUT_VEREINBART", "KAUTVEREINB"}, f);
    numbered(EigentuemerIBDataSet, "Z", 1, 8);
    numbered(EigentuemerIBDataSet, "ZA", 1, 8);
}

namespace {

// What hauptVorabOeffnen opened on its thread; read once the thread has ended.
struct Vorab {
    std::thread hauptThread;
    ConnectOptions options;
    QString hauptPfad;
    std::function<QList<QByteArray>()> anweisungen;
    std::unique_ptr<Database> haupt; // open, its base tables and file found sound
    TMain_DM::UpgradeFragen fragen;   // asked on haupt
    // The check of the file found it damaged or could not run: not attached.
    std::optional<DatenbankPruefung::Befund> befund;
    // Statements prepared on haupt while the window is still being built; the
    // preparing ends once the start comes for the connection.
    std::unique_ptr<Database::Vorbereitung> vorbereitet;
    std::atomic<bool> genug = false;
    void warten()
    {
        genug = true;
        if (hauptThread.joinable())
            hauptThread.join();
    }
    void hauptVerwerfen()
    {
        vorbereitet.reset(); // its statements go before their connection
        haupt.reset();
        befund.reset();
    }
    ~Vorab()
    {
        warten();
        hauptVerwerfen();
    }
};

Vorab& vorab()
{
    static Vorab v;
    return v;
}

// Why an opened main database is not to be used or upgraded (its base tables,
// then the file `datei` of this PC, when it is one); empty when it is sound.
QString hauptdatenbankPruefen(Database& db, const QString& datei, bool unveraendert)
{
    QString grund = Datensicherung::grundtabellenPruefen(db);
    if (grund.isEmpty() && !datei.isEmpty())
        grund = Datensicherung::dateiPruefen(db, datei, unveraendert);
    return grund;
}

// A file of this PC that the embedded engine opens (a local server's file is
// read by the server, which a broken page cannot take down with the program).
bool eingebettet(const QString& pfad, const QString& datei)
{
    return !datei.isEmpty() && pfad == datei && QFileInfo(datei).isFile();
}

bool gleicheAnmeldung(const ConnectOptions& a, const ConnectOptions& b)
{
    return a.user == b.user && a.password == b.password && a.charset == b.charset;
}

// The connection to `pfad` opened ahead, when there is one with the same account.
std::unique_ptr<Database> vorabAbholen(std::unique_ptr<Database>& db, const QString& geoeffnet, const QString& pfad,
                                       const ConnectOptions& o)
{
    vorab().warten();
    std::unique_ptr<Database> r = std::move(db);
    if (r && (geoeffnet != pfad || !gleicheAnmeldung(vorab().options, o))) {
        vorab().vorbereitet.reset();
        r.reset();
    }
    return r;
}

}

void hauptVorabOeffnen(const QString& pfad, const ConnectOptions& options, std::function<QList<QByteArray>()> anweisungen)
{
    hauptVorabVerwerfen();
    Vorab& v = vorab();
    v.hauptPfad = pfad;
    v.options = options;
    v.anweisungen = std::move(anweisungen);
    v.genug = false;
    v.hauptThread = std::thread([&v] {
        // Only a file of this PC, judged as the start judges it: the state of
        // its last clean close is asked before the engine writes its header.
        const QString datei = lokaleDatei(v.hauptPfad);
        if (datei.isEmpty() || !QFileInfo(datei).isFile() || !Datensicherung::pfadPruefen(datei).isEmpty())
            return;
        bool unveraendert = schema::closedFileUnchanged(datei);
        if (!unveraendert && eingebettet(v.hauptPfad, datei)) {
            DatenbankPruefung::Befund b = DatenbankPruefung::pruefen(datei, DatenbankPruefung::Art::Haupt, v.options);
            if (!b.gesund()) {
                v.befund = std::move(b);
                return;
            }
            // Every page was read: the attach checks what a clean close leaves.
            unveraendert = true;
        }
        auto db = std::make_unique<Database>();
        try {
            db->open(v.hauptPfad, v.options);
            if (hauptdatenbankPruefen(*db, datei, unveraendert).isEmpty()) {
                v.fragen = TMain_DM::upgradeFragenStellen(*db);
                if (v.anweisungen && !v.genug) {
                    v.vorbereitet = db->vorbereitung(v.anweisungen());
                    v.vorbereitet->laufen(v.genug);
                }
                v.haupt = std::move(db);
            }
        } catch (const std::exception& e) {
            qInfo().noquote() << "opening the database ahead failed:" << QString::fromLocal8Bit(e.what());
        }
    });
}

void hauptVorabVerwerfen()
{
    Vorab& v = vorab();
    v.genug = true;
    if (v.hauptThread.joinable())
        v.hauptThread.join();
    v.hauptVerwerfen();
}

void vorabVerwerfen()
{
    vorab().warten();
    vorab().hauptVerwerfen();
}

namespace {

// The message names the file that failed, with the reason in German.
int verbindungsFehler(const QString& datei, const QString& text)
{
    MsgDlg(QStringLiteral("Verbindung zur Datenbank ") + datei + QStringLiteral(" nicht möglich.") + QStringLiteral("\r\r") + text,
           MsgKind::Warning, MsgButton::OK);
    return 0;
}

ConnectOptions anmeldung(const DatabaseSettings& settings)
{
    ConnectOptions o;
    o.user = settings.user;
    o.password = settings.password;
    return o;
}

// A server that does not answer or refuses the account is no damage of a file.
bool serverFehler(const DbError& e)
{
    return e.hasCode(isc_network_error) || e.hasCode(isc_net_connect_err) || e.hasCode(isc_unavailable) || e.hasCode(isc_login)
        || e.isConnectionLost();
}

}

void TMain_DM::berichteVorsehen(const QString& hauptPfad, const DatabaseSettings& settings)
{
    const QString pfad = berichtePfad(hauptPfad);
    const bool anderswo = reportDatabase.isConnected()
        && (reportDatabase.path() != pfad || !gleicheAnmeldung(reportDatabase.options(), anmeldung(settings)));
    m_berichtePfad = pfad;
    m_berichteKonto = settings;
    // One in use (the report chooser keeps it) moves to the new database at once.
    if (anderswo) {
        reportDatabase.close();
        berichte();
    }
}

Database& TMain_DM::berichte()
{
    if (reportDatabase.isConnected() || m_berichtePfad.isEmpty())
        return reportDatabase;
    const ConnectOptions o = anmeldung(m_berichteKonto);
    // A file of this PC is checked as the main database is: one the embedded
    // engine opens is read by the helper first unless it is as this workstation
    // closed it; a damaged or missing one is built again.
    const QString datei = lokaleDatei(m_berichtePfad);
    QString schaden;
    bool fehlt = false;
    if (!datei.isEmpty()) {
        if (const QString grund = Datensicherung::pfadPruefen(datei); !grund.isEmpty()) {
            verbindungsFehler(m_berichtePfad, grund);
            return reportDatabase;
        }
        fehlt = !Datensicherung::eintragVorhanden(datei);
    }
    const bool unveraendert = !datei.isEmpty() && !fehlt && schema::closedFileUnchanged(datei);
    if (!unveraendert && eingebettet(m_berichtePfad, datei)) {
        const DatenbankPruefung::Befund b = DatenbankPruefung::pruefen(datei, DatenbankPruefung::Art::Berichte, o);
        if (b.ergebnis == DatenbankPruefung::Befund::NichtGeprueft) {
            verbindungsFehler(m_berichtePfad, b.grund);
            return reportDatabase;
        }
        schaden = b.grund;
    }
    if (!fehlt && schaden.isEmpty()) {
        try {
            reportDatabase.open(m_berichtePfad, o);
            // A local server's file, read by its server.
            if (!datei.isEmpty() && !unveraendert && !eingebettet(m_berichtePfad, datei))
                schaden = Datensicherung::dateiPruefen(reportDatabase, datei);
        } catch (const DbError& e) {
            if (datei.isEmpty() || serverFehler(e) || e.message().contains(QStringLiteral("ermission denied"))) {
                if (reportDatabase.isConnected())
                    reportDatabase.close();
                verbindungsFehler(m_berichtePfad, verbindungsFehlerText(e));
                return reportDatabase;
            }
            schaden = Datensicherung::oeffnenFehler(e);
        }
        if (!schaden.isEmpty() && reportDatabase.isConnected())
            reportDatabase.close();
    }
    if (fehlt || !schaden.isEmpty()) {
        try {
            const Datensicherung::BerichteNeuaufbau neu = Datensicherung::berichteNeuAufbauen(
                datei, m_berichteKonto, UserDatenPfad.isEmpty() ? AppPaths::userDatenPfad() : UserDatenPfad, GetFirebirdInstanceDir());
            reportDatabase.open(m_berichtePfad, o);
            QString text = fehlt ? QStringLiteral("Die Berichtsdatenbank %1 fehlte und wurde neu angelegt.").arg(datei)
                                 : QStringLiteral("Die Berichtsdatenbank %1 war beschädigt und wurde neu angelegt.\r\r%2").arg(datei, schaden);
            text += QStringLiteral("\r\rDie mitgelieferten Berichte sind wieder vorhanden. ");
            if (neu.eigene > 0)
                text += QStringLiteral("Ihre eigenen Berichte (%1) wurden aus der Berichtssicherung %2 vom %3 übernommen.")
                            .arg(neu.eigene)
                            .arg(neu.sicherung, neu.stand.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
            else
                text += QStringLiteral("Keine Berichtssicherung enthält eigene Berichte (Nummern ab 1000): hatten Sie eigene Berichte "
                                       "angelegt, sind sie verloren.");
            if (!neu.beiseite.isEmpty())
                text += QStringLiteral(" Die beschädigte Datei wurde als %1 aufbewahrt.").arg(neu.beiseite);
            MsgDlg(text, MsgKind::Information, MsgButton::OK);
        } catch (const DbError& e) {
            verbindungsFehler(m_berichtePfad, e.message());
            return reportDatabase;
        }
    }
    try {
        UpgradeReportSchema();
    } catch (const DbError& e) {
        // Not used half-made: the next use tries again.
        reportDatabase.close();
        verbindungsFehler(m_berichtePfad, e.message());
    }
    return reportDatabase;
}

int connectDatabase(TMain_DM& dm, const QString& path, const DatabaseSettings& settings, QString* label, QString* beschaedigt)
{
    const ConnectOptions o = anmeldung(settings);
    const auto fehler = verbindungsFehler;
    // The file of this PC's database: checked as a file before and after the engine opens it.
    const QString datei = lokaleDatei(path);
    const auto schaden = [&](const QString& grund) {
        if (beschaedigt) {
            *beschaedigt = grund;
            return 0;
        }
        return fehler(path, grund);
    };
    if (const QString grund = datei.isEmpty() ? QString() : Datensicherung::pfadPruefen(datei); !grund.isEmpty())
        return schaden(grund);
    dm.UpgradeFragenVorab.reset();
    std::unique_ptr<Database> hauptVorab = vorabAbholen(vorab().haupt, vorab().hauptPfad, path, o);
    std::optional<DatenbankPruefung::Befund> befund;
    if (!hauptVorab && vorab().befund && vorab().hauptPfad == path)
        befund = std::move(vorab().befund);
    vorab().befund.reset();
    // Asked before the engine opens the file, which writes its header.
    bool unveraendert = !hauptVorab && !datei.isEmpty() && schema::closedFileUnchanged(datei);
    if (!hauptVorab && !unveraendert && eingebettet(path, datei)) {
        // Read by the helper before this process attaches it: broken pages end the
        // helper, not the program, and the file stays as it is.
        if (!befund)
            befund = DatenbankPruefung::pruefen(datei, DatenbankPruefung::Art::Haupt, o);
        if (befund->ergebnis == DatenbankPruefung::Befund::Beschaedigt)
            return schaden(befund->grund);
        if (befund->ergebnis == DatenbankPruefung::Befund::NichtGeprueft)
            return fehler(path, befund->grund);
        unveraendert = true;
    }
    try {
        QString grund;
        if (hauptVorab) {
            // Opened and found sound by the same checks while the window was built,
            // the upgrade's questions asked.
            dm.mainDatabase.uebernehmen(*hauptVorab);
            if (vorab().vorbereitet) {
                dm.mainDatabase.vorbereitetUebernehmen(*vorab().vorbereitet);
                vorab().vorbereitet.reset();
            }
            dm.UpgradeFragenVorab = std::move(vorab().fragen);
        } else {
            dm.mainDatabase.open(path, o);
            // A damaged database (a restore or copy cut off, foreign bytes in its pages)
            // is never upgraded nor worked on: the upgrade would build tables inside it
            // and the start take it for a new one, the work fail later in the engine's words.
            grund = hauptdatenbankPruefen(dm.mainDatabase, datei, unveraendert);
        }
        if (!grund.isEmpty()) {
            dm.mainDatabase.close();
            return schaden(grund);
        }
    } catch (const DbError& e) {
        if (dm.mainDatabase.isConnected()) {
            try {
                dm.mainDatabase.close();
            } catch (const DbError&) {
            }
        }
        // A file of this PC the engine cannot read gets the reason in German and the
        // offer of a copy; a server that does not answer is no damage of the file.
        if (datei.isEmpty() || serverFehler(e))
            return fehler(path, verbindungsFehlerText(e));
        return schaden(Datensicherung::oeffnenFehler(e));
    }
    try {
        if (!dm.mainDatabase.isConnected()) {
            if (label)
                *label = kMsgVerbindungsdatenPruefen;
            return 0;
        }
        dm.UpgradeSchema();
    } catch (const DbError& e) {
        return fehler(path, e.message());
    }
    // The report database is attached when it is first used (berichte()).
    dm.berichteVorsehen(path, settings);
    return 1;
}

}
