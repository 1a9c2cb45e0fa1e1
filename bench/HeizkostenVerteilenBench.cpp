// The heating-cost distribution over a house of 999 tenant accounts, beside a
// bare distribution doing the same work: it reads the accounts with their
// occupancy, their shares in the run and the user-change fees of the period
// (summed per account) by three plain selects, computes the same parts with the same
// formulas and the same cent rule in plain C++, and writes the same columns of
// the same ANTEILE rows through one prepared update. Both work in one
// transaction, rolled back outside the timing. Once, before the timing, both
// run and the stored columns are compared row by row; then interleaved rounds.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "heatingcosts/Heizkostenverteilung.h"

#include <QDate>
#include <QHash>
#include <benchmark/benchmark.h>
#include <string>

using namespace domv;
namespace HV = Heizkostenverteilung;

namespace {

constexpr int kHouse = 1;
constexpr int kAccounts = 999;
constexpr int kRun = 1;
constexpr double kZiel = 1.2;

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Bench', 0, 1%2)").arg(gaCols, gaVals), {{"ONR", kHouse}});
    Query konto(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) values (:ONR, :KNR, :KNR, 'J', 0, 0, 0)"));
    Query bewohner(db, QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, VBEGINN, VENDE, BNWG) values (:ONR, :KNR, :ENR, :KNR, 'Mieter', :VON, :BIS, :NWG)"));
    Query anteil(db, QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1, S5, S6, S7) values (:ONR, :KNR, :A, :B, :C, :D) matching (ONR, KNR)"));
    Query abr(db, QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S1, S5, S6, S7) values (:ID, :ONR, :KNR, :A, :B, :C, :D)"));
    // The user-change fees are posted against the heating-cost account and linked to the tenant.
    konto.bind({{"ONR", kHouse}, {"KNR", 40000}});
    konto.exec();
    Query buchung(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                     "values (:BNR, :ONR, 40000, :ONR, :KNR, :D, :D, :BETRAG, 0, 'Nutzerwechselgebühr')"));
    Query nwg(db, QStringLiteral("insert into BUCHHK_NWG (BNR, ONR, KNR) values (:BNR, :ONR, :KNR)"));
    auto gebuehr = [&](int knr, const QDate& d, double betrag) {
        const int bnr = int(db.genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        buchung.bind({{"BNR", bnr}, {"ONR", kHouse}, {"KNR", knr}, {"D", d}, {"BETRAG", betrag}});
        buchung.exec();
        nwg.bind({{"BNR", bnr}, {"ONR", kHouse}, {"KNR", knr}});
        nwg.exec();
    };
    // Two tenants per unit, every one of them in the period: a change on 1 April
    // in the first units, on 1 July in the others. Every seventh unit pays the
    // user-change fee, once in the period and once before it.
    int n = 0;
    for (int e = 1; n < kAccounts; ++e) {
        const int base = 100000 + e * 100;
        const bool wechsel = e >= 500;
        struct Teil {
            int knr;
            QDate von, bis;
        };
        const Teil teile[2] = {{base, wechsel ? QDate(2025, 7, 1) : QDate(2025, 4, 1), QDate()},
                               {base + 1, QDate(2015, 1, 1), wechsel ? QDate(2025, 6, 30) : QDate(2025, 3, 31)}};
        for (const Teil& t : teile) {
            if (n++ >= kAccounts)
                break;
            konto.bind({{"ONR", kHouse}, {"KNR", t.knr}});
            konto.exec();
            bewohner.bind({{"ONR", kHouse}, {"KNR", t.knr}, {"ENR", e}, {"VON", t.von}, {"BIS", t.bis.isValid() ? QVariant(t.bis) : QVariant(QMetaType(QMetaType::QDate))},
                           {"NWG", e % 7 == 0 ? "J" : "N"}});
            bewohner.exec();
            const SqlParams s{{"ONR", kHouse}, {"KNR", t.knr}, {"A", 40 + e % 50}, {"B", e % 30}, {"C", e % 40}, {"D", 100 + e % 500}};
            anteil.bind(s);
            anteil.exec();
            SqlParams r = s;
            r.insert("ID", kRun);
            abr.bind(r);
            abr.exec();
            if (e % 7 == 0) {
                gebuehr(t.knr, t.von.isValid() && t.von.year() == 2025 ? t.von : QDate(2025, 1, 15), 25.5 + e % 5);
                gebuehr(t.knr, QDate(2024, 12, 31), 40);
            }
        }
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("heizkosten.fdb"), fillHouse);
}

