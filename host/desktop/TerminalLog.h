#pragma once
// What of the engine's log reaches the terminal of a desktop player: every line but the routine
// ones a player has no use for (the folders made at the first start, the ads that a desktop never
// shows). Main thread only, like the log.

#include <string>

// True for a line that stays off the terminal.
bool IsRoutineLogLine(const std::string& strLine);
// Sends the log to stderr, routine lines left out.
void InstallTerminalLog();
