// The house statements of 100 houses (HAUSABR_EA, one house after the other, on
// cash and on accrual basis) for the last year of a firm with 1,000,000
// bookings, beside the same statements computed the bare way (see the reference),
// in interleaved rounds.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/db/Database.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

using namespace domv;

namespace {

Database* database = nullptr;
QDate von, bis;

bench::FirmSize firma()
{
    bench::FirmSize s;
    s.houses = 100;
    s.unitsPerHouse = 20;
    s.bookings = 1000000;
    return s;
}

// The bare way to the same statements: one plain select of every booking up to the
// end of the year, the payment parts and the accounts, and the rule of the
// statement in plain C++ (one pass, all houses at once). It yields the same lines
// (income and expense accounts with movements, stock accounts with a balance or a
// movement) with the same sums, so its counters match the program's. What stays
// above it: a statement is made per house, and a stock line needs its account's
// whole history for the opening balance, which per house is read through the
// account's index (a page per booking) while the one pass reads each page once.
struct Bewegung {
    double ein = 0, aus = 0, ust = 0;
    void add(double x, double mwst)
    {
        (x > 0 ? ein : aus) += std::abs(x);
        ust += x - x / (1 + mwst / 100.0);
    }
};
struct Bestand {
    double vorher = 0, soll = 0, haben = 0;
};
struct Posten {
    int onrSoll = 0, kSoll = 0;
    double mwst = 0;
    bool gelesen = false;
};

quint64 schluessel(int onr, int knr) { return (quint64(quint32(onr)) << 32) | quint32(knr); }

void referenzAbrechnung(bool ist, qint64& zeilen, double& summe)
{
    struct Konto {
        int klasse;
        int ifrei;
    };
    std::unordered_map<quint64, Konto> konten;
    {
        Query k(*database, QStringLiteral("select ONR, KNR, KKLASSE, coalesce(IFREI1, 0) from KONTEN where ONR <> 0"));
        k.exec();
        while (k.next())
            konten[schluessel(k.value(0).toInt(), k.value(1).toInt())] = {k.value(2).toInt(), k.value(3).toInt()};
    }
    std::unordered_map<int, double> anteil;
    {
        Query o(*database, QStringLiteral("select ONR, coalesce(HUWERT, 0) from OBJEKTE where ONR <> 0"));
        o.exec();
        while (o.next())
            anteil[o.value(0).toInt()] = o.value(1).toDouble();
    }
    struct Teil {
        int knr;
        double betrag, mwst;
    };
    std::unordered_multimap<int, Teil> teile;
    if (ist) {
        Query z(*database, QStringLiteral("select BNR, KNR, BETRAG, coalesce(MWSTOP, 0) from BUCHZAHL"));
        z.exec();
        while (z.next())
            teile.emplace(z.value(0).toInt(), Teil{z.value(1).toInt(), z.value(2).toDouble(), z.value(3).toDouble()});
    }
    auto istBestand = [&](quint64 key) {
        const auto it = konten.find(key);
        return it != konten.end()
               && (it->second.klasse == 20 || it->second.klasse == 22 || it->second.klasse == 24 || it->second.klasse == 27);
    };
    std::unordered_map<quint64, Bewegung> bewegung;
    std::unordered_map<quint64, Bestand> bestand;
    std::vector<Posten> posten;
    struct Zahlung {
        int onr, opnr;
        double betrag;
    };
    std::vector<Zahlung> lieferanten;
    Query q(*database, QStringLiteral("select BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, BETRAG, "
                                      "coalesce(MWST, 0), KNROP, coalesce(MWSTOP, 0), OPNR from BUCHUNG where DATUM < :BP"));
    q.bind(QStringLiteral("BP"), bis.addDays(1));
    q.exec();
    while (q.next()) {
        const int bnr = q.value(0).toInt(), os = q.value(1).toInt(), oh = q.value(2).toInt();
        const int ks = q.value(3).toInt(), kh = q.value(4).toInt(), as = q.value(5).toInt(), ah = q.value(6).toInt();
        const QDate d = q.value(7).toDate();
        const double b = q.value(8).toDouble(), mwst = q.value(9).toDouble();
        if (bnr >= 0) {
            if (std::size_t(bnr) >= posten.size())
                posten.resize(std::size_t(bnr) + 1 + posten.size() / 2);
            posten[std::size_t(bnr)] = {os, ks, mwst, true};
        }
        const quint64 soll = schluessel(os, ks), haben = schluessel(oh, kh);
        for (const auto& [key, x] : {std::pair{soll, b}, std::pair{haben, -b}}) {
            if (!istBestand(key))
                continue;
            Bestand& s = bestand[key];
            if (d < von)
                s.vorher += x;
            else
                (x > 0 ? s.soll : s.haben) += std::abs(x);
        }
        if (d < von)
            continue;
        if (!ist || as == 20)
            bewegung[haben].add(b, mwst);
        if (!ist || ah == 20)
            bewegung[soll].add(-b, mwst);
        if (!ist)
            continue;
        const bool einnahme = (ah == 60 || ah == 62 || ah == 64) && as == 20;
        const bool rueckzahlung = (as == 60 || as == 62 || as == 64) && ah == 20;
        if (einnahme || rueckzahlung) {
            const int onr = einnahme ? oh : os;
            const double vz = einnahme ? 1 : -1;
            const auto [von_, bis_] = teile.equal_range(bnr);
            if (von_ != bis_) {
                for (auto it = von_; it != bis_; ++it)
                    bewegung[schluessel(onr, it->second.knr)].add(vz * it->second.betrag, it->second.mwst);
            } else if (!q.isNull(10)) {
                bewegung[schluessel(onr, q.value(10).toInt())].add(vz * b, q.value(11).toDouble());
            }
        }
        if (as == 71 && ah == 20 && !q.isNull(12))
            lieferanten.push_back({oh, q.value(12).toInt(), b});
    }
    q.close();
    for (const Zahlung& z : lieferanten) {
        Posten p = z.opnr >= 0 && std::size_t(z.opnr) < posten.size() ? posten[std::size_t(z.opnr)] : Posten{};
        if (!p.gelesen) { // an item dated after the year: read on its own
            Query i(*database, QStringLiteral("select ONRSOLL, KSOLL, coalesce(MWST, 0) from BUCHUNG where BNR = :N"));
            i.bind(QStringLiteral("N"), z.opnr);
            i.exec();
            if (i.next())
                p = {i.value(0).toInt(), i.value(1).toInt(), i.value(2).toDouble(), true};
        }
        if (p.gelesen && p.onrSoll == z.onr)
            bewegung[schluessel(z.onr, p.kSoll)].add(-z.betrag, p.mwst);
    }
    zeilen = 0;
    summe = 0;
    for (const auto& [key, m] : bewegung) {
        const auto k = konten.find(key);
        if (k == konten.end())
            continue;
        const int klasse = k->second.klasse;
        if (!(klasse == 1 || (klasse >= 10 && klasse <= 19) || (klasse >= 110 && klasse <= 170)) || int(key >> 32) == 0)
            continue;
        const double saldo = m.ein - m.aus;
        const double ustA = klasse == 1 ? -m.ust : 0;
        const double anrech =
            k->second.ifrei == 1 ? ustA : k->second.ifrei == 2 ? ustA * anteil[int(key >> 32)] / 100.0 : 0;
        ++zeilen;
        summe += saldo + (klasse == 1 ? 0 : m.ust) + ustA + anrech;
    }
    for (const auto& [key, s] : bestand) {
        if (int(key >> 32) == 0 || (s.vorher == 0 && s.soll == 0 && s.haben == 0))
            continue;
        ++zeilen;
        summe += s.vorher + s.soll - s.haben;
    }
}

void programmAbrechnung(bool istRechnung, qint64& zeilen, double& summe)
{
    const QString ist = istRechnung ? QStringLiteral("J") : QStringLiteral("N");
    zeilen = 0;
    summe = 0;
    Query q(*database, QStringLiteral("select * from HAUSABR_EA (:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, 'N', 'J', 'J', 'N', 2, "
                                      ":DTBISPLUS, :IST) order by EA, AUS, KVERTEILUNG, KLASSE, KNRSTR, KNR"));
    for (int onr = 1; onr <= firma().houses; ++onr) {
        q.bind({{QStringLiteral("DTVON"), von}, {QStringLiteral("DTBIS"), bis}, {QStringLiteral("VON_ONR"), onr},
                {QStringLiteral("BIS_ONR"), onr}, {QStringLiteral("DTBISPLUS"), bis.addDays(1)}, {QStringLiteral("IST"), ist}});
        q.exec();
        while (q.next()) {
            ++zeilen;
            // the same check sum as the reference: every line's balance and VAT columns
            summe += q.value(QStringLiteral("SALDO")).toDouble() + q.value(QStringLiteral("UST_E")).toDouble()
                     + q.value(QStringLiteral("UST_A")).toDouble() + q.value(QStringLiteral("UST_AANRECH")).toDouble();
        }
        q.close();
    }
}

// Program and reference in interleaved rounds; once, outside the timing, both
// give the same number of lines and the same sum of their amounts.
void BM_HausabrechnungImWechsel(benchmark::State& state)
{
    const bool ist = state.range(0) != 0;
    qint64 zp = 0, zr = 0;
    double sp = 0, sr = 0;
    programmAbrechnung(ist, zp, sp);
    referenzAbrechnung(ist, zr, sr);
    if (zp != zr || std::abs(sp - sr) > 0.005 * std::max(1.0, double(zp)))
        bench::verschiedeneErgebnisse(QStringLiteral("house statements: %1 lines summing to %2, the reference %3 lines summing to %4")
                                          .arg(zp)
                                          .arg(sp, 0, 'f', 2)
                                          .arg(zr)
                                          .arg(sr, 0, 'f', 2));
    state.counters["rows"] = double(zp);
    bench::imWechsel(
        state, ist ? "BM_HausabrechnungImWechsel/cash" : "BM_HausabrechnungImWechsel/accrual", [&] { programmAbrechnung(ist, zp, sp); },
        [&] { referenzAbrechnung(ist, zr, sr); }, 1.2);
}

}

BENCHMARK(BM_HausabrechnungImWechsel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::prepareBenchEnvironment();
    int rc = 0;
    {
        bis = QDate(firma().lastDay.year() - 1, 12, 31);
        von = QDate(bis.year(), 1, 1);
        Database db;
        db.open(bench::firmDatabase(firma()));
        database = &db;
        rc = bench::runBenchmarks(argc, argv);
        database = nullptr;
    }
    return rc;
}
