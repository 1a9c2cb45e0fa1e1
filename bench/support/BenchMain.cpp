#include "bench/support/BenchMain.h"
#include "core/db/Dataset.h"

#include "bench/support/FirmDatabase.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace domv::bench {

namespace {
QStringList& verfehlt()
{
    static QStringList namen;
    return namen;
}
}

int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (verfehlt().isEmpty())
        return 0;
    std::fprintf(stderr, "goal missed: %s\n", qPrintable(verfehlt().join(QStringLiteral(", "))));
    std::fflush(stderr);
    return 1;
}

void zielVerfehlt(const char* name)
{
    verfehlt() << QString::fromUtf8(name);
}

bool zielPruefen(const char* name, double verhaeltnisMedian, double verhaeltnisMin, double ziel, QString* text)
{
    const bool gehalten = ziel <= 0 || (verhaeltnisMedian <= ziel && verhaeltnisMin <= ziel);
    if (text)
        *text = ziel > 0 ? QStringLiteral("goal <= %1x: %2").arg(ziel, 0, 'f', 1).arg(gehalten ? QStringLiteral("met") : QStringLiteral("missed"))
                         : QStringLiteral("no goal set");
    if (!gehalten)
        zielVerfehlt(name);
    return gehalten;
}

void verschiedeneErgebnisse(const QString& unterschied)
{
    std::fprintf(stderr, "program and reference differ: %s\n", qPrintable(unterschied));
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

QStringList zeilenAlsText(Database& db, const QString& sql, const SqlParams& params)
{
    QStringList out;
    Query q(db, sql);
    q.bind(params);
    q.exec();
    while (q.next()) {
        QString z;
        for (int i = 0; i < q.columnCount(); ++i)
            z += (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString()) + u'|';
        out << z;
    }
    return out;
}

QStringList tabellenZeilen(Database& db, const QString& bedingung, const std::vector<Tabellenauszug>& tabellen)
{
    QStringList zeilen;
    for (const Tabellenauszug& t : tabellen) {
        QString spalten = QStringLiteral("*");
        if (!t.ohne.isEmpty()) {
            Query q(db, QStringLiteral("select first 1 * from ") + t.tabelle);
            q.exec();
            QStringList namen;
            for (int i = 0; i < q.columnCount(); ++i)
                if (!t.ohne.contains(q.columnName(i)))
                    namen << q.columnName(i);
            spalten = namen.join(u',');
        }
        const QString sql = QStringLiteral("select %1 from %2 where %3 order by %4").arg(spalten, t.tabelle, bedingung, t.ordnung);
        for (const QString& z : zeilenAlsText(db, sql))
            zeilen << t.tabelle + QStringLiteral(": ") + z;
    }
    return zeilen;
}

std::vector<QVariantList> zeilenBehalten(Query& q)
{
    std::vector<QVariantList> zeilen;
    while (q.next())
        zeilen.push_back(q.takeRow());
    return zeilen;
}

namespace {
QString mitTyp(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(v.metaType().name()) + u':' + v.toString();
}
}

QStringList mitTypen(const Dataset& ds)
{
    QStringList out;
    const int spalten = int(ds.fieldNames().size());
    for (int z = 0; z < ds.recordCount(); ++z) {
        QString zeile;
        for (int c = 0; c < spalten; ++c)
            zeile += mitTyp(ds.value(z, c)) + u'|';
        out << zeile;
    }
    return out;
}

QStringList mitTypen(const std::vector<QVariantList>& zeilen)
{
    QStringList out;
    for (const QVariantList& z : zeilen) {
        QString zeile;
        for (const QVariant& v : z)
            zeile += mitTyp(v) + u'|';
        out << zeile;
    }
    return out;
}

QString ersterUnterschied(const QStringList& programm, const QStringList& referenz)
{
    for (qsizetype i = 0; i < std::max(programm.size(), referenz.size()); ++i)
        if (programm.value(i) != referenz.value(i))
            return QStringLiteral("row %1 differs: program %2 / reference %3").arg(i).arg(programm.value(i), referenz.value(i));
    return {};
}

double minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void imWechsel(benchmark::State& state, const char* name, const std::function<void()>& programm,
               const std::function<void()>& referenz, double ziel)
{
    imWechsel(state, name, programm, referenz, ziel, {});
}

void imWechsel(benchmark::State& state, const char* name, const std::function<void()>& programm,
               const std::function<void()>& referenz, double ziel, const std::function<void(bool programm)>& vorbereiten,
               const std::function<void()>& zuruecksetzen)
{
    imWechsel(state, name, programm, referenz, ziel, vorbereiten, zuruecksetzen, Median::DerSeiten);
}

void imWechsel(benchmark::State& state, const char* name, const std::function<void()>& programm,
               const std::function<void()>& referenz, double ziel, const std::function<void(bool programm)>& vorbereiten,
               const std::function<void()>& zuruecksetzen, Median art)
{
    std::vector<double> p, r;
    for (auto _ : state) {
        const bool programmZuerst = p.size() % 2 == 0;
        double tp = 0, tr = 0;
        for (int schritt = 0; schritt < 2; ++schritt) {
            const bool istProgramm = (schritt == 0) == programmZuerst;
            if (vorbereiten)
                vorbereiten(istProgramm);
            QElapsedTimer t;
            t.start();
            (istProgramm ? programm : referenz)();
            (istProgramm ? tp : tr) = double(t.nsecsElapsed()) / 1e9;
            if (zuruecksetzen)
                zuruecksetzen();
        }
        p.push_back(tp);
        r.push_back(tr);
        state.SetIterationTime(tp);
    }
    if (p.empty())
        return;
    const double pMin = minimum(p), rMin = minimum(r), pMed = median(p), rMed = median(r);
    std::vector<double> runden(p.size());
    for (size_t i = 0; i < p.size(); ++i)
        runden[i] = p[i] / r[i];
    const double rundenMed = median(runden);
    const double verhaeltnisMed = art == Median::DerRunden ? rundenMed : pMed / rMed;
    state.counters["programm_min_ms"] = pMin * 1e3;
    state.counters["programm_median_ms"] = pMed * 1e3;
    state.counters["referenz_min_ms"] = rMin * 1e3;
    state.counters["referenz_median_ms"] = rMed * 1e3;
    state.counters["verhaeltnis_min"] = pMin / rMin;
    state.counters["verhaeltnis_median"] = verhaeltnisMed;
    if (art == Median::DerRunden)
        state.counters["verhaeltnis_median_seiten"] = pMed / rMed;
    if (ziel > 0)
        state.counters["ziel"] = ziel;
    QString ergebnis;
    zielPruefen(name, verhaeltnisMed, pMin / rMin, ziel, &ergebnis);
    if (art == Median::DerRunden)
        std::printf("%s: %zu rounds; program min %.1f ms, median %.1f ms; reference min %.1f ms, median %.1f ms; "
                    "ratio min %.2fx, median of the rounds' ratios %.2fx (%s); the sides' medians %.2fx, the rounds' "
                    "ratios from %.2fx to %.2fx\n",
                    name, p.size(), pMin * 1e3, pMed * 1e3, rMin * 1e3, rMed * 1e3, pMin / rMin, rundenMed,
                    qPrintable(ergebnis), pMed / rMed, minimum(runden), *std::max_element(runden.begin(), runden.end()));
    else
        std::printf("%s: %zu rounds; program min %.1f ms, median %.1f ms; reference min %.1f ms, median %.1f ms; "
                    "ratio min %.2fx, median %.2fx (%s)\n",
                    name, p.size(), pMin * 1e3, pMed * 1e3, rMin * 1e3, rMed * 1e3, pMin / rMin, pMed / rMed,
                    qPrintable(ergebnis));
    std::fflush(stdout);
}

int benchmarkMain(int argc, char** argv)
{
    prepareBenchEnvironment();
    return runBenchmarks(argc, argv);
}

}
