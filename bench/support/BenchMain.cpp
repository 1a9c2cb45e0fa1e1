#include "bench/support/BenchMain.h"

#include "bench/support/FirmDatabase.h"

#include <benchmark/benchmark.h>

namespace domv::bench {

int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int benchmarkMain(int argc, char** argv)
{
    prepareBenchEnvironment();
    return runBenchmarks(argc, argv);
}

}
