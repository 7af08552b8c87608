// The more-games dialog on the null render device: with 20 games, draw calls and heap allocations
// of a steady frame once every icon is in, and the longest frame while the list opens and its
// icons (files already on disk) are decoded and shown; with pictures a hostile server can send,
// the longest main-thread frame and the growth of resident memory, beside the old way.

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
#include "support/PngBombs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kGames = 20;
constexpr float kFrame = 1.0f / 60.0f;

// A cache folder with a catalogue of nGames games and an icon for each: the given PNG, or a
// 128 x 128 one of its own colour.
std::filesystem::path MakeCache(int nGames, const std::string& strIcon)
{
    // A folder of its own for every run: the texture cache knows the files of earlier runs by path.
    static int s_nRun = 0;
    const auto cache = std::filesystem::temp_directory_path() /
        ("wp_moregames_bench_" + std::to_string(::getpid()) + "_" + std::to_string(s_nRun++));
    std::filesystem::create_directories(cache / "internal_promo");
    std::filesystem::create_directories(cache / "icon");
    eng::ValueList vecPromo;
    for (int i = 0; i < nGames; ++i) {
        const std::string strId = "game" + std::to_string(i);
        vecPromo.push_back(eng::Value(eng::ValueDict{
            {"android", eng::Value("com.example." + strId)},
            {"appid", eng::Value(strId)},
            {"icon", eng::Value(eng::ValueDict{{"name", eng::Value(eng::ValueDict{{"en", eng::Value("Game " + strId)}})}})}}));
        std::string strPng = strIcon;
        if (strPng.empty()) {
            eng::Image cImage;
            cImage.width = cImage.height = 128;
            cImage.rgba.assign(128 * 128 * 4, static_cast<uint8_t>(40 + i * 10));
            std::vector<uint8_t> vecPng;
            std::string strError;
            cImage.encodePng(true, vecPng, strError);
            strPng.assign(vecPng.begin(), vecPng.end());
        }
        eng::context().files().writeBytes((cache / "icon" / strId).string(), strPng.data(), strPng.size());
    }
    eng::context().files().writePlist(eng::ValueDict{{"promo", eng::Value(vecPromo)}},
                                      (cache / "internal_promo" / "promo.xml").string());
    return cache;
}

// The null device, the game's UI, a running scene and the cache folder the game reads, for one run.
struct SScreen {
    eng::NullRenderDevice device;
    std::unique_ptr<eng::Renderer> pRenderer;
    eng::Scene* pcScene = nullptr;
    std::filesystem::path cache;

