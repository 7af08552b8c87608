// The replay verifier: a round played with the game's own rules at a hand's pace verifies to its
// score; every way of forging one is refused with the score table left to decide nothing else.

#include "game/model/DailyChallenge.h"
#include "game/model/Random48.h"
#include "game/model/ReplayVerifier.h"
#include "game/model/RoundClock.h"
#include "game/model/TrackBoardModel.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr long kSeed = 1600000004;
constexpr int kScore = 12;  // reaches the boards with decoys and three links

// The cells of link nLink (0-based) in the order of the run.
std::vector<SIntPoint> LinkRun(const CTrackBoardModel& model, int nLink)
{
    std::vector<SIntPoint> vecRun;
    for (int y = 0; y < model.m_nGridRows; ++y) {
        for (int x = 0; x < model.m_nGridColumns; ++x) {
            if (model.GetSpot(x, y)->m_nLinkNumber == nLink + 1)
                vecRun.push_back({x, y});
        }
    }
    // a straight run read in (x, y) order is the run itself or its reverse
    std::sort(vecRun.begin(), vecRun.end(),
              [](const SIntPoint& a, const SIntPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return vecRun;
}

// A round the way a steady player makes it: the generator seeded, every board drawn from the state
// the game leaves (one draw for the colour between boards), each link traced at 100 ms a cell
// with 300 ms between traces, kScore boards solved and the last one left to run out.
SRoundReplay PlayRound(int nDay = CDailyChallenge::NO_DAY)
{
    const uint64_t uCallerState = CRandom48::State();
    SRoundReplay replay;
    replay.m_nSeed = kSeed;
    CTrackBoardModel model;
    model.CreateRecords();
    model.Mode01_PrepareToPlay();
    CRandom48::SetState(CRandom48::SeededState(kSeed));
    for (int nBoard = 0; nBoard <= kScore; ++nBoard) {
        SReplayBoard board;
        if (nDay != CDailyChallenge::NO_DAY)
            srand48(CDailyChallenge::BoardSeed(nDay, nBoard + 1));
        board.m_uState = CRandom48::State();
        model.ResetRecords();
        model.GenerateBoard(model.CountQuestion(), CReplayVerifier::ShippedEntryCounts());
        lrand48();  // the board's first colour
        int nTime = 0;
        for (int nLink = 0; nLink < model.m_nLinkCount && nBoard < kScore; ++nLink) {
            SReplayTrace trace;
            nTime += 300;
            for (const SIntPoint& cell : LinkRun(model, nLink)) {
                trace.m_vecCells.push_back({cell, nTime});
                nTime += 100;
            }
            trace.m_nUpMs = nTime;
            board.m_vecTraces.push_back(trace);
        }
        model.CountCorrect();
        replay.m_vecBoards.push_back(board);
    }
    CRandom48::SetState(uCallerState);
    return replay;
}

std::string Request(int nScore, const SRoundReplay& replay)
{
    return nlohmann::json{{"score", nScore}, {"replay", nlohmann::json::parse(replay.ToJson())}}.dump();
}

struct SVerdict {
    CReplayVerifier::EVerdict eVerdict;
    nlohmann::json jsReply;
};

SVerdict Verify(const std::string& strRequest)
{
    std::string strReply;
    const CReplayVerifier::EVerdict eVerdict = CReplayVerifier::VerifyRequest(strRequest, strReply);
    EXPECT_EQ(strReply.find('\n'), std::string::npos);
    return {eVerdict, nlohmann::json::parse(strReply)};
}

TEST(ReplayVerifier, AHumanRoundVerifiesToItsScore)
{
    const SRoundReplay replay = PlayRound();
    const SVerdict verdict = Verify(Request(kScore, replay));
    EXPECT_EQ(verdict.eVerdict, CReplayVerifier::VERDICT_ACCEPTED) << verdict.jsReply.dump();
    EXPECT_EQ(verdict.jsReply, (nlohmann::json{{"ok", true}, {"score", kScore}}));

    // The text form reads back to the same round.
    SRoundReplay copy;
    std::string strError;
    ASSERT_TRUE(SRoundReplay::FromJson(replay.ToJson(), copy, strError)) << strError;
    EXPECT_EQ(copy.ToJson(), replay.ToJson());

    // The verifier leaves lrand48 as it found it.
    srand48(5);
    const uint64_t uBefore = CRandom48::State();
    Verify(Request(kScore, replay));
    EXPECT_EQ(CRandom48::State(), uBefore);
}

TEST(ReplayVerifier, AFrozenBoardKeepsItsClockStill)
{
    SRoundReplay replay = PlayRound();
    SReplayBoard& board = replay.m_vecBoards[4];
    board.m_nFreezeMs = 11000;
    // the board's last trace shifted to long after its 12 s: allowed, the clock stood still
    const int nShift = 20000;
    SReplayTrace& last = board.m_vecTraces.back();
    for (SReplayCell& cell : last.m_vecCells)
        cell.m_nTimeMs += nShift;
    last.m_nUpMs += nShift;
    const SVerdict verdict = Verify(Request(kScore, replay));
    EXPECT_EQ(verdict.eVerdict, CReplayVerifier::VERDICT_ACCEPTED) << verdict.jsReply.dump();
}

// Each forgery of the round above, and what the verifier says about it.
struct SForgery {
    const char* pszName;
    std::function<void(SRoundReplay&, int&)> fnForge;
    const char* pszError;  // a part of the refusal's reason
};

void ShiftTrace(SReplayTrace& trace, int nMs)
{
    for (SReplayCell& cell : trace.m_vecCells)
        cell.m_nTimeMs += nMs;
    trace.m_nUpMs += nMs;
}

TEST(ReplayVerifier, ForgedRoundsAreRefused)
{
    const std::vector<SForgery> vecForgeries = {
        {"score raised by one", [](SRoundReplay&, int& n) { ++n; }, "score does not match"},
        {"score lowered by one", [](SRoundReplay&, int& n) { --n; }, "score does not match"},
        {"a board dropped", [](SRoundReplay& r, int&) { r.m_vecBoards.erase(r.m_vecBoards.begin() + 3); },
         "not a board the generator made"},
        {"a board drawn from another state",
         [](SRoundReplay& r, int&) { r.m_vecBoards[5].m_uState = CRandom48::Next(r.m_vecBoards[5].m_uState ^ 1); },
         "board 6: not a board the generator made"},
        {"another seed", [](SRoundReplay& r, int&) { ++r.m_nSeed; }, "board 1: not a board the generator made"},
        {"a trace that is no link on its board",
         [](SRoundReplay& r, int&) {
             // on the first board (2 x 2, one link of two) a link cell and a filler: a line, no link
             SReplayTrace& trace = r.m_vecBoards[0].m_vecTraces[0];
             for (const SIntPoint& cell : {SIntPoint{0, 0}, SIntPoint{1, 0}, SIntPoint{0, 1}, SIntPoint{1, 1}}) {
                 if (!(cell == trace.m_vecCells[0].m_ptCell) && !(cell == trace.m_vecCells[1].m_ptCell)) {
                     trace.m_vecCells[1].m_ptCell = cell;
                 }
             }
         },
         "board 1: not solved"},
        {"a trace that is no line",
         [](SRoundReplay& r, int&) {
             // the second cell two columns from the first (board 10 is 5 x 4)
             SReplayTrace& trace = r.m_vecBoards[9].m_vecTraces[0];
             const SIntPoint first = trace.m_vecCells[0].m_ptCell;
             trace.m_vecCells[1].m_ptCell = {first.x + 2 < 5 ? first.x + 2 : first.x - 2, first.y};
         },
         "board 10: a trace is not a line"},
        {"a trace off the board",
         [](SRoundReplay& r, int&) {
             r.m_vecBoards[0].m_vecTraces[0].m_vecCells[1].m_ptCell = {5, 3};
         },
         "not open"},
        {"a trace through a claimed cell",
         [](SRoundReplay& r, int&) {
             std::vector<SReplayTrace>& traces = r.m_vecBoards[11].m_vecTraces;
             traces.insert(traces.begin() + 1, traces[0]);
             ShiftTrace(traces[1], traces[0].m_nUpMs);
             for (size_t i = 2; i < traces.size(); ++i)
                 ShiftTrace(traces[i], traces[0].m_nUpMs + 400);
         },
         "not open"},
        {"a drag faster than a hand",
         [](SRoundReplay& r, int&) {
             SReplayTrace& trace = r.m_vecBoards[10].m_vecTraces[0];
             for (SReplayCell& cell : trace.m_vecCells)
                 cell.m_nTimeMs = trace.m_vecCells[0].m_nTimeMs;
             trace.m_nUpMs = trace.m_vecCells[0].m_nTimeMs + 20;
         },
         "faster than a hand"},
        {"a touch right after the lift",
         [](SRoundReplay& r, int&) { ShiftTrace(r.m_vecBoards[8].m_vecTraces[1], -270); }, "began faster than a hand"},
        {"a touch as the board appears",
         [](SRoundReplay& r, int&) { ShiftTrace(r.m_vecBoards[2].m_vecTraces[0], -290); }, "began faster than a hand"},
        {"times running backwards",
         [](SRoundReplay& r, int&) {
             std::swap(r.m_vecBoards[9].m_vecTraces[0].m_vecCells[0].m_nTimeMs,
                       r.m_vecBoards[9].m_vecTraces[0].m_vecCells[1].m_nTimeMs);
         },
         "backwards"},
        {"a link found after the time ran out",
         [](SRoundReplay& r, int&) { ShiftTrace(r.m_vecBoards[6].m_vecTraces.back(), 12000); },
         "board 7: a trace after the time ran out"},
        {"the freeze used twice",
         [](SRoundReplay& r, int&) {
             r.m_vecBoards[2].m_nFreezeMs = 100;
             r.m_vecBoards[3].m_nFreezeMs = 100;
         },
         "board 4: the freeze cannot have been used"},
        {"the freeze after the board was solved",
         [](SRoundReplay& r, int&) { r.m_vecBoards[2].m_nFreezeMs = r.m_vecBoards[2].m_vecTraces.back().m_nUpMs + 1; },
         "the freeze cannot have been used"},
        {"a round that ends on a frozen board", [](SRoundReplay& r, int&) { r.m_vecBoards.back().m_nFreezeMs = 1000; },
         "frozen board"},
        {"a round whose last board was solved", [](SRoundReplay& r, int&) { r.m_vecBoards.pop_back(); }, "did not end"},
        {"a trace after the board was solved",
         [](SRoundReplay& r, int&) {
             std::vector<SReplayTrace>& traces = r.m_vecBoards[1].m_vecTraces;
             traces.push_back(traces.back());
             ShiftTrace(traces.back(), 1000);
         },
         "after the board was solved"},
        {"too many traces on a board",
         [](SRoundReplay& r, int&) {
             std::vector<SReplayTrace>& traces = r.m_vecBoards.back().m_vecTraces;
             for (int i = 0; i <= SReplayLimits::MAX_TRACES_PER_BOARD; ++i)
                 traces.push_back({{{{0, 0}, 0}, {{1, 0}, 0}}, 0});
         },
         "too many traces"},
    };
    for (const SForgery& forgery : vecForgeries) {
        SRoundReplay replay = PlayRound();
        int nScore = kScore;
        forgery.fnForge(replay, nScore);
        const SVerdict verdict = Verify(Request(nScore, replay));
        EXPECT_EQ(verdict.eVerdict, CReplayVerifier::VERDICT_REFUSED) << forgery.pszName;
        EXPECT_EQ(verdict.jsReply["ok"], false) << forgery.pszName;
        EXPECT_NE(verdict.jsReply.value("error", "").find(forgery.pszError), std::string::npos)
            << forgery.pszName << ": " << verdict.jsReply.dump();
    }
}

TEST(ReplayVerifier, RequestsThatCannotBeReadAreTold)
{
    const std::string strGood = Request(kScore, PlayRound());
    nlohmann::json jsNoState = nlohmann::json::parse(strGood);
    jsNoState["replay"]["boards"][0].erase("state");
    nlohmann::json jsOtherVersion = nlohmann::json::parse(strGood);
    jsOtherVersion["replay"]["version"] = 2;
    nlohmann::json jsNegativeTime = nlohmann::json::parse(strGood);
    jsNegativeTime["replay"]["boards"][0]["traces"][0]["up"] = -5;
    const std::string strOversized = R"({"score":1,"replay":{"pad":")" +
        std::string(SReplayLimits::MAX_INPUT_BYTES, 'x') + R"("}})";
    const struct {
        const char* pszName;
        std::string strRequest;
    } kCases[] = {
        {"truncated", strGood.substr(0, strGood.size() / 2)},
        {"empty", ""},
        {"oversized", strOversized},
        {"not an object", "[1,2]"},
        {"no score", R"({"replay":{}})"},
        {"a score that is no whole number", R"({"score":"12","replay":{}})"},
        {"no replay", R"({"score":12})"},
        {"a board without its state", jsNoState.dump()},
        {"another replay version", jsOtherVersion.dump()},
        {"a negative time", jsNegativeTime.dump()},
    };
    for (const auto& c : kCases) {
        const SVerdict verdict = Verify(c.strRequest);
        EXPECT_EQ(verdict.eVerdict, CReplayVerifier::VERDICT_UNREADABLE) << c.pszName;
        EXPECT_EQ(verdict.jsReply["ok"], false) << c.pszName;
        EXPECT_FALSE(verdict.jsReply.value("error", "").empty()) << c.pszName;
    }
}

