// The merge rows and the data source of a letter to the 500 tenants of one house
// (FillRows, then WriteDatenquelle) beside plain selects that write the same
// file in the same run. Each tenant has twelve rent postings and
// eleven payments, so that the balance procedure reads what a year leaves.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "correspondence/Serienfelder.h"
#include "correspondence/TSerienBrForm.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <memory>

using namespace domv;

namespace {

constexpr int kMieter = 500;

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME, VERWSTR, VERWORT) values (1, 'Hausverwaltung', "
                              "'Markt 1', '80331 München') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR%1) values (1, 'Lindenhof', "
                              "'Lindenweg 4', '80331 München', 0, 1%2)")
                   .arg(gaCols, gaVals));
    // The units bring their tenant rows, accounts and shares.
    db.execute(QStringLiteral("execute block as declare e integer = 1; begin while (e <= %1) do begin "
                              "insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :e, 'Wohnung ' || :e, 'Wohnung'); e = e + 1; end end")
                   .arg(kMieter));
    db.execute(QStringLiteral("update BEWOHNER set BNAME = 'Mieter ' || ENR, BVNAME = 'Vorname', BSTR = 'Lindenweg 4', "
                              "BPLZORT = '80331 München', BANREDE = 'Herr', BBRIEFAN = 'Sehr geehrter Herr,', VBEGINN = '2012-04-01' "
                              "where ONR = 1"));
    db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (1, 1800, '01800', 'Bank', 20, 0, 0, 0)"));
    db.execute(QStringLiteral(
        "execute block as declare e integer = 1; declare m integer; declare k integer; declare d date; begin "
        "while (e <= %1) do begin k = 100000 + e * 100; m = 0; "
        "while (m < 12) do begin d = dateadd(m month to date '2013-01-01'); "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, TEXT) "
        "values (next value for BUCHUNG_BNR_GEN, 1, 1, :k, 60000, 60, 10, :d, :d, 600, 'Miete'); "
        "if (m < 11) then insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, TEXT) "
        "values (next value for BUCHUNG_BNR_GEN, 1, 1, 1800, :k, 20, 60, :d, :d, 600, 'Zahlung'); "
        "m = m + 1; end e = e + 1; end end")
                   .arg(kMieter));
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("serienbrief.fdb"), fillHouse);
}

QStringList eintraege()
{
    QStringList l;
    for (int e = 1; e <= kMieter; ++e)
        l << QStringLiteral("H001 B.%1.00 Mieter %2").arg(e, 3, 10, QLatin1Char('0')).arg(e);
    return l;
}

struct Umgebung {
    QTemporaryDir dir;
    TVars vars;
    TMain_DM dm;
    Umgebung()
    {
        Vars = &vars;
        vars.Geldsymbol = QStringLiteral("EUR");
        UserDatenPfad = dir.path() + u'/';
        dm.mainDatabase.open(databaseFile());
        // the pages in the cache for both
        dm.mainDatabase.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
    ~Umgebung()
    {
        Vars = nullptr;
        UserDatenPfad.clear();
    }
};

}