    explicit SScreen(int nGames, const std::string& strIcon = std::string())
    {
        // Textures are made on the current device, so it comes first.
        device.setRecording(false);
        eng::useRenderDevice(&device);
        InstallGameUi(640, 960);
        cache = MakeCache(nGames, strIcon);
        CAppDataAccessHelper::m_pcAppData->m_strCachePath = CachePath();
        CCrossPromotion::SetInstalledTest([](const std::string&) { return false; });
        CCrossPromotion::Establish();
        pRenderer = std::make_unique<eng::Renderer>(device);
        pcScene = eng::Scene::create();
        eng::context().stage().runWithScene(pcScene);
    }
    ~SScreen()
    {
        eng::context().stage().end();
        CCrossPromotion::PrepareToShutdown();
        eng::context().textures().removeAllTextures();
        pRenderer.reset();
        eng::useRenderDevice(nullptr);  // the device dies with this run; the next run starts afresh
        CCrossPromotion::SetInstalledTest(nullptr);
        std::filesystem::remove_all(cache);
    }
    std::string CachePath() const { return cache.string() + "/"; }
    // One frame as the game runs it; returns how long it took on this thread, in milliseconds.
    double Frame()
    {
        const auto start = std::chrono::steady_clock::now();
        eng::context().stage().step(kFrame);
        pRenderer->beginFrame();
        pcScene->visit(*pRenderer, eng::Mat4::IDENTITY, 0);
        pRenderer->render(640, 960);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_MoreGamesTwentyRows(benchmark::State& state)
{
    SScreen screen(kGames);
    // Opening: the dialog is built, the first rows' icons are read and decoded.
    double fWorstMs = 0;
    CPopUpDialogMoreGames* pcDialog = CPopUpDialogMoreGames::create();
    screen.pcScene->addChild(pcDialog);
    for (int i = 0; i < 90; ++i)
        fWorstMs = std::max(fWorstMs, screen.Frame());
    uint64_t nAllocations = 0, nDrawCalls = 0, nFrames = 0;
    for (auto _ : state) {
        const uint64_t nBefore = AllocationCount();
        screen.Frame();
        nAllocations += AllocationCount() - nBefore;
        nDrawCalls += screen.pRenderer->stats().drawCalls;
        ++nFrames;
    }
    state.counters["draw_calls"] = double(nDrawCalls) / double(nFrames);
    state.counters["allocs_per_frame"] = double(nAllocations) / double(nFrames);
    state.counters["open_worst_frame_ms"] = fWorstMs;
    state.counters["rows"] = double(pcDialog->GetList()->GetRows().size());
}
BENCHMARK(BM_MoreGamesTwentyRows)->Unit(benchmark::kMicrosecond);

// The most resident memory the process has had, in MiB.
double PeakResidentMiB()
{
    rusage cUsage{};
    ::getrusage(RUSAGE_SELF, &cUsage);
    return double(cUsage.ru_maxrss) / 1024.0;
}

// Resident memory now, in MiB.
double ResidentMiB()
{
    long nPages = 0, nResident = 0;
    if (FILE* pFile = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(pFile);
    }
    return double(nResident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The pictures a hostile server can send, as cached files from an earlier run: kBombGames icons
// and a promo image that each declare the largest picture the old 4096 x 4096 limit let in (64 MiB
// of pixels from 64 KiB of file), or a small picture whose data runs on for 256 MiB. The more-games
// list opens and scrolls through every row, and the promo pop-up is asked for: the longest
// main-thread frame and the growth of resident memory. The baseline does what the game did
// before, a decode on the main thread when the icon is shown, for kBaselineBombs icons (each such
// texture is 64 MiB).
constexpr int kBombGames = 40;
constexpr int kBaselineBombs = 3;

void BM_ImageBombs(benchmark::State& state)
{
    const bool bBaseline = state.range(0) == 1;
    const bool bLongRun = state.range(1) == 1;
    const std::string strBomb = bLongRun ? wp_test::PngOfZeros(64, 64, uint64_t(256) << 20)
                                         : wp_test::PngOfZeros(4096, 4096);
    for (auto _ : state) {
        SScreen screen(kBombGames, strBomb);
        const std::string strPromo = screen.CachePath() + "internal_promo/com.example.game0";
        eng::context().files().writeBytes(strPromo, strBomb.data(), strBomb.size());
        const double fResidentBefore = ResidentMiB();
        const double fPeakBefore = PeakResidentMiB();
        double fWorstMs = 0, fResidentMost = fResidentBefore;
        auto Frame = [&] {
            fWorstMs = std::max(fWorstMs, screen.Frame());
            fResidentMost = std::max(fResidentMost, ResidentMiB());
        };
        if (bBaseline) {
            for (int i = 0; i < kBaselineBombs; ++i) {
                const auto start = std::chrono::steady_clock::now();
                eng::context().textures().addImage(screen.CachePath() + "icon/game" + std::to_string(i));
                fWorstMs = std::max(
                    fWorstMs,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                Frame();
            }
        } else {
            CPopUpDialogMoreGames* pcDialog = CPopUpDialogMoreGames::create();
            screen.pcScene->addChild(pcDialog);
            CCrossPromotion::InternalCrossPromoDisplay("", "com.example.game0");
            eng::TableView* pcTable = pcDialog->GetList()->GetTable();
            // A row at a time to the end of the list, a few frames each, then time to settle.
            for (int nRow = 0; nRow < kBombGames; ++nRow) {
                const float fAlong = float(nRow) / float(kBombGames - 1);
                pcTable->setContentOffset(pcTable->minContentOffset() +
                                          (pcTable->maxContentOffset() - pcTable->minContentOffset()) * fAlong);
                for (int i = 0; i < 6; ++i)
                    Frame();
            }
            for (int i = 0; i < 120; ++i)
                Frame();
        }
        state.counters["worst_frame_ms"] = fWorstMs;
        state.counters["rss_growth_mib"] = fResidentMost - fResidentBefore;
        // Also what a decode held for a moment: the process's peak, which the baselines run last to raise.
        state.counters["peak_rss_growth_mib"] = PeakResidentMiB() - fPeakBefore;
        state.counters["icons"] = bBaseline ? kBaselineBombs : kBombGames;
    }
}
BENCHMARK(BM_ImageBombs)
    ->ArgNames({"baseline", "long_run"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
