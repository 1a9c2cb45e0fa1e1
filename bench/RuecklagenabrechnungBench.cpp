// The reserve settlement of an owners' association of 500 units: its reserve
// position computed as the window loads it (opening stock, supplies and
// withdrawals of the year, later payments of earlier years, two stock accounts
// with their payment kinds; the position and the stock accounts written, one
// unit of work), the owners taking part marked by their periods of ownership
// (every tenth unit changes hands in the year) and the owners' list read with
// each owner's part of the closing stock, as the print takes it. Beside a plain
// reference doing the same work: the same sums by plain selects, the same rows
// written by prepared updates in the same units of work, the same list read.
// Once, outside the timing, both leave the same rows and parts; then
// interleaved rounds, min and median beside the goal.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "reserves/Ruecklagenabrechnung.h"
#include "reserves/Ruecklagenbeteiligung.h"

#include <QDate>
#include <QHash>
#include <array>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kHaus = 1;
constexpr int kEinheiten = 500;
constexpr int kPosition = 1;
constexpr int kZuf = 60170, kRueck = 27000, kEntn = 27100, kBank = 1800;
constexpr int kBestand[2] = {24000, 24001};
constexpr int kSchluessel = 1;
const QDate kVon(2025, 1, 1);
const QDate kBis(2025, 12, 31);
constexpr double kZiel = 1.2;

int eigentuemerKnr(int enr, int nr) { return 200000 + enr * 100 + nr; }

