#include "game/model/ReplayVerifier.h"

#include "game/model/DailyChallenge.h"
#include "game/model/Random48.h"
#include "game/model/RoundClock.h"
#include "game/model/TrackBoardModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using L = SReplayLimits;

std::string BoardError(size_t nBoard, const char* pszWhat)
{
    return "board " + std::to_string(nBoard + 1) + ": " + pszWhat;
}

// Whether uState is reached from uFrom within the draws allowed between two boards.
bool Follows(uint64_t uFrom, uint64_t uState)
{
    for (int i = 0; i <= L::MAX_GAP_DRAWS; ++i) {
        if (uFrom == uState) {
            return true;
        }
        uFrom = CRandom48::Next(uFrom);
    }
    return false;
}

// The cells a finger crosses from the first cell of the trace to the last.
int CellsCrossed(const SReplayTrace& trace)
{
    const SIntPoint& a = trace.m_vecCells.front().m_ptCell;
    const SIntPoint& b = trace.m_vecCells.back().m_ptCell;
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// The trace's own shape and pace: cells on the board, open, in line; times in order and human.
const char* CheckTrace(const CTrackBoardModel& model, const SReplayTrace& trace, int64_t nEarliestMs,
                       std::vector<SIntPoint>& vecCells)
{
    vecCells.clear();
    if (trace.m_vecCells.size() < 2 || trace.m_vecCells.size() > CTrackBoardModel::GRID_COLUMNS) {
        return "a trace is not a line";
    }
    int nLastMs = trace.m_vecCells.front().m_nTimeMs;
    if (nLastMs < nEarliestMs) {
        return "a trace began faster than a hand can";
    }
    for (const SReplayCell& cell : trace.m_vecCells) {
        const SIntPoint& pt = cell.m_ptCell;
        if (pt.x >= model.m_nGridColumns || pt.y >= model.m_nGridRows || model.GetSpot(pt.x, pt.y)->m_bClaimed) {
            return "a trace crosses a cell that is not open";
        }
        if (cell.m_nTimeMs < nLastMs) {
            return "trace times run backwards";
        }
        nLastMs = cell.m_nTimeMs;
        vecCells.push_back(pt);
    }
    if (!CTrackBoardModel::IsValidLine(vecCells)) {
        return "a trace is not a line";
    }
    const int nFirstMs = trace.m_vecCells.front().m_nTimeMs;
    if (trace.m_nUpMs < nLastMs) {
        return "trace times run backwards";
    }
    if (trace.m_nUpMs - nFirstMs < L::MIN_TRACE_MS || nLastMs - nFirstMs < L::MIN_STEP_MS * CellsCrossed(trace)) {
        return "a trace is faster than a hand";
    }
    return nullptr;
}

// Plays one board's traces and freeze on its clock. True when the board was solved; strError is
// set when the board cannot have been played so.
bool PlayBoard(CTrackBoardModel& model, CRoundClock& clock, const SReplayBoard& board, size_t nBoard,
               std::string& strError)
{
    if (board.m_vecTraces.size() > static_cast<size_t>(L::MAX_TRACES_PER_BOARD)) {
        strError = BoardError(nBoard, "too many traces");
        return false;
    }
    clock.StartBoard();
    float fClockMs = 0.0f;  // the play time the clock has been run to
    auto RunClockTo = [&](int nMs) {
        clock.Tick((static_cast<float>(nMs) - fClockMs) / 1000.0f);
        fClockMs = static_cast<float>(nMs);
        return !clock.IsTimeUp();
    };
    bool bFreezePending = board.m_nFreezeMs >= 0;
    int64_t nEarliestMs = L::MIN_GAP_MS;  // wide: a frozen board's times may reach any int
    std::vector<SIntPoint> vecCells;
    for (const SReplayTrace& trace : board.m_vecTraces) {
        if (model.IsBoardSolved()) {
            strError = BoardError(nBoard, "a trace after the board was solved");
            return false;
        }
        if (const char* pszError = CheckTrace(model, trace, nEarliestMs, vecCells)) {
            strError = BoardError(nBoard, pszError);
            return false;
        }
        if (bFreezePending && board.m_nFreezeMs <= trace.m_nUpMs) {
            bFreezePending = false;
            if (!RunClockTo(board.m_nFreezeMs) || !clock.Freeze()) {
                strError = BoardError(nBoard, "the freeze cannot have been used");
                return false;
            }
        }
        if (!RunClockTo(trace.m_nUpMs)) {
            strError = BoardError(nBoard, "a trace after the time ran out");
            return false;
        }
        model.ClaimTrace(vecCells);
        nEarliestMs = int64_t{trace.m_nUpMs} + L::MIN_GAP_MS;
    }
    if (bFreezePending && (model.IsBoardSolved() || !RunClockTo(board.m_nFreezeMs) || !clock.Freeze())) {
        strError = BoardError(nBoard, "the freeze cannot have been used");
        return false;
    }
    return model.IsBoardSolved();
}

std::string Reply(bool bOk, const std::string& strText, int nScore)
{
    const nlohmann::ordered_json jsReply = bOk ? nlohmann::ordered_json{{"ok", true}, {"score", nScore}}
                                               : nlohmann::ordered_json{{"ok", false}, {"error", strText}};
    return jsReply.dump();
}

}  // namespace

