#pragma once
// The replay of one round: the seed the round's generator was given, and for each board the
// generator's state it was drawn from, the traces the player lifted on it (each cell with the
// time it joined the trace, and the time of the lift) and when the freeze was pressed. Times are
// whole milliseconds of the board's own play time, counted from the moment it was shown (a pause
// does not count). The board layer records it as the round is played; the verifier re-plays it.
//
// As text it is one JSON object:
//   {"version":1,"seed":S,"boards":[{"state":"<12 hex digits>",
//     "traces":[{"cells":[[x,y,ms],...],"up":ms},...],"freeze":ms},...]}
// "freeze" only on the board it was used on.

#include "game/model/TrackTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct SReplayCell {
    SIntPoint m_ptCell;
    int m_nTimeMs = 0;  // when the cell joined the trace
};

struct SReplayTrace {
    std::vector<SReplayCell> m_vecCells;  // in trace order
    int m_nUpMs = 0;  // when the finger lifted
};

struct SReplayBoard {
    uint64_t m_uState = 0;  // lrand48's state as the board was drawn
    std::vector<SReplayTrace> m_vecTraces;
    int m_nFreezeMs = -1;  // when the freeze was pressed on this board; -1 when it was not
};

struct SRoundReplay {
    static constexpr int VERSION = 1;

    long m_nSeed = 0;  // what the round's generator was seeded with
    std::vector<SReplayBoard> m_vecBoards;

    std::string ToJson() const;
    // Reads the JSON object; false with a short reason when it is not a replay.
    static bool FromJson(const std::string& strJson, SRoundReplay& replay, std::string& strError);
    // The same for a JSON value already read.
    static bool FromJson(const nlohmann::json& jsReplay, SRoundReplay& replay, std::string& strError);
};

// Records the running round. Every call is cheap; nothing is written anywhere.
class CRoundReplay {
public:
    void StartRound(long nSeed);  // the round's generator was seeded: a new, empty replay
    void BoardMade(uint64_t uState);  // a board is drawn from this generator state
    void Tick(float dt);  // the board's play time runs on
    void TraceBegan(const SIntPoint& ptCell);  // a finger started a trace on a cell
    void TraceMoved(const std::vector<SIntPoint>& vecTrace);  // the trace is now this line
    void TraceEnded(const std::vector<SIntPoint>& vecTrace);  // lifted: the line that is judged
    void FreezeUsed();

    const SRoundReplay& Get() const { return m_replay; }

private:
    int NowMs() const;
    int TimeOf(const SIntPoint& ptCell) const;

    SRoundReplay m_replay;
    double m_fBoardTime = 0.0;  // seconds of play on the current board
    std::vector<SReplayCell> m_vecDragCells;  // cells of the current drag, with first times
};