void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'WEG Bench', 1, 1%2)").arg(gaCols, gaVals),
               {{QStringLiteral("ONR"), kHaus}});
    db.execute(QStringLiteral("update OBJEKTE set GA1 = :G where ONR = :ONR"), {{QStringLiteral("G"), kEinheiten * 20}, {QStringLiteral("ONR"), kHaus}});
    // A new unit may bring its owner's account along: the row is completed then.
    Query konto(db, QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KUSCHLNR1, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                   "values (:ONR, :KNR, :KNR, :BEZ, :KL, :U, 0, 0, 0) matching (ONR, KNR)"));
    auto neuesKonto = [&](int knr, const QString& bez, int klasse, const QVariant& uschl = {}) {
        konto.bind({{"ONR", kHaus}, {"KNR", knr}, {"BEZ", bez}, {"KL", klasse}, {"U", uschl}});
        konto.exec();
    };
    neuesKonto(kZuf, QStringLiteral("Zuführung Instandhaltungsrücklage"), 60, kSchluessel);
    neuesKonto(kRueck, QStringLiteral("Instandhaltungsrücklage"), 27);
    neuesKonto(kEntn, QStringLiteral("Entnahmen Rücklage"), 27);
    neuesKonto(kBank, QStringLiteral("Bank"), 20);
    for (int b : kBestand)
        neuesKonto(b, QStringLiteral("Rücklagenkonto %1").arg(b), 24);
    // The schema's own first position is this house's.
    db.execute(QStringLiteral("update or insert into RUECKPOS (NR, ONR, NAME, KZUF, KENTN, KNRP, KONTO_VZ, POS1CHECK, POS2CHECK, POS3CHECK, "
                              "POS4CHECK, POS5CHECK, POS6CHECK) values (:NR, :ONR, 'Instandhaltung', :Z, :E, :P, :Z, 'J', 'J', 'N', "
                              "'N', 'N', 'N') matching (NR)"),
               {{QStringLiteral("NR"), kPosition}, {QStringLiteral("ONR"), kHaus}, {QStringLiteral("Z"), kZuf},
                {QStringLiteral("E"), kEntn}, {QStringLiteral("P"), kRueck}});
    for (int i = 0; i < 2; ++i)
        db.execute(QStringLiteral("update or insert into RUECKBKT (NR, ONR, RUECKPOS, KNR, BEZ, ANFSTAND, ZUF, ENTN, ENDSTAND) "
                                  "values (:NR, :ONR, :P, :K, 'Festgeld', 0, 0, 0, 0) matching (NR)"),
                   {{QStringLiteral("NR"), i + 1}, {QStringLiteral("ONR"), kHaus}, {QStringLiteral("P"), kPosition}, {QStringLiteral("K"), kBestand[i]}});
    Query wohnung(db, QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (:ONR, :ENR, :BEZ)"));
    Query eigentuemer(db, QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EIGNR, EZBEGINN, EZENDE) "
                                         "values (:ONR, :KNR, :ENR, :E, :B, :EN) matching (ONR, KNR)"));
    Query anteil(db, QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1) values (:ONR, :KNR, :S) matching (ONR, KNR)"));
    for (int enr = 1; enr <= kEinheiten; ++enr) {
        wohnung.bind({{"ONR", kHaus}, {"ENR", enr}, {"BEZ", QStringLiteral("Whg. %1").arg(enr)}});
        wohnung.exec();
        const bool wechsel = enr % 10 == 0;
        for (int nr = 0; nr < (wechsel ? 2 : 1); ++nr) {
            const int knr = eigentuemerKnr(enr, nr);
            neuesKonto(knr, QStringLiteral("Eigentümer %1/%2").arg(enr).arg(nr), 62);
            eigentuemer.bind({{"ONR", kHaus}, {"KNR", knr}, {"ENR", enr}, {"E", enr * 10 + nr},
                              {"B", nr == 0 ? QVariant(QDate(2010, 1, 1)) : QVariant(QDate(2025, 7, 1))},
                              {"EN", wechsel && nr == 0 ? QVariant(QDate(2025, 6, 30)) : QVariant()}});
            eigentuemer.exec();
            anteil.bind({{"ONR", kHaus}, {"KNR", knr}, {"S", 10 + enr % 21}});
            anteil.exec();
        }
    }
    // An owner who sold before the year takes no part.
    db.execute(QStringLiteral("update EIGENTUEMER set EZENDE = '2024-12-31' where ONR = :ONR and KNR = :KNR"),
               {{QStringLiteral("ONR"), kHaus}, {QStringLiteral("KNR"), eigentuemerKnr(7, 0)}});
    Query buchung(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, TEXT) "
                                     "values (:BNR, :ONR, :S, :ONR, :H, :D, :W, :B, 'Bench')"));
    Query zahlung(db, QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG, ARTOP) values (next value for BUCHZAHL_NR_GEN, :BNR, :K, :B, :A)"));
    auto buchen = [&](int soll, int haben, double betrag, const QDate& d, const QDate& w) {
        const qint64 bnr = db.genId(QStringLiteral("BUCHUNG_BNR_GEN"));
        buchung.bind({{"BNR", bnr}, {"ONR", kHaus}, {"S", soll}, {"H", haben}, {"D", d}, {"W", w}, {"B", betrag}});
        buchung.exec();
        return bnr;
    };
    // A year of monthly supplies of every unit, an earlier year's, and a few late payments of it.
    for (int enr = 1; enr <= kEinheiten; ++enr)
        for (int m = 1; m <= 12; ++m) {
            const QDate d(2025, m, 3);
            buchen(kZuf, kRueck, 25 + enr % 7, d, d);
            if (m == 6)
                buchen(kZuf, kRueck, 200, QDate(2024, 6, 3), QDate(2024, 6, 3));
        }
    for (int i = 0; i < 20; ++i) {
        buchen(kZuf, kRueck, 30, QDate(2025, 1, 10 + i), QDate(2024, 12, 20));
        buchen(kRueck, kEntn, 1500 + i, QDate(2025, 3 + i % 9, 15), QDate(2025, 3 + i % 9, 15));
        buchen(kRueck, kZuf, 12, QDate(2025, 2, 1 + i), QDate(2025, 2, 1 + i));
    }
    // The stock accounts: transfers from the reserve split over payment kinds, and interest.
    for (int b : kBestand)
        for (int m = 1; m <= 12; ++m) {
            const QDate d(2025, m, 28);
            const qint64 bnr = buchen(b, kRueck, 6000, d, d);
            for (const auto& [art, teil] : {std::pair{1, 4000.0}, std::pair{2, 1500.0}, std::pair{7, 500.0}}) {
                zahlung.bind({{"BNR", bnr}, {"K", b}, {"B", teil}, {"A", art}});
                zahlung.exec();
            }
            buchen(b, kBank, 3.5, d, d);
            buchen(kBank, b, 1000, d, d);
            buchen(b, kRueck, 5000, QDate(2024, m, 28), QDate(2024, m, 28));
        }
    db.commitRetaining();
}