HV::Abrechnung abrechnung()
{
    HV::Abrechnung a;
    a.onr = kHouse;
    a.von = QDate(2025, 1, 1);
    a.bis = QDate(2025, 12, 31);
    a.lauf = kRun;
    a.schluessel = {HV::Schluessel{1, 1, 40000}, HV::Schluessel{7, 4, 300000}, HV::Schluessel{1, 1, 40000}, HV::Schluessel{5, 4, 15000},
                    HV::Schluessel{6, 4, 20000}};
    a.kosten = HV::kostenanteile(48000, 30, 70, 30, 70, 9000, 1200, 7000);
    return a;
}

// ---------------------------------------------------------------------------
// The bare distribution

// Per mille of a year's degree days by calendar month.
constexpr double kGradtage[12] = {170, 150, 130, 80, 40, 13.3333, 13.3333, 13.3333, 30, 80, 120, 160};

// The degree days of b..e over the calendar years of the period; a whole month
// counts its weight, a part of it the weight by its days.
double gradtage(const QDate& b, const QDate& e, const QDate& von, const QDate& bis)
{
    double s = 0;
    for (int y = von.year(); y <= bis.year(); y += std::max(1, bis.year() - von.year())) {
        for (int m = 1; m <= 12; ++m) {
            const QDate erster(y, m, 1);
            const int laenge = erster.daysInMonth();
            const QDate x = std::max(erster, b), z = std::min(QDate(y, m, laenge), e);
            const int d = z < x ? 0 : int(x.daysTo(z)) + 1;
            if (d == laenge)
                s += kGradtage[m - 1];
            else if (d > 0)
                s += d * kGradtage[m - 1] / laenge;
        }
    }
    return s;
}

// Distributes as the program does for tenant accounts and returns the rows
// written. The shares come by their own select: joined to the accounts they
// cost an index look-up per account.
int bareVerteilen(Database& db, const HV::Abrechnung& a)
{
    QString spalten;
    for (const HV::Schluessel& s : a.schluessel)
        spalten += s.gewaehlt() ? QStringLiteral(", S%1").arg(s.nr) : QStringLiteral(", 0");
    Query konten(db, QStringLiteral("select K.KNR, P.VBEGINN, P.VENDE, P.BNWG from KONTEN K join BEWOHNER P on P.ONR=K.ONR and P.KNR=K.KNR "
                                    "where K.ONR=:ONR and K.KNR between 100000 and 199999 order by K.KNR"));
    Query schluessel(db, QStringLiteral("select KNR") + spalten
                             + QStringLiteral(" from ABRANTEILE where ID=:ID and ONR=:ONR and KNR between 100000 and 199999"));
    Query gebuehren(db, QStringLiteral("select H.KNR, sum(B.BETRAG) from BUCHHK_NWG H join BUCHUNG B on B.BNR=H.BNR "
                                       "where H.ONR=:ONR and H.KNR between 100000 and 199999 and B.WDATUM between :VON and :BIS group by H.KNR"));
    Query update(db, QStringLiteral("update ANTEILE set H1=:H1, H2=:H2, H3=:H3, H4=:H4, H5=:H5, ZF1=:ZF1, ZF2=:ZF2, ZF3=:ZF3, ZF4=:ZF4, "
                                    "ZF5=:ZF5, NWG=:NWG, HEIZK=:HEIZK where ONR=:ONR and KNR=:KNR"));
    static const QString hName[5] = {"H1", "H2", "H3", "H4", "H5"}, zfName[5] = {"ZF1", "ZF2", "ZF3", "ZF4", "ZF5"};

    QHash<int, std::array<double, 5>> anteile;
    schluessel.bind({{"ID", a.lauf}, {"ONR", a.onr}});
    schluessel.exec();
    while (schluessel.next()) {
        const int knr = schluessel.value(0).toInt();
        if (!anteile.contains(knr))
            anteile.insert(knr, {schluessel.value(1).toDouble(), schluessel.value(2).toDouble(), schluessel.value(3).toDouble(),
                                 schluessel.value(4).toDouble(), schluessel.value(5).toDouble()});
    }
    QHash<int, double> gebuehr;
    gebuehren.bind({{"ONR", a.onr}, {"VON", a.von}, {"BIS", a.bis}});
    gebuehren.exec();
    while (gebuehren.next())
        gebuehr.insert(gebuehren.value(0).toInt(), gebuehren.value(1).toDouble());

    const double gradtageJahr = gradtage(a.von, a.bis, a.von, a.bis);
    const double tageJahr = double(a.von.daysTo(a.bis) + 1);
    const double teil[4] = {a.kosten.grundanteilHeizung, a.kosten.verbrauchsanteilHeizung, a.kosten.grundanteilWarmwasser,
                            a.kosten.verbrauchsanteilWarmwasser};
    update.bind("ONR", a.onr);
    int geschrieben = 0;
    konten.bind("ONR", a.onr);
    konten.exec();
    while (konten.next()) {
        const int knr = konten.value(0).toInt();
        QDate b = konten.value(1).toDate(), e = konten.value(2).toDate();
        if ((b.isValid() && b > a.bis) || (e.isValid() && e < a.von))
            continue;
        b = !b.isValid() || b < a.von ? a.von : b;
        e = !e.isValid() || e > a.bis ? a.bis : e;
        const bool ganz = b == a.von && e == a.bis;
        const double tage = ganz ? 1.0 : double(b.daysTo(e) + 1) / tageJahr;
        const double grad = ganz ? 1.0 : gradtage(b, e, a.von, a.bis) / gradtageJahr;
        const double bruch[4] = {grad, grad, tage, tage};
        const std::array<double, 5> s = anteile.value(knr);
        double h[5] = {}, zf[5] = {};
        for (int i = 0; i < 4; ++i) {
            const HV::Schluessel& k = a.schluessel[size_t(i)];
            if (k.gewaehlt() && k.gesamt != 0) {
                zf[i] = k.art == 1 ? bruch[i] : 1.0;
                h[i] = s[size_t(i)] * zf[i] * teil[i] / k.gesamt;
            }
            if (h[i] == 0)
                zf[i] = 0;
        }
        const HV::Schluessel& kw = a.schluessel[4];
        if (kw.gewaehlt() && kw.gesamt != 0)
            h[4] = s[4] * a.kosten.kaltwasserGesamt / kw.gesamt;
        zf[4] = h[4] != 0 ? 1 : 0;
        const double nwg = konten.value(3).toString().trimmed() == u"J" ? gebuehr.value(knr) : 0.0;
        double heizk = Money::CentRunden(nwg);
        for (double x : h)
            heizk += Money::CentRunden(x);
        for (int i = 0; i < 5; ++i) {
            update.bind(hName[i], h[i]);
            update.bind(zfName[i], zf[i]);
        }
        update.bind("NWG", nwg);
        update.bind("HEIZK", heizk);
        update.bind("KNR", knr);
        update.exec();
        ++geschrieben;
    }
    return geschrieben;
}

