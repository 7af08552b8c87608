// The re-play of a real 30-board round (recorded by the autoplay bot, replay-30-boards.json): the
// whole request as wobbleparade-verify handles it (JSON read, boards drawn, traces judged, answer
// written), and the re-play alone.

#include "game/model/ReplayVerifier.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string RoundText()
{
    std::ifstream file(WP_SOURCE_DIR "/bench/verifier/replay-30-boards.json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_VerifyRequest30Boards(benchmark::State& state)
{
    const std::string strRequest = "{\"score\":30,\"replay\":" + RoundText() + "}";
    std::string strReply;
    for (auto _ : state) {
        if (CReplayVerifier::VerifyRequest(strRequest, strReply) != CReplayVerifier::VERDICT_ACCEPTED) {
            state.SkipWithError(strReply.c_str());
            return;
        }
    }
}
BENCHMARK(BM_VerifyRequest30Boards)->Unit(benchmark::kMicrosecond);

void BM_Replay30Boards(benchmark::State& state)
{
    SRoundReplay replay;
    std::string strError;
    if (!SRoundReplay::FromJson(RoundText(), replay, strError)) {
        state.SkipWithError(strError.c_str());
        return;
    }
    for (auto _ : state) {
        int nScore = 0;
        benchmark::DoNotOptimize(
            CReplayVerifier::Replay(replay, CReplayVerifier::ShippedEntryCounts(), nScore, strError));
    }
}
BENCHMARK(BM_Replay30Boards)->Unit(benchmark::kMicrosecond);

}  // namespace
