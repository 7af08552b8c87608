// The board's work, headless on the null render device, with the shipped assets:
// - board generation per difficulty row (median and 99th percentile over 10,000 seeds), the model
//   alone;
// - the same boards as the player gets them: generation with the board layer's refresh of its
//   links and cells and the end of the frame's autorelease pool (2,000 seeds), time and heap
//   allocations per board;
// - one finger move on a 6 x 4 board (line rebuild and hit tests through the real board layer),
//   and whole frames while a finger moves (the move, a stage step, visit and render).
// Allocations are operator new and malloc calls (bench/support/AllocationCounter).

#include "support/GameUiSetup.h"
#include "app/AppDataAccessHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/core/Display.h"
#include "engine/core/Touch.h"
#include "engine/io/Files.h"
#include "engine/platform/ContextSetup.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/SpotData.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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

// Per-board samples of one run, sorted into the counters.
struct SSamples {
    std::vector<double> vecMicros;
    std::vector<double> vecAllocations;

    explicit SSamples(int n) : vecMicros(size_t(n)), vecAllocations(size_t(n)) {}

    void Report(benchmark::State& state)
    {
        std::sort(vecMicros.begin(), vecMicros.end());
        std::sort(vecAllocations.begin(), vecAllocations.end());
        const size_t n = vecMicros.size();
        state.counters["median_us"] = vecMicros[n / 2];
        state.counters["p99_us"] = vecMicros[n * 99 / 100];
        state.counters["max_us"] = vecMicros.back();
        state.counters["allocs_median"] = vecAllocations[n / 2];
        state.counters["allocs_max"] = vecAllocations.back();
    }
};

// Generates boards of one difficulty row for seeds 1 to n; work() makes one board.
template <typename Work>
void TimeBoards(CTrackUserData& model, int nStep, int nQuestion, SSamples& samples, Work work)
{
    const int n = static_cast<int>(samples.vecMicros.size());
    for (int nSeed = 0; nSeed < n; ++nSeed) {
        srand48(nSeed + 1);
        model.m_nDifficultyStep = nStep;
        model.m_nQuestionCount = nQuestion - 1;
        const uint64_t nBefore = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        samples.vecAllocations[size_t(nSeed)] = double(AllocationCount() - nBefore);
        samples.vecMicros[size_t(nSeed)] = std::chrono::duration<double, std::micro>(end - start).count();
    }
}

// One difficulty step per run; the question count picks the board shape of rows 0 to 2.
void BM_GenerateBoard(benchmark::State& state)
{
    const int nStep = static_cast<int>(state.range(0));
    const int nQuestion = static_cast<int>(state.range(1));
    CSpotData::getInstance()->initWithDictionary(Catalogue());
    CTrackUserData model;
    model.Mode01_CreateSpots();
    SSamples samples(10000);
    for (auto _ : state) {
        TimeBoards(model, nStep, nQuestion, samples, [&] { model.Mode01_PokeQuestion(); });
        benchmark::DoNotOptimize(model.GetSpot(0, 0)->m_eSpotType);
    }
    samples.Report(state);
    CSpotData::purgeInstance();
}

// The board layer of a game in play, in a running scene, with the shipped catalogue and sheets.
struct SBoard {
    eng::NullRenderDevice m_device;
    CCommonUserData& m_common = *CAppDataAccessHelper::m_pcCommonUserData;
    CTrackUserData& m_track = *CAppDataAccessHelper::m_pcTrackUserData;
    CTrackBoardLayer* m_pBoard = nullptr;
    eng::Scene* m_pScene = nullptr;

    SBoard()
    {
        // the device first: switching drops what was cached on the previous one
        m_device.setRecording(false);
        eng::useRenderDevice(&m_device);
        eng::context().files().setWritablePath(std::filesystem::temp_directory_path().string() + "/wp_bench_board");
        eng::context().display().setFrameSize({640.0f, 960.0f});
        InstallGameUi(640.0f, 960.0f);
        CSpotData::getInstance()->init();
        m_common.ResetData();
        m_pScene = eng::Scene::create();
        m_pBoard = CTrackBoardLayer::createTrackBoardLayer(eng::Rect(320, 480, 640, 960), false, nullptr);
        m_pScene->addChild(m_pBoard);
        eng::context().stage().runWithScene(m_pScene);
        m_track.m_eGameMode = K_GAME_MODE_MINIGAME;
        m_pBoard->PrepareToPlay();
        for (int i = 0; i < 210; ++i) {
            eng::context().stage().step(kFrame);  // the count-down to play runs 3.5 s
        }
        srand48(1);
        m_track.m_nDifficultyStep = 7;
        m_pBoard->PerformPlaying();
        eng::context().autoreleasePool().drain();
    }
    ~SBoard()
    {
        eng::context().stage().end();
        eng::context().autoreleasePool().drain();
        CSpotData::purgeInstance();
        eng::useRenderDevice(nullptr);
    }
    SBoard(const SBoard&) = delete;
    SBoard& operator=(const SBoard&) = delete;
};

