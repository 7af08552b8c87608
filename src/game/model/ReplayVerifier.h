#pragma once
// Re-plays a recorded round with the game's own rules (CTrackBoardModel's generator and judging,
// CRoundClock's clock and freeze) and decides whether it reaches the score it claims.
//
// A replay is refused when a board is not the one the generator drew next, a trace is not a line
// of open cells on its board, the clock had run out, the freeze was used twice, a board other
// than the last was left unsolved, the round did not end on a board whose time ran out, or a
// hand could not have moved that fast (the limits below). A perfect bot that keeps to the limits
// passes: they only bound what a human hand can do.

#include "game/model/RoundReplay.h"
#include "game/model/SpotTypes.h"

#include <string>

// What a human cannot beat. Times in milliseconds of a board's play time.
struct SReplayLimits {
    static constexpr int MIN_TRACE_MS = 80;  // from the touch to the lift of one trace
    static constexpr int MIN_STEP_MS = 30;  // per cell the finger crosses, on average over a trace
    static constexpr int MIN_GAP_MS = 50;  // from a board's start or a lift to the next touch
    static constexpr int MAX_TRACES_PER_BOARD = 100;
    static constexpr int MAX_BOARDS = 1000;
    static constexpr int MAX_GAP_DRAWS = 16;  // draws allowed between two boards (one is the colour)
    static constexpr size_t MAX_INPUT_BYTES = 256 * 1024;  // the verifier's whole request
};

class CReplayVerifier {
public:
    // The picture counts of the shipped spot catalogue, per spot type.
    static const int (&ShippedEntryCounts())[ESPOT_TYPE_COUNT];

    // Re-plays the round over a catalogue of nEntryCounts pictures per type: true with the score
    // it reaches, false with a short reason. Leaves lrand48 where it found it. A daily round
    // (nDay a CDailyChallenge day) must play exactly that day's boards.
    static bool Replay(const SRoundReplay& replay, const int (&nEntryCounts)[ESPOT_TYPE_COUNT], int& nScore,
                       std::string& strError, int nDay = -1);

    enum EVerdict { VERDICT_ACCEPTED = 0, VERDICT_REFUSED = 1, VERDICT_UNREADABLE = 2 };
    // The command line's request {"score": N, "replay": {...}} against the shipped catalogue (a
    // daily round's request also names its day: "day": "YYYY-MM-DD");
    // strReply is the one line of JSON to print: {"ok":true,"score":N} or {"ok":false,"error":"..."}.
    static EVerdict VerifyRequest(const std::string& strRequest, std::string& strReply);
};
