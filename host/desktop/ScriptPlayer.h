#pragma once
// Plays a timed input script into the running game (--script FILE), frame by frame; the script
// format is at the top of ScriptParser.h.
//
// Main thread only: everything runs inside the application's per-frame hook.

#include <cstdint>
#include <string>
#include <vector>

#include "ScriptParser.h"
#include "engine/base/Vec2.h"

struct SHostOptions;

class CScriptPlayer {
public:
    // Loads a script file; logs "script: cannot read FILE" or "script: FILE: line N: ..." and
    // returns false when it cannot be used.
    bool Load(const std::string& strPath);

    // Runs the commands and the pending finger events that fall on this frame.
    void OnFrame(uint64_t nFrame);

    // No command and no finger event is left.
    bool IsFinished() const;

    // The game's state as "key=value" words (the probe line without its label and frame).
    static std::string DescribeGameState();

    // Where a point is on screen now; false (logged) when a named target is not there.
    static bool ResolvePoint(const SScriptPoint& point, eng::Vec2& out);

private:
    // A low-level event waiting for its frame.
    struct SPendingEvent {
        uint64_t m_nFrame = 0;
        EScriptOp m_eOp = EScriptOp::Down;  // Down, Move, Up or Key
        int m_nFinger = 0;
        eng::Vec2 m_ptLocation;
        std::string m_strKey;
        bool m_bPressed = false;
    };

    void Run(const SScriptCommand& command, uint64_t nFrame);
    void RunDrag(const std::vector<eng::Vec2>& vecPoints, uint64_t nStart, int nFrames);
    void RunSolve(uint64_t nFrame, int nFrames);
    void Queue(const SPendingEvent& event);
    void Deliver(const SPendingEvent& event);

    std::vector<SScriptCommand> m_vecCommands;
    size_t m_nNext = 0;
    std::vector<SPendingEvent> m_vecPending;  // in frame order, then in queueing order
};

// Installs the script player (--script) and the autoplay bot (--autoplay) into the application's
// per-frame hook. Returns false, after logging why, when the script cannot be loaded; the caller
// should then exit with a failure.
bool InstallDesktopDrivers(const SHostOptions& options);