static void BM_FillRowsAndWriteDatenquelle(benchmark::State& state)
{
    Umgebung u;
    const QStringList liste = eintraege();
    for (auto _ : state) {
        TSerienBrForm form(u.dm);
        form.kontext.empfaengerArt = 1;
        form.FillRows(liste);
        const bool geschrieben = form.WriteDatenquelle();
        state.PauseTiming();
        state.counters["zeilen"] = form.rowCount();
        state.counters["hausLesungen"] = form.hausAufbauten();
        state.counters["geschrieben"] = geschrieben ? 1 : 0;
        state.counters["bytes"] = double(QFile(UserDatenPfad + QStringLiteral("serienbr.doc")).size());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMieter);
}
BENCHMARK(BM_FillRowsAndWriteDatenquelle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// ---- The bare way to the same data source ----
//
// Plain selects of the house (its row, administrator, banks, landlord) and of
// all its tenants at once (person, unit, shares, balance, deposit paid, graduated
// rent, advance-payment steps), the 283 fields of a tenant of a rental house
// formatted as the merge data has them, and "serienbr.doc" written the same safe
// way: Windows-1252, CR LF, a save file replacing the old one, owner-only. It
// covers what this letter needs (tenants of a rental house, no dunning run, no
// increase, no caretaker contact, shares as columns); the bytes are compared with
// the program's file once, outside the timing.
namespace bar {

QString txt(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

QString geld(double v)
{
    return formatFloat(QStringLiteral("#,##0.00 ") + Vars->Geldsymbol, v);
}

QHash<QString, QVariant> zeile(Database& db, const QString& sql, const QVariant& schluessel)
{
    QHash<QString, QVariant> d;
    if (schluessel.isNull())
        return d;
    Query q(db, sql);
    q.bind(QStringLiteral("NR"), schluessel);
    q.exec();
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            d.insert(q.columnName(i), q.value(i));
    return d;
}

// Fields 104 to 252 of every row of the house: landlord and house lists.
void hausFelder(Database& db, int onr, std::array<QString, Serienfelder::kAnzahl>& f)
{
    const auto o = zeile(db, QStringLiteral("select * from OBJEKTE where ONR = :NR"), onr);
    auto w = [](const QHash<QString, QVariant>& d, const char* spalte) { return txt(d.value(QLatin1String(spalte))); };
    QStringList h;
    for (const char* c : {"ONR", "ART", "OBEZ", "OSTRASSE", "OPLZORT", "BKVON", "BKBIS", "HKVON", "HKBIS"})
        h << w(o, c);
    QList<QHash<QString, QVariant>> banken{zeile(db, QStringLiteral("select * from BANKEN where NR = :NR"), o.value(QStringLiteral("LEVBANKNR")))};
    {
        Query q(db, QStringLiteral("select * from BANKEN where ART = 0 and NR in (select BANKNR from OBJBANKEN where ONR = :NR) "
                                   "and NR is distinct from :LEV order by NR"));
        q.bind(QStringLiteral("NR"), onr);
        q.bind(QStringLiteral("LEV"), o.value(QStringLiteral("LEVBANKNR")));
        q.exec();
        while (banken.size() < 3 && q.next()) {
            QHash<QString, QVariant> d;
            for (int i = 0; i < q.columnCount(); ++i)
                d.insert(q.columnName(i), q.value(i));
            banken << d;
        }
    }
    while (banken.size() < 3)
        banken << QHash<QString, QVariant>();
    for (const auto& b : banken)
        for (const char* c : {"BEZEICHNUNG", "KONTO", "BLZ", "BIC", "IBAN", "INHABER"})
            h << (b.isEmpty() ? QStringLiteral(" ") : w(b, c));
    for (int i = 1; i <= 12; ++i)
        h << txt(o.value(QStringLiteral("FRINH%1").arg(i)));
    h << w(o, "NOTIZ");
    const auto v = zeile(db, QStringLiteral("select * from VERWALTER where NR = :NR"), o.value(QStringLiteral("VERWNR")));
    for (const char* c : {"VERWNAME", "VERWFIRMA", "VERWSTR", "VERWORT", "VERWTEL", "VERWTEL2", "VERWMOB", "VERWFAX", "VERWMAIL",
                          "BANK", "KONTO", "BLZ", "BIC", "IBAN", "KONTOINH"})
        h << w(v, c);
    for (const char* c : {"STEUERNUMMER", "FINANZAMT", "USTID", "HMNAME", "HMFIRMA", "HMSTR", "HMORT", "HMTEL", "HMTEL2",
                          "HMHANDY", "HMFAX", "HMEMAIL"})
        h << w(o, c);
    const auto t = zeile(db, QStringLiteral("select * from LIEFERAN where KNR = :NR"), o.value(QStringLiteral("BETREUER_NR1")));
    if (t.isEmpty()) {
        for (int i = 0; i < 9; ++i)
            h << QStringLiteral(" ");
    } else {
        h << w(t, "VORNAME") + u' ' + w(t, "NAME") << w(t, "ZUSATZ") << w(t, "STRASSE") << w(t, "PLZ") + u' ' + w(t, "ORT");
        for (const char* c : {"TEL1", "TEL2", "MOBIL", "FAX", "EMAIL"})
            h << w(t, c);
    }
    QVariant beiratNr;
    for (const char* c : {"VBR_NR1", "VBR_NR2", "VBR_NR3"})
        if (beiratNr.isNull())
            beiratNr = o.value(QLatin1String(c));
    const auto r = zeile(db, QStringLiteral("select * from EIGADR where EIGNR = :NR"), beiratNr);
    for (const char* c : {"ENAME", "EZUSATZ", "ESTR", "EPLZORT", "ETEL1", "ETEL2", "EHANDY", "EFAX", "EEMAIL"})
        h << w(r, c);
    const QDate heute = QDate::currentDate();
    h << heute.toString(QStringLiteral("dd.MM.yyyy")) << QStringLiteral(" ") << QStringLiteral(" ")
      << QString::number(Vars->MahnzielTage) << heute.addDays(Vars->MahnzielTage).toString(QStringLiteral("dd.MM.yyyy"));
    for (int i = 0; i < h.size(); ++i)
        f[size_t(163 + i)] = h[i];

    const auto e = zeile(db, QStringLiteral("select * from EIGADR where EIGNR = :NR"), o.value(QStringLiteral("EIGNR")));
    int p = 104;
    for (const char* c : {"EANREDE", "ETITEL", "EVNAME", "ENAME", "EZUSATZ", "EBRIEFAN", "ESTR", "EPLZORT", "ETEL1", "ETEL2",
                          "EHANDY", "EFAX", "EEMAIL", "EANREDE2", "ETITEL2", "EVNAME2", "ENAME2", "EZUSATZ2", "EBRIEFAN2", "ENOTIZ"})
        f[size_t(p++)] = w(e, c);
    p += 9;
    for (const char* c : {"EBANK", "EKONTO", "EBLZ", "EBIC", "EIBAN", "EKONTOINH"})
        f[size_t(p++)] = w(e, c);
}

// The lines of the chosen tenants of one house (knr: their accounts), by account.
void hausZeilen(Database& db, int onr, const QSet<int>& knr, QHash<std::pair<int, int>, QString>& zeilen)
{
    std::array<QString, Serienfelder::kAnzahl> haus;
    hausFelder(db, onr, haus);
    const TSerienBrForm::Anteilschluessel anteile = TSerienBrForm::ShareKeys(true);

    // The house's advance-payment kinds give the slots 1 to 8; the steps of all
    // its tenants in one read.
    std::array<bool, 9> belegt{};
    {
        Query q(db, QStringLiteral("select NR from VORAUSZ where ONR = :ONR and KKLASSE < 15 order by NR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        for (size_t slot = 1; slot <= 8 && q.next(); ++slot)
            belegt[slot] = true;
    }
    QHash<int, QList<std::pair<int, std::array<TMain_DM::VZStufe, 10>>>> stufen;
    {
        Query q(db, QStringLiteral("select * from STAFFELVZ where ONR = :ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next()) {
            std::array<TMain_DM::VZStufe, 10> st;
            for (int i = 0; i < 10; ++i) {
                st[size_t(i)].datum = q.value(QStringLiteral("DATUM%1").arg(i + 1)).toDate();
                st[size_t(i)].betrag = q.value(QStringLiteral("BETRAG%1").arg(i + 1)).toDouble();
            }
            stufen[q.value(QStringLiteral("KNR")).toInt()].append({q.value(QStringLiteral("ZPOS")).toInt(), st});
        }
    }

    QString anteilSpalten;
    for (int n = 0; n < 5; ++n)
        anteilSpalten += QStringLiteral(", a.%1 as ANTEIL%2").arg(anteile.spalten[size_t(n)]).arg(n + 1);
    Query q(db, QStringLiteral("select b.*, w.ONR as W_ONR, w.ENR as W_ENR, w.ART as W_ART, w.EBEZ as W_EBEZ, w.WNOTIZ as W_WNOTIZ, "
                               "w.FRINH1 as W_FRINH1, w.FRINH2 as W_FRINH2, w.FRINH3 as W_FRINH3, w.FRINH4 as W_FRINH4, "
                               "w.FRINH5 as W_FRINH5, w.FRINH6 as W_FRINH6, w.FRINH7 as W_FRINH7, w.FRINH8 as W_FRINH8, "
                               "w.FRINH9 as W_FRINH9, w.FRINH10 as W_FRINH10, w.FRINH11 as W_FRINH11, w.FRINH12 as W_FRINH12, "
                               "(select SALDO from KONTOSALDO_ALT(b.ONR, b.KNR, date '2500-01-01', 'J', 'N')) as SALDO_, "
                               "(select sum(BETRAG) from BUCHKAUT k where k.ONR = b.ONR and k.KNR = b.KNR and k.EINZAHLUNG = 'J') "
                               "as KAUTION_, st.DATUM1 as ST_D1, st.DATUM2 as ST_D2, st.DATUM3 as ST_D3, st.DATUM4 as ST_D4, "
                               "st.DATUM5 as ST_D5, st.DATUM6 as ST_D6, st.DATUM7 as ST_D7, st.DATUM8 as ST_D8, st.DATUM9 as ST_D9, "
                               "st.DATUM10 as ST_D10, st.BETRAG1 as ST_B1, st.BETRAG2 as ST_B2, st.BETRAG3 as ST_B3, "
                               "st.BETRAG4 as ST_B4, st.BETRAG5 as ST_B5, st.BETRAG6 as ST_B6, st.BETRAG7 as ST_B7, "
                               "st.BETRAG8 as ST_B8, st.BETRAG9 as ST_B9, st.BETRAG10 as ST_B10")
                    + anteilSpalten
                    + QStringLiteral(" from BEWOHNER b left join ANTEILE a on a.ONR = b.ONR and a.KNR = b.KNR "
                                     "left join WOHNUNG w on w.ONR = b.ONR and w.ENR = b.ENR "
                                     "left join STAFFELVZ st on st.ONR = b.ONR and st.KNR = b.KNR and st.ZPOS = 1 "
                                     "where b.ONR = :ONR and b.KNR between :VON and :BIS order by b.KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VON"), *std::min_element(knr.cbegin(), knr.cend()));
    q.bind(QStringLiteral("BIS"), *std::max_element(knr.cbegin(), knr.cend()));
    q.exec();
    const QDate heute = QDate::currentDate();
    std::array<QString, Serienfelder::kAnzahl> f;
    while (q.next()) {
        const int konto = q.value(QStringLiteral("KNR")).toInt();
        if (!knr.contains(konto))
            continue;
        QString text;
        f = haus;
        auto v = [&q](const char* spalte) { return q.value(QLatin1String(spalte)); };
        int p = 0;
        for (const char* c : {"BANREDE", "BTITEL", "BVNAME", "BNAME", "BZUSATZ", "BBRIEFAN", "BSTR", "BPLZORT", "BTEL", "BTEL2",
                              "BHANDY", "BFAX", "BEMAIL", "BANREDE2", "BTITEL2", "BVNAME2", "BNAME2", "BZUSATZ2", "BSTR2",
                              "BPLZORT2", "BBRIEFAN2", "VNOTIZ"})
            f[size_t(p++)] = txt(v(c));
        f[22] = geld(v("SALDO_").toDouble());
        f[23] = f[24] = geld(0.0);
        f[25] = QStringLiteral(" ");
        std::array<double, 9> betrag{}, alt{};
        std::array<QDate, 9> ab{};
        for (const auto& [pos, st] : stufen.value(v("KNR").toInt()))
            if (pos >= 1 && pos <= 8 && belegt[size_t(pos)])
                TMain_DM::VZGueltig(st, heute, 1.0, betrag[size_t(pos)], ab[size_t(pos)], alt[size_t(pos)]);
        double summe = 0.0;
        for (size_t i = 1; i <= 8; ++i) {
            f[25 + i] = geld(betrag[i]);
            summe += betrag[i];
            f[56 + i] = geld(alt[i]);
            f[64 + i] = ab[i].isValid() ? ab[i].toString(QStringLiteral("dd.MM.yyyy")) : QString();
        }
        f[34] = geld(summe);
        if (v("BMWSTAUSW").toString() == QLatin1String("J")) {
            const int slot = v("BMWSTSATZ").toInt();
            const double satz = slot >= 1 && slot <= 8 ? Vars->MwStSatz[size_t(slot)] : 0.0;
            const double netto = betrag[1] / (1.0 + satz);
            f[35] = geld(netto);
            f[36] = geld(betrag[1] - netto);
            f[37] = formatFloat(QStringLiteral("#,##0.00 %"), satz * 100.0);
        } else {
            f[35] = geld(0.0);
            f[36] = QStringLiteral("0,00 ") + Vars->Geldsymbol;
            f[37] = QStringLiteral("0 %");
        }
        p = 38;
        for (const char* c : {"KAUT_BEZ_KONTO", "KAUT_BANK", "KAUT_KONTO", "KAUT_BLZ"})
            f[size_t(p++)] = txt(v(c));
        f[42] = geld(v("KAUT_VEREINBART").toDouble());
        f[43] = geld(v("KAUTION_").toDouble());
        p = 44;
        for (const char* c : {"BBANK", "BKONTO", "BBLZ", "BBIC", "BIBAN", "BKONTOINH", "VBEGINN", "VENDE", "VABSCHLUS", "VNAMEMIETER",
                              "VNAMEVERMIETER", "VKFRIST"})
            f[size_t(p++)] = txt(v(c));
        f[56] = v("VZUMJAHRESENDE").toString() == QLatin1String("J") ? QStringLiteral("zum Jahresende") : QStringLiteral("zum Vertragsende");
        for (int n = 0; n < 5; ++n)
            f[size_t(73 + n)] = formatFloat(QStringLiteral("#,##0.00"), q.value(QStringLiteral("ANTEIL%1").arg(n + 1)).toDouble());
        // Graduated rent: dated steps in date order (equal dates by step), undated last.
        std::array<int, 10> folge{};
        for (int i = 0; i < 10; ++i)
            folge[size_t(i)] = i + 1;
        auto datum = [&q](int i) { return q.value(QStringLiteral("ST_D%1").arg(i)).toDate(); };
        std::stable_sort(folge.begin(), folge.end(), [&](int x, int y) {
            const QDate dx = datum(x), dy = datum(y);
            if (dx.isValid() != dy.isValid())
                return dx.isValid();
            return dx.isValid() && dx < dy;
        });
        for (int k = 1; k <= 10; ++k) {
            const int i = folge[size_t(k - 1)];
            if (!datum(i).isValid()) {
                f[size_t(83 + k)] = f[size_t(93 + k)] = QStringLiteral(" ");
            } else {
                f[size_t(83 + k)] = geld(q.value(QStringLiteral("ST_B%1").arg(i)).toDouble());
                f[size_t(93 + k)] = datum(i).toString(QStringLiteral("dd.MM.yyyy"));
            }
        }
        p = 147;
        for (const char* c : {"W_ENR", "W_ART", "W_EBEZ", "W_WNOTIZ", "W_FRINH1", "W_FRINH2", "W_FRINH3", "W_FRINH4", "W_FRINH5",
                              "W_FRINH6", "W_FRINH7", "W_FRINH8", "W_FRINH9", "W_FRINH10", "W_FRINH11", "W_FRINH12", "W_ONR"})
            f[size_t(p++)] = txt(v(c));
        for (size_t i = 0; i < f.size(); ++i) {
            if (i > 0)
                text += u';';
            text += u'"';
            text += QString(f[i]).replace(u'"', u' ');
            text += u'"';
        }
        text += QStringLiteral("\r\n");
        zeilen.insert({onr, konto}, text);
    }
}

// The data source of the chosen entries ("H001 B.001.00 …": house, tenant
// account), a line per entry in the list's order.
QByteArray datenquelle(Database& db, const QStringList& eintraege, const QString& pfad)
{
    QList<std::pair<int, int>> empfaenger;
    QHash<int, QSet<int>> jeHaus;
    QList<int> haeuser;
    for (const QString& e : eintraege) {
        const std::pair<int, int> k{e.mid(1, 3).toInt(), (QStringLiteral("1") + e.mid(6, 7).remove(u'.')).toInt()};
        empfaenger << k;
        if (!jeHaus.contains(k.first))
            haeuser << k.first;
        jeHaus[k.first].insert(k.second);
    }
    QHash<std::pair<int, int>, QString> zeilen;
    for (int onr : haeuser)
        hausZeilen(db, onr, jeHaus.value(onr), zeilen);
    QStringList namen;
    for (const Serienfeld& s : Serienfelder::alle())
        namen << QString::fromUtf16(s.name);
    QString text = namen.join(u';') + QStringLiteral("\r\n");
    for (const auto& k : empfaenger)
        text += zeilen.value(k);
    const QByteArray daten = QStringEncoder("windows-1252").encode(text);
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return {};
    datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (datei.write(daten) != daten.size() || !datei.commit())
        return {};
    return daten;
}

}

static void BM_BareSelectsWriteTheSameDatenquelle(benchmark::State& state)
{
    Umgebung u;
    const QString pfad = u.dir.path() + QStringLiteral("/bare-serienbr.doc");
    const QStringList liste = eintraege();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = bar::datenquelle(u.dm.mainDatabase, liste, pfad).size();
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * kMieter);
}
BENCHMARK(BM_BareSelectsWriteTheSameDatenquelle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The two above in interleaved rounds; the files compared once before.
static void BM_SerienbriefImWechsel(benchmark::State& state)
{
    Umgebung u;
    const QString pfad = u.dir.path() + QStringLiteral("/bare-serienbr.doc");
    const QStringList liste = eintraege();
    auto programm = [&] {
        TSerienBrForm form(u.dm);
        form.kontext.empfaengerArt = 1;
        return form.FillRows(liste) && form.WriteDatenquelle();
    };
    {
        const bool geschrieben = programm();
        QFile datei(UserDatenPfad + QStringLiteral("serienbr.doc"));
        datei.open(QIODevice::ReadOnly);
        const QByteArray vomProgramm = datei.readAll();
        const QByteArray bare = bar::datenquelle(u.dm.mainDatabase, liste, pfad);
        if (!geschrieben || bare.isEmpty())
            bench::verschiedeneErgebnisse(QStringLiteral("no data source written"));
        if (bare != vomProgramm) {
            const QStringList p = QString::fromLatin1(vomProgramm).split(QStringLiteral("\r\n"));
            const QStringList r = QString::fromLatin1(bare).split(QStringLiteral("\r\n"));
            bench::verschiedeneErgebnisse(bench::ersterUnterschied(p, r));
        }
        if (QFile(pfad).permissions() != datei.permissions())
            bench::verschiedeneErgebnisse(QStringLiteral("the data sources differ in their permissions"));
    }
    bench::imWechsel(
        state, "merge data source of 500 tenants",
        [&] {
            if (!programm())
                bench::verschiedeneErgebnisse(QStringLiteral("the program wrote no data source"));
        },
        [&] {
            if (bar::datenquelle(u.dm.mainDatabase, liste, pfad).isEmpty())
                bench::verschiedeneErgebnisse(QStringLiteral("the reference wrote no data source"));
        },
        1.2);
}
BENCHMARK(BM_SerienbriefImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
