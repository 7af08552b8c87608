// The leaderboard dialog with 100 rows: draw calls, cells alive and heap allocations per frame
// while the list scrolls (headless, null render device); and the time from asking the score
// table for the ranking of 100 to the rows standing in the list, from the local SQLite table and
// from a score server on this machine.

#include "support/GameUiSetup.h"
#include "app/AppDataAccessHelper.h"
#include "desktop/score/RestScoreTable.h"
#include "desktop/score/SqliteScoreTable.h"
#include "dialogs/PanelLeaderboardList.h"
#include "dialogs/PopUpDialogLeaderboard.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Mat4.h"
#include "engine/core/Display.h"
#include "engine/base/Context.h"
#include "engine/runtime/Stage.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TableView.h"
#include "services/ParseXDelegate.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr int kRows = 100;
constexpr float kFrame = 1.0f / 60.0f;

// The game's UI, the common data as the app's, a writable folder, and a running scene.
struct SBench {
    SBench()
    {
        InstallGameUi(640, 960);
        m_dir = std::filesystem::temp_directory_path() / ("wp_leaderboard_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        eng::context().files().setWritablePath(m_dir.string() + "/");
        m_pScene = eng::Scene::create();
        eng::context().stage().runWithScene(m_pScene);
    }
    ~SBench()
    {
        eng::context().stage().end();
        std::filesystem::remove_all(m_dir);
    }
    // An open dialog whose list shows the rows of the last fetch.
    CPopUpDialogLeaderboard* OpenWithRows()
    {
        CPopUpDialogLeaderboard* pcDialog = CPopUpDialogLeaderboard::create();
        m_pScene->addChild(pcDialog);
        m_cScoreTable.parseFetchRankingSetBegin();
        for (int i = 0; i < kRows; ++i) {
            m_cScoreTable.parseFetchRankingSetData(("id" + std::to_string(i)).c_str(),
                                                   ("Player " + std::to_string(i)).c_str(), 1000 - i);
        }
        pcDialog->FetchingDone();
        eng::context().stage().step(kFrame);
        return pcDialog;
    }

    std::filesystem::path m_dir;
    CScoreTableClient& m_cScoreTable = *CAppDataAccessHelper::m_pcScoreTableClient;
    eng::Scene* m_pScene = nullptr;
};

void BM_LeaderboardScroll100Rows(benchmark::State& state)
{
    SBench bench;
    CPopUpDialogLeaderboard* pcDialog = bench.OpenWithRows();
    eng::TableView* pcTable = pcDialog->GetList()->GetTable();
    eng::NullRenderDevice device;
    device.setRecording(false);
    eng::Renderer renderer(device);
    const eng::Size frame = eng::context().display().frameSize();
    float fStep = 3.0f;
    uint64_t nFrames = 0, nDrawCalls = 0, nMaxDrawCalls = 0, nAllocations = 0, nSteadyFrames = 0, nSteadyAllocations = 0;
    size_t nMaxCells = 0, nLastShown = 0;
    for (auto _ : state) {
        float fOffset = pcTable->contentOffset() + fStep;
        if (fOffset > pcTable->maxContentOffset() || fOffset < pcTable->minContentOffset()) {
            fStep = -fStep;
            fOffset = pcTable->contentOffset() + fStep;
        }
        const uint64_t nBefore = AllocationCount();
        pcTable->setContentOffset(fOffset);
        eng::context().stage().step(kFrame);
        renderer.beginFrame();
        bench.m_pScene->visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(frame.width, frame.height);
        eng::context().autoreleasePool().drain();
        const uint64_t nFrameAllocations = AllocationCount() - nBefore;

        state.PauseTiming();
        size_t nCells = 0;
        for (size_t i = 0; i < kRows; ++i) nCells += pcTable->cellAtIndex(i) != nullptr;
        nMaxCells = std::max(nMaxCells, nCells);
        ++nFrames;
        nDrawCalls += renderer.stats().drawCalls;
        nMaxDrawCalls = std::max<uint64_t>(nMaxDrawCalls, renderer.stats().drawCalls);
        nAllocations += nFrameAllocations;
        // A steady frame: the same rows stay in view, so no cell is filled.
        size_t nFirstShown = 0;
        while (nFirstShown < kRows && !pcTable->cellAtIndex(nFirstShown)) ++nFirstShown;
        const size_t nShown = nFirstShown * 1000 + nCells;
        if (nShown == nLastShown && nFrames > 3) {
            ++nSteadyFrames;
            nSteadyAllocations += nFrameAllocations;
        }
        nLastShown = nShown;
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = double(nDrawCalls) / double(nFrames);
    state.counters["draw_calls_max"] = double(nMaxDrawCalls);
    state.counters["cells_shown_max"] = double(nMaxCells);
    state.counters["allocs_per_frame"] = double(nAllocations) / double(nFrames);
    state.counters["allocs_per_steady_frame"] = nSteadyFrames ? double(nSteadyAllocations) / double(nSteadyFrames) : 0;
}
BENCHMARK(BM_LeaderboardScroll100Rows)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The save data's score-table client as the table's listener; Done also tells the bench's dialog, which the game finds
// on its current screen.
class CDialogListener : public ParseXDelegate {
public:
    CDialogListener(CScoreTableClient& scoreTable, CPopUpDialogLeaderboard*& pcDialog)
        : m_scoreTable(scoreTable), m_pcDialog(pcDialog)
    {
    }
    void parseGameScoreSetObjectId(const char* objectId) override { m_scoreTable.parseGameScoreSetObjectId(objectId); }
    void parseDailyScoreSetObjectId(const char* objectId) override
    {
        m_scoreTable.parseDailyScoreSetObjectId(objectId);
    }
    void parseFetchRankingSetBegin() override { m_scoreTable.parseFetchRankingSetBegin(); }
    void parseFetchRankingSetData(const char* objectId, const char* playerName, int score) override
    {
        m_scoreTable.parseFetchRankingSetData(objectId, playerName, score);
    }
    void parseFetchRankingSetDone() override
    {
        m_scoreTable.parseFetchRankingSetDone();
        if (m_pcDialog) m_pcDialog->FetchingDone();
    }
    void parseFetchRankingSetFail() override { m_scoreTable.parseFetchRankingSetFail(); }
    void parseGameScoreSetSession(const char* anonymousId, const char* sessionToken) override
    {
        m_scoreTable.parseGameScoreSetSession(anonymousId, sessionToken);
    }

private:
    CScoreTableClient& m_scoreTable;
    CPopUpDialogLeaderboard*& m_pcDialog;
};

// Opens the dialog, asks the table and runs frames until the rows stand in the list: Begin, the
// Data and Done arrive at a tick after the request, the list is rebuilt at the next one. Frames
// run back to back; with the server they wait a little for the reply.
void MeasureRankingToRows(benchmark::State& state, SBench& bench, CScoreTable& table, CPopUpDialogLeaderboard*& pcDialog)
{
    for (auto _ : state) {
        pcDialog = CPopUpDialogLeaderboard::create();
        bench.m_pScene->addChild(pcDialog);
        table.FetchRanking("Zumbra");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pcDialog->GetList()->GetTable() && std::chrono::steady_clock::now() < until) {
            eng::context().stage().step(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        state.PauseTiming();
        if (pcDialog->GetList()->GetRows().size() != kRows) state.SkipWithError("the rows did not arrive");
        pcDialog->removeFromParent();
        eng::context().autoreleasePool().drain();
        state.ResumeTiming();
    }
}

void BM_LocalRankingToRows(benchmark::State& state)
{
    SBench bench;
    CPopUpDialogLeaderboard* pcDialog = nullptr;
    CDialogListener listener(bench.m_cScoreTable, pcDialog);
    CSqliteScoreTable table(bench.m_dir.string() + "/" + CSqliteScoreTable::FILE_NAME, listener);
    for (int i = 0; i < kRows + 20; ++i)
        table.SaveScore("Zumbra", "Player " + std::to_string(i), i * 7 % 500, "", "");
    eng::context().stage().step(kFrame);
    MeasureRankingToRows(state, bench, table, pcDialog);
}
BENCHMARK(BM_LocalRankingToRows)->Unit(benchmark::kMillisecond);

// The same from a score server on this machine (bench/leaderboard/server_ranking.sh starts one
// with 100 records and passes SCORE_SERVER_URL, SCORE_APP_ID and SCORE_REST_API_KEY).
void BM_ServerRankingToRows(benchmark::State& state)
{
    const char* pszUrl = std::getenv("SCORE_SERVER_URL");
    if (!pszUrl) {
        state.SkipWithError("no score server: run bench/leaderboard/server_ranking.sh");
        return;
    }
    SBench bench;
    CPopUpDialogLeaderboard* pcDialog = nullptr;
    CDialogListener listener(bench.m_cScoreTable, pcDialog);
    CRestScoreTable table(pszUrl, std::getenv("SCORE_APP_ID"), std::getenv("SCORE_REST_API_KEY"), listener);
    MeasureRankingToRows(state, bench, table, pcDialog);
}
BENCHMARK(BM_ServerRankingToRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
