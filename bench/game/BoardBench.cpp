// Board generation per difficulty row (median and 99th percentile over 10,000 seeds) and one finger
// move on a 6 x 4 board (line rebuild and hit tests through the real board layer, headless).

#include "support/GameUiSetup.h"
#include "app/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "app/KeyData.h"
#include "engine/base/Value.h"
#include "engine/runtime/Stage.h"
#include "engine/core/Touch.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/core/Display.h"
#include "engine/scene/EventDispatcher.h"
#include "game/SpotData.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/CustomUI.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// One finger move while tracing on a 6 x 4 board: the line is rebuilt and its 11 sample points are
// tested against the hit squares of every cell. The finger swings between a straight run of four
// cells and a knight's move, so valid and invalid traces alternate.
void BM_FingerMove(benchmark::State& state)
{
    eng::context().files().setWritablePath(std::filesystem::temp_directory_path().string() + "/wp_bench_board");
    eng::context().display().setFrameSize({640.0f, 960.0f});
    InstallGameUi(640.0f, 960.0f);
    CSpotData::getInstance()->init();
    CCommonUserData common;
    common.ResetData();
    CTrackUserData track;
    CAppDataAccessHelper::m_pcCommonUserData = &common;
    CAppDataAccessHelper::m_pcTrackUserData = &track;
    eng::Scene* pScene = eng::Scene::create();
    CTrackBoardLayer* pBoard = CTrackBoardLayer::createTrackBoardLayer(eng::Rect(320, 480, 640, 960), false, nullptr);
    pScene->addChild(pBoard);
    eng::context().stage().runWithScene(pScene);
    track.m_eGameMode = K_GAME_MODE_MINIGAME;
    pBoard->PrepareToPlay();
    srand48(1);
    track.m_nDifficultyStep = 7;
    pBoard->PerformPlaying();

    eng::EventDispatcher& dispatcher = eng::context().eventDispatcher();
    const eng::Vec2 targets[2] = {pBoard->GetCellPosition(3, 0), pBoard->GetCellPosition(2, 1)};
    dispatcher.handleTouches(eng::TouchPhase::Began, {{0, pBoard->GetCellPosition(0, 0)}});
    size_t nMove = 0;
    for (auto _ : state) {
        dispatcher.handleTouches(eng::TouchPhase::Moved, {{0, targets[nMove++ & 1]}});
    }
    benchmark::DoNotOptimize(pBoard->GetTrace().size());
    dispatcher.handleTouches(eng::TouchPhase::Ended, {{0, targets[0]}});
    eng::context().stage().end();
    CAppDataAccessHelper::m_pcCommonUserData = nullptr;
    CAppDataAccessHelper::m_pcTrackUserData = nullptr;
    CSpotData::purgeInstance();
}

BENCHMARK(BM_FingerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
