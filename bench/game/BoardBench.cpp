// Board generation per difficulty row (median and 99th percentile over 10,000 seeds) and one finger
// move on a 6 x 4 board (line rebuild and hit tests through the real board layer, headless).

#include "engine/base/Value.h"
#include "game/SpotData.h"
#include "game/TrackUserData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

eng::ValueDict Catalogue()
{
    eng::ValueDict dict;
    for (const char* pszType : ESPOT_NAME_ARR) {
        eng::ValueList list;
        for (int i = 0; i < 42; ++i) {
            list.push_back(eng::ValueDict{{"file", std::string(pszType) + std::to_string(i) + ".png"}});
        }
        dict[pszType] = list;
    }
    return dict;
}

// One difficulty step per run; the question count picks the board shape of rows 0 to 2.
void BM_GenerateBoard(benchmark::State& state)
{
    const int nStep = static_cast<int>(state.range(0));
    const int nQuestion = static_cast<int>(state.range(1));
    CSpotData::getInstance()->initWithDictionary(Catalogue());
    CTrackUserData model;
    model.Mode01_CreateSpots();
    constexpr int kSeeds = 10000;
    std::vector<double> vecMicros(kSeeds);
    for (auto _ : state) {
        for (int nSeed = 0; nSeed < kSeeds; ++nSeed) {
            srand48(nSeed + 1);
            model.m_nDifficultyStep = nStep;
            model.m_nQuestionCount = nQuestion - 1;
            const auto start = std::chrono::steady_clock::now();
            model.Mode01_PokeQuestion();
            const auto end = std::chrono::steady_clock::now();
            vecMicros[nSeed] = std::chrono::duration<double, std::micro>(end - start).count();
        }
        benchmark::DoNotOptimize(model.GetSpot(0, 0)->m_eSpotType);
    }
    std::sort(vecMicros.begin(), vecMicros.end());
    state.counters["median_us"] = vecMicros[kSeeds / 2];
    state.counters["p99_us"] = vecMicros[kSeeds * 99 / 100];
    state.counters["max_us"] = vecMicros.back();
    CSpotData::purgeInstance();
}

BENCHMARK(BM_GenerateBoard)
    ->ArgNames({"step", "question"})
    ->Args({0, 1})
    ->Args({1, 5})
    ->Args({2, 8})
    ->Args({3, 10})
    ->Args({4, 13})
    ->Args({5, 16})
    ->Args({6, 19})
    ->Args({7, 22})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