QString datenbank()
{
    return bench::cachedSchemaDatabase(QStringLiteral("ruecklagenabrechnung.fdb"), 1, fuellen);
}

struct Teil {
    int knr = 0;
    double anteil = 0, gesamt = 0, betrag = 0;
};

// ---- The program ----

std::vector<Teil> programm(Database& db)
{
    Ruecklagenabrechnung r(db);
    r.setZeitraum(kHaus, kVon, kBis);
    if (!r.PositionLaden(kPosition))
        bench::verschiedeneErgebnisse(QStringLiteral("the reserve position was not found"));
    const double endstand = r.position().value(QStringLiteral("ENDSTAND")).toDouble();
    const int schluessel = r.schluessel();
    r.Schliessen();
    Ruecklagenbeteiligung b(db);
    b.markieren(kHaus, kVon, kBis, RLDruckart::Abrechnung);
    Ruecklagenbeteiligung::Auswahl a;
    a.onr = kHaus;
    a.schluessel = schluessel;
    b.oeffnen(a);
    Dataset& ds = b.ListenIBQuery;
    const int knr = ds.fieldIndex(QStringLiteral("KNR")), an = ds.fieldIndex(QStringLiteral("ANTEIL")),
              ges = ds.fieldIndex(QStringLiteral("GESANTEIL"));
    std::vector<Teil> out;
    const int spalten = int(ds.fieldNames().size());
    for (int z = 0; z < ds.recordCount(); ++z) {
        for (int c = 0; c < spalten; ++c)
            benchmark::DoNotOptimize(ds.value(z, c));
        Teil t{ds.value(z, knr).toInt(), ds.value(z, an).toDouble(), ds.value(z, ges).toDouble(), 0};
        t.betrag = t.gesamt != 0 ? Money::Round2(endstand * t.anteil / t.gesamt) : 0.0;
        out.push_back(t);
    }
    b.schliessen();
    return out;
}

// ---- The plain reference ----

double summe(Query& q, const SqlParams& p)
{
    q.bind(p);
    q.exec();
    const double s = q.next() ? q.value(0).toDouble() : 0.0;
    q.close();
    return s;
}