const int (&CReplayVerifier::ShippedEntryCounts())[ESPOT_TYPE_COUNT]
{
    static const int kCounts[ESPOT_TYPE_COUNT] = {WP_SPOT_COUNT_REGULAR, WP_SPOT_COUNT_IRREGULAR};
    return kCounts;
}

bool CReplayVerifier::Replay(const SRoundReplay& replay, const int (&nEntryCounts)[ESPOT_TYPE_COUNT], int& nScore,
                             std::string& strError, int nDay)
{
    nScore = 0;
    if (replay.m_vecBoards.empty() || replay.m_vecBoards.size() > static_cast<size_t>(L::MAX_BOARDS)) {
        strError = "replay has no boards or too many";
        return false;
    }
    const uint64_t uCallerState = CRandom48::State();
    CTrackBoardModel model;
    model.CreateRecords();
    model.Mode01_PrepareToPlay();
    CRoundClock clock;
    clock.StartRound();
    uint64_t uExpected = CRandom48::SeededState(replay.m_nSeed);
    bool bOk = true;
    for (size_t i = 0; i < replay.m_vecBoards.size() && bOk; ++i) {
        const SReplayBoard& board = replay.m_vecBoards[i];
        // Every board of a day is drawn from its own seed.
        const bool bDaily = nDay != CDailyChallenge::NO_DAY;
        if (bDaily &&
            board.m_uState != CRandom48::SeededState(CDailyChallenge::BoardSeed(nDay, static_cast<int>(i) + 1))) {
            strError = BoardError(i, "not the day's board");
            bOk = false;
            break;
        }
        if (!bDaily && !Follows(uExpected, board.m_uState)) {
            strError = BoardError(i, "not a board the generator made");
            bOk = false;
            break;
        }
        model.ResetRecords();
        CRandom48::SetState(board.m_uState);
        model.GenerateBoard(model.CountQuestion(), nEntryCounts);
        uExpected = CRandom48::State();
        const bool bLast = i + 1 == replay.m_vecBoards.size();
        const bool bSolved = PlayBoard(model, clock, board, i, strError);
        if (!strError.empty()) {
            bOk = false;
        } else if (bSolved == bLast) {
            strError = bLast ? "the round did not end: its last board was solved" : BoardError(i, "not solved");
            bOk = false;
        } else if (bLast && clock.IsFrozen()) {
            strError = "the round cannot end on a frozen board";
            bOk = false;
        } else if (bSolved) {
            ++nScore;
            model.CountCorrect();
        }
    }
    CRandom48::SetState(uCallerState);
    return bOk;
}

CReplayVerifier::EVerdict CReplayVerifier::VerifyRequest(const std::string& strRequest, std::string& strReply)
{
    if (strRequest.size() > L::MAX_INPUT_BYTES) {
        strReply = Reply(false, "request too large", 0);
        return VERDICT_UNREADABLE;
    }
    const nlohmann::json jsRequest = nlohmann::json::parse(strRequest, nullptr, false);
    if (jsRequest.is_discarded() || !jsRequest.is_object()) {
        strReply = Reply(false, "request is not a JSON object", 0);
        return VERDICT_UNREADABLE;
    }
    if (!jsRequest.contains("score") || !jsRequest["score"].is_number_integer() ||
        jsRequest["score"].get<int64_t>() < 0) {
        strReply = Reply(false, "no whole score", 0);
        return VERDICT_UNREADABLE;
    }
    if (!jsRequest.contains("replay") || !jsRequest["replay"].is_object()) {
        strReply = Reply(false, "no replay", 0);
        return VERDICT_UNREADABLE;
    }
    SRoundReplay replay;
    std::string strError;
    if (!SRoundReplay::FromJson(jsRequest["replay"], replay, strError)) {
        strReply = Reply(false, strError, 0);
        return VERDICT_UNREADABLE;
    }
    int nDay = CDailyChallenge::NO_DAY;
    if (jsRequest.contains("day")) {
        nDay = jsRequest["day"].is_string() ? CDailyChallenge::ParseDay(jsRequest["day"].get<std::string>())
                                            : CDailyChallenge::NO_DAY;
        if (nDay == CDailyChallenge::NO_DAY) {
            strReply = Reply(false, "day is not a date", 0);
            return VERDICT_UNREADABLE;
        }
    }
    const int64_t nClaimed = jsRequest["score"].get<int64_t>();
    int nScore = 0;
    if (!Replay(replay, ShippedEntryCounts(), nScore, strError, nDay)) {
        strReply = Reply(false, strError, 0);
        return VERDICT_REFUSED;
    }
    if (nScore != nClaimed) {
        strReply = Reply(false, "score does not match the replay (it reaches " + std::to_string(nScore) + ")", 0);
        return VERDICT_REFUSED;
    }
    strReply = Reply(true, "", nScore);
    return VERDICT_ACCEPTED;
}
