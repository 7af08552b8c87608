// The main() of every benchmark program: the benchmarks run inside one engine context, with the
// parts the program adds (PerTestPart.h) inside it.
#include <benchmark/benchmark.h>

#include "engine/platform/ContextSetup.h"
#include "support/PerTestPart.h"

int main(int argc, char** argv)
{
    const eng::ScopedContext engine;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SetUpPerTestParts();
    benchmark::RunSpecifiedBenchmarks();
    TearDownPerTestParts();
    benchmark::Shutdown();
    return 0;
}
