#include "settlements/Abrechnungsberechnung.h"

#include "accounting/Kontensalden.h"
#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/Guthabenregel.h"
#include "settlements/Kostendetail.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace domv {

namespace {

const QString J = QStringLiteral("J");
const QString N = QStringLiteral("N");
// 365 / 12: the days of an average month.
constexpr long double kMonatsTage = 30.416666666666666666L;

QString s(const QVariantMap& m, const char* f) { return m.value(QLatin1String(f)).toString().trimmed(); }
double d(const QVariantMap& m, const char* f) { return m.value(QLatin1String(f)).toDouble(); }
QDate dt(const QVariantMap& m, const char* f) { return m.value(QLatin1String(f)).toDate(); }
QString zeile(const QStringList& l, int i) { return i < l.size() ? l.at(i) : QString(); }

// A row of a select as a map with the column names in capitals.
QVariantMap alsMap(Query& q)
{
    QVariantMap m;
    for (int i = 0; i < q.columnCount(); ++i)
        m.insert(q.columnName(i).toUpper(), q.value(i));
    return m;
}

// A cost or income account that no key takes a share of.
bool ohneSchluessel(const Kostendetail::Kostenkonto& konto)
{
    return konto.KUSCHLPROZ1 <= 0 && konto.KUSCHLPROZ2 <= 0 && (konto.KKLASSE == 1 || konto.KKLASSE == 19);
}

// Widths of the NKMASTER texts the computation writes; a longer text is cut.
int breite(const QString& spalte)
{
    static const QHash<QString, int> b{
        {QStringLiteral("KNRSTR"), 15},      {QStringLiteral("KBEZ"), 88},         {QStringLiteral("HAUS_WOHNUNG"), 120},
        {QStringLiteral("ORT_DATUM"), 120},  {QStringLiteral("EMAIL"), 80},        {QStringLiteral("FAX"), 20},
        {QStringLiteral("UST_ID"), 30},      {QStringLiteral("STEUERNUMMER"), 20}, {QStringLiteral("FINANZAMT"), 40},
        {QStringLiteral("RECHNR"), 30},      {QStringLiteral("MIETTEXT"), 80},     {QStringLiteral("WSYMBOL"), 5},
        {QStringLiteral("ALT"), 1},          {QStringLiteral("IS_SOLLABR"), 1},    {QStringLiteral("SPITZEAUSW"), 1},
    };
    if (spalte.startsWith(QStringLiteral("EINL_ZEILE")) || spalte.startsWith(QStringLiteral("ABSCHL_ZEILE")))
        return 255;
    return b.value(spalte, 80);
}

}

struct Abrechnungsberechnung::Vorrat {
    // The person rows of the current pass by account.
    bool personenGeladen = false;
    bool personenSeite = false;
    QHash<int, QVariantMap> personen;
    // The house's advance kinds below class 15 (KKLASSE, SOLL, BEZ) and its
    // graduated advances by account.
    bool mieteGeladen = false;
    QList<std::tuple<int, int, QString>> vorauszahlungsarten;
    bool staffelnGeladen = false;
    QHash<int, QList<TMain_DM::VZZeile>> staffeln;
    // The graduated advances of the house by account, read at the first use.
    const QHash<int, QList<TMain_DM::VZZeile>>& staffelnLesen(Database& db, int onr)
    {
        if (!staffelnGeladen) {
            Query st(db, QStringLiteral("select * from STAFFELVZ where ONR=:ONR"));
            st.bind(QStringLiteral("ONR"), onr);
            st.exec();
            while (st.next())
                staffeln[st.value(QStringLiteral("KNR")).toInt()].append(TMain_DM::VZZeileLesen(st));
            staffelnGeladen = true;
        }
        return staffeln;
    }
    // The texts of the house's units by unit number.
    bool wohnungenGeladen = false;
    QHash<int, QString> wohnungen;
    // The reserve allocations a budget plan distributes: the same for every owner.
    bool rlGeladen = false;
    std::array<int, 9> rlKonto{}, rlKlasse{}, rlSchluessel{};
    std::array<QString, 9> rlName{};
    std::array<double, 9> rlPlan{};
    // The rows of the paid advances by account and the columns of a person's row.
    bool vzGeladen = false;
    QHash<int, int> vzZeilen;
    QList<std::pair<QString, int>> vzFelder;
};

Abrechnungsberechnung::Abrechnungsberechnung(Database& db, TVars& vars, TMain_DM& dm, Abrechnungslauf& lauf, IstVorauszahlungen& vorauszahlungen)
    : m_db(db)
    , m_vars(vars)
    , m_dm(dm)
    , m_lauf(lauf)
    , m_vz(vorauszahlungen)
    , m_salden(std::make_unique<Kontensalden>(db))
    , m_detail(std::make_unique<Kostendetail>(db, vars, lauf))
{
    statusText = [](const QString& t) {
        if (hauptfensterDienste().statusTextSetzen)
            hauptfensterDienste().statusTextSetzen(t);
    };
}

Abrechnungsberechnung::~Abrechnungsberechnung() = default;

int Abrechnungsberechnung::art() const { return m_vars.AbrAuswArt; }
bool Abrechnungsberechnung::istWipl() const { return art() == 4 || art() == 5; }

void Abrechnungsberechnung::status(const QString& text)
{
    if (statusText)
        statusText(text);
}

