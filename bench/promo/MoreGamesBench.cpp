// The more-games dialog with 20 games on the null render device: draw calls and heap allocations
// of a steady frame once every icon is in, and the longest frame while the list opens and its
// icons (files already on disk) are decoded and shown.

#include "support/GameUiSetup.h"
#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "dialogs/IconHolder.h"
#include "dialogs/PanelMoreGamesList.h"
#include "dialogs/PopUpDialogMoreGames.h"
#include "engine/platform/ContextSetup.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TableView.h"
#include "engine/scene/TableViewCell.h"
#include "engine/runtime/Stage.h"
#include "services/CrossPromotion.h"
#include "storage/CommonUserData.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kGames = 20;
constexpr float kFrame = 1.0f / 60.0f;

// A cache folder with a catalogue of kGames games and a 128 x 128 icon for each.
std::filesystem::path MakeCache()
{
    const auto cache = std::filesystem::temp_directory_path() / ("wp_moregames_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(cache / "internal_promo");
    std::filesystem::create_directories(cache / "icon");
    eng::ValueList vecPromo;
    for (int i = 0; i < kGames; ++i) {
        const std::string strId = "game" + std::to_string(i);
        vecPromo.push_back(eng::Value(eng::ValueDict{
            {"android", eng::Value("com.example." + strId)},
            {"appid", eng::Value(strId)},
            {"icon", eng::Value(eng::ValueDict{{"name", eng::Value(eng::ValueDict{{"en", eng::Value("Game " + strId)}})}})}}));
        eng::Image cImage;
        cImage.width = cImage.height = 128;
        cImage.rgba.assign(128 * 128 * 4, static_cast<uint8_t>(40 + i * 10));
        std::vector<uint8_t> vecPng;
        std::string strError;
        cImage.encodePng(true, vecPng, strError);
        eng::context().files().writeBytes((cache / "icon" / strId).string(), vecPng.data(), vecPng.size());
    }
    eng::context().files().writePlist(eng::ValueDict{{"promo", eng::Value(vecPromo)}},
                                      (cache / "internal_promo" / "promo.xml").string());
    return cache;
}

void BM_MoreGamesTwentyRows(benchmark::State& state)
{
    // Textures are made on the current device, so it comes first.
    eng::NullRenderDevice device;
    device.setRecording(false);
    eng::useRenderDevice(&device);
    InstallGameUi(640, 960);
    const auto cache = MakeCache();
    CAppDataAccessHelper::m_pcAppData->m_strCachePath = cache.string() + "/";
    CCrossPromotion::SetInstalledTest([](const std::string&) { return false; });

    eng::Renderer renderer(device);
    eng::Stage& stage = eng::context().stage();
    eng::Scene* pcScene = eng::Scene::create();
    stage.runWithScene(pcScene);

    auto frame = [&] {
        stage.step(kFrame);
        renderer.beginFrame();
        pcScene->visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(640, 960);
    };
    // Opening: the dialog is built, the first rows' icons are read and decoded.
    double fWorstMs = 0;
    auto start = std::chrono::steady_clock::now();
    CPopUpDialogMoreGames* pcDialog = CPopUpDialogMoreGames::create();
    pcScene->addChild(pcDialog);
    for (int i = 0; i < 90; ++i) {
        frame();
        const auto now = std::chrono::steady_clock::now();
        fWorstMs = std::max(fWorstMs, std::chrono::duration<double, std::milli>(now - start).count());
        start = now;
    }
    uint64_t nAllocations = 0, nDrawCalls = 0, nFrames = 0;
    for (auto _ : state) {
        const uint64_t nBefore = AllocationCount();
        frame();
        nAllocations += AllocationCount() - nBefore;
        nDrawCalls += renderer.stats().drawCalls;
        ++nFrames;
    }
    state.counters["draw_calls"] = double(nDrawCalls) / double(nFrames);
    state.counters["allocs_per_frame"] = double(nAllocations) / double(nFrames);
    state.counters["open_worst_frame_ms"] = fWorstMs;
    state.counters["rows"] = double(pcDialog->GetList()->GetRows().size());

    stage.end();
    eng::context().textures().removeAllTextures();
    eng::useRenderDevice(nullptr);  // the device dies with this run; the next run starts afresh
    CCrossPromotion::SetInstalledTest(nullptr);
    std::filesystem::remove_all(cache);
    eng::useRenderDevice(nullptr);
}
BENCHMARK(BM_MoreGamesTwentyRows)->Unit(benchmark::kMicrosecond);

}  // namespace
