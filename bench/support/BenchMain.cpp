#include "bench/support/BenchMain.h"

#include "bench/support/FirmDatabase.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace domv::bench {

int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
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

int benchmarkMain(int argc, char** argv)
{
    prepareBenchEnvironment();
    return runBenchmarks(argc, argv);
}

}