// The balance of a reserve or stock account before the year by value date.
double saldoVorher(Database& db, int knr, bool sollSeite, bool mitRueckbuchung)
{
    Query q(db, QStringLiteral("select sum(iif(KSOLL = :K and WDATUM < :V, BETRAG, 0)), sum(iif(KHABEN = :K and WDATUM < :V, BETRAG, 0)) "
                               "from BUCHUNG where ONRSOLL = :O and ONRHABEN = :O and (KSOLL = :K or KHABEN = :K)"));
    Query e(db, QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL = :O and KSOLL = :K and KHABEN = 98000"));
    q.bind({{"K", knr}, {"V", kVon}, {"O", kHaus}});
    q.exec();
    q.next();
    const double d = q.value(0).toDouble(), h = q.value(1).toDouble();
    q.close();
    const double rueck = summe(e, {{"O", kHaus}, {"K", knr}});
    const double b = sollSeite ? d - h : h - d;
    return mitRueckbuchung ? b + rueck : b - rueck;
}

std::vector<Teil> referenz(Database& db)
{
    int kzuf = 0, kentn = 0, knrp = 0, uschl = 0;
    std::array<bool, 6> haken{};
    {
        Query q(db, QStringLiteral("select P.KZUF, P.KENTN, P.KNRP, K.KUSCHLNR1, P.POS1CHECK, P.POS2CHECK, P.POS3CHECK, P.POS4CHECK, "
                                   "P.POS5CHECK, P.POS6CHECK from RUECKPOS P left join KONTEN K on K.ONR = :O and K.KNR = P.KZUF "
                                   "where P.NR = :NR"));
        q.bind({{"O", kHaus}, {"NR", kPosition}});
        q.exec();
        q.next();
        kzuf = q.value(0).toInt();
        kentn = q.value(1).toInt();
        knrp = q.value(2).toInt();
        uschl = q.value(3).toInt() > 0 ? q.value(3).toInt() : 50;
        for (int i = 0; i < 6; ++i)
            haken[size_t(i)] = q.value(4 + i).toString().trimmed() == QLatin1String("J");
    }
    const double anfstand = Money::Round2(saldoVorher(db, knrp, false, false));
    double zuf = 0, entnahmen = 0, nachz = 0;
    {
        Query q(db, QStringLiteral("select KSOLL, KHABEN, BETRAG from BUCHUNG where ONRSOLL = :O and (KSOLL = :P or KHABEN = :P) "
                                   "and WDATUM between :V and :B and ARTOP is null"));
        q.bind({{"O", kHaus}, {"P", knrp}, {"V", kVon}, {"B", kBis}});
        q.exec();
        while (q.next()) {
            const int s = q.value(0).toInt(), h = q.value(1).toInt();
            const double b = q.value(2).toDouble();
            zuf += s == kzuf && h == knrp ? b : s == knrp && h == kzuf ? -b : 0;
            entnahmen += s == knrp && h == kentn ? b : s == kentn && h == knrp ? -b : 0;
        }
        Query n(db, QStringLiteral("select sum(iif(KSOLL = :Z, BETRAG, -BETRAG)) from BUCHUNG where ONRSOLL = :O "
                                   "and (KSOLL = :Z or KHABEN = :Z) and DATUM between :V and :B and WDATUM < :V and ARTOP is null"));
        nachz = summe(n, {{"O", kHaus}, {"Z", kzuf}, {"V", kVon}, {"B", kBis}});
    }
    std::array<double, 6> posten{};
    double endstand = 0;
    {
        UnitOfWork uow(db);
        std::vector<std::pair<int, int>> konten;
        Query q(db, QStringLiteral("select NR, KNR from RUECKBKT where ONR = :O and RUECKPOS = :P order by KNR"));
        q.bind({{"O", kHaus}, {"P", kPosition}});
        q.exec();
        while (q.next())
            konten.emplace_back(q.value(0).toInt(), q.value(1).toInt());
        Query arten(db, QStringLiteral("select z.ARTOP, sum(z.BETRAG) from BUCHZAHL z join BUCHUNG b on b.BNR = z.BNR "
                                       "where b.ONRSOLL = :O and b.KSOLL = :K and b.KHABEN = :P and b.WDATUM between :V and :B "
                                       "group by z.ARTOP"));
        Query bewegung(db, QStringLiteral("select sum(iif(ONRHABEN = :O and KHABEN = :K, -BETRAG, 0)), "
                                          "sum(iif(ONRHABEN = :O and KHABEN = :K, 0, BETRAG)) from BUCHUNG "
                                          "where ((ONRSOLL = :O and KSOLL = :K) or (ONRHABEN = :O and KHABEN = :K)) "
                                          "and WDATUM between :V and :B and ARTOP is null and KSOLL <> 98000 and KHABEN <> 98000"));
        Query schreiben(db, QStringLiteral("update RUECKBKT set ANFSTAND = :A, ZUF = :Z, ENTN = :E, ENDSTAND = :END, POS1 = :P1, "
                                           "POS2 = :P2, POS3 = :P3, POS4 = :P4, POS5 = :P5, POS6 = :P6 where NR = :NR"));
        for (const auto& [nr, knr] : konten) {
            std::array<double, 6> p{};
            double alle = 0;
            arten.bind({{"O", kHaus}, {"K", knr}, {"P", knrp}, {"V", kVon}, {"B", kBis}});
            arten.exec();
            while (arten.next()) {
                const int art = arten.value(0).isNull() ? 0 : arten.value(0).toInt();
                p[size_t(art >= 1 && art <= 6 ? art - 1 : 0)] += arten.value(1).toDouble();
                alle += arten.value(1).toDouble();
            }
            for (double& x : p)
                x = Money::Round2(x);
            const double a = Money::Round2(saldoVorher(db, knr, true, true));
            bewegung.bind({{"O", kHaus}, {"K", knr}, {"V", kVon}, {"B", kBis}});
            bewegung.exec();
            bewegung.next();
            const double e = Money::Round2(bewegung.value(0).toDouble()), z = Money::Round2(bewegung.value(1).toDouble());
            bewegung.close();
            schreiben.bind({{"A", a}, {"Z", z}, {"E", e}, {"END", Money::Round2(a + z + e + Money::Round2(alle))}, {"P1", p[0]},
                            {"P2", p[1]}, {"P3", p[2]}, {"P4", p[3]}, {"P5", p[4]}, {"P6", p[5]}, {"NR", nr}});
            schreiben.exec();
            for (int i = 0; i < 6; ++i)
                posten[size_t(i)] += p[size_t(i)];
        }
        endstand = anfstand + Money::Round2(zuf) + Money::Round2(-entnahmen);
        for (int i = 0; i < 6; ++i)
            if (haken[size_t(i)])
                endstand += Money::Round2(posten[size_t(i)]);
        endstand = Money::Round2(endstand);
        SqlParams p{{"A", anfstand}, {"Z", Money::Round2(zuf)}, {"E", Money::Round2(-entnahmen)}, {"N", Money::Round2(nachz)},
                    {"V", kVon}, {"B", kBis}, {"END", endstand}, {"U", uschl}, {"NR", kPosition}};
        for (int i = 0; i < 6; ++i)
            p.insert(QStringLiteral("P%1").arg(i + 1), Money::Round2(posten[size_t(i)]));
        db.execute(QStringLiteral("update RUECKPOS set USCHL = :U, ANFSTAND = :A, ZUF = :Z, ENTN = :E, ZUFNACHZ = :N, POS1 = :P1, "
                                  "POS2 = :P2, POS3 = :P3, POS4 = :P4, POS5 = :P5, POS6 = :P6, DTVON = :V, DTBIS = :B, "
                                  "ENDSTAND = :END where NR = :NR"),
                   p);
        uow.commit();
    }
    {
        // The owners taking part in the year, by their periods of ownership; a unit of
        // several owners marks each with their number.
        UnitOfWork uow(db);
        Query q(db, QStringLiteral("select KNR, EZBEGINN, EZENDE from EIGENTUEMER where ONR = :O order by KNR"));
        q.bind({{"O", kHaus}});
        q.exec();
        db.execute(QStringLiteral("update KONTEN set KABRECHNEN = 0 where ONR = :O"), {{"O", kHaus}});
        Query mark(db, QStringLiteral("update KONTEN set IHRABRVON = :V, IHRABRBIS = :B, KABRECHNEN = :N where ONR = :O and KNR = :K"));
        QHash<int, std::vector<std::pair<int, std::pair<QDate, QDate>>>> einheiten;
        std::vector<int> reihe;
        while (q.next()) {
            const QDate start = q.value(1).isNull() ? QDate(1900, 1, 1) : q.value(1).toDate();
            const QDate ende = q.value(2).isNull() ? QDate(9999, 12, 31) : q.value(2).toDate();
            if (start > kBis || ende < kVon)
                continue;
            // The period of the year the owner held the unit.
            const QDate von = std::max(start, kVon), bis = std::min(ende, kBis);
            const int knr = q.value(0).toInt();
            if (!einheiten.contains((knr - 200000) / 100))
                reihe.push_back((knr - 200000) / 100);
            einheiten[(knr - 200000) / 100].push_back({knr, {von, bis}});
        }
        for (const int e : reihe) {
            const auto& konten = einheiten[e];
            for (const auto& [knr, zeit] : konten) {
                mark.bind({{"V", zeit.first}, {"B", zeit.second}, {"N", int(konten.size())}, {"O", kHaus}, {"K", knr}});
                mark.exec();
            }
        }
        uow.commit();
    }
    std::vector<Teil> out;
    // The list's columns, as the print reads them.
    Query l(db, QStringLiteral("select e.KNR, coalesce(a.S%1, 0), coalesce(o.GA%1, 0), e.ONR, e.ENR, e.EIGNR, o.OBEZ, o.OSTRASSE, "
                               "o.OPLZORT, v.VERWNAME, v.VERWFIRMA, v.VERWSTR, v.VERWORT, v.VERWTEL, w.EBEZ, e.EZBEGINN, e.EZENDE, "
                               "e.IST_RL_POS, e.SOLL_RL_POS, k.KABRECHNEN, k.IHRABRVON, k.IHRABRBIS "
                               "from EIGENTUEMER e join OBJEKTE o on o.ONR = e.ONR "
                               "left join ANTEILE a on a.ONR = e.ONR and a.KNR = e.KNR "
                               "left join WOHNUNG w on w.ONR = e.ONR and w.ENR = e.ENR left join VERWALTER v on v.NR = o.VERWNR "
                               "join KONTEN k on k.ONR = e.ONR and k.KNR = e.KNR where e.ONR = :O and k.KABRECHNEN > 0 "
                               "order by e.ONR, e.KNR")
                    .arg(uschl));
    l.bind({{"O", kHaus}});
    l.exec();
    while (l.next()) {
        for (int c = 3; c < l.columnCount(); ++c)
            benchmark::DoNotOptimize(l.value(c));
        Teil t{l.value(0).toInt(), l.value(1).toDouble(), l.value(2).toDouble(), 0};
        t.betrag = t.gesamt != 0 ? Money::Round2(endstand * t.anteil / t.gesamt) : 0.0;
        out.push_back(t);
    }
    db.commitRetaining();
    return out;
}

QStringList text(const std::vector<Teil>& teile)
{
    QStringList out;
    for (const Teil& t : teile)
        out << QStringLiteral("%1|%2|%3|%4").arg(t.knr).arg(t.anteil).arg(t.gesamt).arg(t.betrag, 0, 'f', 2);
    return out;
}

QStringList gespeichert(Database& db)
{
    return bench::zeilenAlsText(db, QStringLiteral("select * from RUECKPOS order by NR"))
           + bench::zeilenAlsText(db, QStringLiteral("select * from RUECKBKT order by NR"))
           + bench::zeilenAlsText(db, QStringLiteral("select KNR, KABRECHNEN, IHRABRVON, IHRABRBIS from KONTEN where ONR = :O order by KNR"),
                                  {{QStringLiteral("O"), kHaus}});
}

void leeren(Database& db)
{
    db.execute(QStringLiteral("update RUECKPOS set USCHL = null, ANFSTAND = null, ZUF = null, ENTN = null, ZUFNACHZ = 0, POS1 = null, "
                              "POS2 = null, POS3 = null, POS4 = null, POS5 = null, POS6 = null, DTVON = null, DTBIS = null, ENDSTAND = null"));
    db.execute(QStringLiteral("update RUECKBKT set ANFSTAND = 0, ZUF = 0, ENTN = 0, ENDSTAND = 0, POS1 = null, POS2 = null, POS3 = null, "
                              "POS4 = null, POS5 = null, POS6 = null"));
    db.execute(QStringLiteral("update KONTEN set KABRECHNEN = null, IHRABRVON = null, IHRABRBIS = null where ONR = :O"), {{"O", kHaus}});
    db.commitRetaining();
}

}

static void BM_Ruecklagenabrechnung500ImWechsel(benchmark::State& state)
{
    Database db;
    db.open(datenbank());
    leeren(db);
    const QStringList p = text(programm(db));
    const QStringList pRows = gespeichert(db);
    leeren(db);
    const QStringList r = text(referenz(db));
    const QStringList rRows = gespeichert(db);
    if (const QString u = bench::ersterUnterschied(pRows, rRows); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("stored rows: ") + u);
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("owners' parts: ") + u);
    if (p.size() < kEinheiten)
        bench::verschiedeneErgebnisse(QStringLiteral("fewer owners than units take part"));
    state.counters["eigentuemer"] = double(p.size());
    bench::imWechsel(
        state, "reserve settlement of 500 units",
        [&] { benchmark::DoNotOptimize(programm(db).data()); },
        [&] { benchmark::DoNotOptimize(referenz(db).data()); }, kZiel, [&](bool) { leeren(db); });
    db.close();
}
BENCHMARK(BM_Ruecklagenabrechnung500ImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