// The clock the board layer runs and the verifier re-plays.
TEST(RoundClock, RunsDownStopsWhenFrozenAndFreezesOncePerRound)
{
    CRoundClock clock;
    EXPECT_FALSE(clock.Freeze()) << "no freeze before the round starts";
    clock.StartRound();
    EXPECT_FALSE(clock.Tick(11.5f));
    EXPECT_TRUE(clock.Freeze());
    EXPECT_FALSE(clock.Tick(100.0f));
    EXPECT_FLOAT_EQ(clock.TimeLeft(), 0.5f);
    clock.StartBoard();
    EXPECT_FALSE(clock.IsFrozen());
    EXPECT_FLOAT_EQ(clock.TimeLeft(), CRoundClock::BOARD_TIME);
    EXPECT_FALSE(clock.Freeze()) << "one freeze a round";
    EXPECT_TRUE(clock.Tick(CRoundClock::BOARD_TIME));
    EXPECT_TRUE(clock.IsTimeUp());
    clock.StartRound();
    EXPECT_TRUE(clock.IsFreezeAvailable());
    EXPECT_FALSE(clock.IsTimeUp());
}

// A daily round names its day: it verifies on that day's boards only, and the day's boards are
// no round of the all-time table.
TEST(ReplayVerifier, ADailyRoundVerifiesOnItsDayOnly)
{
    const int nDay = CDailyChallenge::ParseDay("2027-01-01");
    const SRoundReplay daily = PlayRound(nDay);
    auto DailyRequest = [&](const SRoundReplay& replay, const nlohmann::json& jsDay) {
        nlohmann::json jsRequest = nlohmann::json::parse(Request(kScore, replay));
        jsRequest["day"] = jsDay;
        return jsRequest.dump();
    };
    const SVerdict accepted = Verify(DailyRequest(daily, "2027-01-01"));
    EXPECT_EQ(accepted.eVerdict, CReplayVerifier::VERDICT_ACCEPTED) << accepted.jsReply.dump();
    const struct {
        std::string strRequest;
        CReplayVerifier::EVerdict eVerdict;
        const char* pszError;
    } aRefusals[] = {
        {DailyRequest(daily, "2027-01-02"), CReplayVerifier::VERDICT_REFUSED, "board 1: not the day's board"},
        {DailyRequest(PlayRound(), "2027-01-01"), CReplayVerifier::VERDICT_REFUSED, "board 1: not the day's board"},
        {Request(kScore, daily), CReplayVerifier::VERDICT_REFUSED, "board 1: not a board the generator made"},
        {DailyRequest(daily, "2027-02-30"), CReplayVerifier::VERDICT_UNREADABLE, "day is not a date"},
        {DailyRequest(daily, 20454), CReplayVerifier::VERDICT_UNREADABLE, "day is not a date"},
    };
    for (const auto& refusal : aRefusals) {
        const SVerdict verdict = Verify(refusal.strRequest);
        EXPECT_EQ(verdict.eVerdict, refusal.eVerdict) << refusal.pszError;
        EXPECT_EQ(verdict.jsReply, (nlohmann::json{{"ok", false}, {"error", refusal.pszError}}));
    }
}

}  // namespace
