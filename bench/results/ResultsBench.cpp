// The results sequence of a round on the null render device, from DisplayGameOver until the
// buttons are in: the longest frame (the one that renders the panel copy and hands its pixels to
// the picture writer among them), heap allocations per steady frame while the score counts up,
// and the draw calls of the game-over layer with its pet once the buttons are in.

#include "support/GameUiSetup.h"
#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "app/TransitionHelper.h"
#include "character/CharacterData.h"
#include "engine/platform/ContextSetup.h"
#include "engine/base/Context.h"
#include "engine/runtime/Stage.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/TrackUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "storage/CommonUserData.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// CPU time of this thread: a frame's own cost, whatever else the machine is running.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
constexpr int kSequenceFrames = 60 * 4;  // a count from 0 to 1000 with a new best, and the buttons

void BM_ResultsSequence(benchmark::State& state)
{
    // The device first: switching drops what was cached on the previous one.
    eng::NullRenderDevice device;
    device.setRecording(false);
    eng::useRenderDevice(&device);
    InstallGameUi(640, 960);
    CCharacterData::getInstance()->init();
    const auto cache = std::filesystem::temp_directory_path() / ("wp_results_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(cache / "screen_shot");
    CAppDataAccessHelper::m_pcAppData->m_strCachePath = cache.string() + "/";
    CCommonUserData& cCommon = *CAppDataAccessHelper::m_pcCommonUserData;

    eng::Renderer renderer(device);
    eng::Stage& stage = eng::context().stage();
    CTransitionHelper* pcHelper = CTransitionHelper::getInstance();
    pcHelper->Establish();
    stage.runWithScene(pcHelper->GetRootScene());
    CTrackHUDMainMenu* pcHUD = CTrackHUDMainMenu::createHUD(eng::Rect(320, 480, 640, 960));
    pcHelper->GetRootScene()->addChild(pcHUD);
    pcHUD->GetTitleLayer()->setVisible(false);
    if (pcHUD->GetGameOverPet() == nullptr) {
        state.SkipWithError("no pet");
        return;
    }

    auto frame = [&] {
        stage.step(kFrame);
        renderer.beginFrame();
        pcHelper->GetRootScene()->visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(640, 960);
    };
    double fWorstMs = 0, fWorstCpuMs = 0;
    uint64_t nCountAllocations = 0, nCountFrames = 0, nDrawCalls = 0;
    const auto sequence = [&] {
        cCommon.m_nLastScore = 1000;
        cCommon.m_nPrevBestScore = 40;
        cCommon.m_bNewBestScore = true;
        pcHUD->DisplayGameOver();
        for (int i = 0; i < kSequenceFrames; ++i) {
            const bool bCountingBefore = pcHUD->IsGameOverCounting();
            const uint64_t nBefore = AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            const double fCpuStart = ThreadCpuMs();
            frame();
            const auto end = std::chrono::steady_clock::now();
            fWorstMs = std::max(fWorstMs, std::chrono::duration<double, std::milli>(end - start).count());
            fWorstCpuMs = std::max(fWorstCpuMs, ThreadCpuMs() - fCpuStart);
            if (bCountingBefore && pcHUD->IsGameOverCounting()) {
                nCountAllocations += AllocationCount() - nBefore;
                ++nCountFrames;
            }
        }
        pcHUD->WaitForScreenShot();
        // The game-over layer alone, as it stands with its buttons in.
        renderer.beginFrame();
        pcHUD->GetGameOverLayer()->visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(640, 960);
        nDrawCalls = renderer.stats().drawCalls;
    };
    // The first showing sizes the buffers that later showings reuse.
    sequence();
    fWorstMs = fWorstCpuMs = 0;
    nCountAllocations = nCountFrames = 0;
    for (auto _ : state) sequence();
    state.counters["worst_frame_ms"] = fWorstMs;
    state.counters["worst_frame_cpu_ms"] = fWorstCpuMs;
    state.counters["count_allocs_per_frame"] = double(nCountAllocations) / double(std::max<uint64_t>(nCountFrames, 1));
    state.counters["count_frames"] = double(nCountFrames) / double(state.iterations());
    state.counters["panel_draw_calls"] = double(nDrawCalls);

    stage.end();
    CTransitionHelper::purgeInstance();
    eng::context().textures().removeAllTextures();
    std::filesystem::remove_all(cache);
    eng::useRenderDevice(nullptr);
}
BENCHMARK(BM_ResultsSequence)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