// The same rows through the board layer: each new board is laid out, its links and pictures
// shown, and what the old board dropped is freed, as at the end of the frame that switches.
void BM_SwitchBoard(benchmark::State& state)
{
    const int nStep = static_cast<int>(state.range(0));
    const int nQuestion = static_cast<int>(state.range(1));
    SBoard board;
    SSamples samples(2000);
    for (auto _ : state) {
        TimeBoards(board.m_track, nStep, nQuestion, samples, [&] {
            board.m_track.Mode01_PokeQuestion();
            eng::context().autoreleasePool().drain();
        });
        benchmark::DoNotOptimize(board.m_track.GetSpot(0, 0)->m_eSpotType);
    }
    samples.Report(state);
}

#define BOARD_ROWS(bench)        \
    BENCHMARK(bench)             \
        ->ArgNames({"step", "question"}) \
        ->Args({0, 1})           \
        ->Args({1, 5})           \
        ->Args({2, 8})           \
        ->Args({3, 10})          \
        ->Args({4, 13})          \
        ->Args({5, 16})          \
        ->Args({6, 19})          \
        ->Args({7, 22})          \
        ->Unit(benchmark::kMillisecond) \
        ->Iterations(3)

BOARD_ROWS(BM_GenerateBoard);
BOARD_ROWS(BM_SwitchBoard);

// The finger swings between a straight run of four cells and a knight's move, so valid and invalid
// traces alternate. The touch lists are built once: the moves themselves allocate nothing here.
struct SSwing {
    std::vector<eng::TouchPoint> vecMoves[2];
    size_t nMove = 0;

    explicit SSwing(const SBoard& board)
        : vecMoves{{{0, board.m_pBoard->GetCellPosition(3, 0)}}, {{0, board.m_pBoard->GetCellPosition(2, 1)}}}
    {
        eng::context().eventDispatcher().handleTouches(eng::TouchPhase::Began,
                                                       {{0, board.m_pBoard->GetCellPosition(0, 0)}});
    }
    void Move() { eng::context().eventDispatcher().handleTouches(eng::TouchPhase::Moved, vecMoves[nMove++ & 1]); }
    ~SSwing() { eng::context().eventDispatcher().handleTouches(eng::TouchPhase::Ended, vecMoves[0]); }
};

// One finger move while tracing on a 6 x 4 board: the line is rebuilt and its 11 sample points are
// tested against the hit squares of every cell.
void BM_FingerMove(benchmark::State& state)
{
    SBoard board;
    SSwing swing(board);
    const uint64_t nFirst = AllocationCount();
    for (int i = 0; i < 16; ++i) {
        swing.Move();  // the board's first trace: the lists grow here if they ever do
    }
    state.counters["allocs_first_16_moves"] = double(AllocationCount() - nFirst);
    const uint64_t nBefore = AllocationCount();
    for (auto _ : state) {
        swing.Move();
    }
    state.counters["allocs_per_move"] = double(AllocationCount() - nBefore) / double(swing.nMove - 16);
    benchmark::DoNotOptimize(board.m_pBoard->GetTrace().size());
}

BENCHMARK(BM_FingerMove)->Unit(benchmark::kMicrosecond);

// Whole frames on a 6 x 4 board while the finger moves: the move, a stage step (the board clock,
// the actions), visit and render. 430 frames in all stay clear of the last-seconds warning.
void BM_FingerMoveFrame(benchmark::State& state)
{
    SBoard board;
    eng::Renderer renderer(board.m_device);
    SSwing swing(board);
    const auto frame = [&] {
        swing.Move();
        eng::context().stage().step(kFrame);
        renderer.beginFrame();
        board.m_pScene->visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(640.0f, 960.0f);
        eng::context().autoreleasePool().drain();
    };
    for (int i = 0; i < 30; ++i) {
        frame();  // past the first frames of the board: steady state
    }
    uint64_t nFrames = 0;
    uint64_t nMax = 0;
    const uint64_t nBefore = AllocationCount();
    for (auto _ : state) {
        const uint64_t nFrameBefore = AllocationCount();
        frame();
        nMax = std::max(nMax, AllocationCount() - nFrameBefore);
        ++nFrames;
    }
    state.counters["allocs_per_frame"] = double(AllocationCount() - nBefore) / double(nFrames);
    state.counters["allocs_max"] = double(nMax);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}

BENCHMARK(BM_FingerMoveFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
