#include "crm/Tcrm_DM.h"
#include "crm/CrmErinnerungen.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmVars.h"
#include "correspondence/NachweisTermin.h"

#include <QSet>
#include <stdexcept>

namespace domv {

Tcrm_DM* crm_DM = nullptr;

const QString Tcrm_DM::kMsgMaxFirmen = QStringLiteral("Es können max. 5 Firmen zugeordnet werden.");
const QString Tcrm_DM::kMsgGeloescht = QStringLiteral("Datensatz wurde bereits gelöscht.");

namespace {

constexpr int kMitarbeiterSlots = 12;
constexpr int kFirmenSlots = 5;

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

QString dreistellig(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

bool leer(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// The icon and name columns every CRM list computes.
const QStringList kListenSpalten = {QStringLiteral("TYP"),           QStringLiteral("ISVORGANG"),     QStringLiteral("TYP_ICON"),
                                   QStringLiteral("AMPEL_ICON"),     QStringLiteral("ERINNERUNG_ICON"), QStringLiteral("SERIE_ICON"),
                                   QStringLiteral("MITARBEITER_ICON"), QStringLiteral("KONTAKT_ICON"), QStringLiteral("OBJEKT_ICON"),
                                   QStringLiteral("MITARBEITER_ID"), QStringLiteral("FIRMEN_ID"),     QStringLiteral("MITARBEITER"),
                                   QStringLiteral("OBJ_STR")};

void listenSpalten(Dataset& ds, const QStringList& ohne = {})
{
    for (const QString& f : kListenSpalten)
        if (!ohne.contains(f))
            ds.addCalculatedField(f);
}

// Tasks, appointments and calls of one case; the kind decides which table a row comes from.
QString listeDetailSql()
{
    QString idm;
    for (int n = 1; n <= kMitarbeiterSlots; ++n)
        idm += QStringLiteral(", IDM%1").arg(n);
    const QString rest = idm + QStringLiteral(", OBJ_INFO, ERFASST_ID, ZULETZT_ID, NOTIZ");
    return QStringLiteral("select ID, BETREFF, ONR, ENDET_AM as DATUM, VORGANG_ID, 1 as TYP, KATEGORIE_ID, STATUS, PRIORITAET, "
                          "ERINNERUNG, SERIE, ENR, BKNR, EKNR, IDF1, IDF2, IDF3, IDF4, IDF5%1 from AUFGABE "
                          "where VORGANG_ID = :VORGANG_ID and ISVORLAGE = 0\n"
                          "union all\n"
                          "select NR, BETREFF, ONR, ENDET_AM, VORGANG_ID, 16, KATEGORIE_ID, STATUS, PRIORITAET, "
                          "ERINNERUNG, SERIE, ENR, BKNR, EKNR, KKNR, -1, -1, -1, -1%1 from TERMINE_CRM "
                          "where VORGANG_ID = :VORGANG_ID and ISVORLAGE = 0\n"
                          "union all\n"
                          "select ID, BETREFF, ONR, DATUM, VORGANG_ID, 4, KATEGORIE_ID, STATUS, PRIORITAET, "
                          "ERINNERUNG, cast(null as integer), ENR, BKNR, EKNR, KKNR, -1, -1, -1, -1%1 from ANRUF "
                          "where VORGANG_ID = :VORGANG_ID and ISVORLAGE = 0\n"
                          "order by 4")
        .arg(rest);
}

const QStringList kKontoSpalten = {
    QStringLiteral("ID"),    QStringLiteral("MITARBEITER_ID"), QStringLiteral("ISPOP3"),    QStringLiteral("HOST"),
    QStringLiteral("PASS"),  QStringLiteral("PORT"),           QStringLiteral("USERNAME"),  QStringLiteral("USETLS"),
    QStringLiteral("EMAIL"), QStringLiteral("SMTP"),           QStringLiteral("SMTP_PORT"), QStringLiteral("AUF_SERVER_BELASSEN"),
    QStringLiteral("AUF_SERVER_BELASSEN_TAGE"), QStringLiteral("NAME"), QStringLiteral("SIGNATUR")};

// The tables a caller may ask about, each with its key.
struct Schluessel {
    const char* tabelle;
    const char* spalte;
};
const Schluessel kTabellen[] = {{"VORGANG", "ID"},     {"AUFGABE", "ID"},      {"ANRUF", "ID"},
                                {"TERMINE_CRM", "NR"}, {"KATEGORIE_CRM", "ID"}, {"MITARBEITER", "ID"},
                                {"EMAIL_KONTEN", "ID"}, {"LIEFERAN", "KNR"}};

}

Tcrm_DM::Tcrm_DM(Database& db, TMitarbeiter_DM* mitarbeiter)
    : AufgabeIBDataSet(db, QStringLiteral("AufgabeIBDataSet"), QStringLiteral("select * from AUFGABE"), QStringLiteral("AUFGABE"),
                       {QStringLiteral("ID")})
    , AnrufeIBDataSet(db, QStringLiteral("AnrufeIBDataSet"), QStringLiteral("select * from ANRUF"), QStringLiteral("ANRUF"),
                      {QStringLiteral("ID")})
    , TermineIBDataSet(db, QStringLiteral("TermineIBDataSet"), QStringLiteral("select * from TERMINE_CRM where ISVORLAGE = 0"),
                       QStringLiteral("TERMINE_CRM"), {QStringLiteral("NR")})
    , VorgangIBDataSet(db, QStringLiteral("VorgangIBDataSet"), QStringLiteral("select * from VORGANG"), QStringLiteral("VORGANG"),
                       {QStringLiteral("ID")})
    , IBQueryListeDetailInVorgangEdit(db, QStringLiteral("IBQueryListeDetailInVorgangEdit"), listeDetailSql())
    , IBQueryBeteiligteFirmen(db, QStringLiteral("IBQueryBeteiligteFirmen"),
                              QStringLiteral("select KNR, NAME, VORNAME, TEL1, TEL2, MOBIL, EMAIL, STRASSE, PLZ, ORT from LIEFERAN "
                                             "where KNR in (:KNR1, :KNR2, :KNR3, :KNR4, :KNR5) order by NAME"))
    , IBQueryErinnerung(db, QStringLiteral("IBQueryErinnerung"), CrmErinnerungen::sql())
    , IBQueryVorgangBetreff(db, QStringLiteral("IBQueryVorgangBetreff"), QStringLiteral("select BETREFF from VORGANG where ID = :ID"))
    , IBQueryVorgangBez(db, QStringLiteral("IBQueryVorgangBez"), QStringLiteral("select BETREFF from VORGANG where ID = :ID"))
    , IBQueryEMailZuordnen(db, QStringLiteral("IBQueryEMailZuordnen"),
                           QStringLiteral("select BEMAIL as EMAIL, ONR, KNR, 1 as TYP, ID from BEWOHNER "
                                          "where BEMAIL is not null and BEMAIL <> ''\n"
                                          "union\n"
                                          "select EMAIL, cast(null as integer), cast(null as integer), 3, KNR from LIEFERAN "
                                          "where EMAIL is not null and EMAIL <> ''\n"
                                          "union\n"
                                          "select EEMAIL, cast(null as integer), cast(null as integer), 4, EIGNR from EIGADR "
                                          "where EIGNR <> -1 and EEMAIL is not null and EEMAIL <> ''"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , Temp2IBQuery(db, QStringLiteral("Temp2IBQuery"))
    , dxMemDataAufwand(db, QStringLiteral("dxMemDataAufwand"))
    , dxMemDataEmailKonten(db, QStringLiteral("dxMemDataEmailKonten"))
    , m_db(db)
{
    if (mitarbeiter) {
        IBDataSetMitarbeiter = &mitarbeiter->MitarbeiterIBDataSet;
        IBDataSetEMailKonten = &mitarbeiter->EMailKontenIBDataSet;
        IBQueryMitarbeiterVerwaltung = &mitarbeiter->VerwMitarbeiterIBQuery;
    }

    listenSpalten(AufgabeIBDataSet);
    AufgabeIBDataSet.onCalcFields = [this](Dataset& ds) {
        ds.setValue(QStringLiteral("TYP"), int(CrmVars::Aufgabe));
        ds.setValue(QStringLiteral("ISVORGANG"), 0);
        CalcListIcons(ds, QStringLiteral("ENDET_AM"));
    };

    listenSpalten(VorgangIBDataSet);
    VorgangIBDataSet.addCalculatedField(QStringLiteral("SERIE"));
    VorgangIBDataSet.onCalcFields = [this](Dataset& ds) {
        ds.setValue(QStringLiteral("TYP"), int(CrmVars::Vorgang));
        ds.setValue(QStringLiteral("ISVORGANG"), 1);
        CalcListIcons(ds, QStringLiteral("ENDDATUM"));
    };
    VorgangIBDataSet.setTextHandler(QStringLiteral("ID"), [](Dataset&, int, const QVariant& v) {
        return leer(v) ? QString() : QStringLiteral("%1").arg(v.toInt(), 5, 10, QLatin1Char('0'));
    });
    const auto datumZeit = [](const QVariant& v) {
        return leer(v) ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy - HH:mm"));
    };
    VorgangIBDataSet.setTextHandler(QStringLiteral("STARTDATUM"), [datumZeit](Dataset&, int, const QVariant& v) { return datumZeit(v); });
    VorgangIBDataSet.setTextHandler(QStringLiteral("ENDDATUM"), [datumZeit](Dataset& ds, int row, const QVariant& v) {
        return ds.value(row, QStringLiteral("ENDET")).toString() == QStringLiteral("J") ? datumZeit(v) : QString();
    });

    listenSpalten(IBQueryListeDetailInVorgangEdit, {QStringLiteral("TYP")});
    IBQueryListeDetailInVorgangEdit.onCalcFields = [this](Dataset& ds) {
        ds.setValue(QStringLiteral("ISVORGANG"), 0);
        CalcListIcons(ds, QStringLiteral("DATUM"));
    };

    for (const char* f : {"ZEIT", "DATUM_ZEIT", "VORGANG_BETREFF", "MITARBEITER", "OBJEKT_ICON", "MITARBEITER_ICON", "STATUS_ICON",
                          "ALARM", "TYP_ICON", "TEL_ICON"})
        AnrufeIBDataSet.addCalculatedField(QString::fromLatin1(f));
    AnrufeIBDataSet.onCalcFields = [this](Dataset& ds) { anrufeCalc(ds); };
    AnrufeIBDataSet.setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yyyy"));
    AnrufeIBDataSet.setTextHandler(QStringLiteral("ZEIT"), [](Dataset&, int, const QVariant& v) {
        return leer(v) ? QString() : v.toTime().toString(QStringLiteral("HH:mm"));
    });
    AnrufeIBDataSet.setTextHandler(QStringLiteral("DATUM_ZEIT"), [datumZeit](Dataset&, int, const QVariant& v) { return datumZeit(v); });
    AnrufeIBDataSet.setTextHandler(QStringLiteral("TYP"), [](Dataset&, int, const QVariant& v) {
        if (leer(v))
            return QString();
        return v.toInt() == 0 ? QStringLiteral("Eingehender Anruf") : QStringLiteral("Ausgehender Anruf");
    });
    AnrufeIBDataSet.setCaption(QStringLiteral("TYP"), QStringLiteral("E/A"));
    AnrufeIBDataSet.beforePost = [](Dataset&) { crmVars().AnrufeNeuLaden = true; };

    TermineIBDataSet.beforePost = [this](Dataset& ds) { termineBeforePost(ds); };

    IBQueryBeteiligteFirmen.setTextHandler(QStringLiteral("TEL1"), [](Dataset& ds, int row, const QVariant& v) {
        QString s;
        if (!v.toString().isEmpty())
            s += QStringLiteral("p: ") + v.toString() + u' ';
        const QString t2 = ds.value(row, QStringLiteral("TEL2")).toString();
        if (!t2.isEmpty())
            s += QStringLiteral("d: ") + t2 + u' ';
        const QString m = ds.value(row, QStringLiteral("MOBIL")).toString();
        if (!m.isEmpty())
            s += QStringLiteral("m: ") + m;
        return s;
    });

    dxMemDataEmailKonten.defineFields(kKontoSpalten);

    dxMemDataAufwand.defineFields({QStringLiteral("ONR"), QStringLiteral("OBJINFO"), QStringLiteral("WE"), QStringLiteral("ANZ_VORGANG"),
                                   QStringLiteral("ANZ_AUFGABE"), QStringLiteral("ANZ_ANRUF"), QStringLiteral("ANZ_TERMIN")});
    dxMemDataAufwand.addCalculatedField(QStringLiteral("ANZ_PRO_WE"));
    dxMemDataAufwand.onCalcFields = [](Dataset& ds) {
        const int we = ds.value(QStringLiteral("WE")).toInt();
        double summe = 0;
        for (const char* f : {"ANZ_VORGANG", "ANZ_AUFGABE", "ANZ_ANRUF", "ANZ_TERMIN"})
            summe += ds.value(QString::fromLatin1(f)).toInt();
        ds.setValue(QStringLiteral("ANZ_PRO_WE"), we == 0 ? 0.0 : summe / we);
    };
}

Tcrm_DM::~Tcrm_DM()
{
    OBEInfoVorgang.clear();
    OBEInfoEintrag.clear();
}

QList<Dataset*> Tcrm_DM::Datasets()
{
    return {&AufgabeIBDataSet,      &AnrufeIBDataSet,       &TermineIBDataSet,
            &VorgangIBDataSet,      &IBQueryListeDetailInVorgangEdit, &IBQueryBeteiligteFirmen,
            &IBQueryErinnerung,     &IBQueryVorgangBetreff, &IBQueryVorgangBez,
            &IBQueryEMailZuordnen,  &TempIBQuery,           &Temp2IBQuery,
            &dxMemDataAufwand,      &dxMemDataEmailKonten};
}

int Tcrm_DM::LoadEmailKonten(int mitarbeiterId)
{
    dxMemDataEmailKonten.close();
    dxMemDataEmailKonten.open();
    Query q(m_db, QStringLiteral("select %1 from EMAIL_KONTEN where MITARBEITER_ID = :ID order by ID").arg(kKontoSpalten.join(u',')));
    q.bind(QStringLiteral("ID"), mitarbeiterId);
    q.exec();
    int n = 0;
    while (q.next()) {
        dxMemDataEmailKonten.append();
        for (const QString& f : kKontoSpalten)
            dxMemDataEmailKonten.setValue(f, q.value(f));
        dxMemDataEmailKonten.post();
        ++n;
    }
    dxMemDataEmailKonten.first();
    return n;
}

// ---- Label colours --------------------------------------------------------------------

const std::array<int, Tcrm_DM::kAnzahlLabel>& Tcrm_DM::LabelFarben()
{
    static const std::array<int, kAnzahlLabel> farben = [] {
        static const int rgb[kAnzahlLabel][3] = {
            {255, 255, 255}, {231, 161, 162}, {249, 186, 137}, {252, 250, 144}, {119, 209, 103}, {157, 183, 232}, {247, 221, 143},
            {159, 220, 201}, {198, 210, 176}, {181, 161, 226}, {218, 174, 194}, {218, 217, 220}, {106, 120, 148}, {191, 191, 191},
            {110, 110, 110}, {78, 78, 78},    {193, 25, 36},   {226, 97, 12},   {199, 153, 47},  {185, 179, 0},   {53, 143, 42},
            {147, 67, 106},  {49, 155, 121},  {118, 139, 68},  {39, 87, 165},   {94, 62, 163}};
        std::array<int, kAnzahlLabel> a{};
        for (int i = 0; i < kAnzahlLabel; ++i)
            a[size_t(i)] = rgb[i][0] | (rgb[i][1] << 8) | (rgb[i][2] << 16);
        return a;
    }();
    return farben;
}

int Tcrm_DM::LabelIndex(int farbe)
{
    const auto& f = LabelFarben();
    for (int i = 0; i < kAnzahlLabel; ++i)
        if (f[size_t(i)] == farbe)
            return i;
    return -1;
}

// ---- Property context ------------------------------------------------------------------

QString Tcrm_DM::LoadOBEInfo(int onr, int enr, TOBEInfo& info, int caseId, int eknr, int bknr)
{
    info.clear();
    if (caseId != -1) {
        Query q(m_db, QStringLiteral("select ONR, ENR, BKNR, EKNR, BETREFF from VORGANG where ID = :ID"));
        q.bind(QStringLiteral("ID"), caseId);
        q.exec();
        if (q.next()) {
            onr = q.value(0).toInt();
            enr = q.isNull(1) ? -1 : q.value(1).toInt();
            info.Betreff = q.value(4).toString();
            const int art = TVarsRoutines::GetObjektArt(onr, m_db);
            bknr = art != 1 ? q.value(2).toInt() : 0;
            eknr = art != 0 ? q.value(3).toInt() : 0;
        }
    }
    info.ONR = onr;
    info.ONR2 = onr;
    info.BKNR = bknr;
    info.EKNR = eknr;
    if (onr < 1)
        return {};

    QString strasse;
    {
        Query q(m_db, QStringLiteral("select OBEZ, OSTRASSE, OPLZORT, BSONST, EIGNR from OBJEKTE where ONR = :ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        if (!q.next())
            return {};
        strasse = q.value(1).toString();
        const QString text = q.value(0).toString() + QStringLiteral(", ") + strasse;
        info.ObjektText = caseId == -1 ? text : dreistellig(onr) + u' ' + text;
        info.ObjektArt = q.value(3).toInt();
        info.EigNr = q.value(4).toInt();
    }
    if (enr != -1 && enr > 0) {
        Query q(m_db, QStringLiteral("select EBEZ from WOHNUNG where ONR = :ONR and ENR = :ENR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("ENR"), enr);
        q.exec();
        info.WohnungText = dreistellig(enr) + u' ' + (q.next() ? q.value(0).toString() : QString());
    }

    const auto name = [](const QVariant& n, const QVariant& v) {
        return CrmVars::JoinNonEmpty(n.toString(), v.toString(), QStringLiteral(" "));
    };
    bool mieterGefunden = false;
    QString mieterName;
    const auto mieter = [&] {
        if (bknr <= 0)
            return;
        Query q(m_db, QStringLiteral("select BNAME, BVNAME, BNAME2, BVNAME2, BTEL, BTEL2, BHANDY, BEMAIL from BEWOHNER "
                                     "where ONR = :ONR and KNR = :KNR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("KNR"), bknr);
        q.exec();
        if (!q.next())
            return;
        mieterGefunden = true;
        mieterName = q.value(0).toString();
        info.BewName = name(q.value(0), q.value(1));
        info.BewName2 = name(q.value(2), q.value(3));
        info.BewTel1 = q.value(4).toString();
        info.BewTel2 = q.value(5).toString();
        info.BewHandy = q.value(6).toString();
        info.BewEMail = q.value(7).toString();
    };
    bool eigentuemerGefunden = false;
    QString eigentuemerName;
    const auto eigentuemer = [&](Query& q) {
        q.exec();
        if (!q.next())
            return;
        eigentuemerGefunden = true;
        info.EigNr = q.value(0).toInt();
        eigentuemerName = q.value(1).toString();
        info.EigName = name(q.value(1), q.value(2));
        info.EigName2 = name(q.value(3), q.value(4));
        info.EigTel1 = q.value(5).toString();
        info.EigTel2 = q.value(6).toString();
        info.EigHandy = q.value(7).toString();
        info.EigEMail = q.value(8).toString();
    };
    const QString personSpalten = QStringLiteral("A.EIGNR, A.ENAME, A.EVNAME, A.ENAME2, A.EVNAME2, A.ETEL1, A.ETEL2, A.EHANDY, A.EEMAIL");
    const auto eigentuemerDerWohnung = [&] {
        if (eknr <= 0)
            return;
        Query q(m_db, QStringLiteral("select %1 from EIGENTUEMER E join EIGADR A on A.EIGNR = E.EIGNR "
                                     "where E.ONR = :ONR and E.KNR = :KNR")
                          .arg(personSpalten));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("KNR"), eknr);
        eigentuemer(q);
    };

    switch (info.ObjektArt) {
    case 0: {
        info.IstBewohner = bknr >= 1;
        mieter();
        // A rented house's owner is its landlord, whatever owner account was given.
        Query q(m_db, QStringLiteral("select %1 from EIGADR A where A.EIGNR = :EIGNR").arg(personSpalten));
        q.bind(QStringLiteral("EIGNR"), info.EigNr);
        eigentuemer(q);
        break;
    }
    case 1:
        info.IstBewohner = false;
        eigentuemerDerWohnung();
        break;
    default:
        info.IstBewohner = false;
        eigentuemerDerWohnung();
        mieter();
        break;
    }

    QString s = dreistellig(onr) + u' ' + strasse;
    if (eigentuemerGefunden)
        s += QStringLiteral(", ") + eigentuemerName;
    if (mieterGefunden)
        s += (eigentuemerGefunden ? QStringLiteral("/") : QStringLiteral(", ")) + mieterName;
    return s;
}

QString Tcrm_DM::OBEInfoText(const TOBEInfo& info)
{
    QStringList zeilen;
    if (!info.Betreff.isEmpty())
        zeilen << info.Betreff;
    if (!info.ObjektText.isEmpty())
        zeilen << info.ObjektText;
    if (!info.WohnungText.isEmpty()) {
        if (!info.BewName.isEmpty() && !info.EigName.isEmpty() && !info.Betreff.isEmpty() && !zeilen.isEmpty())
            zeilen.last() += QStringLiteral(", Whg. ") + info.WohnungText;
        else
            zeilen << QStringLiteral("Whg. ") + info.WohnungText;
    }
    const QString bew = CrmVars::JoinNonEmpty(info.BewName, info.BewName2, QStringLiteral(", "));
    if (!bew.isEmpty())
        zeilen << QStringLiteral("Bew.: ") + bew;
    const QString eig = CrmVars::JoinNonEmpty(info.EigName, info.EigName2, QStringLiteral(", "));
    if (!eig.isEmpty())
        zeilen << QStringLiteral("Eig.  : ") + eig;
    return zeilen.join(u'\r');
}

Tcrm_DM::KontaktAuswahl Tcrm_DM::FillKontaktCombos(const TOBEInfo& info)
{
    KontaktAuswahl k;
    const QStringList tel = info.IstBewohner ? QStringList{info.BewTel1, info.BewTel2, info.BewHandy}
                                             : QStringList{info.EigTel1, info.EigTel2, info.EigHandy};
    for (const QString& t : tel)
        if (!t.isEmpty())
            k.telefone << t;
    const QString mail = info.IstBewohner ? info.BewEMail : info.EigEMail;
    if (!mail.isEmpty())
        k.emails << mail;
    k.telefonSichtbar = !k.telefone.isEmpty();
    k.mailSichtbar = !k.emails.isEmpty();
    if (k.telefone.isEmpty())
        k.telefone << QStringLiteral("Kein Tel.");
    if (k.emails.isEmpty())
        k.emails << QStringLiteral("Keine E-Mail");
    k.umschaltenSichtbar = !info.BewName.isEmpty() && !info.EigName.isEmpty();
    k.umschaltenText = info.IstBewohner ? QStringLiteral("Bew.") : QStringLiteral("Eig.");
    k.personSichtbar = !(info.IstBewohner ? info.BewName : info.EigName).isEmpty();
    return k;
}

// ---- List columns ----------------------------------------------------------------------------

QString Tcrm_DM::MitarbeiterText(const QVariantList& ids) const
{
    const CrmVars& v = crmVars();
    bool ich = false;
    QStringList namen;
    for (const QVariant& id : ids) {
        if (leer(id))
            continue;
        if (id.toInt() == v.AktMitarbeiterID) {
            ich = true;
            continue;
        }
        const QString n = v.MitarbeiterNameVonID(id);
        if (!n.isEmpty())
            namen << n;
    }
    if (ich)
        namen.prepend(QStringLiteral("Ich"));
    return namen.join(QStringLiteral(", "));
}

QString Tcrm_DM::MitarbeiterText(const Dataset& ds) const
{
    QVariantList ids;
    for (int n = 1; n <= kMitarbeiterSlots; ++n)
        ids << ds.value(QStringLiteral("IDM%1").arg(n));
    return MitarbeiterText(ids);
}

QString Tcrm_DM::FirmenText(const QVariantList& knrs) const
{
    QStringList namen;
    for (const QVariant& k : knrs) {
        const QString n = crmVars().KontaktNameVonKNR(k);
        if (!n.isEmpty())
            namen << n;
    }
    return namen.join(QStringLiteral(", "));
}

QString Tcrm_DM::FirmenText(const Dataset& ds) const
{
    QVariantList knrs;
    for (int n = 1; n <= kFirmenSlots; ++n)
        knrs << ds.value(QStringLiteral("IDF%1").arg(n));
    return FirmenText(knrs);
}

QString Tcrm_DM::VorgangBetreff(int caseId)
{
    Query& q = m_db.prepared(QStringLiteral("select BETREFF from VORGANG where ID = :ID"));
    q.bind(QStringLiteral("ID"), caseId);
    q.exec();
    const QString s = q.next() ? q.value(0).toString() : QString();
    q.close();
    return s;
}

void Tcrm_DM::ListenSpaltenRechnen(Dataset& ds, const QString& due)
{
    listenSpalten(ds, {QStringLiteral("TYP"), QStringLiteral("ISVORGANG")});
    ds.onCalcFields = [this, due](Dataset& d) { CalcListIcons(d, due); };
}

void Tcrm_DM::CalcListIcons(Dataset& ds, const QString& /*due: the traffic light is drawn by the lists*/)
{
    const QString mitarbeiter = MitarbeiterText(ds);
    if (!mitarbeiter.isEmpty())
        ds.setValue(QStringLiteral("MITARBEITER_ID"), mitarbeiter);
    const QString firmen = FirmenText(ds);
    if (!firmen.isEmpty())
        ds.setValue(QStringLiteral("FIRMEN_ID"), firmen);
    const int status = ds.value(QStringLiteral("STATUS")).toInt();
    ds.setValue(QStringLiteral("TYP_ICON"), TVarsRoutines::CRMImageIndex(ds.value(QStringLiteral("TYP")).toInt(), status));
    if (!ds.value(QStringLiteral("OBJ_INFO")).toString().isEmpty())
        ds.setValue(QStringLiteral("OBJEKT_ICON"), 1);

    const bool erinnerung = !leer(ds.value(QStringLiteral("ERINNERUNG")));
    const bool serie = ds.hasField(QStringLiteral("SERIE")) && !leer(ds.value(QStringLiteral("SERIE")))
        && !ds.value(QStringLiteral("SERIE")).toString().isEmpty();
    const bool keinMitarbeiter = mitarbeiter.isEmpty() || mitarbeiter == QStringLiteral(" ");
    const bool mitIch = mitarbeiter.contains(QStringLiteral("Ich"));
    const bool mitFirma = !firmen.isEmpty() && firmen != QStringLiteral(" ");
    const auto setzen = [&ds](const char* f, int wert) {
        ds.setValue(QString::fromLatin1(f), wert == 0 ? QVariant() : QVariant(wert));
    };
    if (status == CrmVars::kErledigt) {
        setzen("AMPEL_ICON", 4);
        setzen("ERINNERUNG_ICON", erinnerung && serie ? 4 : erinnerung ? 2 : serie ? 6 : 0);
        setzen("SERIE_ICON", serie ? 2 : 0);
        setzen("MITARBEITER_ICON", keinMitarbeiter ? 0 : mitIch ? 3 : 4);
        setzen("KONTAKT_ICON", mitFirma ? 2 : 0);
    } else {
        QVariant zuletzt = ds.value(QStringLiteral("ZULETZT_ID"));
        if (leer(zuletzt))
            zuletzt = ds.value(QStringLiteral("ERFASST_ID"));
        setzen("AMPEL_ICON", zuletzt.toInt() != crmVars().AktMitarbeiterID || leer(zuletzt) ? 6 : 5);
        setzen("ERINNERUNG_ICON", erinnerung && serie ? 3 : erinnerung ? 1 : serie ? 5 : 0);
        setzen("SERIE_ICON", serie ? 1 : 0);
        setzen("MITARBEITER_ICON", keinMitarbeiter ? 0 : mitIch ? 1 : 2);
        setzen("KONTAKT_ICON", mitFirma ? 1 : 0);
    }
}

void Tcrm_DM::anrufeCalc(Dataset& ds)
{
    const QVariant datum = ds.value(QStringLiteral("DATUM"));
    ds.setValue(QStringLiteral("ZEIT"), leer(datum) ? QVariant() : QVariant(datum.toDateTime().time()));
    ds.setValue(QStringLiteral("DATUM_ZEIT"), datum);
    const QVariant vorgang = ds.value(QStringLiteral("VORGANG_ID"));
    if (!leer(vorgang))
        ds.setValue(QStringLiteral("VORGANG_BETREFF"), VorgangBetreff(vorgang.toInt()));
    const QString mitarbeiter = MitarbeiterText(ds);
    if (!mitarbeiter.isEmpty())
        ds.setValue(QStringLiteral("MITARBEITER"), mitarbeiter);
    if (!ds.value(QStringLiteral("OBJ_INFO")).toString().isEmpty())
        ds.setValue(QStringLiteral("OBJEKT_ICON"), 1);
    const bool erinnerung = !leer(ds.value(QStringLiteral("ERINNERUNG")));
    const bool keinMitarbeiter = mitarbeiter.isEmpty() || mitarbeiter == QStringLiteral(" ");
    const bool mitIch = mitarbeiter.contains(QStringLiteral("Ich"));
    const int typ = ds.value(QStringLiteral("TYP")).toInt();
    if (ds.value(QStringLiteral("STATUS")).toInt() == CrmVars::kErledigt) {
        ds.setValue(QStringLiteral("STATUS_ICON"), 4);
        ds.setValue(QStringLiteral("TYP_ICON"), typ + 2);
        ds.setValue(QStringLiteral("TEL_ICON"), 0);
        ds.setValue(QStringLiteral("ALARM"), erinnerung ? 2 : 0);
        ds.setValue(QStringLiteral("MITARBEITER_ICON"), keinMitarbeiter ? 0 : mitIch ? 3 : 4);
    } else {
        ds.setValue(QStringLiteral("STATUS_ICON"), 5);
        ds.setValue(QStringLiteral("TYP_ICON"), typ);
        ds.setValue(QStringLiteral("TEL_ICON"), 1);
        ds.setValue(QStringLiteral("ALARM"), erinnerung ? 1 : 0);
        ds.setValue(QStringLiteral("MITARBEITER_ICON"), keinMitarbeiter ? 0 : mitIch ? 1 : 2);
    }
}

// ---- Companies -----------------------------------------------------------------------------------

void Tcrm_DM::LoadBeteiligteFirmen(Dataset& ds, int locateKnr)
{
    IBQueryBeteiligteFirmen.close();
    for (int n = 1; n <= kFirmenSlots; ++n) {
        const QVariant v = ds.value(QStringLiteral("IDF%1").arg(n));
        IBQueryBeteiligteFirmen.setParam(QStringLiteral("KNR%1").arg(n), leer(v) ? QVariant() : QVariant(v.toInt()));
    }
    IBQueryBeteiligteFirmen.open();
    if (locateKnr != -1)
        IBQueryBeteiligteFirmen.locate(QStringLiteral("KNR"), locateKnr);
}

bool Tcrm_DM::AddFirma(Dataset& ds, int knr)
{
    int frei = 0;
    for (int n = 1; n <= kFirmenSlots; ++n) {
        const QVariant v = ds.value(QStringLiteral("IDF%1").arg(n));
        if (leer(v)) {
            if (frei == 0)
                frei = n;
        } else if (v.toInt() == knr) {
            return false;
        }
    }
    if (frei == 0) {
        MsgDlg(kMsgMaxFirmen, MsgKind::Information, MsgButton::OK);
        return false;
    }
    ds.setValue(QStringLiteral("IDF%1").arg(frei), knr);
    return true;
}

void Tcrm_DM::RemoveFirma(Dataset& ds)
{
    if (!IBQueryBeteiligteFirmen.isOpen() || IBQueryBeteiligteFirmen.isEmpty())
        return;
    const int knr = IBQueryBeteiligteFirmen.value(QStringLiteral("KNR")).toInt();
    for (int n = 1; n <= kFirmenSlots; ++n) {
        const QString f = QStringLiteral("IDF%1").arg(n);
        const QVariant v = ds.value(f);
        if (!leer(v) && v.toInt() == knr)
            ds.setValue(f, QVariant());
    }
}

Tcrm_DM::FirmaKontakt Tcrm_DM::GetFirmaEMail(const Dataset& query)
{
    FirmaKontakt k;
    if (!query.isOpen() || query.isEmpty())
        return k;
    k.firmaVorhanden = true;
    for (const char* f : {"TEL1", "TEL2", "MOBIL"}) {
        const QString t = query.value(QString::fromLatin1(f)).toString();
        if (!t.isEmpty())
            k.telefone << t;
    }
    const QString mail = query.value(QStringLiteral("EMAIL")).toString();
    if (!mail.isEmpty())
        k.emails << mail;
    return k;
}

int Tcrm_DM::FilterAuswahlIndex(const QList<int>& tags, int gemerkt)
{
    if (tags.isEmpty())
        return -1;
    const int i = tags.indexOf(gemerkt);
    return i >= 0 ? i : 0;
}

// ---- Records -------------------------------------------------------------------------------------

bool Tcrm_DM::RecordExists(int id, const QString& table, bool silent, const QString& keyColumn)
{
    const Schluessel* gefunden = nullptr;
    for (const Schluessel& s : kTabellen)
        if (table.compare(QString::fromLatin1(s.tabelle), Qt::CaseInsensitive) == 0
            && keyColumn.compare(QString::fromLatin1(s.spalte), Qt::CaseInsensitive) == 0)
            gefunden = &s;
    if (!gefunden)
        throw std::invalid_argument("RecordExists: no CRM table " + table.toStdString() + "." + keyColumn.toStdString());
    // Table and column come from the fixed list above, never from the caller's text.
    const bool da = m_db.scalar(QStringLiteral("select 1 from %1 where %2 = :ID")
                                    .arg(QString::fromLatin1(gefunden->tabelle), QString::fromLatin1(gefunden->spalte)),
                                {{QStringLiteral("ID"), id}})
                        .isValid();
    if (!da && !silent)
        MsgDlg(kMsgGeloescht, MsgKind::Information, MsgButton::OK);
    return da;
}

void Tcrm_DM::EnsureDefaults()
{
    UnitOfWork uow(m_db);
    if (m_db.scalar(QStringLiteral("select count(*) from KATEGORIE_CRM")).toInt() == 0) {
        Query q(m_db, QStringLiteral("insert into KATEGORIE_CRM (ID, BEZEICHNUNG) values (:ID, :B)"));
        for (int id = 1; id < kAnzahlLabel; ++id) {
            q.bind(QStringLiteral("ID"), id);
            q.bind(QStringLiteral("B"), id == 1 ? S("Reparatur") : id == 2 ? S("Wartung") : id == 3 ? S("Privat") : QString());
            q.exec();
        }
    }
    if (m_db.scalar(QStringLiteral("select count(*) from KATEGORIE_CRM where ID = 0")).toInt() == 0)
        m_db.execute(QStringLiteral("insert into KATEGORIE_CRM (ID, BEZEICHNUNG) values (0, 'Keine')"));
    if (m_db.scalar(QStringLiteral("select count(*) from VORGANG where ID = -1")).toInt() == 0) {
        // The case of the items without a case stands in the defaults house 0.
        if (m_db.scalar(QStringLiteral("select count(*) from OBJEKTE where ONR = 0")).toInt() == 0) {
            // A plain house row as a new house has it: no name, the share totals 0.
            QString spalten, werte;
            for (int i = 1; i <= 99; ++i) {
                spalten += QStringLiteral(", GA%1").arg(i);
                werte += QStringLiteral(", 0");
            }
            m_db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, ART, VERWNR%1) "
                                        "values (0, '', 'Haus', (select min(NR) from VERWALTER)%2)")
                             .arg(spalten, werte));
        }
        const QDateTime null(QDate(1899, 12, 30), QTime(0, 0));
        m_db.execute(QStringLiteral("insert into VORGANG (ID, STATUS, ONR, STARTDATUM, ENDDATUM, PRIORITAET, BETREFF, ISVORLAGE) "
                                    "values (-1, 0, 0, :D, :D, 0, '', 0)"),
                     {{QStringLiteral("D"), null}});
    }
    uow.commit();
}

int Tcrm_DM::ConvertTermine()
{
    UnitOfWork uow(m_db);
    QVariantList staff;
    {
        Query q(m_db, QStringLiteral("select ID from MITARBEITER"));
        q.exec();
        while (q.next() && staff.size() < kMitarbeiterSlots)
            staff << q.value(0);
    }
    // An appointment of a house deleted since keeps its text without the house.
    QSet<int> haeuser;
    {
        Query q(m_db, QStringLiteral("select ONR from OBJEKTE"));
        q.exec();
        while (q.next())
            haeuser.insert(q.value(0).toInt());
    }
    TermineIBDataSet.close();
    TermineIBDataSet.open();
    int anzahl = 0;
    // A row without a date is no appointment; it stays in TERMINE, which is kept as it is.
    Query q(m_db, QStringLiteral("select DATUM, ZEIT, BETREFF, KNR, OBJEKT, LIEF, BEMERKUNG from TERMINE "
                                 "where DATUM is not null order by NR"));
    q.exec();
    while (q.next()) {
        const QDate tag = q.value(0).toDate();
        const QTime zeit = q.isNull(1) ? QTime(0, 0) : q.value(1).toTime();
        const QDateTime beginn(tag, zeit.isValid() ? zeit : QTime(0, 0));
        TermineIBDataSet.append();
        TermineIBDataSet.setValue(QStringLiteral("BEGINNT_AM"), beginn);
        TermineIBDataSet.setValue(QStringLiteral("ENDET_AM"), beginn);
        TermineIBDataSet.setValue(QStringLiteral("BETREFF"), q.value(2).toString());
        const int knr = q.value(3).toInt();
        if (knr != 0)
            TermineIBDataSet.setValue(knr > 199999 ? QStringLiteral("EKNR") : QStringLiteral("BKNR"), knr);
        if (q.value(4).toInt() != 0 && haeuser.contains(q.value(4).toInt()))
            TermineIBDataSet.setValue(QStringLiteral("ONR"), q.value(4).toInt());
        if (q.value(5).toInt() != 0)
            TermineIBDataSet.setValue(QStringLiteral("KKNR"), q.value(5).toInt());
        TermineIBDataSet.setValue(QStringLiteral("NOTIZ"), q.value(6));
        for (int n = 0; n < staff.size(); ++n)
            TermineIBDataSet.setValue(QStringLiteral("IDM%1").arg(n + 1), staff[n]);
        TermineIBDataSet.post();
        ++anzahl;
    }
    q.close();
    TermineIBDataSet.close();
    uow.commit();
    return anzahl;
}

int Tcrm_DM::TerminAusNachweis(const NachweisTermin& t)
{
    Dataset& ds = TermineIBDataSet;
    const bool warOffen = ds.isOpen();
    if (!warOffen)
        ds.open();
    ds.append();
    ds.setValue(QStringLiteral("BEGINNT_AM"), t.beginn);
    ds.setValue(QStringLiteral("ENDET_AM"), t.beginn.addSecs(60 * 60));
    ds.setValue(QStringLiteral("BETREFF"), t.betreff);
    const QString spalte = terminKontoSpalte(t.knr);
    if (!spalte.isEmpty())
        ds.setValue(spalte, t.knr);
    if (t.onr != 0)
        ds.setValue(QStringLiteral("ONR"), t.onr);
    ds.setValue(QStringLiteral("IDM1"), t.mitarbeiterId);
    ds.setValue(QStringLiteral("STATUS"), 0);
    ds.setValue(QStringLiteral("PRIORITAET"), 0);
    ds.setValue(QStringLiteral("NOTIZ"), t.notiz);
    // Made now; its date is the appointment's own.
    ds.setValue(QStringLiteral("ERFASST"), t.erfasstAm());
    ds.setValue(QStringLiteral("ERFASST_ID"), t.mitarbeiterId);
    ds.post();
    const int nr = ds.value(QStringLiteral("NR")).toInt();
    if (!warOffen)
        ds.close();
    return nr;
}

void Tcrm_DM::termineBeforePost(Dataset& ds)
{
    const QVariant nr = ds.value(QStringLiteral("NR"));
    if (ds.state() == Dataset::State::Insert || leer(nr) || nr.toInt() == 0) {
        const int neu = int(m_db.genId(QStringLiteral("TERMINE_CRM_ID_GEN")));
        ds.setValue(QStringLiteral("NR"), neu);
        crmVars().NeueTerminNR = neu;
    }
    for (const char* f : {"STATUS", "ISVORLAGE", "PRIORITAET"})
        if (leer(ds.value(QString::fromLatin1(f))))
            ds.setValue(QString::fromLatin1(f), 0);
    if (ds.value(QStringLiteral("BETREFF")).toString().isEmpty())
        ds.setValue(QStringLiteral("BETREFF"), QStringLiteral("Kein Betreff"));
    const QVariant typ = ds.value(QStringLiteral("EVENTTYPE"));
    ds.setValue(QStringLiteral("SERIE"), !leer(typ) && typ.toInt() != 0 ? typ : QVariant());
    if (OutlookImportAktiv)
        ds.setValue(QStringLiteral("IDM1"), crmVars().AktMitarbeiterID);
    const QVariant farbe = ds.value(QStringLiteral("LABELCOLOR"));
    if (leer(farbe)) {
        ds.setValue(QStringLiteral("KATEGORIE_ID"), 0);
    } else {
        const int i = LabelIndex(farbe.toInt());
        if (i >= 0)
            ds.setValue(QStringLiteral("KATEGORIE_ID"), i);
    }
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
}

}