std::pair<int, int> Abrechnungsberechnung::RuecklagePositionKonten(Database& db, int onr, int vzKonto)
{
    Query q(db, QStringLiteral("select KZUF, KENTN from RUECKPOS where ONR=:ONR and KONTO_VZ=:KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), vzKonto);
    q.exec();
    if (!q.next())
        return {0, 0};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// ---- The run ----

void Abrechnungsberechnung::LaufVorbereiten(const Parameter& p)
{
    m_p = p;
    m_hinweise.clear();
    m_rlPositionenGeladen = false;
    AbrKontext& k = m_lauf.kontext;
    const int onr = m_vars.AktONR;
    k.KostenArt = art() == 5 ? 3 : p.KostenArt;
    k.Runden = p.Runden;
    k.NullwerteUnterdruecken = p.NullwerteUnterdruecken;
    k.NullPositionenUnterdruecken = p.NullPositionenUnterdruecken;
    k.IstVZ = p.IstVZ;
    k.HGBVZAddieren = p.HGBVZAddieren;
    k.UstAusweisen = p.UstAusweisen;
    k.OPGNVerrechnen = p.OPGNVerrechnen;

    // The rent-loss risk and the VAT of internal heating costs of this workstation.
    const IniFile ini(TVars::DomvIniFileName());
    k.MAWagnis = ini.readFloat(QStringLiteral("MAWagnis"), QStringLiteral("MAW"), 2.0);
    bool ok = false;
    k.HeizUstProzent = ini.readString(QStringLiteral("INTHK"), QString::number(onr), QStringLiteral("19,00")).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        k.HeizUstProzent = 0.0;

    // Austria takes the rates of the advance classes.
    if (Land == 2) {
        auto satz = [this, onr](int klasse, double& g, double& pr, double gDef, double pDef) {
            Query q(m_db, QStringLiteral("select MWSTSATZ_G, MWSTSATZ_P from VORAUSZ where ONR=:ONR and KKLASSE=:K"));
            q.bind(QStringLiteral("ONR"), onr);
            q.bind(QStringLiteral("K"), klasse);
            q.exec();
            g = pr = 0.0;
            if (q.next()) {
                g = q.value(0).toDouble();
                pr = q.value(1).toDouble();
            }
            if (g == 0.0)
                g = gDef;
            if (pr == 0.0)
                pr = pDef;
        };
        satz(11, m_lauf.ATUstBKGewerblich, m_lauf.ATUstBKPrivat, 0.2, 0.1);
        satz(12, m_lauf.ATUstHKGewerblich, m_lauf.ATUstHKPrivat, 0.2, 0.2);
    }
    // The rent-loss risk on service charges only ("VERWWWW" of the settings).
    k.VerwWWW = m_db.scalar(QStringLiteral("select first 1 VERWWWW from STATUS")).toString().trimmed() == J;
    k.IstWirtschaftsplan = istWipl();
    k.periodeSetzen(p.AbrVon, p.AbrBis);
    k.AbrNrLauf = 1;
    m_lauf.heizungLaden(m_db, onr);
    {
        // The house's own heating settlement: heating, hot and cold water.
        Query q(m_db, QStringLiteral("select coalesce(GESHEIZK, 0) + coalesce(GESWWK, 0) + coalesce(GESKWKOSTEN, 0), "
                                     "coalesce(GESHEIZKNETTO, 0) + coalesce(GESKWNETTO, 0), coalesce(WIPLHEIZK, 0) from OBJEKTE where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        if (q.next()) {
            m_lauf.HeizGesamt = Money::Round2(istWipl() ? q.value(2).toDouble() : q.value(0).toDouble());
            m_lauf.HeizNetto = Money::Round2(istWipl() ? q.value(2).toDouble() : q.value(1).toDouble());
        }
        m_lauf.HeizKontoText.clear();
        if (m_lauf.HeizIntern)
            m_lauf.HeizKontoText = m_db.scalar(QStringLiteral("select first 1 KNR from KONTEN where ONR=:ONR and BHEIZ='J' order by KNR"),
                                               {{QStringLiteral("ONR"), onr}})
                                       .toString();
    }

}

bool Abrechnungsberechnung::AbrechnungDurchfuehren(const Parameter& p)
{
    LaufVorbereiten(p);
    struct VorratVerwerfen {
        std::unique_ptr<Vorrat>& v;
        ~VorratVerwerfen() { v.reset(); }
    } vorratVerwerfen{m_vorrat};
    m_vorrat = std::make_unique<Vorrat>();
    AbrKontext& k = m_lauf.kontext;
    const int onr = m_vars.AktONR;
    UnitOfWork uow(m_db);
    // The tenants' advances join the house total of a joint settlement.
    if (art() == 3 && AktObjektArt == 2 && !p.IstVZ && p.HGBVZAddieren) {
        Query q(m_db, QStringLiteral("select KNR from KONTEN where ONR=:ONR and KNR>99999 and KNR<200000"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        QList<int> konten;
        while (q.next())
            konten << q.value(0).toInt();
        for (int knr : konten) {
            Query v(m_db, QStringLiteral("select BKVZ, HKVZ from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, 'N')"));
            v.bind(QStringLiteral("IONR"), onr);
            v.bind(QStringLiteral("IKNR"), knr);
            v.bind(QStringLiteral("DTVON"), p.AbrVon);
            v.bind(QStringLiteral("DTBIS"), p.AbrBis);
            v.exec();
            if (v.next())
                m_lauf.VZGesamt += v.value(0).toDouble() + v.value(1).toDouble();
        }
    }

    // The passes of the kind.
    bool ergebnis = false;
    switch (art()) {
    case 1:
        ergebnis = AbrechnungBerechnen(true);
        break;
    case 2:
        AbrechnungBerechnen(false);
        ergebnis = AbrechnungBerechnen(true);
        break;
    case 3:
        ergebnis = AbrechnungBerechnen(false);
        if (AktObjektArt == 2) {
            ++k.AbrNrLauf;
            ergebnis = AbrechnungBerechnen(true);
        }
        break;
    case 4:
        ergebnis = AbrechnungBerechnen(false);
        break;
    case 5:
        AbrechnungBerechnen(false);
        ++k.AbrNrLauf;
        ergebnis = AbrechnungBerechnen(true);
        break;
    default:
        break;
    }
    uow.commit();
    status(QString());
    return ergebnis;
}

// ---- One side pass ----

QList<int> Abrechnungsberechnung::kostenkonten(bool seite)
{
    const AbrKontext& k = m_lauf.kontext;
    QString sql;
    SqlParams par{{QStringLiteral("ONR"), m_vars.AktONR}};
    if (seite) {
        sql = QStringLiteral("select KNR from KONTEN where ONR=:ONR and KKSTNR>=:KNRVON and KKSTNR<=:KNRBIS and KNR<100000 and KBEW='J' order by KNR");
        par.insert(QStringLiteral("KNRVON"), k.KostenArt == 3 ? 1 : k.KostenArt);
        par.insert(QStringLiteral("KNRBIS"), k.KostenArt == 3 ? 2 : k.KostenArt);
    } else {
        sql = QStringLiteral("select KNR from KONTEN where ONR=:ONR and KKSTNR=1 and KNR<100000 and KBEW='N' ");
        if ((art() == 3 && AktObjektArt == 1) || art() == 4)
            sql += m_p.UmlageKontenZuerst ? QStringLiteral("order by KKLASSE, KVERTEILUNG, KNR") : QStringLiteral("order by KKLASSE, KVERTEILUNG desc, KNR");
        else if (art() == 5)
            sql += QStringLiteral("order by KKLASSE, KNR");
        else
            sql += QStringLiteral("order by KNR");
    }
    Query q(m_db, sql);
    for (auto it = par.cbegin(); it != par.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    QList<int> l;
    while (q.next())
        l << q.value(0).toInt();
    return l;
}

bool Abrechnungsberechnung::AbrechnungBerechnen(bool seite)
{
    m_anteileGeladen = false; // the shares as they are now
    AbrKontext& k = m_lauf.kontext;
    const int onr = m_vars.AktONR;
    k.passZuruecksetzen(seite);
    const bool kombiniert = seite && (art() == 3 || art() == 5);

    // Budget plans distribute the planned amounts.
    if (istWipl()) {
        const QString bew = art() == 4 ? QStringLiteral(" and KBEW='N'") : QString();
        k.HausgGes = m_db.scalar(QStringLiteral("select coalesce(sum(KWBRUTTO), 0) from KONTEN where ONR=:ONR and KKSTNR<3 and KNR<100000 "
                                                "and (KKLASSE=1 or KKLASSE=19)")
                                     + bew,
                                 {{QStringLiteral("ONR"), onr}})
                         .toDouble();
        if (!m_p.NurBetriebskosten() && m_lauf.HeizIntern && ((AktObjektArt == 2 && art() == 5) || (AktObjektArt == 1 && (art() == 4 || art() == 5))))
            k.HausgGes += m_lauf.HeizGesamt;
    }

    // The VAT columns of an owners' settlement.
    if (!seite && !istWipl()) {
        m_lauf.ustAufteilung.leeren();
        m_lauf.AbrUstSaetze = {0, -1, -1, -1, -1, -1, -1};
        // The rates of the period's postings on the house's cost accounts, highest first.
        Query q(m_db, QStringLiteral("select coalesce(b.MWST, 0) from BUCHUNG b join KONTEN k on k.ONR = b.ONRSOLL and (k.KNR = b.KSOLL or k.KNR = b.KHABEN) "
                                     "where b.ONRSOLL=:ONR and b.WDATUM between :VON and :BIS and k.KNR < 100000 and (k.KKSTNR = 1 or k.KKSTNR = 2) "
                                     "group by 1 order by 1 desc"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("VON"), k.AbrVon);
        q.bind(QStringLiteral("BIS"), k.AbrBis);
        q.exec();
        int i = 0;
        QStringList uebrig;
        while (q.next()) {
            const double satz = q.value(0).toDouble();
            if (++i <= 6)
                m_lauf.AbrUstSaetze[size_t(i)] = satz;
            else
                uebrig << formatFloat(QStringLiteral("0.00"), satz) + QStringLiteral(" %");
        }
        if (!uebrig.isEmpty())
            m_hinweise << QStringLiteral("Die Abrechnung kennt höchstens sechs Umsatzsteuersätze; die Buchungen zu ") + uebrig.join(QStringLiteral(", "))
                    + QStringLiteral(" sind in der Aufteilung nach Steuersätzen nicht enthalten.");
        m_lauf.ustSaetzeSpeichern(m_db);
    }

    if (!istWipl()) {
        kontenbetraege(seite);
        passSummen(seite);
    }
    nichtVerteiltBenennen(seite);
    if (Land == 2)
        k.GesNetto = 0.0;

    if (kombiniert)
        bewohnerKombiniert();
    else
        personenDurchlaufen(seite);

    status(QString());
    return true;
}

void Abrechnungsberechnung::kontenbetraege(bool seite)
{
    AbrKontext& k = m_lauf.kontext;
    const int onr = m_vars.AktONR;
    const bool mietshausBewohner = seite && art() == 1 && AktObjektArt == 0;
    for (int knr : kostenkonten(seite)) {
        const Kostendetail::Kostenkonto konto = Kostendetail::kontoLesen(m_db, onr, knr);
        status(QStringLiteral("Abrechnung wird erstellt: ") + konto.KNRSTR + QStringLiteral(" ") + konto.KBEZ);
        k.SchluesselAnteilig = Kostendetail::SchluesselAnteilig(m_vars, konto.KUSCHLNR1, konto.KUSCHLPROZ1, konto.KUSCHLNR2, konto.KUSCHLPROZ2);
        SqlParams par{{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}};
        // An account without a key share is a cost of the house all the same: its
        // amount of the period enters the totals, never one an earlier run left.
        if (k.SchluesselAnteilig || ohneSchluessel(konto)) {
            double op = 0, maw = 0, ges = 0, gesNetto = 0;
            if (mietshausBewohner) {
                op = m_salden->GetUmlageSaldo(onr, knr, k.AbrVon, k.AbrBis, maw);
                ges = m_salden->GetKontoSaldo(onr, knr, k.AbrVon, k.AbrBis, true, gesNetto);
                if (konto.KKLASSE == 19)
                    ges = -ges;
            } else if (seite && art() != 3) {
                op = ges = m_salden->GetKontoSaldo(onr, knr, k.AbrVon, k.AbrBis, true, maw);
                gesNetto = maw;
            } else {
                m_lauf.ustSaetzeUebergeben(*m_salden);
                AbrUstTabelle::Zeile z;
                z.knr = knr;
                op = ges = m_salden->GetKontoSaldoUst(onr, knr, k.AbrVon, k.AbrBis, true, maw, z.satz, z.netto);
                gesNetto = maw;
                for (int i = 1; i <= 6; ++i)
                    if (z.netto[size_t(i)] == 0.0)
                        z.satz[size_t(i)] = -1;
                m_lauf.ustAufteilung.setzen(z);
            }
            par.insert(QStringLiteral("KW1"), Money::Round2(op));
            par.insert(QStringLiteral("KW2"), Money::Round2(maw));
            par.insert(QStringLiteral("KNL"), Money::Round2(ges));
            par.insert(QStringLiteral("KNLNETTO"), Money::Round2(gesNetto));
            m_db.execute(QStringLiteral("update KONTEN set OPBETRAG=:KW1, MAW=:KW2, KGESAMTMITNUML=:KNL, KGESAMTMITNUMLNETTO=:KNLNETTO "
                                        "where ONR=:IONR and KNR=:IKNR"),
                         par);
        } else if ((!seite || art() == 3) && (konto.KKSTNR == 1 || konto.KKSTNR == 2)) {
            // A fixed amount at its own rate: the column of that rate, else a free one.
            auto& saetze = m_lauf.AbrUstSaetze;
            int spalte = -1;
            for (int i = 1; i <= 6; ++i)
                if (std::fabs(saetze[size_t(i)] - konto.FESTBPROZ) < 0.0001)
                    spalte = i;
            if (spalte < 0) {
                for (int i = 1; i <= 6 && spalte < 0; ++i)
                    if (saetze[size_t(i)] == -1.0) {
                        spalte = i;
                        saetze[size_t(i)] = konto.FESTBPROZ;
                        m_lauf.ustSaetzeSpeichern(m_db);
                    }
            }
            if (spalte < 0) {
                m_hinweise << QStringLiteral("Für den Steuersatz %1 % des Kontos %2 ist keine Spalte frei; seine Beträge sind in der Aufteilung nach Steuersätzen nicht enthalten.")
                                  .arg(formatFloat(QStringLiteral("0.00"), konto.FESTBPROZ), konto.KNRSTR);
                continue;
            }
            AbrUstTabelle::Zeile z;
            z.knr = knr;
            z.satz[size_t(spalte)] = konto.FESTBPROZ;
            z.netto[size_t(spalte)] = konto.MAW;
            m_lauf.ustAufteilung.setzen(z);
        } else if (!mietshausBewohner) {
            m_db.execute(QStringLiteral("update KONTEN set KGESAMTMITNUML=OPBETRAG, KGESAMTMITNUMLNETTO=MAW where ONR=:IONR and KNR=:IKNR"), par);
        } else {
            double netto = 0;
            double brutto = m_salden->GetKontoSaldo(onr, knr, k.AbrVon, k.AbrBis, true, netto);
            if (brutto == 0.0) {
                brutto = konto.OPBETRAG;
                netto = konto.MAW;
            }
            par.insert(QStringLiteral("BETR1"), Money::Round2(brutto));
            par.insert(QStringLiteral("BETR2"), Money::Round2(netto));
            m_db.execute(QStringLiteral("update KONTEN set KGESAMTMITNUML=:BETR1, KGESAMTMITNUMLNETTO=:BETR2 where ONR=:IONR and KNR=:IKNR"), par);
        }
    }
}

void Abrechnungsberechnung::nichtVerteiltBenennen(bool seite)
{
    const int onr = m_vars.AktONR;
    const QString geld = m_vars.Geldsymbol.isEmpty() ? QStringLiteral("€") : m_vars.Geldsymbol;
    auto schluesselText = [this](int nr) {
        return QString::number(nr) + QStringLiteral(" \"") + m_vars.Schluessel[size_t(nr)].Bezeichnung.trimmed() + QStringLiteral("\"");
    };
    // Accounts of reserve positions are settled apart in a German owners' settlement.
    const bool rlApart = Land == 1 && (art() == 2 || art() == 3);
    QList<int> zaehlerSchluessel;
    for (int knr : kostenkonten(seite)) {
        const Kostendetail::Kostenkonto konto = Kostendetail::kontoLesen(m_db, onr, knr);
        if (rlApart && konto.RLPOS >= 0)
            continue;
        const double betrag = istWipl() ? konto.KWBRUTTO : konto.OPBETRAG;
        const std::pair<int, int> teile[2] = {{konto.KUSCHLNR1, konto.KUSCHLPROZ1}, {konto.KUSCHLNR2, konto.KUSCHLPROZ2}};
        for (const auto& [nr, proz] : teile) {
            if (proz <= 0)
                continue;
            const int k = nr < 1 || nr > 99 ? 1 : nr;
            const TUmlageschluessel& key = m_vars.Schluessel[size_t(k)];
            if (key.Art == 4 && !zaehlerSchluessel.contains(k))
                zaehlerSchluessel << k;
            const double teil = Money::Round2(proz / 100.0 * betrag / 100);
            if (key.Gesamt != 0.0 || teil == 0.0)
                continue;
            m_hinweise << QStringLiteral("Nicht verteilt: %1 %2 des Kontos %3 %4 über den Schlüssel %5, dessen Summe 0 ist. "
                                         "Dieser Betrag ist in keiner Abrechnung enthalten.")
                              .arg(formatFloat(QStringLiteral("#,##0.00"), teil), geld, konto.KNRSTR, konto.KBEZ, schluesselText(k));
        }
        // The part of a cost that the key shares leave over (all of it without a share).
        const int verteilt = std::max(0, konto.KUSCHLPROZ1) + std::max(0, konto.KUSCHLPROZ2);
        if ((konto.KKLASSE == 1 || konto.KKLASSE == 19) && verteilt < 10000) {
            const double rest = Money::Round2((10000 - verteilt) / 10000.0 * betrag);
            if (rest != 0.0)
                m_hinweise << QStringLiteral("Nicht verteilt: %1 %2 des Kontos %3 %4, dessen Umlageschlüssel zusammen %5 % des Betrags verteilen. "
                                             "Dieser Betrag ist in keiner Abrechnung enthalten.")
                                  .arg(formatFloat(QStringLiteral("#,##0.00"), rest), geld, konto.KNRSTR, konto.KBEZ,
                                       formatFloat(verteilt % 100 ? QStringLiteral("0.00") : QStringLiteral("0"), verteilt / 100.0));
        }
    }
    if (zaehlerSchluessel.isEmpty())
        return;
    // Persons of the pass without a meter row are settled with consumption 0.
    std::sort(zaehlerSchluessel.begin(), zaehlerSchluessel.end());
    QStringList namen;
    for (int k : zaehlerSchluessel)
        namen << schluesselText(k);
    Query q(m_db, seite ? QStringLiteral("select KNRSTR, KBEZ from KONTEN k where ONR=:ONR and KABRECHNEN=2 and KNR>=100000 and KNR<200000 "
                                         "and not exists (select 1 from WZAEHLER z where z.ONR=k.ONR and z.KNR=k.KNR) order by KNR")
                        : QStringLiteral("select KNRSTR, KBEZ from KONTEN k where ONR=:ONR and KABRECHNEN=2 and KNR>=200000 "
                                         "and not exists (select 1 from WZAEHLER z where z.ONR=k.ONR and z.KNR=k.KNR) order by KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next())
        m_hinweise << QStringLiteral("Ohne Zählerzeile: %1 %2 nimmt am Zählerschlüssel %3 teil, hat aber keine Zählerstände; "
                                     "er wird mit Verbrauch 0 abgerechnet.")
                          .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), namen.join(QStringLiteral(", ")));
}

void Abrechnungsberechnung::passSummen(bool seite)
{
    AbrKontext& k = m_lauf.kontext;
    const SqlParams haus{{QStringLiteral("ONR"), m_vars.AktONR}};
    const bool nurBK = m_p.NurBetriebskosten();
    if (seite && (art() == 1 || art() == 2)) {
        for (int kkst = 1; kkst <= 2; ++kkst) {
            if ((kkst == 1 && k.KostenArt == 2) || (kkst == 2 && k.KostenArt == 1))
                continue;
            SqlParams p = haus;
            p.insert(QStringLiteral("KKST"), kkst);
            Query q(m_db, QStringLiteral("select coalesce(sum(OPBETRAG), 0), coalesce(sum(MAW), 0), coalesce(sum(KGESAMTMITNUML), 0), "
                                         "coalesce(sum(KGESAMTMITNUMLNETTO), 0) from KONTEN where ONR=:ONR and KKSTNR=:KKST and KNR<100000 "
                                         "and (KKLASSE=1 or KKLASSE=19) and KBEW='J'"));
            q.bind(QStringLiteral("ONR"), m_vars.AktONR);
            q.bind(QStringLiteral("KKST"), kkst);
            q.exec();
            q.next();
            if (kkst == 1)
                k.BKGes = q.value(0).toDouble();
            else
                k.HKGes = q.value(0).toDouble();
            k.GesNetto += q.value(1).toDouble();
            k.GesMitNUml += q.value(2).toDouble();
            k.GesMitNUmlNetto += q.value(3).toDouble();
        }
        if (!nurBK && m_lauf.HeizIntern) {
            k.HKGes += m_lauf.HeizGesamt;
            k.GesNetto += m_lauf.HeizNetto;
        }
    } else {
        const QString filter = art() == 3 && AktObjektArt == 2 ? QStringLiteral("(KKSTNR=1 or KKSTNR=2) and KNR<100000")
                                                               : QStringLiteral("KKSTNR=1 and KNR<100000 and KBEW='N'");
        auto summe = [&](const QString& zusatz, double& brutto, double& netto) {
            Query q(m_db, QStringLiteral("select coalesce(sum(OPBETRAG), 0), coalesce(sum(MAW), 0) from KONTEN where ONR=:ONR and ") + filter
                              + QStringLiteral(" and (KKLASSE=1 or KKLASSE=19)") + zusatz);
            q.bind(QStringLiteral("ONR"), m_vars.AktONR);
            q.exec();
            q.next();
            brutto = q.value(0).toDouble();
            netto = q.value(1).toDouble();
        };
        summe(QString(), k.HausgGes, k.GesNetto);
        if (Land == 1 && (art() == 2 || art() == 3)) {
            double b = 0, n = 0;
            summe(QStringLiteral(" and RLPOS is not null"), b, n);
            k.HausgGes -= b;
            k.GesNetto -= n;
        }
        if (!nurBK && m_lauf.HeizIntern && (art() != 2 || seite)) {
            k.HausgGes += m_lauf.HeizGesamt;
            k.GesNetto += m_lauf.HeizNetto;
        }
        k.HausgGes -= m_lauf.SummeSonderumlage;
        k.GesNetto -= m_lauf.SummeSonderumlageNetto;
    }
    if (Land == 2)
        k.GesNetto = 0.0;
}

QList<int> Abrechnungsberechnung::personenKonten(bool seite, int einzeln)
{
    Query q(m_db, einzeln ? QStringLiteral("select KNR from KONTEN where ONR=:ONR and KNR=:KNR")
                  : seite ? QStringLiteral("select KNR from KONTEN where ONR=:ONR and KABRECHNEN=2 and KNR>=100000 and KNR<200000 order by KNR")
                          : QStringLiteral("select KNR from KONTEN where ONR=:ONR and KABRECHNEN=2 and KNR>=200000 order by KNR"));
    q.bind(QStringLiteral("ONR"), m_vars.AktONR);
    if (einzeln)
        q.bind(QStringLiteral("KNR"), einzeln);
    q.exec();
    QList<int> l;
    while (q.next())
        l << q.value(0).toInt();
    return l;
}

QString Abrechnungsberechnung::personenSql(bool seite, bool einzeln)
{
    const QString zs = QStringLiteral(", p.Z1, p.Z2, p.Z3, p.Z4, p.Z5, p.Z6, p.Z7, p.Z8, w.EBEZ, w.ART, w.ENR ");
    // One account, or all accounts of the pass as personenKonten picks them.
    const QString wo = einzeln ? QStringLiteral("where k.ONR=:ONR and k.KNR=:KNR")
        : seite               ? QStringLiteral("where k.ONR=:ONR and k.KABRECHNEN=2 and k.KNR>=100000 and k.KNR<200000")
                              : QStringLiteral("where k.ONR=:ONR and k.KABRECHNEN=2 and k.KNR>=200000");
    return seite
        ? QStringLiteral("select k.ONR, k.KNR, k.MAWAGNIS, k.KBEZ, k.KNRSTR, k.KKLASSE, k.IHRABRVON, k.IHRABRBIS, "
                         "p.BMWSTAUSW as MWSTAUSW, p.BMWSTSATZ as MWSTSATZ, p.BNAME as NAME, p.BNAME2 as NAME2, p.BANREDE as ANREDE, "
                         "p.BANREDE2 as ANREDE2, p.BVNAME as VNAME, p.BVNAME2 as VNAME2, p.BSTR as STR, p.BPLZORT as PLZORT, "
                         "p.BBRIEFAN as BRIEFAN, p.BBRIEFAN2 as BRIEFAN2, p.BTITEL as TITEL, p.BTITEL2 as TITEL2, p.BEMAIL as EMAIL, "
                         "p.BFAX as FAX, p.FAX_JA, p.EMAIL_JA, cast(null as date) as EZBEGINN")
            + zs
            + QStringLiteral("from KONTEN k join BEWOHNER p on p.ONR = k.ONR and p.KNR = k.KNR left join WOHNUNG w on w.ONR = p.ONR and w.ENR = p.ENR ")
            + wo
        : QStringLiteral("select k.ONR, k.KNR, k.MAWAGNIS, k.KBEZ, k.KNRSTR, k.KKLASSE, k.IHRABRVON, k.IHRABRBIS, "
                         "p.EMWSTAUSW as MWSTAUSW, p.EMWSTSATZ as MWSTSATZ, a.ENAME as NAME, a.ENAME2 as NAME2, a.EANREDE as ANREDE, "
                         "a.EANREDE2 as ANREDE2, a.EVNAME as VNAME, a.EVNAME2 as VNAME2, a.ESTR as STR, a.EPLZORT as PLZORT, "
                         "a.EBRIEFAN as BRIEFAN, a.EBRIEFAN2 as BRIEFAN2, a.ETITEL as TITEL, a.ETITEL2 as TITEL2, a.EEMAIL as EMAIL, "
                         "a.EFAX as FAX, a.FAX_JA, a.EMAIL_JA, p.EZBEGINN")
            + zs
            + QStringLiteral("from KONTEN k join EIGENTUEMER p on p.ONR = k.ONR and p.KNR = k.KNR left join EIGADR a on a.EIGNR = p.EIGNR "
                             "left join WOHNUNG w on w.ONR = p.ONR and w.ENR = p.ENR ")
            + wo;
}

QVariantMap Abrechnungsberechnung::personenZeile(int knr, bool seite)
{
    if (m_vorrat && m_vorrat->personenGeladen && m_vorrat->personenSeite == seite) {
        const auto it = m_vorrat->personen.constFind(knr);
        if (it != m_vorrat->personen.cend())
            return *it;
    } else {
        Query& q = m_db.prepared(personenSql(seite, true));
        q.bind(QStringLiteral("ONR"), m_vars.AktONR);
        q.bind(QStringLiteral("KNR"), knr);
        q.exec();
        if (q.next()) {
            const QVariantMap m = alsMap(q);
            q.close();
            return m;
        }
        q.close();
    }
    // An account without its person row (a vacancy account of the run): its own name.
    Query k(m_db, QStringLiteral("select ONR, KNR, MAWAGNIS, KBEZ, KNRSTR, KKLASSE, IHRABRVON, IHRABRBIS, ENR from KONTEN where ONR=:ONR and KNR=:KNR"));
    k.bind(QStringLiteral("ONR"), m_vars.AktONR);
    k.bind(QStringLiteral("KNR"), knr);
    k.exec();
    return k.next() ? alsMap(k) : QVariantMap{};
}

void Abrechnungsberechnung::anteileLaden(int knr, bool wiplHeiz, int vonKey, int bisKey)
{
    AbrKontext& k = m_lauf.kontext;
    // The run's shares of the house, read once per pass: a select per person
    // would scan the table once per person.
    if (!m_anteileGeladen) {
        m_anteile.clear();
        QString sql = QStringLiteral("select KNR, HEIZK, WIPLHEIZK");
        for (int n = 1; n <= 99; ++n)
            sql += QStringLiteral(", S") + QString::number(n);
        Query q(m_db, sql + QStringLiteral(" from ABRANTEILE where ONR=:IONR"));
        q.bind(QStringLiteral("IONR"), m_vars.AktONR);
        q.exec();
        while (q.next()) {
            const int zeileKnr = q.value(0).toInt();
            if (m_anteile.contains(zeileKnr))
                continue; // the first row of an account counts, as before
            AnteilZeile& z = m_anteile[zeileKnr];
            z.heizk = q.value(1).toDouble();
            z.wiplHeizk = q.value(2).toDouble();
            for (int n = 1; n <= 99; ++n)
                z.s[size_t(n)] = q.value(n + 2).toDouble();
        }
        m_anteileGeladen = true;
    }
    const auto it = m_anteile.constFind(knr);
    if (it == m_anteile.cend()) {
        for (int n = vonKey; n <= bisKey; ++n)
            k.Anteile[size_t(n)] = 0.0L;
        k.HeizkAnteil = 0.0;
        return;
    }
    for (int n = vonKey; n <= bisKey; ++n)
        k.Anteile[size_t(n)] = static_cast<long double>(it->s[size_t(n)]);
    k.HeizkAnteil = wiplHeiz ? it->wiplHeizk : it->heizk;
}

void Abrechnungsberechnung::personUst(const QVariantMap& person)
{
    AbrKontext& k = m_lauf.kontext;
    const bool ust = s(person, "MWSTAUSW") == J;
    const int slot = person.value(QStringLiteral("MWSTSATZ")).toInt();
    const double slotSatz = slot >= 1 && slot <= 8 ? m_vars.MwStSatz[size_t(slot)] : 0.0;
    if (k.UstAusweisen && art() != 1) {
        k.PersonUst = ust;
        k.PersonUstSatz = ust ? slotSatz : 0.0;
    } else if (art() == 1) {
        k.PersonUst = ust;
        if (!ust)
            k.PersonUstSatz = 0.0;
        else if (Land == 2)
            k.PersonUstSatz = k.KostenArt == 2 ? m_lauf.ATUstHKGewerblich : m_lauf.ATUstBKGewerblich;
        else
            k.PersonUstSatz = slotSatz;
    } else {
        k.PersonUst = false;
    }
    // The VAT change of 1 January 2007 by the period's last day.
    if (Land == 1)
        k.PersonUstSatz = UstSatzZumStichtag(k.PersonUstSatz, k.AbrBis);
}

double Abrechnungsberechnung::UstSatzZumStichtag(double satz, const QDate& abrBis)
{
    const QDate wechsel(2006, 12, 31);
    if (abrBis <= wechsel && std::fabs(satz - 0.19) < 0.00001)
        return 0.16;
    if (abrBis > wechsel && std::fabs(satz - 0.16) < 0.00001)
        return 0.19;
    return satz;
}

void Abrechnungsberechnung::wiplRuecklagen()
{
    AbrKontext& k = m_lauf.kontext;
    // Read once per run: the positions and planned amounts do not change while it runs.
    if (m_vorrat && m_vorrat->rlGeladen) {
        k.RLKonto = m_vorrat->rlKonto;
        k.RLKlasse = m_vorrat->rlKlasse;
        k.RLName = m_vorrat->rlName;
        k.RLPlan = m_vorrat->rlPlan;
        k.RLSchluessel = m_vorrat->rlSchluessel;
        return;
    }
    k.RLKonto.fill(0);
    k.RLKlasse.fill(0);
    k.RLName.fill(QString());
    k.RLPlan.fill(0.0);
    k.RLSchluessel.fill(0);
    const TVorauszArten& e = m_vars.VZEigentuemer;
    for (int slot = 2; slot <= 8; ++slot) {
        const int vzKonto = e.Konto[size_t(slot)];
        if (vzKonto <= 0)
            continue;
        const int kzuf = RuecklagePositionKonten(m_db, m_vars.AktONR, vzKonto).first;
        if (kzuf <= 0)
            continue;
        Query q(m_db, QStringLiteral("select KWBRUTTO, KUSCHLNR1 from KONTEN where ONR=:ONR and KNR=:KNR and KKSTNR=1 and KNR<100000 and KBEW='N'"));
        q.bind(QStringLiteral("ONR"), m_vars.AktONR);
        q.bind(QStringLiteral("KNR"), kzuf);
        q.exec();
        if (!q.next())
            continue;
        k.RLKonto[size_t(slot)] = vzKonto;
        k.RLKlasse[size_t(slot)] = e.Klasse[size_t(slot)];
        k.RLName[size_t(slot)] = e.Bezeichnung[size_t(slot)];
        k.RLPlan[size_t(slot)] = q.value(0).toDouble();
        k.RLSchluessel[size_t(slot)] = q.value(1).toInt();
    }
    if (m_vorrat) {
        m_vorrat->rlKonto = k.RLKonto;
        m_vorrat->rlKlasse = k.RLKlasse;
        m_vorrat->rlName = k.RLName;
        m_vorrat->rlPlan = k.RLPlan;
        m_vorrat->rlSchluessel = k.RLSchluessel;
        m_vorrat->rlGeladen = true;
    }
}

void Abrechnungsberechnung::personenDurchlaufen(bool seite)
{
    AbrKontext& k = m_lauf.kontext;
    const int onr = m_vars.AktONR;
    // The accounts as the amounts of the pass left them, read once for all persons.
    std::vector<Kostendetail::Kostenkonto> konten;
    for (int kto : kostenkonten(seite))
        konten.push_back(Kostendetail::kontoLesen(m_db, onr, kto));
    if (m_vorrat) {
        // The person rows of the pass in one read rather than one per person.
        m_vorrat->personen.clear();
        Query q(m_db, personenSql(seite, false));
        q.bind(QStringLiteral("ONR"), m_vars.AktONR);
        q.exec();
        while (q.next()) {
            const int knr = q.value(QStringLiteral("KNR")).toInt();
            if (!m_vorrat->personen.contains(knr))
                m_vorrat->personen.insert(knr, alsMap(q));
        }
        m_vorrat->personenGeladen = true;
        m_vorrat->personenSeite = seite;
    }
    struct PersonenVerwerfen {
        Vorrat* v;
        ~PersonenVerwerfen()
        {
            if (v) {
                v->personenGeladen = false;
                v->personen.clear();
            }
        }
    } personenVerwerfen{m_vorrat.get()};
    int vorige = -1;
    for (int knr : personenKonten(seite)) {
        if (vorige >= 0 && knr != vorige)
            ++k.AbrNrLauf;
        vorige = knr;
        const QVariantMap person = personenZeile(knr, seite);
        if (Land == 2)
            k.GesNetto = 0.0;
        personUst(person);
        k.PersonVon = dt(person, "IHRABRVON");
        k.PersonBis = dt(person, "IHRABRBIS");
        k.PersonTage = k.PersonVon.isValid() && k.PersonBis.isValid() ? int(k.PersonVon.daysTo(k.PersonBis)) + 1 : 0;
        k.SumUst = k.SumBrutto = k.HKNetto = k.HKAnteil = k.BKNetto = k.BKAnteil = 0.0;
        anteileLaden(knr, istWipl(), seite ? 1 : 50, seite ? 49 : 99);
        status(QStringLiteral("Abrechnung wird erstellt..."));
        if (Land == 2)
            k.GesNetto = k.UstSatz1Summe = k.UstSatz2Summe = 0.0;
        if (istWipl())
            wiplRuecklagen();

        Kostendetail::Person& dp = m_detail->person;
        dp = Kostendetail::Person{};
        dp.KNR = knr;
        dp.KBEZ = s(person, "KBEZ");
        dp.KNRSTR = s(person, "KNRSTR");
        dp.NAME = s(person, "NAME");
        dp.VNAME = s(person, "VNAME");
        const QString text = QStringLiteral("Abrechnung wird erstellt: ") + dp.KNRSTR + QStringLiteral(" ") + dp.KBEZ;
        for (const Kostendetail::Kostenkonto& kto : konten) {
            m_detail->konto = kto;
            status(text);
            m_detail->KostenkontoVerteilen();
        }
        m_detail->HeizkostenZeileAnfuegen();
        m_detail->SonderumlageZeileAnfuegen(m_vz);
        NKMasterBerechnen(person);
    }
}

// ---- The joint tenant side: the tenants' costs go to the owner of their unit ----

void Abrechnungsberechnung::bewohnerKombiniert()
{
    AbrKontext& k = m_lauf.kontext;
    const int onr = m_vars.AktONR;
    const QList<int> konten = kostenkonten(true);
    struct Konto {
        int knr, enr;
        QDate von, bis;
    };
    auto lesen = [this, onr](const QString& sql, int enr) {
        Query q(m_db, sql);
        q.bind(QStringLiteral("IONR"), onr);
        if (enr >= 0)
            q.bind(QStringLiteral("IENR"), enr);
        q.exec();
        QList<Konto> l;
        while (q.next())
            l << Konto{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toDate()};
        return l;
    };
    const QList<Konto> eigentuemer =
        lesen(QStringLiteral("select KNR, ENR, IHRABRVON, IHRABRBIS from KONTEN where ONR=:IONR and KNR>=200000 and KABRECHNEN=2 order by KNR"), -1);
    status(QStringLiteral("Abrechnung wird erstellt..."));
    for (const Konto& e : eigentuemer) {
        if (Land == 2)
            k.GesNetto = 0.0;
        {
            Query q(m_db, QStringLiteral("select ISGEWERBLICH from SOLLBUCH_GET_ART_MWST(:ONR, :KNR)"));
            q.bind(QStringLiteral("ONR"), onr);
            q.bind(QStringLiteral("KNR"), e.knr);
            q.exec();
            k.PersonUst = q.next() && q.value(0).toString().trimmed() == J;
        }
        k.SumUst = k.SumBrutto = k.BewVZ = k.BewVZUst = 0.0;
        const QList<Konto> bewohner = lesen(QStringLiteral("select KNR, ENR, IHRABRVON, IHRABRBIS from KONTEN where ONR=:IONR and ENR=:IENR "
                                                           "and KNR>99999 and KNR<200000 and KABRECHNEN=2 order by KNR"),
                                            e.enr);
        for (const Konto& b : bewohner) {
            QDate von = b.von, bis = b.bis;
            int tage = 0;
            if (!TMain_DM::OverlapDays(von, bis, e.von, e.bis, tage))
                continue;
            k.PersonVon = von;
            k.PersonBis = bis;
            k.PersonTage = tage;
            anteileLaden(b.knr, istWipl(), 1, 49);
            if (art() == 5) {
                const double heiz = k.HeizkAnteil;
                anteileLaden(e.knr, true, 50, 99);
                k.HeizkAnteil = heiz;
            }
            const QVariantMap person = personenZeile(b.knr, true);
            Kostendetail::Person& dp = m_detail->person;
            dp = Kostendetail::Person{};
            dp.KNR = b.knr;
            dp.KBEZ = s(person, "KBEZ");
            dp.KNRSTR = s(person, "KNRSTR");
            dp.NAME = s(person, "NAME");
            dp.VNAME = s(person, "VNAME");
            dp.eigentuemerKNR = e.knr;
            for (int kto : konten) {
                m_detail->konto = Kostendetail::kontoLesen(m_db, onr, kto);
                status(QStringLiteral("Abrechnung wird erstellt: ") + dp.KNRSTR + QStringLiteral(" ") + dp.KBEZ);
                m_detail->KostenkontoVerteilen();
            }
            m_detail->HeizkostenZeileAnfuegen();
            m_detail->SonderumlageZeileAnfuegen(m_vz);

            k.BewVZIst = 0.0;
            if (k.HGBVZAddieren) {
                auto lesenVZ = [&](bool ist, double& bk, double& hk, double& bkn, double& hkn) {
                    Query q(m_db, QStringLiteral("select BKVZ, HKVZ, BKVZ_NETTO, HKVZ_NETTO from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ)"));
                    q.bind(QStringLiteral("IONR"), onr);
                    q.bind(QStringLiteral("IKNR"), b.knr);
                    q.bind(QStringLiteral("DTVON"), k.AbrVon);
                    q.bind(QStringLiteral("DTBIS"), k.AbrBis);
                    q.bind(QStringLiteral("BISTVZ"), ist ? J : N);
                    q.exec();
                    bk = hk = bkn = hkn = 0.0;
                    if (q.next()) {
                        bk = q.value(0).toDouble();
                        hk = q.value(1).toDouble();
                        bkn = q.value(2).toDouble();
                        hkn = q.value(3).toDouble();
                    }
                };
                double bk, hk, bkn, hkn;
                lesenVZ(k.IstVZ, bk, hk, bkn, hkn);
                if (Land == 2) {
                    k.BewVZ += bk + hk;
                    const double r = k.PersonUst ? m_lauf.ATUstBKGewerblich : m_lauf.ATUstBKPrivat;
                    k.BewVZUst = k.BewVZ - k.BewVZ / (r + 1);
                } else {
                    k.BewVZ += bk + hk;
                    k.BewVZUst += (bk - bkn) + (hk - hkn);
                    if (!k.IstVZ) {
                        lesenVZ(true, bk, hk, bkn, hkn);
                        k.BewVZIst = bk + hk;
                    }
                }
            }
            ++k.AbrNrLauf;
        }

        // The owner's result takes the tenants' costs.
        QVariantMap m = masterLesen(e.knr);
        if (m.isEmpty())
            continue;
        m_master = m;
        m[QStringLiteral("HAUSGANT")] = d(m, "HAUSGANT") + k.SumBrutto;
        if (istWipl()) {
            const int tage = k.PeriodenTage < 366 ? k.PeriodenTage : 365;
            double neu = tage > 0 ? double(static_cast<long double>(d(m, "HAUSGANT")) / tage * kMonatsTage) : 0.0;
            neu *= m_p.ZahlweiseMonate;
            neu = Money::RoundUpTo(k.Runden, neu);
            m[QStringLiteral("HGNEUVZ")] = neu;
            masterSchreiben(m);
            NeueVorauszahlungSpeichern(3, e.knr, neu);
        } else {
            if (Land == 2)
                m[QStringLiteral("HAUSGES_NETTO")] = d(m, "HAUSGES_NETTO") + k.GesNetto;
            if (k.HGBVZAddieren) {
                m[QStringLiteral("HAUSGVZ")] = d(m, "HAUSGVZ") + k.BewVZ;
                m[QStringLiteral("HAUSGVZUST")] = d(m, "HAUSGVZUST") + k.BewVZUst;
                m[QStringLiteral("HG_IST")] = d(m, "HG_IST") + k.BewVZIst;
            }
            const bool a = Land == 1 && art() == 3;
            const bool b = Land == 1 && AktObjektArt == 2;
            if (k.PersonUst) {
                if (a == b) {
                    m[QStringLiteral("NKANTUST")] = d(m, "NKANTUST") + k.SumUst;
                    double erg = d(m, "HAUSGVZ") - d(m, "HAUSGANT");
                    if (AktObjektArt == 2)
                        erg += d(m, "ENTRL_ANTEIL");
                    m[QStringLiteral("HAUSGERG")] = erg;
                }
            } else if (!(Land == 2 && (art() == 2 || art() == 3))) {
                m[QStringLiteral("HAUSGERG")] = d(m, "ENTRL_ANTEIL") + (d(m, "HAUSGVZ") - d(m, "HAUSGANT"));
            } else {
                m[QStringLiteral("NKANTUST")] = d(m, "NKANTUST") + k.SumUst;
                m[QStringLiteral("HAUSGERG")] = d(m, "HAUSGVZ") - d(m, "HAUSGANT");
            }
            m[QStringLiteral("GESERG")] = m.value(QStringLiteral("HAUSGERG"));
            const QStringList& text = Guthabenregel::istGuthaben(d(m, "GESERG")) ? m_p.EGuth : m_p.ENachz;
            for (int i = 0; i < 3; ++i)
                m[QStringLiteral("ABSCHL_ZEILE%1").arg(i + 1)] = zeile(text, i);
            masterSchreiben(m);
            m_master = m;
            GutNachzSpeichern(e.knr);
        }
    }
}

// ---- The result row ----

QVariantMap Abrechnungsberechnung::masterLesen(int knr)
{
    Query q(m_db, QStringLiteral("select * from NKMASTER where ONR=:ONR and KNR=:KNR"));
    q.bind(QStringLiteral("ONR"), m_vars.AktONR);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    return q.next() ? alsMap(q) : QVariantMap{};
}

void Abrechnungsberechnung::masterSchreiben(const QVariantMap& m)
{
    // One row per person: kept prepared (the text follows the columns of the row;
    // most rows of a run have the same, so the text is put together once).
    const QStringList spalten = m.keys();
    if (spalten != m_masterSpalten || m_masterSql.isEmpty()) {
        QStringList werte;
        for (const QString& s : spalten)
            werte << QStringLiteral(":") + s;
        m_masterSql = QStringLiteral("update or insert into NKMASTER (") + spalten.join(QStringLiteral(", ")) + QStringLiteral(") values (")
            + werte.join(QStringLiteral(", ")) + QStringLiteral(") matching (ONR, KNR)");
        m_masterSpalten = spalten;
    }
    Query& q = m_db.prepared(m_masterSql);
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        const QVariant& v = it.value();
        if (v.typeId() == QMetaType::QString)
            q.bind(it.key(), v.toString().left(breite(it.key())));
        else if (v.typeId() == QMetaType::Double)
            q.bind(it.key(), Money::Round2(v.toDouble()));
        else
            q.bind(it.key(), v);
    }
    q.exec();
}

void Abrechnungsberechnung::NKMasterBerechnen(const QVariantMap& person)
{
    AbrKontext& k = m_lauf.kontext;
    const int onr = m_vars.AktONR;
    const int knr = person.value(QStringLiteral("KNR")).toInt();
    const bool mieter = knr < 200000;
    const bool oesterreich = Land == 2, deutschland = Land == 1;
    const int a = art();
    QVariantMap m;
    m_master.clear();

    bool frueher = false;
    int enr = 0;
    TVarsRoutines::SplitPersonKNR(knr, frueher, enr);
    m[QStringLiteral("ONR")] = onr;
    m[QStringLiteral("KNR")] = knr;
    m[QStringLiteral("ALT")] = frueher ? J : N;
    m[QStringLiteral("ENR")] = enr;
    m[QStringLiteral("ORT_DATUM")] = m_p.Ort + QStringLiteral(", den ") + DateProc::DateToStr(m_p.Datum);
    m[QStringLiteral("ERSTELLTAM")] = m_p.Datum;
    m[QStringLiteral("IHRABRVON")] = dt(person, "IHRABRVON");
    m[QStringLiteral("IHRABRBIS")] = dt(person, "IHRABRBIS");
    if (s(person, "EMAIL_JA") == J)
        m[QStringLiteral("EMAIL")] = s(person, "EMAIL");
    if (s(person, "FAX_JA") == J)
        m[QStringLiteral("FAX")] = s(person, "FAX");

    // The agreed advances before the settlement
    double hgAlt = 0.0;
    if (istWipl() && m_p.AltBis.isValid()) {
        TMain_DM::VZArray betraege{};
        TMain_DM::VZDatumArray daten{};
        hgAlt = m_vorrat ? m_dm.GetVZAmounts(knr, m_vorrat->staffelnLesen(m_db, onr).value(knr), betraege, daten, m_p.AltBis, 1.0)
                         : m_dm.GetVZAmounts(onr, knr, betraege, daten, m_p.AltBis, 1.0);
    }
    if (hgAlt == 0.0)
        for (int i = 1; i <= 8; ++i)
            hgAlt += d(person, QStringLiteral("Z%1").arg(i).toLatin1().constData());
    m[QStringLiteral("HGALT")] = hgAlt;

    // Budget plans: months of the settlement peak
    if (istWipl()) {
        m[QStringLiteral("SPITZEAUSW")] = m_p.WiplSpitze ? J : N;
        if (m_p.WiplSpitze) {
            const int n = m_p.RueckwirkendMonate;
            const QDate beginn = dt(person, "EZBEGINN");
            if (beginn.isValid() && beginn > k.AbrVon) {
                const int mm = DateProc::MonateImZeitraum(DateProc::DateToStr(beginn), DateProc::DateToStr(k.AbrVon)) + 1;
                m[QStringLiteral("SPITZEMONATE")] = n < mm ? n : n - mm;
            } else
                m[QStringLiteral("SPITZEMONATE")] = n;
        }
    }

    m[QStringLiteral("ABRVON")] = k.AbrVon;
    m[QStringLiteral("ABRBIS")] = k.AbrBis;
    m[QStringLiteral("ABRTAGE")] = k.PeriodenTage;
    m[QStringLiteral("IHRABRTAGE")] = k.PersonTage;
    m[QStringLiteral("HAUS_WOHNUNG")] = m_p.ObjektText + QStringLiteral("   ") + s(person, "ART") + QStringLiteral(" ") + QString::number(enr)
        + QStringLiteral("   ") + s(person, "EBEZ");

    // Rent-loss risk
    double maw = 0.0;
    if (mieter && s(person, "MAWAGNIS") == J && !istWipl())
        maw = k.VerwWWW ? k.BKAnteil * k.MAWagnis / 100 : (k.BKAnteil + k.HKAnteil) * k.MAWagnis / 100;
    m[QStringLiteral("MAWAGNIS")] = maw;

    m[QStringLiteral("HAUSGGES")] = k.HausgGes;
    m[QStringLiteral("BKGES")] = k.BKGes;
    m[QStringLiteral("HKGES")] = k.HKGes;
    m[QStringLiteral("GESAMTMITNUML")] = k.GesMitNUml;
    m[QStringLiteral("GESAMTMITNUMLNETTO")] = k.GesMitNUmlNetto;
    m[QStringLiteral("HAUSGANT")] = k.SumBrutto;
    m[QStringLiteral("BKANT")] = k.BKAnteil;
    m[QStringLiteral("HKANT")] = k.HKAnteil;
    m[QStringLiteral("BKVZ")] = 0.0;
    m[QStringLiteral("HKVZ")] = 0.0;

    // VAT in the person's share
    double nkAntUst = 0.0;
    if (oesterreich && a >= 1 && a <= 3)
        nkAntUst = k.Seite ? k.BKAnteil + k.HKAnteil - (k.BKNetto + k.HKNetto) : k.SumUst;
    else if (k.PersonUst && k.Seite && a != 3)
        nkAntUst = (k.BKAnteil + k.HKAnteil) - (k.BKAnteil + k.HKAnteil) / (1 + k.PersonUstSatz);
    else if (k.PersonUst && !k.Seite)
        nkAntUst = k.SumUst;
    m[QStringLiteral("NKANTUST")] = nkAntUst;
    m[QStringLiteral("HAUSGES_NETTO")] = k.GesNetto;
    // The VAT percent shown.
    const double atBK = k.PersonUst ? m_lauf.ATUstBKGewerblich : m_lauf.ATUstBKPrivat;
    const double atHK = k.PersonUst ? m_lauf.ATUstHKGewerblich : m_lauf.ATUstHKPrivat;
    if (oesterreich && a >= 1 && a <= 3)
        m[QStringLiteral("MWSTAUS")] = !k.UstAusweisen ? 0.0 : 100 * (a == 1 && k.KostenArt == 2 ? atHK : atBK);
    else
        m[QStringLiteral("MWSTAUS")] = k.PersonUst ? 100 * k.PersonUstSatz : 0.0;

    m[QStringLiteral("WSYMBOL")] = m_vars.Geldsymbol;
    TMain_DM::FillNKMasterAddress(person, m);
    Dataset& vz = m_vz.dxMemDataVZ;
    QVariantMap zv; // the person's row of the paid advances
    if (m_vorrat && vz.isOpen()) {
        // The rows by account, found once for all persons of the run.
        if (!m_vorrat->vzGeladen) {
            const int spalte = vz.fieldIndex(QStringLiteral("KNR"));
            for (int r = 0; spalte >= 0 && r < vz.recordCount(); ++r)
                if (!m_vorrat->vzZeilen.contains(vz.value(r, spalte).toInt()))
                    m_vorrat->vzZeilen.insert(vz.value(r, spalte).toInt(), r);
            for (const QString& f : IstVorauszahlungen::felder())
                m_vorrat->vzFelder.append({f.toUpper(), vz.fieldIndex(f)});
            m_vorrat->vzGeladen = true;
        }
        const int r = m_vorrat->vzZeilen.value(knr, -1);
        if (r >= 0)
            for (const auto& [name, spalte] : m_vorrat->vzFelder)
                zv.insert(name, spalte >= 0 ? vz.value(r, spalte) : QVariant());
    } else if (vz.isOpen() && vz.locate(QStringLiteral("KNR"), knr))
        for (const QString& f : IstVorauszahlungen::felder())
            zv.insert(f.toUpper(), vz.value(f));

    if (k.Seite && !istWipl()) {
        // Tenant side
        double bkErg = 0.0, hkErg = 0.0;
        auto neueVZ = [&](double anteil) {
            long double v = k.PersonTage > 0 ? static_cast<long double>(anteil) / k.PersonTage * 365 / 12 : 0.0L;
            if (deutschland && k.AbrBis == QDate(2006, 12, 31) && std::fabs(k.PersonUstSatz) > 0.00001)
                v *= 1.025862L;
            return Money::RoundUpTo(k.Runden, double(v));
        };
        if (k.KostenArt == 1 || k.KostenArt == 3) {
            const double bk = d(zv, "BK");
            m[QStringLiteral("BKVZ")] = bk;
            if (oesterreich)
                m[QStringLiteral("BKVZUST")] = bk != 0.0 ? bk - bk / (1 + atBK) : 0.0;
            else
                m[QStringLiteral("BKVZUST")] = bk - d(zv, "BK_NETTO");
            bkErg = bk - (k.BKAnteil + maw);
            m[QStringLiteral("BKERG")] = bkErg;
            const double neu = neueVZ(k.BKAnteil);
            m[QStringLiteral("BKNEUVZ")] = neu;
            m_master = m;
            NeueVorauszahlungSpeichern(1, knr, neu);
        }
        if (k.KostenArt == 2 || k.KostenArt == 3) {
            const double hk = d(zv, "HK");
            m[QStringLiteral("HKVZ")] = hk;
            if (oesterreich)
                m[QStringLiteral("HKVZUST")] = hk != 0.0 ? hk - hk / (1 + atHK) : 0.0;
            else
                m[QStringLiteral("HKVZUST")] = hk - d(zv, "HK_NETTO");
            hkErg = k.KostenArt == 2 && !k.VerwWWW ? hk - (k.HKAnteil + maw) : hk - k.HKAnteil;
            m[QStringLiteral("HKERG")] = hkErg;
            const double neu = neueVZ(k.HKAnteil);
            m[QStringLiteral("HKNEUVZ")] = neu;
            m_master = m;
            NeueVorauszahlungSpeichern(2, knr, neu);
        }
        m[QStringLiteral("GESERG")] = bkErg + hkErg;
    } else if (!k.Seite && istWipl()) {
        // Owner side of a budget plan
        const int tage = k.PeriodenTage < 366 ? k.PeriodenTage : 365;
        const long double monat = tage > 0 ? static_cast<long double>(k.SumBrutto) / tage * kMonatsTage : 0.0L;
        const double neu = Money::RoundUpTo(k.Runden, double(monat * m_p.ZahlweiseMonate));
        m[QStringLiteral("HGNEUVZ")] = neu;
        if (a == 4) {
            m_master = m;
            NeueVorauszahlungSpeichern(3, knr, neu);
        }
    } else if (!k.Seite) {
        // Owner side of a settlement
        const double hausgeld = d(zv, "HAUSGELD");
        double hausgVZ = hausgeld;
        if (oesterreich && (a == 2 || a == 3)) {
            m[QStringLiteral("HAUSGVZUST")] = hausgeld - hausgeld / (1 + atBK);
            if (AktObjektArt == 1) {
                m[QStringLiteral("BKVZUST")] = k.UstSatz2Summe;
                m[QStringLiteral("HKVZUST")] = k.UstSatz1Summe;
            }
        } else
            m[QStringLiteral("HAUSGVZUST")] = hausgeld - d(zv, "HAUSGELD_NETTO");
        double ist = 0.0, soll = 0.0;
        for (int n = 1; n <= 7; ++n) {
            hausgVZ += d(zv, QStringLiteral("RL%1").arg(n).toLatin1().constData());
            if (deutschland) {
                ist += d(zv, QStringLiteral("RL%1").arg(n).toLatin1().constData());
                soll += d(zv, QStringLiteral("RL%1_SOLL").arg(n).toLatin1().constData());
            }
        }
        m[QStringLiteral("HAUSGVZ")] = hausgVZ;
        m[QStringLiteral("WEG_ZUF_GES_IST")] = ist;
        m[QStringLiteral("WEG_ZUF_GES_SOLL")] = soll;
        if (deutschland) {
            m[QStringLiteral("HG_IST")] = d(zv, "HG_IST");
            m[QStringLiteral("HG_GESAMTVZ")] = m_lauf.VZGesamt + m_lauf.SummeRLSoll;
            m[QStringLiteral("RL_GESAMTSOLL")] = m_lauf.SummeRLSoll;
            m[QStringLiteral("ENTRL_GESAMT")] = std::fabs(m_lauf.SummeRLEntnahmen);
            m[QStringLiteral("IS_SOLLABR")] = k.IstVZ ? N : J;
            k.SumBrutto += soll;
        }
        if (deutschland)
            ruecklagenZeilen(knr, s(person, "KBEZ"), s(person, "KNRSTR"), zv);
        // New house money is the budget plan's: a settlement writes none.
        m[QStringLiteral("HAUSGANT")] = k.SumBrutto;
        m[QStringLiteral("WEG_ZUF_ANTEIL_FEHLBETRAG")] = soll - ist;

        double opgn = 0.0;
        if (k.OPGNVerrechnen) {
            Query q(m_db, QStringLiteral("select OPGN from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ)"));
            q.bind(QStringLiteral("IONR"), onr);
            q.bind(QStringLiteral("IKNR"), knr);
            q.bind(QStringLiteral("DTVON"), QDate(1970, 1, 1));
            q.bind(QStringLiteral("DTBIS"), k.AbrBis);
            q.bind(QStringLiteral("BISTVZ"), k.IstVZ ? J : N);
            q.exec();
            if (q.next() && q.value(0).toDouble() != 0.0) {
                opgn = q.value(0).toDouble();
                m[QStringLiteral("OPGN")] = opgn;
            }
        }
        const double ant = k.SumBrutto;
        const bool eigentuemerHaus = AktObjektArt == 1;
        double erg;
        if (oesterreich && (a == 2 || a == 3)) {
            erg = a == 2 || (a == 3 && eigentuemerHaus) ? hausgVZ - ant - opgn : hausgVZ - (ant + nkAntUst) - opgn;
        } else if (k.PersonUst) {
            erg = deutschland && (a == 2 || (a == 3 && eigentuemerHaus)) ? hausgVZ - ant - opgn : hausgVZ - (ant + nkAntUst) - opgn;
        } else if (Money::Round2(hausgVZ) != 0.0) {
            erg = (hausgVZ - opgn) - ant;
        } else {
            // Nothing paid: open items are offset only in the joint settlement of an owners' house.
            erg = a == 3 && eigentuemerHaus && k.OPGNVerrechnen ? (hausgVZ - opgn) - ant : -ant;
        }
        if (deutschland && (a == 2 || a == 3)) {
            erg += k.RLEntnahmeBrutto;
            m[QStringLiteral("ENTRL_ANTEIL")] = k.RLEntnahmeBrutto;
            m[QStringLiteral("ENTRL_ANTEIL_UST")] = k.RLEntnahmeBrutto - k.RLEntnahmeNetto;
        }
        k.RLEntnahmeBrutto = k.RLEntnahmeNetto = 0.0;
        m[QStringLiteral("HAUSGERG")] = erg;
        m[QStringLiteral("GESERG")] = erg;
    }

    // The issuer
    m_master = m;
    aussteller(person);
    m = m_master;

    // Letter lines
    const double geserg = d(m, "GESERG");
    QStringList einl, abschl;
    if (a == 1 || (a == 2 && mieter)) {
        einl = m_p.BEinl;
        abschl = Guthabenregel::istGuthaben(geserg) ? m_p.BGuth : m_p.BNachz;
    } else if (a == 2 || a == 3) {
        einl = m_p.EEinl;
        abschl = Guthabenregel::istGuthaben(geserg) ? m_p.EGuth : m_p.ENachz;
    } else {
        einl = m_p.WEinl;
        abschl = m_p.WEnde;
    }
    for (int i = 0; i < 3; ++i) {
        m[QStringLiteral("EINL_ZEILE%1").arg(i + 1)] = zeile(einl, i);
        m[QStringLiteral("ABSCHL_ZEILE%1").arg(i + 1)] = zeile(abschl, i);
    }

    // The rent
    m_master = m;
    if ((a == 1 || a == 2) && mieter)
        mieteBerechnen(knr);
    m = m_master;

    m[QStringLiteral("KNRSTR")] = s(person, "KNRSTR");
    m[QStringLiteral("KBEZ")] = s(person, "KBEZ");
    masterSchreiben(m);
    m_master = m;

    // Credits and arrears for receivables.
    if (a == 1 || a == 2 || (a == 3 && AktObjektArt == 1))
        GutNachzSpeichern(knr);
}

void Abrechnungsberechnung::ruecklagenZeilen(int knr, const QString& kbez, const QString& knrstr, const QVariantMap& zv)
{
    const int onr = m_vars.AktONR;
    // The positions of the house by reserve number, and each position's total due over the run.
    if (!m_rlPositionenGeladen) {
        m_rlPositionen.fill(RLPosition{});
        Query q(m_db, QStringLiteral("select KONTO_VZ, NAME, KZUF from RUECKPOS where ONR=:ONR order by NR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next()) {
            const int n = (q.value(0).toInt() - 60100) / 10;
            if (n >= 1 && n <= 7 && (q.value(0).toInt() - 60100) % 10 == 0 && m_rlPositionen[size_t(n)].name.isEmpty()) {
                m_rlPositionen[size_t(n)].name = q.value(1).toString().trimmed();
                m_rlPositionen[size_t(n)].kzuf = q.value(2).toInt();
            }
        }
        const Dataset& vz = m_vz.dxMemDataVZ;
        for (int r = 0; vz.isOpen() && r < vz.recordCount(); ++r)
            for (int n = 1; n <= 7; ++n)
                m_rlPositionen[size_t(n)].soll += vz.value(r, QStringLiteral("RL%1_SOLL").arg(n)).toDouble();
        m_rlPositionenGeladen = true;
    }
    Query& ins = m_db.prepared(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KNAME, KANRS, KGESAMT, KANTEIL, KBRUTTOGESAMT, KBRUTTOANTEIL, "
                                              "KBEW, KKST, ABRNR, KBBEZ, KBNRS, KKLASSE, EAR) values (:NR, :ONR, :KNR, :KNAME, :KANRS, :KGESAMT, "
                                              ":KANTEIL, :KGESAMT, :KANTEIL, 'N', 1, 1, :KBBEZ, :KBNRS, 1, 2)"));
    for (int n = 1; n <= 7; ++n) {
        const double betrag = Money::Round2(zv.value(QStringLiteral("RL%1_SOLL").arg(n)).toDouble());
        if (betrag == 0.0)
            continue;
        const RLPosition& pos = m_rlPositionen[size_t(n)];
        const QString name = pos.name.isEmpty() ? QStringLiteral("Rücklage %1").arg(n) : pos.name;
        ins.bind(SqlParams{{QStringLiteral("NR"), m_db.genId(QStringLiteral("NKDETAIL_NR_GEN"))},
                           {QStringLiteral("ONR"), onr},
                           {QStringLiteral("KNR"), knr},
                           {QStringLiteral("KNAME"), Abrechnungstabellen::kuerzen(QStringLiteral("Zuführung ") + name, Abrechnungstabellen::kBreiteKName)},
                           {QStringLiteral("KANRS"), pos.kzuf > 0 ? QVariant(QString::number(pos.kzuf).left(8)) : QVariant()},
                           {QStringLiteral("KGESAMT"), Money::Round2(pos.soll)},
                           {QStringLiteral("KANTEIL"), betrag},
                           {QStringLiteral("KBBEZ"), Abrechnungstabellen::kuerzen(kbez.isEmpty() ? QStringLiteral("Unbelegt") : kbez, Abrechnungstabellen::kBreiteKBBez)},
                           {QStringLiteral("KBNRS"), knrstr.left(8)}});
        ins.exec();
    }
}

void Abrechnungsberechnung::aussteller(const QVariantMap& person)
{
    QVariantMap& m = m_master;
    const int knr = person.value(QStringLiteral("KNR")).toInt();
    const bool mieter = knr < 200000;
    bool eigentuemerGefunden = false;
    if ((art() == 1 || (art() == 2 && mieter)) && m_p.EigBew) {
        Query q(m_db, QStringLiteral("select e.EIGNR, e.EZBEGINN, e.EZENDE, e.RECHNR, e.RECHNRSTR, e.USTID, a.ENAME, a.EVNAME, a.ENAME2, a.EVNAME2, "
                                     "a.ESTR, a.EPLZORT, a.ETEL1, a.EFAX, a.EBANK, a.EBLZ, a.EKONTO, e.STEUERNUMMER, e.FINANZAMT, a.EBIC, "
                                     "a.EIBAN, a.EKONTOINH, e.ONR, e.KNR from EIGENTUEMER e join EIGADR a on a.EIGNR = e.EIGNR "
                                     "where e.ONR=:IONR and e.ENR=:IENR order by e.KNR"));
        q.bind(QStringLiteral("IONR"), m_vars.AktONR);
        q.bind(QStringLiteral("IENR"), person.value(QStringLiteral("ENR")).toInt());
        q.exec();
        QList<QVariantMap> eigentuemer;
        while (q.next())
            eigentuemer << alsMap(q);
        const QDate von = dt(m, "IHRABRVON"), bis = dt(m, "IHRABRBIS");
        std::optional<QVariantMap> aussteller;
        for (const QVariantMap& e : eigentuemer) {
            const QDate b = dt(e, "EZBEGINN").isValid() ? dt(e, "EZBEGINN") : m_lauf.kontext.AbrVon;
            const QDate en = dt(e, "EZENDE").isValid() ? dt(e, "EZENDE") : m_lauf.kontext.AbrBis;
            if (b <= bis && en >= von) {
                aussteller = e;
                break;
            }
        }
        // The only owner of the unit issues it even without overlap.
        if (!aussteller && eigentuemer.size() == 1)
            aussteller = eigentuemer.first();
        if (aussteller) {
            const QVariantMap& e = *aussteller;
            eigentuemerGefunden = true;
            m[QStringLiteral("VERW_NAME")] =
                QStringList{s(e, "EVNAME"), s(e, "ENAME"), s(e, "EVNAME2"), s(e, "ENAME2")}.join(QStringLiteral(" ")).simplified();
            m[QStringLiteral("VERW_ZUSATZ")] = QString();
            m[QStringLiteral("VERW_STRASSE")] = s(e, "ESTR");
            m[QStringLiteral("VERW_PLZ_ORT")] = s(e, "EPLZORT");
            m[QStringLiteral("VERW_TEL")] = s(e, "ETEL1");
            m[QStringLiteral("VERW_FAX")] = s(e, "EFAX");
            m[QStringLiteral("VERW_BANK")] = Land == 3 || SEPAFormat
                ? s(e, "EBANK") + QStringLiteral(", IBAN ") + s(e, "EIBAN") + QStringLiteral(", BIC ") + s(e, "EBIC") + QStringLiteral(" ") + s(e, "EKONTOINH")
                : s(e, "EBANK") + QStringLiteral(", Konto ") + s(e, "EKONTO") + QStringLiteral(", BLZ ") + s(e, "EBLZ") + QStringLiteral(" ")
                    + s(e, "EKONTOINH");
            m[QStringLiteral("UST_ID")] = s(e, "USTID");
            m[QStringLiteral("STEUERNUMMER")] = s(e, "STEUERNUMMER");
            m[QStringLiteral("FINANZAMT")] = s(e, "FINANZAMT");
            // The owner's next number; his counter moves only when the user takes it
            // over at the end of the run.
            if (m_p.RechNr)
                m[QStringLiteral("RECHNR")] = s(e, "RECHNRSTR") + QString::number(e.value(QStringLiteral("RECHNR")).toInt() + 1);
        }
    }
    if (eigentuemerGefunden)
        return;
    m[QStringLiteral("VERW_NAME")] = m_vars.VerwName;
    m[QStringLiteral("VERW_ZUSATZ")] = m_vars.VerwFirma;
    m[QStringLiteral("VERW_STRASSE")] = m_vars.VerwStr;
    m[QStringLiteral("VERW_PLZ_ORT")] = m_vars.VerwOrt;
    m[QStringLiteral("VERW_TEL")] = m_vars.VerwTel;
    m[QStringLiteral("VERW_FAX")] = m_vars.VerwFax;
    m[QStringLiteral("UST_ID")] = m_vars.HausUStID;
    m[QStringLiteral("FINANZAMT")] = m_vars.VerwFinanzamt;
    m[QStringLiteral("STEUERNUMMER")] = m_vars.VerwSteuerNummer;
    m[QStringLiteral("VERW_BANK")] = mieter ? m_p.BankText1 : m_p.BankText2;
    if (m_p.RechNr) {
        ++m_vars.RechNr;
        m[QStringLiteral("RECHNR")] = m_vars.RechNrStr + QString::number(m_vars.RechNr);
    }
}

void Abrechnungsberechnung::mieteBerechnen(int knr)
{
    const QDate datum = m_p.Datum.isValid() ? m_p.Datum : QDate::currentDate();
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    QList<std::tuple<int, int, QString>> arten;
    if (m_vorrat) {
        // The house's kinds and steps in one read each for all persons of the run.
        if (!m_vorrat->mieteGeladen) {
            Query a(m_db, QStringLiteral("select KKLASSE, SOLL, BEZ from VORAUSZ where ONR=:IONR and KKLASSE<15 order by NR"));
            a.bind(QStringLiteral("IONR"), m_vars.AktONR);
            a.exec();
            while (a.next())
                m_vorrat->vorauszahlungsarten.append({a.value(0).toInt(), a.value(1).toInt(), a.value(2).toString()});
            m_vorrat->mieteGeladen = true;
        }
        m_dm.GetVZAmounts(knr, m_vorrat->staffelnLesen(m_db, m_vars.AktONR).value(knr), betraege, daten, datum, 1.0);
        arten = m_vorrat->vorauszahlungsarten;
    } else {
        m_dm.GetVZAmounts(m_vars.AktONR, knr, betraege, daten, datum, 1.0);
        Query& q = m_db.prepared(QStringLiteral("select KKLASSE, SOLL, BEZ from VORAUSZ where ONR=:IONR and KKLASSE<15 order by NR"));
        q.bind(QStringLiteral("IONR"), m_vars.AktONR);
        q.exec();
        while (q.next())
            arten.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
        q.close();
    }
    double miete = 0.0;
    QString text;
    int anzahl = 0;
    for (int i = 1; i <= arten.size() && i <= 8; ++i) {
        const auto& [klasse, soll, bez] = arten.at(i - 1);
        if (klasse != 10 || soll != 1)
            continue;
        const double b = betraege[size_t(i)];
        miete += b;
        if (b > 0) {
            text += bez.trimmed() + QStringLiteral(" ") + formatFloat(QStringLiteral("#,##0.00 "), b) + m_vars.Geldsymbol
                + QStringLiteral(" ");
            ++anzahl;
        }
    }
    // One amount: only the name remains, the amount is the rent column itself.
    if (anzahl <= 1) {
        const int erstes = text.indexOf(u' ');
        if (erstes >= 0)
            text = text.left(erstes) + text.right(1);
    }
    m_master[QStringLiteral("MIETE")] = miete;
    m_master[QStringLiteral("MIETTEXT")] = text;
}

void Abrechnungsberechnung::NeueVorauszahlungSpeichern(int art_, int knr, double betrag)
{
    // Former persons get no new advances.
    if (knr % 100 != 0)
        return;
    const AbrKontext& k = m_lauf.kontext;
    if (art_ == 1 || art_ == 2) {
        AnpassungSchreiben(art_, QString(), betrag);
        return;
    }
    // Once per owner of a plan: kept prepared.
    Query& weg = m_db.prepared(QStringLiteral("delete from NKANPASS where ONR=:ONR and KNR=:KNR and ART=3"));
    weg.bind(QStringLiteral("ONR"), m_vars.AktONR);
    weg.bind(QStringLiteral("KNR"), knr);
    weg.exec();
    const int monate = DateProc::MonateImZeitraum(DateProc::DateToStr(k.AbrBis), DateProc::DateToStr(k.AbrVon));
    std::array<double, 9> anteil{};
    double summe = 0.0;
    for (int slot = 2; slot <= 8; ++slot) {
        const int key = k.RLSchluessel[size_t(slot)];
        const double gesamt = key >= 1 && key <= 99 ? m_vars.Schluessel[size_t(key)].Gesamt : 0.0;
        if (k.RLPlan[size_t(slot)] != 0.0 && gesamt != 0.0 && monate > 0) {
            const double a = double(k.Anteile[size_t(key)]) * k.RLPlan[size_t(slot)] / gesamt;
            anteil[size_t(slot)] = Money::Round2(a / monate * m_p.ZahlweiseMonate);
            summe += anteil[size_t(slot)];
        }
    }
    AnpassungSchreiben(18, QStringLiteral("Anteil Kosten und Lasten"), betrag - summe);
    for (int slot = 2; slot <= 8; ++slot)
        if (k.RLKonto[size_t(slot)] > 0)
            AnpassungSchreiben(k.RLKonto[size_t(slot)] - 60000 + 100, QStringLiteral("Anteil ") + k.RLName[size_t(slot)], anteil[size_t(slot)]);
}

void Abrechnungsberechnung::AnpassungSchreiben(int art_, const QString& text, double betrag)
{
    const AbrKontext& k = m_lauf.kontext;
    const QVariantMap& m = m_master;
    // The unit: its kind, number and name.
    const int enr = m.value(QStringLiteral("ENR")).toInt();
    auto wohnungsText = [](const QVariant& art, int nr, const QVariant& ebez) {
        return QStringList{art.toString().trimmed(), QString::number(nr), ebez.toString().trimmed()}.join(QStringLiteral(" "));
    };
    QString whg;
    if (m_vorrat) {
        // The units of the house in one read for all adjustments of the run.
        if (!m_vorrat->wohnungenGeladen) {
            Query q(m_db, QStringLiteral("select ENR, ART, EBEZ from WOHNUNG where ONR=:ONR"));
            q.bind(QStringLiteral("ONR"), m_vars.AktONR);
            q.exec();
            while (q.next())
                if (!m_vorrat->wohnungen.contains(q.value(0).toInt()))
                    m_vorrat->wohnungen.insert(q.value(0).toInt(), wohnungsText(q.value(1), q.value(0).toInt(), q.value(2)));
            m_vorrat->wohnungenGeladen = true;
        }
        whg = m_vorrat->wohnungen.value(enr);
    } else {
        Query& q = m_db.prepared(QStringLiteral("select ART, EBEZ from WOHNUNG where ONR=:ONR and ENR=:ENR"));
        q.bind(QStringLiteral("ONR"), m_vars.AktONR);
        q.bind(QStringLiteral("ENR"), enr);
        q.exec();
        if (q.next())
            whg = wohnungsText(q.value(0), enr, q.value(1));
        q.close();
    }
    SqlParams p{{QStringLiteral("ONR"), m_vars.AktONR},
                {QStringLiteral("KNR"), m.value(QStringLiteral("KNR"))},
                {QStringLiteral("ART"), art_},
                {QStringLiteral("BETRAG"), Money::Round2(betrag)},
                {QStringLiteral("VON"), k.AbrVon},
                {QStringLiteral("BIS"), k.AbrBis},
                {QStringLiteral("NAME"), Abrechnungstabellen::kuerzen(s(m, "NAME"), Abrechnungstabellen::kBreiteAnpassName)},
                {QStringLiteral("WOHNUNG"), Abrechnungstabellen::kuerzen(whg, Abrechnungstabellen::kBreiteWohnung)},
                {QStringLiteral("TEXT"), text.isEmpty() ? QVariant() : QVariant(text.left(60))}};
    Query& ins = m_db.prepared(QStringLiteral("update or insert into NKANPASS (ONR, KNR, ART, BETRAG, ABRVON, ABRBIS, STATUS, NAME, WOHNUNG, RUECKLBEZ) "
                                              "values (:ONR, :KNR, :ART, :BETRAG, :VON, :BIS, 'N', :NAME, :WOHNUNG, :TEXT) matching (ONR, KNR, ART)"));
    ins.bind(p);
    ins.exec();
}

void Abrechnungsberechnung::GutNachzSpeichern(int knr)
{
    const QVariantMap& m = m_master;
    const SqlParams schluessel{{QStringLiteral("ONR"), m_vars.AktONR}, {QStringLiteral("KNR"), knr}};
    const double geserg = Money::Round2(d(m, "GESERG"));
    if (geserg == 0.0) {
        Query& q = m_db.prepared(QStringLiteral("delete from NKGUTNA where ONR=:ONR and KNR=:KNR"));
        q.bind(schluessel);
        q.exec();
        return;
    }
    const bool mieterAbr = art() == 1 || (art() == 2 && knr < 200000);
    SqlParams p = schluessel;
    p.insert(QStringLiteral("VON"), m.value(QStringLiteral("IHRABRVON")));
    p.insert(QStringLiteral("BIS"), m.value(QStringLiteral("IHRABRBIS")));
    p.insert(QStringLiteral("GESERG"), geserg);
    p.insert(QStringLiteral("KNRSTR"), s(m, "KNRSTR").left(8));
    p.insert(QStringLiteral("KBEZ"), Abrechnungstabellen::kuerzen(s(m, "KBEZ"), Abrechnungstabellen::kBreiteGutnaKBez));
    p.insert(QStringLiteral("KOSTEN"), Money::Round2(mieterAbr ? d(m, "BKANT") + d(m, "HKANT") : d(m, "HAUSGANT") - d(m, "ENTRL_ANTEIL")));
    p.insert(QStringLiteral("VZ"), Money::Round2(mieterAbr ? d(m, "BKVZ") + d(m, "HKVZ") : d(m, "HAUSGVZ")));
    p.insert(QStringLiteral("OPGN"), Money::Round2(d(m, "OPGN")));
    p.insert(QStringLiteral("STATUS"), m_lauf.kontext.IstVZ ? -1 : 0);
    QString rl;
    for (int n = 1; n <= 7; ++n) {
        QVariant v;
        if (knr >= 200000 && m_vz.dxMemDataVZ.isOpen() && m_vz.dxMemDataVZ.locate(QStringLiteral("KNR"), knr))
            v = Money::Round2(m_vz.dxMemDataVZ.value(QStringLiteral("RL%1").arg(n)).toDouble()
                              - m_vz.dxMemDataVZ.value(QStringLiteral("RL%1_SOLL").arg(n)).toDouble());
        p.insert(QStringLiteral("RL%1").arg(n), v);
        rl += QStringLiteral(", :RL%1").arg(n);
    }
    Query& q = m_db.prepared(QStringLiteral("update or insert into NKGUTNA (ONR, KNR, KNRSTR, KBEZ, ABRVON, ABRBIS, GESERG, KOSTEN, VZ, OPGN, SOLLG, "
                                            "STATUS, RL1, RL2, RL3, RL4, RL5, RL6, RL7) values (:ONR, :KNR, :KNRSTR, :KBEZ, :VON, :BIS, :GESERG, :KOSTEN, "
                                            ":VZ, :OPGN, 'N', :STATUS")
                             + rl + QStringLiteral(") matching (ONR, KNR)"));
    q.bind(p);
    q.exec();
}

}