// The columns the distribution writes, one line per row of the house.
QStringList gespeichert(Database& db)
{
    QStringList zeilen;
    Query q(db, QStringLiteral("select KNR, H1, H2, H3, H4, H5, ZF1, ZF2, ZF3, ZF4, ZF5, NWG, HEIZK from ANTEILE where ONR=:ONR order by KNR"));
    q.bind("ONR", kHouse);
    q.exec();
    while (q.next()) {
        QStringList felder;
        for (int i = 0; i < q.columnCount(); ++i)
            felder << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        zeilen << felder.join(u'|');
    }
    return zeilen;
}

// Runs the program and the bare distribution, each rolled back, and compares
// what they stored. Empty when the same, else the first difference.
std::string vergleichen(Database& db)
{
    const HV::Abrechnung a = abrechnung();
    const QStringList vorher = gespeichert(db);
    const size_t konten = HV::HeizkostenVerteilen(db, a).size();
    const QStringList programm = gespeichert(db);
    db.rollbackRetaining();
    const int bare = bareVerteilen(db, a);
    const QStringList referenz = gespeichert(db);
    db.rollbackRetaining();
    if (konten != size_t(kAccounts) || bare != kAccounts)
        return "not every account was distributed: program " + std::to_string(konten) + ", reference " + std::to_string(bare);
    if (programm == vorher)
        return "the program wrote nothing";
    return bench::ersterUnterschied(programm, referenz).toStdString();
}

}

static void BM_HeizkostenVerteilenImWechsel(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    if (const std::string fehler = vergleichen(db); !fehler.empty())
        bench::verschiedeneErgebnisse(QString::fromStdString(fehler));
    const HV::Abrechnung a = abrechnung();
    size_t konten = 0;
    bench::imWechsel(
        state, "Heating-cost distribution over 999 accounts against the same work", [&] { konten = HV::HeizkostenVerteilen(db, a).size(); },
        [&] { benchmark::DoNotOptimize(bareVerteilen(db, a)); }, kZiel, {}, [&] { db.rollbackRetaining(); });
    state.counters["accounts"] = double(konten);
    db.close();
}
BENCHMARK(BM_HeizkostenVerteilenImWechsel)->Unit(benchmark::kMillisecond)->Iterations(21)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
