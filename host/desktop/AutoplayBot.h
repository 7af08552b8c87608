#pragma once
// A player bot for the desktop host (--autoplay). It looks at the game the way a player's eyes
// would, through the puzzle model and the HUD, and plays with the mouse: it taps play on the
// title screen, finds a hidden link, drags along it at a human hand's speed, sometimes slips, uses
// the freeze when the clock runs low, and after a game over goes back to the title (back key) and
// starts the next game. Harder boards take it longer to read, so it sometimes runs out of time.
//
// Settings (extra command-line arguments):
//     --autoplay-error R   chance 0..1 that a drag misses (default 0.1)
//     --autoplay-games N   quit once N games have ended (default: play on)
//     --autoplay-pace F    thinking and hand speed relative to a human (default 1)
//     --autoplay-fast K    only every K-th frame is drawn (default 1); the bot sees and plays
//                          every frame as at K 1, so long soak runs play the same games faster
// With --seed the bot's own choices come from the seed too, so a headless run repeats exactly.
//
// Main thread only: it runs inside the application's per-frame hook.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/model/TrackTypes.h"

namespace eng {
class Node;
}

class CTrackUserData;

struct SAutoplaySettings {
    double m_fErrorRate = 0.1;
    int m_nGames = -1;  // -1: no limit
    double m_fPace = 1.0;
    int m_nFastForward = 1;
    uint64_t m_nSeed = 0;
};

class CAutoplayBot {
public:
    // Reads the --autoplay-* arguments out of the extra arguments; false with a message on a bad
    // value.
    static bool ParseSettings(const std::vector<std::string>& vecArgs, SAutoplaySettings& settings,
                              std::string& strError);
    // Whether the argument names one of the settings above (each takes a value).
    static bool IsSettingName(const std::string& strArg);

    explicit CAutoplayBot(const SAutoplaySettings& settings);

    // Looks at the game and plays on (one call per frame).
    void OnFrame(uint64_t nFrame);

    int GetGamesPlayed() const { return m_nGamesPlayed; }
    // The bot's run draws every K-th frame (--autoplay-fast K).
    int GetFastForward() const { return m_settings.m_nFastForward; }

private:
    // One finger event (or key) at a frame.
    struct SStep {
        uint64_t m_nFrame = 0;
        int m_nKind = 0;  // 0 down, 1 move, 2 up, 3 back key
        eng::Vec2 m_ptLocation;
    };

    void Observe(uint64_t nFrame);
    void PlanTap(uint64_t nStart, eng::Vec2 ptAt);
    void PlanBoard(uint64_t nFrame);
    void PlanDrag(uint64_t nStart, eng::Vec2 ptFrom, eng::Vec2 ptTo);
    void PlanBackKey(uint64_t nFrame);
    uint64_t ThinkFrames(double fSeconds);
    double Uniform(double fLow, double fHigh);
    eng::Vec2 Jitter(eng::Vec2 pt, float fRadius);
    bool IsSlip();

    SAutoplaySettings m_settings;
    std::mt19937_64 m_cRandom;
    std::vector<SStep> m_vecSteps;  // in frame order
    uint64_t m_nBusyUntil = 0;      // no new plan before this frame
    bool m_bGameOverSeen = false;
    int m_nGamesPlayed = 0;
    bool m_bQuitRequested = false;
};
