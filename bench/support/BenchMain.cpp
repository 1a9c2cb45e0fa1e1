#include "bench/support/BenchMain.h"

#include "bench/support/FirmDatabase.h"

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

int benchmarkMain(int argc, char** argv)
{
    prepareBenchEnvironment();
    return runBenchmarks(argc, argv);
}

}
