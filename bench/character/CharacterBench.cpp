// One dressed pet playing a looped motion: a frame's update plus visit and render on the null
// device (CPU time, draw calls, heap allocations per steady frame: operator new and malloc), and
// the board's warm-up of the seventeen looks. Runs on the shipped pet when the asset folder has it,
// else on the small stand-in pet the tests use.

#include "character/CharacterData.h"
#include "engine/base/Context.h"
#include "character/CharacterEntity.h"
#include "character/PetFiles.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/GameUiSetup.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// The game's assets, with the stand-in pet in front of them when the shipped one is missing.
void InstallPet()
{
    static bool s_bDone = false;
    if (s_bDone) return;
    s_bDone = true;
    InstallGameUi(640.0f, 960.0f);
    if (!eng::context().files().fullPathFor("Character.xml").empty()) return;
    const auto dir = std::filesystem::temp_directory_path() / ("wp_character_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    charactertest::WritePetFiles(dir);
    eng::context().files().addSearchPath(dir.string(), true);
}

void BM_DressedPetFrame(benchmark::State& state)
{
    InstallPet();
    CCharacterData::getInstance()->init();
    eng::Stage& stage = eng::context().stage();
    eng::Scene* pcScene = eng::Scene::create();
    stage.runWithScene(pcScene);
    CCharacterEntity* pcEntity = CCharacterEntity::createEntity();
    if (!pcEntity) {
        state.SkipWithError("no pet");
        return;
    }
    pcEntity->SetLooks(static_cast<int>(state.range(0)));
    pcEntity->setPosition(320.0f, 300.0f);
    pcScene->addChild(pcEntity);
    pcEntity->PlayByMotion(static_cast<int>(state.range(1)), true);

    eng::NullRenderDevice device;
    device.setRecording(false);
    eng::Renderer renderer(device);
    const auto frame = [&] {
        stage.step(1.0f / 60.0f);
        renderer.beginFrame();
        pcScene->visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(640.0f, 960.0f);
    };
    for (int i = 0; i < 240; ++i) frame();  // past the first loops: steady state
    const uint64_t before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / double(frames);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["quads"] = renderer.stats().vertices / 4.0;
    stage.end();
}
// (look, motion): idle, and two motions with a looping effect (one-shot sparkles, the kept laugh).
BENCHMARK(BM_DressedPetFrame)
    ->Args({0, EBASECHAR_MOTION_IDLE})
    ->Args({4, EBASECHAR_MOTION_EMOJI_SPARK})
    ->Args({8, EBASECHAR_MOTION_HAPPYLAUGH})
    ->Unit(benchmark::kMicrosecond);

// What the board's first frame adds: one entity wearing every look once, added and removed.
void BM_WarmUpSeventeenLooks(benchmark::State& state)
{
    InstallPet();
    CCharacterData::getInstance()->init();
    eng::Scene* pcScene = eng::Scene::create();
    eng::context().stage().runWithScene(pcScene);
    for (auto _ : state) {
        state.PauseTiming();
        eng::context().textures().removeUnusedTextures();  // pictures outside the sheets load again
        state.ResumeTiming();
        CCharacterEntity* pcEntity = CCharacterEntity::createEntity();
        if (!pcEntity) {
            state.SkipWithError("no pet");
            break;
        }
        for (int eLook = ENPC_LOOKS_ID_FIRST; eLook <= ENPC_LOOKS_ID_LAST; ++eLook) pcEntity->SetLooks(eLook);
        pcScene->addChild(pcEntity);
        pcEntity->removeFromParent();
    }
    eng::context().stage().end();
}
BENCHMARK(BM_WarmUpSeventeenLooks)->Unit(benchmark::kMillisecond);

}  // namespace
