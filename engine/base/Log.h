// The engine log: one line per call, to stderr or to an installed sink (tests read exact lines).
// Main thread only.
#pragma once

#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& line)>;

// printf-style; writes one line (no trailing newline needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs a sink receiving each line without its newline; nullptr restores stderr.
void setLogSink(LogSink sink);

}  // namespace eng
