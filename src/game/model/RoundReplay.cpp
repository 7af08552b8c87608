#include "game/model/RoundReplay.h"

#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using nlohmann::json;

std::string StateText(uint64_t uState)
{
    char szState[16];
    std::snprintf(szState, sizeof szState, "%012" PRIx64, uState);
    return szState;
}

bool ParseState(const std::string& strText, uint64_t& uState)
{
    if (strText.size() != 12 || strText.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    uState = std::stoull(strText, nullptr, 16);
    return true;
}

// A time or a cell coordinate: a whole number that fits an int and is not negative.
bool ReadCount(const json& value, int& nOut)
{
    if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
        value.get<int64_t>() > std::numeric_limits<int>::max()) {
        return false;
    }
    nOut = value.get<int>();
    return true;
}

bool ReadTrace(const json& jsTrace, SReplayTrace& trace)
{
    if (!jsTrace.is_object() || !jsTrace.contains("cells") || !jsTrace["cells"].is_array() || !jsTrace.contains("up") ||
        !ReadCount(jsTrace["up"], trace.m_nUpMs)) {
        return false;
    }
    for (const json& jsCell : jsTrace["cells"]) {
        SReplayCell cell;
        if (!jsCell.is_array() || jsCell.size() != 3 || !ReadCount(jsCell[0], cell.m_ptCell.x) ||
            !ReadCount(jsCell[1], cell.m_ptCell.y) || !ReadCount(jsCell[2], cell.m_nTimeMs)) {
            return false;
        }
        trace.m_vecCells.push_back(cell);
    }
    return true;
}

bool ReadBoard(const json& jsBoard, SReplayBoard& board)
{
    if (!jsBoard.is_object() || !jsBoard.contains("state") || !jsBoard["state"].is_string() ||
        !ParseState(jsBoard["state"].get<std::string>(), board.m_uState) || !jsBoard.contains("traces") ||
        !jsBoard["traces"].is_array()) {
        return false;
    }
    if (jsBoard.contains("freeze") && !ReadCount(jsBoard["freeze"], board.m_nFreezeMs)) {
        return false;
    }
    for (const json& jsTrace : jsBoard["traces"]) {
        SReplayTrace trace;
        if (!ReadTrace(jsTrace, trace)) {
            return false;
        }
        board.m_vecTraces.push_back(std::move(trace));
    }
    return true;
}

}  // namespace

std::string SRoundReplay::ToJson() const
{
    json jsBoards = json::array();
    for (const SReplayBoard& board : m_vecBoards) {
        json jsTraces = json::array();
        for (const SReplayTrace& trace : board.m_vecTraces) {
            json jsCells = json::array();
            for (const SReplayCell& cell : trace.m_vecCells) {
                jsCells.push_back({cell.m_ptCell.x, cell.m_ptCell.y, cell.m_nTimeMs});
            }
            jsTraces.push_back({{"cells", std::move(jsCells)}, {"up", trace.m_nUpMs}});
        }
        json jsBoard = {{"state", StateText(board.m_uState)}, {"traces", std::move(jsTraces)}};
        if (board.m_nFreezeMs >= 0) {
            jsBoard["freeze"] = board.m_nFreezeMs;
        }
        jsBoards.push_back(std::move(jsBoard));
    }
    return nlohmann::ordered_json{{"version", VERSION}, {"seed", m_nSeed}, {"boards", std::move(jsBoards)}}.dump();
}

bool SRoundReplay::FromJson(const std::string& strJson, SRoundReplay& replay, std::string& strError)
{
    const json jsReplay = json::parse(strJson, nullptr, false);
    if (jsReplay.is_discarded()) {
        strError = "replay is not JSON";
        return false;
    }
    return FromJson(jsReplay, replay, strError);
}

bool SRoundReplay::FromJson(const json& jsReplay, SRoundReplay& replay, std::string& strError)
{
    if (!jsReplay.is_object() || !jsReplay.contains("version") || jsReplay["version"] != VERSION) {
        strError = "unknown replay version";
        return false;
    }
    if (!jsReplay.contains("seed") || !jsReplay["seed"].is_number_integer() || !jsReplay.contains("boards") ||
        !jsReplay["boards"].is_array()) {
        strError = "replay has no seed or boards";
        return false;
    }
    replay = SRoundReplay();
    replay.m_nSeed = jsReplay["seed"].get<long>();
    for (const json& jsBoard : jsReplay["boards"]) {
        SReplayBoard board;
        if (!ReadBoard(jsBoard, board)) {
            strError = "malformed board in replay";
            return false;
        }
        replay.m_vecBoards.push_back(std::move(board));
    }
    return true;
}

void CRoundReplay::StartRound(long nSeed)
{
    m_replay = SRoundReplay();
    m_replay.m_nSeed = nSeed;
    m_fBoardTime = 0.0;
    m_vecDragCells.clear();
}

void CRoundReplay::BoardMade(uint64_t uState)
{
    m_replay.m_vecBoards.push_back({uState, {}, -1});
    m_fBoardTime = 0.0;
    m_vecDragCells.clear();
}

void CRoundReplay::Tick(float dt)
{
    m_fBoardTime += dt;
}

// Rounded down, so a time within the board's clock stays within it.
int CRoundReplay::NowMs() const
{
    return static_cast<int>(std::floor(m_fBoardTime * 1000.0));
}

void CRoundReplay::TraceBegan(const SIntPoint& ptCell)
{
    m_vecDragCells.clear();
    m_vecDragCells.push_back({ptCell, NowMs()});
}

void CRoundReplay::TraceMoved(const std::vector<SIntPoint>& vecTrace)
{
    for (const SIntPoint& ptCell : vecTrace) {
        if (TimeOf(ptCell) < 0) {
            m_vecDragCells.push_back({ptCell, NowMs()});
        }
    }
}

int CRoundReplay::TimeOf(const SIntPoint& ptCell) const
{
    for (const SReplayCell& cell : m_vecDragCells) {
        if (cell.m_ptCell == ptCell) {
            return cell.m_nTimeMs;
        }
    }
    return -1;
}

void CRoundReplay::TraceEnded(const std::vector<SIntPoint>& vecTrace)
{
    if (vecTrace.empty() || m_replay.m_vecBoards.empty()) {
        return;
    }
    SReplayTrace trace;
    trace.m_nUpMs = NowMs();
    for (const SIntPoint& ptCell : vecTrace) {
        const int nTime = TimeOf(ptCell);
        trace.m_vecCells.push_back({ptCell, nTime < 0 ? trace.m_nUpMs : nTime});
    }
    m_replay.m_vecBoards.back().m_vecTraces.push_back(std::move(trace));
    m_vecDragCells.clear();
}

void CRoundReplay::FreezeUsed()
{
    if (!m_replay.m_vecBoards.empty()) {
        m_replay.m_vecBoards.back().m_nFreezeMs = NowMs();
    }
}
