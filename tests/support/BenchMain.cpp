// The main() of every benchmark program: the benchmarks run inside one engine context.
#include <benchmark/benchmark.h>

#include "engine/platform/ContextSetup.h"

int main(int argc, char** argv)
{
    const eng::ScopedContext engine;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
